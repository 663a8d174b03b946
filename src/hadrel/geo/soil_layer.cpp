// SoilLayer: one layer of a 1-D soil profile, a soil between two levels.
#include "hadrel/geo/geo.hpp"
#include "hadrel/geo/layers.hpp"

namespace hadrel::geo {
// Registers SoilLayer, which ties a soil object to two levels and to properties of its own. The
// layer refers to its soil instead of copying it, so several layers can share one. Thickness is
// worked out from the levels at each access and follows later changes to them. The two update
// methods come from add_property_updates, which takes any class builder and so does not depend on
// SoilLayer.
void define_soil_layer(const kit::Module& module) {
  // The builder is a named variable because add_property_updates has to extend it before build()
  // is called at the end.
  kit::ClassBuilder layer(module, "SoilLayer");
  layer.doc("One layer of a 1-D soil profile: a soil between a top and a bottom level, with properties "
           "of its own. Levels are stored as given; nothing is checked.")
      .method("__init__",
              "(self, soil: Soil, top_of_layer: float, bottom_of_layer: float, "
              "properties: Union[dict, Munch] = None)",
              [](const kit::Args& args) {
                auto [self, soil, top, bottom, properties] = args.take<5>();
                self.attr("soil") = soil;
                // The levels may come in either order as far as thickness is concerned: 2.0 and
                // -1.5 give 3.5 both ways, since the absolute difference is taken.
                self.attr("top_of_layer") = top;
                self.attr("bottom_of_layer") = bottom;
                self.attr("properties") = properties_from(properties);
                return py::object();
              })
      .class_method(
          "from_dict", "(cls, soil_layer_dict: Union[dict, Munch]) -> SoilLayer",
          [](const kit::Args& args) {
            auto [cls, d] = args.take<2>();
            // The soil is always rebuilt as a Soil. A layer written with an UndefinedSoil
            // therefore comes back with a plain Soil of the same name, which still compares equal
            // to it.
            py::object soil = name("Soil").attr("from_dict")(item(d, kSoil));
            py::object top = item(d, kTop);
            py::object bottom = item(d, kBottom);
            return cls(soil, top, bottom, item(d, kProperties));
          },
          "The layer that serialize() wrote; every key is required.")
      .property(
          "thickness", [](const kit::Args& args) { return layer_thickness(args[0]).object(); }, nullptr,
          "The absolute difference of the top and bottom levels.", "(self) -> float")
      .method("__repr__", "(self)",
              [](const kit::Args& args) {
                py::handle self = args[0];
                return kit::text("SoilLayer(soil='" + kit::str(kSoil.of(self)) +
                                 "', top_of_layer=" + kit::str(kTop.of(self)) +
                                 ", bottom_of_layer=" + kit::str(kBottom.of(self)) +
                                 ", properties=" + kit::str(unmunchify(kProperties.of(self))) + ")");
              })
      .method(
          "serialize", "(self) -> dict",
          [](const kit::Args& args) {
            py::handle self = args[0];
            // The soil writes itself through its own method, so a subclass of Soil can add to its
            // form. The levels go out as the objects stored, without conversion to float.
            return kit::dict_of({{&kSoil, kSoil.of(self).attr("serialize")()},
                                 {&kTop, kTop.of(self)},
                                 {&kBottom, kBottom.of(self)},
                                 {&kProperties, unmunchify(kProperties.of(self))}});
          },
          "The layer as {\"soil\", \"top_of_layer\", \"bottom_of_layer\", \"properties\"}.");
  // Must come before build(), so that the update methods are among those the class is built with.
  add_property_updates(layer);
  layer.build();
}

// The class being built needs a soil attribute whose object has update_properties, and a
// properties attribute that can be assigned. Nothing else about the layer is used.
void add_property_updates(kit::ClassBuilder& layer) {
  layer
      .method(
          "update_soil_properties", "(self, properties: Union[dict, Munch]) -> None",
          [](const kit::Args& args) {
            auto [self, properties] = args.take<2>();
            // Left to the soil's own method, so a soil class that overrides update_properties
            // stays in control of its properties.
            kSoil.of(self).attr("update_properties")(properties);
            return py::object();
          },
          "Replaces the properties of the layer's soil, as every layer holding that soil sees them.")
      .method(
          "update_properties", "(self, properties: Union[dict, Munch]) -> None",
          [](const kit::Args& args) {
            auto [self, properties] = args.take<2>();
            // Only this layer changes. The properties of its soil are a separate mapping and stay
            // as they were, even where both use the same keys.
            self.attr("properties") = munchify(properties);
            return py::object();
          },
          "Replaces the layer's own properties wholesale by the given mapping.");
}

}  // namespace hadrel::geo
