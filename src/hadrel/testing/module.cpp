// hadrel.testing: loading binds the imports, takes the real signatures that
// the doubles check calls against, then declares the doubles. It patches
// nothing: the installers of hadrel._testing do that while a test runs.
#include "hadrel/testing/testing.hpp"

// Fills the module in an order that the later steps rely on: imported names first, then the
// captured signatures, then the default file and the doubles. The define functions and the bodies
// they register find classes by name in this module, so a name they use has to be imported or
// added here. A class used as a base must be present before the class built on it, whereas names
// used only inside a method body are looked up when that method runs.
KIT_MODULE(testing, m) {
  using namespace hadrel::testing;
  kit::Module module(m);
  m.doc() = "Test doubles with which app authors test their apps without the platform.";
  module.import_from("hadrel.platform_api",
                     {"EntityType", "Entity", "EntityList", "EntityRevision", "User", "FileResource", "_API"});
  module.import_from("hadrel.core", {"File", "HadrelController", "_validate_storage_scope"});
  module.import_from("hadrel.errors",
                     {"EntityDeleteError", "EntityNotFoundError", "EntityReviseError", "EntityCreateError"});
  module.import_from("hadrel.parametrization",
                     {"_PARAMS_BLACKLIST", "Parametrization", "_deserialize_params", "_deserialize_summary"});
  module.import_from("hadrel._testing",
                     {"_mock_ParamsFromFile", "_mock_Storage", "_mock_API", "_mock_params", "_mock_View",
                      "_mock_DSettlementAnalysis", "_mock_DSheetPilingAnalysis", "_mock_DStabilityAnalysis",
                      "_mock_DGeoStabilityAnalysis", "_mock_ZEzevuzaduduAnalysis", "_mock_GRLWeapAnalysis",
                      "_mock_SciaAnalysis", "_mock_IdeaRcsAnalysis", "_mock_GenericAnalysis", "_mock_MatlabAnalysis",
                      "_mock_DynamoAnalysis", "_mock_PythonAnalysis", "_mock_ETABSAnalysis", "_mock_PlaxisAnalysis",
                      "_mock_RevitAnalysis", "_mock_SAP2000Analysis", "_mock_TeklaAnalysis", "_mock_AxisVMAnalysis",
                      "_mock_ETABSConnection", "_mock_Excel", "_mock_RobotAnalysis", "_mock_RFEMAnalysis"});
  module.add("Munch", kit::import_quietly("munch").attr("Munch"));
  // Stands after the imports, since the signatures are taken from the platform's classes bound
  // above.
  capture_real_signatures();

  // Needs File from the imports. This one object serves every MockedFileResource made without a
  // file.
  module.add("_DEFAULT_FILE", name("File").attr("from_data")("mocked content"));
  define_storage_and_declaration_mocks(module);
  define_mocked_resources(module);
  define_mocked_file_resource(module);
  define_mocked_entity(module);
  define_mocked_entity_list(module);
  define_api_mock(module);
  define_params_mock(module);
  define_view_mock(module);
  define_result_mocks(module);
  define_scia_mock(module);
  define_etabs_connection_mock(module);
}
