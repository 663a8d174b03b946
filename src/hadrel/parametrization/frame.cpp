// The module's export list, logger, type aliases and constants.
#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

// Supplies the module's groundwork: access to its own attributes by name, second names for
// classes, and the export list, logger, type aliases and constants. The lookup fetches the
// attribute at the time of the call, so the attribute must already be there. The type aliases take
// the opposite way and mention the module's classes as strings, which lets define_frame run before
// those classes exist.
py::object name(const char* attribute) { return kit::module_attribute(kModuleName, attribute); }

// The reference is borrowed and then counted, so the caller keeps its own; both names lead to one
// class object.
void add_alias(const kit::Module& module, const char* alias, py::handle cls) {
  module.add(alias, py::reinterpret_borrow<py::object>(cls));
}

void define_frame(const kit::Module& module) {
  // An alias needs an entry of its own, as HadrelParametrization has beside Parametrization. Names
  // with a leading underscore are not listed.
  module.export_all({"ActionButton", "And", "AutocompleteField", "AutodeskFileField", "BooleanField", "BoolOperator",
                    "Chat", "ChildEntityManager", "ChildEntityMultiSelectField", "ChildEntityOptionField", "ColorField",
                    "DateField", "DownloadButton", "DynamicArray", "DynamicArrayConstraint", "EntityMultiSelectField",
                    "EntityOptionField", "FileField", "FunctionLookup", "GeometryMultiSelectField",
                    "GeometrySelectField", "GeoPointField", "GeoPolygonField", "GeoPolylineField", "HiddenField",
                    "Image", "IntegerField", "Interaction", "IsEqual", "IsFalse", "IsNotEqual", "IsNotNone", "IsTrue",
                    "LineBreak", "Lookup", "MapSelectInteraction", "MultiFileField", "MultiSelectField", "Not",
                    "NumberField", "OptimizationButton", "OptionField", "OptionListElement", "Or", "OutputField",
                    "Page", "Parametrization", "HadrelParametrization", "RowLookup", "Section", "SetParamsButton",
                    "SiblingEntityOptionField", "SiblingEntityMultiSelectField", "Step", "Tab", "Table", "Text",
                    "TextAreaField", "TextField"});
  module.add("logger", module.logger());

  // The classes are named, not referred to: the aliases come before them.
  py::object typing = py::module_::import("typing");
  py::object callable = typing.attr("Callable");
  // Subscripts Union with one tuple, which is what Python does for `Union[a, b]`. The members are
  // gathered in a list first because a tuple cannot grow.
  auto alias = [&](std::initializer_list<py::object> members) {
    py::list union_members;
    for (const py::object& member : members) union_members.append(member);
    return typing.attr("Union")[py::tuple(union_members)];
  };
  // Wraps a C type object as py::object, so that it can stand in one initializer list with the
  // strings.
  auto builtin = [](PyTypeObject& type) { return py::reinterpret_borrow<py::object>(kit::builtin_type(type)); };
  // typing turns each string into a forward reference: "Lookup" becomes ForwardRef('Lookup') and
  // is resolved only when someone evaluates the annotation.
  module.add("MinMaxType", alias({builtin(PyFloat_Type), py::str("Lookup"), py::str("FunctionLookup"),
                                  py::str("RowLookup"), callable}));
  module.add("ValueType", alias({builtin(PyFloat_Type), builtin(PyUnicode_Type), builtin(PyBool_Type),
                                 py::str("BoolOperator"), py::str("Lookup"), py::str("FunctionLookup"),
                                 py::str("RowLookup"), callable}));
  module.add("VisibleType", alias({builtin(PyBool_Type), py::str("BoolOperator"), py::str("Lookup"),
                                   py::str("FunctionLookup"), py::str("DynamicArrayConstraint"), py::str("RowLookup"),
                                   callable}));

  module.add("_DATE_FORMAT", py::str("%Y-%m-%d"));
  module.add("_PARAMS_BLACKLIST", py::set(py::make_tuple("name", "filename")));
}

}  // namespace hadrel::parametrization
