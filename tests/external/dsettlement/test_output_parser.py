import io
import re
import time

import pytest
from hadrel_test_sld_files import STRESS_COLUMNS, TIME_COLUMNS, residual_section, sld_file, sld_text, vertical

from hadrel.core import File
from hadrel.errors import ParsingError
from hadrel.external.dsettlement import OutputFileParser

RESIDUAL_ROWS = ["   2   10.000   0.0500", "   1   10.000   0.0400", "   2  100.000   0.0700"]
SURROGATE = "\udcff"  # a byte that is no UTF-8, read with surrogateescape


def results_of(lines, line_end="\n") -> OutputFileParser:
    return OutputFileParser(sld_file(lines, line_end))


@pytest.mark.parametrize("line_end", ["\n", "\r\n"], ids=["LF", "CRLF"])
def test_every_vertical_of_a_real_shaped_file(line_end):
    parser = results_of([*vertical(0.0), *vertical(12.5, times=(10.0,), loads=3), *residual_section(RESIDUAL_ROWS)],
                        line_end)
    verticals = parser.vertical_results
    assert list(verticals) == [1, 2]
    first = verticals[1]
    assert list(first) == ["coordinates", "depths", "leakages", "drained_layers", "stresses",
                           "time_settlement_per_load", "vertical_data"]
    assert first["coordinates"] == {"x": 0.0, "z": -1.5}
    assert first["depths"] == [0.0, -0.5, -1.0] and first["leakages"] == [0.0, 0.01, 0.02]
    assert first["drained_layers"] == []
    assert list(first["stresses"]) == STRESS_COLUMNS
    assert first["stresses"]["Final stress"] == [0.0, 12.5, 25.0]
    assert first["time_settlement_per_load"] == {"load_step_count": 2, "time_step_count": 4,
                                                 "time": [0.0, 1.5, 3.0, 4.5], "load_1": [0.0, 0.001, 0.002, 0.003],
                                                 "load_2": [0.0, 0.002, 0.004, 0.006]}
    assert list(first["vertical_data"]) == [10.0, 100.0]
    assert list(first["vertical_data"][100.0]) == TIME_COLUMNS
    assert first["vertical_data"][100.0]["Settlement"] == [0.0, 0.2, 0.4]
    assert list(verticals[2]["time_settlement_per_load"]) == ["load_step_count", "time_step_count", "time",
                                                             "load_1", "load_2", "load_3"]
    assert verticals[2]["stresses"]["Final stress"] == [12.5, 25.0, 37.5]
    assert parser.residual_times == {2: {"Time": [10.0, 100.0], "Settlement": [0.05, 0.07]},
                                     1: {"Time": [10.0], "Settlement": [0.04]}}
    assert parser.raw_results.startswith("[Results]") and parser.raw_results.endswith("[End of Results]")


def test_each_read_parses_again():
    parser = results_of(vertical(1.0))
    first = parser.vertical_results
    first.clear()
    assert list(parser.vertical_results) == [1] and parser.vertical_results is not parser.vertical_results


def test_a_block_with_only_coordinates_and_coordinate_lines_that_do_not_count():
    block = ["[Vertical]", "  1.5 =  X co-ordinate", "  2.5 = Z co-ordinate", "[End of Vertical]"]
    assert results_of(block).vertical_results[1] == {
        "coordinates": {"x": 1.5}, "depths": [], "leakages": [], "drained_layers": [], "stresses": {},
        "time_settlement_per_load": {}, "vertical_data": {}}


def test_ragged_time_settlement_rows_are_refused():
    lines = vertical(0.0)
    row = lines.index("[End of Time-Settlement per Load]") - 2
    lines[row] = " ".join(lines[row].split()[:2])
    with pytest.raises(ValueError, match="time-settlement table has rows of 3 and of 2 values"):
        results_of(lines).vertical_results


@pytest.mark.parametrize("edit, error", [
    (("    -0.500", "    -0.5x0"), ValueError),
    (("    -0.500     10.000     12.500", "    -0.500     10.000"), IndexError),
])
def test_malformed_rows_end_the_read(edit, error):
    text = sld_text(vertical(0.0)).replace(*edit, 1)
    parser = OutputFileParser(io.StringIO(text))
    with pytest.raises(error):
        parser.vertical_results
    assert parser.raw_results


def test_repeated_times_and_times_without_a_point():
    lines = vertical(0.0, times=(10.0, 20.0, 10.0))
    lines[lines.index("      20.000 = Time in days ")] = "      20 = Time in days "
    data = results_of(lines).vertical_results[1]["vertical_data"]
    assert list(data) == [10.0] and data[10.0]["Depth"] == [0.0, -0.5, -1.0]


@pytest.mark.parametrize("section, expected", [
    (residual_section([]), {}),
    ([*residual_section([]), *residual_section(RESIDUAL_ROWS)], {}),
    ([*residual_section(["1 5.0 0.1"]), *residual_section(["7 5.0 0.9"])], {1: {"Time": [5.0], "Settlement": [0.1]}}),
    (residual_section(["+3 1 2 99"]), {3: {"Time": [1.0], "Settlement": [2.0]}}),
    (residual_section(["4 1 2"], columns=("Vertical",)), {4: {}}),
])
@pytest.mark.parametrize("line_end", ["\n", "\r\n"], ids=["LF", "CRLF"])
def test_residual_settlements(section, expected, line_end):
    assert results_of(section, line_end).residual_times == expected


@pytest.mark.parametrize("rows, error", [(["1.0 5.0 0.1"], ValueError), (["1 5.0", ""], IndexError),
                                         (["1 5.0 x"], ValueError)])
def test_malformed_residual_rows(rows, error):
    with pytest.raises(error):
        results_of(residual_section(rows)).residual_times


def test_only_the_first_results_section_is_read():
    text = sld_text(vertical(1.0)) + "[Results]\n" + "\n".join(residual_section(RESIDUAL_ROWS)) + "\n[End of Results]"
    parser = OutputFileParser(io.StringIO(text))
    assert parser.residual_times == {} and list(parser.vertical_results) == [1]


@pytest.mark.parametrize("path, line_end, name", [
    ("C:\\Projects\\Dike\\calc.sld", "\r\n", "calc.sld"),
    ("/home/user/calc.sld", "\n", "/home/user/calc.sld"),
], ids=["backslashes-CRLF", "slashes-LF"])
def test_a_file_without_results_is_named_in_the_error(path, line_end, name):
    text = sld_text([], line_end, path=path).replace("[Results]", "[Result]")
    with pytest.raises(ParsingError) as caught:
        OutputFileParser(io.StringIO(text))
    assert caught.value.args == (name + " contains no [Results]",)
    with pytest.raises(ParsingError, match=r"^sld-file contains no \[Results\]$"):
        OutputFileParser(io.StringIO(text.replace("FILENAME       :", "FILENAME:")))


def test_a_file_and_a_read_stream_parse_whole():
    stream = sld_file(vertical(2.0))
    stream.read()
    assert OutputFileParser(stream).vertical_results[1]["coordinates"]["x"] == 2.0
    assert OutputFileParser(File.from_data(sld_text(vertical(3.0)).encode())).vertical_results[1]["coordinates"] == {
        "x": 3.0, "z": -1.5}


def replacing(attribute: str, pattern: str) -> type:
    return type("Replaced", (OutputFileParser,), {attribute: re.compile(pattern, re.DOTALL)})


@pytest.mark.parametrize("attribute, pattern, edits, read, own, base", [
    ("_COORDINATE_PATTERN", r"(?P<coordinate>[^\n]*?)\s+=\s+(?P<axes>[X|Z])\sco-ordinate", [("=  Z", "= Z")],
     lambda p: p.vertical_results[1]["coordinates"], {"x": 0.0, "z": -1.5}, {"x": 0.0}),
    ("_DEPTHS_PATTERN", r"\[Levels\]\n(?P<data>.*?)\n\[End of Levels\]\n",
     [("[Depths]", "[Levels]"), ("[End of Depths]", "[End of Levels]")],
     lambda p: p.vertical_results[1]["depths"], [0.0, -0.5, -1.0], []),
    ("_TIME_DEPENDENT_DATA_PATTERN", r"\[Time-dependent Data\]\n\[Column Indication\]\n(?P<headers>.*?)\n"
     r"\[End of Column Indication\]\n(?P<data>.*?)\n\[End of Time-dependent Data\]",
     [("[End of Time dependent Data]", "[End of Time-dependent Data]")],
     lambda p: list(p.vertical_results[1]["vertical_data"]), [10.0, 20.0], []),
    ("_VERTICAL_DATA_AT_TIME", r"\[Vertical Data at Time\]\n\s*(?P<time>\d+(?:\.\d+)?)\s+=\s+Time in days *\n"
     r"(?P<data>.*?)\n\[End of Vertical Data at Time\]", [("20.000 = Time", "20 = Time")],
     lambda p: list(p.vertical_results[1]["vertical_data"]), [10.0, 20.0], [10.0]),
    ("_VERTICAL_PATTERN", r"\[Verticaal\]\n.*?\n\[End of Verticaal\]",
     [("[Vertical]", "[Verticaal]"), ("[End of Vertical]", "[End of Verticaal]")],
     lambda p: [v["coordinates"] for v in p.vertical_results.values()], [{"x": 0.0, "z": -1.5}], []),
    ("_RESIDUAL_SETTLEMENTS_PATTERN", r"\[RESIDUAL SETTLEMENTS\]\n\[Column Indication\]\n(?P<headers>.*?)\n"
     r"\[End of Column Indication\]\n\[RESIDUAL SETTLEMENT DATA\]\n(?P<data>.*?)\n"
     r"\[END OF RESIDUAL SETTLEMENT DATA\]", [("[DATA COUNT]\n     1 = Data count \n[END OF DATA COUNT]\n", "")],
     lambda p: p.residual_times, {1: {"Time": [5.0], "Settlement": [0.1]}}, {}),
])
def test_a_subclass_reads_with_the_pattern_it_replaces(attribute, pattern, edits, read, own, base):
    text = sld_text([*vertical(0.0, times=(10.0, 20.0)), *residual_section(["1 5.0 0.1"])])
    for old, new in edits:
        text = text.replace(old, new)
    assert read(replacing(attribute, pattern)(io.StringIO(text))) == own
    assert read(OutputFileParser(io.StringIO(text))) == base


def test_a_subclass_finds_results_and_names_files_with_its_own_patterns():
    text = sld_text(vertical(1.0)).replace("Results]", "Output]")
    parser = replacing("_RESULTS_PATTERN", r"\[Output\]\n.*?\n\[End of Output\]")(io.StringIO(text))
    assert parser.raw_results.startswith("[Output]") and parser.vertical_results[1]["coordinates"]["x"] == 1.0
    renamed = text.replace("FILENAME       : ", "NAME:")
    with pytest.raises(ParsingError, match=r"^calc\.sld contains no \[Results\]$"):
        replacing("_FILE_NAME_PATTERN", r"NAME:(?P<path>[^\n]*)\n")(io.StringIO(renamed))
    with pytest.raises(ParsingError, match=r"^sld-file "):
        OutputFileParser(io.StringIO(renamed))


def only_coordinates(x: float) -> dict:
    return {"coordinates": {"x": x}, "depths": [], "leakages": [], "drained_layers": [], "stresses": {},
            "time_settlement_per_load": {}, "vertical_data": {}}


# Each opening marker repeats 100,000 times and more without its close: searching the
# rest of the text for the close from each of them takes minutes.
@pytest.mark.parametrize("text, read, expected", [
    pytest.param("[Results]\n" * 300_000, None, "sld-file contains no [Results]", id="results"),
    pytest.param("FILENAME : C:\\calc.sld " * 300_000, None, "sld-file contains no [Results]",
                 id="file names without a line feed"),
    pytest.param("[Results]\n" + "[Vertical]\n" * 300_000 + "[End of Results]\n", "vertical_results", {},
                 id="verticals"),
    pytest.param("[Results]\n[Vertical]\n  1.5 =  X co-ordinate\n" + "[Depths]\n1.0\n" * 200_000 +
                 "[End of Vertical]\n[End of Results]\n", "vertical_results", {1: only_coordinates(1.5)},
                 id="depths"),
    pytest.param("[Results]\n[Vertical]\n  1.5 =  X co-ordinate\n" +
                 "[Stresses]\n[Column Indication]\nDepth\n" * 100_000 + "[End of Column Indication]\n[Stress Data]\n" +
                 " " * 1_000_000 + "\n[End of Vertical]\n[End of Results]\n",
                 "vertical_results", {1: only_coordinates(1.5)}, id="stresses"),
    pytest.param("[Results]\n" + "[RESIDUAL SETTLEMENTS]\n[Column Indication]\nVertical\n" * 100_000 +
                 "[End of Column Indication]\n[DATA COUNT]\n[End of Results]\n", "residual_times", {}, id="residual"),
])
def test_openings_without_their_close_are_read_once(text, read, expected):
    start = time.thread_time()
    if read is None:
        with pytest.raises(ParsingError) as caught:
            OutputFileParser(io.StringIO(text))
        found = caught.value.args[0]
    else:
        found = getattr(OutputFileParser(io.StringIO(text)), read)
    assert found == expected and time.thread_time() - start < 1


def every_reading(parser: OutputFileParser):
    return parser.raw_results, parser.vertical_results, parser.residual_times


@pytest.mark.parametrize("parser_class", [
    OutputFileParser, replacing("_DEPTHS_PATTERN", r"\[Depths\]\n(?P<data>.*?)\n\[End of Depths\]\n")])
def test_a_lone_surrogate_in_the_file_name_changes_no_result(parser_class):
    lines = [*vertical(0.0), *residual_section(RESIDUAL_ROWS)]
    plain = every_reading(parser_class(io.StringIO(sld_text(lines))))
    path = f"C:\\Projects\\D{SURROGATE}ke\\calc.sld"
    assert every_reading(parser_class(io.StringIO(sld_text(lines, path=path)))) == plain
    with pytest.raises(ParsingError) as caught:
        parser_class(io.StringIO(sld_text(lines, path=path[:-4] + SURROGATE + ".sld").replace("[Results]", "[Result]")))
    assert caught.value.args == (f"calc{SURROGATE}.sld contains no [Results]",)


def test_a_lone_surrogate_in_a_read_line_is_read_as_python_reads_it():
    name = "Settlement" + SURROGATE
    lines = [*vertical(0.0, times=(10.0,)), *residual_section(["1 5.0 0.1"], columns=("Vertical", "Time", name))]
    lines[lines.index("Settlement")] = name
    parser = OutputFileParser(io.StringIO(sld_text(lines)))
    assert list(parser.vertical_results[1]["vertical_data"][10.0]) == ["Depth", name, "Excess pore pressure"]
    assert parser.residual_times == {1: {"Time": [5.0], name: [0.1]}}
    depth = "     -0.5" + SURROGATE
    with pytest.raises(ValueError) as caught:
        OutputFileParser(io.StringIO(sld_text(vertical(0.0)).replace("    -0.500\n", depth + "\n", 1))).vertical_results
    with pytest.raises(ValueError) as python:
        float(depth)
    assert caught.value.args == python.value.args
