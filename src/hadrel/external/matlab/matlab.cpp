// hadrel.external.matlab: MATLAB computations run on workers through the
// generic worker analysis, with the executable named by its key in the
// worker's configuration.
#include "hadrel/external/generic_integration.hpp"

// The body runs once, when Python first imports the module. It holds no MATLAB logic of its own:
// it sets up names and leaves the class to the shared definition used for generic integrations.
KIT_MODULE(matlab, m) {
  kit::Module module(m);
  m.doc() = "MATLAB computations run on workers.";
  module.export_all({"MatlabAnalysis"});
  // Both imports stand before the class is defined, so GenericAnalysis and File are already names
  // of this module by then.
  module.import_from("hadrel.external", {"GenericAnalysis"});
  module.import_from("hadrel.core", {"File"});

  // Just the class name, the key text and the documentation are given here, so a change in how the
  // analysis behaves belongs in define_generic_integration and reaches its other users too.
  hadrel::external::generic_integration::define_generic_integration(
      module, "MatlabAnalysis", "matlab",
      "Runs a MATLAB computation on a worker.\n\n"
      "The executable is never sent: for security it is defined in the worker's configuration "
      "file, and the analysis names it by its key (`executable_key`). What it runs must block: "
      "started from a command prompt, it returns only when the computation has finished.\n\n"
      "The input `files` are placed in the working directory on the worker, each under its given "
      "name; the files named in `output_filenames` (relative to that directory) are sent back.\n\n"
      "Example::\n\n"
      "    files = [(\"input.mat\", File.from_path(Path(__file__).parent / \"input.mat\"))]\n"
      "    analysis = MatlabAnalysis(files=files, output_filenames=[\"output.txt\"])\n"
      "    analysis.execute(timeout=60)\n"
      "    output_file = analysis.get_output_file(\"output.txt\")\n\n"
      ":raises LicenseError: no licence is available\n"
      ":raises ExecutionError: the computation could not be run; the message tells more\n");
}
