// The waits between two polls of something that runs on the platform.
#include "hadrel/core/core.hpp"

namespace hadrel::core {
namespace {

// Short waits first, so that quick jobs return quickly, then longer ones so
// that slow jobs do not flood the platform: (wait in seconds, how many times).
struct Step {
  double seconds;
  int count;
};
constexpr Step kSchedule[] = {{1.0, 5}, {2.0, 5}, {5.0, 10}};
constexpr double kLastWait = 10.0;

const kit::ModuleName kRepeat("itertools", "repeat"), kChain("itertools", "chain");

}  // namespace

void define_polling(const kit::Module& module) {
  module.def(
      "_get_wait_times_for_stepwise_polling", "(minimum_interval: float = 1.0)",
      [](const kit::Args& args) {
        double minimum = args[0].cast<double>();
        py::object repeat = kRepeat.get();
        py::list steps;
        for (const Step& step : kSchedule) steps.append(repeat(std::max(minimum, step.seconds), step.count));
        steps.append(repeat(std::max(minimum, kLastWait)));
        return kChain.get()(*steps);
      },
      "An endless iterator of waits in seconds, growing step by step and never below "
      "minimum_interval; callers enforce their own time-out.");
}

}  // namespace hadrel::core
