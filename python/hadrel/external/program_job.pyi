"""The base of the analyses that run an outside program on a worker through a platform job."""

import logging
from abc import ABC
from collections.abc import ItemsView, Iterator, KeysView, Mapping
from hadrel.core import File, _SerializableObject
from io import BytesIO
from typing import Any, BinaryIO, ClassVar, TextIO

logger: logging.Logger

RESULT_CONTENT_NOT_PRESENT: str

_dseries_exception_map: Mapping[str, tuple[str, type[Exception]]]

_BASE64_MIN_DECODE_CHUNK: int

class _JobContent(_SerializableObject):
    """The input of one job: a mapping given whole, or made of keyword arguments."""
    _data: dict[str, Any]
    def __init__(self, _dict: dict[str, Any] | None = None, **kwargs: Any) -> None: ...
    def _serialize(self) -> dict[str, Any]:
        """The content's mapping itself, not a copy."""

class _StreamedDict:
    """A read-only dictionary over one JSON object kept in a File, too large to load at once.

    Lookups parse the whole document; stream_dict_value and get_value_as_file read one string value piece by piece without loading the document.
    """
    _file: File
    _encoding: str
    def __init__(self, file: File, encoding: str = 'utf-8') -> None: ...
    @classmethod
    def from_url(cls, url: str, encoding: str = 'utf-8') -> _StreamedDict:
        """A dictionary over a copy of the JSON document at the URL."""
    @classmethod
    def from_dict(cls, d: Mapping[str, Any], encoding: str = 'utf-8') -> _StreamedDict:
        """A dictionary over the mapping written as JSON text (pure ASCII, a colon right after each key)."""
    @property
    def encoding(self) -> str:
        """The text encoding of the document."""
    def keys(self) -> KeysView[str]:
        """The top-level keys in document order; the document is parsed for the first call only."""
    def __contains__(self, item: object) -> bool: ...
    def __getitem__(self, item: str) -> Any: ...
    def get(self, key: str, default: Any = None) -> Any:
        """The value of `key`, or `default` when the document has no such key."""
    def items(self) -> ItemsView[str, Any]:
        """The (key, value) pairs of the whole document, parsed anew."""
    def to_dict(self) -> dict[str, Any]:
        """The whole document as a new mapping."""
    def stream_dict_value(self, key: str, *, buffer_size: int = 65536) -> Iterator[str]:
        """The text between the quotation marks of the first string value written under `key` anywhere in the document, in pieces of at most `buffer_size` bytes, read lazily; escape sequences are not undone."""
    def get_value_as_file(self, key: str, *, base64_decode: bool = True, decompress: bool = False) -> File | None:
        """The string value of `key` decoded into a new File: base64-decoded, then inflated from gzip when `decompress` is set. None (with an error logged) when the value cannot be found or decoded."""
    @classmethod
    def _stream_between_strings(cls, file: BinaryIO, string_from: bytes, string_to: bytes | None = None, *, start: int = 0, buffer_size: int = 65536) -> Iterator[bytes]:
        """The bytes after the first `string_from` at or after `start` and before the next `string_to` (or the end), in pieces of at most `buffer_size` bytes, read lazily."""
    @staticmethod
    def _find_word_position(file: BinaryIO, word: bytes, *, start: int = 0, buffer_size: int = 65536) -> int:
        """The absolute offset of the first occurrence of `word` read from `start` on, or -1."""

class ExternalProgram(ABC):
    """The base of the analyses that run an outside program on a worker through a platform job.

    A subclass names its worker queue and content version, supplies its job content through _generate_job_content (a mapping) or _write_job_content (streamed, with _multipart_job_content set), may translate worker failures in _handle_execution_error, and reads its results through _get_result.
    """
    _multipart_job_content: ClassVar[bool]
    _queue_name: str
    _result_content: dict[str, Any] | _StreamedDict | None
    _version: int
    def __init__(self, queue_name: str, version: int) -> None: ...
    @property
    def _job_content(self) -> dict[str, Any]:
        """A new mapping of the generated content followed by its version, on every read."""
    def _generate_job_content(self) -> _JobContent:
        """The job content of an analysis whose content is a mapping; its subclass supplies it."""
    def _write_job_content(self, w: TextIO) -> None:
        """Writes the members of a streamed job content, without the enclosing braces, into the text stream `w`; the subclass supplies it."""
    def _get_job_content(self, timeout: int) -> File | dict[str, Any]:
        """The content to upload: a new local File of streamed JSON, or a mapping, each ending in the version and the execution time-out."""
    @staticmethod
    def _upload_job_content(upload_url: str, upload_data: dict[str, Any], job_content: File | dict[str, Any]) -> None:
        """Posts the job content to the job's presigned storage link as a form upload; raises ValueError unless the storage accepts it (204)."""
    def _handle_execution_error(self, message: str) -> None:
        """Called with the worker's message when a job failed; a subclass raises its own error here."""
    def _handle_generic_error(self, message: str, status: str) -> None:
        """Raises the error that every worker's failure message or job status maps to, if any."""
    def execute(self, timeout: int = 25) -> None:
        """Runs the analysis on a worker and waits for its result, at most `timeout` seconds once the job has started; the worker gets the same number as its time budget.

        :raises ConnectionError: no worker for the program can be reached
        :raises ExecutionError: the worker could not complete the analysis
        :raises TimeoutError: the analysis took longer than `timeout` seconds
        """
    def _get_result_content(self) -> dict[str, Any] | _StreamedDict:
        """The result of the last successful execute; ValueError before there is one."""
    def _get_result(self, key: str, *, as_file: bool, base64_decode: bool = True) -> BytesIO | File | None:
        """The file stored under `key` in the result: from a streamed result with `as_file` a new File decoded piece by piece, otherwise an in-memory stream of the decoded value; None when the value is empty."""
    @staticmethod
    def _write_file_content_to_file(file_to: TextIO, file_from: BinaryIO, *, encoding: str = 'utf-8', base64_encoding: bool = False) -> None:
        """Copies the whole binary stream `file_from` into the text stream `file_to` in chunks, as base64 text when `base64_encoding` is set; `file_from` is left where it was."""

def _get_file_body(file_content: str, encoding: str = 'utf-8') -> BytesIO | None:
    """The file whose base64 text `file_content` is, as a new in-memory stream at its start; None (with an error logged) when the text is empty."""

def _get_dseries_file_body(result_content: Mapping[str, Any], extension: str) -> BytesIO | None:
    """The file of a D-series result with the given extension (the first of its 'files' that has it), or its single 'body'; None (with an error logged) when there is no such file."""

class OAuth2Integration:
    """An OAuth2 integration of the app, named as in the app's configuration file.

    Example::

        integration = hadrel.external.OAuth2Integration('my-integration')
        token = integration.get_access_token()

    The token is meant for requests to the host of that integration.
    """
    _name: str
    def __init__(self, name: str) -> None: ...
    def get_access_token(self) -> str:
        """A fresh access token of the integration, obtained from the platform.

        :raises PermissionDeniedError: the user still has to log in to the integration
        :raises ResourceNotFoundError: the app has no integration of that name
        :raises PreconditionFailedError: the integration is not assigned to this app
        """
