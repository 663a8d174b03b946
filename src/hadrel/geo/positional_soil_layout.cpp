// PositionalSoilLayout: a 1-D soil layout placed at a horizontal location x.
#include "hadrel/geo/geo.hpp"

namespace hadrel::geo {
// Registers a subclass of the module's SoilLayout, which must be defined first because it is
// looked up here as the base. The base builds and serializes the layers, and this class only adds
// x around those calls.
void define_positional_soil_layout(const kit::Module& module) {
  kit::ClassBuilder(module, "PositionalSoilLayout")
      .base(module.module().attr("SoilLayout"))
      .doc("A subclass of SoilLayout that adds an x location.")
      .method("__init__", "(self, x: float, soil_layers: List[SoilLayer])",
              [](const kit::Args& args) {
                auto [self, x, soil_layers] = args.take<3>();
                // The base initializer is called on the class found by name, with self passed
                // explicitly, instead of through super.
                name("SoilLayout").attr("__init__")(self, soil_layers);
                self.attr("x") = x;
                return py::object();
              })
      .class_method(
          "from_dict", "(cls, positional_soil_layout_dict: Union[dict, Munch]) -> PositionalSoilLayout",
          [](const kit::Args& args) {
            auto [cls, d] = args.take<2>();
            // No default is passed to pop, so a plain dict without "x" raises KeyError before any
            // layer is built.
            py::object x = d.attr("pop")(py::handle(kX.text()));
            return cls(x, layers_from_dicts(item(d, kLayers)));
          },
          "The positional layout that serialize() wrote. The \"x\" entry is taken out of the given "
          "mapping.")
      .method(
          "serialize", "(self) -> dict",
          [](const kit::Args& args) {
            py::handle self = args[0];
            py::dict serialized = name("SoilLayout").attr("serialize")(self);
            // Extends the dict that the base returned, so the layers keep the form SoilLayout
            // gives them.
            kit::set_item(serialized, kX, kX.of(self));
            return serialized;
          },
          "The layout as {\"layers\": [...], \"x\": x}.")
      .build();
}

}  // namespace hadrel::geo
