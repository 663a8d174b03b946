// GEFData: one CPT sounding, its header fields and measurement columns as
// attributes, and its classification by the platform into a soil layout.
#include "hadrel/geo/geo.hpp"

namespace hadrel::geo {
namespace {

// Spreads a parsed sounding over Python attributes and has the platform classify it. The
// constructor keeps the given mapping itself, and serialize hands that same object back. classify
// sends what serialize returns, together with the method's kind and parameters, and builds a
// SoilLayout from the reply. Assigning a new value to an attribute such as qc therefore does not
// change what is sent, whereas changing the kept mapping does.
const kit::InternedName kSoilLayers("soil_layers"),
    kCptData("cpt_data"), kClassificationMethod("classification_method"),
    kMethodParams("method_params");

// Keys go to PyObject_SetAttr as they are, so a key that is not a string raises TypeError. Entries
// set before a failure stay set.
void set_attributes_from(py::handle self, py::handle mapping) {
  for (py::handle entry : mapping.attr("items")())
    if (PyObject_SetAttr(self.ptr(), py::object(entry[py::int_(0)]).ptr(), py::object(entry[py::int_(1)]).ptr()) != 0)
      throw py::error_already_set();
}

// The service's name of the classification method, by the method's class.
const char* method_kind(py::handle method) {
  struct Kind {
    const char* class_name;
    const char* kind;
  };
  for (const Kind& known : {Kind{"RobertsonMethod", "robertson"}, Kind{"TableMethod", "table"},
                            Kind{"NormalizedSoilBehaviourTypeIndexMethod", "ic"}})
    if (py::isinstance(method, name(known.class_name))) return known.kind;
  // Reached when no class matched. The OSError gets two arguments, the text and the method's type,
  // and nullptr ends the argument list.
  kit::raise_instance(kit::steal(PyObject_CallFunctionObjArgs(
      PyExc_OSError, py::str("Unsupported classification method of type:").ptr(), py::type::of(method).ptr(), nullptr)));
}

}  // namespace

void define_gef_data(const kit::Module& module) {
  kit::ClassBuilder gef_data(module, "GEFData");
  gef_data.doc("One CPT sounding: every header field and measurement column becomes an attribute. "
               "\"elevation\" and the levels are millimetres relative to the datum of the height system, "
               "\"qc\" and \"u2\" MPa, and \"Rf\" the friction ratio as a ratio (not a percentage).")
      .method("__init__", "(self, gef_dict: Union[dict, Munch])",
              [](const kit::Args& args) {
                auto [self, gef_dict] = args.take<2>();
                self.attr("classification_data") = gef_dict;
                // The lookups here make headers, name, measurement_data, Rf, qc and elevation
                // mandatory: a plain dict without one of them raises KeyError.
                py::object headers = item(gef_dict, kHeaders);
                self.attr("name") = item(headers, kName);
                py::object measurement_data = item(gef_dict, kMeasurementData);
                self.attr("Rf") = item(measurement_data, kRf);
                self.attr("qc") = item(measurement_data, kQc);
                py::object elevation = item(measurement_data, kElevation);
                self.attr("elevation") = elevation;
                // Counted from the elevation column alone; the lengths of the other columns are
                // not compared with it.
                self.attr("num_of_measurements") = py::int_(py::len(elevation));
                // These three get None first, so that they can be read even when the sounding
                // lacks them. The calls below overwrite them with values that are present, so this
                // loop has to come before those calls.
                for (const char* level : {"max_measurement_depth_wrt_reference", "ground_level_wrt_reference",
                                          "height_system"})
                  self.attr(level) = py::none();
                set_attributes_from(self, headers);
                // Columns come after headers, so a key found in both ends up with the column's
                // value.
                set_attributes_from(self, measurement_data);
                return py::object();
              })
      .method(
          "classify", "(self, method: _ClassificationMethod, return_soil_layout_obj: bool = True) -> Union[SoilLayout, dict]",
          [](const kit::Args& args) {
            auto [self, method, return_soil_layout_obj] = args.take<3>();
            const char* kind = method_kind(method);
            // Checked before the request, so a missing column raises AttributeError without a call
            // to the platform. The other two kinds skip these checks.
            if (std::string(kind) == "robertson") {
              if (!py::hasattr(self, "corrected_depth"))
                kit::raise(PyExc_AttributeError, "The corrected_depth is necessary for robertson classification");
              if (!py::hasattr(self, "fs"))
                kit::raise(PyExc_AttributeError, "The attribute fs is necessary for robertson classification");
            }
            // Called through the object, so a subclass that overrides serialize decides what is
            // sent.
            py::object cpt_data = self.attr("serialize")();
            py::dict body = kit::dict_of({{&kCptData, cpt_data},
                                          {&kClassificationMethod, py::str(kind)},
                                          {&kMethodParams, method.attr("get_method_params")()}});
            py::object classification_error = name("GEFClassificationError");
            // Both service error names are mapped to the one exception class, so callers need to
            // handle only GEFClassificationError for them.
            py::object reply = name("_post_on_addon_endpoint")(
                "classifycpt/v2/jobs/", body, py::arg("timeout") = 60,
                py::arg("error_mapping") = kit::dict({{"CPTClassificationError", classification_error},
                                                       {"RobertsonProcessingException", classification_error}}));
            // The reply lists the layers under soil_layers, while from_dict is given them under
            // layers.
            py::object layout =
                name("SoilLayout").attr("from_dict")(kit::dict_of({{&kLayers, item(reply, kSoilLayers)}}));
            // Only the object True selects the SoilLayout; another truthy value such as 1 gives
            // the serialized mapping.
            if (is_true(return_soil_layout_obj)) return layout;
            return py::object(layout.attr("serialize")());
          },
          "Has the platform classify the sounding with the given method (RobertsonMethod, TableMethod or "
          "NormalizedSoilBehaviourTypeIndexMethod) and returns the soil layout: a SoilLayout when "
          "return_soil_layout_obj is True, else its serialized mapping. Robertson classification needs "
          "the columns corrected_depth and fs.")
      .method(
          "serialize", "(self) -> Union[dict, Munch]",
          [](const kit::Args& args) { return kClassificationData.of(args[0]); },
          "The mapping the sounding was made from, itself: {\"headers\", \"measurement_data\"}.");
  // The chart members have to be added before build finishes the class.
  add_cpt_charts(gef_data);
  gef_data.build();
}

}  // namespace hadrel::geo
