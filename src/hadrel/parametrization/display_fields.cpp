#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

void define_output_and_line_break(const kit::Module&) {}
void define_text_and_image(const kit::Module&) {}

}  // namespace hadrel::parametrization
