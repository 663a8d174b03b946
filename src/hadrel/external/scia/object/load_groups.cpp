// Load groups: the load option of a group decides which relation and load
// type it may have; the values that the option fixes are filled in, those that
// do not apply are dropped.
#include <string>

#include "hadrel/external/scia/object/load_codes.hpp"
#include "hadrel/external/scia/object/scia_object.hpp"

namespace hadrel::external::scia::object {
namespace {

bool load_group_admits(py::handle value, py::handle self, const char* enumeration) {
  int result = PyObject_IsInstance(value.ptr(), self.attr(enumeration).ptr());
  if (result < 0) throw py::error_already_set();
  return result == 1;
}

[[noreturn]] void refuse_load_group(const char* what, py::handle value, const char* why) {
  kit::raise(PyExc_ValueError, std::string(what) + " '" + kit::str(value) + "' " + why);
}

// (self, object_id, name, load_option, relation, load_type)
void check_load_group(const kit::Args& args) {
  py::handle self = args[0], load_option = args[3], relation = args[4], load_type = args[5];
  auto option = [&](const char* member) { return is_member(self, load_option, "LoadOption", member); };
  if (option("PERMANENT") || option("ACCIDENTAL")) return;
  if (option("VARIABLE")) {
    if (!load_group_admits(relation, self, "RelationOption"))
      refuse_load_group("Relation type", relation, "is not a valid option'");
    if (!load_group_admits(load_type, self, "LoadTypeOption"))
      refuse_load_group("Load type", load_type, "is not a valid option'");
    return;
  }
  if (option("SEISMIC")) {
    if (!is_member(self, relation, "RelationOption", "EXCLUSIVE") &&
        !is_member(self, relation, "RelationOption", "TOGETHER"))
      refuse_load_group("Relation type", relation, "is not valid in combination with load type 'seismic'");
    return;
  }
  refuse_load_group("Load option", load_option, "is currently not implemented");
}

// Once stored: a permanent group has neither a relation nor a load type, an
// accidental one is always exclusive, and only a variable group has a load type.
void settle_load_group(const kit::Args& args) {
  py::handle self = args[0], load_option = args[3];
  if (is_member(self, load_option, "LoadOption", "VARIABLE")) return;
  if (is_member(self, load_option, "LoadOption", "PERMANENT")) self.attr("_relation") = py::none();
  if (is_member(self, load_option, "LoadOption", "ACCIDENTAL"))
    self.attr("_relation") = self.attr("RelationOption").attr("EXCLUSIVE");
  self.attr("_load_type") = py::none();
}

// The three keys are always written: an absent relation or load type as null.
py::object load_group_properties(const kit::Args& args) {
  static const kit::InternedName relation("relation"), load_option("load_option"), load_type("load_type"),
      value("value");
  auto code = [](py::object member) { return member.is_none() ? member : value.of(member); };
  py::handle self = args[0];
  return kit::dict({{"relation", code(relation.of(self))},
                    {"load_option", value.of(load_option.of(self))},
                    {"load_type", code(load_type.of(self))}});
}

const kit::Record kLoadGroup = {
    "LoadGroup",
    "SciaObject",
    {"(self, object_id: int, name: str, load_option: LoadGroup.LoadOption, relation: LoadGroup.RelationOption = None, "
     "load_type: LoadGroup.LoadTypeOption = None)",
     {HADREL_SCIA_ID_AND_NAME, {"load_option", kit::Keep::Public}},
     kit::Keep::Private, check_load_group, HADREL_SCIA_CREATED_BY("create_load_group"), settle_load_group},
    {{"relation", nullptr, "(self) -> Optional[LoadGroup.RelationOption]"},
     {"load_type", nullptr, "(self) -> Optional[LoadGroup.LoadTypeOption]"}},
};

}  // namespace

void define_load_groups(const kit::Module& module) {
  nest(kit::record(module, kLoadGroup), "LoadGroup",
       {{"LoadOption", codes::kLoadOption},
        {"RelationOption", codes::kRelationOption},
        {"LoadTypeOption", codes::kLoadTypeOption, codes::kLoadTypeOptionDoc}})
      .method("_serialize_properties", "(self) -> dict", load_group_properties)
      .build();
}

}  // namespace hadrel::external::scia::object
