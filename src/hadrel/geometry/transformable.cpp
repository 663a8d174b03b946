// The geometry objects of a geometry view and their conversion to one glTF
// scene. Each object gives its mesh; the scene is written as binary glTF.
#include "hadrel/geometry/geometry.hpp"

namespace hadrel::geometry {

namespace {

const kit::ModuleName kPbrMaterial("trimesh.visual.material", "PBRMaterial"),
    kTextureVisuals("trimesh.visual", "TextureVisuals"), kScene("trimesh", "Scene");
const kit::ModuleName kFileClass("hadrel.core", "File");

double number(const py::object& value) { return py::float_(value); }

}  // namespace

py::object with_material(py::object mesh, py::handle material) {
  if (material.is_none()) return mesh;
  // Without a colour the face is white, glTF's own default.
  double red = 1, green = 1, blue = 1;
  py::object color = material.attr("color");
  if (!color.is_none()) {
    red = number(color.attr("r")) / 255.0;
    green = number(color.attr("g")) / 255.0;
    blue = number(color.attr("b")) / 255.0;
  }
  const double opacity = number(material.attr("opacity"));
  // Flat faces are seen from both sides, and a see-through one is blended with what lies behind it.
  py::object look = kPbrMaterial.get()(
      py::arg("name") = material.attr("name"), py::arg("baseColorFactor") = py::make_tuple(red, green, blue, opacity),
      py::arg("metallicFactor") = number(material.attr("metalness")),
      py::arg("roughnessFactor") = number(material.attr("roughness")),
      py::arg("alphaMode") = opacity < 1 ? "BLEND" : "OPAQUE", py::arg("doubleSided") = true);
  mesh.attr("visual") = kTextureVisuals.get()(py::arg("material") = look);
  return mesh;
}

void define_transformable(const kit::Module& module) {
  kit::ClassBuilder(module, "TransformableObject")
      .abc()
      .doc("Base of the geometry objects that a geometry view shows.")
      .abstract_method(
          "_to_trimesh", "(self)", [](const kit::Args&) -> py::object { kit::raise(PyExc_NotImplementedError); },
          "The object's mesh: a trimesh geometry, or a list of them for an object made of several.")
      .build();

  kit::ClassBuilder(module, "_GLTF")
      .doc("Conversion of geometry objects to glTF.")
      .static_method(
          "to_gltf", "(*objects: TransformableObject) -> File",
          [](const kit::Args& args) {
            py::object scene = kScene.get()();
            for (py::handle object : args[0]) scene.attr("add_geometry")(object.attr("_to_trimesh")());
            py::object glb = scene.attr("export")(py::arg("file_type") = "glb");
            return kFileClass.get().attr("from_data")(glb);
          },
          "A File holding one binary glTF scene of all the objects, in order.")
      .build();
}

}  // namespace hadrel::geometry
