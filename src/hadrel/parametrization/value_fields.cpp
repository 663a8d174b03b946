#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

void define_first_value_fields(const kit::Module&) {}
void define_boolean_field(const kit::Module&) {}
void define_text_area_field(const kit::Module&) {}
void define_hidden_field(const kit::Module&) {}

}  // namespace hadrel::parametrization
