// hadrel.external.scia.scia: SCIA run on a worker (SciaAnalysis), the builder
// of its input model (Model), the reader of its output XML (OutputFileParser)
// and the enumerations that configure an analysis. module.cpp declares the names in the module's order; each file
// defines one concept. Bodies look module names up when they run, so that a
// test's patch wins.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "hadrel/external/file_analysis.hpp"
#include "hadrel/external/xml/document_input.hpp"
#include "kit/kit.hpp"
#include "kit/module_state.hpp"
#include "kit/record.hpp"

namespace hadrel::external::scia::scia {

inline constexpr const char* kModule = "hadrel.external.scia.scia";

// The namespace in which SCIA writes the elements of its XML files.
inline constexpr const char* kSciaNamespace = "http://www.scia.cz";

inline const file_analysis::ModuleNames name(kModule);

// ---- The module's names, in declaration order ------------------------------------

void define_enums(const kit::Module& module);  // CalcSetting, ResultType
void define_analysis(const kit::Module& module);
void define_output_parser(const kit::Module& module);

// ---- Model: the store and its factories --------------------------------------------
//
// module.cpp makes the class builder of Model and hands it to each define_model_*
// in turn; each adds the operations of one group of object kinds.

void define_model(kit::ClassBuilder& model);  // constructor, read-only views, _serialize, generate_xml_input
void define_model_materials(kit::ClassBuilder& model);  // layers, concrete, functions, subsoils, orthotropy, selections
void define_model_cross_sections(kit::ClassBuilder& model);
void define_model_members(kit::ClassBuilder& model);  // nodes, beams, cross-links, arbitrary profiles, beam hinges
void define_model_planes(kit::ClassBuilder& model);   // planes, circular planes, open slabs, internal edges
void define_model_plane_attachments(kit::ClassBuilder& model);  // on plane edges and over planes
void define_model_supports(kit::ClassBuilder& model);  // point supports in nodes and on beams, line supports on beams
void define_model_result_aids(kit::ClassBuilder& model);  // rigid arms, result sections, strips
void define_model_load_cases(kit::ClassBuilder& model);  // load groups, load cases, combinations, result classes
void define_model_member_loads(kit::ClassBuilder& model);  // loads on nodes and beams
void define_model_free_loads(kit::ClassBuilder& model);

// The stores of a Model, in the order in which its constructor makes them. Each
// is the instance attribute "_" + its name: a list, but for `_layers`, a mapping
// from layer name to layer.
enum class Store {
  layers, cross_sections, general_cross_section_elements, concrete_materials, subsoils, nonlinear_functions,
  orthotropy_objects, selections, nodes, beams, cross_links, arbitrary_profile_spans, arbitrary_profiles,
  hinges_on_beam, hinges_on_plane, sections_on_beam, planes, open_slabs, internal_edges, rigid_arms,
  point_supports, point_supports_line, line_supports_line, line_supports_surface, surface_supports, load_cases,
  load_groups, load_combinations, nonlinear_load_combinations, result_classes, point_loads, point_loads_node,
  point_moments_node, line_loads, line_moments_on_beam, line_moments_on_plane, line_force_surface_list,
  surface_loads, thermal_loads, thermal_surface_loads, free_surface_loads, free_line_loads, free_point_loads,
  integration_strips, averaging_strips, sections_on_plane,
};

// The steps that every factory shares. A reference is in the model when it is
// the very object that one of the model's stores holds; the look-ups are
// indexed, so checking a reference costs the same in a large model.
namespace model {

// What every load factory says of a load case that is not in `_load_cases`.
inline constexpr const char* kLoadCaseNotDefined = "Load case not defined in current model";

// Raises ValueError(message) unless `item` is held by `store` of `model`.
void require(py::handle model, Store store, py::handle item, const char* message);

// require() of an optional reference: only when it tests true.
void require_given(py::handle model, Store store, py::handle item, const char* message);

// require() of every item of the list argument `items`, in order, with one
// message for any miss; returns the items as kit::sequence_of() reads them,
// which the factory passes on in place of `items`.
py::object require_each(py::handle model, Store store, py::handle items, const char* message);

// require() of every key of the mapping `mapping`, in its order.
void require_each_key(py::handle model, Store store, py::handle mapping, const char* message);

// The number of objects that `store` holds.
Py_ssize_t size_of(py::handle model, Store store);

// The number of the next object of `store`: its count + 1.
py::int_ next_number(py::handle model, Store store);

// `name` when it tests true, else `prefix` followed by the number (B12).
py::object name_or_default(py::handle name, const char* prefix, py::handle number);

// Appends `object` to `store` (a layer under its name) and returns it.
py::object keep(py::handle model, Store store, py::object object);

// Takes `object` out of the list `store` again when it stands at position
// `from` or later, so appended since the store held `from` objects; an object
// found only before `from` stays. The store's index follows.
void take_back(py::handle model, Store store, py::handle object, Py_ssize_t from);

// A class that the module binds (the object model's classes among them),
// read when the factory runs so that a patch of the module wins.
py::object object_class(const char* name);

// require() of a plane edge reference: the plane of a (plane, edge number)
// tuple must be in `_planes`, any other value in `_internal_edges`.
void require_plane_edge(py::handle model, py::handle edge);

// One reference check of a factory row: the argument at `argument` (self is
// 0) must be in `store`: the one object, an optional one when given, every
// item of a list (read once, see require_each), or of an optional list when
// given, or every key of a mapping; a plane edge reference is checked against
// the stores and with the messages of require_plane_edge.
struct Reference {
  enum Reach { One, Given, Each, EachGiven, EachKey, PlaneEdge };
  int argument;
  Store store;
  const char* message;
  Reach reach = One;
};

// What the object class receives, in order: the number, the name, or an
// argument of the factory, each by position or under `keyword`.
struct Pass {
  static constexpr int kNumber = -1;
  static constexpr int kName = -2;
  int argument;
  const char* keyword = nullptr;
};

// The usual passing: the number, the name, then `rest`.
inline std::vector<Pass> number_name_and(std::initializer_list<Pass> rest) {
  std::vector<Pass> passes{{Pass::kNumber}, {Pass::kName}};
  passes.insert(passes.end(), rest);
  return passes;
}

// A factory that follows the rule alone: checks, number, default name,
// construction, keeping. `name_argument` holds the name (`prefix`: the default
// name's, or none to pass the name as given); a row without a name argument
// names every object by its prefix and number; a row that passes no number
// leaves the store unnumbered.
struct Factory {
  const char* name;
  const char* signature;
  const char* doc;
  std::vector<Reference> checks;
  Store store;
  const char* object_class;
  std::vector<Pass> passes;
  int name_argument = -1;
  const char* prefix = nullptr;
};

// Adds the factories of `rows` to Model.
void define_factories(kit::ClassBuilder& model, kit::Span<const Factory> rows);

}  // namespace model

// ---- Typed readers under the Python classes --------------------------------------

// The name under which the definition file travels: the `uri` of the last
// SCIA-namespace `def` element of the input XML to end ("" when none has
// one), reduced to a bare file name, so that it names no folder on the worker.
std::string definition_file_name(xml::ChunkSource& source);

// The element, with its whole subtree, of the first `table` (any namespace)
// named `table_name` to end; with a `parent`, the first to end after a table
// named `parent` has ended, inside the element that groups that parent with
// other tables. Only such candidates are built; a null object when the
// document ends without a match.
py::object find_table(xml::ChunkSource& source, const std::string& table_name,
                      const std::optional<std::string>& parent);

}  // namespace hadrel::external::scia::scia
