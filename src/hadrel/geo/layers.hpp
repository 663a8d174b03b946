// The layers of a 1-D soil layout as the cleaning operations (merge,
// re-chaining, thin-layer filter) read them: typed records whose attributes
// are read from the layer object when first needed, with the few Python
// lookups they need done once per class.
#pragma once

#include <unordered_map>
#include <utility>
#include <vector>

#include "hadrel/geo/numbers.hpp"
#include "kit/kit.hpp"

namespace hadrel::geo {

// |top_of_layer - bottom_of_layer| of a layer.
Number layer_thickness(py::handle layer);

// One layer of a layout. An attribute is read once, on first use; a layer
// whose class keeps SoilLayer's `thickness` has it computed here, any other
// is asked for it.
class Layer {
 public:
  Layer(py::handle object, bool computed_thickness)
      : object_(py::reinterpret_borrow<py::object>(object)), computed_thickness_(computed_thickness) {}

  const py::object& object() const { return object_; }
  const py::object& soil();
  const py::object& top();
  const py::object& bottom();
  const py::object& properties();
  const Number& thickness();
  // Sets the bottom level, on the layer object too.
  void set_bottom(const py::object& bottom);

 private:
  const py::object& read(py::object& field, const kit::InternedName& attribute);

  py::object object_, soil_, top_, bottom_, properties_;
  Number thickness_;
  bool has_thickness_ = false;
  bool computed_thickness_;
};

// Makes the records of layer objects, telling per class whether SoilLayer's
// thickness applies.
class LayerReader {
 public:
  LayerReader();
  Layer read(py::handle layer);
  std::vector<Layer> read_all(py::handle layers);

 private:
  py::object thickness_;
  std::vector<std::pair<PyTypeObject*, bool>> types_;
};

// a == b of two soils, as Python evaluates it. Soils whose classes keep
// Soil's equality compare their names here, without a call into Python; a
// soil's name is read once per operation.
class SoilEquality {
 public:
  SoilEquality();
  bool operator()(py::handle a, py::handle b);
  const py::object& name_of(py::handle soil);

 private:
  bool own_equality(PyTypeObject* type);

  py::object equality_;
  std::vector<std::pair<PyTypeObject*, bool>> types_;
  std::unordered_map<PyObject*, std::pair<py::object, py::object>> names_;  // soil -> (soil, name)
};

}  // namespace hadrel::geo
