// The analysis of a D-series program that takes one input file and returns
// its output files by extension: D-Sheet Piling, DGeoStability, D-Settlement
// and the pile program are this one design with their own queue, default
// output extension and texts. The input travels as base64 in the job content,
// whole in a JSON mapping or streamed chunk by chunk.
#pragma once

#include <string>

#include "hadrel/external/file_analysis.hpp"

namespace hadrel::external::dseries_analysis {

struct Program {
  const char* module;  // the dotted module name, e.g. "hadrel.external.dsheetpiling"
  const char* class_name;
  const char* queue;
  const char* default_extension;
  const char* module_doc;
  const char* class_doc;
  // The input file goes into streamed job content as base64 text, chunk by
  // chunk, instead of lying whole in a JSON mapping.
  bool streamed = false;
};

// The names the analysis class reads from its module.
inline void import_analysis_names(const kit::Module& module) {
  module.import_from("io", {"BytesIO"});
  module.import_from("hadrel.core", {"File"});
  module.import_from("hadrel.external.program_job",
                     {"ExternalProgram", "_JobContent", "_get_dseries_file_body", "_dseries_exception_map"});
}

// The analysis class of `program` with the members every such analysis has;
// a module adds its own members before it builds the class.
inline kit::ClassBuilder analysis_class(const kit::Module& module, const Program& program) {
  using file_analysis::ModuleNames;
  ModuleNames name(program.module);
  std::string output_signature = std::string("(self, extension: str = '") + program.default_extension +
                                 "', *, as_file: bool = False) -> Union[BytesIO, File, None]";
  kit::ClassBuilder analysis(module, program.class_name);
  analysis.base(name("ExternalProgram"))
      .doc(program.class_doc)
      .method("__init__", "(self, input_file: Union[BytesIO, File])",
              [program, name](const kit::Args& args) {
                auto [self, input_file] = args.take<2>();
                kit::super(name(program.class_name), self)
                    .attr("__init__")(program.queue, py::arg("version") = 1);
                self.attr("input_file") = input_file;
                return py::object();
              })
      .method(
          "get_output_file", output_signature.c_str(),
          [name](const kit::Args& args) {
            auto [self, extension, as_file] = args.take<3>();
            py::object content = self.attr("_get_result_content")();
            py::object stream = name("_get_dseries_file_body")(content, extension);
            return file_analysis::stream_or_file(name, stream, kit::truthy(as_file));
          },
          "The output file with `extension` (its leading dot included, letter case as returned) of the "
          "last successful run: a BytesIO at its start, or a File with `as_file`; None, with an error "
          "logged, when the worker returned no such file.\n\n"
          ":raises ValueError: before a successful execute\n")
      .method("_handle_execution_error", "(self, message: str) -> None",
              [name](const kit::Args& args) {
                file_analysis::raise_dseries_error(name, args[1]);
                return py::object();
              });
  if (program.streamed)
    analysis.attr("_multipart_job_content", py::bool_(true))
        .method("_write_job_content", "(self, w: TextIO) -> None", [name](const kit::Args& args) {
          auto [self, w] = args.take<2>();
          file_analysis::write_base64_member(name, self, w, "body", self.attr("input_file"));
          return py::object();
        });
  else
    analysis.method("_generate_job_content", "(self) -> _JobContent", [name](const kit::Args& args) {
      return file_analysis::body_job_content(name, args[0].attr("input_file"));
    });
  return analysis;
}

// A module that holds the analysis and nothing else.
inline void define_module(py::module_ extension, const Program& program) {
  kit::Module module(extension);
  extension.doc() = program.module_doc;
  import_analysis_names(module);
  analysis_class(module, program).build();
  module.export_all({program.class_name});
}

}  // namespace hadrel::external::dseries_analysis
