"""Word templates filled by the platform with text tags and images."""

import os
from abc import ABC, abstractmethod
from collections.abc import Iterable, Sequence
from hadrel.core import File
from io import BytesIO
from typing import Any, BinaryIO, Self

__all__ = ['render_word_file', 'WordFileComponent', 'WordFileImage', 'WordFileResult', 'WordFileTag', 'WordFileTemplate']

class WordFileComponent(ABC):
    """The base of what goes into a Word template at the tag `identifier`."""
    identifier: str
    @abstractmethod
    def __init__(self, identifier: str) -> None: ...
    @abstractmethod
    def _serialize(self) -> dict[str, Any]:
        """The component as its one member of the template's tag table, keyed by its identifier."""

class WordFileTag(WordFileComponent):
    """A value placed at the tag `identifier` of a Word template. The value travels as JSON: a text, a number, a boolean, None, or a list or mapping of these."""
    value: object
    def __init__(self, identifier: str, value: object) -> None: ...
    def _serialize(self) -> dict[str, Any]: ...

class WordFileImage(WordFileComponent):
    """An image placed at the tag `identifier` of a Word template, `width` and `height` in points. With neither size the image keeps the size of its file; with one, the other follows the aspect ratio; with both, both are used."""
    file_content: str
    width: int | None
    height: int | None
    def __init__(self, file: BinaryIO, identifier: str, width: int | None = None, height: int | None = None) -> None: ...
    @staticmethod
    def _get_file_content(file: BinaryIO) -> str:
        """The base64 text of the whole stream, whatever its position; the stream is left where it was."""
    @classmethod
    def from_path(cls, file_path: str | bytes | os.PathLike[str] | os.PathLike[bytes], identifier: str, width: int | None = None, height: int | None = None) -> Self:
        """An image of the file at `file_path`."""
    def _serialize(self) -> dict[str, Any]: ...

def render_word_file(template: BinaryIO, components: Iterable[WordFileComponent]) -> File:
    """Has the platform fill the Word document `template` (a .docx stream, sent whole) with the tags and images of `components` and returns the filled document as a File, downloaded when it is read.

    Example::

        with open('template.docx', 'rb') as template:
            report = render_word_file(template, [WordFileTag('project', 'Bridge'),
                                                 WordFileImage.from_path('plot.png', 'figure', width=300)])

    :raises ValueError: an identifier cannot be a tag name
    :raises WordFileError: two components share an identifier, or the template is faulty
    """

class WordFileTemplate:
    """A Word template with its components; `render` has the platform fill it and keeps the filled document as `result`.

    Using `render_word_file` is advised: it downloads the document only when it is read.
    """
    _file: BytesIO
    _components: Sequence[WordFileComponent]
    _result: WordFileResult | None
    def __init__(self, file: BytesIO, components: Sequence[WordFileComponent]) -> None: ...
    @classmethod
    def from_path(cls, file_path: str | bytes | os.PathLike[str] | os.PathLike[bytes], components: Sequence[WordFileComponent]) -> Self:
        """A template of the document at `file_path` (complete path including extension), read into memory."""
    def render(self) -> WordFileResult:
        """Has the platform fill the template, downloads the filled document and returns (and keeps) it.

        :raises ValueError: an identifier cannot be a tag name
        :raises WordFileError: two components share an identifier, or the template is faulty
        """
    @property
    def result(self) -> WordFileResult:
        """The result of the last rendering."""

class WordFileResult:
    """A filled Word document, held in memory."""
    _file_content: bytes | None
    def __init__(self, *, file_content: bytes | None = None) -> None: ...
    @property
    def file_content(self) -> bytes:
        """The bytes of the filled document."""

def _create_fill_word_file_request_body(template: BinaryIO, components: Iterable[WordFileComponent]) -> dict[str, Any]:
    """The request of the fill service: the stored payload of template and tags, and the place of the result."""

def _call_fill_word_file_addon(body: dict[str, Any]) -> None:
    """Runs the fill service with the request `body`."""
