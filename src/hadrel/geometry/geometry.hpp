// The parts of hadrel.geometry, each defined into the module by its own file.
#pragma once

#include "kit/kit.hpp"

namespace hadrel::geometry {

// Attribute names that several files of the module read.
inline const kit::InternedName kPoints("points"), kX("x"), kY("y"), kZ("z");

// The module's Point, which several files make and check values against.
inline const kit::ModuleName kPointClass("hadrel.geometry", "Point");

// TransformableObject, the base of the shapes below, and _GLTF, which writes them as one scene.
void define_transformable(const kit::Module& module);
// `mesh` with the look of `material` (a Material) as a glTF material; None leaves trimesh's default look.
py::object with_material(py::object mesh, py::handle material);

void define_point(const kit::Module& module);
// __eq__ (same class, equal x, y and z), no hash, and the repr "<class_name>(x=..., y=..., z=...)".
kit::ClassBuilder& add_xyz_value_members(kit::ClassBuilder& builder, const char* class_name);
void define_vector(const kit::Module& module);
void define_polyline(const kit::Module& module);  // Polyline, Line
void define_polygon(const kit::Module& module);
void define_view_content(const kit::Module& module);  // Material, Group, CircularExtrusion

// Members of Polyline that live in a file of their own.
void add_polyline_operations(kit::ClassBuilder& polyline);

}  // namespace hadrel::geometry
