// The thin-layer filter of a 1-D soil layout.
//
// Consecutive layers thinner than the minimum form blocks. A block whose span
// reaches the minimum becomes one layer of its dominant soil (the largest
// summed thickness, the earliest on a tie) with the properties of that soil's
// thickest layer in the block; a shorter block disappears under a neighbour
// stretched over it. All replacements are worked out on typed records before
// the layout changes, so a failure leaves the layout as it was.
#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hadrel/geo/geo.hpp"
#include "hadrel/geo/layers.hpp"
#include "kit/module_state.hpp"

namespace hadrel::geo {
namespace {

const kit::InternedName kStart("start_index"), kEnd("end_index"),
    kNewLayer("new_layer");

// The function object that the module defines under the block function's
// name; a rebinding of that name by an app or a test is called instead.
kit::ModuleObject kOwnBlockFunction;

// What the new layer of a record is made from. It is made only when needed:
// a record that a later block takes over never makes one.
struct NewLayer {
  py::object soil, top, bottom, properties;
};

struct Replacement {
  std::size_t start = 0;
  std::size_t end = 0;  // one past the last layer replaced
  NewLayer made_from;
  py::object new_layer;  // null until made
};

// A record as a rebound block function returned it: its indexes are the app's
// values, whatever they are.
struct AppRecord {
  py::object start, end, new_layer;
};

// Works out the replacement record of one block of thin layers.
class BlockReplacer {
 public:
  using LayerAt = std::function<Layer(std::size_t)>;
  // The parts of the last record so far when that record ends at `start`, else null.
  using LastEndingAt = std::function<const NewLayer*(std::size_t start)>;

  BlockReplacer(LayerAt layer_at, Number min_layer_thickness)
      : layer_at_(std::move(layer_at)), min_(std::move(min_layer_thickness)), soil_layer_(name("SoilLayer")) {}

  static Number span(const std::vector<Layer*>& block) {
    return abs(Number::of(block.front()->top()) - Number::of(block.back()->bottom()));
  }

  // The record for `block`, the layers `start` up to `end` (exclusive). The
  // last record so far is asked for only by a short block below the top. When
  // the block only extends that record, `takes_its_place` is set: the new
  // record replaces it and starts where it starts, which the caller fills in.
  Replacement replace(const std::vector<Layer*>& block, std::size_t start, std::size_t end,
                      const LastEndingAt& last_ending_at, bool& takes_its_place) {
    takes_its_place = false;
    Layer& first = *block.front();
    Layer& last = *block.back();
    if (span(block) >= min_) {
      Layer& model = thickest_of_dominant_soil(block);
      return {start, end, {model.soil(), first.top(), last.bottom(), model.properties()}, {}};
    }
    if (start == 0) {
      Layer below = layer_at_(end);
      return {start, end + 1, {below.soil(), first.top(), below.bottom(), below.properties()}, {}};
    }
    if (const NewLayer* stretched = last_ending_at(start)) {
      takes_its_place = true;
      return {0, end, {stretched->soil, stretched->top, last.bottom(), stretched->properties}, {}};
    }
    Layer above = layer_at_(start - 1);
    return {start - 1, end, {above.soil(), above.top(), last.bottom(), above.properties()}, {}};
  }

  // The record's new layer, made now if it was not yet.
  const py::object& new_layer(Replacement& replacement) const {
    if (!replacement.new_layer) {
      const NewLayer& from = replacement.made_from;
      replacement.new_layer = soil_layer_(from.soil, from.top, from.bottom, from.properties);
    }
    return replacement.new_layer;
  }

 private:
  Layer& thickest_of_dominant_soil(const std::vector<Layer*>& block) {
    std::vector<py::object> soils;  // distinct, in order of first appearance
    for (Layer* layer : block) {
      const py::object& soil = layer->soil();
      bool known = false;
      for (const py::object& other : soils)
        if (other.is(soil) || equal_(other, soil)) {
          known = true;
          break;
        }
      if (!known) soils.push_back(soil);
    }
    // Summed thickness per soil name, in the order of the distinct soils.
    std::vector<std::pair<py::object, Number>> totals;
    auto entry = [&totals](py::handle soil_name) -> std::pair<py::object, Number>* {
      for (auto& total : totals)
        if (same_name(total.first, soil_name)) return &total;
      return nullptr;
    };
    for (const py::object& soil : soils) {
      const py::object& soil_name = equal_.name_of(soil);
      if (auto* total = entry(soil_name)) total->second = Number::of(py::float_(0.0));
      else totals.emplace_back(soil_name, Number::of(py::float_(0.0)));
    }
    for (Layer* layer : block) {
      const py::object& soil_name = equal_.name_of(layer->soil());
      auto* total = entry(soil_name);
      if (!total) kit::raise_instance(kit::steal(PyObject_CallOneArg(PyExc_KeyError, soil_name.ptr())));
      total->second = total->second + layer->thickness();
    }
    const auto* dominant = &totals.front();
    for (const auto& total : totals)
      if (total.second > dominant->second) dominant = &total;
    // A name or a soil that does not equal itself (NaN, an app's __eq__) can leave
    // either search without a match: there is then no layer to take the new one from.
    py::object dominant_soil;
    for (const py::object& soil : soils)
      if (kit::truthy(kit::steal(PyObject_RichCompare(equal_.name_of(soil).ptr(), dominant->first.ptr(), Py_EQ)))) {
        dominant_soil = soil;
        break;
      }
    if (!dominant_soil)
      kit::raise(PyExc_ValueError, "Cannot filter layers: no soil of the block has a name equal to the dominant name");
    Layer* thickest = nullptr;
    for (Layer* layer : block)
      if (equal_(layer->soil(), dominant_soil) && (!thickest || layer->thickness() > thickest->thickness()))
        thickest = layer;
    if (!thickest)
      kit::raise(PyExc_ValueError, "Cannot filter layers: no layer of the block holds a soil equal to the dominant soil");
    return *thickest;
  }

  // Names as the keys of a dict match them: the same object, or equal.
  static bool same_name(py::handle a, py::handle b) {
    int same = PyObject_RichCompareBool(a.ptr(), b.ptr(), Py_EQ);
    if (same < 0) throw py::error_already_set();
    return same == 1;
  }

  LayerAt layer_at_;
  Number min_;
  py::object soil_layer_;
  SoilEquality equal_;
};

// A record of a rebound block function, its keys read now, before any record is applied.
AppRecord app_record(py::handle record) {
  return {item(record, kStart), item(record, kEnd), item(record, kNewLayer)};
}

// The layers with the records of a rebound block function applied from the
// last to the first, each as on a list: the layers from "start_index" up to
// "end_index" removed, then the new layer inserted at "start_index". The list's
// own slicing and insertion read the app's indexes, so any index is bounded
// and normalised as a list does, and a value that is no index fails as there.
py::list with_app_records(py::list layers, const std::vector<AppRecord>& records) {
  for (auto record = records.rbegin(); record != records.rend(); ++record) {
    py::object replaced = kit::steal(PySlice_New(record->start.ptr(), record->end.ptr(), nullptr));
    if (PyObject_DelItem(layers.ptr(), replaced.ptr()) != 0) throw py::error_already_set();
    layers.attr("insert")(record->start, record->new_layer);
  }
  return layers;
}

void filter_layers_on_thickness(py::handle layout, py::handle min_layer_thickness) {
  py::object layers = kLayers.of(layout);
  LayerReader reader;
  std::vector<Layer> records = reader.read_all(layers);
  Number min = Number::of(min_layer_thickness);
  // A layer's index is that of the first entry that is that very object.
  std::unordered_map<PyObject*, std::size_t> first_index;
  for (std::size_t i = 0; i < records.size(); ++i) first_index.emplace(records[i].object().ptr(), i);

  // An app's comparison may answer the span test differently when the block is
  // replaced, and so ask for a neighbour past the end, as a list would refuse it.
  BlockReplacer replacer(
      [&records](std::size_t i) {
        if (i >= records.size()) kit::raise(PyExc_IndexError, "list index out of range");
        return records[i];
      },
      min);
  py::object block_function = name("_get_replacement_dict_from_soil_layer_block");
  bool own = block_function.ptr() == kOwnBlockFunction.ptr();
  std::vector<Replacement> replacements;
  py::list replacement_dicts;  // the records a rebound block function keeps
  auto last_ending_at = [&replacements](std::size_t start) -> const NewLayer* {
    return !replacements.empty() && replacements.back().end == start ? &replacements.back().made_from : nullptr;
  };

  std::vector<Layer*> block;
  auto close = [&] {
    std::size_t start = first_index.at(block.front()->object().ptr());
    std::size_t end = first_index.at(block.back()->object().ptr()) + 1;
    // A short block that is the whole layout has no neighbour to stretch over it: it stays.
    bool whole_layout = start == 0 && end == records.size();
    if (whole_layout && !(BlockReplacer::span(block) >= min)) {
      block.clear();
      return;
    }
    if (own) {
      bool takes_its_place = false;
      Replacement made = replacer.replace(block, start, end, last_ending_at, takes_its_place);
      if (takes_its_place) {
        made.start = replacements.back().start;
        replacements.pop_back();
      }
      replacements.push_back(std::move(made));
    } else {
      py::list block_layers;
      for (Layer* layer : block) block_layers.append(layer->object());
      replacement_dicts.append(block_function(block_layers, layers, min_layer_thickness, replacement_dicts));
    }
    block.clear();
  };
  for (Layer& layer : records) {
    if (!block.empty() && BlockReplacer::span(block) >= min) close();
    if (layer.thickness() < min) block.push_back(&layer);
    else if (!block.empty()) close();
  }
  if (!block.empty()) close();
  if (!own) {
    std::vector<AppRecord> app_records;
    // A copy: the block function may keep the list it was handed and change it while a record is read.
    for (py::handle record : py::tuple(replacement_dicts)) app_records.push_back(app_record(record));
    if (app_records.empty()) return;
    py::list unfiltered;
    for (Layer& record : records) unfiltered.append(record.object());
    layers[py::slice(py::none(), py::none(), py::none())] = with_app_records(unfiltered, app_records);
    return;
  }
  if (replacements.empty()) return;

  py::list filtered;
  std::size_t next = 0;
  for (Replacement& replacement : replacements) {
    for (; next < replacement.start; ++next) filtered.append(records[next].object());
    filtered.append(replacer.new_layer(replacement));
    next = replacement.end;
  }
  for (; next < records.size(); ++next) filtered.append(records[next].object());
  layers[py::slice(py::none(), py::none(), py::none())] = filtered;
}

}  // namespace

void add_thin_layer_filter(kit::ClassBuilder& layout) {
  layout.method(
      "filter_layers_on_thickness", "(self, min_layer_thickness: float, merge_adjacent_same_soil_layers: bool = False)",
      [](const kit::Args& args) {
        auto [self, min_layer_thickness, merge] = args.take<3>();
        if (is_none(min_layer_thickness))
          kit::raise(PyExc_TypeError, "'min_layer_thickness' must be a real number, not NoneType");
        filter_layers_on_thickness(self, min_layer_thickness);
        if (is_true(merge)) self.attr("_merge_adjacent_same_soil_layers")();
        return py::reinterpret_borrow<py::object>(self);
      },
      "Removes every layer thinner than min_layer_thickness, in place, without opening gaps, and "
      "returns the layout. A run of thin layers whose span reaches the minimum becomes one layer of "
      "its dominant soil; a shorter run disappears under a neighbouring layer stretched over it, "
      "unless the run is the whole layout. With merge_adjacent_same_soil_layers True, adjacent "
      "layers of the same soil are merged afterwards.");
}

void define_thin_layer_block(const kit::Module& module) {
  py::object function = module.def(
      "_get_replacement_dict_from_soil_layer_block",
      "(block: List[SoilLayer], layers: List[SoilLayer], min_layer_thickness: float, "
      "replacements_so_far: List[dict]) -> dict",
      [](const kit::Args& args) {
        auto [block, layers, min_layer_thickness, replacements_so_far] = args.take<4>();
        LayerReader reader;
        std::vector<Layer> block_records = reader.read_all(block);
        if (block_records.empty()) kit::raise(PyExc_IndexError, "Cannot filter layers: the block holds no layer");
        std::vector<Layer*> block_layers;
        for (Layer& layer : block_records) block_layers.push_back(&layer);
        std::size_t start = layers.attr("index")(block_records.front().object()).cast<std::size_t>();
        std::size_t end = layers.attr("index")(block_records.back().object()).cast<std::size_t>() + 1;
        BlockReplacer replacer([&reader, layers = layers](std::size_t i) { return reader.read(py::object(layers[py::int_(i)])); },
                               Number::of(min_layer_thickness));
        // The last record so far is read as the caller's values: its indexes
        // are compared and kept as they are, whatever they hold.
        py::object last_start;
        NewLayer last_parts;
        auto last_ending_at = [&, replacements_so_far = replacements_so_far](std::size_t start) -> const NewLayer* {
          if (py::len(replacements_so_far) == 0) return nullptr;
          py::object last = replacements_so_far[py::int_(-1)];
          if (!kit::truthy(kit::steal(PyObject_RichCompare(py::int_(start).ptr(), item(last, kEnd).ptr(), Py_EQ))))
            return nullptr;
          last_start = item(last, kStart);
          Layer stretched = reader.read(item(last, kNewLayer));
          last_parts = {stretched.soil(), stretched.top(), stretched.bottom(), stretched.properties()};
          return &last_parts;
        };
        bool takes_its_place = false;
        Replacement made = replacer.replace(block_layers, start, end, last_ending_at, takes_its_place);
        py::object new_layer = replacer.new_layer(made);
        if (takes_its_place) replacements_so_far.attr("pop")();
        return kit::dict_of({{&kStart, takes_its_place ? last_start : py::object(py::int_(made.start))},
                             {&kEnd, py::int_(made.end)},
                             {&kNewLayer, new_layer}});
      },
      "The replacement record {\"start_index\", \"end_index\", \"new_layer\"} of one block of "
      "consecutive thin layers of `layers`. When the block only extends the last record of "
      "`replacements_so_far`, that record is removed there: the new one takes its place.");
  kOwnBlockFunction.keep(function);
}

}  // namespace hadrel::geo
