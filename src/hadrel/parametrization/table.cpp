#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

void define_table(const kit::Module&) {}

}  // namespace hadrel::parametrization
