// mock_params: a plain dict of stored parameter values (or a JSON file of
// one) read into the typed params of a form, as an app method receives them,
// with mocked entities and mocked file resources in place of the platform's.
#include "hadrel/testing/testing.hpp"

namespace hadrel::testing {
namespace {

const kit::ModuleName kLoadJson("json", "load");

py::dict type_of(py::handle entry) {
  py::dict value;
  value["type"] = entry["type"];
  return value;
}

py::dict sub_types(py::handle members, bool named_only) {
  py::dict types;
  for (py::handle member : members) {
    if (named_only && !member.contains("name")) continue;
    types[member["name"]] = type_of(member);
  }
  return types;
}

// Adds the parameter types of the form-definition entries `entries` to `types`:
// a group's content takes the group's place, and every other named entry is one parameter.
void add_param_types(py::handle entries, py::dict& types) {
  kit::RecursionGuard guard(" while reading the form definition");
  for (py::handle entry : entries) {
    if (entry.contains("content")) {
      add_param_types(entry["content"], types);
      continue;
    }
    if (!entry.contains("name")) continue;
    py::dict value = type_of(entry);
    py::object type = entry["type"];
    if (type.equal(py::str("DynamicArray"))) value["sub_types"] = sub_types(entry["arrayItems"], true);
    else if (type.equal(py::str("table")) && entry.contains("column_fields"))
      value["sub_types"] = sub_types(entry["column_fields"], false);
    types[entry["name"]] = value;
  }
}

// The mocked entity for an entity id: the one given for it, else a new default one.
py::object entity_reader(const kit::Module& module, py::object entities) {
  return module.function(
      "mocked_get_entity", "mock_params.<locals>.mocked_get_entity", "(id_: int, *args, **kwargs) -> MockedEntity",
      [entities](const kit::Args& args) -> py::object {
        py::handle id = args[0];
        if (kit::truthy(entities)) {
          try {
            return entities[id];
          } catch (py::error_already_set& error) {
            if (!error.matches(PyExc_KeyError)) throw;
          }
        }
        return name("MockedEntity")(py::arg("entity_id") = id);
      });
}

// The class the file fields' readers make in place of FileResource: a mocked
// file resource with the file and name given for the source id, else the defaults.
py::object file_resource_class(const kit::Module& module, py::object file_resources) {
  return kit::ClassBuilder(module, "_MockedFileResource", "mock_params.<locals>")
      .base(name("MockedFileResource"))
      .method("__init__", "(self, _workspace_id: int, source_id: int, *args, **kwargs)",
              [file_resources](const kit::Args& args) {
                auto [self, workspace_id, source_id] = args.take<3>();
                py::object init = name("MockedFileResource").attr("__init__");
                py::object given;
                if (kit::truthy(file_resources)) {
                  try {
                    given = file_resources[source_id];
                  } catch (py::error_already_set& error) {
                    if (!error.matches(PyExc_KeyError)) throw;
                  }
                }
                if (given) init(self, given.attr("file"), given.attr("filename"));
                else init(self);
                return py::object();
              })
      .build();
}

py::object read_json_file(py::handle file) {
  py::object document;
  kit::with(file.attr("open_binary")(),
            [&](py::handle stream) { document = kLoadJson.get()(stream); });
  return document;
}

}  // namespace

void define_params_mock(const kit::Module& module) {
  module.def(
      "mock_params",
      "(params: Union[dict, File], parametrization: Union[Parametrization, Type[Parametrization]], "
      "file_resources: Dict[int, MockedFileResource] = None, entities: Dict[int, MockedEntity] = None) -> Munch",
      [module](const kit::Args& args) {
        auto [params, parametrization, file_resources, entities] = args.take<4>();
        py::object get_entity = entity_reader(module, py::reinterpret_borrow<py::object>(entities));
        py::object resource_class = file_resource_class(module, py::reinterpret_borrow<py::object>(file_resources));
        py::object param_types = name("_parametrization_to_param_types")(parametrization);
        int is_file = PyObject_IsInstance(params.ptr(), name("File").ptr());
        if (is_file < 0) throw py::error_already_set();
        py::object values = is_file ? read_json_file(params) : py::reinterpret_borrow<py::object>(params);
        return name("_mock_params")(get_entity, resource_class, name("_deserialize_params"), param_types, values);
      },
      "The params that an app method receives for the stored values `params` (a dict, or a File holding its "
      "JSON) of the form `parametrization`. Entity ids become the mocked entities that `entities` gives for them "
      "(else a default MockedEntity with that id), and file ids mocked file resources with the file and name "
      "of those `file_resources` gives (else the defaults).");

  module.def(
      "_parametrization_to_param_types",
      "(parametrization: Union[Parametrization, Type[Parametrization]]) -> dict",
      [](const kit::Args& args) {
        py::object form = py::reinterpret_borrow<py::object>(args[0]);
        int instance = PyObject_IsInstance(form.ptr(), name("Parametrization").ptr());
        if (instance < 0) throw py::error_already_set();
        if (!instance) form = form();
        py::dict types;
        add_param_types(form.attr("_generate_entity_type")(), types);
        return types;
      },
      "The parameter types of a form (class or instance), by dotted parameter path, as the params conversion "
      "reads them.");
}

}  // namespace hadrel::testing
