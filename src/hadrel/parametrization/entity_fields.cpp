#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

void define_entity_fields(const kit::Module&) {}

}  // namespace hadrel::parametrization
