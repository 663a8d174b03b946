// The action buttons, which run a job of the app's controller when pressed,
// and the chat element, a button kind whose controller method answers a
// conversation.
#include "hadrel/parametrization/field_kind.hpp"

namespace hadrel::parametrization {
namespace {

const char* const kButtonConstructorDoc =
    "ui_name: label shown in the user interface.\n"
    "method: name of the controller method that the button invokes.\n"
    "longpoll: set to True when the job that the button invokes cannot complete within the time-out limit.\n"
    "visible: visibility of the button: a boolean, or a constraint when it depends on other input fields.\n"
    "always_available: deprecated.\n"
    "flex: width of the button on a scale of 0 to 100 (standard width 33).\n"
    "description: tooltip text shown on hover, at most 200 characters.\n"
    "interaction: an interaction through which the button works with a selection in a view.";

struct ButtonKind {
  const char* name;
  const char* type;
  const char* alias;
  const char* longpoll_default;
  const char* doc;
};

}  // namespace

void define_action_buttons(const kit::Module& module) {
  py::object action_button =
      kit::ClassBuilder(module, "_ActionButton")
          .base(module.module().attr("_Field"))
          .doc("Base class of a button that invokes a job of the app's controller when the user presses it.")
          .method("__init__",
                  "(self, ui_name: str, method: str, longpoll: bool, visible: VisibleType, always_available: bool, "
                  "flex: Optional[int], description: Optional[str], interaction: Interaction = None)",
                  [](const kit::Args& args) {
                    auto [self, ui_name, method, longpoll, visible, always_available, flex, description,
                          interaction] = args.take<9>();
                    name("_Field").attr("__init__")(self, ui_name, visible, flex, description);
                    store(self, {{"_method", method}, {"_longpoll", longpoll}, {"_interaction", interaction}});
                    return py::object();
                  },
                  kButtonConstructorDoc)
          .abstract_property("_type", [](const kit::Args&) { return py::object(); }, nullptr, "(self) -> str")
          .build();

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
    std::string signature = std::string("(self, ui_name: str, method: str, longpoll: bool = ") +
                            kind.longpoll_default +
                            ", *, visible: VisibleType = True, always_available: bool = False, flex: int = None, "
                            "description: str = None, interaction: Interaction = None)";
    py::object cls = kit::ClassBuilder(module, kind.name)
                         .base(action_button)
                         .doc(kind.doc)
                         .attr("_type", py::str(kind.type))
                         .method("__init__", signature.c_str(),
                                 handing_over("_ActionButton", {{"ui_name", Handover::ToBase},
                                                                {"method", Handover::ToBase},
                                                                {"longpoll", Handover::ToBase},
                                                                {"visible", Handover::ToBase},
                                                                {"always_available", Handover::ToBase},
                                                                {"flex", Handover::ToBase},
                                                                {"description", Handover::ToBase},
                                                                {"interaction", Handover::ToBase}}))
                         .decorate("__init__", removed_argument)
                         .build();
    cls.attr("__init__").attr("__doc__") = action_button.attr("__init__").attr("__doc__");
    if (kind.alias) add_alias(module, kind.alias, cls);
  }
}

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
                py::dict keywords;
                keywords["longpoll"] = true;
                keywords["visible"] = visible;
                keywords["always_available"] = false;
                keywords["flex"] = flex;
                keywords["description"] = py::none();
                name("_ActionButton").attr("__init__")(self, ui_name, method, **keywords);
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
      .build();
}

}  // namespace hadrel::parametrization
