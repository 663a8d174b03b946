// Model: the in-memory builder of one SCIA model. It keeps one store per object
// kind, hands them out as read-only tuples, writes them into one JSON document
// and has the platform turn that document into SCIA's input files.
//
// The factories (model_*.cpp) check every reference that an app passes against
// the model's own stores. A model can hold hundreds of thousands of nodes and
// beams, so each store has an identity index beside it, grown as the store
// grows, instead of a linear search per reference.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "hadrel/external/scia/scia/scia.hpp"
#include "kit/dict_version.hpp"
#include "kit/first_equal.hpp"
#include "kit/side_table.hpp"
#include "hadrel/external/template_input.hpp"

namespace hadrel::external::scia::scia {
namespace {

constexpr const char* kStoreAttributes[] = {
    "_layers", "_cross_sections", "_general_cross_section_elements", "_concrete_materials", "_subsoils",
    "_nonlinear_functions", "_orthotropy_objects", "_selections", "_nodes", "_beams", "_cross_links",
    "_arbitrary_profile_spans", "_arbitrary_profiles", "_hinges_on_beam", "_hinges_on_plane", "_sections_on_beam",
    "_planes", "_open_slabs", "_internal_edges", "_rigid_arms", "_point_supports", "_point_supports_line",
    "_line_supports_line", "_line_supports_surface", "_surface_supports", "_load_cases", "_load_groups",
    "_load_combinations", "_nonlinear_load_combinations", "_result_classes", "_point_loads", "_point_loads_node",
    "_point_moments_node", "_line_loads", "_line_moments_on_beam", "_line_moments_on_plane",
    "_line_force_surface_list", "_surface_loads", "_thermal_loads", "_thermal_surface_loads", "_free_surface_loads",
    "_free_line_loads", "_free_point_loads", "_integration_strips", "_averaging_strips", "_sections_on_plane",
};
constexpr std::size_t kStoreCount = std::size(kStoreAttributes);
static_assert(static_cast<std::size_t>(Store::sections_on_plane) + 1 == kStoreCount);

const kit::InternedName& store_attribute(Store store) {
  static const auto* names = [] {
    auto* made = new std::array<const kit::InternedName*, kStoreCount>();
    for (std::size_t i = 0; i < kStoreCount; ++i) (*made)[i] = new kit::InternedName(kStoreAttributes[i]);
    return made;
  }();
  return *(*names)[static_cast<std::size_t>(store)];
}

// ---- Identity indexes -------------------------------------------------------------

// Where the objects of one store stood when they were indexed, by address: the
// position of each in a list store, or its key in the layers' mapping. The
// index holds none of the objects (an object may refer back to the model, which
// would then never be freed) and does not know which container it indexed:
// every address found is confirmed against the store the model holds now (that
// very object at that position, or under that key), so an object that took the
// address of another, or a store that the app replaced or reordered, can give
// no wrong answer. An object that is not found, or not confirmed, is looked for
// by a walk of the store, which also indexes it anew.
//
// A walk is needed only once the store may have been replaced, or changed in a
// way that the model's own operations never make, so a refusal of a store that
// only grew costs no walk. The index notes a dict stamp (kit::dict_version) when
// it walks: for a list store, that of the model's own dict while it holds the
// list, so that the same stamp later means the very same list (which is not
// held: it leads to the objects), and a refusal trusts the positions already
// read, while a found object still confirms its position; for the layers' dict,
// that of the dict itself, so that the same stamp means the dict as it was walked.
// The stamp is kept only while every position comes from that container: once
// the index reads another one into its entries (a store replaced whole, by any
// container, one read before included), it vouches for nothing until a walk.
struct StoreIndex {
  bool mapping = false;                    // indexes a dict: objects are confirmed by key
  Py_ssize_t cursor = 0;                   // in a dict: the PyDict_Next position after the last entry read
  std::vector<const PyObject*> addresses;  // of the object indexed at each position
  std::vector<py::object> keys;            // in a dict: each object's key, null where it has no builtin key
  std::unordered_multimap<const PyObject*, Py_ssize_t> positions;
  std::optional<std::uint64_t> walked;     // the stamp noted at the last walk, where there was one

  // An empty index of a dict store.
  static StoreIndex of_mapping() {
    StoreIndex made;
    made.mapping = true;
    return made;
  }

  Py_ssize_t size() const { return static_cast<Py_ssize_t>(addresses.size()); }

  void add(PyObject* object, py::object key = py::object()) {
    positions.emplace(object, size());
    addresses.push_back(object);
    if (mapping) keys.push_back(std::move(key));
  }

  // Forgets the objects indexed at `position` and after.
  void truncate(Py_ssize_t position) {
    for (Py_ssize_t at = size() - 1; at >= position; --at) {
      auto [first, last] = positions.equal_range(addresses[at]);
      for (auto entry = first; entry != last; ++entry)
        if (entry->second == at) {
          positions.erase(entry);
          break;
        }
    }
    if (position < size()) addresses.resize(position);
    if (position < static_cast<Py_ssize_t>(keys.size())) keys.resize(position);
  }
};

struct ModelIndex {
  std::array<StoreIndex, kStoreCount> stores;
};

ModelIndex& index_of(py::handle model) {
  static kit::SideTable<ModelIndex> indexes;
  ModelIndex* index = indexes.of(model);
  if (!index)
    kit::raise(PyExc_TypeError,
               std::string("cannot create weak reference to '") + Py_TYPE(model.ptr())->tp_name + "' object");
  return *index;
}

Py_ssize_t length(py::handle container) {
  Py_ssize_t size = PyObject_Length(container.ptr());
  if (size < 0) throw py::error_already_set();
  return size;
}

StoreIndex& index_slot(py::handle model, Store store) {
  return index_of(model).stores[static_cast<std::size_t>(store)];
}

// What a store holds, in order: a mapping's values, any other container itself.
py::object values_of(py::handle container) {
  return PyDict_Check(container.ptr()) ? container.attr("values")() : py::reinterpret_borrow<py::object>(container);
}

// A list store and a plain dict store are read without running any app code,
// so their index cannot change under a look-up; a confirmation by key may run
// an app's comparison, and so works on keys copied out of the index.

// Indexes the objects of `list` after those indexed.
void index_list(StoreIndex& index, py::handle list) {
  for (Py_ssize_t i = index.size(); i < PyList_GET_SIZE(list.ptr()); ++i) index.add(PyList_GET_ITEM(list.ptr(), i));
}

// The stamp of `model`'s own dict while it holds `container` as the store
// `store`; nothing where the model has no dict of its own or holds the store
// elsewhere (a property of a subclass). A stamp `to_note` is one that the
// index keeps, and a later one equals it only while the dict is unchanged.
std::optional<std::uint64_t> store_holder(py::handle model, Store store, py::handle container, bool to_note) {
  py::object attributes = to_note ? kit::own_attributes(model) : kit::attributes_dict(model);
  if (!attributes || !PyDict_Check(attributes.ptr())) return std::nullopt;
  const std::optional<std::uint64_t> stamp = kit::dict_version(attributes);
  // A key of the app's own may compare with the attribute's name, and change the dict as it does.
  PyObject* held = PyDict_GetItemWithError(attributes.ptr(), store_attribute(store).text());
  if (!held && PyErr_Occurred()) throw py::error_already_set();
  if (held != container.ptr() || !kit::dict_unchanged(stamp, attributes)) return std::nullopt;
  return stamp;
}

// Whether `list`, the store `store` of `model`, holds `item`. `holder` is the
// stamp of the model's own dict while it holds `list`.
bool list_holds(StoreIndex& index, py::handle model, Store store, py::handle list, py::handle item,
                const std::optional<std::uint64_t>& holder) {
  if (index.mapping || index.size() > PyList_GET_SIZE(list.ptr())) index = StoreIndex{};
  if (!holder || index.walked != holder) index.walked.reset();
  index_list(index, list);
  auto [first, last] = index.positions.equal_range(item.ptr());
  if (first == last && index.walked) return false;
  for (auto entry = first; entry != last; ++entry)
    if (PyList_GET_ITEM(list.ptr(), entry->second) == item.ptr()) return true;
  // Taken before the walk: reading the model's dict may run an app's code.
  const std::optional<std::uint64_t> walked = store_holder(model, store, list, true);
  index = StoreIndex{};
  index_list(index, list);
  index.walked = walked;
  return index.positions.count(item.ptr()) > 0;
}

// Indexes the entries of `dict` after those read, each under its key where
// the key is a builtin one (it refers to nothing and compares as Python does).
void index_mapping(StoreIndex& index, py::handle dict) {
  PyObject *key, *value;
  while (PyDict_Next(dict.ptr(), &index.cursor, &key, &value)) index.add(value, kit::builtin_key(key));
}

bool mapping_holds(StoreIndex& index, py::handle dict, py::handle item) {
  // The very dict walked, unchanged: it still holds every value indexed, and no other.
  if (index.mapping && kit::dict_unchanged(index.walked, dict)) return index.positions.count(item.ptr()) > 0;
  if (!index.mapping || index.size() > PyDict_GET_SIZE(dict.ptr())) index = StoreIndex::of_mapping();
  // Entries read now may be another dict's than the one whose stamp was noted.
  index.walked.reset();
  index_mapping(index, dict);
  std::vector<py::object> keys;
  auto [first, last] = index.positions.equal_range(item.ptr());
  for (auto entry = first; entry != last; ++entry)
    if (index.keys[entry->second]) keys.push_back(index.keys[entry->second]);
  for (const py::object& key : keys) {
    PyObject* found = PyDict_GetItemWithError(dict.ptr(), key.ptr());
    if (!found && PyErr_Occurred()) throw py::error_already_set();
    if (found == item.ptr()) return true;
  }
  index = StoreIndex::of_mapping();
  const std::optional<std::uint64_t> walked = kit::dict_version(dict);
  index_mapping(index, dict);
  // Making a key may collect garbage, and so run an app's code that changes the dict.
  if (kit::dict_unchanged(walked, dict)) index.walked = walked;
  return std::find(index.addresses.begin(), index.addresses.end(), item.ptr()) != index.addresses.end();
}

// Whether the store `store` of `model` holds the very object `item`.
bool holds(py::handle model, Store store, py::handle item) {
  py::object container = store_attribute(store).of(model);
  StoreIndex& index = index_slot(model, store);
  if (PyList_CheckExact(container.ptr()))
    return list_holds(index, model, store, container, item, store_holder(model, store, container, false));
  if (PyDict_CheckExact(container.ptr())) return mapping_holds(index, container, item);
  // Any other container is walked as it gives its values, with no index: its
  // own methods are app code, which may change the model while it runs.
  index = StoreIndex{};
  for (py::handle value : values_of(container))
    if (value.is(item)) return true;
  return false;
}

// ---- Read-only views ---------------------------------------------------------------------

std::string words(const char* attribute) {
  std::string text(attribute + 1);
  for (char& c : text)
    if (c == '_') c = ' ';
  return text;
}

void define_views(kit::ClassBuilder& model) {
  static const kit::InternedName layers("_layers");
  model.property(
      "layers",
      [](const kit::Args& args) { return py::tuple(layers.of(args[0]).attr("values")()); },
      nullptr, "The layers of the model, in creation order.", "(self) -> tuple");
  for (std::size_t i = 1; i < kStoreCount; ++i) {
    auto store = static_cast<Store>(i);
    if (store == Store::general_cross_section_elements || store == Store::arbitrary_profile_spans) continue;
    const char* attribute = kStoreAttributes[i];
    std::string doc = "The " + words(attribute) + " of the model, in creation order (a new tuple at each read).";
    model.property(
        attribute + 1,
        [store](const kit::Args& args) { return kit::steal(PySequence_Tuple(store_attribute(store).of(args[0]).ptr())); },
        nullptr, doc.c_str(), "(self) -> tuple");
  }
  for (const char* setup : {"mesh_setup", "solver_setup", "project_data"}) {
    std::string attribute = std::string("_") + setup;
    model.property(
        setup, [attribute](const kit::Args& args) { return py::object(args[0].attr(attribute.c_str())); }, nullptr,
        "The setup object that the model writes (the very object, not a copy).");
  }
}

// ---- Constructor ----------------------------------------------------------------------------

constexpr const char* kModelDoc =
    "The SCIA model as an app builds it: create its objects with the create_* operations, in the order in "
    "which they refer to each other, then obtain the input files with generate_xml_input.\n\n"
    "Example::\n\n"
    "    model = Model()\n"
    "    n1 = model.create_node('n1', 0, 0, 0)\n"
    "    n2 = model.create_node('n2', 5, 0, 0)\n"
    "    section = model.create_rectangular_cross_section('R', Material(1, 'C30/37'), 0.3, 0.5)\n"
    "    model.create_beam(n1, n2, section)\n"
    "    input_xml, input_def = model.generate_xml_input()\n";

py::object init_model(const kit::Args& args) {
  auto [self, mesh_setup, solver_setup, project_data] = args.take<4>();
  for (std::size_t i = 0; i < kStoreCount; ++i) {
    py::object store = i == static_cast<std::size_t>(Store::layers) ? py::object(py::dict()) : py::object(py::list());
    py::setattr(self, store_attribute(static_cast<Store>(i)).text(), store);
  }
  auto setup = [](py::handle given, const char* kind) {
    return kit::truthy(given) ? py::reinterpret_borrow<py::object>(given) : model::object_class(kind)();
  };
  self.attr("_mesh_setup") = setup(mesh_setup, "MeshSetup");
  self.attr("_solver_setup") = setup(solver_setup, "SolverSetup");
  self.attr("_project_data") = setup(project_data, "ProjectData");
  return py::object();
}

// ---- JSON document ---------------------------------------------------------------------------

// Where a key of the document takes its value from.
enum class Source { store, layers, concrete_general, concrete_bridges, cross_sections, numerical_cross_sections, setup };

struct DocumentKey {
  const char* key;
  Source source;
  Store store = Store::layers;
  const char* setup = nullptr;
};

const DocumentKey kDocumentKeys[] = {
    {"concrete_en1992_1_1", Source::concrete_general},
    {"concrete_en1992_2", Source::concrete_bridges},
    {"layers", Source::layers},
    {"nonlinear_functions", Source::store, Store::nonlinear_functions},
    {"subsoils", Source::store, Store::subsoils},
    {"orthotropy_objects", Source::store, Store::orthotropy_objects},
    {"selections", Source::store, Store::selections},
    {"cross_sections", Source::cross_sections},
    {"numerical_cross_sections", Source::numerical_cross_sections},
    {"nodes", Source::store, Store::nodes},
    {"beams", Source::store, Store::beams},
    {"cross_links", Source::store, Store::cross_links},
    {"arbitrary_profiles", Source::store, Store::arbitrary_profiles},
    {"hinges_on_beam", Source::store, Store::hinges_on_beam},
    {"sections_on_beam", Source::store, Store::sections_on_beam},
    {"planes", Source::store, Store::planes},
    {"open_slabs", Source::store, Store::open_slabs},
    {"internal_edges", Source::store, Store::internal_edges},
    {"rigid_arms", Source::store, Store::rigid_arms},
    {"point_supports", Source::store, Store::point_supports},
    {"point_supports_line", Source::store, Store::point_supports_line},
    {"line_supports_line", Source::store, Store::line_supports_line},
    {"line_supports_surface", Source::store, Store::line_supports_surface},
    {"surface_supports", Source::store, Store::surface_supports},
    {"hinges_on_plane", Source::store, Store::hinges_on_plane},
    {"load_cases", Source::store, Store::load_cases},
    {"load_groups", Source::store, Store::load_groups},
    {"load_combinations", Source::store, Store::load_combinations},
    {"nonlinear_load_combinations", Source::store, Store::nonlinear_load_combinations},
    {"result_classes", Source::store, Store::result_classes},
    {"point_loads_node", Source::store, Store::point_loads_node},
    {"point_loads", Source::store, Store::point_loads},
    {"point_moments_node", Source::store, Store::point_moments_node},
    {"line_loads", Source::store, Store::line_loads},
    {"line_moments_on_beam", Source::store, Store::line_moments_on_beam},
    {"line_moments_on_plane", Source::store, Store::line_moments_on_plane},
    {"line_force_surface_list", Source::store, Store::line_force_surface_list},
    {"surface_loads", Source::store, Store::surface_loads},
    {"thermal_loads", Source::store, Store::thermal_loads},
    {"thermal_surface_loads", Source::store, Store::thermal_surface_loads},
    {"free_surface_loads", Source::store, Store::free_surface_loads},
    {"free_line_loads", Source::store, Store::free_line_loads},
    {"free_point_loads", Source::store, Store::free_point_loads},
    {"integration_strips", Source::store, Store::integration_strips},
    {"averaging_strips", Source::store, Store::averaging_strips},
    {"sections_on_plane", Source::store, Store::sections_on_plane},
    {"mesh_setup", Source::setup, Store::layers, "_mesh_setup"},
    {"solver_setup", Source::setup, Store::layers, "_solver_setup"},
    {"project_data", Source::setup, Store::layers, "_project_data"},
};

// The entries of `store` for which `keep` holds, in store order.
template <class Keep>
py::list entries_where(py::handle self, Store store, Keep keep) {
  py::list kept;
  for (py::handle item : store_attribute(store).of(self))
    if (keep(item)) kept.append(item);
  return kept;
}

// The document's keys with the model's objects as they are, not yet written.
py::dict document_of_objects(py::handle self) {
  py::object parts = model::object_class("Concrete").attr("ECPart");
  py::object general = parts.attr("GENERAL"), bridges = parts.attr("BRIDGES");
  py::object numerical = model::object_class("NumericalCrossSection");
  auto concrete_of = [&](py::handle part) {
    return entries_where(self, Store::concrete_materials,
                         [&](py::handle item) { return py::object(item.attr("ec_part")).equal(part); });
  };
  auto cross_sections = [&](bool numerical_ones) {
    return entries_where(self, Store::cross_sections,
                         [&](py::handle item) { return py::isinstance(item, numerical) == numerical_ones; });
  };
  py::dict document;
  for (const DocumentKey& key : kDocumentKeys) {
    py::object value;
    switch (key.source) {
      case Source::store: value = store_attribute(key.store).of(self); break;
      case Source::layers: value = self.attr("layers"); break;
      case Source::concrete_general: value = concrete_of(general); break;
      case Source::concrete_bridges: value = concrete_of(bridges); break;
      case Source::cross_sections: value = cross_sections(false); break;
      case Source::numerical_cross_sections: value = cross_sections(true); break;
      case Source::setup: value = self.attr(key.setup); break;
    }
    document[key.key] = value;
  }
  return document;
}

// The document as JSON text in the encoder's default form: every object that
// JSON cannot hold is written as what its own _serialize() returns, at any depth.
kit::ModuleObject kSerializedByItself([]() -> py::object {
  return py::module_::import("operator").attr("methodcaller")("_serialize");
});

std::string document_text(py::handle self) {
  return kit::json_dumps(document_of_objects(self), py::dict(py::arg("default") = kSerializedByItself.get()));
}

// The Model._serialize that the class defines, so that generate_xml_input can
// tell it from a subclass's or a test's replacement.
kit::ModuleObject kDeclaredSerialize;

// The document's JSON text, as _serialize() of `self` gives the document: the
// text is made directly while _serialize is the model's own, since parsing it
// and writing it again gives the same document.
std::string sent_text(py::handle self) {
  py::object serialize = self.attr("_serialize");
  if (PyMethod_Check(serialize.ptr()) && PyMethod_GET_FUNCTION(serialize.ptr()) == kDeclaredSerialize.ptr() &&
      PyMethod_GET_SELF(serialize.ptr()) == self.ptr())
    return document_text(self);
  return kit::json_dumps(serialize());
}

// ---- Input files ---------------------------------------------------------------------------

const template_input::TemplateJob kFillSciaTemplate{kModule, "fillsciatemplate/v10/jobs/"};

py::object generate_xml_input(py::handle self, bool as_file) {
  py::object reply = template_input::post_model(kFillSciaTemplate, template_input::compressed_text_body(sent_text(self)));
  py::object streamed = name("_StreamedDict").attr("from_dict")(reply);
  if (as_file) {
    py::object value_as_file = streamed.attr("get_value_as_file");
    py::object input_file = value_as_file("input_file", py::arg("decompress") = true);
    py::object def_file = value_as_file("def_file", py::arg("decompress") = true);
    if (!kit::truthy(input_file)) kit::raise(PyExc_ValueError, "Could not generate xml input file");
    if (!kit::truthy(def_file)) kit::raise(PyExc_ValueError, "Could not generate def-file");
    return py::make_tuple(input_file, def_file);
  }
  py::object input_file = name("BytesIO")(template_input::decompressed(streamed[py::str("input_file")]));
  py::object def_file = name("BytesIO")(template_input::decompressed(streamed[py::str("def_file")]));
  return py::make_tuple(input_file, def_file);
}

}  // namespace

// ---- The factory rule --------------------------------------------------------------------------

namespace model {

void require(py::handle model, Store store, py::handle item, const char* message) {
  if (!holds(model, store, item)) kit::raise(PyExc_ValueError, message);
}

void require_given(py::handle model, Store store, py::handle item, const char* message) {
  if (kit::truthy(item)) require(model, store, item, message);
}

py::object require_each(py::handle model, Store store, py::handle items, const char* message) {
  py::object read = kit::sequence_of(items);
  for (py::handle item : read) require(model, store, item, message);
  return read;
}

void require_each_key(py::handle model, Store store, py::handle mapping, const char* message) {
  for (py::handle key : mapping) require(model, store, key, message);
}

void require_plane_edge(py::handle model, py::handle edge) {
  if (PyTuple_Check(edge.ptr()))
    require(model, Store::planes, py::reinterpret_borrow<py::tuple>(edge)[0], "Plane not defined in current model");
  else
    require(model, Store::internal_edges, edge, "InternalEdge not defined in current model");
}

Py_ssize_t size_of(py::handle model, Store store) { return length(store_attribute(store).of(model)); }

py::int_ next_number(py::handle model, Store store) { return py::int_(size_of(model, store) + 1); }

py::object name_or_default(py::handle name, const char* prefix, py::handle number) {
  if (kit::truthy(name)) return py::reinterpret_borrow<py::object>(name);
  return py::str(prefix + kit::str(number));
}

py::object keep(py::handle model, Store store, py::object object) {
  py::object container = store_attribute(store).of(model);
  if (store == Store::layers)
    container[object.attr("name")] = object;
  else
    container.attr("append")(object);
  return object;
}

void take_back(py::handle model, Store store, py::handle object, Py_ssize_t from) {
  py::object container = store_attribute(store).of(model);
  for (Py_ssize_t position = length(container) - 1; position >= from; --position) {
    if (py::object(container[py::int_(position)]).is(object)) {
      if (PySequence_DelItem(container.ptr(), position) != 0) throw py::error_already_set();
      // The objects after it moved up: the next look-up indexes them again.
      StoreIndex& index = index_slot(model, store);
      if (!index.mapping) index.truncate(position);
      return;
    }
  }
}

py::object object_class(const char* name) { return kit::module_attribute(kModule, name); }

namespace {

py::object run_factory(const Factory& row, const kit::Args& args) {
  py::handle self = args[0];
  // The arguments as the object class receives them: a list argument as its checks read it.
  std::vector<py::object> values;
  values.reserve(args.size());
  for (std::size_t i = 0; i < args.size(); ++i) values.push_back(py::reinterpret_borrow<py::object>(args[i]));
  for (const Reference& check : row.checks) {
    py::object& item = values[check.argument];
    switch (check.reach) {
      case Reference::One: require(self, check.store, item, check.message); break;
      case Reference::Given: require_given(self, check.store, item, check.message); break;
      case Reference::Each: item = require_each(self, check.store, item, check.message); break;
      case Reference::EachGiven:
        if (kit::truthy(item)) item = require_each(self, check.store, item, check.message);
        break;
      case Reference::EachKey: require_each_key(self, check.store, item, check.message); break;
      case Reference::PlaneEdge: require_plane_edge(self, item); break;
    }
  }
  py::object number, name;
  py::list positional;
  py::dict keywords;
  for (const Pass& pass : row.passes) {
    py::object value;
    if (pass.argument == Pass::kNumber) {
      if (!number) number = next_number(self, row.store);
      value = number;
    } else if (pass.argument == Pass::kName) {
      if (!number) number = next_number(self, row.store);
      py::handle given = row.name_argument < 0 ? py::handle(Py_None) : args[row.name_argument];
      value = row.prefix ? name_or_default(given, row.prefix, number) : py::reinterpret_borrow<py::object>(given);
    } else {
      value = values[pass.argument];
    }
    if (pass.keyword)
      keywords[pass.keyword] = value;
    else
      positional.append(value);
  }
  return keep(self, row.store, object_class(row.object_class)(*py::tuple(positional), **keywords));
}

}  // namespace

void define_factories(kit::ClassBuilder& model, kit::Span<const Factory> rows) {
  for (const Factory& row : rows)
    model.method(row.name, row.signature, [&row](const kit::Args& args) { return run_factory(row, args); },
                 row.doc);
}

}  // namespace model

void define_model(kit::ClassBuilder& model) {
  model.doc(kModelDoc);
  model.method("__init__",
               "(self, *, mesh_setup: MeshSetup = None, solver_setup: SolverSetup = None, "
               "project_data: ProjectData = None)",
               init_model,
               "An empty model. A setup object that is not given is made with its defaults, which leave "
               "the settings of the .esa model as they are.");
  define_views(model);
  py::object serialize = model.module().function(
      "_serialize", "Model._serialize", "(self) -> dict",
      [](const kit::Args& args) { return kit::json_loads(document_text(args[0])); },
      "The model's JSON document: plain data that shares nothing with the model.");
  kDeclaredSerialize.keep(serialize);
  model.attr("_serialize", serialize);
  model.method(
      "generate_xml_input", "(self, as_file: bool = False) -> Union[Tuple[BytesIO, BytesIO], Tuple[File, File]]",
      [](const kit::Args& args) { return generate_xml_input(args[0], kit::truthy(args[1])); },
      "The SCIA input XML and its .def file, which a platform job makes of the model's JSON document: two "
      "BytesIO, or with `as_file` two File.\n\n"
      ":raises Exception: the platform could not generate the files from this model\n"
      ":raises ValueError: with `as_file`, the reply lacks one of the files\n");
}

}  // namespace hadrel::external::scia::scia
