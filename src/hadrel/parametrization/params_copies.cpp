// Deep copy and munchify of parameter sets, with the libraries' semantics: the
// deep copy keeps shared containers shared through its memo and hands every
// value that is not plain data to copy.deepcopy with the same memo; munchify
// turns every mapping into a Munch and rebuilds lists and tuples, keeping
// shared and circular structure as munch does.
#include "hadrel/parametrization/params_copies.hpp"

#include <unordered_map>
#include <vector>

namespace hadrel::parametrization {
namespace {

const kit::ModuleName kCopyModule(kModuleName, "copy");
const kit::ModuleName kMunchify(kModuleName, "munchify");

// The libraries' own: a replacement of either copy is told from them, and the
// copies here make what munch makes and test mappings as it does.
kit::ModuleObject kLibraryDeepcopy("copy", "deepcopy");
kit::ModuleObject kLibraryMunchify([]() -> py::object { return kit::import_quietly("munch").attr("munchify"); });
kit::ModuleObject kMunchType([]() -> py::object { return kit::import_quietly("munch").attr("Munch"); });
kit::ModuleObject kMappingType("collections.abc", "Mapping");
kit::ModuleObject kNoArguments([]() -> py::object { return py::tuple(); });

// Values that both copies give back as they are.
bool is_plain_leaf(PyObject* value) {
  PyTypeObject* type = Py_TYPE(value);
  return value == Py_None || type == &PyUnicode_Type || type == &PyLong_Type || type == &PyFloat_Type ||
         type == &PyBool_Type;
}

class DeepCopy {
 public:
  explicit DeepCopy(py::object deepcopy) : deepcopy_(std::move(deepcopy)) {}

  py::object copy(py::handle value) {
    PyObject* raw = value.ptr();
    if (is_plain_leaf(raw)) return py::reinterpret_borrow<py::object>(value);
    const bool dict = Py_TYPE(raw) == &PyDict_Type, list = Py_TYPE(raw) == &PyList_Type;
    if (!dict && !list) return deepcopy_(value, memo_);
    py::object key = kit::steal(PyLong_FromVoidPtr(raw));
    PyObject* copied = PyDict_GetItemWithError(memo_.ptr(), key.ptr());
    if (copied) return py::reinterpret_borrow<py::object>(copied);
    if (PyErr_Occurred()) throw py::error_already_set();
    kit::RecursionGuard guard(" while copying parameters");
    originals_.push_back(py::reinterpret_borrow<py::object>(value));
    if (dict) {
      py::dict result;
      memo_[key] = result;
      Py_ssize_t position = 0;
      PyObject *raw_key, *raw_item;
      while (PyDict_Next(raw, &position, &raw_key, &raw_item)) {
        // Owned: copying an object that is not plain data runs its own code.
        py::object item_key = py::reinterpret_borrow<py::object>(raw_key);
        py::object item = py::reinterpret_borrow<py::object>(raw_item);
        py::object copied_key = copy(item_key);
        if (PyDict_SetItem(result.ptr(), copied_key.ptr(), copy(item).ptr()) != 0) throw py::error_already_set();
      }
      return std::move(result);
    }
    py::list result;
    memo_[key] = result;
    for (Py_ssize_t i = 0; i < PyList_GET_SIZE(raw); ++i)
      result.append(copy(py::reinterpret_borrow<py::object>(PyList_GET_ITEM(raw, i))));
    return std::move(result);
  }

 private:
  py::object deepcopy_;
  py::dict memo_;
  // The originals the memo names by address, kept alive as copy.deepcopy keeps
  // its own: app code that runs during the copy may drop one, and another
  // object may then take its address.
  std::vector<py::object> originals_;
};

class Munchify {
 public:
  py::object convert(py::handle value) {
    if (is_plain_leaf(value.ptr())) return py::reinterpret_borrow<py::object>(value);
    auto found = seen_.find(value.ptr());
    if (found != seen_.end()) return found->second.partial;
    py::object partial = skeleton(value);
    remember(value, partial);
    fill(partial, value);
    return partial;
  }

 private:
  bool is_mapping(py::handle value) {
    if (PyDict_Check(value.ptr())) return true;
    int result = PyObject_IsInstance(value.ptr(), kMappingType.ptr());
    if (result < 0) throw py::error_already_set();
    return result == 1;
  }

  // The skeleton of a value, registered but not yet filled.
  py::object skeleton_registered(py::handle value) {
    if (is_plain_leaf(value.ptr())) return py::reinterpret_borrow<py::object>(value);
    auto found = seen_.find(value.ptr());
    if (found != seen_.end()) return found->second.partial;
    py::object partial = skeleton(value);
    remember(value, partial);
    return partial;
  }

  // An empty Munch for a mapping, an empty list of the list's type, a tuple of
  // the items' skeletons; any other value stands for itself.
  py::object skeleton(py::handle value) {
    PyObject* raw = value.ptr();
    if (is_mapping(value)) {
      // Munch() as munch makes it: its constructor only copies its arguments.
      PyTypeObject* munch = reinterpret_cast<PyTypeObject*>(kMunchType.ptr());
      return kit::steal(munch->tp_new(munch, kNoArguments.ptr(), nullptr));
    }
    if (PyList_CheckExact(raw)) return py::list();
    if (PyList_Check(raw)) return py::type::of(value)();
    if (PyTuple_Check(raw)) {
      kit::RecursionGuard guard(" while making parameters attribute-accessible");
      py::object make = py::getattr(value, "_make", py::type::of(value));
      py::list items;
      for (py::handle item : value) items.append(skeleton_registered(item));
      return make(items);
    }
    return py::reinterpret_borrow<py::object>(value);
  }

  // Fills `partial`, which its caller holds. A level of nested plain dicts or
  // lists is one call of this function and one of convert, so the rarer kinds
  // of container are filled by functions of their own, whose locals take no
  // room in this frame.
  void fill(py::handle partial, py::handle value) {
    kit::RecursionGuard guard(" while making parameters attribute-accessible");
    PyObject* raw = value.ptr();
    if (PyDict_CheckExact(raw)) {
      Py_ssize_t position = 0;
      PyObject *raw_key, *raw_item;
      while (PyDict_Next(raw, &position, &raw_key, &raw_item)) {
        py::object key = py::reinterpret_borrow<py::object>(raw_key);
        py::object converted = convert(py::reinterpret_borrow<py::object>(raw_item));
        if (PyDict_SetItem(partial.ptr(), key.ptr(), converted.ptr()) != 0) throw py::error_already_set();
      }
    } else if (is_mapping(value)) {
      fill_mapping(partial, value);
    } else if (PyList_Check(raw) && PyList_CheckExact(partial.ptr())) {
      for (py::handle item : value)
        if (PyList_Append(partial.ptr(), convert(item).ptr()) != 0) throw py::error_already_set();
    } else if (PyList_Check(raw)) {
      fill_list(partial, value);
    } else if (PyTuple_Check(raw)) {
      fill_tuple(partial, value);
    }
  }

  [[gnu::noinline]] void fill_mapping(py::handle partial, py::handle value) {
    py::dict converted;
    for (py::handle key : value.attr("keys")()) converted[key] = convert(value[key]);
    partial.attr("update")(converted);
  }

  // A list whose skeleton is not a plain list: converted whole, then added by the skeleton's own extend.
  [[gnu::noinline]] void fill_list(py::handle partial, py::handle value) {
    py::list converted;
    for (py::handle item : value) converted.append(convert(item));
    partial.attr("extend")(converted);
  }

  // A tuple's skeleton holds the skeletons of its items, each filled in its place.
  [[gnu::noinline]] void fill_tuple(py::handle partial, py::handle value) {
    py::iterator parts = py::iter(partial);
    for (py::handle item : value) {
      if (parts == py::iterator::sentinel()) break;
      fill(py::reinterpret_borrow<py::object>(*parts), item);
      ++parts;
    }
  }

  // The original is kept alive with its result, so that its address is not
  // taken by another object while the conversion runs.
  struct Seen {
    py::object original;
    py::object partial;
  };

  void remember(py::handle original, const py::object& partial) {
    seen_.emplace(original.ptr(), Seen{py::reinterpret_borrow<py::object>(original), partial});
  }

  std::unordered_map<PyObject*, Seen> seen_;
};

}  // namespace

py::object deep_copy(py::handle value) {
  py::object deepcopy = kCopyModule.get().attr("deepcopy");
  if (deepcopy.ptr() != kLibraryDeepcopy.ptr()) return deepcopy(value);
  return DeepCopy(std::move(deepcopy)).copy(value);
}

py::object munchify(py::handle value) {
  py::object current = kMunchify.get();
  if (current.ptr() != kLibraryMunchify.ptr()) return current(value);
  return Munchify().convert(value);
}

}  // namespace hadrel::parametrization
