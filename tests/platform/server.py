"""A small HTTP server on 127.0.0.1 that plays the platform in tests.

Routes map a method and a path to a handler; every request is recorded so that
tests can check what the SDK sent (path, query, headers, body). It speaks
HTTP/1.1 and keeps connections open as a real platform does, and counts the
connections it accepted, so that tests and benchmarks see how the SDK reuses them.
"""

from __future__ import annotations

import contextlib
import email.parser
import json
import re
import selectors
import socket
import threading
from dataclasses import dataclass, field
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from typing import Callable
from urllib.parse import parse_qs, urlsplit


@dataclass
class Request:
    method: str
    path: str
    query: dict[str, list[str]]
    headers: dict[str, str]
    body: bytes
    path_params: dict[str, str] = field(default_factory=dict)

    def json(self):
        return json.loads(self.body)

    def form(self) -> dict[str, bytes]:
        """The members of a multipart form body, by name."""
        message = email.parser.BytesParser().parsebytes(
            b"Content-Type: " + self.headers["Content-Type"].encode() + b"\r\n\r\n" + self.body)
        return {part.get_param("name", header="content-disposition"): part.get_payload(decode=True)
                for part in message.get_payload()}


@dataclass
class Response:
    status: int = 200
    body: bytes = b""
    headers: dict[str, str] = field(default_factory=dict)

    @classmethod
    def json(cls, value, status: int = 200) -> "Response":
        return cls(status, json.dumps(value).encode(), {"Content-Type": "application/json"})


@dataclass
class Cut:
    """A connection closed without an answer, after `after` bytes of the request body."""

    after: int


Handler = Callable[[Request], Response]


class LoopbackPlatform:
    def __init__(self) -> None:
        self.routes: list[tuple[str, re.Pattern, Handler]] = []
        self.requests: list[Request] = []
        self._failures: list[tuple[str, re.Pattern, list[Response | Cut]]] = []
        self.connections_opened = 0
        self._open_connections: set[socket.socket] = set()
        self._lock = threading.Lock()
        self._server = ThreadingHTTPServer(("127.0.0.1", 0), self._handler_class())
        # stop() wakes the serving thread through this pair: it waits for nothing else, and
        # no poll interval has to run out.
        self._stopping, self._stop_signal = socket.socketpair()
        self._thread = threading.Thread(target=self._serve, daemon=True)

    @property
    def url(self) -> str:
        host, port = self._server.server_address[:2]
        return f"http://{host}:{port}"

    def route(self, method: str, path: str, handler: Handler | Response) -> None:
        """Answers `method path` with the handler's response (or a fixed one).

        `{name}` in the path matches one segment, handed over in `request.path_params`;
        a later route for the same path wins.
        """
        self.routes.insert(0, (method, _pattern(path), handler if callable(handler) else (lambda _request: handler)))

    def fail_next(self, method: str, path: str, *failures: Response | Cut) -> None:
        """The next requests to `method path` meet these failures, one each, before the route
        does: a Response is answered in the route's place, a Cut ends the connection."""
        self._failures.append((method, _pattern(path), list(failures)))

    def _next_failure(self, method: str, path: str) -> Response | Cut | None:
        for failure_method, pattern, failures in self._failures:
            if failure_method == method and failures and pattern.match(path):
                return failures.pop(0)
        return None

    def _find(self, method: str, path: str) -> tuple[Handler | None, dict[str, str]]:
        for route_method, pattern, handler in self.routes:
            match = pattern.match(path) if route_method == method else None
            if match:
                return handler, match.groupdict()
        return None, {}

    def start(self) -> "LoopbackPlatform":
        self._thread.start()
        return self

    def _serve(self) -> None:
        with selectors.DefaultSelector() as selector:
            selector.register(self._server.socket, selectors.EVENT_READ)
            selector.register(self._stop_signal, selectors.EVENT_READ)
            while all(key.fileobj is not self._stop_signal for key, _ in selector.select()):
                self._server.handle_request()

    def stop(self) -> None:
        if self._stopping.fileno() < 0:  # stopped already: a test may stop it before its fixture does
            return
        self._stopping.send(b"stop")
        self._thread.join()
        self._server.server_close()
        self._stopping.close()
        self._stop_signal.close()
        # Kept-alive connections would hold their handler threads until the client let go.
        with self._lock:
            for connection in self._open_connections:
                with contextlib.suppress(OSError):  # the client may have closed it already
                    connection.shutdown(socket.SHUT_RDWR)

    def _handler_class(self):
        platform = self

        class _Handler(BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"
            # Headers and body leave in two writes; with Nagle's algorithm the second
            # would wait for the client's delayed acknowledgement of the first.
            disable_nagle_algorithm = True

            def setup(self) -> None:
                super().setup()
                with platform._lock:
                    platform.connections_opened += 1
                    platform._open_connections.add(self.connection)

            def handle(self) -> None:
                # A client may hang up before it has read its answer, or while the server
                # stops: tests do both on purpose, and neither is a fault of the server.
                with contextlib.suppress(BrokenPipeError, ConnectionResetError):
                    super().handle()

            def finish(self) -> None:
                with platform._lock:
                    platform._open_connections.discard(self.connection)
                super().finish()

            def _body(self, failure: Response | Cut | None) -> bytes:
                if self.headers.get("Transfer-Encoding", "").lower() != "chunked":
                    length = int(self.headers.get("Content-Length") or 0)
                    if isinstance(failure, Cut):
                        length = min(length, failure.after)
                    return self.rfile.read(length) if length else b""
                chunks = []
                while size := int(self.rfile.readline().split(b";")[0], 16):
                    chunks.append(self.rfile.read(size))
                    self.rfile.readline()
                while self.rfile.readline() not in (b"\r\n", b"\n", b""):  # trailers
                    pass
                return b"".join(chunks)

            def _serve(self) -> None:
                parts = urlsplit(self.path)
                failure = platform._next_failure(self.command, parts.path)
                request = Request(
                    self.command,
                    parts.path,
                    parse_qs(parts.query, keep_blank_values=True),
                    dict(self.headers.items()),
                    self._body(failure),
                )
                platform.requests.append(request)
                if isinstance(failure, Cut):
                    self.close_connection = True
                    return
                handler, request.path_params = platform._find(self.command, parts.path)
                if failure is not None:
                    response = failure
                elif handler:
                    response = handler(request)
                else:
                    response = Response(404, b'{"detail": "Not found."}')
                self.send_response(response.status)
                for name, value in response.headers.items():
                    self.send_header(name, value)
                self.send_header("Content-Length", str(len(response.body)))
                self.end_headers()
                self.wfile.write(response.body)

            do_GET = do_POST = do_PUT = do_PATCH = do_DELETE = _serve

            def log_message(self, *args) -> None:  # keep test output clean
                pass

        return _Handler


def _pattern(path: str) -> re.Pattern:
    """`path` as a pattern: `{name}` matches one segment."""
    return re.compile("^" + re.sub(r"\\{(\w+)\\}", r"(?P<\1>[^/]+)", re.escape(path)) + "$")
