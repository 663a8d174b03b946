"""The platform's resources and its REST client."""

import datetime
import logging
from collections.abc import Callable, Iterable, Iterator, Mapping, Sequence
from typing import Any, BinaryIO, ClassVar, Literal, Self, TextIO, TypeVar

from hadrel.core import Color, File
from munch import Munch  # type: ignore[import-untyped]

_F = TypeVar("_F", bound=Callable[..., Any])
_T = TypeVar("_T")

logger: logging.Logger
_DEFAULT_PAGINATION_LIMIT: int
_REQUEST_TIMEOUT: int
_PRIVILEGED_PARAM_DESCRIPTION: str

def _serialize_target(fun: Callable[..., Any], args: Sequence[Any], kwargs: Mapping[str, Any]) -> str:
    """The cache key of a call of `fun` with `args` (the client first) and `kwargs`."""

def _memoize(fun: _F) -> _F:
    """Decorator of the client's read operations: answers a call equal to a recent one from the job's cache."""

def _iter_paginated_response(f: Callable[..., tuple[int, Sequence[_T]]], **kwargs: Any) -> Iterator[_T]:
    """Iterates the items of every page of the paged listing `f`, called with `kwargs` plus `limit` and `offset`; the next page is asked for when the items of the last are used up."""

class FileResource:
    """File resource stored in the file manager.

    .. warning:: Do not instantiate this class directly, it is returned in the params when using a hadrel.parametrization.FileField or hadrel.parametrization.MultiFileField.
    """
    def __init__(self, workspace_id: int, source_id: int, api: _API | None = None) -> None: ...
    @property
    def file(self) -> File:
        """Returns the File object (URL-file) attached to the resource."""
    @property
    def filename(self) -> str:
        """Returns the filename of the resource (API call required!)."""
    def open(self, encoding: str | None = None) -> TextIO:
        """::version(v14.27.0)

        Open the file in text mode directly.

            .. code-block:: python

                with file_resource.open() as f:
                    content = f.read()

        :param encoding: Text encoding (default: system encoding)
        :return: Text file-like object
        """
    def open_binary(self) -> BinaryIO:
        """::version(v14.27.0)

        Open the file in binary mode directly.

            .. code-block:: python

                with file_resource.open_binary() as f:
                    content = f.read()

        :return: Binary file-like object
        """

class _FileResource:
    source_id: int
    scope: str
    entity_id: int | None
    filename: str
    def __init__(self, *, source_id: int, scope: str, entity_id: int | None, filename: str) -> None: ...
    @classmethod
    def _from_json(cls, source_id: int, response_json: Mapping[str, Any]) -> Self: ...

class User:
    """User information.

    .. warning:: Do not instantiate this class directly, it is created by the API.
    """
    id: int
    first_name: str
    last_name: str
    email: str
    job_title: str
    def __init__(self, api: _API, *, id_: int, first_name: str, last_name: str, email: str, job_title: str,
                 **_kwargs: Any) -> None: ...
    @classmethod
    def _from_json(cls, api: _API, response_json: dict[str, Any]) -> Self: ...
    def __eq__(self, other: object) -> bool: ...
    __hash__: ClassVar[None]  # type: ignore[assignment]  # pyright: ignore[reportIncompatibleMethodOverride]
    @property
    def full_name(self) -> str:
        """The first name, one blank and the last name."""

class Label:
    """::version(v14.9.0)

    .. warning:: Do not instantiate this class directly, it is created by the API.
    """
    id: int
    name: str
    description: str
    color: Color
    def __init__(self, api: _API, id_: int, name: str, description: str, color: str, **_kwargs: Any) -> None: ...
    @classmethod
    def _from_json(cls, api: _API, response_json: dict[str, Any]) -> Self: ...
    def __repr__(self) -> str: ...
    def __eq__(self, other: object) -> bool: ...
    __hash__: ClassVar[None]  # type: ignore[assignment]  # pyright: ignore[reportIncompatibleMethodOverride]

class App:
    """::version(v14.9.0)

    .. warning:: Do not instantiate this class directly, it is created by the API.
    """
    id: int
    name: str
    def __init__(self, api: _API, id_: int, name: str, **_kwargs: Any) -> None: ...
    @classmethod
    def _from_json(cls, api: _API, response_json: dict[str, Any]) -> Self: ...
    def __repr__(self) -> str: ...
    def __eq__(self, other: object) -> bool: ...
    __hash__: ClassVar[None]  # type: ignore[assignment]  # pyright: ignore[reportIncompatibleMethodOverride]

class AppVersion:
    """::version(v14.9.0)

    .. warning:: Do not instantiate this class directly, it is created by the API.
    """
    id: int
    tag: str
    status: str
    app_type: str
    sdk_version: str
    python_version: str
    created_at: str
    def __init__(self, api: _API, id_: int, tag: str, status: str, app_type: str, sdk_version: str,
                 python_version: str, created_at: str, **_kwargs: Any) -> None: ...
    @classmethod
    def _from_json(cls, api: _API, response_json: dict[str, Any]) -> Self: ...
    def __repr__(self) -> str: ...
    def __eq__(self, other: object) -> bool: ...
    __hash__: ClassVar[None]  # type: ignore[assignment]  # pyright: ignore[reportIncompatibleMethodOverride]

class EntityType:
    """.. warning:: Do not instantiate this class directly, it is created by the API."""
    id: int
    name: str
    def __init__(self, api: _API, id_: int, class_name: str, **_kwargs: Any) -> None: ...
    @classmethod
    def _from_json(cls, api: _API, response_json: dict[str, Any]) -> Self: ...
    def __repr__(self) -> str: ...
    def __eq__(self, other: object) -> bool: ...
    __hash__: ClassVar[None]  # type: ignore[assignment]  # pyright: ignore[reportIncompatibleMethodOverride]

class _ResolvedEntity:
    """Entity that has been resolved through a get-request. Can be done both with or without params. """
    name: str
    id: int
    entity_type: EntityType
    def __init__(self, api: _API, name: str, id_: int, entity_type: EntityType, params: Munch | None = None,
                 summary: Munch | None = None) -> None: ...
    @classmethod
    def from_json(cls, response_json: Mapping[str, Any], *, api: _API, workspace_id: int) -> Self:
        """The entity of one entity object of a read reply, its stored params and summary converted."""
    def __repr__(self) -> str: ...
    @property
    def last_saved_params(self) -> Munch:
        """The params of the last saved revision; AttributeError when the read did not carry them."""
    @property
    def last_saved_summary(self) -> Munch:
        """The summary of the last saved revision; AttributeError when the read did not carry it."""

class EntityRevision:
    """.. warning:: Do not instantiate this class directly, it is created by the API.

    :param params: stored params in the entity's revision.
    :param created_date: date(time) of creation of the entity's revision.
    :param previous_revision_id: id of the chronologically previous revision (for diffing), or None if this is the first revision.
    """
    id: int
    params: Munch
    created_date: datetime.datetime
    previous_revision_id: int | None
    def __init__(self, api: _API, id_: int, params: Munch, created_date: datetime.datetime,
                 previous_revision_id: int | None = None) -> None: ...
    @classmethod
    def _from_json(cls, response_json: Mapping[str, Any], *, api: _API, workspace_id: int, entity_id: int) -> Self: ...
    def __repr__(self) -> str: ...

class Entity:
    """.. warning:: Do not instantiate this class directly, it is created by the API."""
    def __init__(self, api: _API, workspace_id: int, origin_id: int, operations: Sequence[tuple[str, bool]],
                 resolved: _ResolvedEntity | None = None) -> None: ...
    @classmethod
    def _from_resolved(cls, resolved: _ResolvedEntity, *, workspace_id: int) -> Self: ...
    @property
    def id(self) -> int:
        """id of the entity."""
    @property
    def name(self) -> str:
        """Name of the entity."""
    @property
    def entity_type(self) -> EntityType:
        """EntityType of the entity."""
    @property
    def last_saved_params(self) -> Munch:
        """Get the params of the last saved entity revision. """
    @property
    def last_saved_summary(self) -> Munch:
        """Get the summary of the last saved entity revision. """
    def parent(self, *, privileged: bool = False) -> Entity:
        """Get the parent of the entity.

        :param privileged: bypass the user access restrictions managed by the admin of an application.

            .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may
              leak (for instance by including data in a view). Please consider the following when using this flag:

              - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.
              - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.

            API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in hadrel.config.toml. 
            This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using
            the API module within a HADREL app and within the context of the current workspace.
        """
    def __repr__(self) -> str: ...
    def _resolve(self, *, include_params: bool) -> _ResolvedEntity: ...
    def children(self, *, include_params: bool = True, entity_type_names: Sequence[str] | None = None,
                 privileged: bool = False) -> EntityList:
        """Get the child entities.

        :param include_params: True to include the parameters of the child entities.
        :param entity_type_names: Only filters the entities of the defined type(s) (default = None, returns all).

        :param privileged: bypass the user access restrictions managed by the admin of an application.

            .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may
              leak (for instance by including data in a view). Please consider the following when using this flag:

              - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.
              - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.

            API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in hadrel.config.toml. 
            This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using
            the API module within a HADREL app and within the context of the current workspace.
        """
    def siblings(self, *, include_params: bool = True, entity_type_names: Sequence[str] | None = None,
                 privileged: bool = False) -> EntityList:
        """Get the sibling entities.

        :param include_params: True to include the parameters of the sibling entities.
        :param entity_type_names: Only filters the entities of the defined type(s) (default = None, returns all).

        :param privileged: bypass the user access restrictions managed by the admin of an application.

            .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may
              leak (for instance by including data in a view). Please consider the following when using this flag:

              - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.
              - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.

            API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in hadrel.config.toml. 
            This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using
            the API module within a HADREL app and within the context of the current workspace.
        """
    def revisions(self) -> EntityRevisionList:
        """Get all revisions of the entity. """
    def get_file(self) -> File:
        """Get the file of the entity.

        :return: File object (SourceType.URL)
        :raises ValueError: if file does not have a file associated with it.
        """
    def create_child(self, entity_type_name: str, name: str, *, params: Mapping[str, Any] | None = None,
                     privileged: bool = False, workspace_id: int | None = None, filename: str | None = None,
                     **kwargs: Any) -> Entity:
        """Create a child entity with given name and type.

        .. warning:: It is currently not possible to create a file-type entity
        .. warning:: Be aware that changes made using this method might not be reflected in subsequent API calls (e.g. 
            API.get_entity_children) within the same job because of internal caching.

        :param entity_type_name: type of the entity to be created (type must be a child-type of the parent entity).
        :param name: name of the entity to be created.
        :param params: params to be stored on the newly created entity.

        :param privileged: bypass the user access restrictions managed by the admin of an application.

            .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may
              leak (for instance by including data in a view). Please consider the following when using this flag:

              - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.
              - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.

            API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in hadrel.config.toml. 
            This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using
            the API module within a HADREL app and within the context of the current workspace.
        """
    def delete(self, *, privileged: bool = False) -> None:
        """Delete the entity.


        :param privileged: bypass the user access restrictions managed by the admin of an application.

            .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may
              leak (for instance by including data in a view). Please consider the following when using this flag:

              - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.
              - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.

            API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in hadrel.config.toml. 
            This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using
            the API module within a HADREL app and within the context of the current workspace.
        """
    def set_params(self, params: Mapping[str, Any], *, privileged: bool = False) -> Entity:
        """Create a new revision of the entity, storing given params.

        .. warning:: Be aware that changes made using this method might not be reflected in subsequent API calls (e.g. 
            Entity.last_saved_params) within the same job because of memoization.

        :param params: params to be stored on the newly created entity revision.

        :param privileged: bypass the user access restrictions managed by the admin of an application.

            .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may
              leak (for instance by including data in a view). Please consider the following when using this flag:

              - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.
              - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.

            API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in hadrel.config.toml. 
            This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using
            the API module within a HADREL app and within the context of the current workspace.
        """
    def rename(self, name: str, *, privileged: bool = False) -> Entity:
        """Rename the entity (creates a revision).

        .. warning:: Be aware that changes made using this method might not be reflected in subsequent API calls (e.g. 
            Entity.name) within the same job because of memoization.

        :param name: name of the newly created entity revision.

        :param privileged: bypass the user access restrictions managed by the admin of an application.

            .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may
              leak (for instance by including data in a view). Please consider the following when using this flag:

              - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.
              - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.

            API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in hadrel.config.toml. 
            This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using
            the API module within a HADREL app and within the context of the current workspace.
        """
    def compute(self, method_name: str, *, params: Mapping[str, Any], timeout: int | None = None) -> dict[str, Any]:
        """::version(v14.12.0)

        Run a callable entity controller method (view-method, button-method, step-method or preprocess-method) and
        return the result.

        :param method_name: Name of the controller method to call
        :param params: Params to call the method with
        :param timeout: Maximum job duration after which it will time out
        :return: Return value of the controller method
        """

class Workspace:
    """::version(v14.9.0)

    .. warning:: Do not instantiate this class directly, it is created by the API.

    Can be used to fetch additional data within the given workspace.

        .. code-block:: python

            workspace = API().get_workspace(workspace_id)
            for entity in workspace.get_root_entities():
                ...
            for entity_type in workspace.get_entity_types():
                ...
    """
    id: int
    name: str
    description: str
    visibility: str
    created_at: str
    updated_at: str
    is_archived: bool
    app: App | None
    app_version: AppVersion | None
    labels: list[Label]
    def __init__(self, api: _API, id_: int, name: str, description: str, visibility: str, created_at: str,
                 updated_at: str, is_archived: bool, app: dict[str, Any] | None, app_version: dict[str, Any] | None,
                 labels: Sequence[dict[str, Any]] | None, **kwargs: Any) -> None: ...
    @classmethod
    def _from_json(cls, api: _API, response_json: dict[str, Any]) -> Self: ...
    def __repr__(self) -> str: ...
    def __eq__(self, other: object) -> bool: ...
    __hash__: ClassVar[None]  # type: ignore[assignment]  # pyright: ignore[reportIncompatibleMethodOverride]
    def get_root_entities(self, *, include_params: bool = True, entity_type_names: Sequence[str] | None = None,
                          privileged: bool = False) -> EntityList:
        """Get the root entities.

        :param include_params: True to include the parameters of the root entities.
        :param entity_type_names: Only filters the entities of the defined type(s) (default = None, returns all).

        :param privileged: bypass the user access restrictions managed by the admin of an application.

            .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may
              leak (for instance by including data in a view). Please consider the following when using this flag:

              - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.
              - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.

            API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in hadrel.config.toml. 
            This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using
            the API module within a HADREL app and within the context of the current workspace.
        """
    def get_entity(self, id_: int, privileged: bool = False) -> Entity:
        """Get the entity with given id.

        :param id_: entity_id

        :param privileged: bypass the user access restrictions managed by the admin of an application.

            .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may
              leak (for instance by including data in a view). Please consider the following when using this flag:

              - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.
              - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.

            API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in hadrel.config.toml. 
            This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using
            the API module within a HADREL app and within the context of the current workspace.
        """
    def get_entity_types(self) -> EntityTypeList:
        """Get the entity types in the workspace. """
    def get_entity_type(self, id_: int) -> EntityType:
        """Get the entity type with given id in the workspace. """
    def entity_compute(self, *, entity_id: int, method_name: str, params: Mapping[str, Any],
                       timeout: int | None = None) -> dict[str, Any]:
        """::version(v14.12.0)

        Run a callable controller method (view, button, step or preprocess method) of an entity in this workspace.

        :param entity_id: id of the entity.
        :param method_name: name of the controller method.
        :param params: params to call the method with.
        :param timeout: maximum duration of the computation in seconds (default: 15 seconds of waiting).
        :return: the return value of the method
        """

class EntityList:
    """.. warning:: Do not instantiate this class directly, it is created by the API.

    Object which resembles a list of Entity objects.

    Most commonly used list operations are supported:

    .. code-block:: python

        # indexing
        children[0]
        children[-1]

        # length
        len(children)

        # for loops
        for child in children:
            # perform operation on child
    """
    def __init__(self, api: _API, workspace_id: int, relation: Literal['children', 'siblings', 'root', 'types'], origin: Entity | None,
                 entity_type_names: Sequence[str] | None, include_params: bool, *,
                 privileged: bool = False) -> None: ...
    def __len__(self) -> int:
        """Do a paginated request to retrieve the count"""
    def __getitem__(self, index: int) -> Entity:
        """Do a paginated request to retrieve with specific limit and offset to retrieve the resource at an index"""
    def __iter__(self) -> Iterator[Entity]:
        """Create an iterator of a paginated request"""
    def _resolve(self, *, include_params: bool, limit: int, offset: int) -> tuple[int, list[Entity]]: ...

class EntityRevisionList:
    """.. warning:: Do not instantiate this class directly, it is created by the API.

    Object which resembles a list of EntityRevision objects.

    Most commonly used list operations are supported:

    .. code-block:: python

        # indexing
        revisions[0]
        revisions[-1]

        # length
        len(revisions)

        # for loops
        for revision in revisions:
            # perform operation on revision
    """
    def __init__(self, api: _API, entity: Entity, *, privileged: bool = False) -> None: ...
    def __len__(self) -> int:
        """Do a paginated request to retrieve the count"""
    def __getitem__(self, index: int) -> EntityRevision:
        """Do a paginated request to retrieve with specific limit and offset to retrieve the resource at an index"""
    def __iter__(self) -> Iterator[EntityRevision]:
        """Create an iterator of a paginated request"""
    def _resolve(self, *, limit: int, offset: int, include_params: bool = True,
                 **kwargs: Any) -> tuple[int, list[EntityRevision]]: ...

class EntityTypeList:
    """::version(v14.9.0)

    .. warning:: Do not instantiate this class directly, it is created by the API.

    Object which resembles a list of EntityType objects.

    Most commonly used list operations are supported:

    .. code-block:: python

        # indexing
        entity_types[0]
        entity_types[-1]

        # length
        len(entity_types)

        # for loops
        for entity_type in entity_types:
            # perform operation on entity_type
    """
    def __init__(self, api: _API, workspace_id: int) -> None: ...
    def __len__(self) -> int:
        """Do a paginated request to retrieve the count"""
    def __getitem__(self, index: int) -> EntityType:
        """Do a paginated request to retrieve with specific limit and offset to retrieve the resource at an index"""
    def __iter__(self) -> Iterator[EntityType]:
        """Create an iterator of a paginated request"""
    def _resolve(self, *, limit: int, offset: int) -> tuple[int, list[EntityType]]: ...

class WorkspaceList:
    """::version(v14.9.0)

    .. warning:: Do not instantiate this class directly, it is created by the API.

    Object which resembles a list of Workspace objects.

    Most commonly used list operations are supported:

    .. code-block:: python

        # indexing
        workspaces[0]
        workspaces[-1]

        # length
        len(workspaces)

        # for loops
        for workspace in workspaces:
            # perform operation on workspace
    """
    def __init__(self, api: _API, app_name: str | None = None, include_archived: bool = False) -> None: ...
    def __len__(self) -> int:
        """Do a paginated request to retrieve the count"""
    def __getitem__(self, index: int) -> Workspace:
        """Do a paginated request to retrieve with specific limit and offset to retrieve the resource at an index"""
    def __iter__(self) -> Iterator[Workspace]:
        """Create an iterator of a paginated request"""
    def _resolve(self, *, limit: int, offset: int, include_archived: bool = False, app_name: str | None = None,
                 **kwargs: Any) -> tuple[int, list[Workspace]]: ...

class Job:
    """::version(v14.12.0)

    .. warning:: Do not instantiate this class directly, it is created by the API.
    """
    id: int
    def __init__(self, api: _API, workspace_id: int, id_: int) -> None: ...
    def __repr__(self) -> str: ...
    def __eq__(self, other: object) -> bool: ...
    __hash__: ClassVar[None]  # type: ignore[assignment]  # pyright: ignore[reportIncompatibleMethodOverride]
    def get_result(self, *, timeout: int = 15) -> dict[str, Any]:
        """Obtain the job result.

        :param timeout: maximum time to wait for the result, in seconds.

        :return: the job result

        :raises TimeoutError: if the timeout is exceeded
        """
    def _parse_result(self, result: Mapping[str, Any]) -> dict[str, Any]: ...

class _ConversationExchange:
    prompt: Sequence[Mapping[str, Any]]
    response: Sequence[Mapping[str, Any]] | None
    def __init__(self, prompt: Sequence[Mapping[str, Any]], response: Sequence[Mapping[str, Any]] | None) -> None: ...
    @classmethod
    def from_json(cls, response_json: Mapping[str, Any]) -> Self:
        """The exchange of one exchange object of the platform: its prompt and its response."""
    def to_llm_format(self) -> list[dict[str, str]]:
        """The exchange as two chat messages: the user's prompt, then the assistant's response ("" while unanswered)."""

class ChatConversation:
    """::version(v14.21.0)

    .. warning:: Do not instantiate this class directly, it is created by the API.
    """
    def __init__(self, *, api: _API, workspace_id: int, entity_id: int, latest_exchange_id: int) -> None: ...
    def __repr__(self) -> str: ...
    def get_messages(self) -> list[dict[str, str]]:
        """Get the full history of the conversation as a list of messages.

        .. code-block:: python

            [
                {
                    "role": "user",  # user | assistant
                    "content": "...",  # the actual message
                },
                ...
            ]
        """
    def _set_response(self, response: str | Iterable[str]) -> None: ...
    def _list_exchanges(self) -> Iterator[_ConversationExchange]: ...

class _API:
    """The platform's REST client, made with a token and the base URL of the REST API."""
    host: str
    def __init__(self, token: str, host: str) -> None: ...
    @property
    def _token_type(self) -> str:
        """'hdrl_access_token' for a personal access token, else 'app_token'."""
    def __del__(self) -> None: ...
    def _generate_temporary_file_urls(self, file_name: str = '',
                                      view_type: str | None = None) -> tuple[str, dict[str, Any], str]: ...
    def _upload_temporary_file(self, file: BinaryIO, file_name: str = '', view_type: str | None = None) -> str: ...
    def _entity_query_params(self, *, include_params: bool, privileged: bool,
                             entity_type_names: Sequence[str] | None = None, limit: int | None = None,
                             offset: int | None = None) -> dict[str, Any]: ...
    def _privileged_query_params(self, privileged: bool) -> dict[str, str]: ...
    def _request_entity(self, *, workspace_id: int, entity_id: int, include_params: bool,
                        privileged: bool) -> _ResolvedEntity:
        """The entity `entity_id` of the workspace, resolved."""
    def _request_parent_entity(self, *, workspace_id: int, entity_id: int, include_params: bool,
                               privileged: bool) -> _ResolvedEntity:
        """The parent of the entity `entity_id`, resolved."""
    def _request_children_entities(self, *, workspace_id: int, entity_id: int, entity_type_names: Sequence[str] | None,
                                   include_params: bool, privileged: bool, limit: int,
                                   offset: int) -> tuple[int, list[_ResolvedEntity]]:
        """One page of the child entities of `entity_id`: (count, entities)."""
    def _request_sibling_entities(self, *, workspace_id: int, entity_id: int, entity_type_names: Sequence[str] | None,
                                  include_params: bool, privileged: bool, limit: int,
                                  offset: int) -> tuple[int, list[_ResolvedEntity]]:
        """One page of the sibling entities of `entity_id`: (count, entities)."""
    def _request_root_entities(self, *, workspace_id: int, entity_type_names: Sequence[str] | None,
                               include_params: bool, privileged: bool, limit: int,
                               offset: int) -> tuple[int, list[_ResolvedEntity]]:
        """One page of the root entities of the workspace: (count, entities)."""
    def _request_entity_revisions(self, *, workspace_id: int, entity_id: int, include_params: bool, privileged: bool,
                                  limit: int, offset: int) -> tuple[int, list[EntityRevision]]:
        """One page of the revisions of the entity `entity_id`: (count, revisions)."""
    def _request_entities_by_type(self, *, workspace_id: int, entity_type_id: int, include_params: bool,
                                  privileged: bool, limit: int, offset: int) -> tuple[int, list[_ResolvedEntity]]:
        """One page of the entities of the entity type `entity_type_id`: (count, entities)."""
    def get_entity(self, id_: int, *, privileged: bool = False, workspace_id: int | None = None) -> Entity:
        """Get the entity with given id; it is read when its data is first used.

        :param id_: entity_id
        :param workspace_id: the workspace of the entities (default = the workspace of the running app).

        :param privileged: bypass the user access restrictions managed by the admin of an application.

            .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may
              leak (for instance by including data in a view). Please consider the following when using this flag:

              - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.
              - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.

            API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in hadrel.config.toml. 
            This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using
            the API module within a HADREL app and within the context of the current workspace.
        """
    def get_root_entities(self, *, include_params: bool = True, entity_type_names: Sequence[str] | None = None,
                          privileged: bool = False, workspace_id: int | None = None) -> EntityList:
        """Get the root entities of the workspace.

        :param include_params: True to include the parameters of the entities.
        :param entity_type_names: Only filters the entities of the defined type(s) (default = None, returns all).
        :param workspace_id: the workspace of the entities (default = the workspace of the running app).

        :param privileged: bypass the user access restrictions managed by the admin of an application.

            .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may
              leak (for instance by including data in a view). Please consider the following when using this flag:

              - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.
              - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.

            API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in hadrel.config.toml. 
            This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using
            the API module within a HADREL app and within the context of the current workspace.
        """
    def get_entity_parent(self, entity_id: int, *, privileged: bool = False, workspace_id: int | None = None) -> Entity:
        """Get the parent of the entity with given id.

        :param entity_id: entity_id
        :param workspace_id: the workspace of the entities (default = the workspace of the running app).

        :param privileged: bypass the user access restrictions managed by the admin of an application.

            .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may
              leak (for instance by including data in a view). Please consider the following when using this flag:

              - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.
              - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.

            API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in hadrel.config.toml. 
            This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using
            the API module within a HADREL app and within the context of the current workspace.
        """
    def get_entity_children(self, entity_id: int, *, include_params: bool = True,
                            entity_type_names: Sequence[str] | None = None, privileged: bool = False,
                            workspace_id: int | None = None) -> EntityList:
        """Get the child entities of the entity with given id.

        :param entity_id: entity_id
        :param include_params: True to include the parameters of the entities.
        :param entity_type_names: Only filters the entities of the defined type(s) (default = None, returns all).
        :param workspace_id: the workspace of the entities (default = the workspace of the running app).

        :param privileged: bypass the user access restrictions managed by the admin of an application.

            .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may
              leak (for instance by including data in a view). Please consider the following when using this flag:

              - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.
              - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.

            API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in hadrel.config.toml. 
            This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using
            the API module within a HADREL app and within the context of the current workspace.
        """
    def get_entity_siblings(self, entity_id: int, *, include_params: bool = True,
                            entity_type_names: Sequence[str] | None = None, privileged: bool = False,
                            workspace_id: int | None = None) -> EntityList:
        """Get the sibling entities of the entity with given id.

        :param entity_id: entity_id
        :param include_params: True to include the parameters of the entities.
        :param entity_type_names: Only filters the entities of the defined type(s) (default = None, returns all).
        :param workspace_id: the workspace of the entities (default = the workspace of the running app).

        :param privileged: bypass the user access restrictions managed by the admin of an application.

            .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may
              leak (for instance by including data in a view). Please consider the following when using this flag:

              - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.
              - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.

            API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in hadrel.config.toml. 
            This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using
            the API module within a HADREL app and within the context of the current workspace.
        """
    def get_entity_revisions(self, entity_id: int, *, privileged: bool = False,
                             workspace_id: int | None = None) -> EntityRevisionList:
        """Get the revisions of the entity with given id.

        :param entity_id: entity_id
        :param workspace_id: the workspace of the entities (default = the workspace of the running app).

        :param privileged: bypass the user access restrictions managed by the admin of an application.

            .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may
              leak (for instance by including data in a view). Please consider the following when using this flag:

              - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.
              - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.

            API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in hadrel.config.toml. 
            This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using
            the API module within a HADREL app and within the context of the current workspace.
        """
    def get_entities_by_type(self, entity_type_name: str, *, include_params: bool = True, privileged: bool = False,
                             workspace_id: int | None = None) -> EntityList:
        """Get all entities of the entity type with given name.

        :param entity_type_name: name of the entity type.
        :param include_params: True to include the parameters of the entities.
        :param workspace_id: the workspace of the entities (default = the workspace of the running app).

        :param privileged: bypass the user access restrictions managed by the admin of an application.

            .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may
              leak (for instance by including data in a view). Please consider the following when using this flag:

              - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.
              - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.

            API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in hadrel.config.toml. 
            This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using
            the API module within a HADREL app and within the context of the current workspace.
        """
    def create_child_entity(self, parent_entity_id: int, entity_type_name: str, name: str, *,
                            params: Mapping[str, Any] | None = None, privileged: bool = False,
                            workspace_id: int | None = None, filename: str | None = None, **kwargs: Any) -> Entity:
        """Create a child entity with given name and type.

        .. warning:: It is currently not possible to create a file-type entity
        .. warning:: Be aware that changes made using this method might not be reflected in subsequent API calls (e.g. 
            API.get_entity) within the same job because of memoization.

        :param parent_entity_id: id of the entity under which the child is created.
        :param entity_type_name: type of the entity to be created (type must be a child-type of the parent entity).
        :param name: name of the entity to be created.
        :param params: params to be stored on the newly created entity.
        :param workspace_id: the workspace (default = the workspace of the running app).

        :param privileged: bypass the user access restrictions managed by the admin of an application.

            .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may
              leak (for instance by including data in a view). Please consider the following when using this flag:

              - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.
              - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.

            API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in hadrel.config.toml. 
            This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using
            the API module within a HADREL app and within the context of the current workspace.
        """
    def delete_entity(self, entity_id: int, *, privileged: bool = False, workspace_id: int | None = None) -> None:
        """Delete the entity with given id.

        :param entity_id: entity_id
        :param workspace_id: the workspace (default = the workspace of the running app).

        :param privileged: bypass the user access restrictions managed by the admin of an application.

            .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may
              leak (for instance by including data in a view). Please consider the following when using this flag:

              - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.
              - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.

            API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in hadrel.config.toml. 
            This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using
            the API module within a HADREL app and within the context of the current workspace.
        """
    def set_entity_params(self, entity_id: int, params: Mapping[str, Any], *, privileged: bool = False,
                          workspace_id: int | None = None) -> Entity:
        """Create a new revision of the entity, storing given params.

        .. warning:: Be aware that changes made using this method might not be reflected in subsequent API calls (e.g. 
            API.get_entity) within the same job because of memoization.

        :param entity_id: entity_id
        :param params: params to be stored on the newly created entity revision.
        :param workspace_id: the workspace (default = the workspace of the running app).

        :param privileged: bypass the user access restrictions managed by the admin of an application.

            .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may
              leak (for instance by including data in a view). Please consider the following when using this flag:

              - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.
              - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.

            API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in hadrel.config.toml. 
            This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using
            the API module within a HADREL app and within the context of the current workspace.
        """
    def rename_entity(self, entity_id: int, name: str, *, privileged: bool = False,
                      workspace_id: int | None = None) -> Entity:
        """Rename the entity (creates a revision).

        .. warning:: Be aware that changes made using this method might not be reflected in subsequent API calls (e.g. 
            API.get_entity) within the same job because of memoization.

        :param entity_id: entity_id
        :param name: name of the newly created entity revision.
        :param workspace_id: the workspace (default = the workspace of the running app).

        :param privileged: bypass the user access restrictions managed by the admin of an application.

            .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may
              leak (for instance by including data in a view). Please consider the following when using this flag:

              - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.
              - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.

            API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in hadrel.config.toml. 
            This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using
            the API module within a HADREL app and within the context of the current workspace.
        """
    def generate_upload_url(self, entity_type_name: str, *, privileged: bool = False,
                            workspace_id: int | None = None) -> dict[str, Any]:
        """Get the data with which a file is uploaded along with the creation of a child entity of the given type, so that app code need not know the platform's endpoints. Any other use is discouraged.

        :param entity_type_name: type of the entity that the file goes with.
        :param workspace_id: the workspace (default = the workspace of the running app).

        :param privileged: bypass the user access restrictions managed by the admin of an application.

            .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may
              leak (for instance by including data in a view). Please consider the following when using this flag:

              - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.
              - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.

            API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in hadrel.config.toml. 
            This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using
            the API module within a HADREL app and within the context of the current workspace.
        """
    def get_entity_type(self, id_: int, *, workspace_id: int | None = None) -> EntityType:
        """Get the entity type with given id.

        :param id_: entity_type_id
        :param workspace_id: the workspace (default = the workspace of the running app).
        """
    def get_entity_types(self, *, workspace_id: int | None = None) -> EntityTypeList:
        """Get the entity types of the workspace; they are read when the list is first used.

        :param workspace_id: the workspace (default = the workspace of the running app).
        """
    def _request_app_id(self, app_name: str) -> int:
        """The id of the first app named exactly `app_name`."""
    def _request_entity_type(self, *, workspace_id: int, entity_type_id: int) -> EntityType:
        """The entity type `entity_type_id` of the workspace."""
    def _request_entity_types(self, *, workspace_id: int, limit: int, offset: int) -> tuple[int, list[EntityType]]:
        """One page of the entity types of the workspace: (count, entity types)."""
    def _request_entity_type_id(self, workspace_id: int, entity_type_name: str) -> int:
        """The id of the first entity type of the workspace named exactly `entity_type_name`."""
    def _request_apps(self, *, limit: int, offset: int, search: str | None = None) -> tuple[int, list[App]]:
        """One page of the apps, narrowed by `search` when it is given: (count, apps)."""
    def get_current_user(self) -> User:
        """Get the user on whose behalf the client calls. """
    def _get_current_user(self) -> User: ...
    def get_workspaces(self, *, app_name: str | None = None, include_archived: bool = False) -> WorkspaceList:
        """Get the workspaces (requires a token set on the API class).

        :param app_name: only the workspaces of the app with this name.
        :param include_archived: include archived workspaces (permitted only for organisation administrators).
        """
    def get_workspace(self, id_: int) -> Workspace:
        """Get the workspace with given id (requires a token set on the API class).

        :param id_: workspace_id
        """
    def _request_workspace(self, *, workspace_id: int) -> Workspace: ...
    def _request_workspaces(self, *, limit: int, offset: int, include_archived: bool,
                            app_name: str | None) -> tuple[int, list[Workspace]]: ...
    def get_entity_file(self, entity_id: int, *, privileged: bool = False, workspace_id: int | None = None) -> File:
        """Get the file of the entity.

        :param entity_id: id of the entity.
        :param workspace_id: id of the workspace (default: the workspace of the app).
        :param privileged: bypass the user access restrictions managed by the admin of an application.

            .. warning:: If not used properly, (confidential) information which SHOULD NOT be accessible by a user may
              leak (for instance by including data in a view). Please consider the following when using this flag:

              - Make sure the app's admin is aware that the code circumvents certain permissions at specific places.
              - Make sure to test the implementation thoroughly, to ensure no confidential data is leaked.

            API calls can only bypass the restrictions if the key `enable_privileged_api` is set to true in hadrel.config.toml. 
            This is to provide an additional layer of security / awareness. Restrictions can only be bypassed when using
            the API module within a HADREL app and within the context of the current workspace.

        :return: File object (SourceType.URL)
        :raises ValueError: if file does not have a file associated with it.
        """
    def _get_file_resource(self, *, workspace_id: int, source_id: int) -> _FileResource: ...
    def _get_file_by_source_id(self, *, workspace_id: int, source_id: int) -> File: ...
    def entity_compute(self, *, workspace_id: int, entity_id: int, method_name: str, params: Mapping[str, Any],
                       timeout: int | None = None) -> dict[str, Any]:
        """Runs a callable controller method (view, button, step or preprocess method) of an entity on the platform and returns its result; `timeout` is the job's maximum duration and the wait for it in seconds (15 seconds of waiting when not given)."""
    def _create_entity_job(self, workspace_id: int, entity_id: int, method_name: str, params: Mapping[str, Any],
                           timeout: int | None = None) -> Job: ...
    def _get_job(self, job_id: int) -> dict[str, Any]: ...
    def _get_conversation(self, latest_exchange_id: int, *, workspace_id: int | None = None,
                          entity_id: int | None = None) -> ChatConversation: ...
    def _list_conversation_exchanges(self, *, workspace_id: int, entity_id: int, limit: int, offset: int,
                                     latest_exchange_id: int) -> tuple[int, list[_ConversationExchange]]: ...
    def _update_conversation_exchange(self, message: str, *, workspace_id: int, entity_id: int,
                                      exchange_id: int) -> None: ...
    def _oauth2_integration_rotate_access_token(self, integration_name: str) -> str:
        """A new access token of the OAuth2 integration `integration_name` of the app's configuration file."""

class API(_API):
    """The platform's REST client.

    Inside an app, API() uses the running job's host and token. With a personal access token, API(token=...) acts with that user's rights; outside the platform, also give the host name of the installation as `environment`.
    """
    def __init__(self, environment: str | None = None, token: str | None = None) -> None: ...
