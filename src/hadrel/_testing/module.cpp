// hadrel._testing: the installers behind the test doubles of hadrel.testing.
// Each runs a test function while its doubles stand in for platform calls,
// and takes everything away again when the function ends.
#include "hadrel/_testing/patching.hpp"
#include "kit/module_state.hpp"

namespace hadrel::_testing {
namespace {

// The workspace of the params read by mock_params: that of a default mocked entity.
constexpr int kMockedWorkspaceId = 1;

const kit::ModuleName kApiClass("hadrel.platform_api", "_API"), kPublicApiClass("hadrel.platform_api", "API");
const kit::ModuleName kStorageClass("hadrel.core", "Storage");
const kit::ModuleName kViewClass("hadrel.views", "View"), kParamsFromFileClass("hadrel.core", "ParamsFromFile");
// The form module is the one that sys.modules holds, which hadrel.testing loads
// before any of its doubles runs.
const kit::ModuleName kLoadedModules("sys", "modules");

// The client methods that the doubles of mock_API answer, in the order of their replacements.
const std::vector<const char*> kAnsweredApiMethods = {
    "get_entity",          "create_child_entity", "delete_entity",        "generate_upload_url",
    "get_current_user",    "get_entities_by_type", "get_entity_children", "get_entity_siblings",
    "get_root_entities",   "get_entity_parent",   "get_entity_revisions", "get_entity_file",
    "rename_entity",       "set_entity_params"};

bool answered(const std::string& method) {
  for (const char* answered_method : kAnsweredApiMethods)
    if (method == answered_method) return true;
  return false;
}

// The client's own methods that no double answers, by name. They are taken when
// this module loads, before any test runs, so that whatever a test later puts in
// their place (an autospec, a function of its own, a mock) is never taken for them.
kit::ModuleObject kOwnUnansweredMethods;

void note_own_unanswered_methods() {
  py::dict own;
  for (auto [attribute, member] : py::reinterpret_borrow<py::dict>(kApiClass.get().attr("__dict__").attr("copy")())) {
    std::string method = py::str(attribute);
    if (PyFunction_Check(member.ptr()) && method.rfind("__", 0) != 0 && !answered(method)) own[attribute] = member;
  }
  kOwnUnansweredMethods.keep(own);
}

// A client method that no double answers: it fails at once, naming itself,
// and sends nothing.
py::object refusal(const kit::Module& module, const std::string& method) {
  return module.function(
      method.c_str(), ("_mock_API.<locals>." + method).c_str(), "(*args, **kwargs)",
      [method](const kit::Args&) -> py::object {
        kit::raise(PyExc_NotImplementedError, "The test doubles of mock_API do not answer API()." + method +
                                                  "(...); no request was sent. Patch this call in the test "
                                                  "to give its result.");
      });
}

// While the API is mocked, API() needs no token and no host, and the client
// talks to no platform: what the doubles answer is never sent, and every
// other method of the client is refused, unless the test has put something
// of its own in its place.
RunPatches offline_api(const kit::Module& module) {
  return [module]() {
    py::object init = module.function(
        "__init__", "_mock_API.<locals>.__init__", "(self, environment: str = None, token: str = None)",
        [](const kit::Args& args) {
          kApiClass.get().attr("__init__")(args[0], "", "");
          return py::object();
        });
    std::vector<Patch> patches{name_patch(kPublicApiClass.get(), "__init__", init)};
    py::object client = kApiClass.get();
    py::object members = client.attr("__dict__");
    auto own_methods = py::reinterpret_borrow<py::dict>(kOwnUnansweredMethods.get());
    for (auto [attribute, own] : own_methods) {
      if (!members.attr("get")(attribute).is(own)) continue;
      std::string method = py::str(attribute);
      patches.push_back(method_patch(client, method, refusal(module, method)));
    }
    return patches;
  };
}

// `declaration` is declared at namespace scope, and the installer keeps it.
void define_declaration_installer(const kit::Module& module, const char* name, const kit::ModuleName& declaration,
                                  const char* wrapped) {
  module.def(name, "(func, args, kwargs, controller_module, testing_module, /)",
             [&declaration, wrapped](const kit::Args& args) {
               auto [func, positional, keywords, controller_module, testing_module] = args.take<5>();
               return run_patched(func, positional, keywords,
                                  declared_method_patches(declaration.get(), wrapped,
                                                          {controller_module, testing_module}));
             });
}

}  // namespace
}  // namespace hadrel::_testing

KIT_MODULE(_testing, m) {
  using namespace hadrel::_testing;
  kit::Module module(m);
  m.doc() = "The installers that put the test doubles of hadrel.testing in place while a test runs.";
  note_own_unanswered_methods();

  define_method_installer(module, "_mock_API", kApiClass, kAnsweredApiMethods, offline_api(module));
  define_method_installer(module, "_mock_Storage", kStorageClass, {"set", "delete", "get", "list"});
  // A mocked declaration leaves the app's method itself on the controller.
  define_declaration_installer(module, "_mock_View", kViewClass, "_view_function");
  define_declaration_installer(module, "_mock_ParamsFromFile", kParamsFromFileClass, "_method");

  define_result_installers(module);

  module.def("_mock_params", "(mocked_get_entity, _MockedFileResource, _deserialize_params, param_types, _params, /)",
             [](const kit::Args& args) {
               auto [get_entity, file_resource, deserialize, param_types, params] = args.take<5>();
               py::object api_class = kApiClass.get();
               py::object form_module = kLoadedModules.get()["hadrel.parametrization"];
               // The readers of entity fields ask the client given to them; those of
               // file fields make the form module's FileResource.
               std::vector<Patch> patches{
                   method_patch(api_class, "get_entity", get_entity),
                   name_patch(form_module, "FileResource", file_resource)};
               py::dict options;
               options["workspace_id"] = kMockedWorkspaceId;
               options["api"] = api_class("", "");
               return run_patched(deserialize, py::make_tuple(param_types, params), options, patches);
             });
}
