// _Result: the common base of the result kinds that app methods return.
#include "hadrel/core/core.hpp"

namespace hadrel::core {

void define_result_base(const kit::Module& module) {
  kit::ClassBuilder(module, "_Result")
      .abc()
      .doc("Base of the results that view and button methods return.")
      .build();
}

}  // namespace hadrel::core
