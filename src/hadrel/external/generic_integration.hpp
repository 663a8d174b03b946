// An integration that runs on workers through the generic worker analysis:
// a subclass of GenericAnalysis that names its worker integration and, by
// default, the executable key of the same name (hadrel.external.matlab,
// hadrel.external.dynamo). The module binds GenericAnalysis before it calls this.
#pragma once

#include <string>

#include "kit/kit.hpp"

namespace hadrel::external::generic_integration {

inline void define_generic_integration(const kit::Module& module, const char* class_name, const char* integration,
                                       const char* doc) {
  const std::string signature =
      std::string("(self, files: Optional[List[Tuple[str, Union[BytesIO, File]]]] = None, executable_key: str = '") +
      integration + "', output_filenames: List[str] = None)";
  const std::string module_name = module.name();
  const std::string cls = class_name;
  kit::ClassBuilder(module, class_name)
      .base(kit::module_attribute(module_name.c_str(), "GenericAnalysis"))
      .doc(doc)
      .attr("_integration", py::str(integration))
      .method("__init__", signature.c_str(),
              [module_name, cls](const kit::Args& args) {
                auto [self, files, executable_key, output_filenames] = args.take<4>();
                kit::super(kit::module_attribute(module_name.c_str(), cls.c_str()), self)
                    .attr("__init__")(py::arg("files") = files, py::arg("executable_key") = executable_key,
                                      py::arg("output_filenames") = output_filenames);
                return py::object();
              })
      .build();
}

}  // namespace hadrel::external::generic_integration
