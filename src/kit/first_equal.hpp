// The position of the first item equal to a value, as list.index finds it,
// without comparing the value with every item before it.
//
// list.index compares `item is value or item == value` for each item in turn,
// the item's comparison asked first. Where equality is known to agree with a
// hashable key (equal values have equal keys and unequal values unequal keys),
// the first item of each key is found in a dict. A value without such a key (an
// app's class, an unhashable value, a number type of its own) is compared one
// by one, exactly as list.index compares it: an item without a key is compared
// with each value whose first equal item with a key lies after it, and a value
// without a key with every item.
#pragma once

#include <functional>
#include <vector>

#include "kit/kit.hpp"

namespace kit {

// The key of a value whose equality a key can stand for, or a null object for a
// value that must be compared one by one.
using EqualityKey = std::function<py::object(py::handle value)>;

// For None and for values whose type compares and hashes as int, float or str
// do (bool and subclasses that override neither included), whose equality is
// that of numbers and texts (1 equals 1.0 and True, "1" equals neither) and
// agrees with hash(): the value as an exact int, float or str (None as it is).
// Such a key refers to no other object, so an index may keep it where it must
// not keep the value. Null for every other value, and for a float that is not
// a number, which equals only itself.
py::object builtin_key(py::handle value);

// The positions of items by key, without the items: an item that must be
// compared is read from where the caller keeps the items. Only the keys are
// held, so an index that outlives a call keeps nothing that leads back to the
// items' owner as long as its keys refer to no other object.
class EqualPositions {
 public:
  // The item at `position`, or a null object where there is none any more.
  using ItemAt = std::function<py::object(Py_ssize_t position)>;

  explicit EqualPositions(EqualityKey key);

  // Adds `item` at the next position.
  void append(py::handle item);

  // The position of the first item equal to `value`, or -1.
  Py_ssize_t find(py::handle value, const ItemAt& item_at) const;

  Py_ssize_t size() const { return size_; }

 private:
  EqualityKey key_;
  Py_ssize_t size_ = 0;
  py::dict first_of_key_;            // key -> position of the first item with that key
  std::vector<Py_ssize_t> keyless_;  // positions of the items without a key, ascending
};

// EqualPositions over items that it holds itself.
class FirstEqual {
 public:
  // An index of no items.
  explicit FirstEqual(EqualityKey key);
  // An index of the items of `items` (any iterable), taken now.
  FirstEqual(py::handle items, EqualityKey key);

  // Adds `item` at the next position.
  void append(py::handle item);

  // The position of the first item equal to `value`, or -1.
  Py_ssize_t find(py::handle value) const;

  // find(), refusing a value that no item equals as list.index does:
  // ValueError "<repr of value> is not in list".
  Py_ssize_t index(py::handle value) const;

  // The item at `position`, a position that find() gave.
  py::object item(Py_ssize_t position) const {
    return py::reinterpret_borrow<py::object>(PyList_GET_ITEM(items_.ptr(), position));
  }

  Py_ssize_t size() const { return PyList_GET_SIZE(items_.ptr()); }

 private:
  EqualPositions positions_;
  py::list items_;
};

}  // namespace kit
