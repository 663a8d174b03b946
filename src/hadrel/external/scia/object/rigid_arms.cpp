// Rigid arms: a rigid link from a master node to a slave node, with an
// optional hinge at either end.
#include <vector>

#include "hadrel/external/scia/object/scia_object.hpp"

namespace hadrel::external::scia::object {
namespace {

const kit::Init kRigidArmInit = {
    "(self, object_id: int, name: str, master_node: Node, slave_node: Node, hinge_on_master: bool, "
    "hinge_on_slave: bool)",
    {HADREL_SCIA_ID_AND_NAME, {"master_node", kit::Keep::Private}, {"slave_node", kit::Keep::Private}},
    kit::Keep::Public,
    nullptr,
    HADREL_SCIA_CREATED_BY("create_rigid_arm"),
};

const kit::Record kRigidArm = {
    "RigidArm",
    "SciaObject",
    {},
    {{"master_node", nullptr, "(self) -> Node"}, {"slave_node", nullptr, "(self) -> Node"}},
    {"_serialize_properties",
     "(self) -> dict",
     {{"master_node", kit::As::Id}, {"slave_node", kit::As::Id}, {"hinge_on_master", "hinge_on_master"},
      {"hinge_on_slave", "hinge_on_slave"}}},
};

}  // namespace

void define_rigid_arm(const kit::Module& module) {
  kit::record(module, kRigidArm)
      .method("__init__", kRigidArmInit.signature,
              [stored = kit::constructor(kModule, "SciaObject", kRigidArmInit)](const kit::Args& args) {
                if (!args[2].is_none()) return stored(args);
                // An arm without a name is named after its id: N5 for the fifth.
                py::str named = kit::text("N" + kit::str(args[1]));
                std::vector<PyObject*> named_args(args.size());
                for (std::size_t i = 0; i < args.size(); ++i) named_args[i] = args[i].ptr();
                named_args[2] = named.ptr();
                return stored(kit::Args(named_args.data(), named_args.size()));
              },
              kRigidArmInit.doc)
      .build();
}

}  // namespace hadrel::external::scia::object
