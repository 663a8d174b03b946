// The two operations of every form element, called as Python would call them
// but without a keyword dict per call: forms walk thousands of elements.
#include "hadrel/parametrization/form_elements.hpp"

namespace hadrel::parametrization {
namespace {

// Calls the two Python operations of a form element by vectorcall, where keyword values follow the
// positional ones in one C array and a shared tuple names them. The names here must therefore
// stand in the same order as the tail of the `arguments` array that each tuple is used with.
kit::KeywordNames kDefinitionKeywords{"view_methods", "settings"};
kit::KeywordNames kEvaluationKeywords{"entity_id", "entity_name", "workspace_id"};

}  // namespace

py::object element_definition(py::handle element, py::handle name, py::handle view_methods, py::handle settings) {
  static const kit::InternedName method("_generate_entity_type");
  PyObject* arguments[] = {element.ptr(), name.ptr(), view_methods.ptr(), settings.ptr()};
  // The count 2 covers the element, as receiver, and the name; the two values after them pair up
  // with kDefinitionKeywords.
  return kit::steal(PyObject_VectorcallMethod(method.text(), arguments, 2, kDefinitionKeywords.tuple()));
}

py::object element_evaluation(py::handle element, py::handle name, py::handle params, const Context& context) {
  static const kit::InternedName method("_generate");
  PyObject* arguments[] = {element.ptr(),           name.ptr(),
                           params.ptr(),            context.entity_id.ptr(),
                           context.entity_name.ptr(), context.workspace_id.ptr()};
  return kit::steal(PyObject_VectorcallMethod(method.text(), arguments, 3, kEvaluationKeywords.tuple()));
}

py::object item_of(py::handle result, const kit::InternedName& key) {
  return kit::steal(PyObject_GetItem(result.ptr(), key.text()));
}

py::str member_path(py::handle path, py::handle member) {
  auto text = [](py::handle value) {
    return PyUnicode_Check(value.ptr()) ? py::reinterpret_borrow<py::object>(value) : py::object(py::str(value));
  };
  py::object joined = kit::steal(PyUnicode_Concat(text(path).ptr(), kDot.text()));
  return kit::steal(PyUnicode_Concat(joined.ptr(), text(member).ptr()));
}

bool is_width_in_range(py::handle width) {
  int overflow = 0;
  // An int too large for long long sets `overflow` and returns -1 without a Python error, so it
  // counts as out of range. A plain -1 returns the same value, hence the PyErr_Occurred test.
  long long value = PyLong_AsLongLongAndOverflow(width.ptr(), &overflow);
  if (value == -1 && PyErr_Occurred()) throw py::error_already_set();
  return overflow == 0 && value >= 20 && value <= 80;
}

}  // namespace hadrel::parametrization
