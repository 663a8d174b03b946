// hadrel.external.word: Word templates filled by the platform's add-on
// service with text tags and images.
#pragma once

#include "kit/kit.hpp"

namespace hadrel::external::word {

void define_components(const kit::Module& module);  // WordFileComponent, WordFileTag, WordFileImage
void define_template_filling(const kit::Module& module);

// The module's attribute `attribute`, looked up now.
py::object name(const char* attribute);

}  // namespace hadrel::external::word
