"""Test doubles with which app authors test their apps without the platform."""

from datetime import datetime
from hadrel.core import File, HadrelController
from hadrel.parametrization import Parametrization
from hadrel.platform_api import EntityRevision, EntityType, User
from io import BytesIO, StringIO
from munch import Munch  # type: ignore[import-untyped]
from typing import Any, BinaryIO, Callable, Dict, Iterator, List, Sequence, TextIO, Tuple, Type, TypeAlias, Union

def mock_ParamsFromFile(controller: Type[HadrelController]) -> Callable:
    """Decorator factory that makes the params-from-file methods of `controller` plain methods while the decorated test runs: called directly with a file, they return what the app's method returns."""

def mock_Storage(*, get: Sequence[File] | None = None, list: Sequence[Dict[str, File]] | None = None) -> Callable:
    """Decorator factory that answers the app storage while the decorated test runs: successive Storage().get calls return the files of `get` in order, successive Storage().list calls the dicts of `list`; set and delete do nothing."""

class MockedEntityType(EntityType):
    """An EntityType for tests: its name and id, and nothing fetched."""
    def __init__(self, name: str = 'MockedEntityType', entity_type_id: int = 1) -> None: ...

class MockedEntityRevision(EntityRevision):
    """An EntityRevision for tests: its params (typed, as mock_params makes them), creation date and id."""
    def __init__(self, params: Union[dict, Munch] | None = None, created_date: datetime | None = None, entity_revision_id: int = 1) -> None: ...

class MockedUser(User):
    """A User for tests, with placeholder names and address unless given."""
    def __init__(self, *, first_name: str = 'Mocked', last_name: str = 'User', email: str = 'mocked.user@example.com', job_title: str = 'Employee', user_id: int = 1) -> None: ...

class MockedFileResource:
    """A FileResource for tests: `file` is what the real resource's file would be (by default a file holding "mocked content") and `filename` its name."""
    def __init__(self, file: File | None = None, filename: str = 'mocked_file.txt') -> None: ...
    def open(self, encoding: str | None = None) -> TextIO:
        """A text stream of the file, as File.open gives it."""
    def open_binary(self) -> BinaryIO:
        """A binary stream of the file, as File.open_binary gives it."""

class MockedEntity:
    """An Entity for tests: what a real entity would fetch is given here and held. With `invalid` True, every platform-like call on it fails as for an entity the platform refuses."""
    def __init__(self, *, entity_id: int = 1, name: str = 'Mocked Entity', entity_type: MockedEntityType | None = None, last_saved_params: Union[dict, Munch] | None = None, last_saved_summary: dict | None = None, get_file: File | None = None, parent: MockedEntity | None = None, children: Sequence[MockedEntity] | None = None, siblings: Sequence[MockedEntity] | None = None, revisions: Sequence[MockedEntityRevision] | None = None, invalid: bool = False, workspace_id: int = 1) -> None: ...
    @property
    def id(self) -> int: ...
    @property
    def name(self) -> str: ...
    @property
    def entity_type(self) -> MockedEntityType: ...
    @property
    def last_saved_params(self) -> Munch:
        """The stored params; AttributeError for an entity without params."""
    @property
    def last_saved_summary(self) -> Munch:
        """The stored summary, as the platform's entity reads it: each item's value alone."""
    def get_file(self, *args: Any, **kwargs: Any) -> File:
        """The stored file; ValueError for an entity without file."""
    def parent(self, *args: Any, **kwargs: Any) -> MockedEntity:
        """The stored parent; an invalid mocked entity when there is none."""
    def children(self, *args: Any, entity_type_names: Sequence[str] | None = None, **kwargs: Any) -> MockedEntityList:
        """The stored children as a MockedEntityList; with `entity_type_names`, only those whose entity type has one of these names."""
    def siblings(self, *args: Any, entity_type_names: Sequence[str] | None = None, **kwargs: Any) -> MockedEntityList:
        """The stored siblings as a MockedEntityList; with `entity_type_names`, only those whose entity type has one of these names."""
    def revisions(self, *args: Any, **kwargs: Any) -> List[MockedEntityRevision]:
        """A new list of the stored revisions."""
    def create_child(self, entity_type_name: str, name: str, *args: Any, params: Union[dict, Munch] | None = None, **kwargs: Any) -> MockedEntity:
        """A new mocked entity standing for the child; the entity's own children stay as they are."""
    def rename(self, name: str, *args: Any, **kwargs: Any) -> MockedEntity:
        """A deep copy of the entity with the new name; the entity itself keeps its name."""
    def set_params(self, params: Union[dict, Munch], *args: Any, **kwargs: Any) -> MockedEntity:
        """A deep copy of the entity holding the new params; the entity itself keeps its params."""
    def delete(self, *args: Any, **kwargs: Any) -> None:
        """Nothing is deleted; an invalid entity raises EntityDeleteError."""

class MockedEntityList:
    """An EntityList for tests over the given mocked entities. With `error` set, every use of the list (its length, an item, a loop, a truth test) raises that error."""
    def __init__(self, entities: Sequence[MockedEntity], *, error: Type[Exception] | None = None) -> None: ...
    def __len__(self) -> int: ...
    def __getitem__(self, index: int) -> MockedEntity: ...
    def __iter__(self) -> Iterator[MockedEntity]: ...

def mock_API(*, get_entity: Union[Sequence[MockedEntity], MockedEntity] | None = None, create_child_entity: Union[Sequence[MockedEntity], MockedEntity] | None = None, generate_upload_url: Union[Sequence[dict], dict] | None = None, get_current_user: Union[Sequence[MockedUser], MockedUser] | None = None, get_entities_by_type: Union[Sequence[Sequence[MockedEntity]], Sequence[MockedEntity]] | None = None, get_entity_children: Union[Sequence[Sequence[MockedEntity]], Sequence[MockedEntity]] | None = None, get_entity_siblings: Union[Sequence[Sequence[MockedEntity]], Sequence[MockedEntity]] | None = None, get_root_entities: Union[Sequence[Sequence[MockedEntity]], Sequence[MockedEntity]] | None = None, get_entity_parent: Union[Sequence[MockedEntity], MockedEntity] | None = None, get_entity_revisions: Union[Sequence[Sequence[MockedEntityRevision]], Sequence[MockedEntityRevision]] | None = None, get_entity_file: Union[Sequence[File], File] | None = None, rename_entity: Union[Sequence[MockedEntity], MockedEntity] | None = None, set_entity_params: Union[Sequence[MockedEntity], MockedEntity] | None = None) -> Callable:
    """Decorator factory that answers the API client's calls while the decorated test runs.

    Each argument gives the results of the client method of the same name: a sequence gives its next item at each call (a sequence of lists for the list reads), a single object (or a plain list of entities for a list read) is given at every call, and a method given nothing answers with a default mocked result. The doubles answer get_entity, create_child_entity, delete_entity (with None), generate_upload_url, get_current_user, get_entities_by_type, get_entity_children, get_entity_siblings, get_root_entities, get_entity_parent, get_entity_revisions, get_entity_file, rename_entity and set_entity_params; every other client method (get_entity_types, get_workspaces, ...) raises NotImplementedError and sends nothing, unless the test patches it. A call that the real client method would refuse raises its TypeError. While the test runs, API() needs no token.

        @mock_API(get_entity=[MockedEntity(entity_id=7, last_saved_params={'height': 4})])
        def test_section(self):
            ...
    """

def mock_params(params: Union[dict, File], parametrization: Union[Parametrization, Type[Parametrization]], file_resources: Dict[int, MockedFileResource] | None = None, entities: Dict[int, MockedEntity] | None = None) -> Munch:
    """The params that an app method receives for the stored values `params` (a dict, or a File holding its JSON) of the form `parametrization`. Entity ids become the mocked entities that `entities` gives for them (else a default MockedEntity with that id), and file ids mocked file resources with the file and name of those `file_resources` gives (else the defaults)."""

def _parametrization_to_param_types(parametrization: Union[Parametrization, Type[Parametrization]]) -> dict:
    """The parameter types of a form (class or instance), by dotted parameter path, as the params conversion reads them."""

def mock_View(controller: Type[HadrelController]) -> Callable:
    """Decorator factory that makes the view methods of `controller` plain methods while the decorated test runs: called directly with params, they return the app's result object.

    @mock_View(MyController)
    def test_data_view(self):
        result = MyController().data_view(params=mock_params({...}, MyController.parametrization))
    """

CellValue: TypeAlias = Union[str, int, float, bool]

def mock_DSettlementAnalysis(get_output_file: Dict[str, Union[Sequence[Union[BytesIO, File]], BytesIO, File]] | None = None, get_sld_file: Union[Sequence[Union[StringIO, File]], StringIO, File] | None = None) -> Callable:
    """Decorator factory that answers the results of DSettlementAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File (as_file=True) or BytesIO, new at every call. A File answers the calls with as_file=True, a BytesIO the calls of get_output_file without it and a StringIO those of get_sld_file.

    :param get_output_file: Return value of DSettlementAnalysis.get_output_file, by output extension (".ext"); a default extension that is not given answers empty output.
    :param get_sld_file: Return value of DSettlementAnalysis.get_sld_file.

    Example::

        @mock_DSettlementAnalysis(get_output_file={'.sld': File.from_path('model.sld'), '.slo': File.from_path('model.slo')})
        def test_my_app(self):
            # app code that calls get_output_file('.slo', as_file=True) gets model.slo
            ...
    """

def mock_DSheetPilingAnalysis(get_output_file: Dict[str, Union[Sequence[Union[BytesIO, File]], BytesIO, File]] | None = None) -> Callable:
    """Decorator factory that answers the results of DSheetPilingAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File (as_file=True) or BytesIO, new at every call. A File answers the calls with as_file=True, a BytesIO the calls without it.

    :param get_output_file: Return value of DSheetPilingAnalysis.get_output_file, by output extension (".ext"); a default extension that is not given answers empty output.

    Example::

        @mock_DSheetPilingAnalysis(get_output_file={'.ext': File.from_path('result.ext')})
        def test_my_app(self):
            # app code that calls get_output_file('.ext', as_file=True) gets result.ext
            ...
    """

def mock_DStabilityAnalysis(get_output_file: Dict[str, Union[Sequence[File], File]] | None = None) -> Callable:
    """Decorator factory that answers the results of DStabilityAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives one empty File, the same at every call.

    :param get_output_file: Return value of DStabilityAnalysis.get_output_file, by output extension (".ext"); a default extension that is not given answers empty output.

    Example::

        @mock_DStabilityAnalysis(get_output_file={'.stix': File.from_path('dike.stix')})
        def test_my_app(self):
            ...
    """

def mock_DGeoStabilityAnalysis(get_output_file: Dict[str, Union[Sequence[Union[BytesIO, File]], BytesIO, File]] | None = None) -> Callable:
    """Decorator factory that answers the results of DGeoStabilityAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File (as_file=True) or BytesIO, new at every call. A File answers the calls with as_file=True, a BytesIO the calls without it.

    :param get_output_file: Return value of DGeoStabilityAnalysis.get_output_file, by output extension (".ext"); a default extension that is not given answers empty output.

    Example::

        @mock_DGeoStabilityAnalysis(get_output_file={'.sto': File.from_path('dike.sto')})
        def test_my_app(self):
            # app code that calls get_output_file('.sto', as_file=True) gets dike.sto
            ...
    """

def mock_ZEzevuzaduduAnalysis(get_output_file: Dict[str, Union[Sequence[Union[BytesIO, File]], BytesIO, File]] | None = None) -> Callable:
    """Decorator factory that answers the results of ZEzevuzaduduAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File (as_file=True) or BytesIO, new at every call. A File answers the calls with as_file=True, a BytesIO the calls without it.

    :param get_output_file: Return value of ZEzevuzaduduAnalysis.get_output_file, by output extension (".ext"); a default extension that is not given answers empty output.

    Example::

        @mock_ZEzevuzaduduAnalysis(get_output_file={'.fod': File.from_path('piles.fod')})
        def test_my_app(self):
            # app code that calls get_output_file('.fod', as_file=True) gets piles.fod
            ...
    """

def mock_GRLWeapAnalysis(get_output_file: Union[Sequence[Union[BytesIO, File]], BytesIO, File] | None = None) -> Callable:
    """Decorator factory that answers the results of GRLWeapAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File (as_file=True) or BytesIO, new at every call. A File answers the calls with as_file=True, a BytesIO the calls without it.

    :param get_output_file: Return value of GRLWeapAnalysis.get_output_file.

    Example::

        @mock_GRLWeapAnalysis(get_output_file=File.from_path('drive.gwo'))
        def test_my_app(self):
            # app code that calls get_output_file(as_file=True) gets drive.gwo
            ...
    """

def mock_IdeaRcsAnalysis(get_output_file: Union[Sequence[Union[BytesIO, File]], BytesIO, File] | None = None, get_idea_rcs_file: Union[Sequence[Union[BytesIO, File]], BytesIO, File] | None = None) -> Callable:
    """Decorator factory that answers the results of IdeaRcsAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File (as_file=True) or BytesIO, new at every call. A File answers the calls with as_file=True, a BytesIO the calls without it.

    :param get_output_file: Return value of IdeaRcsAnalysis.get_output_file.
    :param get_idea_rcs_file: Return value of IdeaRcsAnalysis.get_idea_rcs_file.

    Example::

        @mock_IdeaRcsAnalysis(get_output_file=File.from_path('result.xml'), get_idea_rcs_file=File.from_path('model.ideaRcs'))
        def test_my_app(self):
            # app code that calls get_output_file(as_file=True) gets result.xml
            ...
    """

def _mock_GenericTypeAnalysis(mock_func: Callable, get_output_file: Dict[str, Union[Sequence[Union[BytesIO, File]], BytesIO, File]] | None = None) -> Callable:
    """Builds the decorator of a generic-type analysis mock for the installer `mock_func`."""

def _mock_PythonTypeAnalysis(mock_func: Callable, get_output_file: Dict[str, Union[Sequence[File], File]] | None = None) -> Callable:
    """Builds the decorator of a script analysis mock for the installer `mock_func`."""

def mock_AxisVMAnalysis(get_model_file: Union[Sequence[Union[BytesIO, File]], BytesIO, File] | None = None, get_result_file: Union[Sequence[Union[BytesIO, File]], BytesIO, File] | None = None, get_results: Union[Sequence[dict], dict] | None = None) -> Callable:
    """Decorator factory that answers the results of AxisVMAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File (as_file=True) or BytesIO, new at every call, and for the results one empty dict. A File answers the calls with as_file=True, a BytesIO the calls without it.

    :param get_model_file: Return value of AxisVMAnalysis.get_model_file.
    :param get_result_file: Return value of AxisVMAnalysis.get_result_file.
    :param get_results: Return value of AxisVMAnalysis.get_results.

    Example::

        @mock_AxisVMAnalysis(get_model_file=File.from_path('model.axs'), get_results={'displacement': 0.01})
        def test_my_app(self):
            # app code that calls get_model_file(as_file=True) gets model.axs
            ...
    """

def mock_Excel(get_named_cell_result: Dict[str, Union[Sequence[CellValue], CellValue]] | None = None, get_direct_cell_result: Dict[Tuple[str, str, int], Union[Sequence[CellValue], CellValue]] | None = None, get_filled_template: Union[Sequence[File], File] | None = None) -> Callable:
    """Decorator factory that answers the results of Excel while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives None for every cell and one empty File for the filled template.

    :param get_named_cell_result: Return values of Excel.get_named_cell_result, by cell name.
    :param get_direct_cell_result: Return values of Excel.get_direct_cell_result, by (sheet name, column, row).
    :param get_filled_template: Return value of Excel.get_filled_template.

    Example::

        @mock_Excel(get_filled_template=File.from_path('filled.xlsx'), get_named_cell_result={'cell name': 5.5}, get_direct_cell_result={('Sheet1', 'A', 5): 'text'})
        def test_my_app(self):
            ...
    """

def mock_RobotAnalysis(get_model_file: Union[Sequence[File], File] | None = None, get_results: Union[Sequence[dict], dict] | None = None) -> Callable:
    """Decorator factory that answers the results of RobotAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives one empty File for the model and one empty dict for the results, the same at every call.

    :param get_model_file: Return value of RobotAnalysis.get_model_file.
    :param get_results: Return value of RobotAnalysis.get_results.

    Example::

        @mock_RobotAnalysis(get_model_file=File.from_path('model.rtd'), get_results={'bar_forces': {}})
        def test_my_app(self):
            ...
    """

def mock_RFEMAnalysis(get_model: Union[Sequence[Union[File, BytesIO]], File, BytesIO] | None = None, get_result: Dict[int, Union[Sequence[Union[File, BytesIO]], File, BytesIO]] | None = None) -> Callable:
    """Decorator factory that answers the results of RFEMAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File (as_file=True) or BytesIO, new at every call. A File answers the calls with as_file=True, a BytesIO the calls without it.

    :param get_model: Return value of RFEMAnalysis.get_model.
    :param get_result: Return value of RFEMAnalysis.get_result, by load case number.

    Example::

        @mock_RFEMAnalysis(get_model=File.from_path('model.rf5'), get_result={3: File.from_path('lc3.json'), 5: File.from_path('lc5.json')})
        def test_my_app(self):
            # app code that calls get_result(3, as_file=True) gets lc3.json
            ...
    """

def mock_GenericAnalysis(get_output_file: Dict[str, Union[Sequence[Union[BytesIO, File]], BytesIO, File]] | None = None) -> Callable:
    """Decorator factory that answers the results of GenericAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File (as_file=True) or BytesIO, new at every call. A File answers the calls with as_file=True, a BytesIO the calls without it.

    :param get_output_file: Return value of GenericAnalysis.get_output_file, by file name; a name that is not given answers empty output.

    Example::

        @mock_GenericAnalysis(get_output_file={'result.json': File.from_path('result.json')})
        def test_my_app(self):
            # app code that calls get_output_file('result.json', as_file=True) gets result.json
            ...
    """

def mock_MatlabAnalysis(get_output_file: Dict[str, Union[Sequence[Union[BytesIO, File]], BytesIO, File]] | None = None) -> Callable:
    """Decorator factory that answers the results of MatlabAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File (as_file=True) or BytesIO, new at every call. A File answers the calls with as_file=True, a BytesIO the calls without it.

    :param get_output_file: Return value of MatlabAnalysis.get_output_file, by file name; a name that is not given answers empty output.

    Example::

        @mock_MatlabAnalysis(get_output_file={'result.json': File.from_path('result.json')})
        def test_my_app(self):
            # app code that calls get_output_file('result.json', as_file=True) gets result.json
            ...
    """

def mock_DynamoAnalysis(get_output_file: Dict[str, Union[Sequence[Union[BytesIO, File]], BytesIO, File]] | None = None) -> Callable:
    """Decorator factory that answers the results of DynamoAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File (as_file=True) or BytesIO, new at every call. A File answers the calls with as_file=True, a BytesIO the calls without it.

    :param get_output_file: Return value of DynamoAnalysis.get_output_file, by file name; a name that is not given answers empty output.

    Example::

        @mock_DynamoAnalysis(get_output_file={'result.json': File.from_path('result.json')})
        def test_my_app(self):
            # app code that calls get_output_file('result.json', as_file=True) gets result.json
            ...
    """

def mock_PythonAnalysis(get_output_file: Dict[str, Union[Sequence[File], File]] | None = None) -> Callable:
    """Decorator factory that answers the results of PythonAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File, new at every call.

    :param get_output_file: Return value of PythonAnalysis.get_output_file, by file name; a name that is not given answers empty output.

    Example::

        @mock_PythonAnalysis(get_output_file={'result.json': File.from_path('result.json')})
        def test_my_app(self):
            ...
    """

def mock_ETABSAnalysis(get_output_file: Dict[str, Union[Sequence[File], File]] | None = None) -> Callable:
    """Decorator factory that answers the results of ETABSAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File, new at every call.

    :param get_output_file: Return value of ETABSAnalysis.get_output_file, by file name; a name that is not given answers empty output.

    Example::

        @mock_ETABSAnalysis(get_output_file={'result.json': File.from_path('result.json')})
        def test_my_app(self):
            ...
    """

def mock_PlaxisAnalysis(get_output_file: Dict[str, Union[Sequence[File], File]] | None = None) -> Callable:
    """Decorator factory that answers the results of PlaxisAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File, new at every call.

    :param get_output_file: Return value of PlaxisAnalysis.get_output_file, by file name; a name that is not given answers empty output.

    Example::

        @mock_PlaxisAnalysis(get_output_file={'result.json': File.from_path('result.json')})
        def test_my_app(self):
            ...
    """

def mock_RevitAnalysis(get_output_file: Dict[str, Union[Sequence[File], File]] | None = None) -> Callable:
    """Decorator factory that answers the results of RevitAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File, new at every call.

    :param get_output_file: Return value of RevitAnalysis.get_output_file, by file name; a name that is not given answers empty output.

    Example::

        @mock_RevitAnalysis(get_output_file={'result.json': File.from_path('result.json')})
        def test_my_app(self):
            ...
    """

def mock_SAP2000Analysis(get_output_file: Dict[str, Union[Sequence[File], File]] | None = None) -> Callable:
    """Decorator factory that answers the results of SAP2000Analysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File, new at every call.

    :param get_output_file: Return value of SAP2000Analysis.get_output_file, by file name; a name that is not given answers empty output.

    Example::

        @mock_SAP2000Analysis(get_output_file={'result.json': File.from_path('result.json')})
        def test_my_app(self):
            ...
    """

def mock_TeklaAnalysis(get_output_file: Dict[str, Union[Sequence[File], File]] | None = None) -> Callable:
    """Decorator factory that answers the results of TeklaAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File, new at every call.

    :param get_output_file: Return value of TeklaAnalysis.get_output_file, by file name; a name that is not given answers empty output.

    Example::

        @mock_TeklaAnalysis(get_output_file={'result.json': File.from_path('result.json')})
        def test_my_app(self):
            ...
    """

def mock_SciaAnalysis(get_engineering_report: Union[Sequence[Union[BytesIO, File]], BytesIO, File] | None = None, get_updated_esa_model: Union[Sequence[Union[BytesIO, File]], BytesIO, File] | None = None, get_xml_output_file: Union[Sequence[Union[BytesIO, File]], BytesIO, File] | None = None) -> Callable:
    """Decorator factory that answers the results of SciaAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns: a sequence gives its next entry at each call, and a call on a depleted sequence raises ValueError; a single File or BytesIO is returned at every call; None (the default) gives a File (as_file=True) or BytesIO with empty content, new at every call. A File answers the calls with as_file=True, a BytesIO the calls with as_file=False (the default).

    :param get_engineering_report: Return value of SciaAnalysis.get_engineering_report.
    :param get_updated_esa_model: Return value of SciaAnalysis.get_updated_esa_model.
    :param get_xml_output_file: Return value of SciaAnalysis.get_xml_output_file.

    Example::

        @mock_SciaAnalysis(get_engineering_report=File.from_path('report.pdf'),
                           get_updated_esa_model=File.from_path('model.esa'),
                           get_xml_output_file=File.from_path('output.xml'))
        def test_my_app(self):
            # app code that calls get_engineering_report(as_file=True) gets report.pdf
            ...
    """

def mock_ETABSConnection(results: Union[Dict[str, list], Callable[[str, list], list]] | None = None) -> Callable:
    """Decorator factory that answers the calls on the live ETABS connection while the decorated test runs: connect() needs no platform, worker or token, and each call, such as sap.FrameObj.GetPoints(name, '', ''), is answered from `results` instead of ETABS.

    :param results: the result list of each call by its member path ("FrameObj.GetPoints": out-values first, the status code last), or a function of the path and the list of the call's arguments that returns it. A path that is not given, and every call when `results` is None, answers [0]. As from the live connection, a call that has no out-values returns its status code alone.

    Example::

        @mock_ETABSConnection({'FrameObj.AddByCoord': ['B1', 0]})
        def test_my_app(self):
            ...
    """
