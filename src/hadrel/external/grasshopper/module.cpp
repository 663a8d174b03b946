// hadrel.external.grasshopper: loading binds the names taken from the job
// base and the core module, then the data trees and the analysis. It reads no
// file and sends nothing.
#include "hadrel/external/grasshopper/grasshopper.hpp"

PYBIND11_MODULE(grasshopper, m) {
  using namespace hadrel::external::grasshopper;
  kit::Module module(m);
  m.doc() = "Grasshopper definitions run on workers, their input values sent as data trees.";
  module.add("__all__", py::list(py::make_tuple("GrasshopperAnalysis")));
  module.add("re", py::module_::import("re"));
  module.add("File", py::module_::import("hadrel.core").attr("File"));
  py::module_ program_job = py::module_::import("hadrel.external.program_job");
  for (const char* imported : {"ExternalProgram", "_JobContent"}) module.add(imported, program_job.attr(imported));
  define_data_trees(module);
  define_grasshopper_analysis(module);
}
