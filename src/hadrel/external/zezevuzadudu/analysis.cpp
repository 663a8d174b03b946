// ZEzevuzaduduAnalysis: the one-input D-series analysis on the queue
// "zezevuzadudu", its input file streamed into the job content.
#include "hadrel/external/dseries_analysis.hpp"
#include "hadrel/external/zezevuzadudu/zezevuzadudu.hpp"

namespace hadrel::external::zezevuzadudu {

void define_analysis(const kit::Module& module) {
  static const dseries_analysis::Program program{
      kModuleName, "ZEzevuzaduduAnalysis", "zezevuzadudu", ".fod", nullptr,
      "Runs the pile program on a worker with its input file (.foi, a BytesIO or File), streamed to the "
      "worker. The worker returns the output files .fod (the dump file that OutputFileParser reads), .fos, "
      ".error.log and .err, read by extension with get_output_file.\n\n"
      "Example::\n\n"
      "    analysis = ZEzevuzaduduAnalysis(input_file)\n"
      "    analysis.execute(timeout=300)\n"
      "    parser = OutputFileParser(analysis.get_output_file(as_file=True))\n",
      true};
  dseries_analysis::analysis_class(module, program).build();
}

}  // namespace hadrel::external::zezevuzadudu
