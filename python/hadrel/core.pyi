"""The SDK's core services: job context, files, colours and shared helpers."""

import collections
import os
import requests  # type: ignore[import-untyped]
from abc import ABC
from enum import Enum
from typing import Any, BinaryIO, Callable, ClassVar, Dict, Iterator, Literal, Mapping, Sequence, TextIO, TypeVar
from typing import Self

from hadrel.result import _ButtonResult
from hadrel.views import _SubResult

_F = TypeVar("_F", bound=Callable[..., Any])
_T = TypeVar("_T", bound=type)
_M = TypeVar("_M", bound="_OrderedClass")

class _OrderedClass(type):
    """Metaclass whose classes list the names of their class body, in definition order, in `__fields__`."""
    __fields__: tuple[str, ...]
    @staticmethod
    def __new__(mcs: type[_M], name: str, bases: tuple[type, ...], namespace: dict[str, Any], /, **kwargs: Any) -> _M: ...

def _removed_argument_deprecation(argument_name: str, *, argument_index: int, upgrade_id: int) -> Callable[[_F], _F]:
    """Decorator factory for a constructor that still accepts the removed argument `argument_name` (at position `argument_index`, the receiver being 0): passing it issues a DeprecationWarning that names upgrade instruction `upgrade_id`; every argument is passed on unchanged."""

class Color:
    """A colour of red, green and blue components, each an integer from 0 to 255."""
    def __init__(self, r: int, g: int, b: int) -> None: ...
    def __repr__(self) -> str: ...
    def __eq__(self, other: object) -> bool: ...
    def __hash__(self) -> int: ...
    @property
    def rgb(self) -> tuple[int, int, int]:
        """The components as a tuple (r, g, b)."""
    @property
    def hex(self) -> str:
        """The colour as hexadecimal text, '#rrggbb'."""
    @classmethod
    def from_hex(cls, code: str) -> Self:
        """Makes a colour from hexadecimal text such as '#ff8000' (the '#' may be left out)."""
    @property
    def vuraroru(self) -> int:
        """The colour code of the D-series programs: red + 256 * green + 65536 * blue."""
    @classmethod
    def from_vuraroru(cls, code: int) -> Self:
        """Makes a colour from a colour code of the D-series programs (red + 256 * green + 65536 * blue)."""
    @classmethod
    def random(cls) -> Self:
        """A new colour of random components, drawn from the random module."""
    @classmethod
    def white(cls) -> Self:
        """A new white colour."""
    @classmethod
    def black(cls) -> Self:
        """A new black colour."""
    @classmethod
    def hadrel_black(cls) -> Self:
        """A new colour of the platform's own near-black, '#222222'."""

ISCLOSE_RTOL: float

ISCLOSE_ATOL: float

class _EntityTypeSettings:
    """Settings of one form-definition pass, handed unchanged to every form element."""
    section_expansion_setting: str | None
    def __init__(self, *, section_expansion_setting: str | None = None) -> None: ...
    def __repr__(self) -> str: ...

class File:
    """A file whose content lies in memory, in a local file or behind a URL.

    File() makes a new, empty local file that is written through its first open() or open_binary(); File.from_data, File.from_path and File.from_url make files of existing content, which is read only when it is asked for.
    """
    class SourceType(Enum):
        """Where the content of a File lies."""
        DATA = 'data'
        PATH = 'path'
        URL = 'url'
    source: str | bytes
    def __init__(self) -> None: ...
    @classmethod
    def from_data(cls, data: str | bytes) -> Self:
        """A file holding the given bytes or text in memory."""
    @classmethod
    def from_path(cls, file_path: str | bytes | os.PathLike[str] | os.PathLike[bytes]) -> Self:
        """A file for a local path (text, bytes or path object); nothing is read now."""
    @classmethod
    def from_url(cls, url: str, headers: Mapping[str, str] | None = None) -> Self:
        """A file whose content lies at the URL, fetched with the given headers when it is first read; nothing is fetched now."""
    @property
    def source_type(self) -> File.SourceType:
        """Where the content lies: File.SourceType.DATA, PATH or URL."""
    def getvalue_binary(self) -> bytes:
        """The whole content as bytes."""
    def getvalue(self, encoding: str | None = 'utf-8') -> str:
        """The whole content as text."""
    def open_binary(self) -> BinaryIO:
        """A binary stream of the content from its start, to use in a with block, which closes it. The first opening of a new File() writes it instead."""
    def open(self, encoding: str | None = 'utf-8') -> TextIO:
        """A text stream of the content from its start, to use in a with block, which closes it. The first opening of a new File() writes it instead. Text is read as open() reads a local file: encoding None is the system's default, and newlines are universal."""
    def copy(self) -> File:
        """A new File holding the same content in memory, independent of this one."""
    def __getstate__(self) -> dict[str, Any]: ...
    def __setstate__(self, state: dict[str, Any]) -> None: ...
    def __repr__(self) -> str: ...

class _SerializableObject:
    """Base of objects that turn themselves into JSON-ready data through _serialize()."""
    def _serialize(self) -> Any:
        """The object as JSON-ready data; every subclass supplies its own."""

class _Context:
    """The context of the running platform job, read through class attributes.

    job_token, workspace_id and entity_id are set by the platform's app runtime and are None outside a job. session sends each request once; session_with_retries retries failed requests; session_with_retries_no_read retries too, but never a read that failed. api_local_cache holds the results of the API client's read requests.
    """
    job_token: ClassVar[str | None]
    workspace_id: ClassVar[int | None]
    entity_id: ClassVar[int | None]
    session: ClassVar[requests.Session]
    session_with_retries: ClassVar[requests.Session]
    session_with_retries_no_read: ClassVar[requests.Session]
    api_local_cache: ClassVar[collections.OrderedDict[Any, Any]]

def _url_slash(url: str) -> str:
    """The URL, ending in '/'."""

def _get_api_endpoint() -> str:
    """The base URL of the platform's REST API, ending in '/', from the environment variable HADREL_API_ENDPOINT or else API_HOST."""

def _get_requests_authorization_header(token: str) -> dict[str, str]:
    """The header that authorises a request with the token."""

def _get_requests_user_agent_header() -> dict[str, str]:
    """The header that names the SDK as the user agent."""

def _get_requests_headers(token: str) -> dict[str, str]:
    """The headers of a request to the platform: authorisation and user agent."""

def _get_wait_times_for_stepwise_polling(minimum_interval: float = 1.0) -> Iterator[float]:
    """An endless iterator of waits in seconds, growing step by step and never below minimum_interval; callers enforce their own time-out."""

class _MultipartEncoder:
    """A streaming multipart/form-data body: the form fields, then the stream's bytes from its current position as the part 'file'. Pass it as a request's data, with content_type as its Content-Type. The stream must be seekable: the body rewinds it to send itself again."""
    def __init__(self, fields: Mapping[str, str], stream: BinaryIO) -> None: ...
    @property
    def content_type(self) -> str:
        """The Content-Type of the body, with its boundary."""
    def __len__(self) -> int: ...
    def read(self, size: int | None = -1) -> bytes:
        """Up to size bytes of the body (all that is left when size is negative); b'' at the end."""
    def tell(self) -> int:
        """The position in the body: how many of its bytes have been read."""
    def seek(self, offset: int, whence: int = 0) -> int:
        """Moves to a byte offset of the body (from its start, the current position or its end) and returns it; reading goes on from there."""

class _Result(ABC):
    """Base of the results that view and button methods return."""

def _register_view_result_type(cls: _T) -> _T:
    """Registers a result class under its `_type`; returns the class, so it serves as a decorator."""

def _get_view_result_types() -> dict[str, type[_SubResult]]:
    """A new mapping from each view sub-result's type name to its class."""

def _register_button_result_type(cls: _T) -> _T:
    """Registers a result class under its `_type`; returns the class, so it serves as a decorator."""

def _get_button_result_types() -> dict[str, type[_ButtonResult]]:
    """A new mapping from each button result's type name to its class."""

def _post_on_addon_endpoint(path: str, body: dict[str, Any], timeout: int = 60, error_mapping: Mapping[str, type[Exception]] | None = None) -> dict[str, Any]:
    """Runs one job of a platform add-on service and waits for its end, at most `timeout` seconds; returns the job's result.

    `path` is the service's job path below the platform's API (such as 'fillspreadsheet/v2/jobs/'), `body` the JSON-ready request. `error_mapping` maps the names of errors that the service reports to the error class to raise for them, with the service's message.

    :raises EnvironmentError: outside a platform job
    :raises InternalError: the job could not run, failed with an error that is not mapped, or did not end in time
    """

def _validate_storage_scope(func: _F) -> _F:
    """Decorator of the storage operations: a call whose keyword `scope` is neither 'entity' nor 'workspace' raises ValueError before the operation runs."""

class Storage:
    """The app's file storage on the platform: files kept under a key, for the entity of the running job (scope 'entity') or for its workspace (scope 'workspace')."""
    def set(self, key: str, data: File, *, scope: Literal['entity', 'workspace'] = 'entity') -> None:
        """Stores the file `data` under `key`, replacing what was stored there."""
    def get(self, key: str, *, scope: Literal['entity', 'workspace'] = 'entity') -> File:
        """The file stored under `key`."""
    def delete(self, key: str, *, scope: Literal['entity', 'workspace'] = 'entity') -> None:
        """Removes the file stored under `key`."""
    def list(self, *, prefix: str | None = None, scope: Literal['entity', 'workspace'] = 'entity') -> Dict[str, File]:
        """The stored files whose key starts with `prefix` (all without), by key."""

class HadrelController:
    """Base class of an app's controller: the class that names the app's form (`parametrization`) and holds its view, button and params-from-file methods."""

class ParamsFromFile:
    """Declares a controller method that turns the file a user uploads when creating an entity into the entity's first params. The method is called with the file as the keyword `file` and returns a dict of params."""
    def __init__(self, *, file_types: Sequence[str] | None = None, max_size: int | None = None) -> None:
        """file_types: optional restriction to these file extensions, each with its leading dot.
        max_size: optional largest file size in bytes.
        """
    def __call__(self, method: Callable[..., Any]) -> Callable[..., dict[str, Any]]:
        """Applies the declaration to the method: returns the wrapper that stands in its place."""
    def _wrapper(self, *args: Any, **kwargs: Any) -> dict[str, Any]:
        """Calls the method as the platform does and returns its params in their stored form."""
