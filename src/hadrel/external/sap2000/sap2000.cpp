// hadrel.external.sap2000: Python scripts run on workers that host SAP2000.
#include "hadrel/external/python/script_family.hpp"

KIT_MODULE(sap2000, m) {
  hadrel::external::python::script_family::define_module(m, {"SAP2000Analysis", "sap2000", "SAP2000", "SAP2000-python", "run_sap2000.py", 1});
}
