// Interactions: what an action button lets the user select in one of the
// controller's views before it runs.
#include "hadrel/parametrization/constraint_support.hpp"
#include "hadrel/parametrization/field_kind.hpp"

namespace hadrel::parametrization {

// Defines an abstract interaction and its map selection kind, which check and keep their arguments
// when made and turn them into a plain dict on request. The base methods are abstract but have
// working bodies: the map kind calls them by class name, then adds its own selection bounds to
// what they stored or returned. The base class has to be built first, since the derived one reads
// it from the module.
void define_interactions(const kit::Module& module) {
  kit::ClassBuilder(module, "Interaction")
      .abc()
      .abstract_method("__init__", "(self, view: str, selection: Sequence[str] = None)",
                       [](const kit::Args& args) {
                         auto [self, view, selection] = args.take<3>();
                         // The view name is only stored; whether the controller has such a view is
                         // not checked here.
                         store(self, {{"_view", view}, {"_selection", selection}});
                         return py::object();
                       },
                       "view: method name of the view to be interacted with.\n"
                       "selection: names of the interaction groups whose features or objects can be interacted "
                       "with; None enables every feature or object that has an identifier, ignoring the "
                       "interaction groups.")
      .abstract_property("_type", [](const kit::Args&) { return py::object(); },
                         "The type of interaction that the user interface requires.", "(self) -> str")
      .abstract_method("_serialize", "(self) -> dict",
                       [](const kit::Args& args) {
                         py::handle self = args[0];
                         py::object selection = self.attr("_selection");
                         // An empty selection is sent as None, exactly like one that was never
                         // given, so the receiver cannot tell the two apart. The stored attribute
                         // keeps the original value.
                         return kit::dict({{"type", self.attr("_type")},
                                           {"view", self.attr("_view")},
                                           {"include", kit::truthy(selection) ? selection : py::none()}});
                       })
      .build();

  kit::ClassBuilder(module, "MapSelectInteraction")
      .base(module.module().attr("Interaction"))
      .doc("Interaction for selecting one or more features in a map view.")
      .attr("_type", py::str("map_select"))
      .method("__init__",
              "(self, view: str, *, selection: Sequence[str] = None, min_select: int = 1, max_select: int = None)",
              [](const kit::Args& args) {
                auto [self, view, selection, min_select, max_select] = args.take<5>();
                // The base takes selection by position although it is keyword-only in this
                // constructor. It runs first, so view and selection are stored before the bounds
                // are checked.
                name("Interaction").attr("__init__")(self, view, selection);
                // Zero is refused as well as negative numbers, so an interaction cannot be
                // declared with an optional selection.
                if (less(min_select, py::int_(1))) kit::raise(PyExc_ValueError, "min_select must be >= 1");
                store(self, {{"_min_select", min_select}});
                // The minimum is known to be at least 1 here, so any accepted maximum is too. For
                // a minimum of 2, a maximum of 2 passes and 1 raises; None skips the test.
                if (!max_select.is_none() && less(max_select, min_select))
                  kit::raise(PyExc_ValueError, "max_select must be >= min_select");
                store(self, {{"_max_select", max_select}});
                return py::object();
              },
              "view: method name of the map view to be interacted with.\n"
              "selection: names of the interaction groups whose features can be selected; None for every "
              "feature that has an identifier.\n"
              "min_select: minimum number of features the user must select, at least 1.\n"
              "max_select: maximum number of features the user may select; None for no limit.")
      .method("_serialize", "(self) -> dict",
              [](const kit::Args& args) {
                py::handle self = args[0];
                py::dict serialized;
                // Copying the base result into a new dict keeps type, view and include first and
                // leaves the base's own dict untouched.
                serialized.attr("update")(name("Interaction").attr("_serialize")(self));
                serialized["min_select"] = self.attr("_min_select");
                // None is written out as it stands, so the key is present even when there is no
                // maximum.
                serialized["max_select"] = self.attr("_max_select");
                return py::object(std::move(serialized));
              })
      .build();
}

}  // namespace hadrel::parametrization
