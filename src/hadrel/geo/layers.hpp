// The layers of a 1-D soil layout as the cleaning operations (merge,
// re-chaining, thin-layer filter) read them: typed records made once per
// operation, with the few Python lookups they need done once per class.
#pragma once

#include <utility>
#include <vector>

#include "hadrel/geo/numbers.hpp"
#include "kit/kit.hpp"

namespace hadrel::geo {

// |top_of_layer - bottom_of_layer| of a layer.
Number layer_thickness(py::handle layer);

struct Layer {
  py::object object;
  py::object soil;
  py::object top;
  py::object bottom;
  py::object properties;
  Number thickness;
};

// Reads layers; a layer whose class keeps SoilLayer's `thickness` has it
// computed here, any other is asked for it.
class LayerReader {
 public:
  LayerReader();
  Layer read(py::handle layer);
  std::vector<Layer> read_all(py::handle layers);

 private:
  bool own_thickness(PyTypeObject* type);

  py::object thickness_;
  std::vector<std::pair<PyTypeObject*, bool>> types_;
};

// a == b of two soils, as Python evaluates it. Soils whose classes keep
// Soil's equality compare their names here, without a call into Python.
class SoilEquality {
 public:
  SoilEquality();
  bool operator()(py::handle a, py::handle b);

 private:
  bool own_equality(PyTypeObject* type);

  py::object equality_;
  std::vector<std::pair<PyTypeObject*, bool>> types_;
};

}  // namespace hadrel::geo
