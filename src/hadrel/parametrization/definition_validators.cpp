// The two checks of a finished form definition: no element stores its value
// under a reserved name, and every argument that an app put into an element can
// travel as JSON. Both only read the entries.
#include <algorithm>
#include <vector>

#include "hadrel/parametrization/form_elements.hpp"

namespace hadrel::parametrization {
namespace {

const kit::InternedName kNameKey("name"), kContentKey("content"), kPathKey("parametrization_path"),
    kTypeKey("type"), kArrayItemsKey("arrayItems"), kColumnFieldsKey("column_fields");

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

// ---- JSON form ---------------------------------------------------------------------

// Whether json.dumps with its default settings encodes `value`: the encoder's
// own tests in its own order, with its refusal of circular containers.
bool has_json_form(PyObject* value, std::vector<PyObject*>& open) {
  if (value == Py_None || PyUnicode_Check(value) || PyLong_Check(value) || PyFloat_Check(value)) return true;
  const bool sequence = PyList_Check(value) || PyTuple_Check(value);
  if (!sequence && !PyDict_Check(value)) return false;
  if (std::find(open.begin(), open.end(), value) != open.end()) return false;
  kit::RecursionGuard guard(" while checking a form definition for JSON");
  open.push_back(value);
  bool encodable = true;
  if (sequence) {
    py::object items = steal_result(PySequence_Fast(value, ""));
    const Py_ssize_t size = PySequence_Fast_GET_SIZE(items.ptr());
    for (Py_ssize_t i = 0; i < size && encodable; ++i)
      encodable = has_json_form(PySequence_Fast_GET_ITEM(items.ptr(), i), open);
  } else {
    py::object pairs = steal_result(PyMapping_Items(value));
    for (py::handle pair : pairs) {
      PyObject* key = PyTuple_GET_ITEM(pair.ptr(), 0);
      bool key_encodable = key == Py_None || PyUnicode_Check(key) || PyLong_Check(key) || PyFloat_Check(key);
      if (!key_encodable || !has_json_form(PyTuple_GET_ITEM(pair.ptr(), 1), open)) {
        encodable = false;
        break;
      }
    }
  }
  open.pop_back();
  return encodable;
}

bool has_json_form(py::handle value) {
  std::vector<PyObject*> open;
  return has_json_form(value.ptr(), open);
}

// ---- Types ---------------------------------------------------------------------------

void check_entry(py::handle entry);

void check_entries(py::handle entries) {
  for (py::handle entry : entries) check_entry(entry);
}

[[noreturn]] void refuse(py::handle key, py::handle path, const char* problem) {
  kit::raise(PyExc_ValueError, "Argument '" + kit::str(key) + "' on field '" + kit::str(path) + "' " + problem);
}

void require_json_form(py::handle key, py::handle value, py::handle path) {
  if (!has_json_form(value)) refuse(key, path, "has incorrect type.");
}

// A copy of the mapping `value` with "parametrization_path" set to `path`,
// checked as an entry of its own.
void check_wrapped(py::handle value, py::handle path) {
  py::dict wrapper = steal_result(PyObject_CallOneArg(reinterpret_cast<PyObject*>(&PyDict_Type), value.ptr()));
  kit::set_item(wrapper, kPathKey, path);
  check_entry(wrapper);
}

void check_argument(py::handle key, py::handle value, py::handle path) {
  PyObject* raw = value.ptr();
  if (raw == Py_None || PyUnicode_Check(raw) || PyLong_Check(raw) || PyFloat_Check(raw)) return;
  if (PyDict_Check(raw)) {
    check_wrapped(value, path);
    require_json_form(key, value, path);
    return;
  }
  if (PyList_Check(raw) || PyTuple_Check(raw)) {
    // Each element is checked as an entry of its own under the key "<key>[<index>]".
    std::string prefix = kit::str(key) + "[";
    std::size_t index = 0;
    for (py::handle element : value) {
      py::dict wrapper;
      wrapper[py::str(prefix + std::to_string(index++) + "]")] = element;
      kit::set_item(wrapper, kPathKey, path);
      check_entry(wrapper);
    }
    require_json_form(key, value, path);
    return;
  }
  if (is_callable(value)) refuse(key, path, "cannot by of type callable.");
  require_json_form(key, value, path);
}

// The row fields or columns of a container at `path`, with their paths made
// whole; items without a path are left out.
py::list with_whole_paths(py::handle items, py::handle path) {
  py::list whole;
  for (py::handle item : items) {
    if (!has(item, kPathKey)) continue;
    py::dict copy = steal_result(PyObject_CallOneArg(reinterpret_cast<PyObject*>(&PyDict_Type), item.ptr()));
    kit::set_item(copy, kPathKey, member_path(path, kit::str(item_of(item, kPathKey))));
    whole.append(copy);
  }
  return whole;
}

void check_entry(py::handle entry) {
  kit::RecursionGuard guard(" while checking the arguments of a form definition");
  // A layout group: only its content is checked.
  if (has(entry, kContentKey)) return check_entries(item_of(entry, kContentKey));
  if (!has(entry, kPathKey)) return;
  py::object path = item_of(entry, kPathKey);
  py::object type = get(entry, kTypeKey, py::none());
  if (type.equal(py::str("DynamicArray")))
    check_entries(with_whole_paths(item_of(entry, kArrayItemsKey), path));
  else if (type.equal(py::str("table")))
    check_entries(with_whole_paths(item_of(entry, kColumnFieldsKey), path));
  py::object pairs = PyDict_Check(entry.ptr()) ? steal_result(PyDict_Items(entry.ptr())) : entry.attr("items")();
  for (py::handle pair : pairs) {
    auto [key, value] = kit::unpack_pair(pair);
    check_argument(key, value, path);
  }
}

}  // namespace

void validate_field_names(py::handle entries) {
  static const kit::ModuleName reserved(kModuleName, "_PARAMS_BLACKLIST");
  check_names(entries, reserved.get());
}

void validate_field_types(py::handle entries) { check_entries(entries); }

}  // namespace hadrel::parametrization
