// _serialize_params: parameter values as app code holds them (colours, dates,
// geographic shapes, entities, stored files, numpy values ...) turned into the
// plain data that a JSON encoder accepts, the form in which the platform stores
// them. The input is never changed: lists and mappings are new, plain leaves
// are placed as they are.
#include <cmath>
#include <optional>

#include "hadrel/parametrization/constraint_support.hpp"

namespace hadrel::parametrization {
namespace {

// A typed value and the field class whose writer gives its stored form.
struct TypedKind {
  const kit::ModuleName& kind;
  const kit::ModuleName& field;
  bool write_again;  // the writer's result may itself hold values to convert (a NaN coordinate)
};

const kit::ModuleName kAutodeskFileField(kModuleName, "AutodeskFileField"),
    kChatConversation(kModuleName, "ChatConversation"), kChat(kModuleName, "Chat"),
    kColorField(kModuleName, "ColorField"), kGeoPoint(kModuleName, "GeoPoint"),
    kGeoPolyline(kModuleName, "GeoPolyline"), kGeoPolylineField(kModuleName, "GeoPolylineField"),
    kGeoPolygon(kModuleName, "GeoPolygon"), kGeoPolygonField(kModuleName, "GeoPolygonField"),
    kEntity(kModuleName, "Entity"), kEntityOptionField(kModuleName, "_EntityOptionField"),
    kFileField(kModuleName, "FileField");

// In the order in which values are tested: the first kind that matches decides.
const TypedKind kTypedKinds[] = {
    {kAutodeskFile, kAutodeskFileField, true},
    {kChatConversation, kChat, true},
    {kColor, kColorField, true},
    {kGeoPoint, kGeoPointField, true},
    {kGeoPolyline, kGeoPolylineField, true},
    {kGeoPolygon, kGeoPolygonField, true},
    {kEntity, kEntityOptionField, false},
    {kFileResource, kFileField, false},
};

bool is_instance_of(py::handle value, py::handle cls) {
  int result = PyObject_IsInstance(value.ptr(), cls.ptr());
  if (result < 0) throw py::error_already_set();
  return result == 1;
}

// The conversion of one call. numpy and the date type are read from the
// module when the first value needs them.
class Writer {
 public:
  py::object write(py::handle value) {
    PyObject* raw = value.ptr();
    PyTypeObject* type = Py_TYPE(raw);
    // Plain JSON values, by far the most common leaves; no typed kind is one of them.
    if (raw == Py_None || type == &PyUnicode_Type || type == &PyLong_Type || type == &PyBool_Type)
      return py::reinterpret_borrow<py::object>(value);
    if (type == &PyFloat_Type) return without_nan(value);
    if (type == &PyDict_Type) return write_mapping(value);
    if (type == &PyList_Type) return write_list(value);
    return write_object(value);
  }

  py::dict write_pairs(py::handle pairs) {
    py::dict written;
    for (py::handle pair : pairs) {
      auto [key, item] = kit::unpack_pair(pair);
      if (PyDict_SetItem(written.ptr(), key.ptr(), write(item).ptr()) != 0) throw py::error_already_set();
    }
    return written;
  }

 private:
  struct Numpy {
    py::object ndarray, floating, integer, isnan, asarray;
  };

  static py::object without_nan(py::handle number) {
    return std::isnan(PyFloat_AS_DOUBLE(number.ptr())) ? py::none() : py::reinterpret_borrow<py::object>(number);
  }

  py::object write_mapping(py::handle mapping) {
    kit::RecursionGuard guard(" while serializing parameters");
    if (!PyDict_CheckExact(mapping.ptr())) return write_pairs(mapping.attr("items")());
    py::dict written;
    Py_ssize_t position = 0;
    PyObject *raw_key, *raw_item;
    while (PyDict_Next(mapping.ptr(), &position, &raw_key, &raw_item)) {
      // Owned: a writer of a typed value is app code and may change the mapping.
      py::object key = py::reinterpret_borrow<py::object>(raw_key);
      py::object item = py::reinterpret_borrow<py::object>(raw_item);
      if (PyDict_SetItem(written.ptr(), key.ptr(), write(item).ptr()) != 0) throw py::error_already_set();
    }
    return std::move(written);
  }

  py::object write_list(py::handle sequence) {
    kit::RecursionGuard guard(" while serializing parameters");
    py::list written;
    if (PyList_CheckExact(sequence.ptr())) {
      for (Py_ssize_t i = 0; i < PyList_GET_SIZE(sequence.ptr()); ++i)
        written.append(write(py::reinterpret_borrow<py::object>(PyList_GET_ITEM(sequence.ptr(), i))));
    } else {
      for (py::handle item : sequence) written.append(write(item));
    }
    return std::move(written);
  }

  // A value converted by app code or by numpy is written in the place of the
  // original; the conversion may give back the original itself (an array that
  // holds itself), so each one counts as one level of nesting.
  py::object write_converted(py::handle converted) {
    kit::RecursionGuard guard(" while serializing parameters");
    return write(converted);
  }

  py::object write_object(py::handle value) {
    for (const TypedKind& typed : kTypedKinds) {
      if (!is_instance_of(value, typed.kind.get())) continue;
      py::object stored = typed.field.get().attr("_serialize_param")(value);
      return typed.write_again ? write_converted(stored) : stored;
    }
    if (PyList_Check(value.ptr())) return write_list(value);
    if (PyTuple_Check(value.ptr())) return write_list(kit::steal(PySequence_List(value.ptr())));
    if (PyDict_Check(value.ptr())) return write_mapping(value);
    const Numpy& np = numpy();
    if (is_instance_of(value, np.ndarray)) return write_converted(value.attr("tolist")());
    // Plain numbers, with the NaN test that every other number gets: NaN is no JSON.
    if (is_instance_of(value, np.floating)) return without_nan(kit::steal(PyNumber_Float(value.ptr())));
    if (is_instance_of(value, np.integer)) return kit::steal(PyNumber_Long(value.ptr()));
    if (is_instance_of(value, date_type())) return value.attr("isoformat")();
    return write_other(value, np);
  }

  // Any other value is tested for NaN as numpy reads it. What numpy reads
  // element-wise (a pandas Series, a range) is converted element by element as
  // an array is, so that one NaN in it becomes None in its place.
  py::object write_other(py::handle value, const Numpy& np) {
    PyObject* tested = PyObject_CallOneArg(np.isnan.ptr(), value.ptr());
    if (!tested) {
      if (!PyErr_ExceptionMatches(PyExc_TypeError)) throw py::error_already_set();
      PyErr_Clear();
      return py::reinterpret_borrow<py::object>(value);
    }
    py::object nan = py::reinterpret_steal<py::object>(tested);
    if (dimensions(nan) > 0) return write_converted(np.asarray(value).attr("tolist")());
    if (kit::truthy(nan.attr("any")())) return py::none();
    return py::reinterpret_borrow<py::object>(value);
  }

  static long dimensions(py::handle array) {
    static const kit::InternedName ndim("ndim");
    PyObject* found = PyObject_GetAttr(array.ptr(), ndim.text());
    if (!found) {
      if (!PyErr_ExceptionMatches(PyExc_AttributeError)) throw py::error_already_set();
      PyErr_Clear();
      return 0;
    }
    long count = PyLong_AsLong(kit::steal(found).ptr());
    if (count == -1 && PyErr_Occurred()) throw py::error_already_set();
    return count;
  }

  const Numpy& numpy() {
    if (!numpy_) {
      py::object module = kNumpy.get();
      numpy_ = Numpy{module.attr("ndarray"), module.attr("floating"), module.attr("integer"), module.attr("isnan"),
                     module.attr("asarray")};
    }
    return *numpy_;
  }

  py::handle date_type() {
    if (!date_type_) date_type_ = kDatetime.get().attr("date");
    return date_type_;
  }

  std::optional<Numpy> numpy_;
  py::object date_type_;
};

}  // namespace

void define_params_serialization(const kit::Module& module) {
  module.def("_serialize_params", "(params: Union[dict, Munch]) -> dict",
             [](const kit::Args& args) { return Writer().write_pairs(args[0].attr("items")()); });
}

}  // namespace hadrel::parametrization
