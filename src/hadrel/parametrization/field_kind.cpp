// Constructor hand-over and the shared field protocol of the declared kinds.
#include "hadrel/parametrization/field_kind.hpp"

#include <string>

#include "hadrel/parametrization/array_members.hpp"
#include "hadrel/parametrization/field_evaluation.hpp"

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

void init_base(const char* base, py::handle self,
               std::initializer_list<std::pair<const char*, py::handle>> keywords) {
  py::dict arguments;
  for (const auto& [key, value] : keywords) arguments[key] = value;
  name(base).attr("__init__")(self, **arguments);
}

void store(py::handle self, std::initializer_list<std::pair<const char*, py::handle>> values) {
  for (const auto& [attribute, value] : values) py::setattr(self, attribute, value);
}

namespace {

PyObject* interned(const char* text) {
  PyObject* name = PyUnicode_InternFromString(text);
  if (!name) throw py::error_already_set();
  return name;
}

}  // namespace

EntryShape::EntryShape(std::initializer_list<EntryKey> keys) {
  for (const EntryKey& key : keys) {
    PyObject* attribute = nullptr;
    if (key.from == From::Attribute)
      attribute = interned(key.attribute ? key.attribute : (std::string("_") + key.key).c_str());
    else if (key.from == From::NameOrPath)
      attribute = interned("_name");
    keys_.push_back({interned(key.key), key.from, attribute});
  }
}

py::dict EntryShape::operator()(py::handle self, py::handle path) const {
  py::dict entry;
  for (const Key& key : keys_) {
    py::object value;
    switch (key.from) {
      case From::Attribute:
      case From::NameOrPath:
        value = py::reinterpret_steal<py::object>(PyObject_GetAttr(self.ptr(), key.attribute));
        if (!value) throw py::error_already_set();
        if (key.from == From::NameOrPath && !kit::truthy(value)) value = py::reinterpret_borrow<py::object>(path);
        break;
      case From::Path:
        value = py::reinterpret_borrow<py::object>(path);
        break;
      case From::Null:
        value = py::none();
        break;
      case From::EmptyList:
        value = py::list();
        break;
      case From::EmptyDict:
        value = py::dict();
        break;
      case From::False:
        value = py::bool_(false);
        break;
    }
    if (PyDict_SetItem(entry.ptr(), key.key, value.ptr()) != 0) throw py::error_already_set();
  }
  return entry;
}

kit::Body definition_entry(EntryShape shape) {
  return [shape = std::move(shape)](const kit::Args& args) { return shape(args[0], args[1]); };
}

void set_evaluated(py::handle entry, py::handle visibility, py::handle failures) {
  static const kit::InternedName visible("visible"), callback_exceptions("callback_exceptions");
  kit::set_item(entry, visible, visibility);
  kit::set_item(entry, callback_exceptions, failures);
}

namespace {

py::dict evaluation_result(py::handle entry, py::handle failures, py::handle ui_name, py::handle path,
                           py::handle dynamic_array_name) {
  static const kit::InternedName parametrization("parametrization"), callback_exceptions("callback_exceptions");
  py::list reported = dynamic_array_name.is_none() ? failure_summaries(failures, ui_name, path) : py::list();
  return kit::dict_of({{&parametrization, entry}, {&callback_exceptions, reported}});
}

}  // namespace

FieldRequest::FieldRequest(const kit::Args& args)
    : self(args[0]),
      path(args[1]),
      params(args[2]),
      dynamic_array_name(args.size() > 6 ? args[6] : py::handle(Py_None)),
      context(context_at(args, 3)) {
  static const kit::InternedName generate_entity_type("_generate_entity_type");
  entry = generate_entity_type.of(self)(path);
}

py::object FieldRequest::take(py::handle pair) {
  auto [value, failure] = kit::unpack_pair(pair);
  if (kit::truthy(failure)) failures.append(failure);
  return value;
}

py::object FieldRequest::visibility(py::handle owner) {
  static const kit::InternedName visible("_visible");
  return take(call_handle_visible_constraint(owner, visible.of(self), params, dynamic_array_name, context));
}

py::dict FieldRequest::result(bool reported_in_arrays) {
  static const kit::InternedName ui_name("_ui_name");
  return evaluation_result(entry, failures, ui_name.of(self), path,
                           reported_in_arrays ? py::handle(Py_None) : dynamic_array_name);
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
