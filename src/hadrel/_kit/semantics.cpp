// Warnings, logging, error chaining, context managers and the clock.
#include "probe.hpp"

#include <string>

namespace hadrel::_kit {

void define_semantics(const kit::Module& module) {
  module.def("warn", "(message, category=UserWarning, stacklevel=1)", [](const kit::Args& args) {
    auto [message, category, stacklevel] = args.take<3>();
    kit::warn(kit::str(message), category, stacklevel.cast<int>());
    return py::object();
  });

  module.def("log", "(level, message)", [module](const kit::Args& args) {
    // The message is passed without formatting arguments, so logging leaves any percent sign in it
    // as it is.
    module.logger().attr("log")(args[0], args[1]);
    return py::object();
  });

  // `action` is called and must raise; its error becomes the cause or the
  // suppressed context of `error_type(message)`.
  module.def("raise_from", "(error_type, message, action)", [](const kit::Args& args) {
    auto [error_type, message, action] = args.take<3>();
    // Only a Python error from `action` is caught. If `action` returns normally, nothing is raised
    // and control reaches the return below.
    try {
      action();
    } catch (py::error_already_set& cause) {
      kit::raise_from(error_type, kit::str(message), cause);
    }
    return py::object();
  });
  module.def("raise_from_none", "(error_type, message, action)", [](const kit::Args& args) {
    auto [error_type, message, action] = args.take<3>();
    try {
      // Suppressed means that a traceback does not print the first error, though Python still
      // keeps it in __context__.
      action();
    } catch (py::error_already_set& context) {
      kit::raise_from_none(error_type, kit::str(message), context);
    }
    return py::object();
  });

  // with manager as entered: return action(entered)
  // `raise_type` makes the body raise from C++ instead.
  module.def("with_manager", "(manager, action=None, *, raise_type=None)", [](const kit::Args& args) {
    auto [manager, action, raise_type] = args.take<3>();
    // Stays None if the body fails and kit::with nevertheless returns normally.
    py::object result = py::none();
    // Structured bindings cannot be captured directly before C++20, hence `action = action` and
    // `raise_type = raise_type`. `result` is captured by reference so that the value set in the
    // body outlasts it.
    kit::with(manager, [&, action = action, raise_type = raise_type](py::handle entered) {
      if (!raise_type.is_none()) kit::raise(raise_type, "raised in the body");
      // Without an action the entered object itself is the result. A given `raise_type` raises
      // before this point, so the action is then not called.
      result = action.is_none() ? py::reinterpret_borrow<py::object>(entered) : action(entered);
    });
    return result;
  });

  module.def("unpack_pair", "(value)", [](const kit::Args& args) {
    // The two values are packed again, so the caller gets a tuple whatever type `value` had.
    auto [first, second] = kit::unpack_pair(args[0]);
    return py::object(py::make_tuple(first, second));
  });

  module.def("time_now", "()", [](const kit::Args&) { return py::object(py::float_(kit::time_now())); });
  module.def("monotonic", "()", [](const kit::Args&) { return py::object(py::float_(kit::monotonic())); });
  module.def("sleep", "(seconds)", [](const kit::Args& args) {
    kit::sleep(args[0].cast<double>());
    return py::object();
  });
}

}  // namespace hadrel::_kit
