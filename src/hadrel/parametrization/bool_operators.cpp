#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

void define_bool_operators(const kit::Module&) {}

}  // namespace hadrel::parametrization
