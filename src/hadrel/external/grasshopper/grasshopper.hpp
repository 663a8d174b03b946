// hadrel.external.grasshopper: Grasshopper definitions run on workers, their
// input values sent as data trees.
//
// module.cpp binds the imported names, then calls the files below in the
// order in which the module declares its names. Bodies look module names up
// when they run (`name(...)`), so that a test's patch wins.
#pragma once

#include "kit/kit.hpp"

namespace hadrel::external::grasshopper {

void define_data_trees(const kit::Module& module);  // _DataTree, _index_of_branch, _convert_dict_to_gh_trees
void define_grasshopper_analysis(const kit::Module& module);

// The module's attribute `attribute`, looked up now.
inline py::object name(const char* attribute) {
  return kit::module_attribute("hadrel.external.grasshopper", attribute);
}

}  // namespace hadrel::external::grasshopper
