#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

void define_field_root(const kit::Module&) {}
void define_field(const kit::Module&) {}

}  // namespace hadrel::parametrization
