// Module names read at call time: a module's own names from the module itself,
// another module's from the module that sys.modules holds under its name, with
// a module of each name kept for the teardown.
//
// A module's own names are what its functions take for their globals, read
// from its namespace whatever sys.modules holds, as a Python module's functions
// read theirs: a test that puts a stand-in for the module in sys.modules fakes
// it for other code, not for the module's own calls.
// An import at each read of another module would show every read to an app's
// import hooks, and fail at teardown, once sys.modules is cleared. Looked up in
// sys.modules, the module read is the one that an import inside the call would
// give (a test's stand-in while it lasts included) for one dict look-up, and its
// namespace dict is what a rebinding changes. The module kept of each name is
// taken anew each time the reading module executes, and then follows what a
// read finds; it serves only once the interpreter is finalizing, when the
// entries of sys.modules are set to None and then dropped. Before that None
// fails the read as it fails an import: it is how a test says that a module is
// not installed.
#include "kit/names.hpp"

#include <cstring>
#include <deque>
#include <utility>
#include <vector>

namespace kit {
namespace detail {

// A module that a module's names are read from, and the module kept of it.
struct KnownModule {
  std::string name;
  PyObject* key = nullptr;     // the name as an interned str, made on first use
  PyObject* module = nullptr;  // null until one is kept
  bool whole = false;          // false while the kept one is a module's own, whose body runs
  bool own = false;            // the module's own: its names are read from the kept one alone
  // Made for state constructed outside every module's bracket (a compiler may
  // construct an inline variable at any point of the library's load), for a
  // module of the package: that module's own entry serves its reads, once the
  // module has one.
  bool outside_modules = false;
  KnownModule* own_entry = nullptr;
};

}  // namespace detail

namespace {

using detail::current_record;
using detail::KnownModule;
using detail::ModuleRecord;


// sys.modules, held for the process: at teardown the interpreter lets go of its
// own before the last finalizers, which may call the package, have run.
PyObject* g_loaded_modules = nullptr;

const InternedName kSpec("__spec__"), kInitializing("_initializing");
constexpr char kPackagePrefix[] = "hadrel.";

KnownModule* find_known(ModuleRecord* record, const char* name) {
  if (record && record->known)
    for (KnownModule& known : *record->known)
      if (known.name == name) return &known;
  return nullptr;
}

// What known_module found at run time, by the address of the name asked for: a
// module's calls pass the same text at each read of its names. The text is
// compared too, since a name made at run time may take the address of another
// that is gone. Emptied when an entry is made, after which the same name may
// find another, and when it grows past a bound, as names made at run time may
// each take a new address.
std::vector<std::pair<const char*, KnownModule*>>* g_found_at_run_time = nullptr;
constexpr std::size_t kFoundAtRunTimeBound = 64;

// The entry of `name` among the modules that the current record's names are
// read from (kit/module_record.hpp), made on the first ask. A name first read
// by a call, which no module's execution runs, is most often one of the
// calling module's own: the entry of that module's own name, which its
// execution kept, serves. A deque: a ModuleName holds its entry's address, and
// entries are added as names are declared.
KnownModule& known_module(const char* name) {
  bool at_run_time = detail::at_run_time();
  if (at_run_time && g_found_at_run_time)
    for (const auto& [text, known] : *g_found_at_run_time)
      if (text == name && known->name == name) return *known;
  ModuleRecord& record = current_record();
  bool for_package = &record == &detail::package_record();
  KnownModule* found = find_known(&record, name);
  if (!found && for_package) found = find_known(detail::existing_module_record(name), name);
  if (!found) {
    if (!record.known) record.known = new std::deque<KnownModule>();
    found = &record.known->emplace_back(KnownModule{name});
    found->outside_modules = for_package && std::strncmp(name, kPackagePrefix, sizeof kPackagePrefix - 1) == 0;
    if (g_found_at_run_time) g_found_at_run_time->clear();
  }
  if (at_run_time) {
    if (!g_found_at_run_time) g_found_at_run_time = new std::vector<std::pair<const char*, KnownModule*>>();
    if (g_found_at_run_time->size() >= kFoundAtRunTimeBound) g_found_at_run_time->clear();
    g_found_at_run_time->emplace_back(name, found);
  }
  return *found;
}

// What sys.modules holds under the name of `known`, null where it holds nothing:
// one dict look-up, which no import hook sees.
py::object entry_of(KnownModule& known) {
  if (!g_loaded_modules) {
    g_loaded_modules = PyImport_GetModuleDict();
    Py_INCREF(g_loaded_modules);
  }
  if (!known.key) {
    known.key = PyUnicode_InternFromString(known.name.c_str());
    if (!known.key) throw py::error_already_set();
  }
  PyObject* entry = PyDict_GetItemWithError(g_loaded_modules, known.key);  // borrowed
  if (!entry && PyErr_Occurred()) throw py::error_already_set();
  return py::reinterpret_borrow<py::object>(entry);
}

bool is_module_entry(const py::object& entry) { return entry && !entry.is_none(); }

// Keeps `module` for `known` and hands back what was kept before, for the
// caller to release once nothing reads the entry mid-change.
PyObject* keep(KnownModule& known, PyObject* module, bool whole) {
  Py_XINCREF(module);
  known.whole = whole;
  return std::exchange(known.module, module);
}

// False for a module that is still executing: an import that it makes, or a
// thread that reaches it meanwhile, sees it half made, and it may yet fail.
// The import system marks such a module's __spec__, and reads that mark itself.
// __spec__ is read from the module's own dict, not as its attribute, so that a
// module whose loading waits for the first read of an attribute (importlib's
// LazyLoader) is not loaded by the look. Any other kind of object that
// sys.modules holds is taken as it is.
bool is_whole(PyObject* module) {
  if (!PyModule_Check(module)) return true;
  auto module_spec =
      py::reinterpret_borrow<py::object>(PyDict_GetItemWithError(PyModule_GetDict(module), kSpec.text()));
  auto initializing = module_spec
                          ? py::reinterpret_steal<py::object>(PyObject_GetAttr(module_spec.ptr(), kInitializing.text()))
                          : py::object();
  PyErr_Clear();
  return !initializing || PyObject_Not(initializing.ptr()) == 1;
}

// Returns once the module of `known`, which is still executing, is done, as an
// import of it does: the import system waits on its lock of the module, held
// by the thread that executes it, and passes at once on that thread's own
// import cycle, or where the two threads would wait on each other.
void wait_until_executed(KnownModule& known) {
  auto waited = py::reinterpret_steal<py::object>(PyImport_GetModule(known.key));
  if (!waited && PyErr_Occurred()) throw py::error_already_set();
}

// Whether the interpreter is finalizing, and so has let go of what it imported.
bool interpreter_finalizing() {
#if PY_VERSION_HEX >= 0x030D0000
  return Py_IsFinalizing() != 0;
#else
  // sys.is_finalizing(), from the interpreter's sys dict, which it empties last.
  auto is_finalizing = py::reinterpret_borrow<py::object>(PySys_GetObject("is_finalizing"));
  return !is_finalizing || truthy(steal(PyObject_CallNoArgs(is_finalizing.ptr())));
#endif
}

// The module's own, when `known` is the module's own name and the module is
// kept: its names are read from it alone. Null for another module's name.
PyObject* own_module(KnownModule& known) {
  if (known.outside_modules && !known.own_entry) {
    KnownModule* theirs = find_known(detail::existing_module_record(known.name.c_str()), known.name.c_str());
    if (theirs && theirs->own) known.own_entry = theirs;
  }
  const KnownModule& own = known.own_entry ? *known.own_entry : known;
  return own.own ? own.module : nullptr;
}

// The module that a read of another module's name reads from: the one that
// sys.modules holds, once it has executed in any other thread that executes
// it; else the kept one once the interpreter is finalizing; else the module
// imported now, an import that None in sys.modules fails.
py::object other_module(KnownModule& known) {
  py::object entry = entry_of(known);
  if (entry && entry.ptr() == known.module && known.whole) return entry;
  if (is_module_entry(entry) && !is_whole(entry.ptr())) {
    wait_until_executed(known);
    entry = entry_of(known);
  }
  if (is_module_entry(entry)) {
    if (is_whole(entry.ptr())) Py_XDECREF(keep(known, entry.ptr(), true));
    return entry;
  }
  if (known.module && interpreter_finalizing()) return py::reinterpret_borrow<py::object>(known.module);
  py::object imported = py::module_::import(known.name.c_str());
  if (is_whole(imported.ptr())) Py_XDECREF(keep(known, imported.ptr(), true));
  return imported;
}

py::object read(KnownModule& known, PyObject* key) {
  // A module's own names are its functions' globals, which Python reads from
  // the module's dict whatever the module's class: a subclass that serves a
  // name through a property (as a deprecation shim does) shows it to other
  // code only. Another module's names are read from its dict first only where
  // it is a plain module, for the same reason: the attribute read that an app's
  // code makes takes the class's property before the dict.
  PyObject* own = own_module(known);
  py::object module = own ? py::reinterpret_borrow<py::object>(own) : other_module(known);
  if (own || PyModule_CheckExact(module.ptr())) {
    if (PyObject* value = PyDict_GetItemWithError(PyModule_GetDict(module.ptr()), key))  // borrowed
      return py::reinterpret_borrow<py::object>(value);
    if (PyErr_Occurred()) throw py::error_already_set();
  }
  // Not in the dict: a module's own __getattr__ (or the load of a deferred
  // module), and the error text that Python gives for a name a module lacks.
  return steal(PyObject_GetAttr(module.ptr(), key));
}

}  // namespace

namespace detail {

void remember_module(const std::string& name, const py::module_& module) {
  // The first made since the module last executed is the module itself: its
  // body makes that one first, and take_known_modules forgot the one before.
  // A namespace made later under the same name is not it: hadrel._kit makes
  // such namespaces for the defaults of the functions that a test asks for.
  KnownModule& known = known_module(name.c_str());
  if (known.module) return;
  Py_XDECREF(keep(known, module.ptr(), false));
  known.own = true;
}

void take_known_modules(ModuleRecord& record, Taking taking) {
  if (!record.known) return;
  std::vector<PyObject*> before;
  // By index: what is_whole reads may run Python code that declares a name of a new module.
  for (std::size_t i = 0; i < record.known->size(); ++i) {
    KnownModule& known = (*record.known)[i];
    if (taking == Taking::not_kept_yet && known.module) continue;
    // The module's own is the one remember_module is given, never an entry of sys.modules.
    if (known.own) {
      if (taking == Taking::anew) before.push_back(keep(known, nullptr, false));
      continue;
    }
    py::object entry = entry_of(known);
    if (is_module_entry(entry) && is_whole(entry.ptr())) {
      before.push_back(keep(known, entry.ptr(), true));
    } else if (taking == Taking::anew) {
      before.push_back(keep(known, nullptr, false));
    }
  }
  for (PyObject* kept : before) Py_XDECREF(kept);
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
