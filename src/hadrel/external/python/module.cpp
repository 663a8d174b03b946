// hadrel.external.python: loading binds the names taken from the program-job,
// core and error modules and defines PythonAnalysis; nothing else happens.
#include "hadrel/external/python/python.hpp"

PYBIND11_MODULE(python, m) {
  kit::Module module(m);
  m.doc() = "Python scripts run on workers, with input files and the output files they write.";
  module.add("__all__", py::list(py::make_tuple("PythonAnalysis")));
  py::module_ program_job = py::module_::import("hadrel.external.program_job");
  for (const char* imported : {"ExternalProgram", "_get_file_body"}) module.add(imported, program_job.attr(imported));
  module.add("File", py::module_::import("hadrel.core").attr("File"));
  py::module_ errors = py::module_::import("hadrel.errors");
  for (const char* imported : {"ExecutionError", "LicenseError"}) module.add(imported, errors.attr(imported));
  hadrel::external::python::define_python_analysis(module);
}
