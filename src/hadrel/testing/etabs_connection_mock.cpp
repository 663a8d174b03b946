// mock_ETABSConnection: the live ETABS connection answered from a table of
// results by member path, or from a function of the path and the arguments.
#include "hadrel/testing/testing.hpp"

namespace hadrel::testing {

// Passes the given results, untouched, to the _mock_ETABSConnection installer by way of
// installer_decorator. No supply or replacement function is made here: the table or function is
// looked into only by the installer's side, once a decorated test runs.
void define_etabs_connection_mock(const kit::Module& module) {
  module.def(
      "mock_ETABSConnection", "(results: Union[Dict[str, list], Callable[[str, list], list]] = None) -> Callable",
      [module](const kit::Args& args) {
        // The one-item tuple makes results the installer's fourth argument, after the test, its
        // positional arguments and its keywords. None is passed on as it is. LikeFunc has the
        // wrapper made by kit::wrapper.
        return installer_decorator(module, "mock_ETABSConnection", "_mock_ETABSConnection",
                                   py::make_tuple(args[0]), Wrapping::LikeFunc);
      },
      "Decorator factory that answers the calls on the live ETABS connection while the decorated test runs: "
      "connect() needs no platform, worker or token, and each call, such as sap.FrameObj.GetPoints(name, '', ''), "
      "is answered from `results` instead of ETABS.\n\n"
      ":param results: the result list of each call by its member path (\"FrameObj.GetPoints\": out-values "
      "first, the status code last), or a function of the path and the list of the call's arguments that "
      "returns it. A path that is not given, and every call when `results` is None, answers [0]. As from the "
      "live connection, a call that has no out-values returns its status code alone.\n\n"
      "Example::\n\n"
      "    @mock_ETABSConnection({'FrameObj.AddByCoord': ['B1', 0]})\n"
      "    def test_my_app(self):\n"
      "        ...\n");
}

}  // namespace hadrel::testing
