// The pile shapes: twelve classes that check their dimensions once, keep them
// as given in public attributes, and write the program's shape code, label and
// dimensions. A shape also names the pile types that the program allows for
// it, the table that the pile-type configurations check against.
#include <string>
#include <vector>

#include "hadrel/external/zezevuzadudu/zezevuzadudu.hpp"
#include "kit/record.hpp"

namespace hadrel::external::zezevuzadudu {
namespace {

// How a dimension enters a check or the shape's data.
enum class Scale {
  // The value enters unchanged: shape_scaled hands back a new reference to the same Python object.
  AsGiven,
  PerMille,  // a thickness in mm, shown in m
  // Multiplies by 0.5, for limits where the dimension counts twice: two walls must fit within one
  // diameter, and two flanges within one height.
  Half,
};

// A dimension must stay below another: "<start><first> >= <second>)" when it does not. The
// dimensions are the constructor's arguments at those positions (1 is the first after self).
struct ShapeCheck {
  // An index into the constructor's kit::Args, where 0 is self. Nothing ties it to the names in
  // the signature text, so reordering the parameters means renumbering the checks as well.
  std::size_t first;
  Scale first_scale;
  std::size_t second;
  Scale second_scale;
  // Ends in an open "(currently ", which check_shape completes with both scaled values and the
  // closing bracket.
  const char* start;
};

// One dimension as `_data` lists it. The attribute is read from the finished object, so it may be
// a constructor argument or a property derived from others, as internal_diameter is.
struct ShapeData {
  const char* attribute;
  const char* label;
  // Converts for output alone, while the attribute keeps its own unit: an H-shape's thickness_web
  // of 10 stays 10 on the object and is written as 0.01.
  Scale scale = Scale::AsGiven;
};

// Describes one Python class: define_shape builds the class from it and pile_shape_valid_types its
// entry in the type table. Empty fields mean inheritance, so SectionPile takes the constructor and
// the dimensions of RectPile and differs in its kind and its pile types.
struct PileShapeRow {
  const char* name;
  const char* base;
  const char* signature;                // empty: the base's constructor serves
  std::vector<const char*> to_base;     // parameters that the base's constructor stores
  // Tried in this order, and the first that fails raises. RoundEnlPile leaves this empty because
  // the two diameters it hands to LostTipPile's constructor are compared there.
  std::vector<ShapeCheck> checks;
  // Looked up on the enum at each read of `_shape`, so a name that the enum lacks fails at that
  // read and not when the class is defined.
  const char* kind;                     // member of _PileShape._Shape
  std::vector<ShapeData> data;          // empty: the base's data
  // Looked up on PileType by pile_shape_valid_types, so an unknown name fails while the table is
  // being built.
  std::vector<const char*> valid_types;  // PileType members, in the order the check lists them
  const char* doc;
};

constexpr const char* kHollowWallStart =
    "'wall_thickness' must be smaller than half of 'external_diameter' (currently ";
constexpr const char* kLostTipStart = "'pile_diameter' must be smaller than 'base_diameter' (currently ";

// internal_diameter must stay last: define_shape recognises a hollow shape by the last attribute
// of its data, and without that match the property that `_data` reads would not be defined. The
// rows copy this vector when they are first built, so it must be initialised before that.
const std::vector<ShapeData> kHollowData = {{"external_diameter", "External diameter [m)"},
                                            {"internal_diameter", "Internal diameter [m)"}};

// In the order of the module; a base comes before the shapes built on it.
const std::vector<PileShapeRow>& pile_shape_rows() {
  // Static because the methods that define_shape creates keep references to these rows, which must
  // live as long as the Python classes do. The list is built at the first call and stays constant
  // from then on.
  static const std::vector<PileShapeRow> rows = {
      {"RectPile", "_PileShape", "(self, width: float, length: float)", {}, {}, "RECT",
       {{"width", "Width [m)"}, {"length", "Length [m)"}}, {"PREFAB_CONCRETE", "BORED_DRILLING"},
       "A rectangular pile: width and length [m]."},
      {"RectEnlPile", "_PileShape",
       "(self, base_width: float, base_length: float, base_height: float, shaft_width: float, "
       "shaft_length: float)",
       {},
       {{4, Scale::AsGiven, 1, Scale::AsGiven,
         "'shaft_width' must be smaller than 'base_width' (currently "},
        {5, Scale::AsGiven, 2, Scale::AsGiven,
         "'shaft_length' must be smaller than 'base_length' (currently "}},
       "RECT_ENL",
       {{"base_width", "Base width [m)"},
        {"base_length", "Base length [m)"},
        {"base_height", "Base height [m)"},
        {"shaft_width", "Shaft width [m)"},
        {"shaft_length", "Shaft length [m)"}},
       {"PREFAB_CONCRETE"},
       "A rectangular pile with an enlarged base [m]; the shaft is narrower and shorter than the base.\n\n"
       ":raises ModelError: when it is not\n"},
      {"SectionPile", "RectPile", "", {}, {}, "SECTION", {}, {"STEEL"},
       "A steel section, given by width and length [m]."},
      {"UserPile", "_PileShape", "(self, circumference: float, cross_section: float)", {}, {}, "USER_DEFINED",
       {{"circumference", "Circumference of pile [m)"}, {"cross_section", "Pile area [m)"}}, {"STEEL", "MV"},
       "A pile of any shape: circumference [m] and cross-section area [m²]."},
      {"RoundPile", "_PileShape", "(self, diameter: float)", {}, {}, "ROUND", {{"diameter", "Diameter [m)"}},
       {"DRIVEN_TUBE_BACK_DRIVING", "DRIVEN_TUBE_BACK_VIBRATION", "STRAIGHT_TIMBER", "SCREW_WITH_GROUT",
        "CONTINUOUS_FLIGHT_AUGER", "BORED_DRILLING", "BORED_SHELLING", "MICRO_DOUBLE_EXTORTED",
        "MICRO_DOUBLE_NOT_EXTORTED", "MICRO_SINGLE_EXTORTED", "MICRO_SINGLE_NOT_EXTORTED", "MICRO_ANCHOR_BORED",
        "MICRO_ANCHOR_SCREWED", "MICRO_VIBRATED"},
       "A round pile: diameter [m]."},
      {"TaperPile", "_PileShape", "(self, diameter_tip: float, increase: float)", {}, {}, "TAPER",
       {{"diameter_tip", "Diameter [m)"}, {"increase", "Increase in diameter [m/m)"}}, {"TAPERED_TIMBER"},
       "A round tapered pile: the diameter at the tip [m] and its increase [m/m']."},
      {"HollowPile", "_PileShape", "(self, external_diameter: float, wall_thickness: float)", {},
       {{2, Scale::PerMille, 1, Scale::Half, kHollowWallStart}}, "HOLLOW",
       kHollowData,
       {"CLOSED_STEEL", "PREFAB_WITH_GROUT", "PREFAB_WITHOUT_GROUT", "GROUTED_STEEL_PROFILE", "GROUTED_STEEL_PIPE"},
       "A round hollow pile with a closed base: external diameter [m] and wall thickness [mm].\n\n"
       ":raises ModelError: when the wall is not thinner than half the diameter\n"},
      {"HollowOpenPile", "_PileShape", "(self, external_diameter: float, wall_thickness: float)", {},
       {{2, Scale::PerMille, 1, Scale::Half, kHollowWallStart}}, "HOL_OPEN",
       kHollowData, {"OPEN_STEEL"},
       "A round open-ended hollow pile: external diameter [m] and wall thickness [mm].\n\n"
       ":raises ModelError: when the wall is not thinner than half the diameter\n"},
      {"LostTipPile", "_PileShape", "(self, base_diameter: float, pile_diameter: float)", {},
       {{2, Scale::AsGiven, 1, Scale::AsGiven, kLostTipStart}}, "LOST_TIP",
       {{"base_diameter", "Base diameter [m)"}, {"pile_diameter", "Pile diameter [m)"}}, {"SCREW_LOST_TIP"},
       "A round pile with a lost tip: base and pile diameter [m].\n\n"
       ":raises ModelError: when the pile is not narrower than its base\n"},
      {"RoundEnlPile", "LostTipPile", "(self, base_diameter: float, pile_diameter: float, base_height: float)",
       {"base_diameter", "pile_diameter"}, {}, "ROUND_ENL",
       {{"base_diameter", "Base diameter [m)"}, {"pile_diameter", "Pile diameter [m)"},
        {"base_height", "Base height [m)"}},
       {"PREFAB_CONCRETE"},
       "A round pile with an enlarged base: base and pile diameter and base height [m].\n\n"
       ":raises ModelError: when the pile is not narrower than its base\n"},
      {"DrivenBasePile", "RoundEnlPile", "", {}, {}, "DRIVEN", {},
       {"DRIVEN_TUBE_BACK_DRIVING", "DRIVEN_TUBE_BACK_VIBRATION"},
       "A round pile with a base formed in situ: base and pile diameter and base height [m]."},
      {"HShapedPile", "_PileShape",
       "(self, height: float, width: float, thickness_web: float, thickness_flange: float)", {},
       {{3, Scale::PerMille, 2, Scale::AsGiven,
         "'thickness_web' must be smaller than 'width' (currently "},
        {4, Scale::PerMille, 1, Scale::Half,
         "'thickness_flange' must be smaller than half of 'height' (currently "}},
       "H",
       {{"height", "Height H-shape [m)"},
        {"width", "Width H-shape [m)"},
        {"thickness_web", "Thickness web [m)", Scale::PerMille},
        {"thickness_flange", "Thickness flange [m)", Scale::PerMille}},
       {"STEEL"},
       "An H-shaped profile: height and width [m], web and flange thickness [mm].\n\n"
       ":raises ModelError: when the web is not thinner than the width or the flange not thinner than half "
       "the height\n"},
  };
  return rows;
}

// The value as Python computes it: thicknesses / 1000, 0.5 * a diameter.
py::object shape_scaled(py::handle value, Scale scale) {
  // The arithmetic goes through Python's number protocol, so an integer thickness of 10 gives 0.01
  // by true division, where C++ integer division would give 0.
  switch (scale) {
    case Scale::PerMille:
      return kit::steal(PyNumber_TrueDivide(value.ptr(), py::int_(1000).ptr()));
    case Scale::Half:
      return kit::steal(PyNumber_Multiply(py::float_(0.5).ptr(), value.ptr()));
    case Scale::AsGiven:
      break;
  }
  return py::reinterpret_borrow<py::object>(value);
}

// Works on the arguments and not on attributes, because it runs before the constructor has stored
// anything.
void check_shape(const PileShapeRow& row, const kit::Args& args) {
  for (const ShapeCheck& check : row.checks) {
    py::object first = shape_scaled(args[check.first], check.first_scale);
    py::object second = shape_scaled(args[check.second], check.second_scale);
    // Equal values are refused too. A hollow pile of 0.5 m with a wall of 250 mm compares 250 /
    // 1000 = 0.25 with 0.5 * 0.5 = 0.25 and raises with "(currently 0.25 >= 0.25)".
    if (first >= second)
      raise_model_error(check.start + kit::str(first) + " >= " + kit::str(second) + ")");
  }
}

// Pairs each scaled dimension with its label, in row order. The attributes are read at the time of
// the call, so the list shows the object's present values.
py::object shape_data(const std::vector<ShapeData>& data, py::handle self) {
  py::list pairs;
  for (const ShapeData& entry : data)
    pairs.append(py::make_tuple(shape_scaled(self.attr(entry.attribute), entry.scale), entry.label));
  return std::move(pairs);
}

// Derived in metres from a diameter in metres and a wall in millimetres: 0.5 and 10 give 0.5 - 20
// / 1000 = 0.48. The constructor's check that the wall is less than half the diameter is what
// keeps the result above zero.
py::object internal_diameter(py::handle self) {
  // Doubled while still in millimetres, so that a single division by 1000 follows.
  py::object wall = kit::steal(PyNumber_Multiply(py::int_(2).ptr(), self.attr("wall_thickness").ptr()));
  return py::object(self.attr("external_diameter")) - shape_scaled(wall, Scale::PerMille);
}

py::object serialize_shape(py::handle self) {
  // The enum value is the pair made in define_pile_shapes, code first and label second. A RectPile
  // therefore gives "num" 1 and "name" "Rectangular pile".
  py::tuple kind = self.attr("_shape").attr("value");
  return kit::dict({{"num", kind[0]}, {"name", kind[1]}, {"data", self.attr("_data")}});
}

// Builds one class from its row. The base is looked up by name, so it must have been defined by an
// earlier call, and the row is captured by reference, so it must outlive the class.
void define_shape(const kit::Module& module, const PileShapeRow& row) {
  kit::ClassBuilder shape(module, row.name);
  shape.base(name(row.base)).doc(row.doc);
  // Without a signature no `__init__` is added, and the inherited one runs with the checks of the
  // base's own row.
  if (*row.signature) {
    std::vector<kit::Kept> kept;
    for (const char* parameter : row.to_base) kept.push_back({parameter, kit::Keep::Base});
    // Parameters not listed in `kept` fall under the default, Public. For RoundEnlPile that leaves
    // base_height to this class, while both diameters go to the base.
    kit::Body store = kit::constructor(kModuleName, row.base, {row.signature, kept, kit::Keep::Public});
    shape.method("__init__", row.signature, [&row, store](const kit::Args& args) {
      check_shape(row, args);
      return store(args);
    });
  }
  const char* kind = row.kind;
  shape.property(
      "_shape", [kind](const kit::Args&) { return py::object(name("_PileShape").attr("_Shape").attr(kind)); },
      nullptr, nullptr, "(self) -> _PileShape._Shape");
  // A row without data inherits `_data`. The inherited property still fits, since it reads the
  // attributes from self and the inherited constructor sets the same ones.
  if (!row.data.empty())
    shape.property(
        "_data", [&row](const kit::Args& args) { return shape_data(row.data, args[0]); }, nullptr, nullptr,
        "(self) -> List[Tuple[float, str]]");
  // The hollow shapes write a diameter that they derive.
  if (!row.data.empty() && std::string_view(row.data.back().attribute) == "internal_diameter")
    shape.property(
        "internal_diameter", [](const kit::Args& args) { return internal_diameter(args[0]); }, nullptr,
        "External diameter less twice the wall thickness [m].", "(self) -> float");
  shape.build();
}

}  // namespace

// Maps each shape class to a list of its PileType members. PileType and the shape classes are
// looked up by name here, so define_pile_shapes must have run before this is called.
py::dict pile_shape_valid_types() {
  // The program's own order of the table.
  static const char* const order[] = {"RectPile",       "RectEnlPile",  "UserPile",    "SectionPile",
                                      "RoundPile",      "TaperPile",    "HollowPile",  "HollowOpenPile",
                                      "RoundEnlPile",   "LostTipPile",  "DrivenBasePile", "HShapedPile"};
  py::object pile_type = name("PileType");
  py::dict table;
  // This order differs from that of the rows, where a base must precede its derived shapes, so
  // each name is searched for among them. A name without a matching row is left out silently: a
  // new shape needs an entry in both lists.
  for (const char* shape : order)
    for (const PileShapeRow& row : pile_shape_rows())
      if (std::string_view(row.name) == shape) {
        py::list types;
        for (const char* type : row.valid_types) types.append(pile_type.attr(type));
        // The key is the class object itself, which lets validate_shape look up the class it is
        // given directly.
        table[name(row.name)] = types;
      }
  return table;
}

// Creates the enum first, since `_PileShape` carries it as an attribute, then that base, and last
// the concrete shapes, whose rows name it as their base.
void define_pile_shapes(const kit::Module& module) {
  auto kind = [](int code, const char* label) { return py::make_tuple(code, label); };
  py::object shape_enum = kit::make_enum(
      module, "_Shape", kit::EnumKind::Plain,
      {{"ROUND", kind(0, "Round pile")},
       {"RECT", kind(1, "Rectangular pile")},
       {"ROUND_ENL", kind(2, "Round pile with enlarged base")},
       {"RECT_ENL", kind(3, "Rectangular pile with enlarged base")},
       {"TAPER", kind(4, "Round tapered pile")},
       {"HOLLOW", kind(5, "Round hollow pile with closed base")},
       {"LOST_TIP", kind(6, "Round pile with lost tip")},
       {"DRIVEN", kind(7, "Round pile with in situ formed base")},
       {"SECTION", kind(8, "Section")},
       {"HOL_OPEN", kind(9, "Round open-ended hollow pile")},
       {"H", kind(10, "H-shaped profile")},
       {"USER_DEFINED", kind(11, "User defined")}},
      "The program's shape kinds: each value is the pair of its code and its label.", "_PileShape");
  auto abstract = [](const kit::Args&) { return py::object(); };
  kit::ClassBuilder(module, "_PileShape")
      .abc()
      .doc("The shape of a pile: its kind and its dimensions, as the program reads them.")
      .attr("_Shape", shape_enum)
      .abstract_property("_shape", abstract, "The shape's kind.", "(self) -> _PileShape._Shape")
      .abstract_property("_data", abstract, "The dimensions with their labels.", "(self) -> List[Tuple[float, str]]")
      .method("_serialize", "(self) -> dict", [](const kit::Args& args) { return serialize_shape(args[0]); },
              "The shape as the input document holds it: its code, label and dimensions.")
      .build();
  // Row order matters here: LostTipPile, RoundEnlPile and DrivenBasePile each build on the one
  // before.
  for (const PileShapeRow& row : pile_shape_rows()) define_shape(module, row);
}

}  // namespace hadrel::external::zezevuzadudu
