// hadrel.external._csi: the live connection to a CSI program on a worker. An
// attribute chain names a member of the program's model (or, from
// `application`, of the program itself); each call runs as one job of the
// connection's worker session, and its reply is shaped the way the program's
// COM bridge shapes results: output parameters first, then the return value.
#include "kit/kit.hpp"

namespace hadrel::external::_csi {
namespace {

py::object csi_name(const char* attribute) { return kit::module_attribute("hadrel.external._csi", attribute); }

// The member path of a call on the application object rather than the model.
constexpr const char* kApplicationRoot = "__root__";

py::object dispatch_call(py::handle self, py::handle path, py::handle args) {
  py::dict message = kit::dict({{"path", py::reinterpret_borrow<py::object>(path)},
                                {"args", py::list(py::reinterpret_borrow<py::object>(args))},
                                {"kind", py::str("call")}});
  py::object reply = self.attr("_session").attr("_execute")(message);
  py::object out = reply.attr("get")("out", py::list());
  py::object ret = reply.attr("get")("ret");
  if (!kit::truthy(out)) return ret;
  py::list shaped(out);
  shaped.append(ret);
  return shaped;
}

}  // namespace
}  // namespace hadrel::external::_csi

KIT_MODULE(_csi, m) {
  using namespace hadrel::external::_csi;
  kit::Module module(m);
  m.doc() = "The live connection to a CSI program on a worker, one job per call.";
  module.import_from("hadrel.external._worker", {"_RemoteProxy", "_SessionProxy"});

  kit::ClassBuilder(module, "_CSIConnection")
      .base(csi_name("_SessionProxy"))
      .doc("The live connection to a CSI program on a bound worker. Attribute chains name members of "
           "the program's model object and `application` those of the program itself; each call is "
           "sent as one job and returns the call's output parameters followed by its return value as "
           "one list, or the return value alone when the call has no output parameters.")
      .method(
          "__getattr__", "(self, name: str) -> _RemoteProxy",
          [](const kit::Args& args) {
            auto [self, attribute] = args.take<2>();
            if (kit::truthy(attribute.attr("startswith")("_")))
              kit::raise_instance(py::handle(PyExc_AttributeError)(attribute));
            return csi_name("_RemoteProxy")(self, py::make_tuple(attribute));
          },
          "The first member of a call chain on the program's model.")
      .method(
          "_dispatch_call", "(self, path: str, args: tuple)",
          [](const kit::Args& args) { return dispatch_call(args[0], args[1], args[2]); },
          "Sends one call to the worker and shapes its reply.")
      .property(
          "application",
          [](const kit::Args& args) { return csi_name("_RemoteProxy")(args[0], py::make_tuple(kApplicationRoot)); },
          nullptr,
          "The program's application object, e.g. ``sap.application.Hide()`` or "
          "``sap.application.GetOAPIVersionNumber()``.",
          "(self) -> _RemoteProxy")
      .build();
}
