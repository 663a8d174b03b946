#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

void define_form_root_and_groups(const kit::Module&) {}

}  // namespace hadrel::parametrization
