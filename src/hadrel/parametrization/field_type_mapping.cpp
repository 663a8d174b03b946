#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

void define_field_type_mapping(const kit::Module&) {}

}  // namespace hadrel::parametrization
