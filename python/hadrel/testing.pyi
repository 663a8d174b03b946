"""Test doubles with which app authors test their apps without the platform."""

import datetime
from collections.abc import Callable, Iterator, Mapping, Sequence
from io import BytesIO, StringIO
from typing import Any, BinaryIO, Never, TextIO, TypeAlias, TypeVar

from hadrel.core import File, HadrelController
from hadrel.parametrization import Parametrization
from hadrel.platform_api import Entity, EntityList, EntityRevision, EntityType, FileResource, User
from munch import Munch  # type: ignore[import-untyped]

# The decorators run the decorated test as it is: it keeps its parameters and its result.
_F = TypeVar("_F", bound=Callable[..., Any])

_DEFAULT_FILE: File

def mock_ParamsFromFile(controller: type[HadrelController]) -> Callable[[_F], _F]:
    """Decorator factory that makes the params-from-file methods of `controller` plain methods while the decorated test runs: called directly with a file, they return what the app's method returns."""

def mock_Storage(*, get: Sequence[File] | None = None,
                 list: Sequence[dict[str, File]] | None = None) -> Callable[[_F], _F]:
    """Decorator factory that answers the app storage while the decorated test runs: successive Storage().get calls return the files of `get` in order, successive Storage().list calls the dicts of `list`; set and delete do nothing."""

class MockedEntityType(EntityType):
    """An EntityType for tests: its name and id, and nothing fetched."""
    def __init__(self, name: str = 'MockedEntityType', entity_type_id: int = 1) -> None: ...

class MockedEntityRevision(EntityRevision):
    """An EntityRevision for tests: its params (typed, as mock_params makes them), creation date and id."""
    def __init__(self, params: Mapping[str, Any] | None = None, created_date: datetime.datetime | None = None,
                 entity_revision_id: int = 1) -> None: ...

class MockedUser(User):
    """A User for tests, with placeholder names and address unless given."""
    def __init__(self, *, first_name: str = 'Mocked', last_name: str = 'User', email: str = 'mocked.user@example.com',
                 job_title: str = 'Employee', user_id: int = 1) -> None: ...

# The three doubles below are no subclasses at runtime: they report the class they stand for as their __class__, so
# that isinstance finds them to be one. Declared as subclasses here, they are accepted wherever app code expects it.
class MockedFileResource(FileResource):
    """A FileResource for tests: `file` is what the real resource's file would be (by default a file holding "mocked content") and `filename` its name."""
    # Plain attributes that tests set, where the real resource has read-only properties.
    file: File  # pyright: ignore[reportIncompatibleMethodOverride]
    filename: str  # pyright: ignore[reportIncompatibleMethodOverride]
    def __init__(self, file: File | None = None, filename: str = 'mocked_file.txt') -> None: ...
    def open(self, encoding: str | None = None) -> TextIO:
        """A text stream of the file, as File.open gives it."""
    def open_binary(self) -> BinaryIO:
        """A binary stream of the file, as File.open_binary gives it."""

# Each method takes the arguments of the Entity method it stands for, and refuses others as that one does.
class MockedEntity(Entity):
    """An Entity for tests: what a real entity would fetch is given here and held. With `invalid` True, every platform-like call on it fails as for an entity the platform refuses."""
    def __init__(self, *, entity_id: int = 1, name: str = 'Mocked Entity', entity_type: MockedEntityType | None = None,
                 last_saved_params: Mapping[str, Any] | None = None,
                 last_saved_summary: Mapping[str, Any] | None = None, get_file: File | None = None,
                 parent: MockedEntity | None = None, children: Sequence[MockedEntity] | None = None,
                 siblings: Sequence[MockedEntity] | None = None,
                 revisions: Sequence[MockedEntityRevision] | None = None, invalid: bool = False,
                 workspace_id: int = 1) -> None: ...
    @property
    def id(self) -> int:
        """The entity id given; EntityNotFoundError for an invalid entity."""
    @property
    def name(self) -> str:
        """The name given; EntityNotFoundError for an invalid entity."""
    @property
    def entity_type(self) -> MockedEntityType:
        """The entity type given, else a default MockedEntityType; EntityNotFoundError for an invalid entity."""
    @property
    def last_saved_params(self) -> Munch:
        """The stored params; AttributeError for an entity without params."""
    @property
    def last_saved_summary(self) -> Munch:
        """The stored summary, as the platform's entity reads it: each item's value alone."""
    def get_file(self, *args: Never) -> File:
        """The stored file; ValueError for an entity without file."""
    def parent(self, *args: Never, privileged: bool = False) -> MockedEntity:
        """The stored parent; an invalid mocked entity when there is none."""
    def children(self, *args: Never, include_params: bool = True, entity_type_names: Sequence[str] | None = None,
                 privileged: bool = False) -> MockedEntityList:
        """The stored children as a MockedEntityList; with `entity_type_names`, only those whose entity type has one of these names."""
    def siblings(self, *args: Never, include_params: bool = True, entity_type_names: Sequence[str] | None = None,
                 privileged: bool = False) -> MockedEntityList:
        """The stored siblings as a MockedEntityList; with `entity_type_names`, only those whose entity type has one of these names."""
    # A plain list, where the real entity gives a lazy EntityRevisionList.
    def revisions(  # type: ignore[override]  # pyright: ignore[reportIncompatibleMethodOverride]
            self, *args: Never) -> list[MockedEntityRevision]:
        """A new list of the stored revisions."""
    def create_child(self, entity_type_name: str, name: str, *args: Never, params: Mapping[str, Any] | None = None,
                     privileged: bool = False, workspace_id: int | None = None, filename: str | None = None,
                     **kwargs: Any) -> MockedEntity:
        """A new mocked entity standing for the child; the entity's own children stay as they are."""
    def rename(self, name: str, *args: Never, privileged: bool = False) -> MockedEntity:
        """A deep copy of the entity with the new name; the entity itself keeps its name."""
    def set_params(self, params: Mapping[str, Any], *args: Never, privileged: bool = False) -> MockedEntity:
        """A deep copy of the entity holding the new params; the entity itself keeps its params."""
    def delete(self, *args: Never, privileged: bool = False) -> None:
        """Nothing is deleted; an invalid entity raises EntityDeleteError."""

class MockedEntityList(EntityList):
    """An EntityList for tests over the given mocked entities. With `error` set, every use of the list (its length, an item, a loop, a truth test) raises that error."""
    def __init__(self, entities: Sequence[MockedEntity], *,
                 error: type[Exception] | Exception | None = None) -> None: ...
    def __len__(self) -> int: ...
    def __getitem__(self, index: int) -> MockedEntity: ...
    def __iter__(self) -> Iterator[MockedEntity]: ...

def mock_API(
        *, get_entity: Sequence[MockedEntity] | MockedEntity | None = None,
        create_child_entity: Sequence[MockedEntity] | MockedEntity | None = None,
        generate_upload_url: Sequence[dict[str, Any]] | dict[str, Any] | None = None,
        get_current_user: Sequence[MockedUser] | MockedUser | None = None,
        get_entities_by_type: Sequence[Sequence[MockedEntity]] | Sequence[MockedEntity] | None = None,
        get_entity_children: Sequence[Sequence[MockedEntity]] | Sequence[MockedEntity] | None = None,
        get_entity_siblings: Sequence[Sequence[MockedEntity]] | Sequence[MockedEntity] | None = None,
        get_root_entities: Sequence[Sequence[MockedEntity]] | Sequence[MockedEntity] | None = None,
        get_entity_parent: Sequence[MockedEntity] | MockedEntity | None = None,
        get_entity_revisions: Sequence[Sequence[MockedEntityRevision]] | Sequence[MockedEntityRevision] | None = None,
        get_entity_file: Sequence[File] | File | None = None,
        rename_entity: Sequence[MockedEntity] | MockedEntity | None = None,
        set_entity_params: Sequence[MockedEntity] | MockedEntity | None = None) -> Callable[[_F], _F]:
    """Decorator factory that answers the API client's calls while the decorated test runs.

    Each argument gives the results of the client method of the same name: a sequence gives its next item at each call (a sequence of lists for the list reads), a single object (or a plain list of entities for a list read) is given at every call, and a method given nothing answers with a default mocked result. The doubles answer get_entity, create_child_entity, delete_entity (with None), generate_upload_url, get_current_user, get_entities_by_type, get_entity_children, get_entity_siblings, get_root_entities, get_entity_parent, get_entity_revisions, get_entity_file, rename_entity and set_entity_params; every other client method (get_entity_types, get_workspaces, ...) raises NotImplementedError and sends nothing, unless the test patches it. A call that the real client method would refuse raises its TypeError. While the test runs, API() needs no token.

        @mock_API(get_entity=[MockedEntity(entity_id=7, last_saved_params={'height': 4})])
        def test_section(self):
            ...
    """

def mock_params(params: Mapping[str, Any] | File, parametrization: Parametrization | type[Parametrization],
                file_resources: Mapping[int, MockedFileResource] | None = None,
                entities: Mapping[int, MockedEntity] | None = None) -> Munch:
    """The params that an app method receives for the stored values `params` (a dict, or a File holding its JSON) of the form `parametrization`. Entity ids become the mocked entities that `entities` gives for them (else a default MockedEntity with that id), and file ids mocked file resources with the file and name of those `file_resources` gives (else the defaults)."""

def _parametrization_to_param_types(
        parametrization: Parametrization | type[Parametrization]) -> dict[str, dict[str, Any]]:
    """The parameter types of a form (class or instance), by dotted parameter path, as the params conversion reads them."""

def mock_View(controller: type[HadrelController]) -> Callable[[_F], _F]:
    """Decorator factory that makes the view methods of `controller` plain methods while the decorated test runs: called directly with params, they return the app's result object.

    @mock_View(MyController)
    def test_data_view(self):
        result = MyController().data_view(params=mock_params({...}, MyController.parametrization))
    """

CellValue: TypeAlias = str | int | float | bool

def mock_DSettlementAnalysis(
        get_output_file: Mapping[str, Sequence[BytesIO | File] | BytesIO | File] | None = None,
        get_sld_file: Sequence[StringIO | File] | StringIO | File | None = None) -> Callable[[_F], _F]:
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

def mock_DSheetPilingAnalysis(
        get_output_file: Mapping[str, Sequence[BytesIO | File] | BytesIO | File] | None = None) -> Callable[[_F], _F]:
    """Decorator factory that answers the results of DSheetPilingAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File (as_file=True) or BytesIO, new at every call. A File answers the calls with as_file=True, a BytesIO the calls without it.

    :param get_output_file: Return value of DSheetPilingAnalysis.get_output_file, by output extension (".ext"); a default extension that is not given answers empty output.

    Example::

        @mock_DSheetPilingAnalysis(get_output_file={'.ext': File.from_path('result.ext')})
        def test_my_app(self):
            # app code that calls get_output_file('.ext', as_file=True) gets result.ext
            ...
    """

def mock_DStabilityAnalysis(get_output_file: Mapping[str, Sequence[File] | File] | None = None) -> Callable[[_F], _F]:
    """Decorator factory that answers the results of DStabilityAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives one empty File, the same at every call.

    :param get_output_file: Return value of DStabilityAnalysis.get_output_file, by output extension (".ext"); a default extension that is not given answers empty output.

    Example::

        @mock_DStabilityAnalysis(get_output_file={'.stix': File.from_path('dike.stix')})
        def test_my_app(self):
            ...
    """

def mock_DGeoStabilityAnalysis(
        get_output_file: Mapping[str, Sequence[BytesIO | File] | BytesIO | File] | None = None) -> Callable[[_F], _F]:
    """Decorator factory that answers the results of DGeoStabilityAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File (as_file=True) or BytesIO, new at every call. A File answers the calls with as_file=True, a BytesIO the calls without it.

    :param get_output_file: Return value of DGeoStabilityAnalysis.get_output_file, by output extension (".ext"); a default extension that is not given answers empty output.

    Example::

        @mock_DGeoStabilityAnalysis(get_output_file={'.sto': File.from_path('dike.sto')})
        def test_my_app(self):
            # app code that calls get_output_file('.sto', as_file=True) gets dike.sto
            ...
    """

def mock_ZEzevuzaduduAnalysis(
        get_output_file: Mapping[str, Sequence[BytesIO | File] | BytesIO | File] | None = None) -> Callable[[_F], _F]:
    """Decorator factory that answers the results of ZEzevuzaduduAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File (as_file=True) or BytesIO, new at every call. A File answers the calls with as_file=True, a BytesIO the calls without it.

    :param get_output_file: Return value of ZEzevuzaduduAnalysis.get_output_file, by output extension (".ext"); a default extension that is not given answers empty output.

    Example::

        @mock_ZEzevuzaduduAnalysis(get_output_file={'.fod': File.from_path('piles.fod')})
        def test_my_app(self):
            # app code that calls get_output_file('.fod', as_file=True) gets piles.fod
            ...
    """

def mock_GRLWeapAnalysis(
        get_output_file: Sequence[BytesIO | File] | BytesIO | File | None = None) -> Callable[[_F], _F]:
    """Decorator factory that answers the results of GRLWeapAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File (as_file=True) or BytesIO, new at every call. A File answers the calls with as_file=True, a BytesIO the calls without it.

    :param get_output_file: Return value of GRLWeapAnalysis.get_output_file.

    Example::

        @mock_GRLWeapAnalysis(get_output_file=File.from_path('drive.gwo'))
        def test_my_app(self):
            # app code that calls get_output_file(as_file=True) gets drive.gwo
            ...
    """

def mock_IdeaRcsAnalysis(
        get_output_file: Sequence[BytesIO | File] | BytesIO | File | None = None,
        get_idea_rcs_file: Sequence[BytesIO | File] | BytesIO | File | None = None) -> Callable[[_F], _F]:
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

def _mock_GenericTypeAnalysis(
        mock_func: Callable[..., Any],
        get_output_file: Mapping[str, Sequence[BytesIO | File] | BytesIO | File] | None = None) -> Callable[[_F], _F]:
    """Builds the decorator of a generic-type analysis mock for the installer `mock_func`."""

def _mock_PythonTypeAnalysis(mock_func: Callable[..., Any],
                             get_output_file: Mapping[str, Sequence[File] | File] | None = None) -> Callable[[_F], _F]:
    """Builds the decorator of a script analysis mock for the installer `mock_func`."""

def mock_AxisVMAnalysis(get_model_file: Sequence[BytesIO | File] | BytesIO | File | None = None,
                        get_result_file: Sequence[BytesIO | File] | BytesIO | File | None = None,
                        get_results: Sequence[dict[str, Any]] | dict[str, Any] | None = None) -> Callable[[_F], _F]:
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

def mock_Excel(get_named_cell_result: Mapping[str, Sequence[CellValue] | CellValue] | None = None,
               get_direct_cell_result: Mapping[tuple[str, str, int], Sequence[CellValue] | CellValue] | None = None,
               get_filled_template: Sequence[File] | File | None = None) -> Callable[[_F], _F]:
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

def mock_RobotAnalysis(get_model_file: Sequence[File] | File | None = None,
                       get_results: Sequence[dict[str, Any]] | dict[str, Any] | None = None) -> Callable[[_F], _F]:
    """Decorator factory that answers the results of RobotAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives one empty File for the model and one empty dict for the results, the same at every call.

    :param get_model_file: Return value of RobotAnalysis.get_model_file.
    :param get_results: Return value of RobotAnalysis.get_results.

    Example::

        @mock_RobotAnalysis(get_model_file=File.from_path('model.rtd'), get_results={'bar_forces': {}})
        def test_my_app(self):
            ...
    """

def mock_RFEMAnalysis(
        get_model: Sequence[File | BytesIO] | File | BytesIO | None = None,
        get_result: Mapping[int, Sequence[File | BytesIO] | File | BytesIO] | None = None) -> Callable[[_F], _F]:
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

def mock_GenericAnalysis(
        get_output_file: Mapping[str, Sequence[BytesIO | File] | BytesIO | File] | None = None) -> Callable[[_F], _F]:
    """Decorator factory that answers the results of GenericAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File (as_file=True) or BytesIO, new at every call. A File answers the calls with as_file=True, a BytesIO the calls without it.

    :param get_output_file: Return value of GenericAnalysis.get_output_file, by file name; a name that is not given answers empty output.

    Example::

        @mock_GenericAnalysis(get_output_file={'result.json': File.from_path('result.json')})
        def test_my_app(self):
            # app code that calls get_output_file('result.json', as_file=True) gets result.json
            ...
    """

def mock_MatlabAnalysis(
        get_output_file: Mapping[str, Sequence[BytesIO | File] | BytesIO | File] | None = None) -> Callable[[_F], _F]:
    """Decorator factory that answers the results of MatlabAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File (as_file=True) or BytesIO, new at every call. A File answers the calls with as_file=True, a BytesIO the calls without it.

    :param get_output_file: Return value of MatlabAnalysis.get_output_file, by file name; a name that is not given answers empty output.

    Example::

        @mock_MatlabAnalysis(get_output_file={'result.json': File.from_path('result.json')})
        def test_my_app(self):
            # app code that calls get_output_file('result.json', as_file=True) gets result.json
            ...
    """

def mock_DynamoAnalysis(
        get_output_file: Mapping[str, Sequence[BytesIO | File] | BytesIO | File] | None = None) -> Callable[[_F], _F]:
    """Decorator factory that answers the results of DynamoAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File (as_file=True) or BytesIO, new at every call. A File answers the calls with as_file=True, a BytesIO the calls without it.

    :param get_output_file: Return value of DynamoAnalysis.get_output_file, by file name; a name that is not given answers empty output.

    Example::

        @mock_DynamoAnalysis(get_output_file={'result.json': File.from_path('result.json')})
        def test_my_app(self):
            # app code that calls get_output_file('result.json', as_file=True) gets result.json
            ...
    """

def mock_PythonAnalysis(get_output_file: Mapping[str, Sequence[File] | File] | None = None) -> Callable[[_F], _F]:
    """Decorator factory that answers the results of PythonAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File, new at every call.

    :param get_output_file: Return value of PythonAnalysis.get_output_file, by file name; a name that is not given answers empty output.

    Example::

        @mock_PythonAnalysis(get_output_file={'result.json': File.from_path('result.json')})
        def test_my_app(self):
            ...
    """

def mock_ETABSAnalysis(get_output_file: Mapping[str, Sequence[File] | File] | None = None) -> Callable[[_F], _F]:
    """Decorator factory that answers the results of ETABSAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File, new at every call.

    :param get_output_file: Return value of ETABSAnalysis.get_output_file, by file name; a name that is not given answers empty output.

    Example::

        @mock_ETABSAnalysis(get_output_file={'result.json': File.from_path('result.json')})
        def test_my_app(self):
            ...
    """

def mock_PlaxisAnalysis(get_output_file: Mapping[str, Sequence[File] | File] | None = None) -> Callable[[_F], _F]:
    """Decorator factory that answers the results of PlaxisAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File, new at every call.

    :param get_output_file: Return value of PlaxisAnalysis.get_output_file, by file name; a name that is not given answers empty output.

    Example::

        @mock_PlaxisAnalysis(get_output_file={'result.json': File.from_path('result.json')})
        def test_my_app(self):
            ...
    """

def mock_RevitAnalysis(get_output_file: Mapping[str, Sequence[File] | File] | None = None) -> Callable[[_F], _F]:
    """Decorator factory that answers the results of RevitAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File, new at every call.

    :param get_output_file: Return value of RevitAnalysis.get_output_file, by file name; a name that is not given answers empty output.

    Example::

        @mock_RevitAnalysis(get_output_file={'result.json': File.from_path('result.json')})
        def test_my_app(self):
            ...
    """

def mock_SAP2000Analysis(get_output_file: Mapping[str, Sequence[File] | File] | None = None) -> Callable[[_F], _F]:
    """Decorator factory that answers the results of SAP2000Analysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File, new at every call.

    :param get_output_file: Return value of SAP2000Analysis.get_output_file, by file name; a name that is not given answers empty output.

    Example::

        @mock_SAP2000Analysis(get_output_file={'result.json': File.from_path('result.json')})
        def test_my_app(self):
            ...
    """

def mock_TeklaAnalysis(get_output_file: Mapping[str, Sequence[File] | File] | None = None) -> Callable[[_F], _F]:
    """Decorator factory that answers the results of TeklaAnalysis while the decorated test runs: no platform, worker or token is needed, and execute() sends nothing.

    Each value is what a getter returns while the decorated test runs: a sequence gives its next entry at each call, and a call after its last entry raises ValueError; a single object is returned at every call, the same object each time; None (the default) gives an empty File, new at every call.

    :param get_output_file: Return value of TeklaAnalysis.get_output_file, by file name; a name that is not given answers empty output.

    Example::

        @mock_TeklaAnalysis(get_output_file={'result.json': File.from_path('result.json')})
        def test_my_app(self):
            ...
    """

def mock_SciaAnalysis(
        get_engineering_report: Sequence[BytesIO | File] | BytesIO | File | None = None,
        get_updated_esa_model: Sequence[BytesIO | File] | BytesIO | File | None = None,
        get_xml_output_file: Sequence[BytesIO | File] | BytesIO | File | None = None) -> Callable[[_F], _F]:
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

def mock_ETABSConnection(
        results: Mapping[str, list[Any]] | Callable[[str, list[Any]], list[Any]] | None = None) -> Callable[[_F], _F]:
    """Decorator factory that answers the calls on the live ETABS connection while the decorated test runs: connect() needs no platform, worker or token, and each call, such as sap.FrameObj.GetPoints(name, '', ''), is answered from `results` instead of ETABS.

    :param results: the result list of each call by its member path ("FrameObj.GetPoints": out-values first, the status code last), or a function of the path and the list of the call's arguments that returns it. A path that is not given, and every call when `results` is None, answers [0]. As from the live connection, a call that has no out-values returns its status code alone.

    Example::

        @mock_ETABSConnection({'FrameObj.AddByCoord': ['B1', 0]})
        def test_my_app(self):
            ...
    """
