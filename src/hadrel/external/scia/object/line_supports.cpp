// Line supports: along a beam, or along a plane edge or an internal edge.
// Each of the six components has a freedom, a stiffness and, on beams, a
// non-linear function; the base ties a freedom to the values it needs.
#include <initializer_list>
#include <string>
#include <vector>

#include "hadrel/external/scia/object/enum_codes.hpp"
#include "hadrel/external/scia/object/support_components.hpp"

namespace hadrel::external::scia::object {
namespace {

constexpr const char* kLineStiffnesses[] = {"stiffness_x",  "stiffness_y",  "stiffness_z",
                                            "stiffness_rx", "stiffness_ry", "stiffness_rz"};
constexpr const char* kLineFunctions[] = {"function_x",  "function_y",  "function_z",
                                          "function_rx", "function_ry", "function_rz"};
constexpr const char* kStoredLineFunctions[] = {"_function_x",  "_function_y",  "_function_z",
                                                "_function_rx", "_function_ry", "_function_rz"};

// (self, object_id: int, name: str<placed>, x, stiffness_x[, function_x], ..., c_sys[, extent], c_def,
//  position_x1, position_x2, origin)
std::string line_support_signature(const char* placed, bool functions, bool extent) {
  std::string text = std::string("(self, object_id: int, name: str") + placed;
  for (std::size_t c = 0; c < 6; ++c) {
    text += std::string(", ") + kComponents[c] + ": LineSupport.Freedom = None, " + kLineStiffnesses[c] +
            ": float = None";
    if (functions) text += std::string(", ") + kLineFunctions[c] + ": NonLinearFunction = None";
  }
  text += ", c_sys: LineSupport.CSys = None";
  if (extent) text += ", extent: LineSupport.Extent = None";
  return text + ", c_def: LineSupport.CDef = None, position_x1: float = None, position_x2: float = None, "
                "origin: LineSupport.Origin = None)";
}

// What a line support hands to the LineSupport constructor: all but its beam or edge and its extent.
std::vector<kit::Kept> line_support_to_base(bool functions) {
  std::vector<kit::Kept> kept = {HADREL_SCIA_ID_AND_NAME};
  for (std::size_t c = 0; c < 6; ++c) {
    kept.push_back({kComponents[c], kit::Keep::Base});
    kept.push_back({kLineStiffnesses[c], kit::Keep::Base});
    if (functions) kept.push_back({kLineFunctions[c], kit::Keep::Base});
  }
  for (const char* placing : {"c_sys", "c_def", "position_x1", "position_x2", "origin"})
    kept.push_back({placing, kit::Keep::Base});
  return kept;
}

bool is_line_freedom(py::handle self, py::handle freedom, std::initializer_list<const char*> members) {
  for (const char* member : members)
    if (is_member(self, freedom, "Freedom", member)) return true;
  return false;
}

// (self, object_id, name, then the freedom, stiffness and function of component c at 3 + 3c, 4 + 3c,
//  5 + 3c, then the placing): all rotations first, then all stiffnesses, then all functions.
void check_line_support(const kit::Args& args) {
  py::handle self = args[0];
  for (std::size_t c = 3; c < 6; ++c) {
    py::handle rotation = args[3 + 3 * c];
    if (kit::truthy(rotation) && !is_line_freedom(self, rotation, {"FREE", "RIGID", "FLEXIBLE", "NONLINEAR"}))
      kit::raise(PyExc_ValueError,
                 std::string(kComponents[c]) + " must be of type FREE | RIGID | FLEXIBLE | NONLINEAR");
  }
  for (std::size_t c = 0; c < 6; ++c) {
    py::handle freedom = args[3 + 3 * c];
    if (args[4 + 3 * c].is_none() &&
        is_line_freedom(self, freedom, {"FLEXIBLE", "FLEXIBLE_PRESS_ONLY", "FLEXIBLE_TENSION_ONLY", "NONLINEAR"}))
      raise_undefined("stiffness", kComponents[c], freedom);
  }
  for (std::size_t c = 0; c < 6; ++c) {
    py::handle freedom = args[3 + 3 * c];
    if (args[5 + 3 * c].is_none() && is_member(self, freedom, "Freedom", "NONLINEAR"))
      raise_undefined("function", kComponents[c], freedom);
  }
}

// (self, object_id, name, edge, then the freedom and stiffness of component c at 4 + 2c, 5 + 2c,
//  c_sys, c_def, position_x1, position_x2, origin): checked once the base has checked the components.
void check_line_support_surface(const kit::Args& args) {
  check_edge_number(args[3]);
  check_absolute_positions(args[0], args[17], args[18], args[19]);
}

// A freedom that is not given reads as RIGID.
py::object line_support_freedom(const kit::Args& args) {
  py::handle self = args[0];
  py::object rigid = self.attr("Freedom").attr("RIGID");
  py::tuple freedoms(6);
  for (std::size_t c = 0; c < 6; ++c) {
    py::object stored = stored_freedom(self, c);
    freedoms[c] = kit::truthy(stored) ? stored : rigid;
  }
  return std::move(freedoms);
}

// The beginning of an entry: the beam or edge, the freedoms when one is given
// (a beam support reads RIGID for an unset one, so it always writes all six),
// and the stiffness tuple, read through the property, when one is given.
py::dict line_support_entry(py::handle self, const char* carrier, py::object written_carrier, py::object freedom) {
  static const kit::InternedName stiffness("stiffness");
  py::dict written;
  written[carrier] = std::move(written_carrier);
  if (any_given(freedom)) written["freedom"] = std::move(freedom);
  if (any_given(stiffness.of(self))) kit::set_item(written, stiffness, stiffness.of(self));
  return written;
}

// The functions that are stored (beam supports only), then the placing settings that are given.
kit::Keys line_support_keys(bool functions) {
  std::vector<kit::Key> keys;
  if (functions)
    for (std::size_t c = 0; c < 6; ++c)
      keys.emplace_back(kLineFunctions[c], kStoredLineFunctions[c], kit::As::Id, kit::When::Truthy);
  keys.emplace_back("c_sys", kit::As::Value, kit::When::NotNone);
  if (functions) keys.emplace_back("extent", kit::As::Value, kit::When::NotNone);
  keys.emplace_back("c_def", kit::As::Value, kit::When::NotNone);
  keys.emplace_back("position_x1", kit::When::NotNone);
  keys.emplace_back("position_x2", kit::When::NotNone);
  keys.emplace_back("origin", kit::As::Value, kit::When::NotNone);
  return kit::Keys(keys, kit::Keep::Public);
}

}  // namespace

void define_line_supports(const kit::Module& module) {
  const std::string base_signature = line_support_signature("", true, false);
  kit::Init base_init = {base_signature.c_str(),
                         {HADREL_SCIA_ID_AND_NAME,
                          {"c_sys", kit::Keep::Public},
                          {"c_def", kit::Keep::Public},
                          {"position_x1", kit::Keep::Public},
                          {"position_x2", kit::Keep::Public},
                          {"origin", kit::Keep::Public}},
                         kit::Keep::Private,
                         check_line_support};
  base_init.abstract = true;
  kit::ClassBuilder base = nest(scia_class(module, "LineSupport"), "LineSupport",
                                {{"Constraint", codes::kSupportConstraint},
                                 {"Type", codes::kLineSupportType},
                                 {"Freedom", codes::kLineSupportFreedom},
                                 {"CSys", codes::kCSys},
                                 {"CDef", codes::kCDef},
                                 {"Extent", codes::kExtent},
                                 {"Origin", codes::kOrigin}});
  base.doc(" Abstract base class of all line supports. ")
      .init("SciaObject", base_init)
      .property("constraint", custom_constraint, nullptr, nullptr, "(self) -> LineSupport.Constraint")
      .property("freedom", line_support_freedom, nullptr, nullptr,
                "(self) -> Tuple[LineSupport.Freedom, LineSupport.Freedom, LineSupport.Freedom, "
                "LineSupport.Freedom, LineSupport.Freedom, LineSupport.Freedom]")
      .property(
          "stiffness", [](const kit::Args& args) { return py::object(py::tuple(stored_stiffnesses(args[0]))); },
          nullptr, nullptr,
          "(self) -> Tuple[Optional[float], Optional[float], Optional[float], Optional[float], Optional[float], "
          "Optional[float]]");
  for (const char* function : kLineFunctions)
    base.read_only({function, nullptr, "(self) -> Optional[NonLinearFunction]"});
  base.build();

  const std::string on_beam_signature = line_support_signature(", beam: Beam", true, true);
  std::vector<kit::Kept> on_beam_kept = line_support_to_base(true);
  on_beam_kept.push_back({"extent", kit::Keep::Public});
  kit::ClassBuilder(module, "LineSupportLine")
      .base(module.module().attr("LineSupport"))
      .init("LineSupport", {on_beam_signature.c_str(), std::move(on_beam_kept), kit::Keep::Private, nullptr,
                            HADREL_SCIA_CREATED_BY("create_line_support_on_beam")})
      .read_only({"beam", nullptr, "(self) -> Beam"})
      .property(
          "spring_type", [](const kit::Args& args) { return py::object(args[0].attr("Type").attr("LINE")); },
          nullptr, nullptr, "(self) -> LineSupport.Type")
      .method("_serialize_properties", "(self) -> dict",
              [keys = line_support_keys(true)](const kit::Args& args) {
                static const kit::InternedName beam("_beam"), freedom("freedom"), object_id("object_id");
                py::handle self = args[0];
                py::dict written =
                    line_support_entry(self, "beam", object_id.of(beam.of(self)), member_values(freedom.of(self)));
                add_keys(written, self, keys);
                return written;
              })
      .build();

  const std::string on_plane_signature =
      line_support_signature(", edge: Union[Tuple[Plane, int], InternalEdge]", false, false);
  kit::FixedKeywords no_functions;
  for (const char* function : kLineFunctions) no_functions.emplace_back(function, py::none());
  const kit::Init on_plane_init = {on_plane_signature.c_str(), line_support_to_base(false), kit::Keep::Private,
                                   nullptr, HADREL_SCIA_CREATED_BY("create_line_support_on_plane")};
  kit::ClassBuilder(module, "LineSupportSurface")
      .base(module.module().attr("LineSupport"))
      .method("__init__", on_plane_init.signature,
              [stored = kit::constructor(kModule, "LineSupport", on_plane_init, std::move(no_functions))](
                  const kit::Args& args) {
                stored(args);
                check_line_support_surface(args);
                return py::object();
              },
              on_plane_init.doc)
      .property("plane", edge_plane_getter(), nullptr, nullptr, "(self) -> Plane")
      .method("_serialize_properties", "(self) -> dict",
              [keys = line_support_keys(false)](const kit::Args& args) {
                py::handle self = args[0];
                py::dict written =
                    line_support_entry(self, "edge", written_edge(self.attr("_edge")), stored_freedom_values(self));
                add_keys(written, self, keys);
                return written;
              })
      .build();
}

}  // namespace hadrel::external::scia::object
