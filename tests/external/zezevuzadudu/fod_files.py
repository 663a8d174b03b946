"""Output files (.fod) of the pile program, written as the program writes them:
header blocks, the input echo and a dump section of version 19 tables or
version 17 results blocks, with LF or CR LF line ends."""
from __future__ import annotations

import io
from dataclasses import dataclass, field

TENSION_PARAMETERS = ["   1.40 : Ksi3", "   1.30 : Ksi4", "   1.50 : GammaSt", "   1.00 : GammaGamma"]
BEARING_V19_PARAMETERS = ["Ksi3 = 1.39", "Ksi4 = 1.32", "GammaB = 1.2", "GammaS = 1.2", "IsKsi3Used = 1"]


@dataclass
class Table:
    name: str
    columns: list[str]
    rows: list[str]

    def lines(self, data_count: bool = False) -> list[str]:
        return [f"[{self.name}]", "[TABLE]", *([f"DataCount={len(self.rows)}"] if data_count else []),
                "[COLUMN INDICATION]", *self.columns, "[END OF COLUMN INDICATION]", "[DATA]", *self.rows,
                "[END OF DATA]", "[END OF TABLE]", f"[END OF {self.name}]"]


@dataclass
class Section:
    """One pile-group section of a version 17 results block."""
    pile_type: str
    group: int
    piles: list[int]
    columns: str
    rows: list[str]
    cpt: str | None = None

    def lines(self) -> list[str]:
        return [*([self.cpt] if self.cpt else []), self.pile_type, f"  PILE GROUP {self.group}",
                f"  {len(self.piles)} : Number of piles in group", *(f"  {pile}" for pile in self.piles),
                f"  {len(self.rows)} : Number of data rows", self.columns, *self.rows, ""]


def results_block(name: str, sections: list[Section]) -> list[str]:
    return [f"[{name}]", *(line for section in sections for line in section.lines()), f"[END OF {name}]"]


def header(version="19.1.1.23743", model="1", model_name="Tension Piles (EC7-NL)", main="0") -> list[str]:
    return ["[VERSION EXTERNALS]", f"DGSFoundationCalc.dll={version}", "[END OF VERSION EXTERNALS]",
            "[MODEL]", f"{model} : Model = {model_name}", "[END OF MODEL]",
            "[CALCULATIONTYPE]", f"  {main} : Main calculationtype = ", "  2 : Sub calculationtype = ",
            "[END OF CALCULATIONTYPE]"]


def fod_text(dump: list[str], line_end: str = "\n", **header_options) -> str:
    lines = [*header(**header_options), "[INPUT DATA]", "  Profiles = 3", "[END OF INPUT DATA]",
             "[DUMPFILE OUTPUT]", *dump, "[END OF DUMPFILE OUTPUT]", ""]
    return line_end.join(lines)


def fod_file(dump: list[str], line_end: str = "\n", **header_options) -> io.StringIO:
    return io.StringIO(fod_text(dump, line_end, **header_options))


def many_tables(count: int, rows: int = 3) -> list[Table]:
    """Tables as a version 19 dump writes them: numeric columns, a text column of names."""
    return [Table(f"PILE TABLE {t}", ["Pile name", "Level [m]", "Force [kN]", "Count [-]"],
                  [f"P{t}-{r} {r * 0.25 - 3:.3f} {t * 10.5 + r:.2f} {r}" for r in range(rows)])
            for t in range(count)]


def tension_sections() -> list[Section]:
    return [Section("Prefab concrete", 1, [1, 2], "Level Force Settlement", ["-10.0 120.5 1.2", "-11.0 130.0 1.4"]),
            Section("Prefab concrete", 2, [3], "Level Force Settlement", ["-12.0 140.0 1.6"], cpt="CPT-01"),
            Section("Steel pipe", 3, [], "Level Force Settlement", ["-9.5 99.0 0.9"], cpt="CPT-01")]


def reading_a_new_text(parser_class: type) -> type:
    """A subclass of `parser_class` whose `_raw_results` is a new text at each read, too large for
    the heap: the allocator maps it apart and unmaps it when it is freed, so a parser that kept a
    view into a text it did not hold would read unmapped memory."""
    class NewText(parser_class):
        @property
        def _raw_results(self):
            return "".join([self._text[:1], self._text[1:]])

        @_raw_results.setter
        def _raw_results(self, text):
            self._text = text + "\n" + " " * 33_000_000

    return NewText
