import io
import re

import pytest
from hadrel_test_fod_files import BEARING_V19_PARAMETERS, fod_file, fod_text, many_tables, reading_a_new_text

from hadrel.errors import ParsingError
from hadrel.external import zezevuzadudu as z

V17_OPEN = "[CALCULATION PARAMETERS BEARING PILES EC 7 ]"
V19_OPEN = "[CALCULATION PARAMETERS BEARING PILES EC 7]"
CLOSE = "[END OF CALCULATION PARAMETERS BEARING PILES EC 7]"


def bearing_v17(lines, line_end="\n", open_marker=V17_OPEN):
    return z.OutputFileParser(fod_file([open_marker, *lines, CLOSE], line_end, version="17.5", model="0",
                                       model_name="Bearing Piles (EC7-NL)"))


def verification_v19(dump, line_end="\n"):
    return z.OutputFileParser(fod_file(dump, line_end, main="1", model="0"))


@pytest.mark.parametrize("line_end", ["\n", "\r\n", "\r"], ids=["LF", "CRLF", "CR"])
def test_version_17_bearing_parameters(line_end):
    parser = bearing_v17(["1.39", " 1.32 ", "1.2e0", "1.20", "1"], line_end)
    assert parser.calculation_parameters == {"Ksi3Used": 1.39, "Ksi4Used": 1.32, "GammaBUsed": 1.2,
                                             "GammaSUsed": 1.2, "IsKsi3Used": True}
    for as_pandas in (True, False):
        with pytest.raises(ParsingError, match=re.escape("'Preliminary Design'is not (yet) implemented for version v17.")):
            parser.results(as_pandas)


def test_parameters_are_read_from_a_text_that_is_held(monkeypatch):
    monkeypatch.setattr(z, "_PreliminaryBearingParserV17", reading_a_new_text(z._PreliminaryBearingParserV17))
    parser = bearing_v17(["1.39", "1.32", "1.2", "1.2", "1"])
    assert parser.calculation_parameters == {"Ksi3Used": 1.39, "Ksi4Used": 1.32, "GammaBUsed": 1.2,
                                             "GammaSUsed": 1.2, "IsKsi3Used": True}


@pytest.mark.parametrize("fifth", [" 1", "1.0", "0", "1 "])
def test_only_the_text_1_means_ksi3_is_used(fifth):
    assert bearing_v17(["1", "1", "1", "1", fifth]).calculation_parameters["IsKsi3Used"] is False


@pytest.mark.parametrize("lines, error", [
    (["1", "1", "1", "1"], ValueError),
    (["", "1", "1", "1", "1", "1"], ValueError),
    (["1", "x", "1", "1", "1"], ValueError),
])
def test_malformed_version_17_blocks(lines, error):
    with pytest.raises(error):
        bearing_v17(lines).calculation_parameters


def test_the_version_17_block_has_a_blank_in_its_opening_marker():
    parser = bearing_v17(["1"] * 5, open_marker=V19_OPEN)
    with pytest.raises(ParsingError) as caught:
        parser.calculation_parameters
    assert caught.value.args == ("Could not extract calculation parameters ([CALCULATION PARAMETERS BEARING PILES "
                                 "EC 7 ]) from the output file.",)


@pytest.mark.parametrize("line_end", ["\n", "\r\n"], ids=["LF", "CRLF"])
def test_version_19_verification_reads_named_parameters_and_every_table(line_end):
    tables = many_tables(2)
    dump = [V19_OPEN, *BEARING_V19_PARAMETERS, CLOSE, V19_OPEN, "A = 9", CLOSE,
            *(line for table in tables for line in table.lines())]
    parser = verification_v19(dump, line_end)
    assert type(parser).__name__ == "_VerificationParserV19"
    assert parser.calculation_parameters == {"Ksi3": 1.39, "Ksi4": 1.32, "GammaB": 1.2, "GammaS": 1.2,
                                             "IsKsi3Used": True}
    assert list(parser.results()) == list(parser.results(False)) == [table.name for table in tables]
    assert parser.calculation_parameters is not parser.calculation_parameters


@pytest.mark.parametrize("lines", [
    ["Ksi3=1.39", *BEARING_V19_PARAMETERS[1:]],
    ["Ksi3 = 1 = 2", *BEARING_V19_PARAMETERS[1:]],
    BEARING_V19_PARAMETERS[:4],
    ["Ksi3 = one", *BEARING_V19_PARAMETERS[1:]],
])
def test_malformed_version_19_blocks(lines):
    with pytest.raises(ValueError):
        verification_v19([V19_OPEN, *lines, CLOSE]).calculation_parameters


def test_version_19_keys_keep_their_blanks_and_a_repeated_name_keeps_its_place():
    lines = ["  Ksi3 = 1.0", "Ksi4 = 2", "  Ksi3 = 3", "GammaS = 4", "Used = 0"]
    assert verification_v19([V19_OPEN, *lines, CLOSE]).calculation_parameters == {
        "  Ksi3": 3.0, "Ksi4": 2.0, "GammaS": 4.0, "Used": False}


def test_a_block_outside_the_dump_section_is_not_read():
    block = "\n".join([V19_OPEN, *BEARING_V19_PARAMETERS, CLOSE])
    text = fod_text(["x"], main="1", model="0").replace("[END OF INPUT DATA]", block + "\n[END OF INPUT DATA]")
    parser = z.OutputFileParser(io.StringIO(text))
    with pytest.raises(ParsingError, match=re.escape("([CALCULATION PARAMETERS BEARING PILES EC 7])")):
        parser.calculation_parameters


def test_version_17_verification_and_19_bearing_entries():
    assert z._VerificationParserV17.calculation_parameters.fget(None) == {}
    with pytest.raises(ParsingError, match="'calculation_parameters' for parser of model type 'Bearing Piles'"):
        z._PreliminaryBearingParserV19.calculation_parameters.fget(None)
