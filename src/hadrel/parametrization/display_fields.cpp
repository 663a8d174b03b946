// The display elements: they show something in the form and collect no input
// of their own.
#include <optional>
#include <string>

#include "hadrel/parametrization/field_evaluation.hpp"
#include "hadrel/parametrization/field_kind.hpp"

namespace hadrel::parametrization {
namespace {

// The label of a text element in messages and callback failures: its value,
// cut after 20 characters.
py::str text_label(py::handle value) {
  // A value that is not a str is converted with str() first, so the length test and the slice
  // below both work on text.
  py::str text(py::reinterpret_borrow<py::object>(value));
  // The limit is inclusive and counts characters, not UTF-8 bytes: a text of 20 characters is
  // quoted whole, one of 21 gives its first 20 followed by "...". Cutting the Python string before
  // it is encoded keeps a multi-byte character from being split.
  if (py::len(text) <= 20) return kit::text("Text ('" + kit::utf8(text) + "')");
  py::str head(text[py::slice(0, 20, 1)]);
  return kit::text("Text ('" + kit::utf8(head) + "...')");
}

// ---- Output field --------------------------------------------------------------------------

// A constant that an output field shows as it is: exactly an int, float, str
// or bool (an enumeration member or a numpy scalar is not), or None.
bool is_plain_constant(py::handle value) {
  // The exact checks turn subclasses away: an IntEnum member would pass PyLong_Check but fails
  // PyLong_CheckExact. A bool needs its own test for the same reason, since its type is a subclass
  // of int; bool itself cannot be subclassed, so PyBool_Check is already exact.
  return value.is_none() || PyLong_CheckExact(value.ptr()) || PyFloat_CheckExact(value.ptr()) ||
         PyUnicode_CheckExact(value.ptr()) || PyBool_Check(value.ptr());
}

// The value of an output field's source for this request; `rows` are the rows
// of the enclosing dynamic array (none outside one).
py::object value_of_source(py::handle source, py::handle params, py::handle rows, const Context& context) {
  static const kit::InternedName evaluate("_evaluate");
  // A row lookup gives a list with one result per row, in row order. Without rows, as outside a
  // dynamic array, the loop does not run and the result is an empty list.
  if (is_instance(source, kRowLookup)) {
    py::list values;
    std::optional<OperandEvaluation> evaluate_row;
    for (py::handle row : rows) {
      // Built when the first row arrives and then reused, so the source is prepared once for the
      // whole array and not at all when there are no rows.
      if (!evaluate_row) evaluate_row.emplace(source);
      values.append((*evaluate_row)(row));
    }
    return std::move(values);
  }
  // These kinds are tested before the callable test below, so an instance of one of them goes
  // through its `_evaluate` even if it could also be called like a callback.
  if (is_instance(source, kBoolOperator) || is_instance(source, kLookup) || is_instance(source, kFunctionLookup))
    return evaluate.of(source)(py::arg("params") = params);
  if (is_callable(source)) return call_callback(source, params, context);
  if (is_plain_constant(source)) return py::reinterpret_borrow<py::object>(source);
  // Reached by, for example, a list or a dict given as the source. handle_value lets this
  // exception pass, so it reaches the caller instead of becoming a failure record.
  kit::raise(PyExc_NotImplementedError);
}

// Returns the pair (value, failure), where failure is None unless the source raised something
// worth reporting. Inside a dynamic array the value is brought to one item per row, whatever shape
// the source gave.
py::object handle_value(py::handle self, py::handle params, py::handle dynamic_array_name, const Context& context) {
  static const kit::InternedName value_name("_value"), ui_name("_ui_name");
  // The rows are read outside the try block, so an error while reading the array itself propagates
  // and is not recorded as a failure of this field's value.
  py::object rows = dynamic_array_name.is_none() ? py::list() : read_path(params, dynamic_array_name);
  py::object source = value_name.of(self);
  // The value stays None when the source fails, and the code after the try block still shapes it:
  // a failing callback in an array of 3 rows gives three None values together with one failure
  // record.
  py::object value = py::none(), failure = py::none();
  try {
    value = value_of_source(source, params, rows, context);
  } catch (py::error_already_set& error) {
    // A source of a kind that cannot be shown is a fault of the declaration.
    if (error.matches(PyExc_NotImplementedError) || !error.matches(PyExc_Exception)) throw;
    // A lookup of a field that is not in the params shows nothing, silently.
    if (!error.matches(kParamNotFoundError.get())) failure = callback_failure("value", error);
  }
  // Outside an array a list is an ordinary value and is returned as it is, with no check of its
  // length.
  if (dynamic_array_name.is_none()) return py::make_tuple(value, failure);
  const std::size_t row_count = length(rows);
  // A single value applies to the whole array: the constant 5 with 3 rows becomes [5, 5, 5]. An
  // empty array gives an empty list.
  if (!is_list(value)) return py::make_tuple(repeated(value, row_count), failure);
  if (length(value) == row_count) return py::make_tuple(value, failure);
  // A list of 2 items in an array of 3 rows cannot be matched to the rows, so it is dropped for
  // three None values. The failure is None here, because a failed source leaves None as its value
  // and has returned above.
  kit::warn("The (evaluated) value of OutputField '" + kit::str(ui_name.of(self)) +
            "' does not have the correct amount of rows and will be ignored.");
  return py::make_tuple(repeated(py::none(), row_count), failure);
}

// Whether the value is shown somewhere: visible, or visible in at least one row.
bool shown(py::handle visibility) {
  // This is an identity test: the True object itself counts, while another truthy value that is
  // not a list, such as 1, falls through to false. Within a list, truthiness decides.
  if (visibility.ptr() == Py_True) return true;
  if (!is_list(visibility)) return false;
  // An empty list gives false, so for an array without rows evaluate_output does not run the value
  // callback.
  for (py::handle row : visibility)
    if (kit::truthy(row)) return true;
  return false;
}

// Evaluates the field for one request. Visibility comes first because it decides whether the value
// is computed at all; the value then goes through `_handle_value`, and both results are written
// into the entry.
py::object evaluate_output(const kit::Args& args) {
  static const kit::InternedName handler("_handle_value"), value_key("value");
  FieldRequest request(args);
  py::object visibility = request.visibility(kField.get());
  py::object value;
  // One visible row is enough: with visibility [False, True] the source is evaluated for the whole
  // array. The handler is looked up on the object, so an override of `_handle_value` in a subclass
  // takes effect. A hidden field keeps the shape of its visibility, so [False, False] gives two
  // None values.
  if (shown(visibility))
    value = request.take(call_with_context(handler.of(request.self), {request.params, request.dynamic_array_name},
                                           request.context));
  else  // Not shown anywhere: no callback runs.
    value = is_list(visibility) ? py::object(repeated(py::none(), length(visibility))) : py::object(py::none());
  // The definition writes "value" as null; the evaluated value is put in its place here.
  kit::set_item(request.entry, value_key, value);
  set_evaluated(request.entry, visibility, request.failures);
  // The output kField reports its failures itself, also as a row kField.
  return request.result(true);
}

}  // namespace

// OutputField is registered without a base, unlike Text and Image below, so it stores its own
// settings and brings its own evaluation.
void define_output_and_line_break(const kit::Module& module) {
  kit::ClassBuilder(module, "OutputField")
      .doc("A read-only field that presents a value: a constant, the value of another field through a Lookup, "
           "a FunctionLookup of several fields, or the result of a callback that receives the params and the "
           "request context as keyword arguments. Output fields are not present in the params.")
      .attr("_type", py::str("output"))
      .method("__init__",
              "(self, ui_name: str, *, value: ValueType = None, prefix: str = None, suffix: str = None, "
              "visible: VisibleType = True, flex: int = None, description: str = None)",
              [](const kit::Args& args) {
                // The names are bound by position, in the order of the signature string above. A
                // new parameter has to be added to the signature, to this list and to the count
                // together.
                auto [self, ui_name, value, prefix, suffix, visible, flex, description] = args.take<8>();
                // The checks run before anything is stored, so a refused declaration leaves none
                // of these settings on the object.
                check_text_length(description, kMaxDescriptionLength, "description", "field", ui_name);
                check_callback_signature(visible, ui_name);
                // The value can be a callback just as `visible` can, so both go through the same
                // signature check.
                check_callback_signature(value, ui_name);
                // handle_value reads `_value` and `_ui_name` back under exactly these names.
                store(self, {{"_ui_name", ui_name},
                             {"_description", description},
                             {"_prefix", prefix},
                             {"_suffix", suffix},
                             {"_flex", flex},
                             {"_value", value},
                             {"_visible", visible}});
                return py::object();
              },
              "ui_name: label shown in the interface.\n"
              "value: the value presented: a constant, a Lookup, a FunctionLookup or a callback.\n"
              "prefix: text shown in front of the label, such as a currency sign.\n"
              "suffix: text shown behind the label, such as a unit.\n"
              "visible: whether the field is shown; may depend on other fields.\n"
              "flex: width of the field in the form, 0 to 100.\n"
              "description: tooltip text shown on hover, at most 200 characters.")
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict",
              kit::writer({{"name", kit::From::Argument}, {"description"},
                           {"parametrization_path", kit::From::Argument}, {"type"}, {"value", kit::From::Null},
                           {"ui_name"}, {"prefix"}, {"suffix"}, {"flex"}, HADREL_ENTRY_TAIL}))
      .method("_generate", HADREL_EVALUATION_PARAMETERS " -> dict", evaluate_output)
      .method("_handle_value",
              "(self, params: Munch, dynamic_array_name: str = None, *, entity_id: int, entity_name: str, "
              "workspace_id: int) -> tuple[Any, Optional[dict]]",
              [](const kit::Args& args) { return handle_value(args[0], args[1], args[2], context_at(args, 3)); })
      .build();

  kit::ClassBuilder(module, "LineBreak")
      .doc("Forces the fields that follow it onto the next row, to give the editor a cleaner look.")
      .attr("_type", py::str("lineBreak"))
      .method("__init__", "(self) -> None", [](const kit::Args&) { return py::object(); })
      .method("_generate_entity_type", "(self, *args: Any, **kwargs: Any) -> dict",
              [](const kit::Args& args) {
                // The extra arguments are accepted and ignored, so a caller can pass a path and
                // settings as it does for other elements; the entry consists of the type alone.
                static const kit::InternedName type("_type"), type_key("type");
                return kit::dict_of({{&type_key, type.of(args[0])}});
              })
      .method("_generate", HADREL_EVALUATION_PARAMETERS " -> dict",
              [](const kit::Args& args) {
                // No arguments are needed because `_generate_entity_type` takes any. The result
                // has the two keys that other elements return, so DynamicArray can read
                // "parametrization" from a line break among its row fields without a special case.
                static const kit::InternedName generate_entity_type("_generate_entity_type");
                return kit::dict({{"parametrization", generate_entity_type.of(args[0])()},
                                  {"callback_exceptions", py::list()}});
              })
      .build();
}

// Both classes take `Field` from the module as their base at this moment, so `Field` has to be
// registered before this function is called.
void define_text_and_image(const kit::Module& module) {
  kit::ClassBuilder(module, "Text")
      .base(module.module().attr("Field"))
      .doc("Displays a static text of at most 1800 characters; the text is not included in the params.")
      .attr("_type", py::str("text_output"))
      .method("__init__", "(self, value: str, *, visible: VisibleType = True, flex: int = 100)",
              [](const kit::Args& args) {
                auto [self, value, visible, flex] = args.take<4>();
                // A text has no ui_name of its own. The shortened value takes that role and has to
                // exist before init_base and the length check, which both use it; an overlong text
                // is thus named by its first 20 characters.
                py::str label = text_label(value);
                init_base("Field", self, {{"ui_name", label}, {"flex", flex}, {"visible", visible}});
                check_text_length(value, 1800, "value", "field", label);
                store(self, {{"_value", value}});
                return py::object();
              },
              "value: the text to be shown, at most 1800 characters.\n"
              "visible: whether the text is shown; may depend on other fields.\n"
              "flex: width of the text in the form, 0 to 100.")
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict[str, Any]",
              kit::writer({{"type"}, {"flex"}, {"visible", kit::From::Null},
                           {"parametrization_path", kit::From::Argument}, {"value"},
                           {"callback_exceptions", kit::From::EmptyList}}))
      .method("_generate", HADREL_EVALUATION_PARAMETERS " -> dict[str, Any]", default_evaluation)
      .build();

  kit::ClassBuilder(module, "Image")
      .base(module.module().attr("Field"))
      .doc("Displays a static image from the app's assets directory.")
      .attr("_type", py::str("image_output"))
      .method("__init__",
              "(self, path: str, *, align: Literal['left', 'center', 'right'] = 'center', caption: str = None, "
              "flex: int = 100, max_width: int = None, visible: VisibleType = True)",
              [](const kit::Args& args) {
                auto [self, path, align, caption, flex, max_width, visible] = args.take<7>();
                // The path goes into the label whole, without the cut that text_label makes.
                py::str label = kit::text("Image ('" + kit::str(path) + "')");
                init_base("Field", self, {{"ui_name", label}, {"flex", flex}, {"visible", visible}});
                // The caption defaults to None, so this check also runs for images without one.
                check_text_length(caption, 200, "caption", "field", label);
                store(self, {{"_path", path}, {"_align", align}, {"_caption", caption}, {"_max_width", max_width}});
                return py::object();
              },
              "path: path of the image relative to the app's assets directory; the platform resolves it.\n"
              "align: alignment of the image: 'left', 'center' or 'right'.\n"
              "caption: caption under the image, at most 200 characters.\n"
              "flex: width of the image as a percentage of the width of the form.\n"
              "max_width: maximum width in pixels, so that a small image is not stretched until it looks "
              "pixelated.\n"
              "visible: whether the image is shown; may depend on other fields.")
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict[str, Any]",
              kit::writer({{"type"}, {"flex"}, {"visible", kit::From::Null},
                           {"parametrization_path", kit::From::Argument}, {"callback_exceptions", kit::From::EmptyList},
                           {"path"}, {"align"}, {"caption"}, {"max_width"}}))
      .method("_generate", HADREL_EVALUATION_PARAMETERS " -> dict[str, Any]", default_evaluation)
      .build();
}

}  // namespace hadrel::parametrization
