// hadrel.external.program_job: the base of the analyses that run an outside
// program on a worker through a platform job, their job content, the streamed
// result dictionary and the result-file helpers.
//
// Each file defines one concept into the module; module.cpp calls them in the
// order in which the module declares its names. Bodies look module names up
// when they run (`name(...)`), so that a test's patch wins.
#pragma once

#include <functional>

#include "kit/kit.hpp"

namespace hadrel::external::program_job {

// ---- The module's names, in declaration order ------------------------------------

void define_constants(const kit::Module& module);  // RESULT_CONTENT_NOT_PRESENT, maps, chunk size
void define_job_content(const kit::Module& module);
void define_streamed_dict(const kit::Module& module);
void define_external_program(const kit::Module& module);
void define_result_files(const kit::Module& module);
void define_oauth2_integration(const kit::Module& module);

// The members of ExternalProgram, added by group in declaration order.
void add_content_members(kit::ClassBuilder& program);   // _job_content ... _upload_job_content
void add_protocol_members(kit::ClassBuilder& program);  // error hooks and execute
void add_result_members(kit::ClassBuilder& program);    // result getters
void add_file_copy(kit::ClassBuilder& program);         // _write_file_content_to_file

// The body of _StreamedDict.get_value_as_file.
py::object value_as_file(py::handle self, py::handle key, bool base64_decode, bool decompress);

// ---- Shared by the files of the module ---------------------------------------------

// The module as its bodies see it once it has loaded.
const kit::Module& this_module();

// The module's attribute `attribute`, looked up now.
py::object name(const char* attribute);

// Logs RESULT_CONTENT_NOT_PRESENT at error level on the module's logger.
void log_result_content_not_present();

// A decoder that turns bytes into text piece by piece in `encoding`, so that a
// character split between two pieces is decoded whole.
py::object incremental_decoder(py::handle encoding);

}  // namespace hadrel::external::program_job
