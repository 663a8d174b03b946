// Soil: the material of a soil layer, identified by its name.
#include "hadrel/geo/geo.hpp"

namespace hadrel::geo {
namespace {

// Registers Soil and its subclass UndefinedSoil. A soil keeps its name and properties as plain
// attributes and its colour behind a property, and the other methods read them back through
// attribute lookup. serialize() and from_dict mirror each other: the colour leaves as its rgb
// components and returns as the arguments of a new Color. Soil is built first because the class
// object that results is the base of UndefinedSoil.
const kit::InternedName kRgb("rgb");

}  // namespace

void define_soil(const kit::Module& module) {
  py::object soil =
      kit::ClassBuilder(module, "Soil")
          .doc("The material of a soil layer: a name, which is also its identity, a colour for charts "
               "and extra properties, reachable by key and as attributes.")
          .method("__init__", "(self, name: str, color: Color, properties: Union[dict, Munch] = None)",
                  [](const kit::Args& args) {
                    auto [self, soil_name, color, properties] = args.take<4>();
                    self.attr("name") = soil_name;
                    // Stored under the underscore name because "color" is a property of the class
                    // that reads this attribute and is given no setter.
                    self.attr("_color") = color;
                    self.attr("properties") = properties_from(properties);
                    return py::object();
                  })
          .class_method(
              "from_dict", "(cls, d: Union[dict, Munch]) -> Soil",
              [](const kit::Args& args) {
                auto [cls, d] = args.take<2>();
                py::object soil_name = item(d, kName);
                py::object components = item(d, kColor);
                // The stored components become separate arguments, so [255, 0, 0] turns into
                // Color(255, 0, 0). Going through a tuple lets a list or another iterable serve as
                // the stored form.
                py::object color = kit::steal(PyObject_CallObject(name("Color").ptr(),
                                                                  kit::steal(PySequence_Tuple(components.ptr())).ptr()));
                return cls(soil_name, color, d.attr("get")(py::handle(kProperties.text())));
              },
              "The soil that serialize() wrote; a missing \"properties\" gives empty properties.")
          .method("__eq__", "(self, other)",
                  [](const kit::Args& args) {
                    // Only the names are compared: two soils called "Clay" are equal even if their
                    // colours or properties differ. Since __hash__ is set to None, soils cannot be
                    // dictionary keys or set members, so code that groups them has to use the
                    // name.
                    auto [self, other] = args.take<2>();
                    return kit::steal(
                        PyObject_RichCompare(kName.of(self).ptr(), kName.of(other).ptr(), Py_EQ));
                  })
          .attr("__hash__", py::none())
          .method("__repr__", "(self)",
                  [](const kit::Args& args) {
                    py::handle self = args[0];
                    return kit::text("Soil(name=" + kit::str(kName.of(self)) + ", color=" +
                                     kit::str(self.attr("_color")) + ", properties=" +
                                     kit::str(unmunchify(kProperties.of(self))) + ")");
                  })
          .property(
              "color", [](const kit::Args& args) -> py::object { return args[0].attr("_color"); }, nullptr,
              "The colour given at construction.", "(self) -> Color")
          .method(
              "update_properties", "(self, properties: Union[dict, Munch]) -> None",
              [](const kit::Args& args) {
                auto [self, properties] = args.take<2>();
                // Nothing is merged: a soil with properties a and b that is updated with only b
                // has lost a afterwards.
                self.attr("properties") = munchify(properties);
                return py::object();
              },
              "Replaces the properties wholesale by the given mapping.")
          .method(
              "serialize", "(self) -> dict",
              [](const kit::Args& args) {
                py::handle self = args[0];
                // Read through the public attributes, so a subclass that overrides color also
                // changes what is written. The keys are the ones from_dict looks up and must
                // change together with it.
                return kit::dict_of({{&kName, kName.of(self)},
                                     {&kColor, kRgb.of(kColor.of(self))},
                                     {&kProperties, unmunchify(kProperties.of(self))}});
              },
              "The soil as {\"name\", \"color\" (red, green, blue), \"properties\"}.")
          .build();

  kit::ClassBuilder(module, "UndefinedSoil")
      .base(soil)
      .doc("The soil of a layer whose soil is undefined: black, without properties.")
      .method("__init__", "(self)",
              [](const kit::Args& args) {
                // The properties argument is left out and so takes its default of None. The fixed
                // name makes undefined soils equal to one another, because Soil compares by name.
                name("Soil").attr("__init__")(args[0], "Undefined soil layer", name("Color")(0, 0, 0));
                return py::object();
              })
      .build();
}

}  // namespace hadrel::geo
