"""Jobs on the platform's workers, worker sessions and the proxies of remote calls."""

import logging
import requests  # type: ignore[import-untyped]
from abc import ABC
from collections.abc import Iterator
from hadrel.external.program_job import _StreamedDict
from types import TracebackType
from typing import Any, NoReturn, Self

logger: logging.Logger

INLINE_SIZE_THRESHOLD_BYTES: int

TRANSPORT_INLINE: str

TRANSPORT_POINTER: str

_TERMINAL_STATUSES: frozenset[str]

_SESSION_LOST_ERROR_TYPE: str

_TIMEOUT_ERROR_TYPE: str

_CONTENT_VERSION_ERROR_TYPE: str

_LICENSE_ERROR_TYPE: str

def _raise_for_status(response: requests.Response) -> NoReturn:
    """Raises the SDK error for a worker API reply with an unexpected status: by the error type it carries first, then by its status."""

def _content_size(content: dict[str, Any]) -> int:
    """The size in bytes of the content's JSON text as it travels."""

def _upload_job_content(upload_url: str, upload_data: dict[str, Any], content: dict[str, Any]) -> None:
    """Posts the content's JSON text to the job's presigned storage link as the form member 'file', beside the form fields `upload_data`; raises ValueError unless the storage accepts it (204)."""

def _extract_result(response_data: dict[str, Any]) -> dict[str, Any] | _StreamedDict:
    """The worker's result content of a successful job reply: the inline mapping, or a streamed dictionary over the document that a result pointer links to."""

def _worker_poll_wait_times() -> Iterator[float]:
    """A fresh, endless sequence of the waits in seconds between two polls."""

class _WorkerJob:
    """One job for a worker kind: its content travels inline, or through storage when it is larger than INLINE_SIZE_THRESHOLD_BYTES; the job is polled until it ends and its reply mapped to the worker's result or an SDK error."""
    _worker_kind: str
    _content: dict[str, Any]
    _version: int
    def __init__(self, worker_kind: str, content: dict[str, Any], *, version: int = 1) -> None: ...
    def run(self, *, timeout: int = 25, session_id: str | None = None) -> dict[str, Any] | _StreamedDict:
        """Runs the job, pinned to the worker session `session_id` when given, and returns the worker's result content: a mapping, or a streamed dictionary for a result held in storage. Raises TimeoutError when the job has not ended within `timeout` seconds."""
    def _poll_until_terminal(self, polling_url: str, headers: dict[str, str], timeout: int) -> dict[str, Any] | _StreamedDict:
        """Polls the job until it reaches a terminal status and maps that reply."""
    def _map_response(self, response_data: dict[str, Any]) -> dict[str, Any] | _StreamedDict:
        """The result of a successful terminal job reply; the SDK error of any other."""

class _WorkerSession(ABC):
    """A session that binds one worker of a kind, so that every job of the session runs on that worker, one after the other.

    Use it as a context manager: entering binds a worker (open), leaving releases it (close), also when the block raises. `timeout` bounds the binding and is the default time-out of each job.

    :raises ConnectionError: no worker of the kind is available to this app
    :raises TimeoutError: no worker was bound, or a job did not end, in time
    :raises WorkerSessionError: the bound worker was lost; the session cannot be resumed
    """
    _worker_kind: str
    _content_version: int
    _session_id: str | None
    _closed: bool
    _timeout: int
    def __init__(self, worker_kind: str | None = None, *, content_version: int | None = None, timeout: int = 25) -> None: ...
    def open(self) -> str:
        """Binds a worker of the session's kind and returns the session's id. A session that is open already releases its worker first."""
    @property
    def id(self) -> str:
        """The id of the open session; ValueError while it is not open."""
    def _execute(self, content: dict[str, Any], timeout: int | None = None) -> dict[str, Any] | _StreamedDict:
        """Runs one job with the JSON-ready `content` on the bound worker and returns the worker's result content; `timeout` defaults to the session's."""
    def close(self) -> None:
        """Releases the bound worker. Safe to call any number of times; a failure is logged, never raised."""
    @staticmethod
    def _poll_session_until_bound(polling_url: str, headers: dict[str, str], timeout: int) -> str:
        """Polls a pending bind until a worker is bound and returns the session's id."""
    def __enter__(self) -> Self: ...
    def __exit__(self, exc_type: type[BaseException] | None, exc_value: BaseException | None, traceback: TracebackType | None) -> None: ...

class _RemoteProxy:
    """A member path of a remote object, built by attribute access; calling it sends the call through the dispatcher."""
    _dispatcher: Any
    _path: tuple[str, ...]
    def __init__(self, dispatcher: Any, path: tuple[str, ...] = ()) -> None: ...
    def __getattr__(self, name: str) -> Self:
        """The path extended by `name`, as a new proxy of the same class."""
    def __call__(self, *args: Any) -> Any:
        """Sends the call with its positional arguments and returns the dispatcher's result."""

class _SessionProxy:
    """The root object of a remote program: it fronts a worker session and offers its life cycle (open, close, id and the with-block). A subclass supplies _dispatch_call and the entry to its member chains."""
    _session: _WorkerSession
    def __init__(self, session: _WorkerSession) -> None: ...
    def open(self) -> str:
        """Binds the session's worker and returns the session's id."""
    def close(self) -> None:
        """Releases the session's worker; safe to call any number of times."""
    @property
    def id(self) -> str:
        """The id of the open session."""
    def __enter__(self) -> Self: ...
    def __exit__(self, exc_type: type[BaseException] | None, exc_value: BaseException | None, traceback: TracebackType | None) -> None: ...
