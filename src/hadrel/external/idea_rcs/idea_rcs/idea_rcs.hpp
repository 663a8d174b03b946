// hadrel.external.idea_rcs.idea_rcs: IDEA RCS models, their input generation,
// their analysis on a worker and the parsers of the result document.
//
// Each file defines one concept into the module; module.cpp calls them in the
// order of the module's __all__. Bodies look module names up when they run
// (`name(...)`), so that a test's patch wins.
#pragma once

#include "kit/kit.hpp"

namespace hadrel::external::idea_rcs::idea_rcs {

inline constexpr const char* kModule = "hadrel.external.idea_rcs.idea_rcs";

// The models: the container, its two public faces, the section prototypes
// and the members of the simplified model.
void define_model(const kit::Module& module);  // _EnumEncoder, _Model
void define_open_model(const kit::Module& module);
void define_section_prototypes(const kit::Module& module);
void define_members(const kit::Module& module);
void define_simplified_model(const kit::Module& module);  // Model
void define_analysis(const kit::Module& module);          // IdeaRcsAnalysis

// RcsOutputFileParser.SectionResult: one parsed section and its check methods.
py::object make_section_result(const kit::Module& module);
void define_streaming_parser(const kit::Module& module);   // RcsOutputFileParser
void define_whole_tree_parser(const kit::Module& module);  // OutputFileParser

// The module's attribute `attribute`, looked up now.
inline py::object name(const char* attribute) {
  return kit::module_attribute(kModule, attribute);
}

// int(section.find("SectionId").text): the id of a section element.
py::object section_id_of(py::handle section);

}  // namespace hadrel::external::idea_rcs::idea_rcs
