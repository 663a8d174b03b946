// Dotted parameter paths: reading, setting and adding a value in a nested
// parameter mapping ("tab.section.field"). Nothing is copied: the reader returns
// the stored object and the writers change the mapping they are given.
#include <vector>

#include "hadrel/parametrization/constraint_support.hpp"

namespace hadrel::parametrization {
namespace {

// key.split("."); a key that is not text fails as its own split does.
py::list segments_of(py::handle key) {
  if (is_text(key)) {
    PyObject* parts = PyUnicode_Split(key.ptr(), kDot.text(), -1);
    if (!parts) throw py::error_already_set();
    return py::reinterpret_steal<py::list>(parts);
  }
  // A copy: the walk runs app code, which may change a list that the key's split hands out.
  return kit::steal(PySequence_List(py::object(key.attr("split")(".")).ptr()));
}

void set_item(py::handle mapping, py::handle key, py::handle value) {
  if (PyObject_SetItem(mapping.ptr(), key.ptr(), value.ptr()) != 0) throw py::error_already_set();
}

bool contains(py::handle mapping, py::handle key) {
  int found = PySequence_Contains(mapping.ptr(), key.ptr());
  if (found < 0) throw py::error_already_set();
  return found == 1;
}

bool is_single_segment(py::handle key) {
  if (!is_text(key)) return false;
  Py_ssize_t found = PyUnicode_FindChar(key.ptr(), '.', 0, PyUnicode_GET_LENGTH(key.ptr()), 1);
  if (found == -2) throw py::error_already_set();
  return found == -1;
}

// The value at `key` reached step by step; a missing step raises KeyError.
py::object walk(py::handle params, py::handle key) {
  // Most paths are one plain name (a row field, a top-level field): no split needed.
  if (is_single_segment(key)) return item(params, key);
  py::object current = py::reinterpret_borrow<py::object>(params);
  for (py::handle segment : segments_of(key)) current = item(current, segment);
  return current;
}

void set_key_recursive(py::handle params, py::handle key, py::handle value) {
  py::list segments = segments_of(key);
  const std::size_t last = segments.size() - 1;
  try {
    py::object current = py::reinterpret_borrow<py::object>(params);
    for (std::size_t i = 0; i < last; ++i) current = item(current, segments[i]);
    set_item(current, segments[last], value);
    return;
  } catch (py::error_already_set& error) {
    if (!error.matches(PyExc_KeyError)) throw;
  }
  // A missing level is not an error: the value goes to a flat key, or nowhere.
  if (contains(params, key)) set_item(params, key, value);
}

// dictionary[keys[0]] = add(dictionary.get(keys[0], {}), keys[1:], value), one
// level after another: a path may have any number of segments, so this is a loop
// and not a recursion. The levels are read on the way down and each is stored
// back into its parent on the way up, only after the levels below it succeeded,
// so a failure changes nothing.
py::object add_key_recursive(py::handle dictionary, py::handle keys, std::size_t count, py::handle value) {
  std::vector<py::object> levels{py::reinterpret_borrow<py::object>(dictionary)}, heads;
  for (std::size_t segment = 0;; ++segment) {
    heads.push_back(item(keys, py::int_(segment)));
    if (segment + 1 >= count) break;
    levels.push_back(levels.back().attr("get")(heads.back(), py::dict()));
  }
  set_item(levels.back(), heads.back(), value);
  for (std::size_t level = levels.size() - 1; level > 0; --level)
    set_item(levels[level - 1], heads[level - 1], levels[level]);
  return levels.front();
}

}  // namespace

py::object get_key_recursive(py::handle params, py::handle key) {
  try {
    return walk(params, key);
  } catch (py::error_already_set& error) {
    if (!error.matches(PyExc_KeyError)) throw;
  }
  // A flat key holds the whole path, dots included; the nested route wins.
  if (contains(params, key)) return item(params, key);
  // Raised outside the handler, so the missing-key error is not its context.
  kit::raise_instance(kParamNotFoundError.get()(key));
}

py::object read_path(py::handle params, py::handle key) {
  py::object current = kKeyReader.get();
  if (is_own(current, Own::GetKeyRecursive)) return get_key_recursive(params, key);
  return current(params, key);
}

void define_key_paths(const kit::Module& module) {
  register_own(module.def("_get_key_recursive", "(params: Union[dict, Munch], key: str) -> Any",
                          [](const kit::Args& args) { return get_key_recursive(args[0], args[1]); }),
               Own::GetKeyRecursive);
  module.def("_set_key_recursive", "(params: Union[dict, Munch], key: str, value: Any) -> None",
             [](const kit::Args& args) {
               set_key_recursive(args[0], args[1], args[2]);
               return py::object();
             });
  module.def("_add_key_recursive", "(dictionary: dict, keys: Union[str, list[str]], value: Any) -> dict",
             [](const kit::Args& args) {
               auto [dictionary, keys, value] = args.take<3>();
               py::object segments = is_text(keys) ? py::object(segments_of(keys))
                                                   : py::reinterpret_borrow<py::object>(keys);
               return add_key_recursive(dictionary, segments, length(segments), value);
             });
}

}  // namespace hadrel::parametrization
