// Reinforced cross-sections: a cross-section with the bars and stirrups placed
// in it. Bars and stirrups are made only through the section's factories, and
// each refers to its reinforcement material by number.
#include "hadrel/external/idea_rcs/objects/objects.hpp"

namespace hadrel::external::idea_rcs::objects {
namespace {

// The factories look the two classes up by these names with get() when they are called, since the
// classes are built from records and have no C++ type to construct directly.
const kit::ModuleName kReinforcedBarClass(kModule, "ReinforcedBar");
const kit::ModuleName kStirrupClass(kModule, "Stirrup");

// The list attributes of a section are named once here because start_empty_lists, append_to and
// create_bar_layer must all reach the same two lists.
const kit::InternedName kBars("_bars"), kStirrups("_stirrups"), kAppend("append");

// One text serves two signatures, the Stirrup constructor and create_stirrup, and joins the
// neighbouring string literals at compile time. create_stirrup forwards these four options by
// position, so a change of their order or number must be carried into its argument indexes.
#define HADREL_IDEA_STIRRUP_OPTIONS                                                                     \
  "shear_check: bool = None, torsion_check: bool = None, mandrel_diameter_factor: float = None, " \
  "anchorage_length: float = None"

// An arc segment cannot start an outline: there is nothing for it to start from.
void check_stirrup_start(const kit::Args& args) {  // (self, points, ...)
  // For a start point (0.1, 0.2) this yields 0.1, while for an arc segment ((x, y), (x, y)) it
  // yields a tuple, which the test below refuses. An empty list of points fails right here with
  // Python's IndexError.
  py::object start = args[1][py::int_(0)][py::int_(0)];
  // Subclasses pass, so a bool or a numpy.float64 is accepted, but a numpy.float32 is not a Python
  // float and is refused. Just the first coordinate of the first point is tested; the other points
  // are not looked at.
  if (!PyLong_Check(start.ptr()) && !PyFloat_Check(start.ptr()))
    kit::raise(PyExc_ValueError, "First entry of 'points' is the start-point and must be of type Tuple[float, float].");
}

// The constructor keeps a new list of what it is given, and an empty one for nothing.
void start_empty_lists(const kit::Args& args) {
  // The list comes from a callable and not from a ready value, so each section gets its own. With
  // one shared list, a bar added to one section would show up in the others.
  for (const kit::InternedName* list : {&kBars, &kStirrups}) fill_absent(args[0], *list, [] { return py::list(); });
}

// The constructor expects a reference to the material, not the material itself; create_bar and
// create_bar_layer make that reference before they call it.
const kit::Record kBar = {
    "ReinforcedBar",
    "_OpenObject",
    {"(self, coordinates: Tuple[float, float], diameter: float, material: _ReferenceElement)",
     {},
     kit::Keep::Private,
     nullptr,
     "Do not use this __init__ directly, but create the object by "
     ":meth:`~.objects.ReinforcedCrossSection.create_bar` or "
     ":meth:`~.objects.ReinforcedCrossSection.create_bar_layer`."},
    {{"coordinates", nullptr, "(self) -> Tuple[float, float]"}, {"diameter", nullptr, "(self) -> float"}},
    {"_serialize", "(self) -> dict", {{"coordinates"}, {"diameter"}, {"material"}}},
};

// The diameter and the distance are public: an app may change them after creation.
const kit::Record kStirrup = {
    "Stirrup",
    "_OpenObject",
    {"(self, points: List[Union[Tuple[float, float], Tuple[Tuple[float, float], Tuple[float, float]]]], "
     "diameter: float, material: _ReferenceElement, distance: float, " HADREL_IDEA_STIRRUP_OPTIONS ")",
     {{"points", kit::Keep::PrivateList}, {"diameter", kit::Keep::Public}, {"distance", kit::Keep::Public}},
     kit::Keep::Private,
     check_stirrup_start,
     HADREL_IDEA_CREATED_BY("~.objects.ReinforcedCrossSection.create_stirrup")},
    {{"points", nullptr, "(self) -> List[Union[Tuple[float, float], Tuple[Tuple[float, float], Tuple[float, float]]]]",
      nullptr, kit::As::NewList}},
    {"_serialize",
     "(self) -> dict",
     {{"points"},
      {"diameter", "diameter"},
      {"material"},
      {"distance", "distance"},
      {"shear_check", kit::When::NotNone},
      {"torsion_check", kit::When::NotNone},
      {"mandrel_diameter_factor", kit::When::NotNone},
      {"anchorage_length", kit::When::NotNone}}},
};

// An empty list is not truthy, so a section without stirrups is written without a "stirrups" key,
// and the same holds for "bars". The bars and stirrups properties hand out new lists, so appending
// to what they return does not change the section; additions go through the create methods.
const kit::Record kSection = {
    "ReinforcedCrossSection",
    "_OpenElementId",
    {"(self, id_: int, name: str, cross_section: _ReferenceElement, bars: List[ReinforcedBar] = None, "
     "stirrups: List[Stirrup] = None)",
     {{"id_", kit::Keep::Base}, {"bars", kit::Keep::PrivateList}, {"stirrups", kit::Keep::PrivateList}},
     kit::Keep::Private,
     nullptr,
     HADREL_IDEA_CREATED_BY("~.idea_rcs.OpenModel.create_reinforced_cross_section"),
     start_empty_lists},
    {{"bars", nullptr, "(self) -> List[ReinforcedBar]", nullptr, kit::As::NewList},
     {"stirrups", nullptr, "(self) -> List[Stirrup]", nullptr, kit::As::NewList}},
    {"_serialize",
     "(self) -> dict",
     {{"id"},
      {"name"},
      {"cross_section"},
      {"bars", kit::As::NewList, kit::When::Truthy},
      {"stirrups", kit::As::NewList, kit::When::Truthy}}},
};

// All three factories pass their material through here before they build anything, so a material
// that cannot be referenced leaves the section unchanged.
py::object material_reference(py::handle material) { return reference_to(material, "MatReinforcement"); }

// The private attribute is read because the item must land in the list the section holds, and the
// public property gives a new one.
void append_to(py::handle self, const kit::InternedName& list, py::handle item) {
  kAppend.of(list.of(self))(item);
}

py::object create_bar(const kit::Args& args) {  // (self, coordinates, diameter, material)
  py::object reference = material_reference(args[3]);
  // The bar is constructed before append_to runs, so an error in the constructor leaves the list
  // as it was.
  append_to(args[0], kBars, kReinforcedBarClass.get()(args[1], args[2], reference));
  return py::object();
}

double layer_number(py::handle value) {
  // PyFloat_AsDouble returns -1.0 on failure, but -1.0 is also a valid delta or coordinate, so the
  // error indicator has to be asked as well. An int is accepted like a float.
  double number = PyFloat_AsDouble(value.ptr());
  if (number == -1.0 && PyErr_Occurred()) throw py::error_already_set();
  return number;
}

// Equal steps from the origin to the origin plus the deltas, both ends included;
// each position from the origin, so rounding does not accumulate.
// (self, origin, diameter, material, number_of_bars, delta_y, delta_z)
py::object create_bar_layer(const kit::Args& args) {
  auto [self, origin, diameter, material, number_of_bars, delta_y, delta_z] = args.take<7>();
  // The comparison is done in Python and gives 1, 0 or -1 for an error. A count of one has to be
  // refused because it would leave zero spaces to divide by below.
  const int below_two = PyObject_RichCompareBool(number_of_bars.ptr(), py::int_(2).ptr(), Py_LT);
  if (below_two < 0) throw py::error_already_set();
  if (below_two) kit::raise(PyExc_ValueError, "'number_of_bars' should be > 1");
  // A delta of 0 counts as defined, since the test is for None. A missing delta means that the
  // coordinate stays the same along the layer.
  if (delta_y.is_none() && delta_z.is_none())
    kit::raise(PyExc_ValueError, "Either 'delta_y' or 'delta_z' should be defined");
  py::object reference = material_reference(material);
  // The conversion needs a true integer: 3.0 passes the comparison above but raises TypeError
  // here, and a number too large for Py_ssize_t raises OverflowError.
  const Py_ssize_t count = PyNumber_AsSsize_t(number_of_bars.ptr(), PyExc_OverflowError);
  if (count == -1 && PyErr_Occurred()) throw py::error_already_set();
  // There is one space fewer than there are bars. Four bars with delta_y 0.6 have three spaces of
  // 0.2, so from y = 0.1 they stand at about 0.1, 0.3, 0.5 and 0.7.
  const double spaces = static_cast<double>(count - 1);
  const double dy = delta_y.is_none() ? 0.0 : layer_number(delta_y) / spaces;
  const double dz = delta_z.is_none() ? 0.0 : layer_number(delta_z) / spaces;
  const double y = layer_number(origin[py::int_(0)]), z = layer_number(origin[py::int_(1)]);
  py::list layer;  // made whole before the section takes it
  // The bars of a layer share one reference object and one diameter object; just the coordinates
  // are made anew for each.
  for (Py_ssize_t i = 0; i < count; ++i)
    layer.append(kReinforcedBarClass.get()(
        py::make_tuple(y + dy * static_cast<double>(i), z + dz * static_cast<double>(i)), diameter, reference));
  // A single extend adds the layer, so if a bar in the middle cannot be made, the section has
  // received none of them.
  kBars.of(self).attr("extend")(layer);
  return py::object();
}

py::object create_stirrup(const kit::Args& args) {  // (self, points, diameter, material, distance, four options)
  // The options are passed on even when they are None. The stirrup then leaves them out of its
  // written form.
  py::object reference = material_reference(args[3]);
  append_to(args[0], kStirrups,
            kStirrupClass.get()(args[1], args[2], reference, args[4], args[5], args[6], args[7], args[8]));
  return py::object();
}

}  // namespace

void define_reinforcement(const kit::Module& module) {
  kit::ClassBuilder bar = kit::record(module, kBar);
  material_id_property(bar).build();

  kit::ClassBuilder stirrup = kit::record(module, kStirrup);
  // These fallbacks are what a reader of the property sees when an option was not given;
  // _serialize still skips the option, so the fallback is not written. The same defaults are
  // stated in the text of create_stirrup below and must be changed together with these.
  material_id_property(stirrup)
      .property("shear_check", kit::stored_or("_shear_check", py::bool_(false)), nullptr, nullptr, "(self) -> bool")
      .property("torsion_check", kit::stored_or("_torsion_check", py::bool_(false)), nullptr, nullptr,
                "(self) -> bool")
      .property("mandrel_diameter_factor", kit::stored_or("_mandrel_diameter_factor", py::float_(1.0)), nullptr,
                nullptr, "(self) -> float")
      .property("anchorage_length", kit::stored_or("_anchorage_length", py::float_(0.0)), nullptr, nullptr,
                "(self) -> float")
      .build();

  // The bodies read their arguments by position, in the order of these signature texts. Reordering
  // a signature without its body would, for example, swap a diameter with a material.
  kit::record(module, kSection)
      .method("create_bar",
              "(self, coordinates: Tuple[float, float], diameter: float, material: MatReinforcement) -> None",
              create_bar,
              "Add a bar to the section.\n\n"
              "        :param coordinates: position (X, Y) of the bar [m].\n"
              "        :param diameter: diameter of the bar [m].\n"
              "        :param material: reinforcement material of the bar.\n        ")
      .method("create_bar_layer",
              "(self, *, origin: Tuple[float, float], diameter: float, material: MatReinforcement, "
              "number_of_bars: int, delta_y: float = None, delta_z: float = None) -> None",
              create_bar_layer,
              "Add a straight layer of equally spaced bars to the section.\n\n"
              "        :param origin: position (Y, Z) of the first bar [m].\n"
              "        :param diameter: diameter of the bars [m].\n"
              "        :param material: reinforcement material of the bars.\n"
              "        :param number_of_bars: number of bars in the layer, at least 2.\n"
              "        :param delta_y: distance in Y from the first to the last bar [m].\n"
              "        :param delta_z: distance in Z from the first to the last bar [m]; at least one of the two "
              "deltas must be given.\n        ")
      .method("create_stirrup",
              "(self, points: List[Union[Tuple[float, float], Tuple[Tuple[float, float], Tuple[float, float]]]], "
              "diameter: float, material: MatReinforcement, distance: float, " HADREL_IDEA_STIRRUP_OPTIONS ") -> None",
              create_stirrup,
              "Add a stirrup to the section.\n\n"
              "        :param points: the stirrup's outline: a start point (X, Y) [m], then points, each joined to the "
              "one before by a straight line, or arc segments ((X, Y) end point, (X, Y) point on the arc) [m].\n"
              "        :param diameter: diameter of the stirrup [m].\n"
              "        :param material: reinforcement material of the stirrup.\n"
              "        :param distance: longitudinal distance between stirrups [m].\n"
              "        :param shear_check: take the stirrup into account in the shear check (default False).\n"
              "        :param torsion_check: take the stirrup into account in the torsion check (default False).\n"
              "        :param mandrel_diameter_factor: inner diameter of the mandrel as a multiple of the stirrup "
              "diameter [-] (default 1.0).\n"
              "        :param anchorage_length: anchorage length [m] (default 0.0).\n        ")
      .build();
}

}  // namespace hadrel::external::idea_rcs::objects

#undef HADREL_IDEA_STIRRUP_OPTIONS
