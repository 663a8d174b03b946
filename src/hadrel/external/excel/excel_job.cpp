// The job of an Excel analysis: its content, the worker's failure messages
// and the run, which is repeated with text input values for an old worker.
#include <string>

#include "hadrel/external/excel/excel.hpp"

namespace hadrel::external::excel {
namespace {

// Sends an Excel object to a worker as a job and decides whether the job has to be run a second
// time. The base class's execute asks the object for its content through `_generate_job_content`,
// and `_process_result` then reads the stored answer. If that reading raises
// `_OldExcelWorkerError`, the same workbook is sent again with text input values and read in the
// old mode. The failure hook stands beside this path and turns messages about the workbook itself
// into ExecutionError.
const kit::ModuleName kPartial("functools", "partial");

// The worker's messages that say what failed in the workbook itself.
constexpr const char* kWorkbookFailures[] = {"Filling named cell ", "Filling direct cell ", "Error running macro "};

// The macros' seconds on the worker, each.
constexpr int kCommandTimeout = 10;

// The test below asks whether an argument was given, not whether it is true: a Python False is
// still passed on to serialize, while the default null object calls it without arguments. Input
// cells therefore get the flag, and output cells and macros do not.
py::list serialized(py::handle items, py::object convert_value_to_str = py::object()) {
  py::list out;
  for (py::handle item : items)
    out.append(convert_value_to_str ? item.attr("serialize")(convert_value_to_str) : item.attr("serialize")());
  return out;
}

// getvalue returns the whole buffer wherever the stream stands, so a repeated run sends the same
// bytes as the first.
py::object template_bytes(py::handle template_file) {
  if (py::isinstance(template_file, name("io").attr("BytesIO"))) return template_file.attr("getvalue")();
  return template_file.attr("getvalue_binary")();
}

py::object job_content(py::handle self, py::handle use_old_worker_interface) {
  // Made a real Python bool, so that the cells receive True or False whatever truthy or falsy
  // value the caller passed.
  py::object convert = py::bool_(kit::truthy(use_old_worker_interface));
  // Base64 makes 4 characters of 3 bytes, so a workbook of 300 bytes travels as 400 characters.
  std::string encoded = kit::b64encode(kit::bytes_view(template_bytes(self.attr("template"))));
  py::dict input = kit::dict({{"named_cells", serialized(self.attr("_named_input_cells"), convert)},
                              {"direct_cells", serialized(self.attr("_direct_input_cells"), convert)}});
  py::dict output = kit::dict({{"named_cells", serialized(self.attr("_named_output_cells"))},
                               {"direct_cells", serialized(self.attr("_direct_output_cells"))}});
  py::dict content = kit::dict({{"template", py::str(encoded)},
                                {"input", input},
                                {"macros", serialized(self.attr("_macros"))},
                                {"output", output},
                                {"command_execution_timeout_seconds", py::int_(kCommandTimeout)},
                                {"extension", self.attr("_extension")}});
  return name("_JobContent")(content);
}

// Runs the base's job once more with the content of the old worker
// interface: the base asks the hook without arguments, so the instance
// answers with that content while the job runs.
void run_for_old_worker(py::handle self, py::handle timeout) {
  // The instance's live dictionary: an entry placed in it is found before the method of the same
  // name on the class.
  py::dict state = self.attr("__dict__");
  py::str hook("_generate_job_content");
  // A null object here means that the instance had no entry of its own, which tells restore to
  // remove the hook instead of putting one back.
  py::object own = state.contains(hook) ? py::object(state[hook]) : py::object();
  // The bound method is fetched before the entry is stored, so the partial wraps the earlier
  // method and not itself.
  state[hook] = kPartial.get()(self.attr("_generate_job_content"), py::arg("use_old_worker_interface") = true);
  auto restore = [&] {
    if (own) state[hook] = own;
    else state.attr("pop")(hook, py::none());
  };
  // The hook has to go on both ways out; left in place, it would make later runs of this object
  // send text values too.
  try {
    // Calls the base directly, because the object's own execute would start the whole sequence
    // again.
    kit::super(name("Excel"), self).attr("execute")(py::arg("timeout") = timeout);
  } catch (...) {
    restore();
    throw;
  }
  restore();
}

}  // namespace

void add_job_members(kit::ClassBuilder& excel) {
  excel
      .method(
          "_handle_execution_error", "(self, message: str) -> None",
          [](const kit::Args& args) {
            py::handle message = args[1];
            // A message such as "Error running macro Recalculate" matches the third prefix and is
            // raised in full; one that is not text or matches no prefix returns normally.
            if (PyUnicode_Check(message.ptr()))
              for (const char* prefix : kWorkbookFailures)
                if (kit::truthy(message.attr("startswith")(prefix))) kit::raise(name("ExecutionError"), kit::str(message));
            return py::object();
          },
          "Raises ExecutionError with the worker's message when filling a cell or running a macro failed.")
      .method(
          "_generate_job_content", "(self, use_old_worker_interface: bool = False) -> _JobContent",
          [](const kit::Args& args) { return job_content(args[0], args[1]); },
          "The workbook, the input and output cells and the macros; for the old worker interface the input "
          "values are sent as text.")
      .method(
          "execute", "(self, timeout: int = 30) -> None",
          [](const kit::Args& args) {
            auto [self, timeout] = args.take<2>();
            kit::super(name("Excel"), self).attr("execute")(py::arg("timeout") = timeout);
            // The job itself runs outside this block, so an error it raises goes straight to the
            // caller and causes no second run.
            try {
              self.attr("_process_result")();
              return py::object();
            } catch (py::error_already_set& error) {
              // Other errors, such as the RuntimeError of a failed run, pass on unchanged.
              if (!error.matches(name("_OldExcelWorkerError"))) throw;
            }
            kit::warn("You are using an old worker, which should be replaced by a newer version.Contact HADREL to "
                      "get a new worker");
            run_for_old_worker(self, timeout);
            // Without the flag, an answer lacking "result_v2" would raise the old worker error
            // again instead of being read.
            self.attr("_process_result")(py::arg("use_old_worker_interface") = true);
            return py::object();
          },
          "Runs the workbook on a worker and waits at most `timeout` seconds for it (twice, when an old worker "
          "answers and the run is repeated for it); the output cells then hold their values.\n\n"
          ":raises ExecutionError: filling a cell or running a macro failed on the worker\n"
          ":raises RuntimeError: the worker reports that the run failed\n");
}

}  // namespace hadrel::external::excel
