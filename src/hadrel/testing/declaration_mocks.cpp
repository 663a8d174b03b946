// mock_Storage, mock_View and mock_ParamsFromFile: the app storage answered
// from the files a test gives, and view and params-from-file methods callable
// directly, as plain methods of the controller.
#include <memory>
#include <string>

#include "hadrel/testing/testing.hpp"

namespace hadrel::testing {
namespace {

const kit::ModuleName kLoadedModules("sys", "modules"), kGetFrame("sys", "_getframe"), kFlags("sys", "flags");
const kit::ModuleName kGetModule("inspect", "getmodule");

// One supply of mock_Storage: the given items, consumed across every run of
// the decorated tests.
struct StorageSupply {
  py::object given;
  py::object items;
};

py::object storage_operation(const kit::Module& module, const char* operation, const char* signature,
                             kit::Body body) {
  std::string qualname = std::string("mock_Storage.<locals>.") + operation;
  return name("_validate_storage_scope")(module.function(operation, qualname.c_str(), signature, std::move(body)));
}

kit::Body next_stored(std::shared_ptr<StorageSupply> supply, const char* operation, const char* argument) {
  return [supply, operation, argument](const kit::Args&) -> py::object {
    PyObject* item = PyIter_Next(supply->items.ptr());
    if (item) return py::reinterpret_steal<py::object>(item);
    if (PyErr_Occurred()) throw py::error_already_set();
    std::size_t count = supply->given.is_none() ? 0 : py::len(supply->given);
    raise_used_up(std::string("Testing method invokes Storage().") + operation +
                  "(...) more often than the amount of items passed as '" + argument +
                  "' argument in mock_Storage (" + std::to_string(count) + " items).");
  };
}

std::shared_ptr<StorageSupply> storage_supply(py::handle given) {
  return std::make_shared<StorageSupply>(
      StorageSupply{py::reinterpret_borrow<py::object>(given), kit::truthy(given) ? py::iter(given) : py::iter(py::list())});
}

// mock_View and mock_ParamsFromFile: the installer gets the module of the
// controller and the module that applies the decorator.
void define_declaration_mock(const kit::Module& module, const char* factory, const char* installer,
                             const char* doc) {
  module.def(
      factory, "(controller: Type[HadrelController]) -> Callable",
      [module, factory, installer](const kit::Args& args) {
        py::object controller_module = kLoadedModules.get()[args[0].attr("__module__")];
        // The frame above this call's own is the code that applies the decorator.
        py::object caller = kGetFrame.get()(1);
        py::object testing_module = kGetModule.get()(caller);
        if (testing_module.is_none() && !kit::truthy(kFlags.get().attr("optimize")))
          kit::raise(PyExc_AssertionError);
        return installer_decorator(module, factory, installer, py::make_tuple(controller_module, testing_module));
      },
      doc);
}

}  // namespace

void define_storage_and_declaration_mocks(const kit::Module& module) {
  define_declaration_mock(
      module, "mock_ParamsFromFile", "_mock_ParamsFromFile",
      "Decorator factory that makes the params-from-file methods of `controller` plain methods while the "
      "decorated test runs: called directly with a file, they return what the app's method returns.");

  module.def(
      "mock_Storage", "(*, get: Sequence[File] = None, list: Sequence[Dict[str, File]] = None) -> Callable",
      [module](const kit::Args& args) {
        auto gets = storage_supply(args[0]);
        auto lists = storage_supply(args[1]);
        // One statement each: the scope check wraps them in this order, which the
        // arguments of one call would leave to the compiler.
        py::object mock_set = storage_operation(module, "mock_set", "(*args, **kwargs) -> None",
                                                [](const kit::Args&) { return py::object(); });
        py::object mock_delete = storage_operation(module, "mock_delete", "(*args, **kwargs) -> None",
                                                   [](const kit::Args&) { return py::object(); });
        py::object mock_get =
            storage_operation(module, "mock_get", "(*args, **kwargs) -> File", next_stored(gets, "get", "get"));
        py::object mock_list = storage_operation(module, "mock_list", "(*args, **kwargs) -> Dict[str, File]",
                                                 next_stored(lists, "list", "list_"));
        return installer_decorator(module, "mock_Storage", "_mock_Storage",
                                   py::make_tuple(mock_set, mock_delete, mock_get, mock_list));
      },
      "Decorator factory that answers the app storage while the decorated test runs: successive Storage().get "
      "calls return the files of `get` in order, successive Storage().list calls the dicts of `list`; set and "
      "delete do nothing.");
}

void define_view_mock(const kit::Module& module) {
  define_declaration_mock(
      module, "mock_View", "_mock_View",
      "Decorator factory that makes the view methods of `controller` plain methods while the decorated test "
      "runs: called directly with params, they return the app's result object.\n\n"
      "    @mock_View(MyController)\n"
      "    def test_data_view(self):\n"
      "        result = MyController().data_view(params=mock_params({...}, MyController.parametrization))");
}

}  // namespace hadrel::testing
