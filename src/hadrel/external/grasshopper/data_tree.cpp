// Data trees: the form in which a Grasshopper definition takes each input
// value, a mapping of branches ("0;1;1") to lists of {"data": item} records.
#include "hadrel/external/grasshopper/grasshopper.hpp"

namespace hadrel::external::grasshopper {
namespace {

// str(value), as Python writes it; a str subclass becomes a plain str.
py::object text_of(py::handle value) { return kit::steal(PyObject_Str(value.ptr())); }

py::list zero_path() { return py::list(py::make_tuple(0)); }

py::list texts_of(py::handle values) {
  py::list texts;
  for (py::handle value : py::iter(values)) texts.append(text_of(value));
  return texts;
}

// The items of one branch of a mapping value: the "data" of each record when
// the first value is a record, else the text of each value.
py::list branch_items(py::handle values) {
  py::object first = py::reinterpret_borrow<py::object>(values)[py::int_(0)];
  if (!PyDict_Check(first.ptr())) return texts_of(values);
  py::list items;
  for (py::handle record : py::iter(values)) items.append(record["data"]);
  return items;
}

void fill_tree(py::handle tree, py::handle value) {
  py::object append = tree.attr("append");
  if (PyDict_Check(value.ptr())) {
    for (py::handle entry : py::iter(value.attr("items")())) {
      auto [branch, values] = kit::unpack_pair(entry);
      // The branch is read before its values, as in Python.
      py::object path = name("_index_of_branch")(branch);
      append(path, branch_items(values));
    }
  } else if (PyBool_Check(value.ptr())) {
    append(zero_path(), py::list(py::make_tuple(value)));
  } else if (PyList_Check(value.ptr())) {
    append(zero_path(), value);
  } else {
    append(zero_path(), py::list(py::make_tuple(text_of(value))));
  }
}

}  // namespace

void define_data_trees(const kit::Module& module) {
  kit::ClassBuilder(module, "_DataTree")
      .doc("The data tree of one input parameter: its name and its branches of items.")
      .method("__init__", "(self, name)",
              [](const kit::Args& args) {
                auto [self, param_name] = args.take<2>();
                self.attr("data") = kit::dict({{"ParamName", py::reinterpret_borrow<py::object>(param_name)},
                                               {"InnerTree", py::dict()}});
                return py::object();
              })
      .method(
          "append", "(self, path, items)",
          [](const kit::Args& args) {
            auto [self, path, items] = args.take<3>();
            py::str key("");
            for (py::handle index : py::iter(path))
              key = kit::truthy(key) ? py::str(key + py::str(";") + text_of(index)) : py::str(text_of(index));
            py::list records;
            for (py::handle item : py::iter(items)) records.append(kit::dict({{"data", py::reinterpret_borrow<py::object>(item)}}));
            self.attr("data")["InnerTree"][key] = records;
            return py::object();
          },
          "Adds the branch at `path` (a sequence of indices) holding `items`, or replaces it.")
      .build();

  module.def(
      "_index_of_branch", "(branch_input: str) -> List[int]",
      [](const kit::Args& args) {
        py::list path;
        for (py::handle digits : py::iter(name("re").attr("findall")("\\d+", args[0])))
          path.append(py::int_(py::reinterpret_borrow<py::object>(digits)));
        return path;
      },
      "The indices written in a branch name: every run of digits, so \"{0;1;1}\" gives [0, 1, 1].");

  module.def(
      "_convert_dict_to_gh_trees", "(d: dict) -> List[_DataTree]",
      [](const kit::Args& args) {
        py::list trees;
        for (py::handle entry : py::iter(args[0].attr("items")())) {
          auto [param_name, value] = kit::unpack_pair(entry);
          py::object tree = name("_DataTree")(param_name);
          fill_tree(tree, value);
          trees.append(tree);
        }
        return trees;
      },
      "One data tree per input value: a mapping value gives one branch per entry, a list one branch "
      "of its items, any other value one branch of one item.");
}

}  // namespace hadrel::external::grasshopper
