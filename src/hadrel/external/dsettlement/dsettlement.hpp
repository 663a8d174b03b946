// hadrel.external.dsettlement: the settlement program's enumerations, its
// 1-D and 2-D models with the input file made of them, its run on a worker and
// the reader of its output file (.sld).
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

// The settlement model, in the order its classes need each other.
void define_materials(const kit::Module& module);    // _Material
void define_drains(const kit::Module& module);       // _Vertical, DrainageSimpleMode, VerticalDrain
void define_loads(const kit::Module& module);        // _Load, _OtherLoad, _UniformLoad, _NonUniformLoad
void define_metadata(const kit::Module& module);     // Metadata
void define_model_base(const kit::Module& module);   // _Model
void define_model_1d(const kit::Module& module);     // _Geometry1D, Model1D
void define_curves(const kit::Module& module);       // _Point, _Curve, _CurveList, _Boundary, _PlLine
void define_layer(const kit::Module& module);        // _Layer
void define_model_2d(const kit::Module& module);     // Model2D

}  // namespace hadrel::external::dsettlement
