// Step: a page within a fixed order of steps. Beside a page's settings it has
// the labels of its previous and next buttons, a callback for moving on and an
// enablement that is evaluated per request like a visibility.
#include <memory>

#include "hadrel/parametrization/attr_group.hpp"
#include "hadrel/parametrization/field_evaluation.hpp"
#include "hadrel/parametrization/field_kind.hpp"
#include "hadrel/parametrization/form_elements.hpp"

namespace hadrel::parametrization {
namespace {

// Applies to the previous and the next label alike; the parameter help of `__init__` below repeats
// the number and must change with it.
constexpr std::size_t kMaxLabelLength = 30;

const kit::InternedName kPreviousLabelKey("previous_label"), kNextLabelKey("next_label"),
    kHasOnNextKey("has_on_next"), kEnabledKey("enabled");
const kit::InternedName kPreviousLabel("_previous_label"), kNextLabel("_next_label"), kOnNext("_on_next"),
    kEnabled("_enabled");

// del entry[key]
void delete_item(py::handle entry, const kit::InternedName& key) {
  // A missing key is an error too, so callers may only delete what the entry is known to hold.
  if (PyObject_DelItem(entry.ptr(), key.text()) != 0) throw py::error_already_set();
}

// The element's `_type` is read from the instance, so the message follows a subclass that sets
// another one. The text behind c_str() lives only until the call returns.
void check_label(py::handle label, const char* label_name, py::handle self, py::handle title) {
  check_text_length(label, kMaxLabelLength, label_name, kit::str(self.attr("_type")).c_str(), title);
}

// Callbacks are run with the request context beside the params, so the signature is tested when
// the form is built instead of failing at the first request. The callback's name is read only for
// the message.
void check_callback(py::handle callback, const char* callback_name, py::handle title) {
  if (shows_kwargs(callback)) return;
  kit::raise(PyExc_TypeError, std::string("Signature of `") + callback_name + "` callback '" +
                                  kit::str(callback.attr("__name__")) + "' in Step '" + kit::str(title) +
                                  "' should be of format func(..., **kwargs)");
}

py::object step_init(const kit::Args& args) {
  auto [self, title, views, description, enabled, previous_label, next_label, on_next, width] = args.take<9>();
  // The page part is initialised first, by a direct call on the Page class. The step's own four
  // attributes are stored only after the label and callback checks, so a step that fails one of
  // them never gets any of the four.
  kPage.get().attr("__init__")(self, title, py::arg("views") = views, py::arg("description") = description,
                              py::arg("width") = width);
  check_label(previous_label, "previous_label", self, title);
  check_label(next_label, "next_label", self, title);
  // Any truthy on_next has its signature checked, while None means no callback. The enablement may
  // also be a boolean or a constraint, which have no signature to check, hence the different test
  // in the next line.
  if (kit::truthy(on_next)) check_callback(on_next, "on_next", title);
  if (is_callable(enabled)) check_callback(enabled, "enabled", title);
  store(self, {{"_previous_label", previous_label},
               {"_next_label", next_label},
               {"_on_next", on_next},
               {"_enabled", enabled}});
  return py::object();
}

void warn_not_a_boolean(py::handle operand) {
  kit::warn("Operand '" + kit::str(operand) +
            "' that is used to set step enabled property does not evaluate to a boolean, please check your logic. "
            "Step will be enabled.");
}

// A setting that gives no boolean, or that looks up a missing field, leaves
// the step enabled with a warning; any other error is the handler's.
py::object get_step_enabled(const kit::Args& args) {
  // Registered as a static method, so there is no class in front: the operand is argument 0, the
  // params argument 1, and the request context starts at 2. In handle_step_enabled_constraint the
  // class shifts it to 3.
  auto [operand, params] = args.take<2>();
  // A literal boolean needs neither evaluation nor check and can give no warning.
  if (is_bool(operand)) return py::reinterpret_borrow<py::object>(operand);
  py::object result;
  try {
    // Only a callback gets the request context; a constraint is evaluated on the params alone.
    result = is_callable(operand) ? call_callback(operand, params, context_at(args, 2)) : evaluate(operand, params);
  } catch (py::error_already_set& error) {
    if (error.matches(PyExc_TypeError)) {
      warn_not_a_boolean(operand);
    } else if (error.matches(kParamNotFoundError.get())) {
      kit::warn("Operand 'Lookup(" + kit::str(error.value().attr("_key")) +
                ")' that is used to set set step enabled property points to a target which cannot be found in the "
                "parametrization, please check your logic. Step will be enabled.");
    } else {
      throw;
    }
    // Reached only after one of the two warnings above, since other errors have been thrown on.
    return py::bool_(true);
  }
  // The result must be a boolean; its truthiness is not considered. A callback that returns None
  // therefore leaves the step enabled, with a warning, and does not disable it.
  if (is_bool(result)) return result;
  warn_not_a_boolean(operand);
  return py::bool_(true);
}

// Returns a pair of the enablement and the failure, of which one is None: (False, None) for a step
// that evaluated to disabled, (None, failure) when the evaluation raised. The caller must test the
// second part before it reads the first as an answer.
py::object handle_step_enabled_constraint(const kit::Args& args) {
  auto [cls, constraint, params] = args.take<3>();
  try {
    // Looked up on cls, so a subclass that replaces `_get_step_enabled` is respected.
    py::object enabled =
        call_with_context(cls.attr("_get_step_enabled"), {constraint, params}, context_at(args, 3));
    return py::make_tuple(enabled, py::none());
  } catch (py::error_already_set& error) {
    // KeyboardInterrupt and SystemExit do not derive from Exception and must not be turned into a
    // form message, so they travel on.
    if (!error.matches(PyExc_Exception)) throw;
    return py::make_tuple(py::none(), callback_failure("enabled", error));
  }
}

}  // namespace

// Page must already be defined on the module, because it is read here as the base class.
void define_step(const kit::Module& module) {
  // The two generating methods need the Step class itself for their super calls, but it exists
  // only once build() has returned. They capture this shared holder, which the assignment fills
  // afterwards; no instance can call them before that. Capturing the object by value would leave
  // them with an empty one.
  auto step = std::make_shared<py::object>();
  *step =
      kit::ClassBuilder(module, "Step")
          .base(module.module().attr("Page"))
          .doc("A page within a fixed order of steps, browsed with a previous and a next button. A disabled step "
               "is skipped; a callback can run when the user moves on to the next step, for instance to check "
               "the step's input and raise UserError to stop the user.")
          .attr("_type", py::str("step"))
          .method("__init__",
                  "(self, title: str, *, views: Union[str, Sequence[str]] = None, description: str = None, "
                  "enabled: " HADREL_GROUP_VISIBILITY " = True, previous_label: str = None, "
                  "next_label: str = None, on_next: Callable = None, width: int = None)",
                  step_init,
                  "title: title shown in the interface.\n"
                  "views: name of the view method shown in this step, or a sequence of such names.\n"
                  "description: tooltip shown on hover, at most 200 characters.\n"
                  "enabled: whether the step is enabled; a constraint or callback when it depends on other input "
                  "fields. A disabled step is skipped.\n"
                  "previous_label: text of the previous button, at most 30 characters; ignored for the first "
                  "step.\n"
                  "next_label: text of the next button, at most 30 characters; ignored for the last step.\n"
                  "on_next: callback run when the user moves to the next step.\n"
                  "width: width of the input side of this step as a percentage of the editor, an integer from 20 "
                  "to 80; takes precedence over the form's width.")
          .method("_generate_entity_type", HADREL_ELEMENT_DEFINITION,
                  [step](const kit::Args& args) {
                    auto [self, path, view_methods, settings] = args.take<4>();
                    // The super call starts the method search after Step, so the page's definition
                    // comes back and is then extended in place. Searching from the class of self
                    // instead would recurse without end in a subclass.
                    py::object entry = element_definition(kit::super(*step, self), path, view_methods, settings);
                    kit::set_item(entry, kPreviousLabelKey, setting(self, kPreviousLabel));
                    kit::set_item(entry, kNextLabelKey, setting(self, kNextLabel));
                    // The definition tells only whether there is a callback to run; the callback
                    // itself stays on the step.
                    kit::set_item(entry, kHasOnNextKey, py::bool_(is_callable(setting(self, kOnNext))));
                    // Known only per request: the evaluated form carries it.
                    kit::set_item(entry, kEnabledKey, py::none());
                    // A step has an enablement in the place of a visibility, so the key written by
                    // the page's definition is taken out. The deletion relies on that definition
                    // having written it.
                    delete_item(entry, kVisibleKey);
                    return entry;
                  })
          .method("_generate",
                  "(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int) -> dict",
                  [step](const kit::Args& args) {
                    auto [self, path, params] = args.take<3>();
                    const Context context = context_at(args, 3);
                    py::object result = element_evaluation(kit::super(*step, self), path, params, context);
                    // The entry is edited in place, and the result returned at the end is relied
                    // on to carry these edits.
                    py::object entry = item_of(result, kParametrizationKey);
                    delete_item(entry, kVisibleKey);
                    // Removes the list inside the entry only. The result has its own list under
                    // the same key, and a failed enablement is appended to that one below.
                    delete_item(entry, kCallbackExceptionsKey);
                    // Called through self, so that an override in a subclass takes part. The
                    // context is passed on as received, because the enablement may be a callback.
                    auto [enabled, failure] = kit::unpack_pair(call_with_context(
                        self.attr("_handle_step_enabled_constraint"), {setting(self, kEnabled), params}, context));
                    kit::set_item(entry, kEnabledKey, enabled);
                    // The failure is None after a successful evaluation. Otherwise the enablement
                    // in the entry is None, and the message is reported under the step's title and
                    // path, so that the user can tell which step it belongs to.
                    if (kit::truthy(failure))
                      item_of(result, kCallbackExceptionsKey)
                          .attr("append")(kit::dict_of({{&kLabelKey, setting(self, kTitle)},
                                                        {&kPathKey, path},
                                                        {&kMessageKey, item_of(failure, kMessageKey)}}));
                    return result;
                  })
          .class_method("_handle_step_enabled_constraint",
                        "(cls, constraint: " HADREL_GROUP_VISIBILITY ", params: Munch, *, entity_id: int, "
                        "entity_name: str, workspace_id: int) -> tuple[Optional[bool], Optional[dict]]",
                        handle_step_enabled_constraint)
          .static_method("_get_step_enabled",
                         "(operand: " HADREL_GROUP_VISIBILITY ", params: Munch, *, entity_id: int, "
                         "entity_name: str, workspace_id: int) -> bool",
                         get_step_enabled)
          .build();
}

}  // namespace hadrel::parametrization
