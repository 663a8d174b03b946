// The two checks of a finished form definition: no element stores its value
// under a reserved name, and every argument that an app put into an element can
// travel as JSON. Both only read the entries.
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "hadrel/parametrization/form_elements.hpp"

namespace hadrel::parametrization {
namespace {

const kit::InternedName kArrayItemsKey("arrayItems"), kColumnFieldsKey("column_fields");
const kit::InternedName kDynamicArrayType("DynamicArray"), kTableType("table");

// mapping.get(key, fallback)
py::object get(py::handle mapping, const kit::InternedName& key, py::handle fallback) {
  if (PyDict_CheckExact(mapping.ptr())) {
    PyObject* value = PyDict_GetItemWithError(mapping.ptr(), key.text());
    if (value) return py::reinterpret_borrow<py::object>(value);
    if (PyErr_Occurred()) throw py::error_already_set();
    return py::reinterpret_borrow<py::object>(fallback);
  }
  return mapping.attr("get")(py::handle(key.text()), fallback);
}

// `key in container`
bool has(py::handle container, py::handle key) {
  int found = PySequence_Contains(container.ptr(), key.ptr());
  if (found < 0) throw py::error_already_set();
  return found == 1;
}

bool has(py::handle mapping, const kit::InternedName& key) { return has(mapping, key.text()); }

void check_names(py::handle entries, py::handle reserved) {
  kit::RecursionGuard guard(" while checking the names of a form definition");
  for (py::handle entry : entries) {
    py::object name = get(entry, kNameKey, py::none());
    if (has(reserved, name)) {
      std::string listed;
      for (py::handle reserved_name : reserved)
        listed += (listed.empty() ? "'" : ", '") + kit::str(reserved_name) + "'";
      kit::raise(PyExc_ValueError, "Field name '" + kit::str(name) + "' is reserved and cannot be used. Reserved names: " +
                                       listed + ". Please choose a different name for your field.");
    }
    check_names(get(entry, kContentKey, py::list()), reserved);
  }
}

// ---- Types ---------------------------------------------------------------------------
//
// A value inside an argument is checked as an entry of its own, a "wrapper": a
// mapping as a copy of itself whose "parametrization_path" is the path of the
// field that holds it, an element of a list as {"<key>[<index>]": element,
// "parametrization_path": path}. The walk reads those wrappers in place
// without making them.

bool is_plain(PyObject* value) {
  return value == Py_None || PyUnicode_Check(value) || PyLong_Check(value) || PyFloat_Check(value);
}

[[noreturn]] void refuse(const std::string& key, py::handle path, const char* problem) {
  kit::raise(PyExc_ValueError, "Argument '" + key + "' on field '" + kit::str(path) + "' " + problem);
}

// The key that a message names for a checked value: the key of the mapping
// item that holds it or, for an element of a list, the list's key followed by
// "[<index>]". The item's key is read as text where its list's elements are
// reached, as it always was; the indices below it are written out only for a
// message, so that a deeply nested list costs no text per level.
class ArgumentKey {
 public:
  explicit ArgumentKey(py::handle item_key) : item_key_(item_key) {}
  ArgumentKey(const ArgumentKey& list, std::size_t index) : list_(&list), index_(index) {
    if (list.list_) {
      item_text_ = list.item_text_;
    } else {
      own_text_ = kit::str(list.item_key_);
      item_text_ = &own_text_;
    }
  }
  ArgumentKey(const ArgumentKey&) = delete;
  ArgumentKey& operator=(const ArgumentKey&) = delete;

  std::string text() const {
    if (!list_) return kit::str(item_key_);
    std::vector<std::size_t> indices;
    for (const ArgumentKey* key = this; key->list_; key = key->list_) indices.push_back(key->index_);
    std::string written = *item_text_;
    for (auto index = indices.rbegin(); index != indices.rend(); ++index)
      written += "[" + std::to_string(*index) + "]";
    return written;
  }

 private:
  py::handle item_key_;
  std::string own_text_;
  const std::string* item_text_ = nullptr;
  const ArgumentKey* list_ = nullptr;
  std::size_t index_ = 0;
};

// One run of the type check over a form definition.
//
// Each level of a nested argument is checked for a JSON form after its
// contents, so the check of an outer level meets inner levels already found
// to have one. Those are remembered for the run, and held, so that no other
// object takes the address that names one: the check of a value nested n deep
// then takes n steps, not n * n. Only a verdict that ran no app code is
// remembered: one that read a list, tuple or dict of an app's own class (its
// items() or its iteration) is reached anew each time, as the encoder would,
// and reading one forgets every verdict, which that code may have made stale.
class TypeCheck {
 public:
  void check_entries(py::handle entries) {
    for (py::handle entry : entries) check_entry(entry);
  }

 private:
  // ---- JSON form ----

  // Whether json.dumps with its default settings encodes `value`: the
  // encoder's own tests in its own order, with its refusal of circular
  // containers and of items() that gives anything but pairs. A mapping's
  // items() is app code that may change what is walked, so each element is
  // held while it is checked and a list's length is read again at each step,
  // as the encoder reads it.
  bool has_json_form(PyObject* value) {
    if (is_plain(value)) return true;
    const bool sequence = PyList_Check(value) || PyTuple_Check(value);
    if (!sequence && !PyDict_Check(value)) return false;
    if (encodable_.count(value)) return true;
    if (open_.count(value)) return false;
    kit::RecursionGuard guard(" while checking a form definition for JSON");
    const Opened inside(open_, value);
    const std::size_t app_containers_before = app_containers_;
    if (!PyList_CheckExact(value) && !PyTuple_CheckExact(value) && !PyDict_CheckExact(value)) {
      // Its items() or iteration is app code, which may change a value already found to have a form.
      ++app_containers_;
      encodable_.clear();
    }
    if (!contents_have_json_form(value, sequence)) return false;
    if (app_containers_ == app_containers_before)
      encodable_.emplace(value, py::reinterpret_borrow<py::object>(value));
    return true;
  }

  bool contents_have_json_form(PyObject* value, bool sequence) {
    if (sequence) {
      py::object items = kit::steal(PySequence_Fast(value, ""));
      for (Py_ssize_t i = 0; i < PySequence_Fast_GET_SIZE(items.ptr()); ++i) {
        py::object item = py::reinterpret_borrow<py::object>(PySequence_Fast_GET_ITEM(items.ptr(), i));
        if (!has_json_form(item.ptr())) return false;
      }
      return true;
    }
    py::object pairs = kit::steal(PyMapping_Items(value));
    for (py::handle pair : pairs) {
      if (!PyTuple_Check(pair.ptr()) || PyTuple_GET_SIZE(pair.ptr()) != 2) return false;
      PyObject* key = PyTuple_GET_ITEM(pair.ptr(), 0);
      if (!is_plain(key) || !has_json_form(PyTuple_GET_ITEM(pair.ptr(), 1))) return false;
    }
    return true;
  }

  // A container that an encoding is inside of, for as long as it is.
  class Opened {
   public:
    Opened(std::unordered_set<PyObject*>& open, PyObject* container) : open_(open), container_(container) {
      open_.insert(container_);
    }
    ~Opened() { open_.erase(container_); }
    Opened(const Opened&) = delete;
    Opened& operator=(const Opened&) = delete;

   private:
    std::unordered_set<PyObject*>& open_;
    PyObject* container_;
  };

  void require_json_form(const ArgumentKey& key, py::handle value, py::handle path) {
    if (!has_json_form(value.ptr())) refuse(key.text(), path, "has incorrect type.");
  }

  // ---- Arguments ----

  void check_argument(const ArgumentKey& key, py::handle value, py::handle path) {
    PyObject* raw = value.ptr();
    if (is_plain(raw)) return;
    if (PyDict_Check(raw)) {
      check_wrapped_mapping(value, path);
      require_json_form(key, value, path);
      return;
    }
    if (PyList_Check(raw) || PyTuple_Check(raw)) {
      kit::RecursionGuard guard(" while checking the arguments of a form definition");
      std::size_t index = 0;
      for (py::handle element : value) {
        // A plain element passes, and so does its wrapper's path when the path is plain.
        if (!is_plain(element.ptr())) check_argument(ArgumentKey(key, index), element, path);
        if (!is_plain(path.ptr())) check_argument(ArgumentKey(kPathKey.text()), path, path);
        ++index;
      }
      require_json_form(key, value, path);
      return;
    }
    if (is_callable(value)) refuse(key.text(), path, "cannot by of type callable.");
    require_json_form(key, value, path);
  }

  // The row fields or columns of a container at `path`, with their paths made
  // whole; items without a path are left out.
  static py::list with_whole_paths(py::handle items, py::handle path) {
    py::list whole;
    for (py::handle item : items) {
      if (!has(item, kPathKey)) continue;
      py::dict copy = kit::steal(PyObject_CallOneArg(reinterpret_cast<PyObject*>(&PyDict_Type), item.ptr()));
      kit::set_item(copy, kPathKey, member_path(path, item_of(item, kPathKey)));
      whole.append(copy);
    }
    return whole;
  }

  // The checks of an entry whose "parametrization_path" is `path`: the rows or
  // columns of a container, then each argument in order. A path of `entry`'s own
  // counts as `path` in its place; without one, `path` counts as added last.
  void check_arguments(py::handle entry, py::handle path) {
    py::object type = get(entry, kTypeKey, py::none());
    if (type.equal(py::handle(kDynamicArrayType.text())))
      check_entries(with_whole_paths(item_of(entry, kArrayItemsKey), path));
    else if (type.equal(py::handle(kTableType.text())))
      check_entries(with_whole_paths(item_of(entry, kColumnFieldsKey), path));
    py::object items = PyDict_CheckExact(entry.ptr())
                           ? py::reinterpret_borrow<py::object>(entry)
                           : kit::steal(PyObject_CallOneArg(reinterpret_cast<PyObject*>(&PyDict_Type), entry.ptr()));
    bool has_path = false;
    Py_ssize_t position = 0;
    PyObject *raw_key, *raw_value;
    while (PyDict_Next(items.ptr(), &position, &raw_key, &raw_value)) {
      py::object key = py::reinterpret_borrow<py::object>(raw_key);
      py::object value = py::reinterpret_borrow<py::object>(raw_value);
      if (key.equal(py::handle(kPathKey.text()))) {
        has_path = true;
        value = py::reinterpret_borrow<py::object>(path);
      }
      check_argument(ArgumentKey(key), value, path);
    }
    if (!has_path) check_argument(ArgumentKey(kPathKey.text()), path, path);
  }

  void check_wrapped_mapping(py::handle mapping, py::handle path) {
    kit::RecursionGuard guard(" while checking the arguments of a form definition");
    if (has(mapping, kContentKey)) return check_entries(item_of(mapping, kContentKey));
    check_arguments(mapping, path);
  }

  void check_entry(py::handle entry) {
    kit::RecursionGuard guard(" while checking the arguments of a form definition");
    // A layout group: only its content is checked.
    if (has(entry, kContentKey)) return check_entries(item_of(entry, kContentKey));
    if (!has(entry, kPathKey)) return;
    check_arguments(entry, item_of(entry, kPathKey));
  }

  std::unordered_set<PyObject*> open_;
  std::unordered_map<PyObject*, py::object> encodable_;
  // Containers of an app's own list, tuple or dict class checked so far.
  std::size_t app_containers_ = 0;
};

}  // namespace

void validate_field_names(py::handle entries) {
  static const kit::ModuleName reserved(kModuleName, "_PARAMS_BLACKLIST");
  check_names(entries, reserved.get());
}

void validate_field_types(py::handle entries) { TypeCheck().check_entries(entries); }

}  // namespace hadrel::parametrization
