// hadrel.external.plaxis: Python scripts run on workers that host Plaxis.
#include "hadrel/external/python/script_family.hpp"

KIT_MODULE(plaxis, m) {
  hadrel::external::python::script_family::define_module(m, {"PlaxisAnalysis", "plaxis", "Plaxis", "plaxis-python", "run_plaxis.py", 1});
}
