// The project's header and its code settings. Every setting is optional and a
// setting left unset is not written, so that the program applies its default.
#include <cmath>
#include <utility>

#include "hadrel/external/idea_rcs/objects/objects.hpp"

namespace hadrel::external::idea_rcs::objects {
namespace {

// The argument names in this signature appear again as the keys that project_record() hands to
// written_when_set, and the class is written by that body. An argument added here must be added
// there too, or it is accepted and then left out of the result.
const kit::Record kProjectData = {
    "ProjectData",
    "_OpenObject",
    {"(self, *, national_annex: NationalAnnex = None, fatigue_check: bool = False, name: str = None, "
     "number: str = None, description: str = None, author: str = None, date: datetime.date = None, "
     "design_working_life: int = None)",
     {},
     kit::Keep::Public,
     nullptr,
     "\n        :param national_annex: national annex of the code (default: no national annex).\n"
     "        :param fatigue_check: use the fatigue functionality (default False).\n"
     "        :param name: project name.\n"
     "        :param number: project number.\n"
     "        :param description: project description.\n"
     "        :param author: author.\n"
     "        :param date: project date (default: today).\n"
     "        :param design_working_life: design working life in years: 50, 75 or 100 (default 50).\n        "},
};

// The same pairing holds between this signature and the keys in code_settings_record(). The three
// theta arguments also stand in that function's list of angles, which makes them the settings
// whose unit changes on writing.
const kit::Record kCodeSettings = {
    "CodeSettings",
    "_OpenObject",
    {"(self, *, evaluation_interaction_diagram: EvaluationInteractionDiagram = None, theta: float = None, "
     "theta_min: float = None, theta_max: float = None, n_cycles_fatigue: float = None, "
     "no_resistance_concrete_tension_1d: NoResistanceConcreteTension1d = None, "
     "type_sls_calculation: TypeSLSCalculation = None)",
     {},
     kit::Keep::Public,
     nullptr,
     "\n        :param evaluation_interaction_diagram: evaluation of the interaction diagram (default NU_MU_MU).\n"
     "        :param theta: angle between the concrete compression strut and the beam axis perpendicular to the "
     "shear force [deg] (default: set by the program).\n"
     "        :param theta_min: minimum of that angle [deg] (default: set by the program).\n"
     "        :param theta_max: maximum of that angle [deg] (default: set by the program).\n"
     "        :param n_cycles_fatigue: number of fatigue cycles [millions] (default: set by the program).\n"
     "        :param no_resistance_concrete_tension_1d: no resistance of concrete in tension for 1D members "
     "(default EXTREME).\n"
     "        :param type_sls_calculation: type of SLS calculation (default BOTH).\n        "},
};

// Replaces the written value of `key`, when it was written, by convert(value).
template <class Convert>
void convert_written(const py::dict& written, const kit::InternedName& key, Convert convert) {
  // The call returns a borrowed reference, and null both for a missing key and for a failed
  // lookup, so PyErr_Occurred() is what tells a normal absence from an error.
  PyObject* value = PyDict_GetItemWithError(written.ptr(), key.text());
  if (!value) {
    if (PyErr_Occurred()) throw py::error_already_set();
    return;
  }
  // The dict keeps the old value alive while convert runs, and the entry is replaced only once
  // convert has returned. If convert throws, the entry stays as it was.
  kit::set_item(written, key, convert(py::handle(value)));
}

// Fields are public and read when written, so changes after construction count.
kit::Body project_record() {
  // The key list is built once, when the class is defined, and moved into the returned body, so
  // each call of _serialize reuses it.
  kit::Keys keys(written_when_set({"name", "number", "description", "author", "date", "national_annex",
                                   "fatigue_check", "design_working_life"}),
                 kit::Keep::Public);
  return [keys = std::move(keys)](const kit::Args& args) {
    static const kit::InternedName date("date");
    py::dict written = keys(args[0]);
    // A fifth of March is written with the ending -03-05, zeros included. Whatever has a strftime
    // will do, so a datetime is accepted and loses its time of day.
    convert_written(written, date, [](py::handle value) { return value.attr("strftime")("%Y-%m-%d"); });
    return written;
  };
}

// Angles are held in degrees as given and written in radians.
kit::Body code_settings_record() {
  kit::Keys keys(written_when_set({"evaluation_interaction_diagram", "theta", "theta_min", "theta_max",
                                   "n_cycles_fatigue", "no_resistance_concrete_tension_1d", "type_sls_calculation"}),
                 kit::Keep::Public);
  return [keys = std::move(keys)](const kit::Args& args) {
    static const kit::InternedName angles[] = {kit::InternedName("theta"), kit::InternedName("theta_min"),
                                               kit::InternedName("theta_max")};
    // Being static, the factor can be used in the lambda below without a capture.
    static const double radians_per_degree = M_PI / 180.0;
    py::dict written = keys(args[0]);
    for (const kit::InternedName& angle : angles)
      convert_written(written, angle, [](py::handle degrees) {
        // Multiplying through Python's number protocol lets an int pass as well as a float: 45
        // becomes about 0.7854. A value that does not support the multiplication raises Python's
        // own error. The result goes into the dict only, and the object keeps its degrees.
        return kit::steal(PyNumber_Multiply(degrees.ptr(), py::float_(radians_per_degree).ptr()));
      });
    return written;
  };
}

}  // namespace

// Both classes get _serialize as a C++ body, not as a table of keys in their record, because the
// date and the angles must be converted on the way out.
void define_project_settings(const kit::Module& module) {
  kit::record(module, kProjectData).method("_serialize", "(self) -> dict", project_record()).build();
  kit::record(module, kCodeSettings).method("_serialize", "(self) -> dict", code_settings_record()).build();
}

}  // namespace hadrel::external::idea_rcs::objects
