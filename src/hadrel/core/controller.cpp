// The controller base class of apps, and the params-from-file declaration of
// a controller method.
#include "hadrel/core/core.hpp"

namespace hadrel::core {
namespace {

// Adds two classes to the module: a base class without members of its own, and a declaration
// object that works as a decorator. Applying a declaration keeps the method on that object and
// returns the object's own _wrapper in the method's place. A later call goes through _wrapper,
// which runs the kept method, insists on a dict and hands it to _serialize_params.
const kit::ModuleName kSerializeParams("hadrel.parametrization", "_serialize_params");

}  // namespace

void define_controller(const kit::Module& module) {
  kit::ClassBuilder(module, "HadrelController")
      .doc("Base class of an app's controller: the class that names the app's form (`parametrization`) and "
           "holds its view, button and params-from-file methods.")
      .build();

  kit::ClassBuilder(module, "ParamsFromFile")
      .doc("Declares a controller method that turns the file a user uploads when creating an entity into the "
           "entity's first params. The method is called with the file as the keyword `file` and returns a dict "
           "of params.")
      .method("__init__", "(self, *, file_types: Sequence[str] = None, max_size: int = None)",
              [](const kit::Args& args) {
                auto [self, file_types, max_size] = args.take<3>();
                self.attr("_file_types") = file_types;
                self.attr("_max_size") = max_size;
                return py::object();
              },
              "file_types: optional restriction to these file extensions, each with its leading dot.\n"
              "max_size: optional largest file size in bytes.")
      .method("__call__", "(self, method: Callable) -> Callable",
              [](const kit::Args& args) {
                auto [self, method] = args.take<2>();
                // One declaration holds one method: applying the same object a second time
                // replaces _method, and a wrapper handed out earlier would then call the newer
                // one. Use a new declaration for each method.
                self.attr("_method") = method;
                return py::object(self.attr("_wrapper"));
              },
              "Applies the declaration to the method: returns the wrapper that stands in its place.")
      .method("_wrapper", "(self, *args, **kwargs) -> dict",
              [](const kit::Args& args) {
                auto [self, positional, keywords] = args.take<3>();
                py::object method = self.attr("_method");
                py::object params =
                    method(*py::reinterpret_borrow<py::tuple>(positional), **py::reinterpret_borrow<py::dict>(keywords));
                // Dict subclasses pass. Anything else stops here, before serialization; a method
                // without a return statement yields None, and the message then names NoneType
                // beside the method's name.
                if (!PyDict_Check(params.ptr()))
                  kit::raise(PyExc_TypeError, "The params-from-file method '" + kit::str(method.attr("__name__")) +
                                                  "' should return a dict, not " +
                                                  kit::repr(py::type::of(params).attr("__name__")) + ".");
                // The caller gets what _serialize_params returns, not the method's dict as such.
                return kSerializeParams.get()(params);
              },
              "Calls the method as the platform does and returns its params in their stored form.")
      .build();
}

}  // namespace hadrel::core
