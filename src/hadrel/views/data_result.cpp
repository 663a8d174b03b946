// The data of a view: a tree of data items at most three levels deep, checked
// against the summary items that take their value from this view.
#include <string>

#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

// The error message in _serialize spells this limit out, so the two have to change together.
constexpr int kMaxDataDepth = 3;

const kit::InternedName kSubgroup("subgroup");

// The deepest level below `group`, which lies at `current_depth`; only a
// non-empty sub-group adds a level. Every branch is walked to its end, so the
// depth reported is the true one.
py::object maximum_depth(py::handle group, py::object current_depth, py::object max_depth) {
  // A group that can be reached from itself has no last level, so each level of the recursion
  // takes a guard.
  kit::RecursionGuard guard(" while walking a data group");
  // The level counts on entry, before any item is looked at, so an empty top group still has depth
  // 1.
  if (compare(current_depth, Py_GT, max_depth)) max_depth = current_depth;
  py::object next_depth = current_depth + py::int_(1);
  for (py::handle item : group.attr("values")()) {
    py::object subgroup = kSubgroup.of(item);
    // The running maximum is passed into each branch and taken back from it, so the deepest
    // sibling wins. With the top group at 1, an item whose sub-group holds an item with a
    // non-empty sub-group gives 3. The length test matters because a leaf item holds an empty
    // group, which would otherwise add a level.
    if (py::len(subgroup) > 0) max_depth = maximum_depth(subgroup, next_depth, max_depth);
  }
  return max_depth;
}

// The data item that `summary_item`'s value path leads to from `data`.
py::object item_at_path(py::handle data, py::handle summary_item) {
  // Each part of the path is a key in the current group, and the item found supplies the group for
  // the next: "table.rows" looks up "table" in `data`, then "rows" in that item's subgroup.
  py::object group = py::reinterpret_borrow<py::object>(data);
  py::object item = py::none();
  std::string walked;
  for (py::handle part : py::str(kValuePathAttribute.of(summary_item)).attr("split")(".")) {
    std::string text = kit::str(part);
    // Collects the path up to the part being looked up, so the error shows where it broke off: for
    // "a.b.c" with no "b" under "a", the message names a.b.
    walked = walked.empty() ? text : walked + "." + text;
    item = group.attr("get")(part, py::none());
    if (is_none(item)) kit::raise(PyExc_ValueError, "Missing key `" + walked + "` for summary");
    group = kSubgroup.of(item);
  }
  return item;
}

}  // namespace

// Adds the members of the sub-result to the caller's builder. Depth is checked on serialization,
// agreement with the summary in _validate; the constructor checks nothing.
void data_sub_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__", "(self, data: DataGroup)",
              [](const kit::Args& args) {
                args[0].attr("data") = args[1];
                return py::object();
              })
      .static_method(
          "_get_maximum_data_depth", "(data_group: DataGroup, current_depth: int = 1, max_depth: int = 1) -> int",
          [](const kit::Args& args) {
            auto [group, current_depth, max_depth] = args.take<3>();
            return maximum_depth(group, py::reinterpret_borrow<py::object>(current_depth),
                                 py::reinterpret_borrow<py::object>(max_depth));
          },
          "The depth of the data tree below `data_group`: the highest level of a non-empty group.")
      .method(
          "_serialize", "(self) -> list",
          [](const kit::Args& args) {
            py::object data = kData.of(args[0]);
            // Called with the group alone, so the count starts from the defaults of 1. The check
            // runs before any item is serialized.
            py::object depth = args[0].attr("_get_maximum_data_depth")(data);
            if (compare(depth, Py_GT, py::int_(kMaxDataDepth)))
              kit::raise(PyExc_ValueError,
                         "Data is not allowed to have more than 3 levels of depth. Currently: " + kit::str(depth));
            return py::object(data.attr("_serialize")());
          },
          "The data group's JSON; a tree deeper than three levels is refused.")
      .method(
          "_validate", "(self, summary: Summary, method_name: str) -> None",
          [](const kit::Args& args) {
            auto [self, summary, method_name] = args.take<3>();
            py::object data = kData.of(self);
            // Stops at the first summary item that fails, since both the lookup and the item's own
            // check raise.
            for (py::handle entry : summary.attr("items")()) {
              auto [key, summary_item] = kit::unpack_pair(entry);
              // A summary can take values from several view methods; items whose source is another
              // method are skipped, as their paths do not refer to this data.
              if (compare(kSourceAttribute.of(summary_item), Py_NE, method_name)) continue;
              // The last item on the path checks itself; the items passed on the way only need to
              // exist.
              item_at_path(data, summary_item).attr("_validate")(summary_item, key);
            }
            return py::object();
          },
          "Checks that every summary item of this view method finds its data item, with a matching prefix, "
          "suffix and type.")
      .static_method(
          "_deserialize", "(data: list, *, api: _API, workspace_id: int) -> list",
          [](const kit::Args& args) { return py::reinterpret_borrow<py::object>(args[0]); },
          "The stored data, as stored.");
}

void data_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__", "(self, data: DataGroup)",
              [](const kit::Args& args) {
                init_view_result("DataResult", args[0]);
                // The group is kept as passed, and the sub-result is made from it at each access
                // of _sub_results, so items added in between are included.
                args[0].attr("data") = args[1];
                return py::object();
              },
              "data: the data items to show.")
      .property(
          "_sub_results",
          [](const kit::Args& args) { return list_of({data_sub_result_of(kData.of(args[0]))}); },
          nullptr, "The data sub-result.", "(self) -> List[_SubResult]");
}

}  // namespace hadrel::views
