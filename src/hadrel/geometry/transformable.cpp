// The geometry objects of a geometry view and their conversion to one glTF
// scene. Each object gives its mesh; the scene is written as binary glTF.
#include "hadrel/geometry/geometry.hpp"

namespace hadrel::geometry {

void define_transformable(const kit::Module& module) {
  kit::ClassBuilder(module, "TransformableObject")
      .abc()
      .doc("Base of the geometry objects that a geometry view shows.")
      .abstract_method(
          "_to_trimesh", "(self)", [](const kit::Args&) -> py::object { kit::raise(PyExc_NotImplementedError); },
          "The object's mesh, a trimesh geometry.")
      .build();

  kit::ClassBuilder(module, "_GLTF")
      .doc("Conversion of geometry objects to glTF.")
      .static_method(
          "to_gltf", "(*objects: TransformableObject) -> File",
          [](const kit::Args& args) {
            py::object scene = py::module_::import("trimesh").attr("Scene")();
            for (py::handle object : args[0]) scene.attr("add_geometry")(object.attr("_to_trimesh")());
            py::object glb = scene.attr("export")(py::arg("file_type") = "glb");
            return py::module_::import("hadrel.core").attr("File").attr("from_data")(glb);
          },
          "A File holding one binary glTF scene of all the objects, in order.")
      .build();
}

}  // namespace hadrel::geometry
