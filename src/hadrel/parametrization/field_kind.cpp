// Constructor hand-over and the shared field protocol of the declared kinds.
#include "hadrel/parametrization/field_kind.hpp"

namespace hadrel::parametrization {

py::object new_list(py::handle items) {
  PyObject* list = PySequence_List(items.ptr());
  if (!list) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(list);
}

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
      else if (parameters[i].handover == Handover::KeepAsList)
        py::setattr(self, py::str(std::string("_") + parameters[i].name),
                    args[i + 1].is_none() ? py::none() : new_list(args[i + 1]));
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

py::dict field_entry(py::handle self, py::handle path, EntryItems own) {
  py::object own_name = attribute::name.of(self);
  py::dict entry = kit::dict_of({{&key::name, kit::truthy(own_name) ? py::handle(own_name) : path},
                                 {&key::description, attribute::description.of(self)},
                                 {&key::parametrization_path, path}});
  for (const auto& [item_key, value] : own) kit::set_item(entry, *item_key, value);
  kit::set_item(entry, key::visible, Py_None);
  kit::set_item(entry, key::callback_exceptions, py::list());
  return entry;
}

py::object shared_definition_entry(const kit::Args& args) {
  auto [self, path] = args.take<2>();
  return field_entry(self, path, {{&key::type, attribute::type.of(self)},
                                  {&key::ui_name, attribute::ui_name.of(self)},
                                  {&key::flex, attribute::flex.of(self)}});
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
