// mock_SciaAnalysis: the three result getters of the SCIA analysis answered
// from supplies, without mock objects: an iterable value answers an item per
// call, a byte stream or any value that cannot be iterated answers itself, and
// nothing prepared answers a new empty file or stream. Apps' tests written
// against it rely on these rules, which differ at the edges from the other
// result mocks (a callable is an answer, not called; as_file is checked only
// when it is exactly True or False).
#include <memory>
#include <string>

#include "hadrel/testing/testing.hpp"

namespace hadrel::testing {
namespace {

constexpr const char* kSciaGetters[] = {"get_engineering_report", "get_updated_esa_model", "get_xml_output_file"};

// One mock_SciaAnalysis call: the prepared values by getter, and their supplies.
struct SciaSupplies {
  py::dict loc;
  py::dict iterables;
};

py::object supply_of(py::handle value) {
  // A File answers whole whatever it can do: a prepared model file is one answer.
  if (py::isinstance(value, bytes_io()) || py::isinstance(value, name("File")) || !iterable(value))
    return py::reinterpret_borrow<py::object>(value);
  return py::iter(value);
}

[[noreturn]] void raise_scia_exhausted(const SciaSupplies& supplies, const std::string& entry) {
  py::object given = supplies.loc[entry.c_str()];
  std::size_t count = kit::truthy(given) ? py::len(given) : 0;
  raise_used_up("Testing method invokes SciaAnalysis()." + entry +
                "(...) more often than the amount of items passed as '" + entry + "' argument in mock_SciaAnalysis (" +
                std::to_string(count) + " items).");
}

py::object scia_answer(const SciaSupplies& supplies, const std::string& entry, py::handle as_file) {
  py::object supply = supplies.iterables[entry.c_str()];
  if (supply.is_none()) return empty_output(kit::truthy(as_file), bytes_io());
  // A byte stream is an iterator of its lines, yet answers whole.
  std::optional<py::object> answer = py::isinstance(supply, bytes_io()) ? supply : next_of_supply(supply);
  if (!answer) raise_scia_exhausted(supplies, entry);
  // Only the two constants are checked: an app that passes 1 gets what was prepared.
  bool wants_file = as_file.ptr() == Py_True;
  if (wants_file || as_file.ptr() == Py_False) {
    bool fits = wants_file ? py::isinstance(*answer, name("File")) : py::isinstance(*answer, bytes_io());
    if (!fits) refuse_answer(entry, *answer, wants_file, "BytesIO");
  }
  return *answer;
}

}  // namespace

void define_scia_mock(const kit::Module& module) {
  module.def(
      "mock_SciaAnalysis",
      "(get_engineering_report: Union[Sequence[Union[BytesIO, File]], BytesIO, File] = None, "
      "get_updated_esa_model: Union[Sequence[Union[BytesIO, File]], BytesIO, File] = None, "
      "get_xml_output_file: Union[Sequence[Union[BytesIO, File]], BytesIO, File] = None) -> Callable",
      [module](const kit::Args& args) {
        auto supplies = std::make_shared<SciaSupplies>();
        for (std::size_t i = 0; i < 3; ++i) supplies->loc[kSciaGetters[i]] = args[i];
        for (const char* getter : kSciaGetters) supplies->iterables[getter] = supply_of(supplies->loc[getter]);
        py::list replacements;
        for (const char* getter : kSciaGetters) {
          std::string mocked = std::string("mocked_") + getter;
          replacements.append(module.function(
              mocked.c_str(), ("mock_SciaAnalysis.<locals>." + mocked).c_str(),
              "(as_file: bool = False) -> Optional[Union[BytesIO, File]]",
              [supplies, entry = std::string(getter)](const kit::Args& call) {
                return scia_answer(*supplies, entry, call[0]);
              }));
        }
        return installer_decorator(module, "mock_SciaAnalysis", "_mock_SciaAnalysis", py::tuple(replacements));
      },
      "Decorator factory that answers the results of SciaAnalysis while the decorated test runs: no platform, "
      "worker or token is needed, and execute() sends nothing.\n\n"
      "Each value is what a getter returns: a sequence gives its next entry at each call, and a call on a "
      "depleted sequence raises ValueError; a single File or BytesIO is returned at every call; None (the "
      "default) gives a File (as_file=True) or BytesIO with empty content, new at every call. A File answers "
      "the calls with as_file=True, a BytesIO the calls with as_file=False (the default).\n\n"
      ":param get_engineering_report: Return value of SciaAnalysis.get_engineering_report.\n"
      ":param get_updated_esa_model: Return value of SciaAnalysis.get_updated_esa_model.\n"
      ":param get_xml_output_file: Return value of SciaAnalysis.get_xml_output_file.\n\n"
      "Example::\n\n"
      "    @mock_SciaAnalysis(get_engineering_report=File.from_path('report.pdf'),\n"
      "                       get_updated_esa_model=File.from_path('model.esa'),\n"
      "                       get_xml_output_file=File.from_path('output.xml'))\n"
      "    def test_my_app(self):\n"
      "        # app code that calls get_engineering_report(as_file=True) gets report.pdf\n"
      "        ...\n");
}

}  // namespace hadrel::testing
