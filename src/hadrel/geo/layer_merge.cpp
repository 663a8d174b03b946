// Merging adjacent layers of one soil and re-chaining the levels of a layout.
//
// The merge reads the layers once into typed records and walks them in C++:
// each run of layers of equal soil collapses into its top layer, whose
// numeric properties become the thickness-weighted means of the run. A pair
// is checked whole before anything of it changes, so a pair that cannot merge
// leaves both layers as they were; pairs merged before it stay merged.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "hadrel/geo/geo.hpp"
#include "hadrel/geo/layers.hpp"

namespace hadrel::geo {
namespace {

const kit::InternedName kKeys("keys");

// Whether a mapping is a dict, or a subclass such as Munch that keeps dict's
// item access and iteration: such a mapping is read and written through the
// dict API directly. Remembered per class.
class PlainDicts {
 public:
  bool operator()(py::handle mapping) {
    PyTypeObject* type = Py_TYPE(mapping.ptr());
    if (type == &PyDict_Type) return true;
    if (!PyDict_Check(mapping.ptr())) return false;
    for (const auto& [seen, plain] : types_)
      if (seen == type) return plain;
    py::handle dict_type(reinterpret_cast<PyObject*>(&PyDict_Type)), own(reinterpret_cast<PyObject*>(type));
    bool plain = true;
    for (const char* member : {"__getitem__", "__setitem__", "__iter__", "keys"})
      plain = plain && own.attr(member).is(dict_type.attr(member));
    types_.emplace_back(type, plain);
    return plain;
  }

 private:
  std::vector<std::pair<PyTypeObject*, bool>> types_;
};

py::list keys_of(py::handle properties) { return new_list(kKeys.of(properties)()); }

[[noreturn]] void raise_unshared(py::handle upper, py::handle lower) {
  kit::raise(PyExc_AttributeError,
             "Cannot merge layers: layers do not share all properties. First layer properties: \n" +
                 kit::repr(keys_of(upper)) + ", \n second layer properties: \n" + kit::repr(keys_of(lower)));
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

// The merged property values of a pair, key by key in the upper layer's order.
// The key sets are compared first and every value is worked out before any is
// stored, so a pair that cannot merge keeps its values.
class PropertyMerge {
 public:
  void merge(Layer& upper, Layer& lower) {
    pairs_.clear();
    py::handle above = upper.properties(), below = lower.properties();
    bool plain = plain_dict_(above) && plain_dict_(below);
    if (plain) {
      if (PyDict_GET_SIZE(above.ptr()) != PyDict_GET_SIZE(below.ptr())) raise_unshared(above, below);
      // Held before the look-up: finding a key may call its __eq__, which may change either dict.
      for (auto& [key, x] : kit::held_items(above)) {
        PyObject* y = PyDict_GetItemWithError(below.ptr(), key.ptr());
        if (!y) {
          if (PyErr_Occurred()) throw py::error_already_set();
          raise_unshared(above, below);
        }
        pairs_.push_back({std::move(key), std::move(x), py::reinterpret_borrow<py::object>(y)});
      }
    } else {
      py::list upper_keys = keys_of(above), lower_keys = keys_of(below);
      py::object upper_set = kit::steal(PySet_New(upper_keys.ptr()));
      py::object lower_set = kit::steal(PySet_New(lower_keys.ptr()));
      if (!kit::truthy(kit::steal(PyObject_RichCompare(upper_set.ptr(), lower_set.ptr(), Py_EQ))))
        raise_unshared(above, below);
      for (py::handle key : upper_keys)
        pairs_.push_back({py::reinterpret_borrow<py::object>(key), above[key], below[key]});
    }
    const Number& t1 = upper.thickness();
    const Number& t2 = lower.thickness();
    for (Values& values : pairs_) values.merged = merged_value(values.key, values.upper, values.lower, t1, t2);
    for (const Values& values : pairs_) {
      int stored = plain ? PyDict_SetItem(above.ptr(), values.key.ptr(), values.merged.ptr())
                         : PyObject_SetItem(above.ptr(), values.key.ptr(), values.merged.ptr());
      if (stored != 0) throw py::error_already_set();
    }
  }

 private:
  struct Values {
    py::object key, upper, lower, merged;
  };
  std::vector<Values> pairs_;  // kept between pairs to reuse its storage
  PlainDicts plain_dict_;
};

void merge_adjacent_same_soil_layers(py::handle layout) {
  py::object layers = kLayers.of(layout);
  // The layers as they stand now; the records read from them only what a step needs.
  py::list items = new_list(layers);
  Py_ssize_t count = PyList_GET_SIZE(items.ptr());
  if (count < 2) return;
  LayerReader reader;
  SoilEquality equal;
  PropertyMerge properties;
  std::vector<bool> joined(static_cast<std::size_t>(count), false);  // joined into the layer above
  bool any_joined = false;
  auto commit = [&] {
    if (!any_joined) return;
    py::list remaining;
    for (Py_ssize_t index = 0; index < count; ++index)
      if (!joined[static_cast<std::size_t>(index)]) remaining.append(PyList_GET_ITEM(items.ptr(), index));
    layers[py::slice(py::none(), py::none(), py::none())] = remaining;
  };
  try {
    Layer above = reader.read(PyList_GET_ITEM(items.ptr(), 0));
    for (Py_ssize_t next = 1; next < count; ++next) {
      Layer below = reader.read(PyList_GET_ITEM(items.ptr(), next));
      if (!equal(above.soil(), below.soil())) {
        above = std::move(below);
        continue;
      }
      if (!is_none(above.properties())) properties.merge(above, below);
      above.set_bottom(below.bottom());
      joined[static_cast<std::size_t>(next)] = true;
      any_joined = true;
    }
  } catch (py::error_already_set&) {
    commit();
    throw;
  }
  commit();
}

void update_bottom_depth(py::handle layout) {
  py::object layers = kLayers.of(layout);
  double rel = kRelativeTolerance.get().cast<double>();
  double abs = kAbsoluteTolerance.get().cast<double>();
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
