// The keys under which the model finds the first equal point, curve, boundary
// or PL-line of a list (kit::FirstEqual): a value's key is equal to another's
// exactly when the values compare equal, so that finding one costs no walk
// over the list.
//
// A point compares its two coordinates, a curve its two points and a chain its
// curves in order; the key is a tuple of the coordinates so compared, led by
// the class whose __eq__ it stands for (a boundary and a PL-line with equal
// curves are equal). Only objects of the module's own classes, holding numbers
// of Python's own, get a key, and only while those classes still compare as
// they were made to; every other value is compared as the list would compare it.
#include <utility>
#include <vector>

#include "hadrel/external/dsettlement/model.hpp"
#include "kit/module_state.hpp"

namespace hadrel::external::dsettlement {
namespace {

const kit::InternedName kEq("__eq__"), kX("_x"), kY("_y"), kP1("_p1"), kP2("_p2"), kCurves("_curves");

// A class of the module and the __eq__ it was made with, both held for the
// process, so that no other object can come to stand at their addresses.
struct OwnClass {
  explicit OwnClass(const char* class_name) : name(class_name) {}
  const char* name;
  kit::ModuleObject type, eq;
};

OwnClass own_point{"_Point"}, own_curve{"_Curve"}, own_curve_list{"_CurveList"}, own_boundary{"_Boundary"},
    own_pl_line{"_PlLine"};

PyObject* eq_of(PyObject* type) { return kit::lookup_on_type(reinterpret_cast<PyTypeObject*>(type), kEq.text()); }

void remember(OwnClass& own) {
  own.type.keep(name(own.name));
  own.eq.keep(eq_of(own.type.ptr()));
}

// Whether objects of `own` still compare as they were made to: `comparing`, the
// class whose __eq__ they use, is bound under its name, where that __eq__ looks
// it up, and `own` still has that __eq__.
bool unchanged(const OwnClass& own, const OwnClass& comparing) {
  return name(comparing.name).ptr() == comparing.type.ptr() && eq_of(own.type.ptr()) == comparing.eq.ptr();
}

// object.<attribute>, or null when the object lacks it.
py::object attribute_or_null(py::handle object, const kit::InternedName& attribute) {
  PyObject* value = PyObject_GetAttr(object.ptr(), attribute.text());
  if (!value) {
    if (!PyErr_ExceptionMatches(PyExc_AttributeError)) throw py::error_already_set();
    PyErr_Clear();
  }
  return py::reinterpret_steal<py::object>(value);
}

bool has_class(py::handle value, const OwnClass& own) {
  return reinterpret_cast<PyObject*>(Py_TYPE(value.ptr())) == own.type.ptr();
}

// A key as it is made: the class it stands for, then the coordinates of each
// point in order. Two keys of one class are equal exactly when each pair of
// coordinates is, so a chain's key is flat: its curves' points in a row.
class KeyParts {
 public:
  explicit KeyParts(const OwnClass& comparing) {
    parts_.push_back(py::reinterpret_borrow<py::object>(comparing.type.get()));
  }

  // Adds the coordinates of `point`; false when they are not numbers of Python's own.
  bool add_point(py::handle point) {
    if (!has_class(point, own_point)) return false;
    py::object x = attribute_or_null(point, kX), y = attribute_or_null(point, kY);
    if (!x || !y || !kit::builtin_key(x) || !kit::builtin_key(y)) return false;
    parts_.push_back(std::move(x));
    parts_.push_back(std::move(y));
    return true;
  }

  bool add_curve(py::handle curve) {
    if (!has_class(curve, own_curve)) return false;
    py::object p1 = attribute_or_null(curve, kP1), p2 = attribute_or_null(curve, kP2);
    return p1 && p2 && add_point(p1) && add_point(p2);
  }

  py::object key() const {
    py::tuple key(parts_.size());
    for (std::size_t i = 0; i < parts_.size(); ++i) key[i] = parts_[i];
    return std::move(key);
  }

 private:
  std::vector<py::object> parts_;
};

py::object chain_key(py::handle chain) {
  py::object curves = attribute_or_null(chain, kCurves);
  if (!curves || !PyList_CheckExact(curves.ptr())) return py::object();
  KeyParts parts(own_curve_list);
  for (Py_ssize_t i = 0; i < PyList_GET_SIZE(curves.ptr()); ++i)
    if (!parts.add_curve(py::reinterpret_borrow<py::object>(PyList_GET_ITEM(curves.ptr(), i)))) return py::object();
  return parts.key();
}

// Which of the classes may be keyed, judged once for one index.
struct GeometryKey {
  bool points, curves, chains;

  py::object operator()(py::handle value) const {
    if (has_class(value, own_point)) {
      KeyParts parts(own_point);
      return points && parts.add_point(value) ? parts.key() : py::object();
    }
    if (has_class(value, own_curve)) {
      KeyParts parts(own_curve);
      return curves && parts.add_curve(value) ? parts.key() : py::object();
    }
    if (has_class(value, own_boundary) || has_class(value, own_pl_line))
      return chains ? chain_key(value) : py::object();
    return kit::builtin_key(value);
  }
};

}  // namespace

void remember_geometry_classes() {
  for (OwnClass* own : {&own_point, &own_curve, &own_curve_list, &own_boundary, &own_pl_line}) remember(*own);
}

kit::EqualityKey geometry_key() {
  GeometryKey key{};
  key.points = unchanged(own_point, own_point);
  key.curves = key.points && unchanged(own_curve, own_curve);
  key.chains = key.curves && unchanged(own_curve_list, own_curve_list) && unchanged(own_boundary, own_curve_list) &&
               unchanged(own_pl_line, own_curve_list);
  return key;
}

}  // namespace hadrel::external::dsettlement
