// Macro: a macro of the workbook, run by name.
#include "hadrel/external/excel/excel.hpp"

namespace hadrel::external::excel {

// Defines a Python class that holds a macro's name and gives its form in the job; the name is
// stored unchecked and read again at each serialize, so a later change of `command` shows in the
// next job.
void define_macro(const kit::Module& module) {
  kit::ClassBuilder(module, "Macro")
      .doc("A macro of the workbook, run by its name `command`.")
      .method("__init__", "(self, command: str)",
              [](const kit::Args& args) {
                auto [self, command] = args.take<2>();
                self.attr("command") = command;
                return py::object();
              })
      .method(
          "serialize", "(self) -> dict", [](const kit::Args& args) { return kit::dict({{"name", args[0].attr("command")}}); },
          "The macro as {'name': command}.")
      .build();
}

}  // namespace hadrel::external::excel
