// The three roots of the open-model objects: objects held by value, numbered
// elements, and references (type name, number) from one object to an element.
// They share nothing but _serialize, which is all the model's JSON writer calls.
#include "hadrel/external/idea_rcs/objects/objects.hpp"

namespace hadrel::external::idea_rcs::objects {
namespace {

const kit::ModuleName kReferenceElementClass(kModule, "_ReferenceElement");

const kit::InternedName kId("id");
const kit::InternedName kMaterial("_material");

const kit::Record kElementId = {
    "_OpenElementId",
    nullptr,
    {"(self, id_: int)", {{"id_", kit::Keep::Private, "_id"}}},
    {{"id", nullptr, "(self) -> int"}},
    {"_serialize", "(self) -> dict", {{"id"}}},
};

// The type name comes first, unlike in an element's own record.
const kit::Record kReference = {
    "_ReferenceElement",
    nullptr,
    {"(self, id_: int, type_name: str)", {{"id_", kit::Keep::Private, "_id"}}},
    {{"id", nullptr, "(self) -> int"}},
    {"_serialize", "(self) -> dict", {{"type_name"}, {"id"}}},
};

}  // namespace

py::object reference_to(py::handle element, const char* type_name) {
  return kReferenceElementClass.get()(kId.of(element), type_name);
}

kit::ClassBuilder& material_id_property(kit::ClassBuilder& builder) {
  return builder.property(
      "material_id", [](const kit::Args& args) { return kId.of(kMaterial.of(args[0])); }, nullptr, nullptr,
      "(self) -> int");
}

void define_open_objects(const kit::Module& module) {
  kit::ClassBuilder(module, "_OpenObject")
      .abc()
      .doc(" Abstract base class of all IDEA OpenModel objects. ")
      .abstract_method("__init__", "(self)", [](const kit::Args&) { return py::object(); })
      .abstract_method("_serialize", "(self) -> dict", [](const kit::Args&) { return py::dict(); })
      .build();
  kit::record(module, kElementId).abc().build();
  kit::record(module, kReference).build();
}

}  // namespace hadrel::external::idea_rcs::objects
