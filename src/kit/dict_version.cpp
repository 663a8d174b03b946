// Dict stamps. Before 3.12 a dict carries such a stamp itself, its version tag.
// From 3.12 on the tag is deprecated (and 3.14 drops it), and the stamps come
// from a dict watcher instead: a dict gets a fresh stamp from a counter when it
// is first asked for one, and the watcher forgets the stamp at the dict's next
// event of any kind (a change, a clear, a clone into it, its deallocation), so
// the next request gets a fresh one. A dict that died leaves no stamp behind
// for a new dict at its address.
#include "kit/dict_version.hpp"

#if PY_VERSION_HEX >= 0x030C0000
#include <unordered_map>
#endif

namespace kit {

py::object attributes_dict(py::handle object) {
  PyObject* own = PyObject_GenericGetDict(object.ptr(), nullptr);
  if (own) return steal(own);
  if (!PyErr_ExceptionMatches(PyExc_AttributeError) && !PyErr_ExceptionMatches(PyExc_TypeError))
    throw py::error_already_set();
  PyErr_Clear();
  return py::object();
}

py::object own_attributes(py::handle object) {
  static const InternedName dict_attribute("__dict__");
  if (!attributes_dict(object)) return py::object();
  // Making the dict may have run an app's code (a collection), which may have
  // given the object another: the one it holds now is made its own.
  py::object attributes = attributes_dict(object);
  // The interpreter gives a class that makes its instances' dict a `__dict__`
  // getset descriptor. The first getset under that name in the class's order
  // is taken: an app's subclass may put a descriptor of its own (a property)
  // before it, which is passed over, since it would run the app's code. A
  // getset of another class put there refuses the object (TypeError), or sets
  // its dict as the interpreter's own does; either is harmless. Held while its
  // setter runs: the class's dict only lends it.
  py::object descriptor = py::reinterpret_borrow<py::object>(
      lookup_on_type(Py_TYPE(object.ptr()), dict_attribute.text(), &PyGetSetDescr_Type));
  if (!descriptor) return py::object();
  // Setting __dict__ to the dict the object has, through that descriptor's
  // setter, makes that dict the one place of its attributes: values kept
  // inline move into it, and every later set is a change of the dict, which
  // its watchers are told of.
  if (Py_TYPE(descriptor.ptr())->tp_descr_set(descriptor.ptr(), object.ptr(), attributes.ptr()) != 0) {
    if (!PyErr_ExceptionMatches(PyExc_AttributeError) && !PyErr_ExceptionMatches(PyExc_TypeError))
      throw py::error_already_set();
    PyErr_Clear();
    return py::object();
  }
  return attributes;
}

#if PY_VERSION_HEX < 0x030C0000

std::optional<std::uint64_t> dict_version(py::handle dict) {
  return reinterpret_cast<PyDictObject*>(dict.ptr())->ma_version_tag;
}

#else

namespace {

// An interpreter has only a few dict watchers, shared by every library it
// loads: the package's library registers one when it first stamps a dict, and
// that one watcher and one table of stamps serve every module of the package.

// The state of the library's watcher, once it stamped a dict. Never freed:
// dicts die until the process ends.
struct WatchedDicts {
  int watcher = -1;  // -1 when the interpreter had no watcher left
  std::uint64_t last_stamp = 0;
  std::unordered_map<const PyObject*, std::uint64_t> stamps;
};
WatchedDicts* g_watched_dicts = nullptr;

int forget_dict_stamp(PyDict_WatchEvent, PyObject* dict, PyObject*, PyObject*) {
  g_watched_dicts->stamps.erase(dict);
  return 0;
}

std::optional<std::uint64_t> stamp_of_watched(PyObject* dict) {
  if (!g_watched_dicts) {
    g_watched_dicts = new WatchedDicts();
    g_watched_dicts->watcher = PyDict_AddWatcher(forget_dict_stamp);
    if (g_watched_dicts->watcher < 0) PyErr_Clear();
  }
  WatchedDicts& watched = *g_watched_dicts;
  if (watched.watcher < 0) return std::nullopt;
  auto found = watched.stamps.find(dict);
  if (found != watched.stamps.end()) return found->second;
  if (PyDict_Watch(watched.watcher, dict) != 0) throw py::error_already_set();
  return watched.stamps.emplace(dict, ++watched.last_stamp).first->second;
}

}  // namespace

std::optional<std::uint64_t> dict_version(py::handle dict) { return stamp_of_watched(dict.ptr()); }

#endif

}  // namespace kit
