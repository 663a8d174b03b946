"""The platform's document services, played as add-on jobs: spreadsheet
evaluation, spreadsheet template filling and Word template filling.

Workbooks and documents are zip archives, as the real formats are. A workbook
holds "workbook.json": sheets of cells ("B2" -> value), defined names
("rate" -> "Sheet1!B2"), formulas (a cell that holds the sum of others), the
names an evaluation reports and the macros (each a set of formulas run once).
A document holds "word/document.xml", whose "{{ tag }}" marks are filled.
"""

from __future__ import annotations

import base64
import io
import json
import re
import struct
import zipfile
import zlib
from dataclasses import asdict, dataclass, field
from typing import Any

from hadrel_test_addon_jobs import AddonFailure

EVALUATE = "evaluatespreadsheet/v3/jobs/"
FILL_SPREADSHEET = "fillspreadsheet/v2/jobs/"
FILL_WORD_FILE = "fillwordfile/v3/jobs/"


# ---- workbooks ---------------------------------------------------------------------------


@dataclass
class Workbook:
    sheets: dict[str, dict[str, Any]] = field(default_factory=lambda: {"Sheet1": {}})
    names: dict[str, str] = field(default_factory=dict)
    formulas: dict[str, list[str]] = field(default_factory=dict)
    outputs: list[str] = field(default_factory=list)
    macros: dict[str, dict[str, list[str]]] = field(default_factory=dict)
    macros_run: list[str] = field(default_factory=list)

    def to_bytes(self) -> bytes:
        buffer = io.BytesIO()
        with zipfile.ZipFile(buffer, "w") as archive:
            # A fixed time stamp: equal workbooks are equal bytes.
            archive.writestr(zipfile.ZipInfo("workbook.json", (2024, 1, 1, 0, 0, 0)), json.dumps(asdict(self)))
        return buffer.getvalue()

    @classmethod
    def from_bytes(cls, data: bytes) -> "Workbook":
        """The workbook in `data`; ValueError when it holds none."""
        try:
            with zipfile.ZipFile(io.BytesIO(data)) as archive:
                return cls(**json.loads(archive.read("workbook.json")))
        except (zipfile.BadZipFile, KeyError) as error:
            raise ValueError("not a workbook") from error

    def _cell(self, ref: str) -> tuple[dict, str]:
        sheet, _, cell = self.names.get(ref, ref).partition("!")
        if sheet not in self.sheets or not cell:
            raise KeyError(ref)
        return self.sheets[sheet], cell

    def get(self, ref: str) -> Any:
        cells, cell = self._cell(ref)
        return cells.get(cell)

    def set(self, ref: str, value: Any) -> None:
        cells, cell = self._cell(ref)
        cells[cell] = value

    def calculate(self, formulas: dict[str, list[str]] | None = None) -> None:
        for target, sources in (self.formulas if formulas is None else formulas).items():
            self.set(target, sum(float(self.get(source) or 0) for source in sources))

    def run(self, macro: str) -> None:
        self.calculate(self.macros[macro])
        self.macros_run.append(macro)


def column_offset(column: str, offset: int) -> str:
    """The column `offset` places right of `column` (B + 2 = D, Z + 1 = AA)."""
    number = 0
    for letter in column.upper():
        number = number * 26 + ord(letter) - ord("A") + 1
    number += offset
    letters = ""
    while number:
        number, rest = divmod(number - 1, 26)
        letters = chr(ord("A") + rest) + letters
    return letters


# ---- the spreadsheet services -----------------------------------------------------------


class SpreadsheetServices:
    def __init__(self, addon_jobs) -> None:
        self.addon_jobs = addon_jobs
        addon_jobs.add(EVALUATE, self.evaluate)
        addon_jobs.add(FILL_SPREADSHEET, self.fill)

    def _workbook(self, url: str, error: str) -> Workbook:
        try:
            return Workbook.from_bytes(self.addon_jobs.read(url))
        except ValueError:
            raise AddonFailure(error, "The file is not a workbook") from None

    def _store(self, body: dict, workbook: Workbook) -> None:
        self.addon_jobs.store(body["result_upload_url"], body["result_upload_fields"], workbook.to_bytes())

    def evaluate(self, body: dict) -> dict:
        workbook = self._workbook(body["download_url"], "SpreadsheetEvaluatorError")
        for name, value in body["input"].items():
            if name not in workbook.names:
                raise AddonFailure("SpreadsheetEvaluatorError", f"Unknown input cell: {name}")
            workbook.set(name, value)
        workbook.calculate()
        if body["include_filled_file"]:
            self._store(body, workbook)
        return {"output": {name: workbook.get(name) for name in workbook.outputs}}

    def fill(self, body: dict) -> dict:
        workbook = self._workbook(body["download_url"], "SpreadsheetTemplaterError")
        values = [cell["value"] for cell in [*body["named_cells"].values(), *body["direct_cells"]]]
        values += [value for cell_range in body["cell_ranges"] for row in cell_range["data"] for value in row]
        for value in values:
            if not isinstance(value, (str, int, float, type(None))):
                raise AddonFailure("TypeError", f"Unsupported cell value: {value!r}")
        for name, cell in body["named_cells"].items():
            if name not in workbook.names:
                raise AddonFailure("InvalidInputError", f"Unknown named cell: {name}")
            workbook.set(name, cell["value"])
        try:
            for cell in body["direct_cells"]:
                workbook.set(f"{cell['sheet_name']}!{cell['column']}{cell['row']}", cell["value"])
            for cell_range in body["cell_ranges"]:
                top_left = cell_range["top_left_cell"]
                for i, row in enumerate(cell_range["data"]):
                    for j, value in enumerate(row):
                        ref = f"{top_left['sheet_name']}!{column_offset(top_left['column'], j)}{top_left['row'] + i}"
                        workbook.set(ref, value)
        except KeyError as missing:
            raise AddonFailure("InvalidInputError", f"Unknown cell: {missing.args[0]}") from None
        self._store(body, workbook)
        return {}


# ---- Word documents and images ------------------------------------------------------------


def document(text: str) -> bytes:
    """A Word document whose body is `text`."""
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w") as archive:
        archive.writestr("[Content_Types].xml", "<Types/>")
        archive.writestr("word/document.xml", text)
    return buffer.getvalue()


def document_text(data: bytes) -> str:
    with zipfile.ZipFile(io.BytesIO(data)) as archive:
        return archive.read("word/document.xml").decode()


def png(width: int, height: int) -> bytes:
    """A grey PNG image of `width` x `height` pixels."""
    def chunk(kind: bytes, data: bytes) -> bytes:
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    rows = b"".join(b"\x00" + b"\x80" * width for _ in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def png_size(data: bytes) -> tuple[int, int]:
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        raise ValueError("not a PNG image")
    return struct.unpack(">II", data[16:24])


class WordService:
    """Fills "{{ tag }}" marks with the tag's value, and image tags with an
    <image> element of the size the tag asks for (pixels count as points)."""

    TAG = re.compile(r"\{\{\s*([^{}\s]+)\s*\}\}")

    def __init__(self, addon_jobs) -> None:
        self.addon_jobs = addon_jobs
        addon_jobs.add(FILL_WORD_FILE, self.fill)

    def fill(self, body: dict) -> dict:
        payload = json.loads(self.addon_jobs.read(body["download_url"]))
        try:
            text = document_text(base64.b64decode(payload["file_content"], validate=True))
        except (ValueError, zipfile.BadZipFile, KeyError):
            raise AddonFailure("TemplateSyntaxError", "The template is not a Word document") from None
        if self.TAG.sub("", text).count("{{") or self.TAG.sub("", text).count("}}"):
            raise AddonFailure("TemplateSyntaxError", "unexpected end of template, expected 'end of print statement'")
        filled = self.TAG.sub(lambda match: self._content(payload["tags"], match.group(1)), text)
        self.addon_jobs.store(body["result_upload_url"], body["result_upload_kwargs"], document(filled))
        return {}

    @staticmethod
    def _content(tags: dict, identifier: str) -> str:
        tag = tags.get(identifier)
        if tag is None:
            return ""
        if tag.get("type") != "image":
            return str(tag["value"])
        width, height = png_size(base64.b64decode(tag["value"]))
        wanted_width, wanted_height = tag["width"], tag["height"]
        if wanted_width is None and wanted_height is not None:
            wanted_width = round(width * wanted_height / height)
        if wanted_height is None and wanted_width is not None:
            wanted_height = round(height * wanted_width / width)
        return f'<image width="{wanted_width or width}pt" height="{wanted_height or height}pt"/>'
