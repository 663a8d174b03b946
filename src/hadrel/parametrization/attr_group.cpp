#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

void define_attr_group(const kit::Module&) {}

}  // namespace hadrel::parametrization
