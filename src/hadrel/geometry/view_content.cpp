// Material, Group and CircularExtrusion: what a geometry view shows besides
// polygons. A group and a circular extrusion give their meshes to the glTF scene.
#include "hadrel/geometry/geometry.hpp"

namespace hadrel::geometry {
namespace {

const kit::InternedName kChildren("children"), kLine("line"), kMaterial("material"), kToTrimesh("_to_trimesh");
const kit::ModuleName kCylinder("trimesh.creation", "cylinder");

// Plain floats in the order x, y, z, as trimesh takes the end of a segment. A coordinate that
// cannot be converted to float raises here.
py::list xyz(py::handle point) {
  py::list coordinates;
  for (const kit::InternedName* axis : {&kX, &kY, &kZ}) coordinates.append(py::float_(axis->of(point)));
  return coordinates;
}

}  // namespace

// Group and CircularExtrusion look up their base class on hadrel.geometry while they are being
// defined, so TransformableObject has to be there already. Material has no such base: it is only
// read by with_material and has no mesh.
void define_view_content(const kit::Module& module) {
  kit::ClassBuilder(module, "Material")
      .doc("How a geometry object looks: a name, a colour, its opacity, metalness and roughness.")
      .method("__init__",
              "(self, name: str = None, *, color: Color = None, opacity: float = 1, metalness: float = 0.5, "
              "roughness: float = 0.5)",
              [](const kit::Args& args) {
                // Values are stored without a check or conversion. with_material turns them into
                // numbers when a mesh is made, so an opacity that is no number fails there and not
                // here. A color of None gives white.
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
      .base(kit::module_attribute("hadrel.geometry", "TransformableObject"))
      .doc("Geometry objects shown together.")
      .method("__init__", "(self, objects: List[object])",
              [](const kit::Args& args) {
                auto [self, objects] = args.take<2>();
                // A copy, so later changes to the caller's list do not reach the group. The
                // children are not checked here; each needs a _to_trimesh method once the meshes
                // are asked for.
                self.attr("children") = py::reinterpret_steal<py::list>(
                    kit::steal(PySequence_List(objects.ptr())).release());
                return py::object();
              })
      .method(
          "_to_trimesh", "(self)",
          [](const kit::Args& args) {
            // One mesh per shape: a nested group adds the meshes of its own children.
            py::list meshes;
            // A nested group has already flattened its own children when it returns, so unpacking
            // one level is enough: a group of a, a group of b and c, and d gives a, b, c, d. An
            // empty group gives an empty list.
            for (py::handle child : kChildren.of(args[0])) {
              py::object mesh = kToTrimesh.of(child)();
              if (py::isinstance<py::list>(mesh))
                for (py::handle each : mesh) meshes.append(each);
              else
                meshes.append(mesh);
            }
            return meshes;
          },
          "The meshes of the children, in order, those of nested groups in their place.")
      .build();

  kit::ClassBuilder(module, "CircularExtrusion")
      .base(kit::module_attribute("hadrel.geometry", "TransformableObject"))
      .doc("A tube of the given diameter along a line.")
      .method("__init__", "(self, diameter: float, line: Line, *, material: Material = None)",
              [](const kit::Args& args) {
                auto [self, diameter, line, material] = args.take<4>();
                // Diameter and line are kept as given and read again at each conversion, so a
                // changed attribute shows in the next mesh.
                self.attr("diameter") = diameter;
                self.attr("line") = line;
                self.attr("material") = material;
                return py::object();
              })
      .method(
          "_to_trimesh", "(self)",
          [](const kit::Args& args) {
            py::handle self = args[0];
            py::object line = kLine.of(self);
            // The cylinder takes a radius, so the diameter is halved: 0.5 becomes 0.25. The
            // segment fixes length, position and direction at once, so the mesh needs no transform
            // afterwards.
            py::object tube = kCylinder.get()(
                py::arg("radius") = static_cast<double>(py::float_(self.attr("diameter"))) / 2.0,
                py::arg("segment") = py::make_tuple(xyz(line.attr("start_point")), xyz(line.attr("end_point"))));
            // with_material returns the same mesh, untouched when the material is None.
            return with_material(tube, kMaterial.of(self));
          },
          "The tube along the line, in its material.")
      .build();
}

}  // namespace hadrel::geometry
