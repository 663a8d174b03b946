// The parts of hadrel.external.autodesk, each defined into the module by its own file,
// and the helpers they share.
#pragma once

#include <string>

#include "kit/kit.hpp"

namespace hadrel::external::autodesk {

// A name of this module, looked up when the call happens so that a patched
// or replaced attribute (`_Context`, `File`, a request class) is the one used.
py::object module_attr(const char* name);

// The text of an id or key, percent-encoded as one path segment, so that no id
// can add segments, a query or a fragment to the request's path. Raises
// ValueError for ids that address no resource of their own ("", ".", "..").
// An id taken from a URL may already hold escapes; they are decoded first, so
// that a segment is encoded once, never twice.
std::string path_segment(py::handle id);

// {"Authorization": "Bearer <token>"}, built for a request that follows at
// once; a token that is not text fails as the concatenation does in Python,
// with a TypeError that does not show it, and a token that a header cannot
// carry fails with an InvalidHeader that does not show it either.
py::dict bearer_headers(py::handle access_token);

// One request through the core's shared session with retries, with the
// service's time-out; the status is checked and the JSON body returned whole.
// The URL leaves as strict UTF-8 (kit::encoded): one that holds a lone
// surrogate fails before the request.
py::object get_json(const std::string& url, const py::dict& headers);
py::object post_json(py::handle url, const py::dict& headers, const py::dict& body);

// `raise ValueError(message) from cause`
[[noreturn]] void raise_value_error_from(const char* message, py::error_already_set& cause);

void define_file_version(const kit::Module& module);
void define_autodesk_file(const kit::Module& module);
void define_data_management_api(const kit::Module& module);
void define_aec_data_model_api(const kit::Module& module);

}  // namespace hadrel::external::autodesk
