// _ResolvedEntity: one entity as a single read returned it, its stored
// parameters and summary already converted into typed values.
#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {

// Turns the JSON of one entity read into an object with typed parameters and summary. `from_json`
// creates the entity type, converts the stored values that are there, and hands the results to the
// constructor, which only stores them. None marks a part that the read did not bring, and the two
// `last_saved_` properties turn that None into an AttributeError.
void define_resolved_entity(const kit::Module& module) {
  kit::ClassBuilder(module, "_ResolvedEntity")
      .doc(" Entity that has been resolved through a get-request. Can be done both with or without params. ")
      .method("__init__",
              "(self, api: '_API', name: str, id_: int, entity_type: EntityType, params: Optional[Munch] = None, "
              "summary: Optional[Munch] = None)",
              [](const kit::Args& args) {
                auto [self, api, entity_name, id, entity_type, params, summary] = args.take<7>();
                self.attr("_api") = api;
                self.attr("name") = entity_name;
                self.attr("id") = id;
                self.attr("entity_type") = entity_type;
                self.attr("_last_saved_params") = params;
                self.attr("_last_saved_summary") = summary;
                return py::object();
              })
      .class_method(
          "from_json", "(cls, response_json: dict, *, api: '_API', workspace_id: int) -> '_ResolvedEntity'",
          [](const kit::Args& args) {
            auto [cls, response_json, api, workspace_id] = args.take<4>();
            // Keys read by index are required and raise KeyError when missing; those read through
            // `get` below are optional.
            py::object id = response_json["id"];
            py::object type_id = response_json["entity_type"];
            py::object entity_type = name("EntityType")(api, type_id, response_json["entity_type_name"]);
            py::object get = response_json.attr("get");
            py::object properties = get("properties");
            py::object param_types = get("param_types");
            py::object params = py::none();
            // An empty mapping counts as no parameters: with "properties" equal to {}, nothing is
            // converted, `params` stays None and `last_saved_params` raises. Reads without
            // parameters thus never reach the form module.
            if (kit::truthy(properties))
              params = kDeserializeParams.get()(param_types, properties, py::arg("workspace_id") = workspace_id,
                                                py::arg("entity_id") = id, py::arg("api") = api);
            py::object stored_summary = get("summary");
            py::object summary = py::none();
            // Unlike the properties, the summary is tested against None only, so an empty one is
            // still converted.
            if (!stored_summary.is_none()) summary = kDeserializeSummary.get()(stored_summary);
            py::object entity_name = response_json["name"];
            // Called through `cls`, so a derived class gets instances of its own; its constructor
            // must accept these six positional arguments.
            return cls(api, entity_name, id, entity_type, params, summary);
          })
      .method("__repr__", "(self)",
              [](const kit::Args& args) { return kit::text("Entity(id=" + kit::str(args[0].attr("id")) + ")"); })
      .property(
          "last_saved_params",
          [](const kit::Args& args) {
            py::object params = args[0].attr("_last_saved_params");
            // With AttributeError, `hasattr(entity, "last_saved_params")` is False and `getattr`
            // with a default returns that default, instead of None passing for parameters.
            if (params.is_none())
              kit::raise(PyExc_AttributeError,
                         "`params` are not present because the entity type has no parametrization, or "
                         "`include_params` is not set to `True`");
            return params;
          },
          nullptr, nullptr, "(self) -> Munch")
      .property(
          "last_saved_summary",
          [](const kit::Args& args) {
            py::object summary = args[0].attr("_last_saved_summary");
            if (summary.is_none()) kit::raise(PyExc_AttributeError, "`last_saved_summary` is not present");
            return summary;
          },
          nullptr, nullptr, "(self) -> Munch")
      .build();
}

}  // namespace hadrel::platform_api
