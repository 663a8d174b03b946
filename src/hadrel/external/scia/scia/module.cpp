// hadrel.external.scia.scia: the module frame. Loading binds the services
// that the module takes from other modules, then declares its own names in
// order; the enumerations come first, since the analysis's defaults are
// their members. Each group of the model's factories adds itself to Model.
#include "hadrel/external/scia/scia/scia.hpp"

// Assembles the Python module in one pass: imported names first, then enumerations and analysis,
// then Model, then the output parser. One ClassBuilder for Model travels by reference through the
// define_model functions, which add to it in turn, and a single build() closes it.
KIT_MODULE(scia, m) {
  namespace scia = hadrel::external::scia::scia;
  kit::Module module(m);
  m.doc() = "SCIA on workers: the model builder, the analysis, its settings and the reader of its output XML.";
  module.import_from("io", {"BytesIO"});
  module.import_from("hadrel.core", {"File", "_post_on_addon_endpoint"});
  // The output parser raises SciaParsingError by looking it up by name, so the name has to stay in
  // this import.
  module.import_from("hadrel.errors", {"ExecutionError", "LicenseError", "InternalError", "SciaParsingError"});
  module.import_from("hadrel.geometry", {"Vector"});
  module.import_from("hadrel.external.program_job", {"ExternalProgram", "_StreamedDict"});
  // The class names in the factory rows, such as "RigidArm" and "LineSupportLine", come from this
  // list; a factory for a new class needs its name here too.
  module.import_from("hadrel.external.scia.object",
                     {"ArbitraryProfile", "ArbitraryProfileSpan", "AveragingStrip", "Beam",
                      "CircularComposedCrossSection", "CircularCrossSection", "CircularHollowCrossSection", "Concrete",
                      "CrossLink", "CrossSection", "FreeLineLoad", "FreePointLoad", "FreeSurfaceLoad",
                      "GeneralCrossSection", "GeneralCrossSectionElement", "HingeOnBeam", "HingeOnPlane",
                      "IntegrationStrip", "InternalEdge", "Layer", "LibraryCrossSection", "LineForceSurface",
                      "LineLoad", "LineMomentOnBeam", "LineMomentOnPlane", "LineSupportLine", "LineSupportSurface",
                      "LoadCase", "LoadCombination", "LoadGroup", "Material", "MeshSetup", "Node", "NonLinearFunction",
                      "NonLinearLoadCombination", "NumericalCrossSection", "OpenSlab", "Orthotropy",
                      "PermanentLoadCase", "Plane", "PointLoad", "PointLoadNode", "PointMomentNode", "PointSupport",
                      "PointSupportLine", "ProjectData", "RectangularCrossSection", "ResultClass", "RigidArm",
                      "SciaObject", "SectionOnBeam", "SectionOnPlane", "Selection", "SolverSetup", "Subsoil",
                      "SurfaceLoad", "SurfaceSupportSurface", "ThermalLoad", "ThermalSurfaceLoad", "VariableLoadCase"});
  module.export_all({"CalcSetting", "Model", "OutputFileParser", "ResultType", "SciaAnalysis"});
  scia::define_enums(module);
  scia::define_analysis(module);
  kit::ClassBuilder model(module, "Model");
  scia::define_model(model);
  scia::define_model_materials(model);
  scia::define_model_cross_sections(model);
  scia::define_model_members(model);
  scia::define_model_planes(model);
  scia::define_model_plane_attachments(model);
  scia::define_model_supports(model);
  scia::define_model_result_aids(model);
  scia::define_model_load_cases(model);
  scia::define_model_member_loads(model);
  scia::define_model_free_loads(model);
  // Comes after the last define_model call, since methods have to be on the builder before the
  // class is built.
  model.build();
  // Takes the module, not the Model builder: it builds its own class, then keeps that class's
  // _tag_without_ns to recognise subclasses that replace it.
  scia::define_output_parser(module);
}
