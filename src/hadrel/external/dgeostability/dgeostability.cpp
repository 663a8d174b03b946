// hadrel.external.dgeostability: DGeoStability run on a worker.
#include "hadrel/external/dseries_analysis.hpp"

// Describes the program in one record and lets define_module build the class and export it;
// `streamed` is left at false, so the class gets _generate_job_content and the input file lies
// whole in the job content.
KIT_MODULE(dgeostability, m) {
  hadrel::external::dseries_analysis::define_module(
      m, {"hadrel.external.dgeostability", "DGeoStabilityAnalysis", "dgeostability", ".sto",
          "DGeoStability run on a worker of the platform.",
          "Runs DGeoStability on a worker with its input file (.sti, a BytesIO or File). The worker "
          "returns the output files .sto, .error.log and .err, read by extension with "
          "get_output_file.\n\n"
          "Example::\n\n"
          "    analysis = DGeoStabilityAnalysis(input_file)\n"
          "    analysis.execute(timeout=300)\n"
          "    sto = analysis.get_output_file()\n"});
}
