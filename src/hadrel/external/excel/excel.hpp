// hadrel.external.excel: Excel workbooks with macros, evaluated on a worker.
#pragma once

#include "kit/kit.hpp"

namespace hadrel::external::excel {

void define_macro(const kit::Module& module);
void define_excel(const kit::Module& module);

// Members of Excel, added by group in declaration order.
void add_job_members(kit::ClassBuilder& excel);     // _handle_execution_error ... execute
void add_result_members(kit::ClassBuilder& excel);  // _process_result ... error_message

// The module's attribute `attribute`, looked up now.
py::object name(const char* attribute);

}  // namespace hadrel::external::excel
