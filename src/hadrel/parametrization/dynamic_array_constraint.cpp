#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

void define_dynamic_array_constraint(const kit::Module&) {}

}  // namespace hadrel::parametrization
