// Remote call proxies: a chain of attribute names on a root object builds a
// dotted path without any request, and calling its end hands the path and the
// positional arguments to the root, which runs the call over its session.
#include "hadrel/external/_worker/worker.hpp"

namespace hadrel::external::_worker {
namespace {

// Names that begin with "_" never become remote members, so that protocol
// lookups (copy, pickle, introspection) find nothing instead of a path.
void refuse_private(py::handle attribute) {
  if (kit::truthy(attribute.attr("startswith")("_"))) kit::raise_instance(py::handle(PyExc_AttributeError)(attribute));
}

void define_remote_proxy(const kit::Module& module) {
  kit::ClassBuilder(module, "_RemoteProxy")
      .doc("A member path of a remote object, built by attribute access; calling it sends the call "
           "through the dispatcher.")
      .method("__init__", "(self, dispatcher, path: tuple = ())",
              [](const kit::Args& args) {
                auto [self, dispatcher, path] = args.take<3>();
                self.attr("_dispatcher") = dispatcher;
                self.attr("_path") = path;
                return py::object();
              })
      .method(
          "__getattr__", "(self, name: str) -> '_RemoteProxy'",
          [](const kit::Args& args) {
            auto [self, attribute] = args.take<2>();
            refuse_private(attribute);
            py::object path = py::object(self.attr("_path")) + py::make_tuple(attribute);
            return py::type::of(self)(self.attr("_dispatcher"), path);
          },
          "The path extended by `name`, as a new proxy of the same class.")
      .method(
          "__call__", "(self, *args)",
          [](const kit::Args& args) {
            auto [self, call_args] = args.take<2>();
            py::str path = py::str(".").attr("join")(self.attr("_path"));
            return self.attr("_dispatcher").attr("_dispatch_call")(path, call_args);
          },
          "Sends the call with its positional arguments and returns the dispatcher's result.")
      .build();
}

void define_session_proxy(const kit::Module& module) {
  kit::ClassBuilder proxy(module, "_SessionProxy");
  proxy.doc("The root object of a remote program: it fronts a worker session and offers its life cycle "
           "(open, close, id and the with-block). A subclass supplies _dispatch_call and the entry to "
           "its member chains.")
      .method("__init__", "(self, session: _WorkerSession)",
              [](const kit::Args& args) {
                args[0].attr("_session") = args[1];
                return py::object();
              })
      .method(
          "open", "(self) -> str", [](const kit::Args& args) { return args[0].attr("_session").attr("open")(); },
          "Binds the session's worker and returns the session's id.")
      .method(
          "close", "(self) -> None",
          [](const kit::Args& args) {
            args[0].attr("_session").attr("close")();
            return py::object();
          },
          "Releases the session's worker; safe to call any number of times.")
      .property(
          "id", [](const kit::Args& args) -> py::object { return args[0].attr("_session").attr("id"); }, nullptr,
          "The id of the open session.", "(self) -> str");
  add_with_block(proxy);
  proxy.build();
}

}  // namespace

void add_with_block(kit::ClassBuilder& cls) {
  // Both steps go through the instance, so that a subclass's open and close win.
  cls.method("__enter__", "(self)",
             [](const kit::Args& args) {
               args[0].attr("open")();
               return py::reinterpret_borrow<py::object>(args[0]);
             })
      .method("__exit__", "(self, exc_type, exc_value, traceback) -> None", [](const kit::Args& args) {
        args[0].attr("close")();
        return py::object();
      });
}

void define_proxies(const kit::Module& module) {
  define_remote_proxy(module);
  define_session_proxy(module);
}

}  // namespace hadrel::external::_worker
