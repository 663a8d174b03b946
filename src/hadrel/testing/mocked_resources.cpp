// MockedEntityType, MockedEntityRevision and MockedUser: the platform's
// resource classes, given test values and a client that reaches no platform.
#include "hadrel/testing/testing.hpp"

namespace hadrel::testing {
namespace {

// Derives three test classes from the platform's own resource classes, so their properties and
// methods are the inherited ones. Each `__init__` only fills in defaults and calls the real
// constructor, with offline_client() where the platform's client would stand. The bases are looked
// up while the classes are built, so the platform names must be imported into the module first.
const kit::ModuleName kDatetimeType("datetime", "datetime");

}  // namespace

void define_mocked_resources(const kit::Module& module) {
  kit::ClassBuilder(module, "MockedEntityType")
      .base(name("EntityType"))
      .doc("An EntityType for tests: its name and id, and nothing fetched.")
      .method("__init__", "(self, name: str = 'MockedEntityType', entity_type_id: int = 1)",
              [](const kit::Args& args) {
                auto [self, type_name, entity_type_id] = args.take<3>();
                // The real constructor takes the client, the id and then the name, while the
                // mock's signature has the name first; the swap here is needed.
                kit::super(name("MockedEntityType"), self).attr("__init__")(offline_client(), entity_type_id, type_name);
                return py::object();
              })
      .build();

  kit::ClassBuilder(module, "MockedEntityRevision")
      .base(name("EntityRevision"))
      .doc("An EntityRevision for tests: its params (typed, as mock_params makes them), creation date and id.")
      .method("__init__",
              "(self, params: Union[dict, Munch] = None, created_date: datetime.datetime = None, "
              "entity_revision_id: int = 1)",
              [](const kit::Args& args) {
                auto [self, params, created_date, entity_revision_id] = args.take<4>();
                py::object munch = name("Munch");
                // A fixed date, midnight on 1 January 2000 without a time zone, keeps default
                // revisions the same from one run to the next.
                py::object date = kit::truthy(created_date)
                                      ? py::reinterpret_borrow<py::object>(created_date)
                                      : kDatetimeType.get()(2000, 1, 1);
                // None and an empty dict both become an empty Munch, so a default revision has
                // params that can be read, unlike a MockedEntity made without params.
                kit::super(name("MockedEntityRevision"), self)
                    .attr("__init__")(offline_client(), entity_revision_id,
                                      kit::truthy(params) ? munch(params) : munch(), date);
                return py::object();
              })
      .build();

  kit::ClassBuilder(module, "MockedUser")
      .base(name("User"))
      .doc("A User for tests, with placeholder names and address unless given.")
      .method("__init__",
              "(self, *, first_name: str = 'Mocked', last_name: str = 'User', email: str = 'mocked.user@example.com', "
              "job_title: str = 'Employee', user_id: int = 1)",
              [](const kit::Args& args) {
                auto [self, first_name, last_name, email, job_title, user_id] = args.take<6>();
                // Passed by keyword, so the order of the real constructor's parameters does not
                // matter; it names the id `id_`, while the mock calls it `user_id`.
                kit::super(name("MockedUser"), self)
                    .attr("__init__")(offline_client(), py::arg("id_") = user_id, py::arg("first_name") = first_name,
                                      py::arg("last_name") = last_name, py::arg("email") = email,
                                      py::arg("job_title") = job_title);
                return py::object();
              })
      .build();
}

}  // namespace hadrel::testing
