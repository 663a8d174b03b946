// Dict stamps. Before 3.12 a dict carries such a stamp itself, its version tag.
// From 3.12 on the tag is deprecated (and 3.14 drops it), and the stamps come
// from a dict watcher instead: a dict gets a fresh stamp from a counter when it
// is first asked for one, and the watcher forgets the stamp at the dict's next
// event of any kind (a change, a clear, a clone into it, its deallocation), so
// the next request gets a fresh one. A dict that died leaves no stamp behind
// for a new dict at its address.
//
// The same watcher counts the changes of the dicts given to watch_changes(),
// so that an index of many objects knows in one comparison that none of their
// dicts changed since it read them.
#include "kit/dict_version.hpp"

#if PY_VERSION_HEX >= 0x030C0000
#include <unordered_map>
#endif

namespace kit {

namespace {

py::object dict_of_object(py::handle object) {
  PyObject* own = PyObject_GenericGetDict(object.ptr(), nullptr);
  if (own) return steal(own);
  if (!PyErr_ExceptionMatches(PyExc_AttributeError) && !PyErr_ExceptionMatches(PyExc_TypeError))
    throw py::error_already_set();
  PyErr_Clear();
  return py::object();
}

}  // namespace

#if PY_VERSION_HEX < 0x030C0000

py::object own_attributes(py::handle object) { return dict_of_object(object); }

std::optional<std::uint64_t> dict_version(py::handle dict) {
  return reinterpret_cast<PyDictObject*>(dict.ptr())->ma_version_tag;
}

bool watch_changes(py::handle) { return false; }

std::uint64_t watched_changes() { return 0; }

#else

namespace {

// An interpreter has only a few dict watchers, shared by every library it
// loads, and each extension module of the package links its own copy of the
// kit. The first module that asks for a stamp registers the one watcher and
// puts the stamping function of its own copy into the interpreter's dict; every
// other module finds it there and calls it, so one watcher and one table of
// stamps serve the whole package.
constexpr const char* kDictStampsKey = "hadrel.kit.dict_stamps";
constexpr const char* kDictStampsCapsule = "hadrel.kit.DictStamps";

struct DictStamps {
  std::optional<std::uint64_t> (*stamp)(PyObject* dict);
  bool (*watch_changes)(PyObject* dict);
  std::uint64_t (*changes)();
  bool object_dicts_told;  // whether an attribute set on an object reaches its dict's watchers
};

// The state of the watcher that this module's copy registered, if it did.
// Never freed: dicts die until the process ends.
struct WatchedDicts {
  struct Stamp {
    std::uint64_t stamp;
    bool counted;  // its next event counts as a change
  };
  int watcher = -1;  // -1 when the interpreter had no watcher left
  std::uint64_t last_stamp = 0;
  std::uint64_t changes = 0;
  std::unordered_map<const PyObject*, Stamp> stamps;
};
WatchedDicts* g_watched_dicts = nullptr;

int forget_dict_stamp(PyDict_WatchEvent, PyObject* dict, PyObject*, PyObject*) {
  auto found = g_watched_dicts->stamps.find(dict);
  if (found == g_watched_dicts->stamps.end()) return 0;
  if (found->second.counted) ++g_watched_dicts->changes;
  g_watched_dicts->stamps.erase(found);
  return 0;
}

WatchedDicts::Stamp* watched_stamp(PyObject* dict) {
  WatchedDicts& watched = *g_watched_dicts;
  if (watched.watcher < 0) return nullptr;
  auto found = watched.stamps.find(dict);
  if (found != watched.stamps.end()) return &found->second;
  if (PyDict_Watch(watched.watcher, dict) != 0) throw py::error_already_set();
  return &watched.stamps.emplace(dict, WatchedDicts::Stamp{++watched.last_stamp, false}).first->second;
}

std::optional<std::uint64_t> stamp_of_watched(PyObject* dict) {
  WatchedDicts::Stamp* stamp = watched_stamp(dict);
  if (!stamp) return std::nullopt;
  return stamp->stamp;
}

bool count_changes_of(PyObject* dict) {
  WatchedDicts::Stamp* stamp = watched_stamp(dict);
  if (stamp) stamp->counted = true;
  return stamp != nullptr;
}

std::uint64_t counted_changes() { return g_watched_dicts->changes; }

// Whether setting an attribute of an object whose dict is watched tells the
// watcher. 3.13.0 sets an attribute of an object that keeps its values inline
// beside its dict without telling, so that there no object's own dict is
// watched: the indexes then walk what such a dict would have vouched for.
bool attribute_sets_are_told() {
  py::object type = steal(PyObject_CallFunction(reinterpret_cast<PyObject*>(&PyType_Type), "s()N",
                                                "AttributeSetProbe", PyDict_New()));
  py::object probe = steal(PyObject_CallNoArgs(type.ptr()));
  if (PyObject_SetAttrString(probe.ptr(), "value", Py_None) != 0) throw py::error_already_set();
  py::object attributes = dict_of_object(probe);
  if (!count_changes_of(attributes.ptr())) return false;
  const std::uint64_t before = counted_changes();
  if (PyObject_SetAttrString(probe.ptr(), "value", Py_True) != 0) throw py::error_already_set();
  return counted_changes() != before;
}

// The package's one stamping function, registered by this module when no
// other module did so first.
const DictStamps& shared_dict_stamps() {
  PyObject* shared = PyInterpreterState_GetDict(PyInterpreterState_Get());
  if (!shared) {
    PyErr_NoMemory();
    throw py::error_already_set();
  }
  PyObject* found = PyDict_GetItemString(shared, kDictStampsKey);  // borrowed
  if (found) {
    auto* stamps = static_cast<DictStamps*>(PyCapsule_GetPointer(found, kDictStampsCapsule));
    if (!stamps) throw py::error_already_set();
    return *stamps;
  }
  g_watched_dicts = new WatchedDicts();
  g_watched_dicts->watcher = PyDict_AddWatcher(forget_dict_stamp);
  if (g_watched_dicts->watcher < 0) PyErr_Clear();
  static DictStamps registered{stamp_of_watched, count_changes_of, counted_changes,
                               g_watched_dicts->watcher >= 0 && attribute_sets_are_told()};
  py::object capsule = steal(PyCapsule_New(&registered, kDictStampsCapsule, nullptr));
  if (PyDict_SetItemString(shared, kDictStampsKey, capsule.ptr()) != 0) throw py::error_already_set();
  return registered;
}

// Found once per module: the package's modules live in one interpreter.
const DictStamps& package_dict_stamps() {
  static const DictStamps& stamps = shared_dict_stamps();
  return stamps;
}

}  // namespace

py::object own_attributes(py::handle object) {
  return package_dict_stamps().object_dicts_told ? dict_of_object(object) : py::object();
}

std::optional<std::uint64_t> dict_version(py::handle dict) { return package_dict_stamps().stamp(dict.ptr()); }

bool watch_changes(py::handle dict) { return package_dict_stamps().watch_changes(dict.ptr()); }

std::uint64_t watched_changes() { return package_dict_stamps().changes(); }

#endif

}  // namespace kit
