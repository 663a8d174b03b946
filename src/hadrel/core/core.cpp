// hadrel.core: the SDK's core services.
#include "kit/kit.hpp"

PYBIND11_MODULE(core, m) {
  kit::Module module(m);
  m.doc() = "The SDK's core services: job context, files, colours and shared helpers.";
}
