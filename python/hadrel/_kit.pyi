"""Private: exposes the class kit to the tests."""

import xml.etree.ElementTree as ET
from _typeshed import SupportsRead, SupportsWrite
from abc import ABC, abstractmethod
from typing_extensions import Buffer
from contextlib import AbstractContextManager
from datetime import date, datetime
from enum import Enum
from hadrel.core import File as File, _post_on_addon_endpoint as _post_on_addon_endpoint
from hadrel.platform_api import API as API
from io import BytesIO
from typing import Any, Callable, ClassVar, Iterable, Iterator, Literal, Mapping, Self, Sequence

_Keep = Literal['base', 'public', 'private', 'list']
_Echo = Callable[..., tuple[Any, ...]]
_XmlEvent = tuple[Literal['start'], str, list[tuple[str, str]], str] | tuple[Literal['end'], str, str]

class Color(Enum):
    """Colours, a plain enum."""
    RED = 'red'
    GREEN = 'green'

class Unit(str, Enum):
    MM = 'mm'
    M = 'm'
    def __new__(cls, value: object) -> Self: ...
    def __repr__(self): ...
    def __str__(self): ...

class Level(int, Enum):
    LOW = 1
    HIGH = 10
    def __new__(cls, value: object) -> Self: ...
    def __repr__(self): ...

def function(name: str, signature: str, names: Mapping[str, Any] | None = None) -> _Echo:
    """A function with the given signature whose body returns the arguments it received."""

def functions(pairs: Iterable[tuple[str, str]], /) -> list[_Echo]:
    """One echoing function per (name, signature) pair, made in the probe module."""

def wraps(wrapped: Callable[..., Any], /) -> _Echo:
    """A kit wrapper of `wrapped` whose body returns the arguments it received."""

def nest(depth: int, /) -> int:
    """Recurses `depth` deep in C++ and returns `depth`."""

DEFAULT_FINISH: object

def paint(color: Color = ..., /, *, finish: object = ...) -> tuple[Any, ...]: ...

class Shape(ABC):
    """A named shape; subclasses give its kind and area."""
    unit: ClassVar[str]
    class Fill(Enum):
        SOLID = 'solid'
        HATCHED = 'hatched'
    def __init__(self, *, ui_name: str, name: str | None = None, visible: bool = True) -> None: ...
    @property
    @abstractmethod
    def kind(self) -> str:
        """What the shape is."""
    @abstractmethod
    def area(self, scale: float = 1.0) -> float:
        """Area of the shape times `scale`."""
    def describe(self) -> str: ...
    @property
    def visible(self) -> bool:
        """Whether the shape is shown."""
    @visible.setter
    def visible(self, value: bool) -> None: ...
    @classmethod
    def create(cls, ui_name: str, /, **options: Any) -> Self: ...
    @staticmethod
    def scaled(value: Any, /, factor: Any = 2) -> Any: ...
    def __repr__(self) -> str: ...

class Record:
    """Named fields read and written as attributes."""
    __hash__: ClassVar[None]  # type: ignore[assignment]  # pyright: ignore[reportIncompatibleMethodOverride]
    def __init__(self, /, **fields: Any) -> None: ...
    def __getattr__(self, name: str) -> Any: ...
    def __setattr__(self, name: str, value: Any) -> None: ...
    def __iter__(self) -> Iterator[str]: ...
    def __eq__(self, other: object) -> bool: ...
    def __repr__(self) -> str: ...

def make_class(name: str, bases: Iterable[type] = ..., metaclass: type | None = None, attrs: Mapping[str, Any] | None = None) -> type:
    """A class from the given bases, metaclass and namespace items, in their order."""

def warn(message: str, category: type[Warning] = ..., stacklevel: int = 1) -> None: ...

def log(level: int, message: str) -> None: ...

def raise_from(error_type: type[BaseException], message: str, action: Callable[[], object]) -> None: ...

def raise_from_none(error_type: type[BaseException], message: str, action: Callable[[], object]) -> None: ...

def with_manager(manager: AbstractContextManager[Any], action: Callable[[Any], Any] | None = None, *, raise_type: type[BaseException] | None = None) -> Any: ...

def unpack_pair(value: Iterable[Any]) -> tuple[Any, Any]: ...

def time_now() -> float: ...

def monotonic() -> float: ...

def sleep(seconds: float) -> None: ...

def number_text(value: float, /) -> str: ...

def b64encode(data: Buffer, /) -> str: ...

def b64decode(text: str, /) -> bytes: ...

def gzip_compress(data: Buffer, /) -> bytes: ...

def gzip_decompress(data: Buffer, /) -> bytes: ...

def iso_text(value: date, /) -> str: ...

def datetime_from_iso(text: str, /) -> datetime: ...

def ordered() -> dict[str, int]: ...

target: str

read_while_loading: str

made_with_shared_state: int

def read_target() -> str:
    """The module's `target`, read through a kit::ModuleName."""

def read_name(module: str, attribute: str) -> Any:
    """module.<attribute>, read through kit::module_attribute."""

class Annex(Enum):
    NO_ANNEX = 'NoAnnex'
    BELGIUM = 'Belgian'

class Code(Enum):
    FIRST = 1
    SECOND = 2

class OtherCode(Enum):
    FIRST = 1
    SECOND = 2

class Base:
    """A numbered object."""
    def __init__(self, object_id: int, name: str) -> None: ...
    @property
    def object_id(self) -> int:
        """ID of the object."""
    @property
    def name(self) -> str:
        """Name of the object."""

class Grade:
    def __init__(self, object_id: int, name: str) -> None: ...
    def _serialize(self) -> dict[str, Any]: ...

class Part(Base):
    """A part of a numbered object."""
    def __init__(self, object_id: int, name: str, size: float, parent: Part | None = None, kind: Part.Kind | None = None, children: Sequence[Part] = ..., grade: Grade | None = None, grades: Sequence[Grade] = ..., *, tags: list[Any] | None = None, note: str | None = None) -> None:
        """Do not use this __init__ directly."""
    @property
    def parent(self) -> Part | None:
        """The parent part, if any."""
    @property
    def children(self) -> list[Part]: ...
    def _serialize_properties(self) -> dict[str, Any]: ...
    class Kind(int, Enum):
        SOLID = 0
        HOLLOW = 1
        COMPOSED = 4
        def __new__(cls, value: object) -> Self: ...
        def __repr__(self) -> str: ...
    def describe(self) -> str: ...

class Blend(Base):
    """A mix of grades."""
    def __init__(self, object_id: int, name: str, shares: Mapping[Grade, float]) -> None: ...
    @property
    def shares(self) -> dict[Grade, float]:
        """The share of each grade."""
    def _serialize_properties(self) -> dict[str, Any]: ...

class Panel(ABC):
    """A numbered panel of some kind."""
    @abstractmethod
    def __init__(self, id_: int, class_: str) -> None: ...
    @property
    def id(self) -> int: ...
    def _serialize(self) -> dict[str, Any]: ...

class SquarePanel(Panel):
    def __init__(self, id_: int, class_: str, corners: list[Any] | None = None) -> None: ...

class Entry:
    def __init__(self, label: str, name: str | None = None) -> None: ...
    def _entry(self, path: str, **__: Any) -> dict[str, Any]: ...

def declare_record(name: str, signature: str, kept: Iterable[tuple[str, _Keep]] = ..., keep: _Keep = 'private', base: str | None = None) -> type:
    """A class from one row; `kept` holds (parameter, 'base' | 'public' | 'private' | 'list') pairs."""

def declare_records(tag: str, count: int) -> None:
    """Declares `count` classes from rows, each with parameters of its own named after `tag`."""

def declare_by_hand(tag: str, count: int) -> None:
    """Declares the classes of declare_records with hand-written bodies."""

def declare_enums(tag: str, count: int, from_table: bool) -> None:
    """Declares `count` enums of three members, from a table or from Python values."""

def write_base64_member(analysis: Any, w: SupportsWrite[str], key: str, input_file: File | BytesIO) -> None:
    """Writes `input_file` into the job text `w` as the member `key` of base64 text."""

def input_file_by_links(path: str, document: Any, as_file: bool) -> File | BytesIO:
    """The input file that the template job at `path` makes of `document`, sent as a temporary file."""

def input_file_by_json(path: str, document: Any, as_file: bool) -> File | BytesIO:
    """The input file that the template job at `path` makes of `document`, sent as JSON."""

def input_file_compressed(path: str, document: Any, as_file: bool) -> File | BytesIO:
    """The input file that the template job at `path` makes of `document`, sent as gzip+base64 JSON."""

def xml_events(stream: SupportsRead[bytes]) -> list[_XmlEvent]:
    """Every event of the document in the binary stream: ("start", tag, [(name, value), ...], text before it) or ("end", tag, text before it)."""

def xml_document(source: SupportsRead[bytes] | str | bytes) -> ET.Element:
    """The document element of a binary stream, a str or bytes, with its whole tree."""

def xml_subtrees(stream: SupportsRead[bytes], local: str, handle: Callable[[ET.Element], object]) -> int:
    """Builds every element whose local name is `local`, one subtree at a time, and calls handle(element) at its end (an inner one while the outer one is still being built); returns how many were handed out."""

def xml_count(stream: SupportsRead[bytes]) -> int:
    """The number of elements of the document in the binary stream, read with nothing built."""
