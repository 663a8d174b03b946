// SetParamsResult: new values for fields of the entity's form. A field named
// in the params is set to its value; every other field keeps its value.
#include "hadrel/result/result.hpp"

namespace hadrel::result {
namespace {

// Builds the class through button_result_class, keeps the params under _data, and lets get and
// _serialize read them from there. _serialize converts them only when it runs and files them under
// the class's _type, while _deserialize hands back the inner parameters without building an
// instance. The finished class is then registered, so that a stored result can be read back by its
// type.
const kit::InternedName kDataAttribute("_data"), kParameters("parameters");

}  // namespace

void define_set_params_result(const kit::Module& module) {
  py::object cls =
      button_result_class(module, "SetParamsResult", "set_params",
                          "The result of a set-params button: new values for fields of the form, nested as the "
                          "form's parameters are, e.g. {\"tab_1\": {\"section_1\": {\"numberfield_1\": 1234}}}. "
                          "Fields left out keep their values; a field is cleared with its kind's empty value (None "
                          "for a number field).")
          .method("__init__", "(self, params: Union[dict, Munch])",
                  [](const kit::Args& args) {
                    // The object itself is kept, not a copy: a change that the caller makes to it
                    // later shows in get and in _serialize.
                    args[0].attr("_data") = args[1];
                    return py::object();
                  })
          .method(
              "get", "(self, key: str) -> Any",
              [](const kit::Args& args) { return py::object(kDataAttribute.of(args[0])[args[1]]); },
              "The value under a top-level key of the params; KeyError when there is none.")
          .method(
              "_serialize", "(self) -> dict",
              [](const kit::Args& args) {
                py::handle self = args[0];
                py::dict serialized;
                // The type is read through the instance, so a subclass that sets its own _type is
                // stored under that key.
                serialized[kType.of(self)] = kit::dict_of({{&kParameters, serialize_params(kDataAttribute.of(self))}});
                return serialized;
              },
              "{\"set_params\": {\"parameters\": the params in their stored JSON form}}.")
          .static_method(
              "_deserialize", "(data: dict, *, api: _API, workspace_id: int) -> Any",
              [](const kit::Args& args) { return py::object(args[0][kParameters.text()]); },
              "The stored parameters, as stored.")
          .build();
  // An alias, not a subclass: both names must lead to one class object for isinstance checks to
  // agree.
  module.add("SetParametersResult", cls);
  register_button_result(cls);
}

}  // namespace hadrel::result
