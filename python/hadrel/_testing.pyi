"""The installers that put the test doubles of hadrel.testing in place while a test runs."""

from collections.abc import Callable, Mapping
from types import ModuleType
from typing import Any, TypeVar

from munch import Munch  # type: ignore[import-untyped]

_T = TypeVar("_T")

# Each installer runs `func` with `args` and `kwargs` while its replacements stand in for the platform's operations,
# and returns what `func` returns.
def _mock_API(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
              mocked_get_entity: Callable[..., Any], mocked_create_child_entity: Callable[..., Any],
              mocked_delete_entity: Callable[..., Any], mocked_generate_upload_url: Callable[..., Any],
              mocked_get_current_user: Callable[..., Any], mocked_get_entities_by_type: Callable[..., Any],
              mocked_get_entity_children: Callable[..., Any], mocked_get_entity_siblings: Callable[..., Any],
              mocked_get_root_entities: Callable[..., Any], mocked_get_entity_parent: Callable[..., Any],
              mocked_get_entity_revisions: Callable[..., Any], mocked_get_entity_file: Callable[..., Any],
              mocked_rename_entity: Callable[..., Any], mocked_set_entity_params: Callable[..., Any], /) -> _T: ...

def _mock_Storage(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                  mocked_set: Callable[..., Any], mocked_delete: Callable[..., Any], mocked_get: Callable[..., Any],
                  mocked_list: Callable[..., Any], /) -> _T: ...

def _mock_View(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any], controller_module: ModuleType,
               testing_module: ModuleType, /) -> _T: ...

def _mock_ParamsFromFile(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                         controller_module: ModuleType, testing_module: ModuleType, /) -> _T: ...

def _mock_DSettlementAnalysis(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                              mocked_get_output_file: Callable[..., Any], mocked_get_sld_file: Callable[..., Any],
                              /) -> _T: ...

def _mock_DSheetPilingAnalysis(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                               mocked_get_output_file: Callable[..., Any], /) -> _T: ...

def _mock_DStabilityAnalysis(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                             mocked_get_output_file: Callable[..., Any], /) -> _T: ...

def _mock_DGeoStabilityAnalysis(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                                mocked_get_output_file: Callable[..., Any], /) -> _T: ...

def _mock_ZEzevuzaduduAnalysis(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                               mocked_get_output_file: Callable[..., Any], /) -> _T: ...

def _mock_GRLWeapAnalysis(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                          mocked_get_output_file: Callable[..., Any], /) -> _T: ...

def _mock_SciaAnalysis(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                       mocked_get_engineering_report: Callable[..., Any],
                       mocked_get_updated_esa_model: Callable[..., Any],
                       mocked_get_xml_output_file: Callable[..., Any], /) -> _T: ...

def _mock_IdeaRcsAnalysis(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                          mocked_get_output_file: Callable[..., Any], mocked_get_idea_rcs_file: Callable[..., Any],
                          /) -> _T: ...

def _mock_GenericAnalysis(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                          mocked_get_output_file: Callable[..., Any], /) -> _T: ...

def _mock_MatlabAnalysis(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                         mocked_get_output_file: Callable[..., Any], /) -> _T: ...

def _mock_DynamoAnalysis(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                         mocked_get_output_file: Callable[..., Any], /) -> _T: ...

def _mock_PythonAnalysis(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                         mocked_get_output_file: Callable[..., Any], /) -> _T: ...

def _mock_ETABSAnalysis(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                        mocked_get_output_file: Callable[..., Any], /) -> _T: ...

def _mock_PlaxisAnalysis(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                         mocked_get_output_file: Callable[..., Any], /) -> _T: ...

def _mock_RevitAnalysis(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                        mocked_get_output_file: Callable[..., Any], /) -> _T: ...

def _mock_SAP2000Analysis(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                          mocked_get_output_file: Callable[..., Any], /) -> _T: ...

def _mock_TeklaAnalysis(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                        mocked_get_output_file: Callable[..., Any], /) -> _T: ...

def _mock_AxisVMAnalysis(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                         mocked_get_model_file: Callable[..., Any], mocked_get_result_file: Callable[..., Any],
                         mocked_get_results: Callable[..., Any], /) -> _T: ...

def _mock_Excel(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                mocked_get_named_cell_result: Callable[..., Any], mocked_get_direct_cell_result: Callable[..., Any],
                mocked_get_filled_template: Callable[..., Any], /) -> _T: ...

def _mock_RobotAnalysis(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                        mocked_get_model_file: Callable[..., Any], mocked_get_results: Callable[..., Any],
                        /) -> _T: ...

def _mock_RFEMAnalysis(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                       mocked_get_model: Callable[..., Any], mocked_get_result: Callable[..., Any], /) -> _T: ...

def _mock_ETABSConnection(func: Callable[..., _T], args: tuple[Any, ...], kwargs: dict[str, Any],
                          results: Mapping[str, list[Any]] | Callable[[str, list[Any]], list[Any]] | None,
                          /) -> _T: ...

# Returns the params that `_deserialize_params` makes of `_params` while entities come from `mocked_get_entity` and
# file resources are made by `_MockedFileResource`.
def _mock_params(mocked_get_entity: Callable[..., Any], _MockedFileResource: Callable[..., Any],
                 _deserialize_params: Callable[..., Munch], param_types: Mapping[str, Any], _params: Mapping[str, Any],
                 /) -> Munch: ...
