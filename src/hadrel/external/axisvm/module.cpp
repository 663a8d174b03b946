// hadrel.external.axisvm: the module frame and the helpers that every
// recorder uses to write values into instructions.
#include <string>

#include "hadrel/external/axisvm/axisvm.hpp"

namespace hadrel::external::axisvm {

// The lookup runs when a helper or method body is called, not when the body is registered. A body
// may therefore name a class that is defined later in the module, but code that runs during module
// set-up may only name what has already been added.
py::object name(const char* attribute) { return kit::module_attribute(kModule, attribute); }

// Takes anything that can be indexed with 0, 1 and 2. A shorter sequence raises its own index
// error before a mapping is made; items beyond the third are ignored.
py::dict point_mapping(py::handle xyz) {
  py::object x = xyz[py::int_(0)], y = xyz[py::int_(1)], z = xyz[py::int_(2)];
  return point_mapping(x, y, z);
}

// The coordinates go in without conversion, so integers stay integers; the elliptic-arc block of
// lines relies on this. The interned keys are made on the first call and reused after that.
py::dict point_mapping(py::handle x, py::handle y, py::handle z) {
  static const kit::InternedName kx("x"), ky("y"), kz("z");
  return kit::dict_of({{&kx, x}, {&ky, y}, {&kz, z}});
}

// Builds a new dict on each call, so two blocks that both need a zero point do not share one that
// could be changed through either.
py::dict zero_point() {
  py::float_ zero(0.0);
  return point_mapping(zero, zero, zero);
}

py::object code(py::handle member) {
  static const kit::InternedName value("value");
  return value.of(member);
}

// Keeps order and repeats: items with ids 3, 1, 3 give [3, 1, 3], and no items give an empty list.
py::list ids(py::handle items) {
  static const kit::InternedName id("id");
  py::list written;
  for (py::handle item : items) written.append(id.of(item));
  return written;
}

// Each enum is set on the class being built and also returned by name, so a caller can use it
// before the class is finished.
py::dict nest(kit::ClassBuilder& builder, const char* owner, const std::vector<NestedEnum>& enums) {
  py::dict made;
  for (const NestedEnum& nested : enums) {
    py::object type = kit::make_enum(builder.module(), nested.name, kit::EnumKind::Plain, nested.members,
                                     nested.doc, owner);
    builder.attr(nested.name, type);
    made[nested.name] = type;
  }
  return made;
}

// Raises the ModelError that the module imports at start-up, so that import has to stay among the
// module's attributes.
void model_error(const std::string& message) { kit::raise(name("ModelError"), message); }

}  // namespace hadrel::external::axisvm

KIT_MODULE(axisvm, m) {
  namespace axisvm = hadrel::external::axisvm;
  kit::Module module(m);
  m.doc() = "An AxisVM model built from recorded instructions, and its analysis on a worker of the platform.";
  module.import_from("io", {"BytesIO"});
  module.import_from("typing",
                     {"Any", "Dict", "Iterable", "Iterator", "List", "Optional", "Sequence", "Tuple", "Union"});
  module.import_from("hadrel.core", {"File"});
  module.import_from("hadrel.errors", {"ModelError"});
  module.import_from("hadrel.external.program_job", {"ExternalProgram", "_JobContent", "_get_file_body"});
  module.export_all({
      "AxisVMAnalysis", "CircleArc",  "CrossSection",     "CrossSectionInterface", "Domain",
      "DomainInterface", "Line",      "LineInterface",    "LineSupport",           "LineSupportInterface",
      "Load",           "LoadCase",   "LoadCaseInterface", "LoadCombination",      "LoadCombinationInterface",
      "LoadInterface",  "Material",   "MaterialInterface", "Member",               "Model",
      "Node",           "NodeInterface", "NodeSupport",   "NodeSupportInterface",  "Object",
      "Reference",      "ReferenceInterface", "ResultInterface", "Section",        "SectionInterface",
  });
  axisvm::define_analysis(module);
  axisvm::define_instructions(module);
  // Object must come before the references, since define_references fetches it by name as a base
  // class while the module is being set up.
  axisvm::define_object(module);
  axisvm::define_references(module);
  axisvm::define_handles(module);
  axisvm::define_interface_base(module);
  axisvm::define_reference_interface(module);
  axisvm::define_material_interface(module);
  axisvm::define_node_interface(module);
  axisvm::define_cross_section_interface(module);
  axisvm::define_line_interface(module);
  axisvm::define_domain_interface(module);
  axisvm::define_support_interfaces(module);
  axisvm::define_load_interfaces(module);
  axisvm::define_section_interface(module);
  axisvm::define_result_interface(module);
  axisvm::define_calculation_interface(module);
  axisvm::define_model(module);
}
