#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

void define_file_fields(const kit::Module&) {}
void define_autodesk_file_field(const kit::Module&) {}

}  // namespace hadrel::parametrization
