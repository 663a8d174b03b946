#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

void define_action_buttons(const kit::Module&) {}
void define_chat(const kit::Module&) {}

}  // namespace hadrel::parametrization
