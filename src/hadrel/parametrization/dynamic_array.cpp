// DynamicArray: the form element whose value is a variable number of rows.
// Its row fields are the public attributes assigned to it; its own settings
// live beside them in the attribute store under names that begin with "_".
#include <string>

#include "hadrel/parametrization/array_members.hpp"
#include "hadrel/parametrization/constraint_support.hpp"
#include "hadrel/parametrization/setting_check.hpp"

namespace hadrel::parametrization {
namespace {

// Element kinds that cannot be row fields, in the order they are tested. A
// nested dynamic array is refused here too: it cannot be evaluated as a row
// field, so accepting it would only move the failure to every evaluation.
struct RefusedRowKind {
  const kit::ModuleName& kind;
  // Ends inside an open quote, which check_row_field closes after adding the place of the field:
  // for path "rows" and member "start" the text ends in "field 'rows.start'."
  const char* message;
};
// Defined ahead of the table below because its entries hold references to these objects rather
// than copies.
const kit::ModuleName kHiddenField(kModuleName, "HiddenField"), kText(kModuleName, "Text"),
    kChildEntityManager(kModuleName, "ChildEntityManager"), kImage(kModuleName, "Image");
// The first match wins, so a field that is an instance of two listed kinds is reported with the
// message of the earlier one.
const RefusedRowKind kRefusedRowKinds[] = {
    {kActionButton, "Action buttons are not allowed in a dynamic array. Please remove field '"},
    {kHiddenField, "A HiddenField is not allowed in a dynamic array. Please remove field '"},
    {kText, "A Text is not allowed in a dynamic array. Please remove field '"},
    {kChildEntityManager, "A ChildEntityManager is not allowed in a dynamic array. Please remove field '"},
    {kImage, "An Image is not allowed in a dynamic array. Please remove field '"},
    {kDynamicArray, "A DynamicArray is not allowed in a dynamic array. Please remove field '"},
};

const kit::ModuleName kSerializeParams(kModuleName, "_serialize_params");

py::object dynamic_array_init(const kit::Args& args) {
  // Bound by position in the order of the signature given in define_dynamic_array; both have to
  // change together.
  auto [self, ui_name, min, max, copylast, visible, defaults, explicit_name, description, row_label] =
      args.take<10>();
  // This `__init__` replaces the inherited one, so the base part is run explicitly, before the
  // settings are added.
  kAttrGroup.get().attr("__init__")(self);
  // The checks come before the first setting is written, so a refused declaration stores none of
  // them.
  check_text_length(row_label, 30, "row_label", "DynamicArray", ui_name);
  check_text_length(description, kMaxDescriptionLength, "description", "DynamicArray", ui_name);
  // Each of these three settings may be a callback.
  for (py::handle setting : {visible, min, max}) check_callback_signature(setting, ui_name);
  // The leading underscore matters here and below: it keeps a setting apart from the public
  // members, which are walked as row fields when the entries are built.
  py::setattr(self, "_ui_name", ui_name);
  py::setattr(self, "_name", explicit_name);
  py::setattr(self, "_description", description);
  py::setattr(self, "_min", min);
  py::setattr(self, "_max", max);
  py::setattr(self, "_copylast", copylast);
  py::setattr(self, "_visible", visible);
  py::list rows;
  // None and an empty list both leave `rows` empty, so `_default` is a list in either case and
  // dynamic_array_generate can take its length without testing for None.
  if (kit::truthy(defaults)) {
    py::object serialize = kSerializeParams.get();
    // Each default row is serialized now, into a list of the array's own, so rows that the caller
    // appends to the original list later are not picked up.
    for (py::handle row : defaults) rows.append(serialize(row));
  }
  py::setattr(self, "_default", rows);
  py::setattr(self, "_row_label", row_label);
  return py::object();
}

// Runs when the entries are built, not when a field is assigned: a refused field raises ValueError
// on the first `_generate_entity_type`, and on `_generate` too, since that starts from the same
// definition.
void check_row_field(py::handle path, const std::string& member, py::handle field) {
  for (const RefusedRowKind& refused : kRefusedRowKinds)
    if (is_instance(field, refused.kind))
      kit::raise(PyExc_ValueError, refused.message + kit::str(path) + "." + member + "'.");
  if (has_dotted_name(field))
    kit::raise(PyExc_ValueError,
               "Setting 'name' using dot-notation of a field within a dynamic array is not supported. "
               "Please fix field '" +
                   kit::str(path) + "." + member + "'.");
}

// Builds the definition of the array without evaluating anything: "visible" is None,
// "callback_exceptions" is empty and the bounds are absent until dynamic_array_generate fills them
// in.
py::object dynamic_array_generate_entity_type(const kit::Args& args) {
  auto [self, path, view_methods, settings] = args.take<4>();
  py::list items;
  for (const Member& member : public_members(self)) {
    // Checked before the field is asked for its entry, so an element of a refused kind fails with
    // the message that names it.
    check_row_field(path, member.name(), member.field);
    // A row field receives its bare key, not a path that includes the array.
    items.append(member.field.attr("_generate_entity_type")(member.key, py::arg("view_methods") = view_methods,
                                                             py::arg("settings") = settings));
  }
  py::object explicit_name = self.attr("_name");
  // Tested against None below, not for truth, so an explicit False is still written to the options
  // while an unset one is left out.
  py::object copylast = self.attr("_copylast");
  // An explicit name changes "name" only: an array at path "step.rows" with name "loads" has
  // "loads" as its name and keeps "step.rows" as its "parametrization_path". Without one, both are
  // the path.
  return kit::dict({
      {"ui_name", self.attr("_ui_name")},
      {"name", kit::truthy(explicit_name) ? explicit_name : py::reinterpret_borrow<py::object>(path)},
      {"description", self.attr("_description")},
      {"row_label", self.attr("_row_label")},
      {"parametrization_path", py::reinterpret_borrow<py::object>(path)},
      {"type", self.attr("_type")},
      {"dynamic", py::bool_(true)},
      {"options", copylast.is_none() ? py::dict() : kit::dict({{"copylast", copylast}})},
      {"arrayItems", items},
      {"default", self.attr("_default")},
      {"visible", py::none()},
      {"callback_exceptions", py::list()},
  });
}

// Evaluates one bound and returns the pair (bound, failure). Either may be None, and both are None
// when no bound applies and nothing was raised.
py::object handle_array_min_max_constraint(const kit::Args& args) {
  auto [self, params, origin, entity_id, entity_name, workspace_id] = args.take<6>();
  py::object setting;
  // The choice is made outside the try block, so an unknown origin raises ValueError to the caller
  // and does not turn into a failure record.
  if (py::reinterpret_borrow<py::object>(origin).equal(py::str("min"))) setting = self.attr("_min");
  else if (py::reinterpret_borrow<py::object>(origin).equal(py::str("max"))) setting = self.attr("_max");
  else kit::raise(PyExc_ValueError, "'origin' should be 'min' or 'max'");
  try {
    // Called on the `Field` class with the setting as first argument, because the array derives
    // from `_AttrGroup` and hands over its setting instead of a field.
    py::object bound = kField.get().attr("_get_min_max")(setting, params, py::arg("entity_id") = entity_id,
                                                          py::arg("entity_name") = entity_name,
                                                          py::arg("workspace_id") = workspace_id);
    // The row count is one number for the whole array; anything else that a
    // setting gives (a text, a list, a boolean) is no bound at all.
    if (!bound.is_none() && !is_number(bound)) {
      // A callback that returns the text "3" causes a warning and then counts as no bound: the
      // result is (None, None), without a failure record.
      warn_wrong_kind(kBoundRule, setting);
      bound = py::none();
    }
    return py::make_tuple(bound, py::none());
  } catch (py::error_already_set& error) {
    // Exceptions outside the Exception hierarchy, such as KeyboardInterrupt, must stop the
    // evaluation and are passed on.
    if (!error.matches(PyExc_Exception)) throw;
    return py::make_tuple(py::none(), callback_failure(kit::str(origin).c_str(), error));
  }
}

// Shared by the min and max handlers. It goes through the attribute on self, so a subclass that
// overrides `_handle_min_max_constraint` changes both bounds.
py::object handle_array_bound(const kit::Args& args, const char* origin) {
  auto [self, params, entity_id, entity_name, workspace_id] = args.take<5>();
  return self.attr("_handle_min_max_constraint")(params, py::arg("origin") = origin,
                                                 py::arg("entity_id") = entity_id,
                                                 py::arg("entity_name") = entity_name,
                                                 py::arg("workspace_id") = workspace_id);
}

// Evaluates the array for one set of params: it starts from the definition, evaluates the row
// fields, then the array's own settings, and finally overwrites the entries that depend on the
// params.
py::object dynamic_array_generate(const kit::Args& args) {
  // The lambda further down captures several of these by name, since structured bindings cannot be
  // captured by a lambda before C++20.
  auto [self, path, params, entity_id, entity_name, workspace_id] = args.take<6>();
  py::dict entry = self.attr("_generate_entity_type")(path);
  py::object ui_name = entry["ui_name"];
  py::object explicit_name = self.attr("_name");
  // The row fields use this name to find the rows in the params, as OutputField does in
  // handle_value. It follows the same rule as "name" in the definition, so an explicit name takes
  // the place of the path.
  py::object array_name = kit::truthy(explicit_name) ? explicit_name : py::reinterpret_borrow<py::object>(path);

  py::list items;
  py::list failures;
  for (const Member& member : public_members(self)) {
    // Only the entry is kept from a member's result; the failures of the row fields are collected
    // from that entry two lines down.
    py::dict evaluated = member.field.attr("_generate")(
        member.key, params, py::arg("dynamic_array_name") = array_name, py::arg("entity_id") = entity_id,
        py::arg("entity_name") = entity_name, py::arg("workspace_id") = workspace_id)["parametrization"];
    items.append(evaluated);
    append_member_failures(failures, evaluated, ui_name, path);
  }

  // Evaluates one of the array's own settings; its failure record joins the others.
  auto evaluate_setting = [&, params = params, entity_id = entity_id, entity_name = entity_name,
                           workspace_id = workspace_id](py::object handler, auto... leading) {
    // `leading` goes in front of the params. The min and max handlers are bound to the array and
    // need nothing there, while the visibility handler comes from the `Field` class and takes the
    // setting first.
    py::tuple pair = handler(leading..., params, py::arg("entity_id") = entity_id,
                             py::arg("entity_name") = entity_name, py::arg("workspace_id") = workspace_id);
    if (kit::truthy(pair[1])) failures.append(pair[1]);
    // The conversion makes an owned reference; returning pair[0] itself would hand out an accessor
    // into a tuple that is gone once the lambda returns.
    return py::object(pair[0]);
  };
  // The order of these three calls fixes the order of their failure records, which follow those of
  // the row fields.
  py::object min = evaluate_setting(self.attr("_handle_min_constraint"));
  py::object max = evaluate_setting(self.attr("_handle_max_constraint"));
  py::object visible = evaluate_setting(kField.get().attr("_handle_visible_constraint"), self.attr("_visible"));

  py::int_ default_rows(py::len(self.attr("_default")));
  py::dict options;
  py::object definition_options = entry.attr("get")("options");
  // Copied into a new dict, so "copylast" from the definition stays beside the bounds added below.
  if (!definition_options.is_none()) options.attr("update")(definition_options);
  std::string quoted_name = "`" + kit::str(ui_name) + "`";
  if (!min.is_none()) {
    options["min"] = min;
    // An array without default rows is not warned about. With a minimum of 3, two default rows
    // give the warning, while none or three do not.
    if (less(py::int_(0), default_rows) && less(default_rows, min))
      kit::warn("There are not enough default values provided for dynamic array " + quoted_name +
                ". Default values: " + kit::str(default_rows) + ", minimum length " + kit::str(min) + ".");
  }
  if (!max.is_none()) {
    options["max"] = max;
    // A maximum of 2 warns at three default rows and stays silent at two. The warning changes
    // nothing: the surplus rows remain in "default".
    if (less(max, default_rows))
      kit::warn("There are too many default values provided for dynamic array " + quoted_name +
                ". Default values: " + kit::str(default_rows) + ", maximum length " + kit::str(max) + ".");
  }
  // These four keys replace what the definition put there; the others, such as "name" and
  // "default", are returned as defined.
  entry["arrayItems"] = items;
  entry["visible"] = visible;
  entry["options"] = options;
  entry["callback_exceptions"] = failures;
  // The full failure records travel inside the entry, while the outer "callback_exceptions" holds
  // their summaries.
  return kit::dict({{"parametrization", entry},
                    {"callback_exceptions", failure_summaries(failures, self.attr("_ui_name"), path)}});
}

}  // namespace

// `_AttrGroup` is read from the module here, so it has to be registered before this function runs.
void define_dynamic_array(const kit::Module& module) {
  kit::ClassBuilder(module, "DynamicArray")
      .base(module.module().attr("_AttrGroup"))
      .doc("A form element whose value is a list of rows, one mapping per row from row-field name to value.\n\n"
           "The row fields are the fields assigned as attributes of the array. A dynamic array cannot be "
           "nested inside another dynamic array, nor inside a table; action buttons, ChildEntityManager, "
           "HiddenField, Image and Text cannot be row fields. The default rows fill the array when the editor "
           "is entered for the first time; with copylast, a row that the user adds copies the last row in "
           "place of the row fields' defaults. row_label, shown at each row followed by the row number, holds "
           "at most 30 characters.")
      .attr("_type", py::str("DynamicArray"))
      .method("__init__",
              "(self, ui_name: str, min: Union[int, Lookup, FunctionLookup, Callable] = None, "
              "max: Union[int, Lookup, FunctionLookup, Callable] = None, copylast: bool = None, "
              "visible: Union[bool, BoolOperator, Lookup, FunctionLookup, Callable] = True, "
              "default: list[dict] = None, *, name: str = None, description: str = None, row_label: str = None)",
              dynamic_array_init)
      .method("_generate_entity_type",
              "(self, name: str, *, view_methods: Optional[OrderedDict] = None, "
              "settings: Optional[_EntityTypeSettings] = None) -> dict",
              dynamic_array_generate_entity_type)
      .method("_generate",
              "(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int) -> dict",
              dynamic_array_generate)
      .method("_handle_min_max_constraint",
              "(self, params: Munch, *, origin: str, entity_id: int, entity_name: str, workspace_id: int) "
              "-> tuple[Optional[float], Optional[dict]]",
              handle_array_min_max_constraint)
      .method("_handle_min_constraint",
              "(self, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int) "
              "-> tuple[Optional[float], Optional[dict]]",
              [](const kit::Args& args) { return handle_array_bound(args, "min"); })
      .method("_handle_max_constraint",
              "(self, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int) "
              "-> tuple[Optional[float], Optional[dict]]",
              [](const kit::Args& args) { return handle_array_bound(args, "max"); })
      .build();
}

}  // namespace hadrel::parametrization
