// Storage: the app's key-value file storage on the platform, by entity or by
// workspace. The platform's app runtime supplies it; outside the platform
// there is none, and every operation says so.
#include <string>

#include "hadrel/core/core.hpp"

namespace hadrel::core {
namespace {

// Not every scope of the platform's storage is open to apps.
bool known_scope(py::handle scope) { return scope.equal(py::str("entity")) || scope.equal(py::str("workspace")); }

// Shared body of all four Storage operations. It ignores its arguments and always raises, so the
// declared return types describe the platform's implementation, not this one.
py::object outside_the_platform(const kit::Args&) {
  kit::raise(PyExc_RuntimeError, "The app storage is available only while the app runs on the platform.");
}

}  // namespace

// The decorator has to be defined before the class, since the builder below applies the function
// object that this first definition returns.
void define_storage(const kit::Module& module) {
  py::object validate = module.def(
      "_validate_storage_scope", "(func: Callable) -> Callable",
      [module](const kit::Args& args) {
        // Takes an owned reference, because the wrapper keeps `func` for as long as it lives, well
        // beyond this call.
        py::object func = py::reinterpret_borrow<py::object>(args[0]);
        return kit::wrapper(module, func, [func](const kit::Args& call) {
          // The wrapper receives the call as a tuple of positional arguments and a dictionary of
          // keywords, and hands both on unchanged.
          py::tuple positional = call[0].cast<py::tuple>();
          py::dict keywords = call[1].cast<py::dict>();
          // Only an explicit keyword is checked; a call without `scope` passes and leaves the
          // default to the operation. The Storage methods declare `scope` keyword-only, so it
          // cannot arrive by position there. For example, scope='global' raises ValueError here,
          // while scope='workspace' goes on to the operation and gets its RuntimeError.
          if (keywords.contains("scope") && !known_scope(keywords["scope"]))
            kit::raise(PyExc_ValueError, "The storage scope must be 'entity' or 'workspace', not " +
                                             kit::repr(keywords["scope"]) + ".");
          return func(*positional, **keywords);
        });
      },
      "Decorator of the storage operations: a call whose keyword `scope` is neither 'entity' nor 'workspace' "
      "raises ValueError before the operation runs.");

  kit::ClassBuilder(module, "Storage")
      .doc("The app's file storage on the platform: files kept under a key, for the entity of the running job "
           "(scope 'entity') or for its workspace (scope 'workspace').")
      .method("set", "(self, key: str, data: File, *, scope: str = 'entity') -> None", outside_the_platform,
              "Stores the file `data` under `key`, replacing what was stored there.")
      .method("get", "(self, key: str, *, scope: str = 'entity') -> File", outside_the_platform,
              "The file stored under `key`.")
      .method("delete", "(self, key: str, *, scope: str = 'entity') -> None", outside_the_platform,
              "Removes the file stored under `key`.")
      .method("list", "(self, *, prefix: str = None, scope: str = 'entity') -> Dict[str, File]",
              outside_the_platform, "The stored files whose key starts with `prefix` (all without), by key.")
      .decorate("set", validate)
      .decorate("get", validate)
      .decorate("delete", validate)
      .decorate("list", validate)
      .build();
}

}  // namespace hadrel::core
