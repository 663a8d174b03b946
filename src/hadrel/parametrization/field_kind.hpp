// What the declared form classes share: a constructor that hands its shared
// arguments to the base class's constructor and keeps the rest, and the field
// protocol (definition entry and evaluation) of the field kinds.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

// What a constructor does with one of its parameters.
enum class Handover {
  ToBase,  // passed by keyword to the base class's constructor
  Keep,    // stored on the instance as `_<parameter>`
  KeepAsList,  // stored as `_<parameter>`: a new list of its items, or None
  Ignore,  // accepted only: a removed argument
};

struct Parameter {
  const char* name;
  Handover handover;
};

// A constructor body for a signature whose parameters after `self` are
// `parameters`, in order: it calls `base.__init__(self, **keywords)` with the
// parameters marked ToBase plus `fixed`, then stores the kept ones in order.
// `base` is the name of a class of the module, looked up at call time.
kit::Body handing_over(const char* base, std::vector<Parameter> parameters,
                       std::vector<std::pair<const char*, py::object>> fixed = {});

// Parameters that all go to the base class's constructor.
std::vector<Parameter> all_to_base(std::initializer_list<const char*> names);

// list(items): always a new list, also when `items` is one.
py::object new_list(py::handle items);

// Stores `values` on `self`, in order.
void store(py::handle self, std::initializer_list<std::pair<const char*, py::handle>> values);

// Signature texts of the field protocol, with the result annotation left to the caller.
#define HADREL_DEFINITION_PARAMETERS "(self, name: str, **__: Any)"
#define HADREL_EVALUATION_PARAMETERS                                                                         \
  "(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, "                \
  "dynamic_array_name: str = None)"
// The parameters of the readers of stored references, with the result annotation left to the caller.
#define HADREL_READER_PARAMETERS "(value: Any, *, workspace_id: int = None, api: _API = None, **__: Any)"

// The documentation of the abstract `_type` of the entity and geographic field bases.
inline constexpr char kSelectTypeDoc[] = "Type of select field required for frontend.";

// Keys of definition entries and the attributes they are read from, interned once.
namespace key {
inline const kit::InternedName name("name"), description("description"), parametrization_path("parametrization_path"),
    type("type"), ui_name("ui_name"), flex("flex"), default_value("default"), visible("visible"),
    callback_exceptions("callback_exceptions"), allowed_file_extensions("allowed_file_extensions");
}
namespace attribute {
inline const kit::InternedName name("_name"), description("_description"), type("_type"), ui_name("_ui_name"),
    flex("_flex"), default_value("_default"), file_types("_file_types");
}

using EntryItems = std::initializer_list<std::pair<const kit::InternedName*, py::handle>>;

// A new definition entry of the field `self` at `path`: "name" (the field's own
// `_name` when it is truthy, else the path), "description" and
// "parametrization_path", then `own` in order, then "visible": None (filled by
// each evaluation) and "callback_exceptions": a new empty list.
py::dict field_entry(py::handle self, py::handle path, EntryItems own);

// `_generate_entity_type(self, name, **__)`: the definition entry that every
// field kind carries, with the keys every kind shares, in their order.
py::object shared_definition_entry(const kit::Args& args);

// `_generate(self, name, params, *, entity_id, entity_name, workspace_id,
// dynamic_array_name=None)`: the field base's common evaluation of the kind.
py::object default_evaluation(const kit::Args& args);

}  // namespace hadrel::parametrization
