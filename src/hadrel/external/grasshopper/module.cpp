// hadrel.external.grasshopper: loading binds the names taken from the job
// base and the core module, then the data trees and the analysis. It reads no
// file and sends nothing.
#include "hadrel/external/grasshopper/grasshopper.hpp"

KIT_MODULE(grasshopper, m) {
  using namespace hadrel::external::grasshopper;
  kit::Module module(m);
  m.doc() = "Grasshopper definitions run on workers, their input values sent as data trees.";
  module.export_all({"GrasshopperAnalysis"});
  module.add("re", py::module_::import("re"));
  module.import_from("hadrel.core", {"File"});
  module.import_from("hadrel.external.program_job", {"ExternalProgram", "_JobContent"});
  define_data_trees(module);
  define_grasshopper_analysis(module);
}
