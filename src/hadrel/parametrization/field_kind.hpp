// What the declared form classes share: the helpers of hand-written
// constructors, and the field protocol (definition entry and evaluation) of the
// field kinds. Declared constructors and entries come from the kit's record
// engine (kit/record.hpp).
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "hadrel/parametrization/constraint_support.hpp"
#include "kit/record.hpp"

namespace hadrel::parametrization {

// base.__init__(self, **keywords), with the keywords in the order given;
// `base` is the name of a class of the module, looked up at call time.
void init_base(const char* base, py::handle self,
               std::initializer_list<std::pair<const char*, py::handle>> keywords);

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

// ---- Definition entries ------------------------------------------------------------------

// The keys that the input kinds' entries open and close with, in order.
#define HADREL_ENTRY_NAMES                                                                                   \
  {"name", kit::From::AttributeOrArgument}, {"description"}, {"parametrization_path", kit::From::Argument}
#define HADREL_ENTRY_HEAD HADREL_ENTRY_NAMES, {"type"}, {"ui_name"}
#define HADREL_ENTRY_TAIL {"visible", kit::From::Null}, {"callback_exceptions", kit::From::EmptyList}

// ---- Evaluated entries ----------------------------------------------------------------------

// Puts the evaluated visibility and the failure records of this request into
// the entry, where the definition entry holds their places.
void set_evaluated(py::handle entry, py::handle visibility, py::handle failures);

// `_generate(self, name, params, *, entity_id, entity_name, workspace_id,
// dynamic_array_name=None)`: the field base's common evaluation of the kind.
py::object default_evaluation(const kit::Args& args);

// One request's evaluation of a field kind, from the arguments of its
// `_generate(self, name, params, *, entity_id, entity_name, workspace_id[,
// dynamic_array_name])`: a new definition entry, and the failure records that
// the evaluation's steps collect in order.
class FieldRequest {
 public:
  explicit FieldRequest(const kit::Args& args);

  py::handle self, path, params, dynamic_array_name;
  Context context;
  py::object entry;
  py::list failures;

  // The value of a (value, failure record) pair; a record is kept.
  py::object take(py::handle pair);
  // The visibility of this request, through `owner._handle_visible_constraint`.
  py::object visibility(py::handle owner);
  // {"parametrization": entry, "callback_exceptions": one {label,
  // parametrization_path, message} per failure}. A row field leaves the second
  // list empty, as its dynamic array reports its failures, unless
  // `reported_in_arrays`.
  py::dict result(bool reported_in_arrays = false);
};

// ---- The value kinds ---------------------------------------------------------------------

// The meaning of the constructor parameters that the value kinds share, for
// the kinds that take a prefix and a suffix and for those that do not.
extern const char* const kValueParametersDoc;
extern const char* const kUnaffixedValueParametersDoc;

// A concrete input kind derived from Field, with its constructor (documented by
// `parameters_doc`) and its definition entry, that takes part in the form
// through the field base's common evaluation.
kit::ClassBuilder value_field(const kit::Module& module, const char* class_name, const char* type, const char* doc,
                              const char* signature, const char* parameters_doc, kit::Body constructor,
                              kit::Body definition, const char* evaluation_result);

// The first value kinds come in this order: ColorField and DateField
// (date_and_color_fields.cpp), NumberField and IntegerField (number_fields.cpp),
// then TextField.
void define_color_and_date_fields(const kit::Module& module);
void define_number_fields(const kit::Module& module);

}  // namespace hadrel::parametrization
