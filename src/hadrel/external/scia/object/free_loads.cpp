// Free loads: placed by XY coordinates rather than on a member, and generated
// by SCIA on the planes that it finds or that the load selects.
#include <utility>

#include "hadrel/external/scia/object/loads.hpp"

namespace hadrel::external::scia::object {
namespace {

// Looked up by name on use. init_free_surface_load needs it to call the base constructor itself,
// where the other two kinds leave that to kit::constructor.
const kit::ModuleName kFreeLoadClass(kModule, "FreeLoad");

// Only `direction` is public. `select`, `validity`, `load_type` and `c_sys` fall under the private
// default, and the shared keys below read them with an underscore. The order of the parameters
// matters too, as init_free_surface_load passes them by position.
const kit::Init kFreeLoadInit = {
    "(self, object_id: int, name: str, load_case: LoadCase, direction: FreeLoad.Direction, select: FreeLoad.Select, "
    "validity: FreeLoad.Validity = None, load_type: FreeLoad.Type = None, c_sys: FreeLoad.CSys = None)",
    {HADREL_SCIA_ID_AND_NAME, {"direction", kit::Keep::Public}},
    kit::Keep::Private,
    nullptr,
    "\n        Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_free_point_load`,"
    "\n         :meth:`~.scia.Model.create_free_line_load` or :meth:`~.scia.Model.create_free_surface_load`\n        ",
    nullptr,
    true,
};

// What every kind hands to FreeLoad, then what it keeps of its own (its coordinate system is called `system`).
std::vector<kit::Kept> to_free_load(std::initializer_list<kit::Kept> own = {}) {
  // Entries marked Base are handed to FreeLoad and not stored by the kind. The third field renames
  // on the way: what the caller gives as `system` reaches FreeLoad as `c_sys`, and ends up in
  // `_c_sys`.
  std::vector<kit::Kept> kept = {HADREL_SCIA_ID_AND_NAME,       {"load_case", kit::Keep::Base},
                                 {"direction", kit::Keep::Base}, {"validity", kit::Keep::Base},
                                 {"load_type", kit::Keep::Base}, {"select", kit::Keep::Base},
                                 {"system", kit::Keep::Base, "c_sys"}};
  // The kind's own entries come last. The line load adds `distribution` and `location`, the point
  // load adds none.
  kept.insert(kept.end(), own);
  return kept;
}

// The points and magnitudes are not listed, so they become public attributes. Words such as
// TRAPEZOIDAL and ALL in the signature are only names here; define_free_loads supplies the members
// that they stand for.
const kit::Init kFreeLineLoadInit = {
    "(self, object_id: int, name: str, load_case: LoadCase, point_1: Tuple[float, float], "
    "point_2: Tuple[float, float], direction: FreeLoad.Direction, magnitude_1: float, magnitude_2: float, "
    "distribution: FreeLineLoad.Distribution = TRAPEZOIDAL, validity: FreeLoad.Validity = ALL, "
    "load_type: FreeLoad.Type = FORCE, select: FreeLoad.Select = AUTO, system: FreeLoad.CSys = GLOBAL, "
    "location: FreeLoad.Location = LENGTH)",
    to_free_load({{"distribution", kit::Keep::Private}, {"location", kit::Keep::Private}}),
    kit::Keep::Public,
    nullptr,
    HADREL_SCIA_CREATED_BY("create_free_line_load"),
};

// Adds nothing to the shared list, so `magnitude` and `position` are kept by the public default.
const kit::Init kFreePointLoadInit = {
    "(self, object_id: int, name: str, load_case: LoadCase, direction: FreeLoad.Direction, magnitude: float, "
    "position: Tuple[float, float], load_type: FreeLoad.Type = FORCE, validity: FreeLoad.Validity = ALL, "
    "select: FreeLoad.Select = AUTO, system: FreeLoad.CSys = GLOBAL)",
    to_free_load(),
    kit::Keep::Public,
    nullptr,
    HADREL_SCIA_CREATED_BY("create_free_point_load"),
};

// The order here fixes the positions that init_free_surface_load reads, from `q1` at 5 to
// `selection` at 14. A parameter put in between shifts all the later ones, and the indices there
// must follow.
constexpr char kFreeSurfaceLoadSignature[] =
    "(self, object_id: int, name: str, load_case: LoadCase, direction: FreeLoad.Direction, q1: float, "
    "q2: float = None, q3: float = None, points: List[Tuple[float, float]] = None, "
    "distribution: FreeSurfaceLoad.Distribution = None, load_type: FreeLoad.Type = None, "
    "validity: FreeLoad.Validity = None, system: FreeLoad.CSys = None, location: FreeLoad.Location = None, "
    "selection: List[Plane] = None)";

// The keys that every kind writes of what FreeLoad keeps, each only when given.
const kit::Key kFreeLoadType = {"load_type", "_load_type", kit::As::Value, kit::When::NotNone};
const kit::Key kFreeValidity = {"validity", "_validity", kit::As::Value, kit::When::NotNone};
const kit::Key kFreeCSys = {"c_sys", "_c_sys", kit::As::Value, kit::When::NotNone};
// Has neither an underscore nor a condition: FreeLoad keeps the direction public, and it is always
// written.
const kit::Key kFreeDirection = {"direction", kit::As::Value};
// Written without a condition by the line and point loads. The surface load leaves this key out.
const kit::Key kFreeSelect = {"select", "_select", kit::As::Value};

// Mixes two places of storage: points and magnitudes are public attributes, read under the key's
// own name, while `distribution` and `location` are private and need theirs spelled out.
const std::vector<kit::Key> kFreeLineLoadKeys = {
    {"point_1"}, {"point_2"}, kLoadCaseId, kFreeDirection, {"distribution", "_distribution", kit::As::Value},
    {"magnitude_1"}, {"magnitude_2"}, kFreeSelect, {"location", "_location", kit::As::Value},
    kFreeLoadType, kFreeValidity, kFreeCSys,
};

const std::vector<kit::Key> kFreePointLoadKeys = {
    kLoadCaseId, kFreeDirection, kFreeSelect, {"magnitude"}, {"position"}, kFreeLoadType, kFreeValidity, kFreeCSys,
};

// No "select": a "selection" stands for it.
const std::vector<kit::Key> kFreeSurfaceLoadKeys = {
    kLoadCaseId,
    kFreeDirection,
    {"q1"},
    {"points", "_points"},
    {"q2", "_q2", kit::When::NotNone},
    {"q3", "_q3", kit::When::NotNone},
    kFreeLoadType,
    {"distribution", "_distribution", kit::As::Value, kit::When::NotNone},
    kFreeValidity,
    {"selection", "_selection", kit::As::Ids, kit::When::Truthy},
    kFreeCSys,
    {"location", "_location", kit::As::Value, kit::When::NotNone},
};

// A new list of the stored items, empty when none are stored.
kit::Body new_list_or_empty(const char* attribute) {
  // The interned name is made once, when the property is defined, and lives in the closure.
  // PySequence_List makes a shallow copy, so a caller can add or remove items without touching the
  // load, but the items themselves are shared.
  return [attribute = kit::InternedName(attribute)](const kit::Args& args) {
    py::object stored = attribute.of(args[0]);
    return stored.is_none() ? py::list() : py::list(kit::steal(PySequence_List(stored.ptr())));
  };
}

// True when the distribution is any one of the named members of the class's `Distribution`; with
// no names given it is false.
bool is_distribution(py::handle self, py::handle distribution, std::initializer_list<const char*> members) {
  for (const char* member : members)
    if (is_member(self, distribution, "Distribution", member)) return true;
  return false;
}

// (self, object_id, name, load_case, direction, q1, q2, q3, points, distribution, load_type, validity, system,
//  location, selection)
py::object init_free_surface_load(const kit::Args& args) {
  static const kit::InternedName init("__init__"), effective("distribution");
  // Pairs each attribute with its argument position. `q1` is public and the rest private, matching
  // the keys of the surface load. Positions 1 to 4 and 10 to 12 are absent because FreeLoad stores
  // those.
  static const std::pair<const char*, std::size_t> kStored[] = {
      {"q1", 5}, {"_q2", 6}, {"_q3", 7}, {"_points", 8}, {"_distribution", 9}, {"_location", 13}, {"_selection", 14}};
  py::handle self = args[0], points = args[8], distribution = args[9];
  // Comes first, so nothing is stored when the outline is refused. `points` defaults to None in
  // the signature but is required in effect; None is tested before the length, since len(None)
  // would raise a TypeError instead of this message. Two points are refused, a triangle passes.
  if (points.is_none() || py::len(points) < 3) kit::raise(PyExc_ValueError, "Polygon must have at least 3 points");
  // The caller does not choose `select`; it follows from `selection`. A list with planes gives
  // SELECT, while None and an empty list both give AUTO. The writer uses the same rule, as it
  // writes "selection" only when it is not empty.
  py::object select = self.attr("Select").attr(kit::truthy(args[14]) ? "SELECT" : "AUTO");
  // FreeLoad takes select, validity, load_type, c_sys in this order, but the surface load's
  // signature has load_type before validity. Hence 11 before 10, and then 12 for the coordinate
  // system.
  init.of(kFreeLoadClass.get())(self, args[1], args[2], args[3], args[4], select, args[11], args[10], args[12]);
  for (const auto& [attribute, position] : kStored) py::setattr(self, attribute, args[position]);
  // Reads the `distribution` property and not the argument, so it must come after the loop that
  // stores `_distribution`. When none was given the property answers POINTS, and the tests below
  // then ask for both `q2` and `q3`.
  py::object applied = effective.of(self);
  // Two values are needed along one direction, three for values at points. So DIR_X with q1=1 and
  // q2=2 passes without `q3`, while POINTS with the same two values fails at the next test. Other
  // distributions need `q1` alone.
  if (args[6].is_none() && is_distribution(self, applied, {"DIR_X", "DIR_Y", "POINTS"}))
    kit::raise(PyExc_ValueError, "q2 should be defined with distribution = " + kit::str(distribution) + ".");
  if (args[7].is_none() && is_distribution(self, applied, {"POINTS"}))
    kit::raise(PyExc_ValueError, "q3 should be defined with distribution = " + kit::str(distribution) + ".");
  return py::object();
}

}  // namespace

// FreeLoad is built first: the three kinds take it as their base, and the default members are read
// from its nested enumerations.
void define_free_loads(const kit::Module& module) {
  nest(scia_class(module, "FreeLoad"), "FreeLoad",
       {{"Direction", codes::kXYZ},
        {"Select", codes::kFreeSelect},
        {"Type", codes::kForce},
        {"Validity", codes::kFreeValidity},
        {"CSys", codes::kFreeCSys},
        {"Location", codes::kLengthProjection}})
      .doc(" Abstract base class of all free loads. ")
      .init("SciaObject", kFreeLoadInit)
      .read_only(kLoadCaseProperty)
      .build();

  // The defaults of the kinds: members of value 0 of FreeLoad's enumerations, but for the line's distribution.
  py::object free_load = module.module().attr("FreeLoad");
  // Fetched once and shared by the line and point loads as the real values behind the names in
  // their signatures.
  py::object all = free_load.attr("Validity").attr("ALL"), force = free_load.attr("Type").attr("FORCE"),
             automatic = free_load.attr("Select").attr("AUTO"), global = free_load.attr("CSys").attr("GLOBAL"),
             length = free_load.attr("Location").attr("LENGTH");

  // A named builder instead of one chain, because the nested `Distribution` has to exist before
  // `__init__` is added: its TRAPEZOIDAL member is one of the defaults.
  kit::ClassBuilder line(module, "FreeLineLoad");
  line.base(free_load);
  py::object trapezoidal =
      nest_enum(line, "FreeLineLoad", {"Distribution", codes::kUniformTrapezoidal}).attr("TRAPEZOIDAL");
  // Each bare word used as a default in the signature has its entry in this map, so a new named
  // default needs both.
  line.method("__init__", kFreeLineLoadInit.signature, kit::constructor(kModule, "FreeLoad", kFreeLineLoadInit),
              kFreeLineLoadInit.doc,
              {{"TRAPEZOIDAL", trapezoidal},
               {"ALL", all},
               {"FORCE", force},
               {"AUTO", automatic},
               {"GLOBAL", global},
               {"LENGTH", length}})
      .writer("_serialize_properties", "(self) -> dict", kit::Keys(kFreeLineLoadKeys, kit::Keep::Public))
      .build();

  kit::ClassBuilder(module, "FreePointLoad")
      .base(free_load)
      .method("__init__", kFreePointLoadInit.signature, kit::constructor(kModule, "FreeLoad", kFreePointLoadInit),
              kFreePointLoadInit.doc, {{"FORCE", force}, {"ALL", all}, {"AUTO", automatic}, {"GLOBAL", global}})
      .writer("_serialize_properties", "(self) -> dict", kit::Keys(kFreePointLoadKeys, kit::Keep::Public))
      .build();

  kit::ClassBuilder surface(module, "FreeSurfaceLoad");
  surface.base(free_load);
  // Not a default in the signature, where `distribution` is None. This member is what the
  // `distribution` property answers when nothing was stored.
  py::object points =
      nest_enum(surface, "FreeSurfaceLoad", {"Distribution", codes::kFreeSurfaceDistribution}).attr("POINTS");
  // The properties and the writer treat missing values differently. With no distribution given,
  // the property shows POINTS, but the key reads `_distribution` itself and is left out. Likewise
  // a missing selection reads as an empty list and is not written.
  surface
      .method("__init__", kFreeSurfaceLoadSignature, init_free_surface_load,
              HADREL_SCIA_CREATED_BY("create_free_surface_load"))
      .read_only({"q2", nullptr, "(self) -> Optional[float]"})
      .read_only({"q3", nullptr, "(self) -> Optional[float]"})
      .property("points", new_list_or_empty("_points"), nullptr, nullptr,
                "(self) -> Optional[List[Tuple[float, float]]]")
      .property("distribution", kit::stored_or("_distribution", points), nullptr, nullptr,
                "(self) -> FreeSurfaceLoad.Distribution")
      .property("selection", new_list_or_empty("_selection"), nullptr, nullptr, "(self) -> Optional[List[Plane]]")
      .writer("_serialize_properties", "(self) -> dict", kit::Keys(kFreeSurfaceLoadKeys, kit::Keep::Public))
      .build();
}

}  // namespace hadrel::external::scia::object
