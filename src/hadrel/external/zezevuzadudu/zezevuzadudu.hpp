// hadrel.external.zezevuzadudu: the pile program's enumerations and naming
// tables, input-file metadata, calculation options, worker analysis and the
// readers of its output file (.fod).
//
// Each define_* function declares one concept into the module; module.cpp
// calls them in the module's declaration order. Bodies read module names when
// they run, so that an app's subclass or a test's patch wins.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.hpp"

namespace hadrel::external::zezevuzadudu {

inline constexpr char kModuleName[] = "hadrel.external.zezevuzadudu";

// The module's attribute `attribute`, looked up now.
inline py::object name(const char* attribute) { return kit::module_attribute(kModuleName, attribute); }

// ---- The declarations, in order -------------------------------------------------------
void define_enums(const kit::Module& module);               // SoilType ... PileSlipLayer, the naming tables
void define_pile_shapes(const kit::Module& module);         // _PileShape, RectPile ... HShapedPile
void define_pile_type_configs(const kit::Module& module);   // _PileTypeConfig and its bearing and tension kinds
void define_metadata(const kit::Module& module);            // Metadata
void define_calculation_options(const kit::Module& module); // _CalculationOptions and its two public kinds
void define_analysis(const kit::Module& module);            // ZEzevuzaduduAnalysis
void define_output_parser(const kit::Module& module);       // OutputFileParser
void define_table_reader(const kit::Module& module);        // _to_numeric, _ParserV19
void define_bearing_parsers(const kit::Module& module);     // _PreliminaryBearingParserV17 ... _VerificationParserV19
void define_tension_parsers(const kit::Module& module);     // _PreliminaryTensionParserV17, ...V19
void define_materials(const kit::Module& module);           // _Material
void define_cpt(const kit::Module& module);                 // _CPT
void define_profiles(const kit::Module& module);            // ProfileLayer, _Profile
void define_piles(const kit::Module& module);               // _PileType, _Pile
void define_model_base(const kit::Module& module);          // _Model
void define_pile_models(const kit::Module& module);         // BearingPilesModel, TensionPilesModel

// ---- Shared by the files of the module ----------------------------------------------------

// A line break in the patterns of the output parsers: CR LF, LF or CR.
inline constexpr char kLineBreak[] = "(?:\\r\\n|\\n|\\r)";

inline constexpr char kResultsSignature[] =
    "(self, as_pandas: bool = True) -> Dict[str, Union[pd.DataFrame, Dict[str, Any]]]";

// raise ModelError(message)
[[noreturn]] inline void raise_model_error(const std::string& message) { kit::raise(name("ModelError"), message); }

// The pile types that the program allows for each shape class, in a new table.
py::dict pile_shape_valid_types();

// _Model._cpt_from_gef_data: (gef_data, manual_ground_level, cpt_rule, min_layer_thickness).
py::object cpt_from_gef_data(const kit::Args& args);

// The rows of the default soil materials of each model kind, new on every call.
py::list bearing_default_materials();
py::list tension_default_materials();

// raise ParsingError(message)
[[noreturn]] void raise_parsing_error(const std::string& message);

// The pandas DataFrame of `rows` under `labels`, each column passed through
// _to_numeric, or its to_dict() when `as_pandas` is false.
py::object result_table(const std::vector<std::string_view>& labels,
                        const std::vector<std::vector<std::string_view>>& rows, bool as_pandas);

}  // namespace hadrel::external::zezevuzadudu
