"""The settlement program's output reader on a 50 MB output file (.sld) of 200
verticals, against a pure-Python reading of the same file with the reader's
own regular expressions; and on files whose opening markers repeat without
their close, at a size and at ten times that size.

Run: python benchmarks/settlement_output.py [size in MB, default 50] [size of the unclosed files in MB, default 1]
Prints both times and their ratio. The reading makes plain lists and mappings,
so no pandas time enters. For the unclosed files it prints the times at both
sizes and their ratio: about 10 when each opening does not search the text
again for a close that never comes. It prints figures only; it never fails.
"""
import io
import re
import sys

from timing import Held, best, growth, reading_seconds, repeated

from hadrel.errors import ParsingError
from hadrel.external.dsettlement import OutputFileParser

BR = r"(?:\r\n|\n|\r)"
RESULTS = re.compile(r"\[Results\]" + BR + r"(?P<results>.*?)" + BR + r"\[End of Results\]", re.DOTALL)
VERTICAL = re.compile(r"\[Vertical\]" + BR + r"(?P<results>.*?)" + BR + r"\[End of Vertical\]", re.DOTALL)
COORDINATE = re.compile(r"(?P<coordinate>.*?)\s+=\s+ (?P<axes>[X|Z])\sco-ordinate")
DEPTHS = re.compile(r"\[Depths\]" + BR + r"(?P<data>.*?)" + BR + r"\[End of Depths\]" + BR, re.DOTALL)
STRESSES = re.compile(r"\[Stresses\]" + BR + r"\[Column Indication\]" + BR + r"(?P<headers>.*?)" + BR +
                      r"\[End of Column Indication\]" + BR + r"\[Stress Data\]" + BR +
                      r"\s*[0-9]+\s+=\s+Depth step count\s*" + BR + r"(?P<data>.*?)" + BR + r"\[End of Stress Data\]" +
                      BR + r"\[End of Stresses\]", re.DOTALL)
TIME_SETTLEMENT = re.compile(r"\[Time-Settlement per Load\]" + BR + r"\s*(?P<time_step_count>\d+)\s+=\s+Time\sstep\s"
                             r"count\s*" + BR + r"\s*(?P<load_step_count>\d+)\s+=\s+Load\sstep\scount\s*" + BR +
                             r"(?P<data>.*?)" + BR + r"\[End of Time-Settlement per Load\]", re.DOTALL)
TIME_DEPENDENT = re.compile(r"\[Time-dependent Data\]" + BR + r"\[Column Indication\]" + BR + r"(?P<headers>.*?)" +
                            BR + r"\[End of Column Indication\]" + BR + r"(?P<data>.*?)" + BR +
                            r"\[End of Time dependent Data\]", re.DOTALL)
AT_TIME = re.compile(r"\[Vertical Data at Time\]" + BR + r"\s*(?P<time>\d+\.\d+)\s+=\s+Time\sin\sdays\s*" + BR +
                     r"(?P<data>.*?)" + BR + r"\[End of Vertical Data at Time\]", re.DOTALL)


def settlement_text(size: int, verticals: int = 200) -> str:
    """About `size` characters: `verticals` blocks of 100 depths, each with as
    many times of vertical data as fill its share."""
    depths = 100
    times = max(1, (size // verticals - 12_000) // (33 * depths))
    lines = ["FILENAME       : C:\\Projects\\Dike\\calc.sld", "[Results]"]
    for v in range(verticals):
        lines += ["[Vertical]", f"  {v * 2.5:12.4f} =  X co-ordinate", f"  {-1.5:12.4f} =  Z co-ordinate",
                  "[Depths]", f"  {depths} = Depth count ", *(f"{-d * 0.1:10.3f}" for d in range(depths)),
                  "[End of Depths]", "[Stresses]", "[Column Indication]", "Depth", "Initial stress", "Final stress",
                  "[End of Column Indication]", "[Stress Data]", f"  {depths} = Depth step count ",
                  *(f"{-d * 0.1:10.3f} {d * 1.9:10.3f} {d * 2.7:10.3f}" for d in range(depths)),
                  "[End of Stress Data]", "[End of Stresses]", "[Time-Settlement per Load]",
                  f"  {times} = Time step count ", "  2 = Load step count ",
                  *(f"{t * 1.5:10.3f} {t * 0.001:10.5f} {t * 0.002:10.5f}" for t in range(times)),
                  "[End of Time-Settlement per Load]", "[Time-dependent Data]", "[Column Indication]", "Depth",
                  "Settlement", "Excess pore pressure", "[End of Column Indication]"]
        for t in range(times):
            lines += ["[Vertical Data at Time]", f"  {t * 10.0 + 0.5:10.3f} = Time in days",
                      *(f"{-d * 0.1:10.3f} {d * t * 1e-4:10.6f} {1 / (d + t + 1):10.6f}" for d in range(depths)),
                      "[End of Vertical Data at Time]"]
        lines += ["[End of Time dependent Data]", "[End of Vertical]"]
    return "\n".join([*lines, "[End of Results]"])


def columns(headers: str, data: str) -> dict:
    rows = [line.split() for line in data.splitlines()]
    return {name: [float(row[i]) for row in rows] for i, name in enumerate(headers.splitlines())}


def python_reading(text: str) -> dict:
    results = RESULTS.search(text)[0]
    verticals = {}
    for number, block in enumerate(VERTICAL.finditer(results), 1):
        vertical = block[0]
        coordinates = {m["axes"].lower(): float(m["coordinate"]) for m in COORDINATE.finditer(vertical)}
        depths = DEPTHS.search(vertical)
        stresses = STRESSES.search(vertical)
        per_load = TIME_SETTLEMENT.search(vertical)
        rows = [[float(value) for value in line.split()] for line in per_load["data"].splitlines()]
        series = list(zip(*rows))
        time_dependent = TIME_DEPENDENT.search(vertical)
        verticals[number] = {
            "coordinates": coordinates,
            "depths": [float(line) for line in depths["data"].splitlines()[1:]],
            "stresses": columns(stresses["headers"], stresses["data"]),
            "time_settlement_per_load": {"load_step_count": int(per_load["load_step_count"]),
                                         "time_step_count": int(per_load["time_step_count"]),
                                         "time": list(series[0]),
                                         **{f"load_{k}": list(series[k]) for k in range(1, len(series))}},
            "vertical_data": {float(m["time"]): columns(time_dependent["headers"], m["data"])
                              for m in AT_TIME.finditer(time_dependent["data"])},
        }
    return verticals


# Openings that repeat without their close, and what each is read by.
UNCLOSED = [
    ("results openings", repeated("", "[Results]\n", ""), "file"),
    ("vertical openings", repeated("[Results]\n", "[Vertical]\n", "[End of Results]\n"), "verticals"),
    ("depths openings", repeated("[Results]\n[Vertical]\n", "[Depths]\nx\n", "[End of Vertical]\n[End of Results]\n"),
     "verticals"),
    ("stresses column indications",
     repeated("[Results]\n[Vertical]\n", "[Stresses]\n[Column Indication]\nx\n",
              "[End of Column Indication]\n[Stress Data]\n[End of Vertical]\n[End of Results]\n"), "verticals"),
    ("residual settlements openings",
     repeated("[Results]\n", "[RESIDUAL SETTLEMENTS]\n[Column Indication]\nVertical\n",
              "[End of Column Indication]\n[DATA COUNT]\n[End of Results]\n"), "residual"),
    ("file-name lines without a line feed", repeated("", "FILENAME : C:\\calc.sld ", ""), "file"),
]


def read(text: str, what: str):
    try:
        parser = OutputFileParser(Held(text))
    except ParsingError:
        return None
    return parser.vertical_results if what == "verticals" else parser.residual_times if what == "residual" else None


def main() -> None:
    size = int(float(sys.argv[1]) * 1e6) if len(sys.argv) > 1 else 50_000_000
    unclosed_size = int(float(sys.argv[2]) * 1e6) if len(sys.argv) > 2 else 1_000_000
    text = settlement_text(size)
    verticals = text.count("[Vertical]")
    ours, found = best(lambda: OutputFileParser(io.StringIO(text)).vertical_results, 2)
    python_seconds, python_found = best(lambda: python_reading(text), 1)
    print(f"settlement output, {verticals} verticals   {len(text) / 1e6:5.1f} MB   ours {ours:7.3f} s   "
          f"Python {python_seconds:7.3f} s   ratio {python_seconds / ours:5.1f}x   verticals {len(found)} / "
          f"{len(python_found)}")
    for label, make, what in UNCLOSED:
        growth(label, reading_seconds(make, lambda text, what=what: read(text, what), 3), unclosed_size,
               "characters", label_width=48)


if __name__ == "__main__":
    main()
