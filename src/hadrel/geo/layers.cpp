// Typed reading of layout layers and soil equality.
#include "hadrel/geo/layers.hpp"

#include "hadrel/geo/geo.hpp"

namespace hadrel::geo {
namespace {

const kit::InternedName kSoil("soil"), kTop("top_of_layer"), kBottom("bottom_of_layer"),
    kProperties("properties"), kThickness("thickness"), kName("name"), kEq("__eq__");

// Whether `type` gives `attribute` as the very object `expected`; remembered per class.
bool class_keeps(std::vector<std::pair<PyTypeObject*, bool>>& known, PyTypeObject* type,
                 const kit::InternedName& attribute, const py::object& expected) {
  for (const auto& [seen, keeps] : known)
    if (seen == type) return keeps;
  bool keeps = attribute.of(reinterpret_cast<PyObject*>(type)).is(expected);
  known.emplace_back(type, keeps);
  return keeps;
}

}  // namespace

Number layer_thickness(py::handle layer) {
  return abs(Number::of(kTop.of(layer)) - Number::of(kBottom.of(layer)));
}

LayerReader::LayerReader() : thickness_(kThickness.of(name("SoilLayer"))) {}

bool LayerReader::own_thickness(PyTypeObject* type) { return class_keeps(types_, type, kThickness, thickness_); }

Layer LayerReader::read(py::handle layer) {
  Layer record{py::reinterpret_borrow<py::object>(layer), kSoil.of(layer), kTop.of(layer), kBottom.of(layer),
               kProperties.of(layer), Number()};
  record.thickness = own_thickness(Py_TYPE(layer.ptr()))
                         ? abs(Number::of(record.top) - Number::of(record.bottom))
                         : Number::of(kThickness.of(layer));
  return record;
}

std::vector<Layer> LayerReader::read_all(py::handle layers) {
  std::vector<Layer> records;
  for (py::handle layer : layers) records.push_back(read(layer));
  return records;
}

SoilEquality::SoilEquality() : equality_(kEq.of(name("Soil"))) {}

bool SoilEquality::own_equality(PyTypeObject* type) { return class_keeps(types_, type, kEq, equality_); }

bool SoilEquality::operator()(py::handle a, py::handle b) {
  PyTypeObject* left = Py_TYPE(a.ptr());
  PyTypeObject* right = Py_TYPE(b.ptr());
  if (!own_equality(left) || !own_equality(right))
    return kit::truthy(kit::steal(PyObject_RichCompare(a.ptr(), b.ptr(), Py_EQ)));
  // Python asks the right operand first when its class derives from the left one's.
  bool reflected = left != right && PyType_IsSubtype(right, left);
  py::object first = kName.of(reflected ? b : a), second = kName.of(reflected ? a : b);
  return kit::truthy(kit::steal(PyObject_RichCompare(first.ptr(), second.ptr(), Py_EQ)));
}

}  // namespace hadrel::geo
