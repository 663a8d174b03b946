// hadrel.external.scia.object: the module frame. It imports nothing of the
// system; the standard names below serve the declared types.
#include "hadrel/external/scia/object/scia_object.hpp"

namespace hadrel::external::scia::object {

namespace {

// Made when the library loads, before the module body below has created SciaObject. It can
// therefore hold no more than the name, and the class is fetched through get() at the time of use.
const kit::ModuleName kSciaObjectClass(kModule, "SciaObject");

}  // namespace

// Makes one enumeration, annotates its members and hangs it on the class being built. Hanging it
// there is what lets is_member find it through an instance.
py::object nest_enum(kit::ClassBuilder& builder, const char* owner, const NestedEnum& nested) {
  py::object made =
      kit::make_enum(builder.module(), nested.name, kit::EnumKind::Plain, nested.members, nested.doc, owner);
  // Each member is declared of its own enumeration's type.
  py::dict annotations;
  // The type is given as text because the owner class is still being built and cannot be referred
  // to as an object. For owner LoadGroup and enumeration LoadOption it is "LoadGroup.LoadOption".
  py::str type(std::string(owner) + "." + nested.name);
  for (const kit::EnumValue& member : nested.members) annotations[member.name] = type;
  made.attr("__annotations__") = annotations;
  builder.attr(nested.name, made);
  return made;
}

// Takes and returns the builder by value, so a call can wrap a fresh builder and the caller can go
// on chaining methods up to build().
kit::ClassBuilder nest(kit::ClassBuilder builder, const char* owner, std::initializer_list<NestedEnum> enums) {
  for (const NestedEnum& nested : enums) nest_enum(builder, owner, nested);
  return builder;
}

// Reads SciaObject from the module at once, so define_object_base must have run before; otherwise
// the attribute lookup raises.
kit::ClassBuilder scia_class(const kit::Module& module, const char* name) {
  kit::ClassBuilder builder(module, name);
  builder.base(module.module().attr("SciaObject"));
  return builder;
}

// Calls __init__ on the class and passes self by hand, as SciaObject.__init__(self, object_id,
// name) would in Python. Looking it up on self would find the subclass's own constructor and
// recurse.
void init_scia_object(py::handle self, py::handle object_id, py::handle name) {
  static const kit::InternedName init("__init__");
  init.of(kSciaObjectClass.get())(self, object_id, name);
}

// Looks the enumeration up through self, so the comparison is with the member of the object's own
// class. With "LoadOption" and "VARIABLE" it tests member == self.LoadOption.VARIABLE. None
// compares unequal and gives false, while a misspelt enumeration or member name raises
// AttributeError.
bool is_member(py::handle self, py::handle member, const char* enumeration, const char* name) {
  return member.equal(self.attr(enumeration).attr(name));
}

}  // namespace hadrel::external::scia::object

KIT_MODULE(object, m) {
  namespace scia = hadrel::external::scia::object;
  kit::Module module(m);
  m.doc() = "The objects of a SCIA Engineer model: materials, cross-sections, members, supports, loads and setup.";
  module.import_from("abc", {"ABC", "abstractmethod"});
  module.import_from("enum", {"Enum"});
  module.import_from("typing", {"Dict", "Tuple", "List", "Union", "Any", "Optional", "Sequence"});
  // Given as strings, since the classes are not made until the define calls below. A new public
  // class needs its name here as well as its define call.
  module.export_all({
      "ArbitraryProfile",
      "ArbitraryProfileSpan",
      "AveragingStrip",
      "Beam",
      "CircularComposedCrossSection",
      "CircularCrossSection",
      "CircularHollowCrossSection",
      "ComposedCrossSection",
      "Concrete",
      "CrossLink",
      "CrossSection",
      "FreeLineLoad",
      "FreeLoad",
      "FreePointLoad",
      "FreeSurfaceLoad",
      "GeneralCrossSection",
      "GeneralCrossSectionElement",
      "HingeOnBeam",
      "HingeOnPlane",
      "IntegrationStrip",
      "InternalEdge",
      "Layer",
      "LibraryCrossSection",
      "LineForceSurface",
      "LineLoad",
      "LineMomentOnBeam",
      "LineMomentOnPlane",
      "LineSupport",
      "LineSupportLine",
      "LineSupportSurface",
      "LoadCase",
      "LoadCombination",
      "LoadGroup",
      "Material",
      "MeshSetup",
      "Node",
      "NonLinearFunction",
      "NonLinearLoadCombination",
      "NumericalCrossSection",
      "OpenSlab",
      "Orthotropy",
      "PermanentLoadCase",
      "Plane",
      "PointLoad",
      "PointLoadNode",
      "PointMomentNode",
      "PointSupport",
      "PointSupportLine",
      "ProjectData",
      "RectangularCrossSection",
      "ResultClass",
      "RigidArm",
      "SciaObject",
      "SectionOnBeam",
      "SectionOnPlane",
      "Selection",
      "SolverSetup",
      "Subsoil",
      "SurfaceLoad",
      "SurfaceSupportSurface",
      "ThermalLoad",
      "ThermalSurfaceLoad",
      "VariableLoadCase",
  });
  // Has to come first: scia_class, and with it define_plane, reads SciaObject from the module
  // while the later classes are being made.
  scia::define_object_base(module);
  scia::define_material(module);
  scia::define_stiffness(module);
  scia::define_selection(module);
  scia::define_cross_sections(module);
  scia::define_members(module);
  scia::define_hinges(module);
  scia::define_plane(module);
  scia::define_line_supports(module);
  scia::define_surface_support(module);
  scia::define_openings_and_edges(module);
  scia::define_point_supports(module);
  scia::define_rigid_arm(module);
  scia::define_section_on_beam(module);
  scia::define_load_groups(module);
  scia::define_load_cases(module);
  scia::define_combinations(module);
  scia::define_strips_and_plane_sections(module);
  scia::define_setup(module);
  scia::define_concrete(module);
  scia::define_free_loads(module);
  scia::define_line_loads(module);
  scia::define_point_loads(module);
  scia::define_surface_loads(module);
  scia::define_thermal_loads(module);
}
