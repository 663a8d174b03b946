// hadrel.external.rfem: an RFEM model run on a worker through a list of
// actions (energy optimizations, copies of nodal loads, writes of results);
// the changed model and the per-load-case summaries come back in a ZIP archive.
#pragma once

#include "hadrel/external/file_analysis.hpp"

namespace hadrel::external::rfem {

inline const file_analysis::ModuleNames name("hadrel.external.rfem");

void define_actions(const kit::Module& module);  // LoadingType, RFEMAction and the three actions
void define_analysis(const kit::Module& module);  // RFEMAnalysis

}  // namespace hadrel::external::rfem
