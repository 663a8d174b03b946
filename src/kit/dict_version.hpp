// A stamp of a dict's present state: it changes with each change of the dict,
// and no other dict, nor an earlier state of this one, ever had it. State kept
// beside a dict that notes the stamp it read knows, while the stamp is the
// same, that this is that very dict and that nothing in it changed, without
// holding the dict; an address alone may be a new dict's once the old one died.
#pragma once

#include <cstdint>
#include <optional>

#include "kit/kit.hpp"

namespace kit {

// The stamp of `dict`, a dict or a subclass of it; nothing where the
// interpreter can give none (another library took every dict watcher), and
// then state kept beside the dict is never taken for current.
std::optional<std::uint64_t> dict_version(py::handle dict);

// The dict that holds `object`'s own attributes; null for an object that has none.
py::object attributes_dict(py::handle object);

// The same dict, for a stamp of it to be noted that vouches for the object's
// attributes: the object is first made to keep its attributes in that dict
// alone. An object may keep them inline beside its dict and set one there
// without telling the dict's watchers (3.13.0 does), and then the stamp would
// miss the change. A stamp read later from attributes_dict() is the one noted
// only while that holds, since no change can undo it.
py::object own_attributes(py::handle object);

// Whether `noted`, a stamp read earlier, is still that of `dict`.
inline bool dict_unchanged(const std::optional<std::uint64_t>& noted, py::handle dict) {
  if (!noted) return false;
  std::optional<std::uint64_t> now = dict_version(dict);
  return now && *now == *noted;
}

}  // namespace kit
