// The model's cross-sections. Every kind shares one store and one numbering;
// the outline elements of general cross-sections have a store of their own.
#include "hadrel/external/scia/scia/scia.hpp"

namespace hadrel::external::scia::scia {
namespace {

using model::Factory;
using model::number_name_and;
using model::Pass;

// The order is that of the keyword parameters in create_numerical_cross_section's signature,
// because numerical_passes finds each argument position by counting along this array. A property
// added or moved here must be added or moved at the same place in the signature, or its value
// would reach the class under another property's keyword.
constexpr const char* kNumericalProperties[] = {
    "A",  "Ay",       "Az",       "AL",        "AD",       "cYUCS", "cZUCS", "alpha",
    "Iy", "Iz",       "Wely",     "Welz",      "Wply",     "Wplz",  "Mply_plus", "Mply_min",
    "Mplz_plus", "Mplz_min", "dy", "dz", "It", "Iw", "beta_y", "beta_z",
};

// The numerical section's properties, each passed under its own keyword.
std::vector<Pass> numerical_passes() {
  // Starts with the entries for the number, the name and argument 2, the material, which go to the
  // class ahead of the properties and without a keyword.
  std::vector<Pass> passes = number_name_and({{2}});
  // Positions count self as 0, so name is 1, material is 2 and the first property, A, is 3. The 24
  // properties take positions 3 to 26: Ay becomes {4, "Ay"}, and beta_z, the last, becomes {26,
  // "beta_z"}.
  int argument = 3;
  for (const char* property : kNumericalProperties) passes.push_back({argument++, property});
  return passes;
}

// Each row ties a Python signature to the argument positions its class receives, counted with self
// as 0, so reordering a signature's parameters means changing the row's positions too. The number
// after the passes is the position of the name: 1 in the first five rows, 4 for the library
// section, whose optional name comes last and falls back on the prefix "CS". That row also
// reorders: {3}, {1}, {2} hands over material, section and profile. The outline element passes its
// name as plain argument {1} and takes no number.
const Factory kCrossSectionFactories[] = {
    {"create_rectangular_cross_section",
     "(self, name: str, material: Material, width: float, height: float) -> RectangularCrossSection",
     "A rectangular cross-section.\n\n:param width: [m]\n:param height: [m]\n",
     {},
     Store::cross_sections,
     "RectangularCrossSection",
     number_name_and({{2}, {3}, {4}}),
     1},
    {"create_circular_cross_section", "(self, name: str, material: Material, diameter: float) -> CircularCrossSection",
     "A circular cross-section.\n\n:param diameter: [m]\n",
     {},
     Store::cross_sections,
     "CircularCrossSection",
     number_name_and({{2}, {3}}),
     1},
    {"create_circular_hollow_cross_section",
     "(self, name: str, material: Material, diameter: float, thickness: float) -> CircularHollowCrossSection",
     "A circular hollow cross-section.\n\n:param diameter: [m]\n:param thickness: [m]\n",
     {},
     Store::cross_sections,
     "CircularHollowCrossSection",
     number_name_and({{2}, {3}, {4}}),
     1},
    {"create_circular_composed_cross_section",
     "(self, name: str, material: Material, material_2: Material, diameter: float, thickness: float) "
     "-> CircularComposedCrossSection",
     "A circular cross-section of two materials.\n\n"
     ":param material: the outer material\n:param material_2: the inner material\n"
     ":param diameter: [m]\n:param thickness: [m]\n",
     {},
     Store::cross_sections,
     "CircularComposedCrossSection",
     number_name_and({{2}, {3}, {4}, {5}}),
     1},
    {"create_numerical_cross_section",
     "(self, name: str, material: Material, *, A: float = None, Ay: float = None, Az: float = None, "
     "AL: float = None, AD: float = None, cYUCS: float = None, cZUCS: float = None, alpha: float = None, "
     "Iy: float = None, Iz: float = None, Wely: float = None, Welz: float = None, Wply: float = None, "
     "Wplz: float = None, Mply_plus: float = None, Mply_min: float = None, Mplz_plus: float = None, "
     "Mplz_min: float = None, dy: float = None, dz: float = None, It: float = None, Iw: float = None, "
     "beta_y: float = None, beta_z: float = None) -> NumericalCrossSection",
     "A cross-section given by its properties.\n\n"
     ":param A: cross-sectional area [m2]\n"
     ":param Ay: shear area in y-direction [m2]\n"
     ":param Az: shear area in z-direction [m2]\n"
     ":param AL: circumference per unit length [m2/m]\n"
     ":param AD: drying surface per unit length [m2/m]\n"
     ":param cYUCS: centroid in y-direction of the input axis system [mm]\n"
     ":param cZUCS: centroid in z-direction of the input axis system [mm]\n"
     ":param alpha: rotation angle of the axis system [deg]\n"
     ":param Iy: moment of inertia about the y-axis [m4]\n"
     ":param Iz: moment of inertia about the z-axis [m4]\n"
     ":param Wely: elastic section modulus about the y-axis [m3]\n"
     ":param Welz: elastic section modulus about the z-axis [m3]\n"
     ":param Wply: plastic section modulus about the y-axis [m3]\n"
     ":param Wplz: plastic section modulus about the z-axis [m3]\n"
     ":param Mply_plus: plastic moment about the y-axis for a positive moment [Nm]\n"
     ":param Mply_min: plastic moment about the y-axis for a negative moment [Nm]\n"
     ":param Mplz_plus: plastic moment about the z-axis for a positive moment [Nm]\n"
     ":param Mplz_min: plastic moment about the z-axis for a negative moment [Nm]\n"
     ":param dy: shear centre coordinate in the y-axis, from the centroid [mm]\n"
     ":param dz: shear centre coordinate in the z-axis, from the centroid [mm]\n"
     ":param It: torsional constant [m4]\n"
     ":param Iw: warping constant [m6]\n"
     ":param beta_y: mono-symmetry constant about the y-axis [mm]\n"
     ":param beta_z: mono-symmetry constant about the z-axis [mm]\n",
     {},
     Store::cross_sections,
     "NumericalCrossSection",
     numerical_passes(),
     1},
    {"create_library_cross_section",
     "(self, section: LibraryCrossSection.Section, profile: str, material: Material, *, name: str = None) "
     "-> LibraryCrossSection",
     "A cross-section of SCIA's profile library, named \"CS\" and its number when it has no name.\n\n"
     ":param profile: the profile name with its dimensions, e.g. \"SHS30/30/2.0\"\n",
     {},
     Store::cross_sections,
     "LibraryCrossSection",
     number_name_and({{3}, {1}, {2}}),
     4,
     "CS"},
    {"create_general_cross_section_element",
     "(self, name: str, element_type: GeneralCrossSectionElement.Type, points: Sequence[Tuple[float, float]], *, "
     "material: Material = None) -> GeneralCrossSectionElement",
     "An outline element of a general cross-section: the polygon, which carries the material, or an opening.\n\n"
     ":param points: the (y, z) points of the outline\n",
     {},
     Store::general_cross_section_elements,
     "GeneralCrossSectionElement",
     {{1}, {2}, {3}, {4, "material"}}},
};

// Checks that the elements belong to this model, then finds the single polygon, and only then asks
// for a number and stores the section, so a rejected call adds nothing to the cross-section store.
// It has code of its own, outside the table, because the material comes from one of the elements
// instead of from an argument.
py::object create_general_cross_section(const kit::Args& args) {
  // The values arrive in the order of the registered signature: self, elements, name. The two must
  // change together.
  auto [self, given, name] = args.take<3>();
  // The loop and the constructor below both use the object returned by this check, not the
  // argument as the caller gave it.
  py::object elements = model::require_each(self, Store::general_cross_section_elements, given,
                                            "One or more elements not defined in current model");
  py::object polygon_type = model::object_class("GeneralCrossSectionElement").attr("Type").attr("POLYGON");
  py::list polygons;
  // Elements of another type than POLYGON are passed over here but stay in elements, so the
  // openings still reach the class.
  for (py::handle element : elements)
    if (py::object(element.attr("_element_type")).equal(polygon_type)) polygons.append(element);
  // A polygon with two openings gives size 1 and passes; two polygons give 2 and raise, and
  // openings alone give 0 and raise. The check also guarantees that polygons[0] exists below.
  if (polygons.size() != 1)
    kit::raise(PyExc_ValueError, "GeneralCrossSection should contain (only) one element of type POLYGON");
  // The number comes from the store that the other kinds of section use, so it must not be drawn
  // from the element store. It serves twice, as the section's number and in its default name:
  // number 7 without a name gives "CS7".
  py::int_ number = model::next_number(self, Store::cross_sections);
  // The constructor call is an argument of keep and so runs first; an exception from it leaves the
  // store without the new section. The polygon's _material is handed on as it stands.
  return model::keep(self, Store::cross_sections,
                     model::object_class("GeneralCrossSection")(number, model::name_or_default(name, "CS", number),
                                                                polygons[0].attr("_material"), elements));
}

}  // namespace

// Adds the table's methods to the model class first, then the one method that has to look inside
// its arguments.
void define_model_cross_sections(kit::ClassBuilder& model) {
  model::define_factories(model, kCrossSectionFactories);
  model.method("create_general_cross_section",
               "(self, elements: Sequence[GeneralCrossSectionElement], *, name: str = None) -> GeneralCrossSection",
               create_general_cross_section,
               "A cross-section outlined by elements of this model: one polygon and any number of openings; it "
               "takes the polygon's material and is named \"CS\" and its number when it has no name.\n\n"
               ":raises ValueError: an element is not of this model, or there is not exactly one polygon\n");
}

}  // namespace hadrel::external::scia::scia
