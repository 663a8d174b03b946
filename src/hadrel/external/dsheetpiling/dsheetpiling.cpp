// hadrel.external.dsheetpiling: D-Sheet Piling run on a worker.
#include "hadrel/external/dseries_analysis.hpp"

// Leaves the building of the module to define_module and passes only what is particular to D-Sheet
// Piling. The values are matched by position, so swapping two strings would still compile but put
// them in the wrong fields.
KIT_MODULE(dsheetpiling, m) {
  hadrel::external::dseries_analysis::define_module(
      m, {"hadrel.external.dsheetpiling", "DSheetPilingAnalysis", "dsheetpiling", ".shd",
          "D-Sheet Piling run on a worker of the platform.",
          "Runs D-Sheet Piling on a worker with its input file (.shi, a BytesIO or File). The worker "
          "returns the output files .shd, .shs, .shl, .sho, .error.log and .err, read by extension "
          "with get_output_file.\n\n"
          "Example::\n\n"
          "    analysis = DSheetPilingAnalysis(input_file)\n"
          "    analysis.execute(timeout=300)\n"
          "    shd = analysis.get_output_file()\n"});
}
