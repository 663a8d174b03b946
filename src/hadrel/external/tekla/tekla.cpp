// hadrel.external.tekla: Python scripts run on workers that host Tekla.
#include "hadrel/external/python/script_family.hpp"

KIT_MODULE(tekla, m) {
  hadrel::external::python::script_family::define_module(m, {"TeklaAnalysis", "tekla", "Tekla", "tekla-python", "run_tekla.py", 1});
}
