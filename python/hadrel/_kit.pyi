"""Private: exposes the class kit to the tests."""

from abc import ABC, abstractmethod
from enum import Enum
from typing import Any, ClassVar, Dict, List, Sequence

class Color(Enum):
    """Colours, a plain enum."""
    RED = 'red'
    GREEN = 'green'

class Unit(str, Enum):
    MM = 'mm'
    M = 'm'
    def __repr__(self): ...
    def __str__(self): ...

class Level(int, Enum):
    LOW = 1
    HIGH = 10
    def __repr__(self): ...

def function(name: Any, signature: Any, names: Any = None):
    """A function with the given signature whose body returns the arguments it received."""

def functions(pairs: Any, /):
    """One echoing function per (name, signature) pair, made in the probe module."""

def wraps(wrapped: Any, /):
    """A kit wrapper of `wrapped` whose body returns the arguments it received."""

def nest(depth: Any, /):
    """Recurses `depth` deep in C++ and returns `depth`."""

def paint(color: Any = ..., /, *, finish: Any = ...): ...

class Shape(ABC):
    """A named shape; subclasses give its kind and area."""
    unit: ClassVar[str]
    class Fill(Enum):
        SOLID = 'solid'
        HATCHED = 'hatched'
    def __init__(self, *, ui_name: Any, name: Any = None, visible: Any = True) -> None: ...
    @property
    @abstractmethod
    def kind(self) -> str:
        """What the shape is."""
    @abstractmethod
    def area(self, scale: float = 1.0) -> float:
        """Area of the shape times `scale`."""
    def describe(self): ...
    @property
    def visible(self) -> bool:
        """Whether the shape is shown."""
    @visible.setter
    def visible(self, value: bool) -> None: ...
    @classmethod
    def create(cls, ui_name: Any, /, **options: Any): ...
    @staticmethod
    def scaled(value: Any, /, factor: Any = 2): ...
    def __repr__(self): ...

class Record:
    """Named fields read and written as attributes."""
    __hash__: ClassVar[None]  # type: ignore[assignment]
    def __init__(self, /, **fields: Any) -> None: ...
    def __getattr__(self, name: Any): ...
    def __setattr__(self, name: Any, value: Any): ...
    def __iter__(self): ...
    def __eq__(self, other: Any): ...
    def __repr__(self): ...

def make_class(name: Any, bases: Any = ..., metaclass: Any = None, attrs: Any = None):
    """A class from the given bases, metaclass and namespace items, in their order."""

def warn(message: Any, category: Any = ..., stacklevel: Any = 1): ...

def log(level: Any, message: Any): ...

def raise_from(error_type: Any, message: Any, action: Any): ...

def raise_from_none(error_type: Any, message: Any, action: Any): ...

def with_manager(manager: Any, action: Any = None, *, raise_type: Any = None): ...

def unpack_pair(value: Any): ...

def time_now(): ...

def monotonic(): ...

def sleep(seconds: Any): ...

def number_text(value: Any, /): ...

def b64encode(data: Any, /): ...

def b64decode(text: Any, /): ...

def gzip_compress(data: Any, /): ...

def gzip_decompress(data: Any, /): ...

def iso_text(value: Any, /): ...

def datetime_from_iso(text: Any, /): ...

def ordered(): ...

target: str

read_while_loading: str

made_with_shared_state: int

def read_target():
    """The module's `target`, read through a kit::ModuleName."""

def read_name(module: Any, attribute: Any):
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
    def _serialize(self) -> Dict[str, Any]: ...

class Part(Base):
    """A part of a numbered object."""
    def __init__(self, object_id: int, name: str, size: float, parent: 'Part' | None = None, kind: 'Part.Kind' | None = None, children: Sequence['Part'] = ..., grade: Grade | None = None, grades: Sequence[Grade] = ..., *, tags: list | None = None, note: str | None = None) -> None:
        """Do not use this __init__ directly."""
    @property
    def parent(self) -> Any:
        """The parent part, if any."""
    @property
    def children(self) -> List['Part']: ...
    def _serialize_properties(self) -> dict: ...
    class Kind(int, Enum):
        SOLID = 0
        HOLLOW = 1
        COMPOSED = 4
        def __repr__(self): ...
    def describe(self) -> str: ...

class Blend(Base):
    """A mix of grades."""
    def __init__(self, object_id: int, name: str, shares: Dict[Grade, float]) -> None: ...
    @property
    def shares(self) -> Dict[Grade, float]:
        """The share of each grade."""
    def _serialize_properties(self) -> dict: ...

class Panel(ABC):
    """A numbered panel of some kind."""
    @abstractmethod
    def __init__(self, id_: int, class_: str) -> None: ...
    @property
    def id(self) -> int: ...
    def _serialize(self) -> dict: ...

class SquarePanel(Panel):
    def __init__(self, id_: int, class_: str, corners: list | None = None) -> None: ...

class Entry:
    def __init__(self, label: str, name: str | None = None) -> None: ...
    def _entry(self, path: str, **__: Any) -> dict: ...

def declare_record(name: Any, signature: Any, kept: Any = ..., keep: Any = 'private', base: Any = None):
    """A class from one row; `kept` holds (parameter, 'base' | 'public' | 'private' | 'list') pairs."""

def declare_records(tag: Any, count: Any):
    """Declares `count` classes from rows, each with parameters of its own named after `tag`."""

def declare_by_hand(tag: Any, count: Any):
    """Declares the classes of declare_records with hand-written bodies."""

def declare_enums(tag: Any, count: Any, from_table: Any):
    """Declares `count` enums of three members, from a table or from Python values."""

def write_base64_member(analysis: Any, w: Any, key: Any, input_file: Any):
    """Writes `input_file` into the job text `w` as the member `key` of base64 text."""

def input_file_by_links(path: Any, document: Any, as_file: Any):
    """The input file that the template job at `path` makes of `document`, sent as a temporary file."""

def input_file_by_json(path: Any, document: Any, as_file: Any):
    """The input file that the template job at `path` makes of `document`, sent as JSON."""

def input_file_compressed(path: Any, document: Any, as_file: Any):
    """The input file that the template job at `path` makes of `document`, sent as gzip+base64 JSON."""

def xml_events(stream: Any):
    """Every event of the document in the binary stream: ("start", tag, [(name, value), ...], text before it) or ("end", tag, text before it)."""

def xml_document(source: Any):
    """The document element of a binary stream, a str or bytes, with its whole tree."""

def xml_subtrees(stream: Any, local: Any, handle: Any):
    """Builds every element whose local name is `local`, one subtree at a time, and calls handle(element) at its end (an inner one while the outer one is still being built); returns how many were handed out."""

def xml_count(stream: Any):
    """The number of elements of the document in the binary stream, read with nothing built."""
