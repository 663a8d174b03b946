// Constructor hand-over and the shared field protocol of the declared kinds.
#include "hadrel/parametrization/field_kind.hpp"

namespace hadrel::parametrization {

kit::Body handing_over(const char* base, std::vector<Parameter> parameters,
                       std::vector<std::pair<const char*, py::object>> fixed) {
  return [base, parameters = std::move(parameters), fixed = std::move(fixed)](const kit::Args& args) {
    py::handle self = args[0];
    py::dict keywords;
    for (std::size_t i = 0; i < parameters.size(); ++i)
      if (parameters[i].handover == Handover::ToBase) keywords[parameters[i].name] = args[i + 1];
    for (const auto& [key, value] : fixed) keywords[key] = value;
    name(base).attr("__init__")(self, **keywords);
    for (std::size_t i = 0; i < parameters.size(); ++i)
      if (parameters[i].handover == Handover::Keep)
        py::setattr(self, py::str(std::string("_") + parameters[i].name), args[i + 1]);
    return py::object();
  };
}

std::vector<Parameter> all_to_base(std::initializer_list<const char*> names) {
  std::vector<Parameter> parameters;
  for (const char* parameter : names) parameters.push_back({parameter, Handover::ToBase});
  return parameters;
}

void store(py::handle self, std::initializer_list<std::pair<const char*, py::handle>> values) {
  for (const auto& [attribute, value] : values) py::setattr(self, attribute, value);
}

py::object shared_definition_entry(const kit::Args& args) {
  auto [self, path] = args.take<2>();
  py::object own_name = self.attr("_name");
  return kit::dict({{"name", kit::truthy(own_name) ? own_name : py::reinterpret_borrow<py::object>(path)},
                    {"description", self.attr("_description")},
                    {"parametrization_path", py::reinterpret_borrow<py::object>(path)},
                    {"type", self.attr("_type")},
                    {"ui_name", self.attr("_ui_name")},
                    {"flex", self.attr("_flex")},
                    {"visible", py::none()},
                    {"callback_exceptions", py::list()}});
}

py::object default_evaluation(const kit::Args& args) {
  auto [self, path, params, entity_id, entity_name, workspace_id, dynamic_array_name] = args.take<7>();
  py::dict context;
  context["entity_id"] = entity_id;
  context["entity_name"] = entity_name;
  context["workspace_id"] = workspace_id;
  context["dynamic_array_name"] = dynamic_array_name;
  return self.attr("_default_generate")(path, params, **context);
}

}  // namespace hadrel::parametrization
