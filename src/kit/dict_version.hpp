// The version that CPython stamps on every dict: it changes with each change of
// the dict, and no other dict, nor an earlier state of this one, ever had it.
// State kept beside a dict that notes the version it read knows, while the
// version is the same, that this is that very dict and that nothing in it
// changed, without holding the dict; an address alone may be a new dict's once
// the old one died.
#pragma once

#include <cstdint>

#include "kit/kit.hpp"

#if PY_VERSION_HEX >= 0x030E0000
#error "CPython 3.14 no longer keeps a dict's version: the indexes of dicts need another way to know one"
#endif

namespace kit {

// The version of `dict`, a dict or a subclass of it.
inline std::uint64_t dict_version(py::handle dict) {
  // Deprecated since 3.12 for dict watchers, and kept up to date by every version built for.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  return reinterpret_cast<PyDictObject*>(dict.ptr())->ma_version_tag;
#pragma GCC diagnostic pop
}

}  // namespace kit
