// Material, Group and CircularExtrusion: what a geometry view shows besides
// polygons, kept as plain values.
#include "hadrel/geometry/geometry.hpp"

namespace hadrel::geometry {

void define_view_content(const kit::Module& module) {
  kit::ClassBuilder(module, "Material")
      .doc("How a geometry object looks: a name, a colour, its opacity, metalness and roughness.")
      .method("__init__",
              "(self, name: str = None, *, color: Color = None, opacity: float = 1, metalness: float = 0.5, "
              "roughness: float = 0.5)",
              [](const kit::Args& args) {
                auto [self, name, color, opacity, metalness, roughness] = args.take<6>();
                self.attr("name") = name;
                self.attr("color") = color;
                self.attr("opacity") = opacity;
                self.attr("metalness") = metalness;
                self.attr("roughness") = roughness;
                return py::object();
              })
      .build();

  kit::ClassBuilder(module, "Group")
      .doc("Geometry objects shown together.")
      .method("__init__", "(self, objects: List[object])",
              [](const kit::Args& args) {
                auto [self, objects] = args.take<2>();
                self.attr("children") = py::reinterpret_steal<py::list>(
                    kit::steal(PySequence_List(objects.ptr())).release());
                return py::object();
              })
      .build();

  kit::ClassBuilder(module, "CircularExtrusion")
      .doc("A tube of the given diameter along a line.")
      .method("__init__", "(self, diameter: float, line: Line, *, material: Material = None)",
              [](const kit::Args& args) {
                auto [self, diameter, line, material] = args.take<4>();
                self.attr("diameter") = diameter;
                self.attr("line") = line;
                self.attr("material") = material;
                return py::object();
              })
      .build();
}

}  // namespace hadrel::geometry
