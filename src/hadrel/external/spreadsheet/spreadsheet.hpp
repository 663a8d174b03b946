// hadrel.external.spreadsheet: spreadsheet cells and cell ranges, spreadsheet
// calculations and template filling through the platform's add-on services.
//
// Each file defines one concept into the module; module.cpp calls them in the
// order in which the module declares its names. Bodies look module names up
// when they run (`name(...)`), so that a test's patch wins.
#pragma once

#include <functional>
#include <vector>

#include "kit/kit.hpp"

namespace hadrel::external::spreadsheet {

void define_named_cells(const kit::Module& module);   // _NamedCellBaseClass ... NamedOutputCell
void define_direct_cells(const kit::Module& module);  // _DirectCellBaseClass ... DirectOutputCell
void define_cell_range(const kit::Module& module);    // _list_of_lists_is_rectangular, InputCellRange
void define_value_text(const kit::Module& module);    // stringify_value
void define_result(const kit::Module& module);        // SpreadsheetResult
void define_calculation(const kit::Module& module);   // SpreadsheetCalculation
void define_template_filling(const kit::Module& module);

// The module's attribute `attribute`, looked up now.
py::object name(const char* attribute);

// `file` itself, or the copy of its content when it is a File whose content
// lies behind a link.
py::object held_file(py::handle file);

// self.<attribute>, or `error` with `message` while it is still None.
py::object required_attribute(py::handle self, const char* attribute, py::handle error, const char* message);

// An abstract cell class whose constructor, of `signature`, stores its
// arguments after self as the attributes `fields`, in order; its subclasses
// define serialize.
void define_cell_base(const kit::Module& module, const char* class_name, const char* doc, const char* signature,
                      std::vector<const char*> fields);

// Stores `value` of an input cell and its text for the workbook.
void store_value(py::handle self, py::handle value);

// An output cell class on the cell base `base`: its constructor, of
// `signature`, passes the address to the base and leaves the result empty;
// its `result` is set once and read once set.
kit::ClassBuilder output_cell_class(const kit::Module& module, const char* class_name, const char* base,
                                    const char* doc, const char* signature);

// The platform locations of one spreadsheet job: "download_url" of the
// workbook that `upload` stores through the new API client it is given, then
// "result_upload_url", "result_upload_fields" and "result_download_url" of a
// new temporary file for the job's result.
py::dict workbook_locations(const std::function<py::object(py::handle api)>& upload);

// Uploads the whole workbook in `stream`, whatever its position, and returns
// its download URL; the stream is left where it was.
py::object upload_whole(py::handle api, py::handle stream);

}  // namespace hadrel::external::spreadsheet
