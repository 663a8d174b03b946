// Constructor hand-over and the shared field protocol of the declared kinds.
#include "hadrel/parametrization/field_kind.hpp"

namespace hadrel::parametrization {

kit::Body handing_over(const char* base, std::vector<Parameter> parameters,
                       std::vector<std::pair<const char*, py::object>> fixed) {
  return [base, parameters = std::move(parameters), fixed = std::move(fixed)](const kit::Args& args) {
    py::handle self = args[0];
    py::dict keywords;
    for (std::size_t i = 0; i < parameters.size(); ++i)
      if (parameters[i].handover == Handover::ToBase) keywords[parameters[i].name] = args[i + 1];
    for (const auto& [key, value] : fixed) keywords[key] = value;
    name(base).attr("__init__")(self, **keywords);
    for (std::size_t i = 0; i < parameters.size(); ++i)
      if (parameters[i].handover == Handover::Keep)
        py::setattr(self, py::str(std::string("_") + parameters[i].name), args[i + 1]);
    return py::object();
  };
}

std::vector<Parameter> all_to_base(std::initializer_list<const char*> names) {
  std::vector<Parameter> parameters;
  for (const char* parameter : names) parameters.push_back({parameter, Handover::ToBase});
  return parameters;
}

void store(py::handle self, std::initializer_list<std::pair<const char*, py::handle>> values) {
  for (const auto& [attribute, value] : values) py::setattr(self, attribute, value);
}

py::object shared_definition_entry(const kit::Args& args) {
  // Built for every field of every request: keys are interned once.
  static const kit::InternedName name("name"), description("description"), path("parametrization_path"),
      type("type"), ui_name("ui_name"), flex("flex"), visible("visible"), callback_exceptions("callback_exceptions"),
      own_name_attribute("_name"), description_attribute("_description"), type_attribute("_type"),
      ui_name_attribute("_ui_name"), flex_attribute("_flex");
  auto [self, field_path] = args.take<2>();
  py::object own_name = own_name_attribute.of(self);
  return kit::dict_of({{&name, kit::truthy(own_name) ? own_name : field_path},
                       {&description, description_attribute.of(self)},
                       {&path, field_path},
                       {&type, type_attribute.of(self)},
                       {&ui_name, ui_name_attribute.of(self)},
                       {&flex, flex_attribute.of(self)},
                       {&visible, py::none()},
                       {&callback_exceptions, py::list()}});
}

py::object default_evaluation(const kit::Args& args) {
  // self._default_generate(path, params, entity_id=..., entity_name=..., workspace_id=...,
  // dynamic_array_name=...), called with keyword names rather than a new dict per field.
  static const kit::InternedName method("_default_generate");
  static PyObject* const keywords = [] {
    PyObject* names = PyTuple_New(4);
    const char* texts[] = {"entity_id", "entity_name", "workspace_id", "dynamic_array_name"};
    for (Py_ssize_t i = 0; i < 4; ++i) PyTuple_SET_ITEM(names, i, PyUnicode_InternFromString(texts[i]));
    return names;
  }();
  PyObject* call[] = {args[0].ptr(), args[1].ptr(), args[2].ptr(), args[3].ptr(),
                      args[4].ptr(), args[5].ptr(), args[6].ptr()};
  PyObject* result = PyObject_VectorcallMethod(method.text(), call, 3, keywords);
  if (!result) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(result);
}

}  // namespace hadrel::parametrization
