// hadrel.external.scia.scia: SCIA run on a worker (SciaAnalysis), the reader
// of its output XML (OutputFileParser) and the enumerations that configure an
// analysis. module.cpp declares the names in the module's order; each file
// defines one concept. Bodies look module names up when they run, so that a
// test's patch wins.
#pragma once

#include <optional>
#include <string>

#include "hadrel/external/file_analysis.hpp"
#include "hadrel/external/xml/document_input.hpp"
#include "kit/kit.hpp"

namespace hadrel::external::scia {

inline constexpr const char* kModule = "hadrel.external.scia.scia";

// The namespace in which SCIA writes the elements of its XML files.
inline constexpr const char* kSciaNamespace = "http://www.scia.cz";

inline const file_analysis::ModuleNames name(kModule);

// ---- The module's names, in declaration order ------------------------------------

void define_enums(const kit::Module& module);  // CalcSetting, ResultType
void define_analysis(const kit::Module& module);
void define_output_parser(const kit::Module& module);

// ---- Typed readers under the Python classes --------------------------------------

// The name under which the definition file travels: the `uri` of the last
// SCIA-namespace `def` element of the input XML to end ("" when none has
// one), reduced to a bare file name, so that it names no folder on the worker.
std::string definition_file_name(xml::ChunkSource& source);

// The element, with its whole subtree, of the first `table` (any namespace)
// named `table_name` to end; with a `parent`, the first to end after a table
// named `parent` has ended, inside the element that groups that parent with
// other tables. Only such candidates are built; a null object when the
// document ends without a match.
py::object find_table(xml::ChunkSource& source, const std::string& table_name,
                      const std::optional<std::string>& parent);

}  // namespace hadrel::external::scia
