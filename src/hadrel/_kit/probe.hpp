// hadrel._kit: a private module through which the tests reach the class kit.
#pragma once

#include "kit/kit.hpp"

namespace hadrel::_kit {

// The body of every generated probe function: the tuple of the arguments it
// received, so that a test sees how Python bound a call.
py::object echo(const kit::Args& args);

void define_enums(const kit::Module& module);
void define_functions(const kit::Module& module);
void define_classes(const kit::Module& module);
void define_semantics(const kit::Module& module);
void define_conversions(const kit::Module& module);
void define_names(const kit::Module& module);
void define_records(const kit::Module& module);
void define_job_parts(const kit::Module& module);  // shared pieces of the program integrations
void define_xml_reader(const kit::Module& module);

}  // namespace hadrel::_kit
