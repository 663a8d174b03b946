#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

void define_key_paths(const kit::Module&) {}

}  // namespace hadrel::parametrization
