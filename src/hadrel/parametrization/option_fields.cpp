#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

void define_select_fields(const kit::Module&) {}
void define_option_list_element(const kit::Module&) {}

}  // namespace hadrel::parametrization
