// hadrel.external.scia.object: the objects with which an app describes the
// input of a SCIA Engineer model. Each object keeps its constructor arguments
// and writes one entry of the model JSON; the model builder of
// hadrel.external.scia.scia creates, numbers and collects them.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "kit/record.hpp"

namespace hadrel::external::scia::object {

inline constexpr char kModule[] = "hadrel.external.scia.object";

// The documentation of a constructor that apps reach through a create
// operation of the model builder.
#define HADREL_SCIA_CREATED_BY(operation)                                                           \
  "\n        Do not use this __init__ directly, but create the object by :meth:`~.scia.Model." operation \
  "`\n        "

// The parameters that every numbered object hands to SciaObject, and those
// that every cross-section hands to CrossSection, for the `kept` list of a row.
#define HADREL_SCIA_ID_AND_NAME {"object_id", kit::Keep::Base}, {"name", kit::Keep::Base}
#define HADREL_SCIA_ID_NAME_AND_MATERIAL HADREL_SCIA_ID_AND_NAME, {"material", kit::Keep::Base}

// The enumerations nested in a class, made before the class from their tables.
struct NestedEnum {
  const char* name;
  kit::Span<const kit::EnumValue> members;
  const char* doc = nullptr;
};
py::object nest_enum(kit::ClassBuilder& builder, const char* owner, const NestedEnum& nested);
kit::ClassBuilder nest(kit::ClassBuilder builder, const char* owner, std::initializer_list<NestedEnum> enums);

// A class of the module derived from SciaObject, to be written by hand.
kit::ClassBuilder scia_class(const kit::Module& module, const char* name);

// SciaObject.__init__(self, object_id, name), SciaObject read from the module at each call.
void init_scia_object(py::handle self, py::handle object_id, py::handle name);


// written.update(keys(self)): the keys of a table after those that an entry writes by hand.
void add_keys(py::dict& written, py::handle self, const kit::Keys& keys);

// member == owner.<enumeration>.<name>, the enumeration read through the instance.
bool is_member(py::handle self, py::handle member, const char* enumeration, const char* name);

// The plane of an edge reference: the first item of a (plane, number) pair, else the internal edge's own.
py::object edge_plane(py::handle edge);
// An edge reference as the model JSON writes it: [plane id, number] for a pair, the internal edge's id otherwise.
py::object written_edge(py::handle edge);
// The getter of a `plane` property: the plane of the edge reference kept in `_edge`.
kit::Body edge_plane_getter();
// A writer of {"edge": the written `_edge`, **keys(self)}.
kit::Body edge_writer(kit::Keys keys);
// Refuses a (plane, number) pair whose number is no edge of the plane; an internal edge is not checked.
// `planes_without_corners` accepts any number on a plane that has no corner nodes (a circular plane).
void check_edge_number(py::handle edge, bool planes_without_corners = false);
// Refuses c_def = <owner>.CDef.ABSOLUTE without both positions.
void check_absolute_positions(py::handle self, py::handle c_def, py::handle position_x1, py::handle position_x2);

// The classes, in the module's order of declaration.
void define_object_base(const kit::Module& module);  // SciaObject, Layer
void define_material(const kit::Module& module);
void define_stiffness(const kit::Module& module);  // NonLinearFunction, Subsoil, Orthotropy
void define_selection(const kit::Module& module);
void define_cross_sections(const kit::Module& module);
void define_members(const kit::Module& module);  // Node, Beam, CrossLink, arbitrary profiles
void define_hinges(const kit::Module& module);
void define_plane(const kit::Module& module);
void define_line_supports(const kit::Module& module);  // LineSupport, LineSupportLine, LineSupportSurface
void define_surface_support(const kit::Module& module);
void define_openings_and_edges(const kit::Module& module);  // OpenSlab, InternalEdge
void define_point_supports(const kit::Module& module);  // PointSupport, PointSupportLine
void define_rigid_arm(const kit::Module& module);
void define_section_on_beam(const kit::Module& module);
void define_load_groups(const kit::Module& module);
void define_load_cases(const kit::Module& module);    // LoadCase, PermanentLoadCase, VariableLoadCase
void define_combinations(const kit::Module& module);  // LoadCombination, NonLinearLoadCombination, ResultClass
void define_strips_and_plane_sections(const kit::Module& module);  // IntegrationStrip, AveragingStrip, SectionOnPlane
void define_setup(const kit::Module& module);  // ProjectData, MeshSetup, SolverSetup
void define_concrete(const kit::Module& module);
void define_free_loads(const kit::Module& module);
void define_line_loads(const kit::Module& module);   // on beams and on plane edges
void define_point_loads(const kit::Module& module);  // PointLoadNode, PointLoad, PointMomentNode
void define_surface_loads(const kit::Module& module);
void define_thermal_loads(const kit::Module& module);

}  // namespace hadrel::external::scia::object
