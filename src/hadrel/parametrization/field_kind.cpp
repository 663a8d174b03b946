// Constructor helpers and the shared field protocol of the declared kinds.
#include "hadrel/parametrization/field_kind.hpp"

#include <string>

#include "hadrel/parametrization/array_members.hpp"
#include "hadrel/parametrization/field_evaluation.hpp"

namespace hadrel::parametrization {

// Takes whatever Python can iterate over. The copy is shallow: the list is new, its elements are
// shared with `items`. For None, Python's TypeError is thrown on.
py::object new_list(py::handle items) {
  PyObject* list = PySequence_List(items.ptr());
  if (!list) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(list);
}

// The handles own nothing, so the caller's values must live until the call returns. Passing `self`
// explicitly runs the constructor of exactly the named class.
void init_base(const char* base, py::handle self,
               std::initializer_list<std::pair<const char*, py::handle>> keywords) {
  py::dict arguments;
  for (const auto& [key, value] : keywords) arguments[key] = value;
  name(base).attr("__init__")(self, **arguments);
}

// If one assignment fails, those before it remain on the object.
void store(py::handle self, std::initializer_list<std::pair<const char*, py::handle>> values) {
  for (const auto& [attribute, value] : values) py::setattr(self, attribute, value);
}

// Both keys already stand in the entry, so assigning to them keeps their position in the dict.
void set_evaluated(py::handle entry, py::handle visibility, py::handle failures) {
  static const kit::InternedName visible("visible"), callback_exceptions("callback_exceptions");
  kit::set_item(entry, visible, visibility);
  kit::set_item(entry, callback_exceptions, failures);
}

namespace {

// For a field in a dynamic array the outer list stays empty, yet the entry still carries the
// failure records that `set_evaluated` put there.
py::dict evaluation_result(py::handle entry, py::handle failures, py::handle ui_name, py::handle path,
                           py::handle dynamic_array_name) {
  static const kit::InternedName parametrization("parametrization"), callback_exceptions("callback_exceptions");
  py::list reported = dynamic_array_name.is_none() ? failure_summaries(failures, ui_name, path) : py::list();
  return kit::dict_of({{&parametrization, entry}, {&callback_exceptions, reported}});
}

}  // namespace

// Arguments 3 to 5 are the context and 6 is the array name, so a call with only six arguments
// counts as outside an array. The members are borrowed handles, so the request must not outlive
// `args`.
FieldRequest::FieldRequest(const kit::Args& args)
    : self(args[0]),
      path(args[1]),
      params(args[2]),
      dynamic_array_name(args.size() > 6 ? args[6] : py::handle(Py_None)),
      context(context_at(args, 3)) {
  static const kit::InternedName generate_entity_type("_generate_entity_type");
  // Looked up on the object, so an entry overridden by a subclass is the one used.
  entry = generate_entity_type.of(self)(path);
}

// The value is returned whether or not there was a failure, so evaluation carries on.
py::object FieldRequest::take(py::handle pair) {
  auto [value, failure] = kit::unpack_pair(pair);
  if (kit::truthy(failure)) failures.append(failure);
  return value;
}

// The constraint is read from the field itself, while `owner` only supplies the method that
// evaluates it.
py::object FieldRequest::visibility(py::handle owner) {
  static const kit::InternedName visible("_visible");
  return take(call_handle_visible_constraint(owner, visible.of(self), params, dynamic_array_name, context));
}

// Passing None in place of the array name makes `evaluation_result` take its reporting branch.
py::dict FieldRequest::result(bool reported_in_arrays) {
  static const kit::InternedName ui_name("_ui_name");
  return evaluation_result(entry, failures, ui_name.of(self), path,
                           reported_in_arrays ? py::handle(Py_None) : dynamic_array_name);
}

// The order must match arguments 3 to 6 in the call below, as values and names are paired by
// position.
kit::KeywordNames kDefaultKeywords{"entity_id", "entity_name", "workspace_id", "dynamic_array_name"};

py::object default_evaluation(const kit::Args& args) {
  // self._default_generate(path, params, entity_id=..., entity_name=..., workspace_id=...,
  // dynamic_array_name=...), called with keyword names rather than a new dict per field.
  static const kit::InternedName method("_default_generate");
  // Seven values: the first three are positional, with `self` counted among them as the 3 below
  // says, and the other four pair with the keyword names.
  PyObject* call[] = {args[0].ptr(), args[1].ptr(), args[2].ptr(), args[3].ptr(),
                      args[4].ptr(), args[5].ptr(), args[6].ptr()};
  return kit::steal(PyObject_VectorcallMethod(method.text(), call, 3, kDefaultKeywords.tuple()));
}

}  // namespace hadrel::parametrization
