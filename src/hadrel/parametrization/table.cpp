// Table: the input field whose value is a grid, a list of rows over a fixed set
// of columns. It is a field and an attribute store at once: the columns are the
// public attributes assigned to it.
#include <string>

#include "hadrel/parametrization/array_members.hpp"
#include "hadrel/parametrization/constraint_support.hpp"

namespace hadrel::parametrization {
namespace {

const kit::ModuleName kOptionField(kModuleName, "OptionField");

// Tests identity with the True object, so 1, a constraint or a callback does not count as true.
// This lets validate_column warn about every visibility other than the plain default.
bool is_true(py::handle value) { return value.ptr() == Py_True; }

// The ending opens the second sentence: "a flex value", "Flex" and the key width give "Setting a
// flex value of a field within a table is not supported. Flex of table field 'width' will be
// ignored."
void warn_column(const char* setting, const char* ending, const std::string& key) {
  kit::warn(std::string("Setting ") + setting + " of a field within a table is not supported. " + ending +
            " of table field '" + key + "' will be ignored.");
}

void warn_numeric_options(py::handle path, const std::string& key) {
  kit::warn("Consider fixing field '" + kit::str(path) + "." + key +
            "': Using a number as an option value within a table can lead to unexpected behavior when "
            "copy-pasting data. Using a string value instead will behave most robust.");
}

// Option values that are numbers paste badly into a grid; `value_of` reads one
// option's value (an option element's `value`, an evaluated option's "value").
template <class ValueOf>
bool has_numeric_option(py::handle options, ValueOf value_of) {
  // Stops at the first number, so a column gives one warning however many such options it has. No
  // options means no warning.
  py::object number = kNumbers.get().attr("Number");
  for (py::handle option : options)
    if (py::isinstance(value_of(option), number)) return true;
  return false;
}

// A column is supported by its exact class: an app's subclass of a supported
// kind is not.
bool is_supported(py::handle table, py::handle column) {
  int found = PySequence_Contains(table.attr("_SUPPORTED_FIELDS").ptr(), py::type::of(column).ptr());
  // A negative answer means that the comparison itself raised; the Python error is already set and
  // is passed on.
  if (found < 0) throw py::error_already_set();
  return found == 1;
}

void warn_unsupported(py::handle column, const std::string& key) {
  kit::warn("Field of type '" + kit::str(py::type::of(column)) + "' not allowed in a table, '" + key +
            "' will be ignored.");
}

py::object table_init(const kit::Args& args) {
  auto [self, ui_name, explicit_name, defaults, visible, description] = args.take<6>();
  // A missing or empty default becomes a new list for each table, so two tables never share one. A
  // filled default is handed on as the same object, not copied here.
  py::object rows = kit::truthy(defaults) ? py::reinterpret_borrow<py::object>(defaults) : py::list();
  // Table has two bases, and each is initialised by a direct call on its class; leaving out either
  // would leave that half of the object without its state.
  kAttrGroup.get().attr("__init__")(self);
  kField.get().attr("__init__")(self, py::arg("ui_name") = ui_name, py::arg("name") = explicit_name,
                                 py::arg("default") = rows, py::arg("visible") = visible,
                                 py::arg("description") = description);
  return py::object();
}

// Only warns about settings that have no effect in a table, whereas check_column raises for those
// that cannot be accepted. The column is fetched by its key from `_attrs`, so an unknown name is
// an error.
py::object validate_column(const kit::Args& args) {
  auto [self, field_name] = args.take<2>();
  py::object column = self.attr("_attrs")[field_name];
  std::string key = kit::str(field_name);
  py::object column_default = py::getattr(column, "_default", py::none());
  // None, False and the empty string count as having no default. The comparison is by equality,
  // and in Python 0 equals False, so a default of 0 gives no warning either.
  if (column_default.not_equal(py::none()) && column_default.not_equal(py::bool_(false)) &&
      column_default.not_equal(py::str("")))
    warn_column("default values", "Default", key);
  // Column kinds without the attribute read as None here and pass, which lets one set of checks
  // serve every supported kind.
  if (!py::getattr(column, "_flex", py::none()).is_none()) warn_column("a flex value", "Flex", key);
  if (!py::getattr(column, "_min", py::none()).is_none()) warn_column("a minimum value", "Min. boundary", key);
  if (!py::getattr(column, "_max", py::none()).is_none()) warn_column("a maximum value", "Max. boundary", key);
  if (!is_true(py::getattr(column, "_visible", py::bool_(true)))) warn_column("visibility", "Visibility", key);
  // Warns once for each option with a visibility of its own, so one column can give several of
  // these warnings.
  if (is_instance(column, kSelectField))
    for (py::handle option : column.attr("_options"))
      if (!is_true(py::getattr(option, "_visible", py::bool_(true))))
        kit::warn("Setting visibility of an OptionListElement within a table is not supported. Visibility of "
                  "table field '" +
                  key + "' options will be ignored.");
  return py::object();
}

// Both checks raise ValueError and name the column by its full path: the member width of a table
// at path grid is reported as 'grid.width'.
void check_column(py::handle path, const Member& member) {
  std::string field = kit::str(path) + "." + member.name();
  if (has_dotted_name(member.field))
    kit::raise(PyExc_ValueError,
               "Setting 'name' using dot-notation of a field within a table is not supported. Please fix field '" +
                   field + "'.");
  // The kind is tested first because the attribute is read without a default and need not exist on
  // other columns.
  if (is_instance(member.field, kOptionField) &&
      kit::truthy(member.field.attr("_autoselect_single_option")))
    kit::raise(PyExc_ValueError,
               "Setting 'autoselect_single_option=True' for an OptionField within a table is not supported. "
               "Please fix field '" +
                   field + "'.");
}

py::object table_generate_entity_type(const kit::Args& args) {
  auto [self, path, view_methods, settings] = args.take<4>();
  py::list columns;
  for (const Member& member : public_members(self)) {
    // Unsupported members are dropped before check_column, so a setting that would raise on a real
    // column costs them only this warning.
    if (!is_supported(self, member.field)) {
      warn_unsupported(member.field, member.name());
      continue;
    }
    check_column(path, member);
    if (is_instance(member.field, kSelectField) &&
        has_numeric_option(member.field.attr("_options"),
                           [](py::handle option) { return py::object(option.attr("value")); }))
      warn_numeric_options(path, member.name());
    // The column is defined under its own key, not under the table's path, and gets the same view
    // methods and settings as the table.
    columns.append(member.field.attr("_generate_entity_type")(member.key, py::arg("view_methods") = view_methods,
                                                               py::arg("settings") = settings));
    // Called through self by name, so a subclass of Table can replace the validation.
    self.attr("_validate_column")(member.key);
  }
  // Also reached when the table has members but none of a supported kind.
  if (columns.empty()) kit::warn("No columns defined on table '" + kit::str(path) + "'!");
  py::object explicit_name = self.attr("_name");
  // Without an explicit name the path serves as the name, so a table at path grid has grid under
  // both keys. The visibility is None and the failure list empty because both are known only per
  // request; table_generate fills them in.
  return kit::dict({
      {"name", kit::truthy(explicit_name) ? explicit_name : py::reinterpret_borrow<py::object>(path)},
      {"description", self.attr("_description")},
      {"parametrization_path", py::reinterpret_borrow<py::object>(path)},
      {"type", self.attr("_type")},
      {"ui_name", self.attr("_ui_name")},
      {"options", py::list()},
      {"default", self.attr("_default")},
      {"column_fields", columns},
      {"visible", py::none()},
      {"callback_exceptions", py::list()},
  });
}

py::object table_generate(const kit::Args& args) {
  auto [self, path, params, entity_id, entity_name, workspace_id, dynamic_array_name] = args.take<7>();
  // Starts from the static definition, made with the path alone, and later overwrites its columns,
  // visibility and failures. The column checks run again on this way, so a column refused by
  // check_column ends the evaluation before any column is evaluated.
  py::dict entry = self.attr("_generate_entity_type")(path);
  py::object ui_name = entry["ui_name"];
  py::list columns;
  py::list failures;
  for (const Member& member : public_members(self)) {
    if (!is_supported(self, member.field)) {
      warn_unsupported(member.field, member.name());
      continue;
    }
    // Only the evaluated entry of the column is kept. The list of failures that stands beside it
    // in the column's result is left behind, as append_member_failures below works from the entry.
    py::dict evaluated = member.field.attr("_generate")(
        member.key, params, py::arg("dynamic_array_name") = dynamic_array_name, py::arg("entity_id") = entity_id,
        py::arg("entity_name") = entity_name, py::arg("workspace_id") = workspace_id)["parametrization"];
    columns.append(evaluated);
    // Tests the evaluated options, which are mappings, where the definition tests the option
    // elements stored on the field.
    if (is_instance(member.field, kSelectField) &&
        has_numeric_option(evaluated["options"], [](py::handle option) { return py::object(option["value"]); }))
      warn_numeric_options(path, member.name());
    // The table's label and path are passed along, so that a column's failure can be placed within
    // its table.
    append_member_failures(failures, evaluated, ui_name, path);
  }
  // Called on the Field class itself, so an override of this step in a subclass of Table is not
  // used here. The answer is a pair: the visibility first, then the failure, which is falsy when
  // there is none.
  py::tuple visibility = kField.get().attr("_handle_visible_constraint")(
      self.attr("_visible"), params, dynamic_array_name, py::arg("entity_id") = entity_id,
      py::arg("entity_name") = entity_name, py::arg("workspace_id") = workspace_id);
  // Comes after the loop, so the table's own failure follows those of its columns in the list.
  if (kit::truthy(visibility[1])) failures.append(visibility[1]);
  entry["column_fields"] = columns;
  entry["visible"] = visibility[0];
  entry["callback_exceptions"] = failures;
  // Inside a dynamic array the array reports the failures from the entry.
  py::list summaries =
      dynamic_array_name.is_none() ? failure_summaries(failures, self.attr("_ui_name"), path) : py::list();
  return kit::dict({{"parametrization", entry}, {"callback_exceptions", summaries}});
}

}  // namespace

void define_table(const kit::Module& module) {
  py::module_ forms = module.module();
  // Holds the classes themselves, since is_supported compares a column's exact type with them.
  // They are read from the module here, so the six kinds and both base classes must be defined
  // before Table.
  py::set supported;
  for (const char* kind : {"TextField", "NumberField", "IntegerField", "BooleanField", "OptionField",
                           "AutocompleteField"})
    supported.add(forms.attr(kind));
  // Field comes before _AttrGroup in the bases, so where both define a method, Field's is found
  // first; Table's own methods go before either.
  py::object table =
      kit::ClassBuilder(module, "Table")
          .base(forms.attr("Field"))
          .base(forms.attr("_AttrGroup"))
          .doc("An input field whose value is a list of rows over a fixed set of columns.\n\n"
               "The columns are the fields assigned as attributes of the table: TextField, NumberField "
               "(without minimum or maximum), IntegerField, BooleanField, OptionField and AutocompleteField. "
               "A field inside a table takes no default and no constraints. A table cannot be nested inside a "
               "table, and a dynamic array cannot be nested inside a table. The default content is a list of "
               "mappings, one per row, keyed by the column attribute names.")
          .attr("_type", py::str("table"))
          .attr("_SUPPORTED_FIELDS", supported)
          .method("__init__",
                  "(self, ui_name: str, name: str = None, *, default: list[dict] = None, "
                  "visible: VisibleType = True, description: str = None)",
                  table_init,
                  "See the field base for the parameters. The table's value is a list of mappings, one per row, "
                  "keyed by the column attribute names; the empty list when there are no rows. An empty cell "
                  "holds the column field's empty value.")
          .method("_validate_column", "(self, field_name: str) -> None", validate_column)
          .method("_generate_entity_type",
                  "(self, name: str, *, view_methods: Optional[OrderedDict] = None, "
                  "settings: Optional[_EntityTypeSettings] = None) -> dict",
                  table_generate_entity_type)
          .method("_generate",
                  "(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, "
                  "dynamic_array_name: str = None) -> dict[str, Any]",
                  table_generate)
          .build();
  // Comes last because the alias needs the finished class.
  add_alias(module, "TableInput", table);
}

}  // namespace hadrel::parametrization
