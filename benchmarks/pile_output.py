"""results() of the pile program's output reader on a 20 MB version 19 dump of 60
tables and on a 20 MB version 17 tension dump, against a pure-Python reading of
the same files with the readers' own regular expressions, shlex and pandas.

Run: python benchmarks/pile_output.py [size in MB, default 20] [tension size for the ratio in MB, default 1]
       [size of the unclosed files in MB, default 1]
The 20 MB version 19 dump holds tables alone; a small dump with the
calculation-parameters block in front of its tables shows how the table
pattern backtracks through the tables that follow a bracketed block.
The Python reading of a version 17 dump with the program's CR LF line ends
does not finish even on 1 MB: the dot of its section pattern matches the CR,
so a blank line reads as a table row and the pattern backtracks through the
sections that follow (on a smaller dump it reads a wrong row and pandas
refuses it). Its ratio is therefore measured on the same tension dump with LF
line ends, and the 20 MB CR LF dump is timed with our reader alone.
Prints both times, the part of the Python reading spent in pandas, the ratios
with and without that part, and how many entries each reading found (the
Python reading drops the table that closes the dump section).
Last, files whose opening markers repeat without their close are read at a
size and at ten times that size: the ratio of the times is about 10 when each
opening does not search the text again for a close that never comes.
It prints figures only; it never fails.
"""
import io
import re
import shlex
import sys
import time
import warnings

import pandas as pd
from timing import Held, best, growth, reading_seconds, repeated

from hadrel.errors import ParsingError
from hadrel.external import zezevuzadudu as z

BR = r"(?:\r\n|\n|\r)"
TABLE = re.compile(
    r"\[(?P<name>.*?)\]" + BR + r"\[TABLE\]" + BR + r"\[COLUMN INDICATION\]" + BR + r"(?P<columns>.*?)" + BR +
    r"\[END OF COLUMN INDICATION\]" + BR + r"\[DATA\]" + BR + r"(?P<data>.*?)" + BR + r"\[END OF DATA\]" + BR +
    r"\[END OF TABLE\]" + BR + r"\[END OF (?P=name)\]" + BR, re.DOTALL)
SECTION = (r"(^(?P<cpt_name>(.+))" + BR + r")?^(?P<pile_type>(.+))" + BR + r"^\s+PILE GROUP (?P<pile_group>\d+)" + BR +
           r"^\s+\d+ : Number of piles in group" + BR + r"^(?P<piles>(^\s+\d+" + BR + r")*)^\s+\d+ : Number of data rows" +
           BR + r"^(?P<columns>(.+))" + BR + r"(?P<frame>(^(.+)" + BR + r")+)^" + BR + r"(^(?P<extra_data>(.+))" + BR + BR +
           r")?")
DATA = re.compile(SECTION, re.MULTILINE)
RESULTS = re.compile(r"^\[(?P<name>.+)\]" + BR + r"(?P<data>(" + SECTION + r")+)^\[END OF (?P=name)\]", re.MULTILINE)
PARAMETERS = re.compile(r"\[CALCULATION PARAMETERS TENSION PILES\]" + BR + r"(?P<data>.*?)" + BR +
                        r"\[END OF CALCULATION PARAMETERS TENSION PILES\]", re.DOTALL)


def header(version: str, parameters: bool = True) -> str:
    """The header blocks and the opening of the dump section, with the
    calculation-parameters block when `parameters` is set."""
    return (f"[VERSION EXTERNALS]\r\nDGSFoundationCalc.dll={version}\r\n[END OF VERSION EXTERNALS]\r\n"
            "[MODEL]\r\n1 : Model = Tension Piles (EC7-NL)\r\n[END OF MODEL]\r\n[CALCULATIONTYPE]\r\n"
            "  0 : Main calculationtype = \r\n  2 : Sub calculationtype = \r\n[END OF CALCULATIONTYPE]\r\n"
            "[END OF INPUT DATA]\r\n[DUMPFILE OUTPUT]\r\n" +
            ("[CALCULATION PARAMETERS TENSION PILES]\r\n   1.40 : Ksi3\r\n   1.30 : Ksi4\r\n"
             "[END OF CALCULATION PARAMETERS TENSION PILES]\r\n" if parameters else ""))


def version_19_text(size: int, tables: int = 60, parameters: bool = False) -> str:
    columns = ["Pile name", "Level [m]", "Qc [MPa]", "Rb [kN]", "Rs [kN]", "Rc [kN]", "Settlement [mm]", "Count [-]"]
    rows = (size // tables) // 62
    parts = [header("19.1.1.23743", parameters)]
    for t in range(tables):
        body = "\r\n".join(f"P{t}-{r} {-r * 0.05:.3f} {r % 97 * 0.173:.4f} {r * 1.25:.2f} {r * 0.75:.2f} "
                           f"{r * 2.0:.2f} {r % 13 * 0.011:.5f} {r}" for r in range(rows))
        parts.append(f"[TABLE {t}]\r\n[TABLE]\r\n[COLUMN INDICATION]\r\n" + "\r\n".join(columns) +
                     f"\r\n[END OF COLUMN INDICATION]\r\n[DATA]\r\n{body}\r\n[END OF DATA]\r\n[END OF TABLE]\r\n"
                     f"[END OF TABLE {t}]\r\n")
    return "".join(parts) + "[END OF DUMPFILE OUTPUT]\r\n"


def version_17_text(size: int, sections_per_block: int = 100) -> str:
    section_rows = 20
    parts, written, group = [header("17.2.0")], 0, 0
    while written < size:
        lines = [f"[EC7 RESULTS {group // sections_per_block}]"]
        for _ in range(sections_per_block):
            group += 1
            lines += [f"CPT-{group % 7}", "Prefab concrete", f"  PILE GROUP {group}", "  2 : Number of piles in group",
                      f"  {2 * group}", f"  {2 * group + 1}", f"  {section_rows} : Number of data rows",
                      "Level Qc Rb Rs Rc Settlement",
                      *(f"{-r * 0.5:.2f} {r * 0.173:.4f} {r * 1.25:.2f} {r * 0.75:.2f} {r * 2.0:.2f} {r * 0.011:.5f}"
                        for r in range(section_rows)), ""]
        lines.append(f"[END OF EC7 RESULTS {group // sections_per_block - 1}]")
        block = "\r\n".join(lines) + "\r\n"
        parts.append(block)
        written += len(block)
    return "".join(parts) + "[END OF DUMPFILE OUTPUT]\r\n"


class PandasClock:
    """The time the Python reading spends in pandas."""

    def __init__(self):
        self.seconds = 0.0

    def frame(self, rows, columns):
        start = time.perf_counter()
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")
            result = pd.DataFrame(rows, columns=columns).apply(z._to_numeric)
        self.seconds += time.perf_counter() - start
        return result


def python_version_19(text: str, clock: PandasClock) -> dict:
    raw = z.OutputFileParser._OUTPUT_PATTERN.search(text)["data"]
    return {m["name"]: clock.frame([shlex.split(line, posix=False) for line in m["data"].splitlines()],
                                   m["columns"].splitlines()) for m in TABLE.finditer(raw)}


def python_version_17(text: str, clock: PandasClock) -> dict:
    raw = PARAMETERS.sub("", z.OutputFileParser._OUTPUT_PATTERN.search(text)["data"])
    result = {"pile_groups": [], "data": {}}
    for block in RESULTS.finditer(raw):
        entries = {}
        for section in DATA.finditer(block["data"]):
            piles = [int(line) for line in section["piles"].splitlines()]
            index = int(section["pile_group"]) - 1
            if index < len(result["pile_groups"]):
                result["pile_groups"][index] = piles
            else:
                result["pile_groups"].append(piles)
            table = clock.frame([line.split() for line in section["frame"].splitlines()], section["columns"].split())
            target = entries.setdefault(section["cpt_name"], {}) if section["cpt_name"] else entries
            target.setdefault(section["pile_type"], []).append(table)
        if entries:
            result["data"][block["name"]] = entries
    return result


def compare(label: str, text: str, python_reading) -> None:
    ours, result = best(lambda: z.OutputFileParser(io.StringIO(text)).results(), 3)
    clock = PandasClock()
    python_seconds, python_result = best(lambda: python_reading(text, clock), 1)
    pandas_seconds = clock.seconds
    print(f"{label:<34} {len(text) / 1e6:5.1f} MB   ours {ours:7.3f} s   Python {python_seconds:7.3f} s "
          f"(pandas {pandas_seconds:6.3f} s)   ratio {python_seconds / ours:5.1f}x, "
          f"without pandas {(python_seconds - pandas_seconds) / ours:5.1f}x   "
          f"entries {len(result)} / {len(python_result)}")


def ours_alone(label: str, text: str) -> None:
    ours, result = best(lambda: z.OutputFileParser(io.StringIO(text)).results(), 3)
    print(f"{label:<34} {len(text) / 1e6:5.1f} MB   ours {ours:7.3f} s   entries {len(result)}")


SECTION = ("Prefab concrete\n  PILE GROUP 1\n  1 : Number of piles in group\n  1\n  1 : Number of data rows\n"
           "Level Qc\n-1.00 2.50\n\n")


def dump(version: str) -> str:
    """The header blocks and the opening of the dump section, with LF line ends."""
    return header(version, parameters=False).replace("\r\n", "\n")


HEAD, DUMP_17, DUMP_19 = dump("17.2.0").rsplit("[END OF INPUT DATA]", 1)[0], dump("17.2.0"), dump("19.1.1")
END = "[END OF DUMPFILE OUTPUT]\n"
TABLE_BODY = "T]\n[TABLE]\n[COLUMN INDICATION]\nLevel\n[END OF COLUMN INDICATION]\n[DATA]\n1\n" + END

# Openings that repeat without their close, and what each is read by.
UNCLOSED = [
    ("dump-section openings", repeated(HEAD, "[END OF INPUT DATA]\n[DUMPFILE]\n", ""), "construction"),
    ("calculation-parameters openings", repeated(DUMP_17, "[CALCULATION PARAMETERS TENSION PILES]\n", END),
     "parameters"),
    ("results blocks without their closing line", repeated(DUMP_17, "[EC7 RESULTS]\n" + SECTION, END), "results"),
    ("version blocks with CR line ends", repeated("", "[VERSION EXTERNALS]\rDGSFoundationCalc.dll=17\r", ""),
     "construction"),
    ("table header of many brackets", repeated(DUMP_19 + "[", "[", TABLE_BODY), "results"),
]


def read(text: str, what: str):
    try:
        parser = z.OutputFileParser(Held(text))
        if what == "parameters":
            return parser.calculation_parameters
        return parser.results() if what == "results" else None
    except ParsingError:
        return None


def main() -> None:
    size = int(float(sys.argv[1]) * 1e6) if len(sys.argv) > 1 else 20_000_000
    tension_size = int(float(sys.argv[2]) * 1e6) if len(sys.argv) > 2 else 1_000_000
    unclosed_size = int(float(sys.argv[3]) * 1e6) if len(sys.argv) > 3 else 1_000_000
    compare("version 19, 60 tables", version_19_text(size), python_version_19)
    # A block in brackets before the tables sets the table pattern backtracking
    # through every later table: this small file shows it.
    compare("version 19, 10 tables, parameters", version_19_text(300_000, 10, parameters=True), python_version_19)
    compare("version 17 tension results, LF", version_17_text(tension_size).replace("\r\n", "\n"), python_version_17)
    ours_alone("version 17 tension results, CR LF", version_17_text(size))
    for label, make, what in UNCLOSED:
        growth(label, reading_seconds(make, lambda text, what=what: read(text, what), 3), unclosed_size,
               "characters", label_width=48)


if __name__ == "__main__":
    main()
