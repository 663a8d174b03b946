#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

void define_lookups(const kit::Module&) {}

}  // namespace hadrel::parametrization
