#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {

void add_entity_getters(kit::ClassBuilder&) {}

}  // namespace hadrel::platform_api
