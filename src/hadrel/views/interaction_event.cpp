// Interaction events: what the user gave when a button asked them to act on a
// view first, such as the identifiers of the features selected on a map.
#include "hadrel/views/views.hpp"

namespace hadrel::views {

void define_interaction_event(const kit::Module& module) {
  static const kit::InternedName type("type"), value("value");
  kit::ClassBuilder(module, "InteractionEvent")
      .doc("What the user gave in an interaction with a view, handed to the button's method as `event`: its "
           "`type` (\"map_select\" for a selection on a map view) and its `value` (for \"map_select\" the "
           "identifiers of the selected features).")
      .method("__init__", "(self, event_type: str, value: Any)",
              [](const kit::Args& args) {
                auto [self, event_type, event_value] = args.take<3>();
                self.attr("type") = event_type;
                self.attr("value") = event_value;
                return py::object();
              })
      .class_method(
          "_from_dict", "(cls, event: dict) -> InteractionEvent",
          [](const kit::Args& args) {
            auto [cls, event] = args.take<2>();
            py::object event_type = event[type.text()];
            py::object event_value = event[value.text()];
            return cls(event_type, event_value);
          },
          "An event of this class made from the platform's event mapping, with the keys \"type\" and \"value\".")
      .build();
}

}  // namespace hadrel::views
