#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

void define_geometry_select_fields(const kit::Module&) {}
void define_geo_fields(const kit::Module&) {}

}  // namespace hadrel::parametrization
