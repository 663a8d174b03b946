// _removed_argument_deprecation: keeps accepting an argument that no longer
// has an effect, and tells the app author once per call that passes it.
#include <string>

#include "hadrel/core/core.hpp"

namespace hadrel::core {

// Registers a decorator factory built from three nested callables. The outer one reads the
// argument's name, position and upgrade id and builds the message once; the middle one receives
// the function; the innermost, made by kit::wrapper, runs at each call, checks whether the
// argument was passed and then calls the function.
void define_deprecation(const kit::Module& module) {
  module.def(
      "_removed_argument_deprecation", "(argument_name, *, argument_index, upgrade_id)",
      [module](const kit::Args& args) {
        auto [argument_name, argument_index, upgrade_id] = args.take<3>();
        std::string name = py::str(argument_name);
        std::size_t index = argument_index.cast<std::size_t>();
        std::string message = "The argument '" + name +
                              "' has been removed and has no effect; see upgrade instruction " +
                              kit::str(upgrade_id) + ".";
        return module.function(
            "decorator", "_removed_argument_deprecation.<locals>.decorator", "(function)",
            [module, name, index, message](const kit::Args& args) {
              py::object function = py::reinterpret_borrow<py::object>(args[0]);
              return kit::wrapper(module, function, [function, name, index, message](const kit::Args& args) {
                py::tuple positional = args[0].cast<py::tuple>();
                py::dict keywords = args[1].cast<py::dict>();
                // Positions count from the receiver at 0, so with index 2 a call holding three
                // positional arguments has passed the argument and one holding two has not. The
                // keyword test looks at presence alone, so passing None by name warns as well.
                if (positional.size() > index || keywords.contains(name))
                  kit::warn(message, PyExc_DeprecationWarning, 2);
                return function(*positional, **keywords);
              });
            });
      },
      "Decorator factory for a constructor that still accepts the removed argument "
      "`argument_name` (at position `argument_index`, the receiver being 0): passing it issues a "
      "DeprecationWarning that names upgrade instruction `upgrade_id`; every argument is passed on "
      "unchanged.");
}

}  // namespace hadrel::core
