// The action buttons, which run a job of the app's controller when pressed,
// and the chat element, a button kind whose controller method answers a
// conversation.
#include "hadrel/parametrization/field_evaluation.hpp"
#include "hadrel/parametrization/field_kind.hpp"

namespace hadrel::parametrization {
namespace {

// Documents the constructor of the base class; define_action_buttons copies it onto the
// constructor of each button kind, which has the same arguments.
const char* const kButtonConstructorDoc =
    "ui_name: label shown in the user interface.\n"
    "method: name of the controller method that the button invokes.\n"
    "longpoll: set to True when the job that the button invokes cannot complete within the time-out limit.\n"
    "visible: visibility of the button: a boolean, or a constraint when it depends on other input fields.\n"
    "always_available: deprecated.\n"
    "flex: width of the button on a scale of 0 to 100 (standard width 33).\n"
    "description: tooltip text shown on hover, at most 200 characters.\n"
    "interaction: an interaction through which the button works with a selection in a view.";

// One row of the table from which define_action_buttons makes the public button classes. The kinds
// share their constructor and behaviour and differ only in these values.
struct ButtonKind {
  const char* name;
  // Becomes the class attribute _type, which takes the place of the abstract property in the base
  // class.
  const char* type;
  // A second name under which the module offers the same class; nullptr for a kind that has none.
  const char* alias;
  // Python source text, not a C++ bool: it is pasted into the constructor's signature string and
  // so has to read True or False.
  const char* longpoll_default;
  const char* doc;
};

// The constructor of _ActionButton, which the button kinds and Chat all reach through their own.
// It takes every argument without a default but interaction, so the callers fill in the rest.
py::object construct_button(const kit::Args& args) {
  auto [self, ui_name, method, longpoll, visible, always_available, flex, description, interaction] = args.take<9>();
  // Both checks come before the base constructor and store, so an argument they refuse raises
  // while self is still unchanged.
  check_callback_signature(visible, ui_name);
  check_text_length(description, kMaxDescriptionLength, "description", "button", ui_name);
  // always_available has no effect any more: it is neither passed on nor kept.
  name("_Field").attr("__init__")(self, ui_name, visible, flex, description);
  // What _Field does not take is kept on the button itself. button_definition reads _interaction
  // back under this very name.
  store(self, {{"_method", method}, {"_longpoll", longpoll}, {"_interaction", interaction}});
  return py::object();
}

// Makes the dict that describes the button. Chat calls it through the base class and adds its own
// keys to the result.
py::object button_definition(const kit::Args& args) {
  // Static, so the shape is built once, on the first call, and serves every button.
  // alwaysAvailable is a constant False here, whatever the constructor was given.
  static const kit::Keys shape{{"name", kit::From::Argument},
                               {"parametrization_path", kit::From::Argument},
                               {"ui_name"},
                               {"description"},
                               {"method"},
                               {"longpoll"},
                               {"type"},
                               {"alwaysAvailable", kit::From::False},
                               {"flex"},
                                HADREL_ENTRY_TAIL};
  static const kit::InternedName interaction_name("_interaction"), serialize("_serialize"),
      interaction_key("interaction");
  auto [self, path] = args.take<2>();
  py::dict entry = shape(self, path);
  py::object interaction = interaction_name.of(self);
  // Filled in only for a button that has an interaction: the default None has no _serialize to
  // call.
  if (kit::truthy(interaction)) kit::set_item(entry, interaction_key, serialize.of(interaction)());
  // The function returns py::object while entry is a py::dict; the move hands over its reference
  // instead of taking another.
  return std::move(entry);
}

// A button is no input field and no row field: only its visibility depends on the request.
py::object evaluate_button(const kit::Args& args) {
  // The request holds the state of one evaluation: its entry and its list of failures go to
  // set_evaluated, and result() makes the answer from the same request, so it has to come last.
  FieldRequest request(args);
  set_evaluated(request.entry, request.visibility(kField.get()), request.failures);
  return request.result(true);
}

// The way back from the stored form of a chat: _serialize_param writes the id of the latest
// exchange, and this turns that id into a conversation again, for the given workspace and entity.
py::object read_chat(const kit::Args& args) {
  auto [value, workspace_id, entity_id, api] = args.take<4>();
  // A chat without a stored id has no conversation. This comes before the checks of the ids, so
  // such a chat can be read without them.
  if (value.is_none()) return py::none();
  // The exact check also refuses subclasses of int, above all bool: True would otherwise pass as
  // the id 1.
  if (!PyLong_CheckExact(value.ptr()))
    kit::raise(PyExc_TypeError, "Chat cannot be instantiated from a non-integer source id.");
  // The ids of the evaluation are required: a job's own ids would name another conversation.
  if (!kit::truthy(workspace_id))
    kit::raise(PyExc_ValueError, "`workspace_id` is required if API is initiated outside of a HADREL app.");
  // Tested by truth, so an id of 0 counts as missing just as None does; the workspace id above is
  // treated the same way.
  if (!kit::truthy(entity_id))
    kit::raise(PyExc_ValueError, "`entity_id` is required if API is initiated outside of a HADREL app.");
  // A client given by the caller is used as it is, with a new reference; otherwise one is made
  // without arguments. Any false value, not only None, leads to the new client.
  py::object client = kit::truthy(api) ? py::reinterpret_borrow<py::object>(api) : kApi.get()();
  return client.attr("_get_conversation")(value, py::arg("workspace_id") = workspace_id,
                                          py::arg("entity_id") = entity_id);
}

}  // namespace

// Makes the abstract base first and then one class per row of the table. _Field and
// _removed_argument_deprecation are read from the module here, so both must have been added to it
// before this runs.
void define_action_buttons(const kit::Module& module) {
  py::object action_button =
      kit::ClassBuilder(module, "_ActionButton")
          .base(module.module().attr("_Field"))
          .doc("Base class of a button that invokes a job of the app's controller when the user presses it.")
          .method("__init__",
                  "(self, ui_name: str, method: str, longpoll: bool, visible: VisibleType, always_available: bool, "
                  "flex: Optional[int], description: Optional[str], interaction: Interaction = None)",
                  construct_button,
                  kButtonConstructorDoc)
          .abstract_property("_type", [](const kit::Args&) -> py::object { kit::raise(PyExc_NotImplementedError); },
                             nullptr, "(self) -> str")
          .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict", button_definition)
          .method("_generate",
                  "(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int) -> dict",
                  evaluate_button)
          .build();

  // longpoll defaults to False for the download button alone. Two kinds carry an alias that
  // differs from the class name in its first word: ActionButton is also AnalyseButton,
  // OptimizationButton also OptimiseButton.
  const ButtonKind kinds[] = {
      {"DownloadButton", "download-button", nullptr, "False",
       "Button whose controller method returns a result that is downloaded to a file."},
      {"ActionButton", "analyse-button", "AnalyseButton", "True",
       "Button whose controller method performs a (heavy) calculation and returns no result."},
      {"OptimizationButton", "optimise-button", "OptimiseButton", "True",
       "Button whose controller method performs an optimization routine and returns its result."},
      {"SetParamsButton", "set-params-button", nullptr, "True",
       "Button whose controller method performs an analysis whose result overrides current input fields."},
  };
  for (const ButtonKind& kind : kinds) {
    // Made before the constructor, once per class, as a decorator line above it would be.
    py::object removed_argument = module.module().attr("_removed_argument_deprecation")(
        "always_available", py::arg("argument_index") = 5, py::arg("upgrade_id") = 88);
    // Only the default of longpoll varies between the kinds: DownloadButton gets "longpoll: bool =
    // False", the others True. The bare * makes visible and all that follows it keyword-only,
    // while longpoll can still be given by position.
    std::string signature = std::string("(self, ui_name: str, method: str, longpoll: bool = ") +
                            kind.longpoll_default +
                            ", *, visible: VisibleType = True, always_available: bool = False, flex: int = None, "
                            "description: str = None, interaction: Interaction = None)";
    // Deriving from action_button brings in _generate_entity_type and _generate, so a kind adds
    // just its _type, its texts and a constructor with defaults.
    py::object cls = kit::ClassBuilder(module, kind.name)
                         .base(action_button)
                         .doc(kind.doc)
                         .attr("_type", py::str(kind.type))
                         .method("__init__", signature.c_str(),
                                 [](const kit::Args& args) {
                                   // The lambda captures nothing of kind, so it does not depend on
                                   // the loop's table after the class is built. What is particular
                                   // to a kind has already gone into the signature and _type.
                                   auto [self, ui_name, method, longpoll, visible, always_available, flex,
                                         description, interaction] = args.take<9>();
                                   // Calls the base constructor as a plain function with self
                                   // passed explicitly, as Python code does without super(). The
                                   // order must follow construct_button, since everything goes by
                                   // position.
                                   name("_ActionButton").attr("__init__")(self, ui_name, method, longpoll, visible,
                                                                          always_available, flex, description,
                                                                          interaction);
                                   return py::object();
                                 })
                         .decorate("__init__", removed_argument)
                         .build();
    // Done after build(), when the class holds the decorated constructor, so the text lands on the
    // function that users see.
    cls.attr("__init__").attr("__doc__") = action_button.attr("__init__").attr("__doc__");
    // The alias names the same class object and not a subclass, so isinstance holds under both
    // names.
    if (kind.alias) add_alias(module, kind.alias, cls);
  }
}

// Chat takes _ActionButton from the module as its base, so define_action_buttons has to run first.
// It reuses the button's constructor and definition, and adds two texts and the conversion between
// a conversation and its stored id.
void define_chat(const kit::Module& module) {
  kit::ClassBuilder(module, "Chat")
      .base(module.module().attr("_ActionButton"))
      .doc("A chat element in the form, for instance for a conversation with a large language model, whose "
           "controller method answers the conversation. The element's parameter holds a ChatConversation.\n\n"
           "This is a beta feature.")
      .attr("_type", py::str("chat-button"))
      .method("__init__",
              "(self, ui_name: str, method: str, *, first_message: str = None, placeholder: str = None, "
              "flex: int = None, visible: VisibleType = True)",
              [](const kit::Args& args) {
                auto [self, ui_name, method, first_message, placeholder, flex, visible] = args.take<7>();
                // The base constructor has no defaults for these five arguments, so all of them
                // are given, even those that Chat does not offer to its own caller. interaction is
                // left out and keeps its default None.
                py::dict keywords;
                // Fixed for a chat and not a constructor argument: the job that answers always
                // runs as a long-polling one.
                keywords["longpoll"] = true;
                keywords["visible"] = visible;
                keywords["always_available"] = false;
                keywords["flex"] = flex;
                keywords["description"] = py::none();
                name("_ActionButton").attr("__init__")(self, ui_name, method, **keywords);
                // Kept under their plain names, without an underscore, because
                // _generate_entity_type below uses one name both to read the attribute and as the
                // key in the entry.
                store(self, {{"first_message", first_message}, {"placeholder", placeholder}});
                return py::object();
              },
              "ui_name: label shown in the user interface.\n"
              "method: name of the controller method that answers the chat.\n"
              "first_message: first message shown in the chat; None for the default message.\n"
              "placeholder: placeholder text of the prompt; None for the default text.\n"
              "flex: width as a percentage of the form, 0 to 100.\n"
              "visible: visibility of the element: a boolean, or a constraint when it depends on other input "
              "fields.")
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict",
              [](const kit::Args& args) {
                static const kit::InternedName generate_entity_type("_generate_entity_type"),
                    first_message("first_message"), placeholder("placeholder");
                auto [self, path] = args.take<2>();
                // Takes the function from the base class and passes self explicitly; a lookup on
                // self would find this very method again and recurse without end.
                py::object entry = generate_entity_type.of(kActionButton.get())(self, path);
                // Written even when None, which stands for the default text, so the entry has both
                // keys for every chat.
                kit::set_item(entry, first_message, first_message.of(self));
                kit::set_item(entry, placeholder, placeholder.of(self));
                return entry;
              })
      .static_method("_serialize_param", "(value: ChatConversation) -> int",
                     [](const kit::Args& args) { return py::object(args[0].attr("_latest_exchange_id")); },
                     "The stored form of a conversation: the id of its latest exchange.")
      .static_method("_deserialize_param",
                     "(value: Optional[int], *, workspace_id: int = None, entity_id: int = None, api: API = None) "
                     "-> Optional[ChatConversation]",
                     read_chat,
                     "The conversation of the entity whose latest exchange has the stored id, through `api` (a "
                     "client of the running job when None); nothing is fetched until its messages are read.")
      .build();
}

}  // namespace hadrel::parametrization
