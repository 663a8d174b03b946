// Typed reading of layout layers and soil equality.
#include "hadrel/geo/layers.hpp"

#include <algorithm>

#include "hadrel/geo/geo.hpp"

namespace hadrel::geo {
namespace {

const kit::InternedName kEq("__eq__");

// Whether `type` gives `attribute` as the very object `expected`; remembered per class.
bool class_keeps(std::vector<std::pair<PyTypeObject*, bool>>& known, PyTypeObject* type,
                 const kit::InternedName& attribute, const py::object& expected) {
  for (const auto& [seen, keeps] : known)
    if (seen == type) return keeps;
  // The test is identity, not equality: a class that overrides the attribute yields another object
  // and so loses the shortcut. The answer is stored, so a class changed afterwards keeps its first
  // answer for as long as this list lives.
  bool keeps = attribute.of(reinterpret_cast<PyObject*>(type)).is(expected);
  known.emplace_back(type, keeps);
  return keeps;
}

}  // namespace

Number layer_thickness(py::handle layer) {
  return abs(Number::of(kTop.of(layer)) - Number::of(kBottom.of(layer)));
}

const py::object& Layer::read(py::object& field, const kit::InternedName& attribute) {
  // A null field means not read yet. Python's None is a non-null object, so an attribute that is
  // None is also remembered and not read again.
  if (!field) field = attribute.of(object_);
  return field;
}

const py::object& Layer::soil() { return read(soil_, kSoil); }
const py::object& Layer::top() { return read(top_, kTop); }
const py::object& Layer::bottom() { return read(bottom_, kBottom); }
const py::object& Layer::properties() { return read(properties_, kProperties); }

const Number& Layer::thickness() {
  if (!has_thickness_) {
    // Going through top() and bottom() uses the remembered levels, including a bottom stored by
    // set_bottom. A top of 0 and a bottom of -3 give 3.
    thickness_ = computed_thickness_ ? abs(Number::of(top()) - Number::of(bottom()))
                                     : Number::of(kThickness.of(object_));
    has_thickness_ = true;
  }
  return thickness_;
}

void Layer::set_bottom(const py::object& bottom) {
  // The layer object is changed first: if its setter fails, the exception leaves before the record
  // changes.
  if (PyObject_SetAttr(object_.ptr(), kBottom.text(), bottom.ptr()) != 0) throw py::error_already_set();
  bottom_ = bottom;
  // The merge weights properties by thickness, so the old value must go. When a layer from 0 to -1
  // takes over a bottom of -3, its weight against the next layer of the run has to be 3, not 1.
  has_thickness_ = false;
}

LayerReader::LayerReader() : thickness_(kThickness.of(name("SoilLayer"))) {}

Layer LayerReader::read(py::handle layer) {
  return Layer(layer, class_keeps(types_, Py_TYPE(layer.ptr()), kThickness, thickness_));
}

std::vector<Layer> LayerReader::read_all(py::handle layers) {
  // A copy: reading a layer of a new class looks up its `thickness`, which may run app code.
  py::tuple items = kit::held_sequence(layers, "the layers must be a sequence");
  std::vector<Layer> records;
  records.reserve(items.size());
  for (py::handle item : items) records.push_back(read(item));
  return records;
}

SoilEquality::SoilEquality() : equality_(kEq.of(name("Soil"))) {}

bool SoilEquality::own_equality(PyTypeObject* type) { return class_keeps(types_, type, kEq, equality_); }

const py::object& SoilEquality::name_of(py::handle soil) {
  auto found = names_.find(soil.ptr());
  // The key is only an address, so the entry also holds a reference to the soil. Without it a soil
  // could be freed and its address taken by another one, which would then be given the wrong name.
  if (found == names_.end())
    found = names_.emplace(soil.ptr(), std::make_pair(py::reinterpret_borrow<py::object>(soil), kName.of(soil))).first;
  return found->second.second;
}

bool SoilEquality::operator()(py::handle a, py::handle b) {
  PyTypeObject* left = Py_TYPE(a.ptr());
  PyTypeObject* right = Py_TYPE(b.ptr());
  // One class with its own __eq__ is enough to leave the comparison to Python, since that method
  // may look at more than the name.
  if (!own_equality(left) || !own_equality(right))
    return kit::truthy(kit::steal(PyObject_RichCompare(a.ptr(), b.ptr(), Py_EQ)));
  // Python asks the right operand first when its class derives from the left one's.
  bool reflected = left != right && PyType_IsSubtype(right, left);
  const py::object& first = name_of(reflected ? b : a);
  // This call may add an entry to the map while `first` still refers into it. That works because
  // an unordered_map does not move its elements when it grows.
  const py::object& second = name_of(reflected ? a : b);
  // One and the same plain str equals itself, so no comparison is needed. A str subclass may
  // define its own __eq__ and therefore takes the full path.
  if (first.is(second) && PyUnicode_CheckExact(first.ptr())) return true;
  return kit::truthy(kit::steal(PyObject_RichCompare(first.ptr(), second.ptr(), Py_EQ)));
}

}  // namespace hadrel::geo
