// Workspace: one workspace as the client read it, and the entry point for
// reading inside it. Every operation is one call on the client.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

// Builds the Python class Workspace and adds it to the given module. A reply from the client
// enters through `_from_json`, which hands its keys to `__init__`; that keeps the client as `_api`
// and the reply's values as plain attributes. The reading methods hold no data of their own: they
// take `_api` and `id` from the instance and forward the call to the client's method of the same
// name, with the id as `workspace_id`. The four methods that read entities and entity types first
// consult the stored `is_archived`, so nothing is asked of the client for an archived workspace.
const char* const kAttributes[] = {"id", "name", "description", "visibility", "created_at", "updated_at", "is_archived"};

// Reads the flag the instance was built with and makes no request, so a change of the archive
// state on the platform goes unnoticed until the workspace is read again. Callers run it before
// they touch `_api`.
void refuse_if_archived(py::handle self) {
  if (kit::truthy(self.attr("is_archived")))
    raise_error("ResourceNotFoundError", "Workspace is archived. Cannot access resources within an archived workspace.");
}

// The class is looked up by its name in the module and built through its own `_from_json`. Json
// that tests false, None as well as an empty dict, gives None instead of a record without content.
py::object record_or_none(const char* record, py::handle api, py::handle json) {
  if (!kit::truthy(json)) return py::none();
  return name(record).attr("_from_json")(api, py::arg("response_json") = json);
}

}  // namespace

// The lambdas read their arguments by position in the signature string beside them, with `self` at
// 0, so a parameter added or moved there shifts the indexes in the body. `__hash__` is set to None
// because equality is defined here: instances cannot be dict keys or members of a set.
void define_workspace(const kit::Module& module) {
  kit::ClassBuilder(module, "Workspace")
      .doc((std::string(" ::version(v14.9.0)\n\n") + kCreatedByTheApi +
            "\n\n"
           "Can be used to fetch additional data within the given workspace.\n\n"
           "    .. code-block:: python\n\n"
           "        workspace = API().get_workspace(workspace_id)\n"
           "        for entity in workspace.get_root_entities():\n"
           "            ...\n"
           "        for entity_type in workspace.get_entity_types():\n"
           "            ...\n")
               .c_str())
      .method("__init__",
              "(self, api: '_API', id_: int, name: str, description: str, visibility: str, created_at: str, "
              "updated_at: str, is_archived: bool, app: Optional[dict], app_version: Optional[dict], "
              "labels: List[dict], **kwargs)",
              [](const kit::Args& args) {
                py::handle self = args[0];
                py::handle api = args[1];
                self.attr("_api") = api;
                // kAttributes runs parallel to the signature from `id_` on: i = 0 stores args[2]
                // as `id`, i = 6 stores args[8] as `is_archived`. Reordering just one of the two
                // lists would store values under the wrong names without an error.
                for (std::size_t i = 0; i < std::size(kAttributes); ++i) self.attr(kAttributes[i]) = args[2 + i];
                // The seven plain attributes end at args[8], so the nested records follow at 9, 10
                // and 11.
                self.attr("app") = record_or_none("App", api, args[9]);
                self.attr("app_version") = record_or_none("AppVersion", api, args[10]);
                py::list labels;
                // None cannot be iterated, hence the test; `labels` is then still set, as an empty
                // list, and readers can loop over it without checking.
                if (kit::truthy(args[11]))
                  for (py::handle label : args[11]) labels.append(record_or_none("Label", api, label));
                self.attr("labels") = labels;
                return py::object();
              })
      .class_method("_from_json", "(cls, api: '_API', response_json: dict) -> 'Workspace'",
                    [](const kit::Args& args) {
                      auto [cls, api, reply] = args.take<3>();
                      // The constructor calls this parameter `id_`, so the key is taken out and
                      // passed under that name; left in, it would land in `**kwargs`. The pop
                      // changes the caller's dict, and a reply without an id raises KeyError.
                      py::object id = reply.attr("pop")("id");
                      // The remaining keys become keyword arguments. Those the signature does not
                      // name fall into `**kwargs`, which `__init__` does not read, so additional
                      // fields in a reply do no harm.
                      return cls(py::arg("api") = api, py::arg("id_") = id, **py::reinterpret_borrow<py::dict>(reply));
                    })
      .method("__repr__", "(self) -> str",
              [](const kit::Args& args) {
                py::handle self = args[0];
                // The class name comes from the instance's type, so a subclass shows its own. An
                // archived workspace with id 5 and name Bridge reads `Workspace(id=5, name=Bridge)
                // [Archived]`.
                return kit::text(kit::str(py::type::of(self).attr("__name__")) + "(id=" + kit::str(self.attr("id")) +
                                 ", name=" + kit::str(self.attr("name")) + ")" +
                                 (kit::truthy(self.attr("is_archived")) ? " [Archived]" : ""));
              })
      .method("__eq__", "(self, other) -> bool",
              [](const kit::Args& args) -> py::object {
                auto [self, other] = args.take<2>();
                // NotImplemented, not False, lets Python try the other operand's comparison before
                // it settles on unequal. It is a shared object, so a new reference is taken for
                // the caller.
                if (!py::isinstance(other, name("Workspace"))) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
                // The comparison returns a new reference, which is stolen here, or null with a
                // Python error set, which the next check turns into a C++ exception.
                py::object same_name = py::reinterpret_steal<py::object>(
                    PyObject_RichCompare(self.attr("name").ptr(), other.attr("name").ptr(), Py_EQ));
                if (!same_name) throw py::error_already_set();
                // Names are compared first; when they differ, that result is returned and the ids
                // are not looked at.
                if (!kit::truthy(same_name)) return same_name;
                return py::reinterpret_steal<py::object>(
                    PyObject_RichCompare(self.attr("id").ptr(), other.attr("id").ptr(), Py_EQ));
              })
      .attr("__hash__", py::none())
      .method(
          "get_root_entities",
          "(self, *, include_params: bool = True, entity_type_names: List[str] = None, privileged: bool = False) "
          "-> 'EntityList'",
          [](const kit::Args& args) {
            auto [self, include_params, entity_type_names, privileged] = args.take<4>();
            refuse_if_archived(self);
            return self.attr("_api").attr("get_root_entities")(
                py::arg("workspace_id") = self.attr("id"), py::arg("entity_type_names") = entity_type_names,
                py::arg("include_params") = include_params, py::arg("privileged") = privileged);
          },
          privileged_doc(" Get the root entities.\n\n:param include_params: True to include the parameters of the "
                         "root entities.\n:param entity_type_names: Only filters the entities of the defined type(s) "
                         "(default = None, returns all).\n")
              .c_str())
      .method(
          "get_entity", "(self, id_: int, privileged: bool = False) -> 'Entity'",
          [](const kit::Args& args) {
            auto [self, id, privileged] = args.take<3>();
            refuse_if_archived(self);
            // The entity's id goes by position and the workspace's by keyword, so the two ids
            // cannot be swapped.
            return self.attr("_api").attr("get_entity")(id, py::arg("privileged") = privileged,
                                                        py::arg("workspace_id") = self.attr("id"));
          },
          privileged_doc(" Get the entity with given id.\n\n:param id_: entity_id\n").c_str())
      .method(
          "get_entity_types", "(self) -> 'EntityTypeList'",
          [](const kit::Args& args) {
            refuse_if_archived(args[0]);
            return args[0].attr("_api").attr("get_entity_types")(py::arg("workspace_id") = args[0].attr("id"));
          },
          " Get the entity types in the workspace. ")
      .method(
          "get_entity_type", "(self, id_: int) -> 'EntityType'",
          [](const kit::Args& args) {
            auto [self, id] = args.take<2>();
            refuse_if_archived(self);
            return self.attr("_api").attr("get_entity_type")(id, py::arg("workspace_id") = self.attr("id"));
          },
          " Get the entity type with given id in the workspace. ")
      .method(
          "entity_compute",
          "(self, *, entity_id: int, method_name: str, params: Union[dict, Munch], timeout: int = None) -> dict",
          [](const kit::Args& args) {
            auto [self, entity_id, method_name, params, timeout] = args.take<5>();
            // Arguments go on unchanged; a timeout that was not given arrives at the client as
            // None, since no default is filled in here.
            return self.attr("_api").attr("entity_compute")(
                py::arg("workspace_id") = self.attr("id"), py::arg("entity_id") = entity_id,
                py::arg("method_name") = method_name, py::arg("params") = params, py::arg("timeout") = timeout);
          },
          " ::version(v14.12.0)\n\nRun a callable controller method (view, button, step or preprocess method) of "
          "an entity in this workspace.\n\n:param entity_id: id of the entity.\n:param method_name: name of the "
          "controller method.\n:param params: params to call the method with.\n:param timeout: maximum duration of "
          "the computation in seconds (default: 15 seconds of waiting).\n:return: the return value of the method\n")
      .build();
}

}  // namespace hadrel::platform_api
