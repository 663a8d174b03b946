// Merging adjacent layers of one soil and re-chaining the levels of a layout.
//
// The merge reads the layers once into typed records and walks them in C++:
// each run of layers of equal soil collapses into its top layer, whose
// numeric properties become the thickness-weighted means of the run. A pair
// is checked whole before anything of it changes, so a pair that cannot merge
// leaves both layers as they were; pairs merged before it stay merged.
#include <cstddef>
#include <string>
#include <vector>

#include "hadrel/geo/geo.hpp"
#include "hadrel/geo/layers.hpp"

namespace hadrel::geo {
namespace {

const kit::InternedName kLayers("layers"), kTop("top_of_layer"), kBottom("bottom_of_layer"), kKeys("keys");

py::list keys_of(py::handle properties) {
  if (PyDict_Check(properties.ptr())) return py::reinterpret_steal<py::list>(kit::steal(PyDict_Keys(properties.ptr())).release());
  return new_list(kKeys.of(properties)());
}

bool same_keys(py::handle upper, const py::list& upper_keys, py::handle lower, const py::list& lower_keys) {
  if (PyDict_Check(upper.ptr()) && PyDict_Check(lower.ptr())) {
    if (py::len(upper_keys) != py::len(lower_keys)) return false;
    for (py::handle key : upper_keys) {
      int found = PyDict_Contains(lower.ptr(), key.ptr());
      if (found < 0) throw py::error_already_set();
      if (!found) return false;
    }
    return true;
  }
  py::object upper_set = kit::steal(PySet_New(upper_keys.ptr())), lower_set = kit::steal(PySet_New(lower_keys.ptr()));
  return kit::truthy(kit::steal(PyObject_RichCompare(upper_set.ptr(), lower_set.ptr(), Py_EQ)));
}

py::object merged_value(py::handle key, py::handle x, py::handle y, const Number& t1, const Number& t2) {
  PyObject* raw = x.ptr();
  if (PyBool_Check(raw) || PyUnicode_Check(raw)) {
    if (kit::truthy(kit::steal(PyObject_RichCompare(raw, y.ptr(), Py_NE))))
      kit::raise(PyExc_ValueError, "Cannot merge layers: values for property '" + kit::str(key) + "' do not match ('" +
                                       kit::str(x) + "' != '" + kit::str(y) + "').");
    return py::reinterpret_borrow<py::object>(x);
  }
  if (PyLong_Check(raw) || PyFloat_Check(raw)) {
    Number upper = t1 * Number::of(x);
    Number lower = t2 * Number::of(y);
    Number sum = upper + lower;
    Number weight = t1 + t2;
    return (sum / weight).object();
  }
  kit::raise(PyExc_NotImplementedError, "Cannot merge layers: values of property '" + kit::str(key) +
                                            "' are of type '" + kit::str(py::type::of(x)) +
                                            "', which is not supported.");
}

// Joins `lower` into `upper`: the merged property values, then the bottom.
void merge_pair(Layer& upper, const Layer& lower, LayerReader& reader) {
  if (!is_none(upper.properties)) {
    py::list upper_keys = keys_of(upper.properties);
    py::list lower_keys = keys_of(lower.properties);
    if (!same_keys(upper.properties, upper_keys, lower.properties, lower_keys))
      kit::raise(PyExc_AttributeError,
                 "Cannot merge layers: layers do not share all properties. First layer properties: \n" +
                     kit::repr(upper_keys) + ", \n second layer properties: \n" + kit::repr(lower_keys));
    std::vector<py::object> values;
    values.reserve(py::len(upper_keys));
    for (py::handle key : upper_keys) {
      py::object x = upper.properties[key], y = lower.properties[key];
      values.push_back(merged_value(key, x, y, upper.thickness, lower.thickness));
    }
    std::size_t i = 0;
    for (py::handle key : upper_keys)
      if (PyObject_SetItem(upper.properties.ptr(), key.ptr(), values[i++].ptr()) != 0) throw py::error_already_set();
  }
  upper.object.attr("bottom_of_layer") = lower.bottom;
  upper = reader.read(upper.object);
}

void merge_adjacent_same_soil_layers(py::handle layout) {
  py::object layers = kLayers.of(layout);
  LayerReader reader;
  std::vector<Layer> records = reader.read_all(layers);
  if (records.size() < 2) return;
  SoilEquality equal;
  std::vector<std::size_t> kept{0};
  std::size_t joined = 0;
  auto commit = [&] {
    if (joined == 0) return;
    py::list remaining;
    for (std::size_t index : kept) remaining.append(records[index].object);
    // Every layer after the last one looked at stays too.
    for (std::size_t index = kept.back() + 1; index < records.size(); ++index)
      if (records[index].object) remaining.append(records[index].object);
    layers[py::slice(py::none(), py::none(), py::none())] = remaining;
  };
  try {
    for (std::size_t next = 1; next < records.size(); ++next) {
      Layer& upper = records[kept.back()];
      if (!equal(upper.soil, records[next].soil)) {
        kept.push_back(next);
        continue;
      }
      merge_pair(upper, records[next], reader);
      records[next].object = py::object();  // joined into the layer above
      ++joined;
    }
  } catch (py::error_already_set&) {
    commit();
    throw;
  }
  commit();
}

void update_bottom_depth(py::handle layout) {
  py::object layers = kLayers.of(layout);
  double rel = kit::module_attribute("hadrel.core", "ISCLOSE_RTOL").cast<double>();
  double abs = kit::module_attribute("hadrel.core", "ISCLOSE_ATOL").cast<double>();
  Py_ssize_t count = py::len(layers);
  for (Py_ssize_t i = 0; i + 1 < count; ++i) {
    py::object upper = layers[py::int_(i)];
    py::object top = kTop.of(py::object(layers[py::int_(i + 1)]));
    double bottom_value = PyFloat_AsDouble(kBottom.of(upper).ptr());
    if (bottom_value == -1.0 && PyErr_Occurred()) throw py::error_already_set();
    double top_value = PyFloat_AsDouble(top.ptr());
    if (top_value == -1.0 && PyErr_Occurred()) throw py::error_already_set();
    if (!is_close(bottom_value, top_value, rel, abs)) upper.attr("bottom_of_layer") = top;
  }
}

}  // namespace

void add_layer_merge(kit::ClassBuilder& layout) {
  layout
      .method(
          "update_layers", "(self) -> None",
          [](const kit::Args& args) {
            py::handle self = args[0];
            self.attr("_merge_adjacent_same_soil_layers")();
            self.attr("_update_bottom_depth")();
            return py::object();
          },
          "Merges adjacent layers of the same soil, then re-chains the levels so that every layer "
          "ends where the next one begins.")
      .method(
          "_update_bottom_depth", "(self) -> None",
          [](const kit::Args& args) {
            update_bottom_depth(args[0]);
            return py::object();
          },
          "Sets the bottom of every layer but the last to the top of the layer below it, unless the "
          "two are already close.")
      .method(
          "_merge_adjacent_same_soil_layers", "(self) -> None",
          [](const kit::Args& args) {
            merge_adjacent_same_soil_layers(args[0]);
            return py::object();
          },
          "Joins every run of adjacent layers of equal soil into its top layer; numeric properties "
          "become thickness-weighted means, booleans and texts must agree.");
}

}  // namespace hadrel::geo
