// _AttrGroup, the ordered attribute store of layout groups, dynamic arrays and
// tables: what C++ reads of it.
#pragma once

#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

// container.<name>, for a setting that a container keeps in its `_attrs`. It is
// read from `_attrs` without a call to __getattr__ when that is what Python's
// lookup would come to: the container's class defines no attribute of that name
// and keeps the store's own attribute hooks. Otherwise Python's lookup runs.
py::object setting(py::handle container, const kit::InternedName& name);

}  // namespace hadrel::parametrization
