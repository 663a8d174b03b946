// Entity: a lazy handle on one entity. It holds an origin id and a path of
// relation steps from it, and walks that path with read requests only when a
// property needs the entity's data; the walk's result is kept on the handle.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

bool is_one_step(py::handle self) { return py::len(self.attr("_operations")) == 1; }

py::object resolve(py::handle self, bool include_params) {
  return self.attr("_resolve")(py::arg("include_params") = include_params);
}

// Reads the entity at the end of the path: the entity itself for a one-step
// path, else one parent read per "parent" step. Intermediate parents are read
// without parameters: only their ids are needed.
py::object walk(py::handle self, py::handle include_params) {
  py::object api = self.attr("_api");
  py::object workspace_id = self.attr("_workspace_id");
  py::object current_id = self.attr("_origin_id");
  py::object operations = self.attr("_operations");
  std::size_t steps = py::len(operations);
  py::object result = py::none();
  std::size_t position = 0;
  for (py::handle step : operations) {
    auto [step_name, privileged] = kit::unpack_pair(step);
    bool last = position + 1 == steps;
    if (text_equals(step_name, "origin")) {
      if (steps == 1)
        result = api.attr("_request_entity")(py::arg("workspace_id") = workspace_id, py::arg("entity_id") = current_id,
                                             py::arg("include_params") = include_params,
                                             py::arg("privileged") = privileged);
    } else if (text_equals(step_name, "parent")) {
      py::object wanted = last ? py::reinterpret_borrow<py::object>(include_params) : py::bool_(false);
      result = api.attr("_request_parent_entity")(py::arg("workspace_id") = workspace_id,
                                                  py::arg("entity_id") = current_id,
                                                  py::arg("include_params") = wanted, py::arg("privileged") = privileged);
      if (!last) current_id = result.attr("id");
    } else {
      kit::raise(PyExc_NotImplementedError);
    }
    ++position;
  }
  // A path that reaches no entity (empty, or only origin steps) would
  // otherwise leave the handle answering from nothing.
  if (result.is_none()) kit::raise(PyExc_ValueError, "The path of this entity handle leads to no entity");
  return result;
}

}  // namespace

void define_entity(const kit::Module& module) {
  kit::ClassBuilder entity(module, "Entity");
  entity.doc(kCreatedByTheApi)
      .method("__init__",
              "(self, api: '_API', workspace_id: int, origin_id: int, operations: List[Tuple[str, bool]], "
              "resolved: _ResolvedEntity = None)",
              [](const kit::Args& args) {
                auto [self, api, workspace_id, origin_id, operations, resolved] = args.take<6>();
                // Exactly int: a bool or a text id would reach the platform's paths.
                if (Py_TYPE(origin_id.ptr()) != &PyLong_Type)
                  kit::raise(PyExc_TypeError, "Incorrect entity id '" + id_text(origin_id) + "' (must be integer)");
                self.attr("_api") = api;
                self.attr("_workspace_id") = workspace_id;
                self.attr("_origin_id") = origin_id;
                self.attr("_operations") = operations;
                self.attr("_resolved") = resolved;
                return py::object();
              })
      .class_method("_from_resolved", "(cls, resolved: _ResolvedEntity, *, workspace_id: int) -> 'Entity'",
                    [](const kit::Args& args) {
                      auto [cls, resolved, workspace_id] = args.take<3>();
                      py::list operations;
                      operations.append(py::make_tuple("origin", false));
                      return cls(resolved.attr("_api"), workspace_id, resolved.attr("id"),
                                 py::arg("resolved") = resolved, py::arg("operations") = operations);
                    })
      .property(
          "id",
          [](const kit::Args& args) -> py::object {
            py::handle self = args[0];
            if (is_one_step(self)) return self.attr("_origin_id");
            return resolve(self, false).attr("id");
          },
          nullptr, "id of the entity.", "(self) -> int")
      .property(
          "name", [](const kit::Args& args) -> py::object { return resolve(args[0], false).attr("name"); }, nullptr,
          "Name of the entity.", "(self) -> str")
      .property(
          "entity_type",
          [](const kit::Args& args) -> py::object { return resolve(args[0], false).attr("entity_type"); }, nullptr,
          "EntityType of the entity.", "(self) -> EntityType")
      .property(
          "last_saved_params",
          [](const kit::Args& args) -> py::object { return resolve(args[0], true).attr("last_saved_params"); },
          nullptr, " Get the params of the last saved entity revision. ", "(self) -> Munch")
      .property(
          "last_saved_summary",
          // The entity read carries the summary with or without parameters.
          [](const kit::Args& args) -> py::object { return resolve(args[0], false).attr("last_saved_summary"); },
          nullptr, " Get the summary of the last saved entity revision. ", "(self) -> Munch")
      .method(
          "parent", "(self, *, privileged: bool = False) -> 'Entity'",
          [](const kit::Args& args) {
            auto [self, privileged] = args.take<2>();
            // A new list: the receiver's path stays as it is.
            py::list operations;
            for (py::handle step : self.attr("_operations")) operations.append(step);
            operations.append(py::make_tuple("parent", privileged));
            // Always a plain Entity: the parent of an app's handle is not of the app's class.
            return name("Entity")(self.attr("_api"), self.attr("_workspace_id"), self.attr("_origin_id"), operations);
          },
          privileged_doc(" Get the parent of the entity.\n").c_str())
      .method("__repr__", "(self) -> 'str'",
              [](const kit::Args& args) {
                py::handle self = args[0];
                std::string class_name = kit::str(py::type::of(self).attr("__name__"));
                if (!self.attr("_resolved").is_none())
                  return kit::text(class_name + "(id=" + kit::str(self.attr("id")) + ", name=" +
                                   kit::str(self.attr("name")) + ")");
                if (is_one_step(self)) return kit::text(class_name + "(id=" + kit::str(self.attr("_origin_id")) + ")");
                return kit::text(class_name + "()");
              })
      .method("_resolve", "(self, *, include_params: bool) -> _ResolvedEntity",
              [](const kit::Args& args) -> py::object {
                auto [self, include_params] = args.take<2>();
                py::object cached = self.attr("_resolved");
                // A resolution with parameters also serves reads that need none.
                if (!cached.is_none() &&
                    (!kit::truthy(include_params) || !cached.attr("_last_saved_params").is_none()))
                  return cached;
                py::object result = walk(self, include_params);
                self.attr("_resolved") = result;
                return result;
              });
  add_entity_operations(entity);
  entity.build();
}

}  // namespace hadrel::platform_api
