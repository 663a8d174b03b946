// Data groups: the ordered containers of data items. Items given without a
// key are stored under positional keys pos0, pos1, ...; the summary can only
// name items stored under a keyword.
#include <string>

#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

// The constructor compares the positional and the keyword items with this limit separately, while
// _serialize compares the size of the whole group: 60 positional and 60 keyword items can be
// constructed but not serialized.
constexpr Py_ssize_t kMaxDataItemsInGroup = 100;
// The message spells the number out, so it has to change together with kMaxDataItemsInGroup. The
// constructor raises it as AttributeError, _serialize as ValueError.
constexpr char kTooMany[] = "Too many DataItems in DataGroup, maximum is 100";

// Looks at the prefix alone, so "position" passes as well as "pos0"; is_positional_form is the
// stricter test. A key that is not a str, or is shorter than three characters, answers false
// before any character is read.
bool starts_with_pos(py::handle key) {
  if (!PyUnicode_Check(key.ptr()) || PyUnicode_GET_LENGTH(key.ptr()) < 3) return false;
  return PyUnicode_READ_CHAR(key.ptr(), 0) == 'p' && PyUnicode_READ_CHAR(key.ptr(), 1) == 'o' &&
         PyUnicode_READ_CHAR(key.ptr(), 2) == 's';
}

// The keyword form that construction refuses, "^pos\d+$" in Python's syntax:
// "pos", one or more decimal digits of any script, and nothing after them but
// an optional final line break.
bool is_positional_form(py::handle key) {
  if (!starts_with_pos(key)) return false;
  // The prefix test has ensured at least three characters, so reading the last one is within
  // bounds.
  Py_ssize_t end = PyUnicode_GET_LENGTH(key.ptr());
  if (PyUnicode_READ_CHAR(key.ptr(), end - 1) == '\n') --end;
  // At least one digit must remain: "pos" has length 3 and "pos\n" shrinks to 3, so both are
  // accepted as keywords, while "pos7\n" shrinks to 4 and goes on to the digit check.
  if (end < 4) return false;
  for (Py_ssize_t i = 3; i < end; ++i)
    if (!Py_UNICODE_ISDECIMAL(PyUnicode_READ_CHAR(key.ptr(), i))) return false;
  return true;
}

py::str positional_key(std::size_t index) { return py::str("pos" + std::to_string(index)); }

// Writes through the dict API, so a subclass's own __setitem__ is not called. The API reports
// failure by its return value, which has to be turned into the pending Python exception.
void set_entry(py::handle group, py::handle key, py::handle item) {
  if (PyDict_SetItem(group.ptr(), key.ptr(), item.ptr()) != 0) throw py::error_already_set();
}

}  // namespace

// The class is itself a dict, so the entries are its whole state and insertion order is the
// display order.
void define_data_group(const kit::Module& module) {
  kit::ClassBuilder(module, "DataGroup")
      .base(reinterpret_cast<PyObject*>(&PyDict_Type))
      .doc("An ordered group of at most 100 data items: items given by position are stored under the keys "
           "pos0, pos1, ...; items given by keyword under that keyword, which a summary can name.")
      .method("__init__", "(self, *args: DataItem, **kwargs: DataItem)",
              [](const kit::Args& args) {
                auto [self, positional, keywords] = args.take<3>();
                py::tuple items = py::reinterpret_borrow<py::tuple>(positional);
                py::dict named = py::reinterpret_borrow<py::dict>(keywords);
                // Both checks come before the first write, so a refused call leaves no entries
                // behind.
                if (py::len(named) > kMaxDataItemsInGroup || py::len(items) > kMaxDataItemsInGroup)
                  kit::raise(PyExc_AttributeError, kTooMany);
                // A keyword "pos1" would otherwise replace the second positional item in the same
                // group.
                for (auto [key, item] : named)
                  if (is_positional_form(key))
                    kit::raise(PyExc_ValueError,
                               "DataGroup cannot contain keyworded DataItem entries that start with 'pos'");
                // Positional items go in first: DataGroup(a, b, x=c) holds pos0, pos1 and x, in
                // that order.
                for (std::size_t i = 0; i < items.size(); ++i) set_entry(self, positional_key(i), items[i]);
                for (auto [key, item] : named) set_entry(self, key, item);
                return py::object();
              })
      .method(
          "add", "(self, *items: DataItem) -> None",
          [](const kit::Args& args) {
            auto [self, items] = args.take<2>();
            // Numbering starts at the count of keys with the prefix. With pos0 and pos2 left after
            // a removal the count is 2; pos2 is taken, so the new item becomes pos3.
            std::size_t next = 0;
            for (auto [key, item] : py::reinterpret_borrow<py::dict>(self))
              if (starts_with_pos(key)) ++next;
            for (py::handle item : py::reinterpret_borrow<py::tuple>(items)) {
              // After a removal the count of positional keys names a key still in use:
              // the item takes the next key that is free instead of replacing that entry.
              py::str key = positional_key(next++);
              while (PyDict_Contains(self.ptr(), key.ptr()) == 1) key = positional_key(next++);
              // The size limit is not checked here; a group that grows past it is refused when
              // serialized.
              set_entry(self, key, item);
            }
            return py::object();
          },
          "Appends the items under new positional keys.")
      .class_method(
          "from_data_groups", "(cls, groups: List[DataGroup]) -> DataGroup",
          [](const kit::Args& args) {
            auto [cls, groups] = args.take<2>();
            py::list positional;
            py::dict keywords;
            for (py::handle group : groups) {
              for (py::handle entry : group.attr("items")()) {
                py::tuple pair(py::reinterpret_borrow<py::object>(entry));
                py::object key = pair[0], item = pair[1];
                // The old positional numbers are dropped, so two groups that both have a pos0 do
                // not clash: {pos0: a, x: b} and {pos0: c} give pos0: a, pos1: c, x: b.
                if (starts_with_pos(key)) {
                  positional.append(item);
                } else if (keywords.contains(key)) {
                  kit::raise(PyExc_KeyError, "Key '" + kit::str(key) + "' is already present in another DataGroup.");
                } else {
                  keywords[key] = item;
                }
              }
            }
            // Going through the class keeps a subclass's type and applies its constructor's
            // checks, the size limit among them.
            return cls(*positional, **keywords);
          },
          "A new group of this class holding the items of all `groups`: positional items numbered anew in "
          "order, then the keyword items; a keyword present in two groups raises KeyError.")
      .method(
          "_serialize", "(self) -> list",
          [](const kit::Args& args) {
            py::handle self = args[0];
            // Checked before any item is serialized, since items may carry whole sub-trees.
            if (PyDict_Size(self.ptr()) > kMaxDataItemsInGroup) kit::raise(PyExc_ValueError, kTooMany);
            py::list serialized;
            // A snapshot: an item's serializer may not change what is walked.
            py::object entries = kit::steal(PyDict_Items(self.ptr()));
            for (py::handle entry : entries) {
              py::tuple pair = py::reinterpret_borrow<py::tuple>(entry);
              // For a DataItem this serializes its subgroup in turn, so the recursion follows the
              // nesting of the data.
              py::object item_json = pair[1].attr("_serialize")();
              // The answer is -1 when the lookup itself fails, which must not be read as
              // "present".
              int has_key = PySequence_Contains(item_json.ptr(), kKey.text());
              if (has_key < 0) throw py::error_already_set();
              if (has_key)
                kit::raise(PyExc_KeyError, "Not allowed to have a key named \"key\" in the serialized DataItem");
              // The key is written into the very mapping that the item returned. A serializer
              // therefore has to return a new mapping per call: a reused one would already hold
              // "key" the next time and be refused above.
              kit::set_item(item_json, kKey, pair[0]);
              serialized.append(item_json);
            }
            return serialized;
          },
          "The group as the data viewer reads it: each item's mapping with its key added as \"key\".")
      .build();
}

}  // namespace hadrel::views
