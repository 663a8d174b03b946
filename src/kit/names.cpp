// Module names read at call time, straight from the module's namespace.
//
// Importing the module at each read costs a lookup in sys.modules and an
// attribute read; the namespace dict itself is what a rebinding changes, so
// reading it with an interned key sees every patch at a fraction of the cost.
#include "kit/names.hpp"

#include <utility>
#include <vector>

namespace kit {
namespace {

// Namespaces by module name, kept for the process like the modules themselves.
std::vector<std::pair<std::string, PyObject*>>& namespaces() {
  static auto* known = new std::vector<std::pair<std::string, PyObject*>>();
  return *known;
}

// The namespace a kit::Module of this extension was made for, or null.
PyObject* known_namespace(const char* module) {
  for (const auto& [name, namespace_] : namespaces())
    if (name == module) return namespace_;
  return nullptr;
}

py::object read(PyObject* namespace_, const char* module, PyObject* key, const char* attribute) {
  PyObject* value = PyDict_GetItemWithError(namespace_, key);
  if (!value) {
    if (!PyErr_Occurred()) PyErr_Format(PyExc_AttributeError, "module '%s' has no attribute '%s'", module, attribute);
    throw py::error_already_set();
  }
  return py::reinterpret_borrow<py::object>(value);
}

}  // namespace

namespace detail {

void remember_namespace(const std::string& module, const py::dict& namespace_) {
  if (!known_namespace(module.c_str())) namespaces().emplace_back(module, py::dict(namespace_).release().ptr());
}

}  // namespace detail

PyObject* InternedName::text() const {
  if (!text_) {
    text_ = PyUnicode_InternFromString(name_);
    if (!text_) throw py::error_already_set();
  }
  return text_;
}

py::object InternedName::of(py::handle object) const { return steal(PyObject_GetAttr(object.ptr(), text())); }

py::dict dict_of(std::initializer_list<std::pair<const InternedName*, py::handle>> items) {
  py::dict result;
  for (const auto& [key, value] : items)
    if (PyDict_SetItem(result.ptr(), key->text(), value.ptr()) != 0) throw py::error_already_set();
  return result;
}

void set_item(py::handle mapping, const InternedName& key, py::handle value) {
  if (PyObject_SetItem(mapping.ptr(), key.text(), value.ptr()) != 0) throw py::error_already_set();
}

py::object ModuleName::get() const {
  if (!namespace_) namespace_ = known_namespace(module_);
  if (!namespace_) return steal(PyObject_GetAttr(py::module_::import(module_).ptr(), attribute_.text()));
  return read(namespace_, module_, attribute_.text(), attribute_.name());
}

py::object module_attribute(const char* module, const char* attribute) {
  PyObject* namespace_ = known_namespace(module);
  if (!namespace_) return py::module_::import(module).attr(attribute);
  py::str key(attribute);
  return read(namespace_, module, key.ptr(), attribute);
}

}  // namespace kit
