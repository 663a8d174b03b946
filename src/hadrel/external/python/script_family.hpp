// The program-specific script analyses: each is PythonAnalysis sent to the
// workers of one engineering program, declared alike by every module of the
// family through this header.
#pragma once

#include <string>

#include "kit/kit.hpp"

namespace hadrel::external::python::script_family {

struct ScriptAnalysis {
  const char* class_name;   // "TeklaAnalysis"
  const char* integration;  // the program's worker kind, "tekla"
  const char* program;      // the program's name as users write it, "Tekla"
  const char* script_kind;  // "tekla-python"
  const char* script_name;  // the script of the example, "run_tekla.py"
  int example_inputs;       // input files of the example, "input1.txt" onwards
};

// What the documentation of every script analysis says of the script and its files.
inline constexpr const char* kScriptAndFiles =
    "By default the script is part of the app and sent with the job. A worker may instead be "
    "configured to run only local scripts: those are defined in the worker's configuration file "
    "and chosen by `script_key`.\n\n"
    "The script finds the input `files` in its working directory, each under its given name, and "
    "must leave there every file named in `output_filenames` (names relative to that directory); "
    "those are sent back and read with get_output_file.\n\n";

inline std::string documentation(const ScriptAnalysis& analysis) {
  std::string program = analysis.program;
  std::string inputs;
  for (int i = 1; i <= analysis.example_inputs; ++i) {
    if (i > 1) inputs += ", ";
    inputs += "(\"input" + std::to_string(i) + ".txt\", file" + std::to_string(i) + ")";
  }
  return "Evaluates a " + std::string(analysis.script_kind) + " script on a worker that runs " + program +
         ".\n\n"
         "The script must block: started from a command prompt, it waits until " + program +
         " has finished, so that the job ends when the program's work does.\n\n"
         + kScriptAndFiles + "Example::\n\n"
         "    script = File.from_path(Path(__file__).parent / \"" + analysis.script_name + "\")\n"
         "    files = [" + inputs + "]\n"
         "    analysis = " + analysis.class_name +
         "(script=script, files=files, output_filenames=[\"output.txt\"])\n"
         "    analysis.execute(timeout=60)\n"
         "    output_file = analysis.get_output_file(\"output.txt\")\n\n"
         ":raises LicenseError: no licence is available\n"
         ":raises ExecutionError: the script could not be run; the message tells more\n";
}

// The class, bound into `module`, whose base is the module's PythonAnalysis.
inline py::object define(const kit::Module& module, const ScriptAnalysis& analysis) {
  std::string doc = documentation(analysis);
  return kit::ClassBuilder(module, analysis.class_name)
      .base(module.module().attr("PythonAnalysis"))
      .doc(doc.c_str())
      .attr("_integration", py::str(analysis.integration))
      .build();
}

// A module of the family that holds one analysis: PythonAnalysis, then
// __all__, then the class.
inline void define_module(py::module_ m, const ScriptAnalysis& analysis) {
  kit::Module module(m);
  m.doc() = ("The " + std::string(analysis.program) + " script analysis.").c_str();
  module.import_from("hadrel.external.python", {"PythonAnalysis"});
  module.export_all({analysis.class_name});
  define(module, analysis);
}

}  // namespace hadrel::external::python::script_family
