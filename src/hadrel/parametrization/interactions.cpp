#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

void define_interactions(const kit::Module&) {}

}  // namespace hadrel::parametrization
