// The geometry view of 2-D soil layers and layouts: coloured polygons, an
// optional red tube along every polygon edge, and a label with the soil's name
// at each polygon's centroid.
#include "hadrel/geo/geo.hpp"

namespace hadrel::geo {
namespace {

const kit::InternedName kCentroid("centroid");

// Keeps only x and y of the corner and puts 1 as the third coordinate, so the lines under the
// border tubes all lie in one plane, whatever third coordinate the corner had.
py::object lifted(py::handle point) { return name("Point")(kX.of(point), kY.of(point), 1); }

}  // namespace

void add_layer_view(kit::ClassBuilder& layer) {
  layer.method(
      "visualize_geometry",
      "(self, visualize_border: bool = False, opacity: float = 1, material: Material = None) "
      "-> Tuple[Group, List[Label]]",
      [](const kit::Args& args) {
        auto [self, visualize_border, opacity, material] = args.take<4>();
        py::object material_type = name("Material");
        py::object border = material_type("soil_border", py::arg("color") = name("Color")(255, 0, 0),
                                          py::arg("metalness") = 0, py::arg("roughness") = 1);
        py::list children, labels;
        py::object soil = kSoil.of(self);
        // A truthy material is used as it stands, and then neither opacity nor the soil's colour
        // plays a part; otherwise one material is built from both. Either way, all polygons of the
        // layer share the one object.
        py::object soil_material = kit::truthy(material)
                                       ? py::reinterpret_borrow<py::object>(material)
                                       : material_type("soil_material", py::arg("color") = kColor.of(soil),
                                                       py::arg("opacity") = opacity);
        bool borders = kit::truthy(visualize_border);
        py::object point = name("Point"), label = name("Label");
        for (py::handle polygon : self.attr("polygons")()) {
          polygon.attr("material") = soil_material;
          children.append(polygon);
          // The call below needs its positional arguments as a tuple, so a centroid of (2, 3)
          // becomes Point(2, 3).
          py::tuple centroid = py::tuple(kCentroid.of(polygon));
          labels.append(label(kit::steal(PyObject_CallObject(point.ptr(), centroid.ptr())), kName.of(soil)));
          if (!borders) continue;
          // The points are copied into a new list because the first one is appended to close the
          // ring; appending to the polygon's own points would change the polygon. Corners A, B, C
          // become A, B, C, A, and the loop over neighbours gives the tubes AB, BC and CA.
          py::list ring = new_list(kPoints.of(polygon));
          ring.append(ring[0]);
          for (std::size_t k = 0; k + 1 < py::len(ring); ++k) {
            py::object line = name("Line")(lifted(ring[k]), lifted(ring[k + 1]));
            children.append(name("CircularExtrusion")(0.05, line, py::arg("material") = border));
          }
        }
        return py::object(py::make_tuple(name("Group")(children), labels));
      },
      "A group of the layer's polygons (each followed by its border tubes when asked) and one label "
      "with the soil's name per polygon.");
}

void add_layout_view(kit::ClassBuilder& layout) {
  layout.method(
      "visualize_geometry", "(self, visualize_border: bool = False, opacity: float = 1) -> Tuple[Group, List[Label]]",
      [](const kit::Args& args) {
        auto [self, visualize_border, opacity] = args.take<3>();
        py::list groups, labels;
        for (py::handle layer : kLayers.of(self)) {
          // The layer's method is called through its Python attribute, so a layer class that
          // overrides it is respected. No material is passed on.
          auto [group, layer_labels] = kit::unpack_pair(layer.attr("visualize_geometry")(visualize_border, opacity));
          groups.append(group);
          // Labels are flattened while groups stay nested: layers with 2 and 3 polygons give a
          // group of two groups and one list of 5 labels.
          for (py::handle one : layer_labels) labels.append(one);
        }
        return py::object(py::make_tuple(name("Group")(groups), labels));
      },
      "A group of one group per layer, bottom to top, and all their labels in that order.");
}

}  // namespace hadrel::geo
