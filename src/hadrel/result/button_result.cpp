// _ButtonResult: the base of what a button method returns. Each kind names
// itself by `_type`, the single key of its JSON, under which a finished job's
// result is read back through the kind's static _deserialize.
#include "hadrel/result/result.hpp"

namespace hadrel::result {

void define_button_result(const kit::Module& module) {
  kit::ClassBuilder(module, "_ButtonResult")
      .base(name("_Result"))
      .abc()
      .doc("The result of a button method; its JSON is {_type: payload}.")
      .abstract_method(
          "_serialize", "(self) -> dict", [](const kit::Args&) -> py::object { kit::raise(PyExc_NotImplementedError); },
          "The result's JSON.")
      .build();
}

}  // namespace hadrel::result
