// hadrel.external.dsettlement: the settlement program's enumerations, its run
// on a worker and the reader of its output file (.sld).
//
// Each define_* function declares one concept into the module; module.cpp
// calls them in the module's declaration order. Bodies read module names when
// they run, so that an app's subclass or a test's patch wins.
#pragma once

#include "kit/kit.hpp"

namespace hadrel::external::dsettlement {

inline constexpr char kModuleName[] = "hadrel.external.dsettlement";

// The module's attribute `attribute`, looked up now.
inline py::object name(const char* attribute) { return kit::module_attribute(kModuleName, attribute); }

void define_enums(const kit::Module& module);          // CalculationModel, ConsolidationModel, DrainType, DrainGrid
void define_analysis(const kit::Module& module);       // DSettlementAnalysis
void define_output_parser(const kit::Module& module);  // OutputFileParser

}  // namespace hadrel::external::dsettlement
