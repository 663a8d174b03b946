// The two enumerations that configure an analysis. Their values, not their
// member names, travel in the job content: ResultType.NONE travels as "XML".
#include "hadrel/external/scia/scia/scia.hpp"

namespace hadrel::external::scia::scia {

// Each entry pairs a Python member name with the value that the member carries. In CalcSetting the
// two texts are equal, so either would read the same in a job. Renaming a member affects the
// Python code that uses it, while changing a value alters what is sent.
void define_enums(const kit::Module& module) {
  kit::make_enum(module, "CalcSetting", kit::EnumKind::Plain,
                 {{"NONE", py::str("NONE")},
                  {"NOC", py::str("NOC")},
                  {"LIN", py::str("LIN")},
                  {"NEL", py::str("NEL")},
                  {"EIG", py::str("EIG")},
                  {"STB", py::str("STB")},
                  {"INF", py::str("INF")},
                  {"MOB", py::str("MOB")},
                  {"TDA", py::str("TDA")},
                  {"SLN", py::str("SLN")},
                  {"PHA", py::str("PHA")},
                  {"NPH", py::str("NPH")},
                  {"CSS", py::str("CSS")},
                  {"NST", py::str("NST")},
                  {"TID", py::str("TID")}},
                 "Enumeration of calculation settings:");
  // Here name and value may differ: NONE carries "XML", while MODEL and ENGINEERING_REPORT carry
  // their own names. Code that needs the transmitted text must therefore read the value.
  kit::make_enum(module, "ResultType", kit::EnumKind::Plain,
                 {{"NONE", py::str("XML")},
                  {"MODEL", py::str("MODEL")},
                  {"ENGINEERING_REPORT", py::str("ENGINEERING_REPORT")}},
                 "Enumeration of result types:");
}

}  // namespace hadrel::external::scia::scia
