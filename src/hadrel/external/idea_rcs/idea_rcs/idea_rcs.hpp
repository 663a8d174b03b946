// hadrel.external.idea_rcs.idea_rcs: IDEA RCS models, their analysis on a
// worker and the parsers of the result document.
//
// Each file defines one concept into the module; module.cpp calls them in the
// order of the module's __all__. Bodies look module names up when they run
// (`name(...)`), so that a test's patch wins.
#pragma once

#include "kit/kit.hpp"

namespace hadrel::external::idea_rcs {

// RcsOutputFileParser.SectionResult: one parsed section and its check methods.
py::object make_section_result(const kit::Module& module);
void define_streaming_parser(const kit::Module& module);   // RcsOutputFileParser
void define_whole_tree_parser(const kit::Module& module);  // OutputFileParser

// The module's attribute `attribute`, looked up now.
inline py::object name(const char* attribute) {
  return kit::module_attribute("hadrel.external.idea_rcs.idea_rcs", attribute);
}

// int(section.find("SectionId").text): the id of a section element.
py::object section_id_of(py::handle section);

}  // namespace hadrel::external::idea_rcs
