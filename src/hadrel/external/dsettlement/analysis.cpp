// DSettlementAnalysis: the one-input D-series analysis on the queue
// "dsettlement", with the results file handed out as text.
#include "hadrel/external/dseries_analysis.hpp"
#include "hadrel/external/dsettlement/dsettlement.hpp"

namespace hadrel::external::dsettlement {

// Builds the shared D-series analysis class and adds get_sld_file before build() completes it.
// That method fetches the .sld output through get_output_file and returns either the File or a
// StringIO of the decoded text.
void define_analysis(const kit::Module& module) {
  // The null module_doc is never read here: only define_module uses it, and this function calls
  // analysis_class directly.
  static const dseries_analysis::Program program{
      kModuleName, "DSettlementAnalysis", "dsettlement", ".sld", nullptr,
      "Runs D-Settlement on a worker with its input file (.sli, a BytesIO or File). The worker returns the "
      "output files .sld (results), .slo, .error.log and .err, read by extension with get_output_file; "
      "get_sld_file gives the results as text for OutputFileParser.\n\n"
      "Example::\n\n"
      "    analysis = DSettlementAnalysis(input_file)\n"
      "    analysis.execute(timeout=300)\n"
      "    parser = OutputFileParser(analysis.get_sld_file())\n"};
  dseries_analysis::analysis_class(module, program)
      .method(
          "get_sld_file", "(self, *, as_file: bool = False) -> Union[StringIO, File]",
          [](const kit::Args& args) {
            auto [self, as_file] = args.take<2>();
            py::object sld = self.attr("get_output_file")(py::arg("extension") = ".sld", py::arg("as_file") = as_file);
            // get_output_file answers None for a file that the worker did not return; here that
            // becomes an error, so callers never receive None.
            if (sld.is_none()) kit::raise(PyExc_ValueError, "sld file could not be obtained.");
            if (kit::truthy(as_file)) return sld;
            // getvalue gives the whole buffer whatever the stream position; bytes that are not
            // UTF-8 raise UnicodeDecodeError.
            return name("StringIO")(sld.attr("getvalue")().attr("decode")("utf-8"));
          },
          "The results file (.sld) of the last successful run as text: a StringIO of its UTF-8 bytes "
          "decoded, or with `as_file` the File of get_output_file.\n\n"
          ":raises ValueError: before a successful execute, or when the run returned no .sld file\n")
      .build();
}

}  // namespace hadrel::external::dsettlement
