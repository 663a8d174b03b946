// Module names read at call time, straight from the namespace of a module kept
// for the process.
//
// Importing the module at each read costs a lookup in sys.modules and an
// attribute read, shows every read to an app's import hooks, and fails at
// teardown, once sys.modules is cleared; the namespace dict itself is what a
// rebinding changes, so reading it with an interned key sees every patch at a
// fraction of the cost.
#include "kit/names.hpp"

#include <deque>
#include <utility>
#include <vector>

namespace kit {
namespace detail {

// A module that this extension reads names from, kept with its namespace.
struct KnownModule {
  std::string name;
  PyObject* module = nullptr;      // null until it is kept
  PyObject* namespace_ = nullptr;  // its dict; null where sys.modules held another kind of object
};

}  // namespace detail

namespace {

using detail::KnownModule;

// Every module name that this extension's names are read from, for the
// process. A deque: a ModuleName holds its entry's address, and entries are
// added as names are declared. Zero before any constructor of the library runs.
std::deque<KnownModule>* g_known_modules = nullptr;

KnownModule& known_module(const char* name) {
  if (!g_known_modules) g_known_modules = new std::deque<KnownModule>();
  for (KnownModule& known : *g_known_modules)
    if (known.name == name) return known;
  return g_known_modules->emplace_back(KnownModule{name});
}

// Keeps `module` for `known` and hands back what was kept before, for the
// caller to release once nothing reads the entry mid-change.
std::pair<PyObject*, PyObject*> keep(KnownModule& known, PyObject* module) {
  PyObject* namespace_ = PyModule_Check(module) ? PyModule_GetDict(module) : nullptr;
  Py_INCREF(module);
  Py_XINCREF(namespace_);
  return {std::exchange(known.module, module), std::exchange(known.namespace_, namespace_)};
}

void release(std::pair<PyObject*, PyObject*> kept) {
  Py_XDECREF(kept.first);
  Py_XDECREF(kept.second);
}

// False for a module that is still executing: an import that it makes, or a
// thread that reaches it meanwhile, sees it half made, and it may yet fail.
// The import system marks such a module's spec, and reads that mark itself.
bool is_whole(PyObject* module) {
  auto spec = py::reinterpret_steal<py::object>(PyObject_GetAttrString(module, "__spec__"));
  auto initializing = spec ? py::reinterpret_steal<py::object>(PyObject_GetAttrString(spec.ptr(), "_initializing"))
                           : py::object();
  PyErr_Clear();
  return !initializing || PyObject_Not(initializing.ptr()) == 1;
}

// The module of `known`, imported now if it is not kept yet; kept if it is whole.
py::object module_of(KnownModule& known) {
  if (known.module) return py::reinterpret_borrow<py::object>(known.module);
  py::object imported = py::module_::import(known.name.c_str());
  // Another thread may have kept it while the import ran Python code.
  if (!known.module && is_whole(imported.ptr())) release(keep(known, imported.ptr()));
  return imported;
}

py::object read(KnownModule& known, PyObject* key) {
  py::object module = module_of(known);
  if (known.module == module.ptr() && known.namespace_) {
    py::object namespace_ = py::reinterpret_borrow<py::object>(known.namespace_);
    if (PyObject* value = PyDict_GetItemWithError(namespace_.ptr(), key))  // borrowed
      return py::reinterpret_borrow<py::object>(value);
    if (PyErr_Occurred()) throw py::error_already_set();
  }
  // Not in the dict: a module's own __getattr__, and the error text that
  // Python gives for a name a module lacks.
  return steal(PyObject_GetAttr(module.ptr(), key));
}

}  // namespace

namespace detail {

void remember_module(const std::string& name, const py::module_& module) {
  // The first made since the module last executed is the module itself: its
  // body makes that one first, and take_known_modules forgot the one before.
  // A namespace made later under the same name (a test's scope) is not it.
  KnownModule& known = known_module(name.c_str());
  if (!known.module) release(keep(known, module.ptr()));
}

void take_known_modules(Taking taking) {
  if (!g_known_modules) return;
  std::vector<std::pair<PyObject*, PyObject*>> before;
  // By index: what is_whole reads may run Python code that declares a name of a new module.
  for (std::size_t i = 0; i < g_known_modules->size(); ++i) {
    KnownModule& known = (*g_known_modules)[i];
    if (taking == Taking::not_kept_yet && known.module) continue;
    auto current = py::reinterpret_steal<py::object>(PyImport_GetModule(py::str(known.name).ptr()));
    if (PyErr_Occurred()) throw py::error_already_set();
    if (current && !current.is_none() && is_whole(current.ptr())) {
      before.push_back(keep(known, current.ptr()));
    } else if (taking == Taking::anew) {
      before.emplace_back(std::exchange(known.module, nullptr), std::exchange(known.namespace_, nullptr));
    }
  }
  for (const auto& kept : before) release(kept);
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

ModuleName::ModuleName(const char* module, const char* attribute)
    : module_(&known_module(module)), attribute_(attribute) {}

py::object ModuleName::get() const { return read(*module_, attribute_.text()); }

py::object module_attribute(const char* module, const char* attribute) {
  py::str key(attribute);
  return read(known_module(module), key.ptr());
}

}  // namespace kit
