// _SerializableObject: the base of objects that turn themselves into JSON-ready data.
#include "hadrel/core/core.hpp"

namespace hadrel::core {

void define_serializable(const kit::Module& module) {
  kit::ClassBuilder(module, "_SerializableObject")
      .doc("Base of objects that turn themselves into JSON-ready data through _serialize().")
      .method(
          "_serialize", "(self)",
          [](const kit::Args&) -> py::object { kit::raise(PyExc_NotImplementedError); },
          "The object as JSON-ready data; every subclass supplies its own.")
      .build();
}

}  // namespace hadrel::core
