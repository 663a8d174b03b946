// SoilLayout: a 1-D soil profile, its layers from the top down.
#include <string>

#include "hadrel/geo/geo.hpp"
#include "hadrel/geo/layers.hpp"

namespace hadrel::geo {
// Defines the Python class SoilLayout, a wrapper around one Python list of layers ordered from the
// top down, and two helpers that turn such lists from and into mappings. Nearly everything is
// computed from that list when asked for, so a change to the list shows in the next call. The list
// is the one given to the constructor, which means that append also changes the caller's list. The
// class is registered in pieces, with helpers adding their methods between them, and build() comes
// last.
py::list layers_from_dicts(py::handle layer_dicts) {
  py::object from_dict = name("SoilLayer").attr("from_dict");
  py::list layers;
  for (py::handle layer : layer_dicts) layers.append(from_dict(layer));
  return layers;
}

void define_soil_layout(const kit::Module& module) {
  kit::ClassBuilder layout(module, "SoilLayout");
  layout.doc("A 1-D soil profile: its layers from the top down, held in the list given (not a copy).")
      .method("__init__", "(self, soil_layers: List[SoilLayer])",
              [](const kit::Args& args) {
                auto [self, soil_layers] = args.take<2>();
                self.attr("layers") = soil_layers;
                return py::object();
              })
      .class_method(
          "from_dict", "(cls, soil_layout_dict: Union[dict, Munch]) -> SoilLayout",
          [](const kit::Args& args) {
            auto [cls, d] = args.take<2>();
            return cls(layers_from_dicts(item(d, kLayers)));
          },
          "The layout that serialize() wrote.")
      .method("__repr__", "(self)",
              [](const kit::Args& args) {
                py::list texts;
                for (py::handle layer : kLayers.of(args[0])) texts.append(py::repr(layer));
                return kit::text("SoilLayout(layers=[" + kit::repr(texts) + "])");
              })
      .method(
          "update_soil_properties", "(self, df: pd.DataFrame) -> None",
          [](const kit::Args& args) {
            auto [self, df] = args.take<2>();
            // Layers are handled one at a time, so an exception at a later layer does not undo the
            // calls already made for earlier ones.
            for (py::handle layer : kLayers.of(self)) {
              py::object soil_name = kName.of(kSoil.of(layer));
              py::object names = df[py::str("name")];
              // Comparing the column with a name gives a column of booleans, not a single answer,
              // and loc uses it as a mask that keeps the matching rows.
              py::object rows = df.attr("loc")[kit::steal(PyObject_RichCompare(names.ptr(), soil_name.ptr(), Py_EQ))];
              if (py::len(rows) == 0) continue;
              // Selection by position is needed because the kept rows keep their old labels. For
              // names Sand, Clay, Clay, the rows for Clay are labelled 1 and 2, and position 0 is
              // the row labelled 1.
              py::object row = rows.attr("iloc")[py::int_(0)];
              // The name column only served the lookup; it is dropped so that it is not handed
              // over as a property.
              layer.attr("update_soil_properties")(row.attr("drop")("name").attr("to_dict")());
            }
            return py::object();
          },
          "Replaces the properties of each layer's soil by the first row of the table whose \"name\" "
          "is the soil's name; soils without a row keep theirs.")
      .method(
          "serialize", "(self) -> dict",
          [](const kit::Args& args) { return serialized_layers(args[0]); },
          "The layout as {\"layers\": [...]}, each layer as its own serialize() gives it.");
  add_layout_chart(layout);
  // Both levels index the list on each read, so an empty layout raises IndexError for them, while
  // number_of_layers gives 0.
  layout
      .property(
          "top", [](const kit::Args& args) { return kTop.of(py::object(kLayers.of(args[0])[py::int_(0)])); },
          nullptr, "The top level of the first layer.", "(self) -> float")
      .property(
          "bottom",
          [](const kit::Args& args) { return kBottom.of(py::object(kLayers.of(args[0])[py::int_(-1)])); }, nullptr,
          "The bottom level of the last layer.", "(self) -> float")
      .property(
          "number_of_layers", [](const kit::Args& args) { return py::int_(py::len(kLayers.of(args[0]))); },
          nullptr, "The number of layers.", "(self) -> int");
  add_layer_merge(layout);
  layout.method(
      "append", "(self, layer: SoilLayer) -> None",
      [](const kit::Args& args) {
        auto [self, layer] = args.take<2>();
        // The type is tested before the list is touched, so a refused object leaves the layout
        // unchanged. Instances of subclasses pass; None does not.
        if (!py::isinstance(layer, name("SoilLayer")))
          kit::raise(name("GEFParsingError"),
                     "SoilClassification.append: Appended object should be an instance of SoilLayer but is " +
                         kit::str(py::type::of(layer).attr("__name__")));
        kLayers.of(self).attr("append")(layer);
        return py::object();
      },
      "Adds a layer at the bottom.");
  add_thin_layer_filter(layout);
  layout
      .method(
          "filter_unique_soils", "(self) -> List[Soil]",
          [](const kit::Args& args) {
            SoilEquality equal;
            py::list unique;
            // Compares each soil with those already kept, which needs no hashing and preserves the
            // order. Layers of Sand, Clay, Sand give Sand and Clay, with the Sand object of the
            // first layer.
            for (py::handle layer : kLayers.of(args[0])) {
              py::object soil = kSoil.of(layer);
              bool known = false;
              // Identity is tried first, which spares a comparison and lets a soil match itself
              // whatever the comparison would say.
              for (py::handle other : unique)
                if (other.is(soil) || equal(other, soil)) {
                  known = true;
                  break;
                }
              if (!known) unique.append(soil);
            }
            return unique;
          },
          "Each distinct soil once (soils of equal names are one), in order of first appearance from "
          "the top, as the soil objects of the first layers that carry them.")
      .build();
}

// Shared by the 1-D and the 2-D layout, since it needs only their list of layers. The order is
// kept, so the result runs from the top down for the one and from the bottom up for the other.
py::dict serialized_layers(py::handle layout) {
  py::list layers;
  for (py::handle layer : kLayers.of(layout)) layers.append(layer.attr("serialize")());
  return kit::dict_of({{&kLayers, layers}});
}

}  // namespace hadrel::geo
