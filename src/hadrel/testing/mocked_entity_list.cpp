// MockedEntityList: an EntityList for tests over a sequence in memory. It may
// carry an error, which it raises whenever it is used instead of when made.
#include "hadrel/testing/testing.hpp"

namespace hadrel::testing {
namespace {

// The stored error, raised: a class as a new instance without message, an
// instance as it is.
void raise_stored_error(py::handle self) {
  py::object error = self.attr("_error");
  if (!kit::truthy(error)) return;
  if (PyType_Check(error.ptr())) kit::raise(error);
  kit::raise_instance(error);
}

py::object entities_of(py::handle self) {
  raise_stored_error(self);
  return self.attr("_entities");
}

}  // namespace

void define_mocked_entity_list(const kit::Module& module) {
  kit::ClassBuilder(module, "MockedEntityList")
      .doc("An EntityList for tests over the given mocked entities. With `error` set, every use of the list "
           "(its length, an item, a loop, a truth test) raises that error.")
      .property("__class__", reported_class("EntityList"), nullptr, kReportedClassDoc, "(self) -> Type")
      .method("__init__", "(self, entities: Sequence[MockedEntity], *, error: Type[Exception] = None)",
              [](const kit::Args& args) {
                auto [self, entities, error] = args.take<3>();
                self.attr("_entities") = entities;
                self.attr("_error") = error;
                return py::object();
              })
      .method("__len__", "(self) -> int",
              [](const kit::Args& args) { return py::object(py::int_(py::len(entities_of(args[0])))); })
      .method("__getitem__", "(self, index: int) -> MockedEntity",
              [](const kit::Args& args) { return py::object(entities_of(args[0])[args[1]]); })
      .method("__iter__", "(self) -> Iterator[MockedEntity]",
              [](const kit::Args& args) { return py::object(py::iter(entities_of(args[0]))); })
      .build();
}

}  // namespace hadrel::testing
