// EntityType: one entity type of a workspace, its id and its class name.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

// Python's `==` with its result kept as an object, since a comparison may give something other
// than a bool. A null result means that a Python exception is already set and has to be carried
// on; otherwise the reference is new and is taken over without another increment.
py::object equals(py::handle left, py::handle right) {
  PyObject* result = PyObject_RichCompare(left.ptr(), right.ptr(), Py_EQ);
  if (!result) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(result);
}

}  // namespace

void define_entity_type(const kit::Module& module) {
  kit::ClassBuilder(module, "EntityType")
      .doc(kCreatedByTheApi)
      .method("__init__", "(self, api: '_API', id_: int, class_name: str, **_kwargs)",
              [](const kit::Args& args) {
                // Further keywords are accepted by the signature but not taken here, so additional
                // fields do not make the construction fail.
                auto [self, api, id, class_name] = args.take<4>();
                self.attr("_api") = api;
                self.attr("id") = id;
                self.attr("name") = class_name;
                return py::object();
              })
      .class_method("_from_json", "(cls, api: '_API', response_json: dict) -> 'EntityType'",
                    [](const kit::Args& args) { return record_from_json(args[0], args[1], args[2]); })
      .method("__repr__", "(self)",
              [](const kit::Args& args) {
                py::handle self = args[0];
                return kit::text("EntityType(id=" + kit::str(self.attr("id")) + ", name=" +
                                 kit::str(self.attr("name")) + ")");
              })
      .method("__eq__", "(self, other)",
              [](const kit::Args& args) -> py::object {
                auto [self, other] = args.take<2>();
                // NotImplemented lets Python try the other operand's comparison and then fall back
                // to identity, so comparing with an int gives False and not an error.
                if (!py::isinstance(other, name("EntityType")))
                  return py::reinterpret_borrow<py::object>(Py_NotImplemented);
                py::object same_name = equals(self.attr("name"), other.attr("name"));
                // Works like Python's `and`: if the names differ, that result is returned and the
                // ids are not compared. The API object plays no part in equality.
                if (!kit::truthy(same_name)) return same_name;
                return equals(self.attr("id"), other.attr("id"));
              })
      .build();
}

}  // namespace hadrel::platform_api
