// The classification methods: the parameters the platform's CPT classification
// service receives for each way of classifying a sounding.
#include <array>
#include <string>
#include <vector>

#include "hadrel/geo/geo.hpp"

namespace hadrel::geo {
namespace {

// Registers an abstract base and three classification methods, each of which stores its
// constructor arguments as attributes and returns them as a dictionary. One helper,
// `method_class`, builds all three from a list of parameter names, which serve as attribute names
// and as dictionary keys alike. Data passes from the constructor through the attributes to
// `get_method_params`, with a check on the way in for the Robertson method. The table method also
// draws its own table.
const kit::InternedName kSoilProperties("soil_properties"),
    kGroundWaterLevel("ground_water_level"), kIcTable("ic_table"), kSpecificWeightSoil("specific_weight_soil"),
    kResolution("resolution");

constexpr std::array<const char*, 10> kRobertsonZones = {
    "Robertson zone unknown", "Robertson zone 1", "Robertson zone 2", "Robertson zone 3", "Robertson zone 4",
    "Robertson zone 5",       "Robertson zone 6", "Robertson zone 7", "Robertson zone 8", "Robertson zone 9"};

// The match is exact, capitals and blanks included: "Robertson zone 3" passes, "robertson zone 3"
// and the integer 3 do not. Values that are not strings are turned away before they are read as
// UTF-8.
bool is_robertson_zone(py::handle zone) {
  if (!PyUnicode_Check(zone.ptr())) return false;
  const std::string text = kit::utf8(zone);
  for (const char* known : kRobertsonZones)
    if (text == known) return true;
  return false;
}

// Stops at the first soil that fails; an empty list passes. Duplicate zones are not looked for.
void check_soil_properties(py::handle soil_properties) {
  for (py::handle soil : soil_properties) {
    int has_name = PySequence_Contains(soil.ptr(), kName.text());
    // A result of -1 means that Python has already set an exception, which is passed on. Without
    // this test -1 would count as true and read as "has a name".
    if (has_name < 0) throw py::error_already_set();
    if (!has_name)
      kit::raise(name("GEFParsingError"),
                 "Error: Missing \"name\" key in soil_properties dict. Every soil must have at least a \"name\" key!");
    py::object zone = item(soil, kName);
    if (!is_robertson_zone(zone))
      kit::raise(name("GEFParsingError"), "Error: \"name\":" + kit::str(zone) +
                                              " provided in soil_properties does not match with Robertson zone names");
  }
}

// A class of one classification method: its constructor stores the
// parameters, get_method_params hands them over under their own names.
kit::ClassBuilder method_class(const kit::Module& module, py::handle base, const char* class_name, const char* doc,
                               const char* signature, std::vector<const kit::InternedName*> parameters,
                               void (*check)(py::handle first) = nullptr) {
  // Both lambdas below capture `parameters` by value because they run long after this function has
  // returned. The pointers in it therefore have to refer to names that live as long as the module,
  // as the constants above do.
  kit::ClassBuilder builder(module, class_name);
  builder.base(base)
      .doc(doc)
      .method("__init__", signature,
              [parameters, check](const kit::Args& args) {
                py::handle self = args[0];
                // Runs before anything is stored, so a refused argument sets no attribute. Just
                // the first parameter is checked.
                if (check) check(args[1]);
                // args[0] is self, so parameter i takes args[i + 1]: for TableMethod,
                // `ground_water_level` is parameter 1 and takes args[2]. The list therefore has to
                // follow the order of the signature; a swap would store values under the wrong
                // names without an error.
                for (std::size_t i = 0; i < parameters.size(); ++i) self.attr(parameters[i]->text()) = args[i + 1];
                return py::object();
              })
      .method(
          "get_method_params", "(self) -> dict",
          [parameters](const kit::Args& args) {
            py::dict params;
            // Reads the attributes at the time of the call, so a change made after construction is
            // included, without passing the constructor's check again.
            for (const kit::InternedName* parameter : parameters)
              kit::set_item(params, *parameter, parameter->of(args[0]));
            return params;
          },
          "The method's parameters as the classification service receives them.");
  // Returned unbuilt, so that a caller can add methods first, as TableMethod does. Each caller has
  // to end with build().
  return builder;
}

}  // namespace

void define_classification_methods(const kit::Module& module) {
  py::object base =
      kit::ClassBuilder(module, "_ClassificationMethod")
          .abc()
          .doc("Abstract class to allow new classification methods to be added")
          .abstract_method(
              "get_method_params", "(self) -> dict",
              [](const kit::Args&) -> py::object {
                // Reached when a subclass calls up to the base, since the abstract method keeps
                // the base itself from being instantiated.
                kit::raise(PyExc_NotImplementedError, "fallback to _ClassificationMethod baseclass");
              },
              "The method's parameters as the classification service receives them.")
          .build();

  method_class(module, base, "RobertsonMethod",
                "Classification by the soil behaviour type zones of the Robertson chart. Each element of "
                "soil_properties names a zone (\"Robertson zone unknown\", \"Robertson zone 1\" to "
                "\"Robertson zone 9\") under \"name\"; its other keys are the app's own properties of that "
                "zone.",
               "(self, soil_properties: List[dict])", {&kSoilProperties}, check_soil_properties)
      .build();
  method_class(module, base, "TableMethod",
               "Classification by a qualification table: one row per soil with \"name\", \"color\" "
               "(\"r,g,b\") and the bounds \"qc_min\", \"qc_max\", \"qc_norm_min\", \"qc_norm_max\", "
               "\"rf_min\", \"rf_max\", \"gamma_dry_min\", \"gamma_dry_max\", \"gamma_wet_min\" and "
               "\"gamma_wet_max\" (None for an open bound); ground_water_level decides per measurement "
               "whether the dry or the wet unit weight applies.",
               "(self, qualification_table: List[dict], ground_water_level: float)",
               {&kQualificationTable, &kGroundWaterLevel})
      .method(
          "get_qualification_table_plot", "(self, fileformat: str)",
          [](const kit::Args& args) {
            auto [self, fileformat] = args.take<2>();
            // Takes the table from the instance at this moment, so the figure shows the same rows
            // that `get_method_params` would return.
            py::object plot = name("_QualificationTablePlot")("kwalificatie_tabel_plot", kQualificationTable.of(self));
            return plot.attr("_get_visualization")(fileformat);
          },
          "The qualification table drawn as a figure, \"pdf\", \"png\" or \"svg\": a byte stream "
          "(pdf, png) or a text stream (svg), positioned at its end.")
      .build();
  // An omitted `resolution` is stored as None and still appears as a key in the dictionary.
  method_class(module, base, "NormalizedSoilBehaviourTypeIndexMethod",
               "Classification by the normalized soil behaviour type index Ic: ic_table gives the Ic "
               "range of each soil (\"name\", \"ic_min\", \"ic_max\", \"color\", \"cone_factor\"); "
               "specific_weight_soil (kN/m3) gives the effective vertical stress; resolution is the "
               "classification step in metres, None for every measurement.",
               "(self, ic_table: List[dict], ground_water_level: float, specific_weight_soil: float, "
               "resolution: float = None)",
               {&kIcTable, &kGroundWaterLevel, &kSpecificWeightSoil, &kResolution})
      .build();
}

}  // namespace hadrel::geo
