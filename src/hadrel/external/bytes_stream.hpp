// io.BytesIO, the in-memory byte stream that input files and products travel
// in, read at each call: one name for every helper of a module that uses it.
#pragma once

#include "kit/kit.hpp"

namespace hadrel::external::bytes_stream {

inline const kit::ModuleName kBytesIO("io", "BytesIO");

}  // namespace hadrel::external::bytes_stream
