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

const kit::ModuleName kReservedNames(kModuleName, "_PARAMS_BLACKLIST");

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

// A value of the interpreter's own scalar types: comparing it with a text, or
// turning it into one, runs no app code; nor does reading a dict whose keys are
// all such values.
bool is_inert(PyObject* value) {
  const PyTypeObject* type = Py_TYPE(value);
  return value == Py_None || type == &PyUnicode_Type || type == &PyLong_Type || type == &PyFloat_Type ||
         type == &PyBool_Type;
}

bool is_quiet_mapping(PyObject* mapping) {
  if (!PyDict_CheckExact(mapping)) return false;
  Py_ssize_t position = 0;
  PyObject *key, *value;
  while (PyDict_Next(mapping, &position, &key, &value))
    if (!is_inert(key)) return false;
  return true;
}

// Whether a plain list, tuple or dict holds plain values only (and, for a dict,
// plain keys): such a container has a JSON form, holds no other and runs no app
// code when read.
bool holds_plain_values_only(PyObject* container) {
  if (PyList_CheckExact(container) || PyTuple_CheckExact(container)) {
    for (Py_ssize_t i = 0; i < PySequence_Fast_GET_SIZE(container); ++i)
      if (!is_plain(PySequence_Fast_GET_ITEM(container, i))) return false;
    return true;
  }
  if (!PyDict_CheckExact(container)) return false;
  Py_ssize_t position = 0;
  PyObject *key, *value;
  while (PyDict_Next(container, &position, &key, &value))
    if (!is_plain(key) || !is_plain(value)) return false;
  return true;
}

[[noreturn]] void refuse(const std::string& key, py::handle path, const char* problem) {
  kit::raise(PyExc_ValueError, "Argument '" + key + "' on field '" + kit::str(path) + "' " + problem);
}

// The key that a message names for a checked value: the key of the mapping
// item that holds it or, for an element of a list, the list's key followed by
// "[<index>]". The item's key is read as text where its list's elements are
// reached, as it always was; the indices below it are written out only for a
// message, so that a deeply nested list costs no text per level. The text is
// kept by the caller that names an element, in `item_text`, which outlives the
// key: a key of a mapping item then holds no text of its own, and takes little
// room in each level of a nested argument.
class ArgumentKey {
 public:
  explicit ArgumentKey(py::handle item_key) : item_key_(item_key) {}
  ArgumentKey(const ArgumentKey& list, std::size_t index, std::string& item_text) : list_(&list), index_(index) {
    if (list.list_) {
      item_text_ = list.item_text_;
    } else {
      item_text = kit::str(list.item_key_);
      item_text_ = &item_text;
    }
  }
  ArgumentKey(const ArgumentKey&) = delete;
  ArgumentKey& operator=(const ArgumentKey&) = delete;

  // Whether naming an element of this list reads the item's key as text through its own class.
  bool element_key_runs_app_code() const { return !list_ && !is_inert(item_key_.ptr()); }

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
  const std::string* item_text_ = nullptr;
  const ArgumentKey* list_ = nullptr;
  std::size_t index_ = 0;
};

// One run of the type check over a form definition.
//
// Each level of a nested argument is checked for a JSON form after its
// contents, so the check of an outer level meets inner levels already found to
// have one. Those are remembered, and held so that no other object takes the
// address that names one: the check of a value nested n deep then takes n
// steps, not n * n. A remembered verdict stands only while no app code has run
// since it was found: app code may change any value. Every step that may run
// app code (a method of an app's own class, a comparison or text of a key that
// is not a plain str, int, float or None, a new Python object that may start a
// garbage collection, a reference let go of after app code ran) counts itself
// beside the app code, before any other verdict is found or read, and a
// verdict found across such a step is not remembered. Every verdict therefore
// equals that of a walk without memory, and such a walk's app code runs as
// often, in the same order.
class TypeCheck {
 public:
  void check_entries(py::handle entries) {
    for_each_element(entries, [this](py::handle entry) { check_entry(entry); });
  }

 private:
  // ---- App code ----

  void app_code_may_run() { ++app_code_runs_; }

  // Reading a mapping by key (membership, get, item) runs app code unless it is
  // a plain dict with plain keys.
  void reading(py::handle mapping) {
    if (!is_quiet_mapping(mapping.ptr())) app_code_may_run();
  }

  // A stretch of the walk that holds references. Once app code ran inside it,
  // a reference it lets go of may be the last one, and the finalizer that runs
  // then is app code too: the stretch counts it as it ends, after its own
  // references are gone.
  class Stretch {
   public:
    explicit Stretch(TypeCheck& check) : check_(check), runs_at_start_(check.app_code_runs_) {}
    ~Stretch() {
      if (!quiet()) check_.app_code_may_run();
    }
    Stretch(const Stretch&) = delete;
    Stretch& operator=(const Stretch&) = delete;

    bool quiet() const { return check_.app_code_runs_ == runs_at_start_; }

   private:
    TypeCheck& check_;
    std::size_t runs_at_start_;
  };

  // visit(element) for each element of `sequence`, as `for element in sequence`
  // gives them. A plain list's length is read again at each step, as its own
  // iterator reads it.
  template <class Visit>
  void for_each_element(py::handle sequence, Visit&& visit) {
    PyObject* raw = sequence.ptr();
    if (PyList_CheckExact(raw) || PyTuple_CheckExact(raw)) {
      for (Py_ssize_t i = 0; i < PySequence_Fast_GET_SIZE(raw); ++i) {
        const Stretch step(*this);
        visit(py::reinterpret_borrow<py::object>(PySequence_Fast_GET_ITEM(raw, i)));
      }
      return;
    }
    // Its own __iter__ and each __next__, the last one counted as `whole` ends.
    const Stretch whole(*this);
    app_code_may_run();
    for (py::handle element : sequence) {
      app_code_may_run();
      visit(element);
    }
  }

  // ---- JSON form ----

  // Whether json.dumps with its default settings encodes `value`: the
  // encoder's own tests in its own order, with its refusal of circular
  // containers and of items() that gives anything but pairs. Each element is
  // held while it is checked, and a list's length is read again at each step,
  // as the encoder reads it.
  bool has_json_form(PyObject* value) {
    if (is_plain(value)) return true;
    const bool sequence = PyList_Check(value) || PyTuple_Check(value);
    if (!sequence && !PyDict_Check(value)) return false;
    // A container that app code emptied while the encoding was inside of it is still circular.
    if (!open_.empty() && open_.count(value)) return false;
    if (holds_plain_values_only(value)) return true;
    const auto remembered = encodable_.find(value);
    if (remembered != encodable_.end() && remembered->second.app_code_runs == app_code_runs_) return true;
    kit::RecursionGuard guard(" while checking a form definition for JSON");
    const Opened inside(open_, value);
    const Stretch stretch(*this);
    if (!contents_have_json_form(value, sequence)) return false;
    if (stretch.quiet()) encodable_[value] = {py::reinterpret_borrow<py::object>(value), app_code_runs_};
    return true;
  }

  bool contents_have_json_form(PyObject* value, bool sequence) {
    if (PyDict_CheckExact(value)) return items_have_json_form(value);
    const Stretch stretch(*this);
    py::object items;
    if (PyList_CheckExact(value) || PyTuple_CheckExact(value)) {
      items = py::reinterpret_borrow<py::object>(value);
    } else {
      // The iteration of an app's own list or tuple, or the items() of its own mapping.
      app_code_may_run();
      items = kit::steal(sequence ? PySequence_Fast(value, "") : PyMapping_Items(value));
    }
    for (Py_ssize_t i = 0; i < PySequence_Fast_GET_SIZE(items.ptr()); ++i) {
      const Stretch step(*this);
      py::object item = py::reinterpret_borrow<py::object>(PySequence_Fast_GET_ITEM(items.ptr(), i));
      if (sequence) {
        if (!has_json_form(item.ptr())) return false;
        continue;
      }
      if (!PyTuple_Check(item.ptr()) || PyTuple_GET_SIZE(item.ptr()) != 2) return false;
      if (!is_plain(PyTuple_GET_ITEM(item.ptr(), 0)) || !has_json_form(PyTuple_GET_ITEM(item.ptr(), 1))) return false;
    }
    return true;
  }

  // A plain dict's items, read as the encoder reads them: all at once before
  // the first value is checked, without making a Python object for them.
  bool items_have_json_form(PyObject* dict) {
    const Stretch stretch(*this);
    std::vector<std::pair<bool, py::object>> items;  // whether the key can be a JSON key, and the value
    items.reserve(static_cast<std::size_t>(PyDict_Size(dict)));
    Py_ssize_t position = 0;
    PyObject *key, *value;
    while (PyDict_Next(dict, &position, &key, &value))
      items.emplace_back(is_plain(key), py::reinterpret_borrow<py::object>(value));
    for (const auto& [plain_key, item] : items)
      if (!plain_key || !has_json_form(item.ptr())) return false;
    return true;
  }

  // A container that an encoding is inside of, for as long as it is. Its
  // caller holds it meanwhile.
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
    if (!has_json_form(value.ptr())) refuse_argument(key, path, "has incorrect type.");
  }

  // The refusal is built apart from the checks, so that its text takes no room
  // in the frame of each level of a nested argument.
  [[noreturn, gnu::noinline, gnu::cold]] static void refuse_argument(const ArgumentKey& key, py::handle path,
                                                                     const char* problem) {
    refuse(key.text(), path, problem);
  }

  // ---- Arguments ----
  //
  // A level of a nested mapping argument is one call of check_argument and one
  // of check_arguments: what only lists or rarer values need is done by
  // functions of their own, whose locals take no room in those two frames.

  void check_argument(const ArgumentKey& key, py::handle value, py::handle path) {
    PyObject* raw = value.ptr();
    if (is_plain(raw)) return;
    if (PyDict_Check(raw)) {
      check_wrapped_mapping(value, path);
      require_json_form(key, value, path);
      return;
    }
    if (PyList_Check(raw) || PyTuple_Check(raw)) return check_elements(key, value, path);
    if (is_callable(value)) refuse_argument(key, path, "cannot by of type callable.");
    require_json_form(key, value, path);
  }

  [[gnu::noinline]] void check_elements(const ArgumentKey& key, py::handle value, py::handle path) {
    kit::RecursionGuard guard(" while checking the arguments of a form definition");
    std::size_t index = 0;
    for_each_element(value, [&](py::handle element) {
      // A plain element passes, and so does its wrapper's path when the path is plain.
      if (!is_plain(element.ptr())) {
        if (key.element_key_runs_app_code()) app_code_may_run();
        std::string item_text;
        check_argument(ArgumentKey(key, index, item_text), element, path);
      }
      if (!is_plain(path.ptr())) check_path_argument(path);
      ++index;
    });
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
  // Its caller has just counted the app code of reading `entry`.
  void check_arguments(py::handle entry, py::handle path) {
    const Stretch stretch(*this);
    // Held until the arguments are checked.
    const py::object type = check_rows_or_columns(entry, path);
    py::object items = py::reinterpret_borrow<py::object>(entry);
    if (!PyDict_CheckExact(entry.ptr())) items = dict_of(entry);
    bool has_path = false;
    Py_ssize_t position = 0;
    PyObject *raw_key, *raw_value;
    while (PyDict_Next(items.ptr(), &position, &raw_key, &raw_value)) {
      const Stretch step(*this);
      py::object key = py::reinterpret_borrow<py::object>(raw_key);
      py::object value = py::reinterpret_borrow<py::object>(raw_value);
      if (!is_inert(key.ptr())) app_code_may_run();  // the key's own __eq__
      if (key.equal(py::handle(kPathKey.text()))) {
        has_path = true;
        value = py::reinterpret_borrow<py::object>(path);
      }
      check_argument(ArgumentKey(key), value, path);
    }
    if (!has_path) check_path_argument(path);
  }

  // A wrapper's path, checked as its "parametrization_path" argument.
  [[gnu::noinline]] void check_path_argument(py::handle path) {
    check_argument(ArgumentKey(kPathKey.text()), path, path);
  }

  // The rows of a dynamic array or the columns of a table, whose type is
  // entry["type"]; gives that type back.
  [[gnu::noinline]] py::object check_rows_or_columns(py::handle entry, py::handle path) {
    py::object type = get(entry, kTypeKey, py::none());
    // Its comparisons below, and the copies of the rows or columns, which may start a garbage collection.
    if (!is_inert(type.ptr())) app_code_may_run();
    if (type.equal(py::handle(kDynamicArrayType.text()))) {
      app_code_may_run();
      check_entries(with_whole_paths(item_of(entry, kArrayItemsKey), path));
    } else if (type.equal(py::handle(kTableType.text()))) {
      app_code_may_run();
      check_entries(with_whole_paths(item_of(entry, kColumnFieldsKey), path));
    }
    return type;
  }

  // dict(entry), for an entry that is not a plain dict.
  [[gnu::noinline]] py::object dict_of(py::handle entry) {
    app_code_may_run();
    return kit::steal(PyObject_CallOneArg(reinterpret_cast<PyObject*>(&PyDict_Type), entry.ptr()));
  }

  void check_wrapped_mapping(py::handle mapping, py::handle path) {
    kit::RecursionGuard guard(" while checking the arguments of a form definition");
    const Stretch stretch(*this);
    reading(mapping);
    if (has(mapping, kContentKey)) return check_entries(item_of(mapping, kContentKey));
    check_arguments(mapping, path);
  }

  void check_entry(py::handle entry) {
    kit::RecursionGuard guard(" while checking the arguments of a form definition");
    const Stretch stretch(*this);
    reading(entry);
    // A layout group: only its content is checked.
    if (has(entry, kContentKey)) return check_entries(item_of(entry, kContentKey));
    if (!has(entry, kPathKey)) return;
    check_arguments(entry, item_of(entry, kPathKey));
  }

  // A value found to have a JSON form, held, and the count of app code runs when it was.
  struct Encodable {
    py::object value;
    std::size_t app_code_runs;
  };

  std::unordered_set<PyObject*> open_;
  std::unordered_map<PyObject*, Encodable> encodable_;
  std::size_t app_code_runs_ = 0;
};

}  // namespace

void validate_field_names(py::handle entries) {
  check_names(entries, kReservedNames.get());
}

void validate_field_types(py::handle entries) { TypeCheck().check_entries(entries); }

}  // namespace hadrel::parametrization
