// hadrel.external.axisvm: an AxisVM model described as the instructions that
// build it. Each interface of the model records an AxisVM method call (or a
// property assignment) at the moment an object is created or changed and hands
// back a numbered handle; the worker replays the recorded lists in AxisVM.
//
// Each file defines one concept into the module; module.cpp calls them in the
// order in which the module declares its names. Bodies look module names up
// when they run (`name(...)`), so that a test's patch wins.
#pragma once

#include <string>
#include <vector>

#include "kit/record.hpp"

namespace hadrel::external::axisvm {

inline constexpr char kModule[] = "hadrel.external.axisvm";

// The module's attribute `attribute`, looked up now.
py::object name(const char* attribute);

// ---- Values written into instructions ----------------------------------------------

// An argument as an owning object, as a written mapping holds it.
inline py::object held(py::handle value) { return py::reinterpret_borrow<py::object>(value); }

// {"x": xyz[0], "y": xyz[1], "z": xyz[2]} of any indexable sequence; a shorter
// one fails with its IndexError, a value that cannot be indexed with TypeError.
py::dict point_mapping(py::handle xyz);
py::dict point_mapping(py::handle x, py::handle y, py::handle z);
// The point mapping of the origin in real zeros.
py::dict zero_point();

// member.value: the AxisVM code that an enumeration member carries.
py::object code(py::handle member);

// [item.id for item in items]
py::list ids(py::handle items);

// ---- Handles ------------------------------------------------------------------------------

// A handle's constructor hands its number to Object's. A copy in each unit, made
// before the unit's own tables that read it: the made-once copy of an inline variable
// may be made after them, when the unit shares its library with other units.
const std::vector<kit::Kept> kNumberToObject = {{"id_", kit::Keep::Base}};

// ---- Enumerations nested in their owner classes ---------------------------------------

struct NestedEnum {
  const char* name;
  kit::Span<const kit::EnumValue> members;
  const char* doc = nullptr;
};

// Makes each enumeration inside `owner` and returns them by name, for
// signature defaults of the owner's own methods.
py::dict nest(kit::ClassBuilder& builder, const char* owner, const std::vector<NestedEnum>& enums);

// ---- What the object interfaces share ---------------------------------------------------

// A class derived from _Interface that hands length, iteration, indexing and
// membership to its list of handles, documented as reached through
// Model.<model_property>.
kit::ClassBuilder object_interface(const kit::Module& module, const char* class_name,
                                   const char* handle_type, const char* model_property);

// The number of the interface's next handle: the handles held plus one.
py::int_ next_number(py::handle interface);

// The name of a new named object: `given` when it tests true, else the text of
// `number`; a name that a handle of the interface already has raises
// ModelError "<kind> with name '<name>' already exists".
py::object unique_name(py::handle interface, py::handle given, py::handle number, const char* kind);

// interface._instructions.add_function(function, arguments)
void record_function(py::handle interface, const char* function, py::handle arguments);

// Appends `handle` to the interface's handles and returns it.
py::object keep(py::handle interface, py::object handle);

// lines._members[key] = member, where `members` is the line interface's
// `_members`; the nodal supports' index of the members follows the change.
void keep_member(py::handle lines, py::handle members, py::handle key, py::handle member);

// Raises ModelError(message).
[[noreturn]] void model_error(const std::string& message);

// ---- Documentation shared by a handle's method and the interface operation it calls ----

#define HADREL_AXISVM_BEAM_DOC                                                                            \
  ":param material: material of the beam\n"                                                               \
  ":param css_start: cross-section at the start node\n"                                                   \
  ":param css_end: cross-section at the end node (default: the same as css_start)\n"                      \
  ":param local_z_reference: a reference vector for the beam's local z axis (default: AxisVM chooses it)\n"

#define HADREL_AXISVM_MESH_DOC                                                      \
  ":param mesh_geometry: mesh geometry type\n"                                      \
  ":param mesh_size: average mesh size [m]\n"                                       \
  ":param mesh_type: contour division method\n"                                     \
  ":param fit_to_point_loads: fit the mesh to point loads (None: no fitting)\n"     \
  ":param fit_to_line_loads: fit the mesh to line loads (None: no fitting)\n"       \
  ":param fit_to_surface_loads: fit the mesh to surface loads (None: no fitting)\n" \
  ":param quad_mesh_quality: smoothing quality, 1 to 6\n"

#define HADREL_AXISVM_ECCENTRICITY_DOC                                            \
  ":param eccentricity_type: type of eccentricity\n"                              \
  ":param ecc_1: eccentricity [m] at reference point 1 (likewise ecc_2, ecc_3)\n" \
  ":param p1: (x, y, z) position [m] of reference point 1 (likewise p2, p3)\n"

// ---- The module's names, in declaration order --------------------------------------------

void define_analysis(const kit::Module& module);        // AxisVMAnalysis
void define_instructions(const kit::Module& module);    // _Point3D, CircleArc, _InstructionList
void define_object(const kit::Module& module);          // Object
void define_references(const kit::Module& module);      // Reference, its five kinds, _ReferenceData
void define_handles(const kit::Module& module);         // Material ... Section
void define_interface_base(const kit::Module& module);  // _Interface
void define_reference_interface(const kit::Module& module);
void define_material_interface(const kit::Module& module);
void define_node_interface(const kit::Module& module);
void define_cross_section_interface(const kit::Module& module);
void define_line_interface(const kit::Module& module);
void define_domain_interface(const kit::Module& module);
void define_support_interfaces(const kit::Module& module);  // NodeSupportInterface, LineSupportInterface
void define_load_interfaces(const kit::Module& module);     // load cases, loads, load combinations
void define_section_interface(const kit::Module& module);
void define_result_interface(const kit::Module& module);
void define_calculation_interface(const kit::Module& module);
void define_model(const kit::Module& module);

}  // namespace hadrel::external::axisvm
