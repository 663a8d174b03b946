// hadrel.external.revit: Python scripts run on workers that host Revit.
#include "hadrel/external/python/script_family.hpp"

KIT_MODULE(revit, m) {
  hadrel::external::python::script_family::define_module(m, {"RevitAnalysis", "revit", "Revit", "revit-python", "run_revit.py", 2});
}
