// hadrel.external.python: loading binds the names taken from the program-job,
// core and error modules and defines PythonAnalysis; nothing else happens.
#include "hadrel/external/python/python.hpp"

KIT_MODULE(python, m) {
  kit::Module module(m);
  m.doc() = "Python scripts run on workers, with input files and the output files they write.";
  module.export_all({"PythonAnalysis"});
  module.import_from("hadrel.external.program_job", {"ExternalProgram", "_get_file_body"});
  module.import_from("hadrel.core", {"File"});
  module.import_from("hadrel.errors", {"ExecutionError", "LicenseError"});
  hadrel::external::python::define_python_analysis(module);
}
