import re

import pandas as pd
import pytest
from hadrel_test_fod_files import (TENSION_PARAMETERS, Section, fod_file, many_tables, reading_a_new_text,
                                   results_block, tension_sections)

from hadrel.errors import ParsingError
from hadrel.external import zezevuzadudu as z

PARAMETERS = ["[CALCULATION PARAMETERS TENSION PILES]", *TENSION_PARAMETERS,
              "[END OF CALCULATION PARAMETERS TENSION PILES]"]


def tension_v17(dump, line_end="\n"):
    return z.OutputFileParser(fod_file(dump, line_end, version="17.0.1"))


@pytest.mark.parametrize("line_end", ["\n", "\r\n"], ids=["LF", "CRLF"])
def test_version_17_results_by_block_cpt_and_pile_type(line_end):
    parser = tension_v17([*PARAMETERS, *results_block("EC7 DESIGN RESULTS", tension_sections()), *PARAMETERS],
                         line_end)
    assert type(parser).__name__ == "_PreliminaryTensionParserV17"
    results = parser.results()
    assert list(results) == ["pile_groups", "data"]
    assert results["pile_groups"] == [[1, 2], [3], []]
    block = results["data"]["EC7 DESIGN RESULTS"]
    assert list(block) == ["Prefab concrete", "CPT-01"]
    assert list(block["CPT-01"]) == ["Prefab concrete", "Steel pipe"]
    frame = block["Prefab concrete"][0]
    pd.testing.assert_frame_equal(frame, pd.DataFrame({"Level": [-10.0, -11.0], "Force": [120.5, 130.0],
                                                       "Settlement": [1.2, 1.4]}))
    assert parser.results(False)["data"]["EC7 DESIGN RESULTS"]["CPT-01"]["Steel pipe"] == [
        {"Level": {0: -9.5}, "Force": {0: 99.0}, "Settlement": {0: 0.9}}]


def test_sections_of_one_pile_type_and_the_extra_line_after_a_section():
    sections = [Section("Steel", 1, [1], "A B", ["1 2"]), Section("Steel", 2, [2], "A B", ["3 4"])]
    lines = results_block("R", sections)
    lines[lines.index("", 8) + 1:lines.index("", 8) + 1] = ["extra data line", ""]
    tables = tension_v17(lines).results()["data"]["R"]["Steel"]
    assert [table["A"].tolist() for table in tables] == [[1], [3]]


def test_pile_groups_are_placed_by_their_number():
    sections = [Section("S", group, [group * 10], "A", ["1"]) for group in (3, 2, 1, 5)]
    assert tension_v17(results_block("R", sections)).results()["pile_groups"] == [[10], [20], [30], None, [50]]


def test_a_pile_group_numbered_0_is_refused():
    parser = tension_v17(results_block("R", [Section("S", 0, [1], "A", ["1"])]))
    with pytest.raises(ParsingError, match=re.escape("pile group 0 of [R]")):
        parser.results()


def test_a_block_with_a_stray_line_gives_nothing():
    lines = results_block("R", tension_sections())
    lines.insert(3, "stray")
    results = tension_v17([*lines, *results_block("S", tension_sections()[:1])]).results()
    assert results["pile_groups"] == [[1, 2]] and list(results["data"]) == ["S"]


def test_calculation_parameters_keep_their_key_as_written():
    parser = tension_v17(["[CALCULATION PARAMETERS TENSION PILES]", "   1.50 : Gamma st  ", " -2e1 : Shift",
                          "[END OF CALCULATION PARAMETERS TENSION PILES]", *PARAMETERS])
    assert parser.calculation_parameters == {"Gamma st  ": 1.5, "Shift": -20.0}


def test_calculation_parameters_are_read_from_a_text_that_is_held(monkeypatch):
    monkeypatch.setattr(z, "_PreliminaryTensionParserV17", reading_a_new_text(z._PreliminaryTensionParserV17))
    assert tension_v17(PARAMETERS).calculation_parameters == {"Ksi3": 1.4, "Ksi4": 1.3, "GammaSt": 1.5,
                                                              "GammaGamma": 1.0}


@pytest.mark.parametrize("line", ["1.5 Ksi3", "1.5 : Ksi3 : again", "", "x : Ksi3"])
def test_malformed_calculation_parameters(line):
    parser = tension_v17(["[CALCULATION PARAMETERS TENSION PILES]", line, "   1.40 : Ksi3",
                          "[END OF CALCULATION PARAMETERS TENSION PILES]"])
    with pytest.raises(ValueError):
        parser.calculation_parameters


def test_missing_calculation_parameters():
    with pytest.raises(ParsingError) as caught:
        tension_v17(["nothing"]).calculation_parameters
    assert caught.value.args == ("Could not extract calculation parameters ([CALCULATION PARAMETERS TENSION PILES]) "
                                 "from the output file.",)


@pytest.mark.parametrize("line_end", ["\n", "\r\n"], ids=["LF", "CRLF"])
def test_version_19_tension_output_with_many_tables(line_end):
    tables = many_tables(56, rows=4)
    parser = z.OutputFileParser(fod_file([*PARAMETERS, *(line for table in tables for line in table.lines())],
                                         line_end))
    assert type(parser).__name__ == "_PreliminaryTensionParserV19"
    assert parser.calculation_parameters == {"Ksi3": 1.4, "Ksi4": 1.3, "GammaSt": 1.5, "GammaGamma": 1.0}
    results = parser.results()
    assert list(results) == [table.name for table in tables]
    assert results["PILE TABLE 55"]["Force [kN]"].tolist() == [577.5, 578.5, 579.5, 580.5]
    assert results["PILE TABLE 0"]["Pile name"].tolist() == ["P0-0", "P0-1", "P0-2", "P0-3"]
