import io
import re
import time

import pytest
from hadrel_test_fod_files import TENSION_PARAMETERS, Section, fod_file, fod_text, header, results_block

from hadrel.core import File
from hadrel.errors import ParsingError
from hadrel.external import zezevuzadudu as z

TENSION_PARAMETERS_BLOCK = ["[CALCULATION PARAMETERS TENSION PILES]", "   1.40 : Ksi3",
                            "[END OF CALCULATION PARAMETERS TENSION PILES]"]


@pytest.mark.parametrize("version, main, model, chosen", [
    ("17.3.0", "1", "0", None),  # refused by the version 17 verification parser
    ("17.3.0", "0", "0", "_PreliminaryBearingParserV17"),
    ("17", "2", "1", "_PreliminaryTensionParserV17"),
    ("19.1.1", "1", "7", "_VerificationParserV19"),
    ("19", "0", "1", "_PreliminaryTensionParserV19"),
])
def test_the_header_blocks_choose_the_parser(version, main, model, chosen):
    fod = fod_file(TENSION_PARAMETERS_BLOCK, version=version, main=main, model=model)
    if chosen is None:
        with pytest.raises(ParsingError, match=re.escape(
                "Parser for calculation type 'Verification' is not (yet) implemented for version v17.")):
            z.OutputFileParser(fod)
        return
    parser = z.OutputFileParser(fod)
    assert type(parser).__name__ == chosen
    assert parser.raw_results == "\n".join(TENSION_PARAMETERS_BLOCK)


def test_version_19_bearing_preliminary_design_is_refused():
    with pytest.raises(ParsingError) as caught:
        z.OutputFileParser(fod_file([], model="0", main="0"))
    assert caught.value.args == ("Parser for model type 'Bearing Piles', calculation type 'Preliminary Design' is "
                                 "not (yet)implemented for version v19.",)


@pytest.mark.parametrize("version, model, message_end", [
    ("21.2", "1", "'1: Tension Piles (EC7-NL)' is not (yet) implemented for version 21."),
    ("", "1", "'1: Tension Piles (EC7-NL)' is not (yet) implemented for version ."),
    (" 19", "1", "is not (yet) implemented for version  19."),
    ("17.1", "2", "'2: Tension Piles (EC7-NL)' is not (yet) implemented for version 17."),
])
@pytest.mark.parametrize("line_end", ["\n", "\r\n"], ids=["LF", "CRLF"])
def test_unsupported_output_names_model_and_version_without_line_ends(version, model, message_end, line_end):
    with pytest.raises(ParsingError) as caught:
        z.OutputFileParser(fod_file([], line_end, version=version, model=model))
    message = caught.value.args[0]
    assert message.startswith("Parser for model type '") and message.endswith(message_end)
    assert "\r" not in message and caught.value.__cause__ is None and caught.value.__suppress_context__ is False


@pytest.mark.parametrize("broken, message", [
    (("DGSFoundationCalc.dll=", "DGSOther.dll=1\nDGSFoundationCalc.dll="),
     "Could not extract version number ([VERSION EXTERNALS]) from the output file."),
    (("1 : Model", " 1 : Model"), "Could not extract model-type ([MODEL]) from the output file."),
    (("[CALCULATIONTYPE]\n  ", "[CALCULATIONTYPE]\n"),
     "Could not extract calculation-type ([CALCULATIONTYPE]) from the output file."),
    (("[DUMPFILE OUTPUT]", "[DUMP OUTPUT]"), "Could not extract output ([DUMPFILE OUTPUT]) from the output file."),
])
def test_missing_blocks(broken, message):
    text = fod_text(TENSION_PARAMETERS_BLOCK).replace(*broken, 1)
    with pytest.raises(ParsingError) as caught:
        z.OutputFileParser(io.StringIO(text))
    assert caught.value.args == (message,)


def test_the_first_missing_block_is_reported():
    with pytest.raises(ParsingError, match="version number"):
        z.OutputFileParser(io.StringIO("[DUMPFILE OUTPUT]\n"))


def test_mixed_line_ends_whitespace_and_optional_marks_of_the_header():
    text = ("\r".join(header()[:3]) + "\r\n[MODEL]\n1 : Model = Tension\r[END OF MODEL]\n"
            "[CALCULATIONTYPE]\n\n\t 0 : Main calculationtype\r\n  2 : Sub calculationtype = \n"
            "[END OF CALCULATIONTYPE]\n[END OF INPUT DATA]\n[DUMPFILE]\nx\n[END OF DUMPFILE OUTPUT]")
    parser = z.OutputFileParser(io.StringIO(text))
    assert type(parser).__name__ == "_PreliminaryTensionParserV19" and parser.raw_results == "x"


@pytest.mark.parametrize("dump, raw", [
    ("[DUMPFILE]{n}{n}[END OF DUMPFILE]", ""),
    ("[DUMPFILE OUTPUT]{n}a{n}b{n}[END OF DUMPFILE]", "a{n}b"),
    ("[DUMPFILE]{n}a{n}[END OF DUMPFILE OUTPUT]{n}[END OF DUMPFILE]", "a"),
])
@pytest.mark.parametrize("n", ["\n", "\r\n", "\r"], ids=["LF", "CRLF", "CR"])
def test_the_dump_section(dump, raw, n):
    text = n.join(header()) + n + "[END OF INPUT DATA]" + n + dump.format(n=n)
    assert z.OutputFileParser(io.StringIO(text)).raw_results == raw.format(n=n)


@pytest.mark.parametrize("n", ["\n", "\r\n"], ids=["LF", "CRLF"])
def test_a_dump_section_with_no_line_between_its_markers_is_missing_whatever_the_line_ends(n):
    text = n.join([*header(), "[END OF INPUT DATA]", "[DUMPFILE]", "[END OF DUMPFILE]"])
    with pytest.raises(ParsingError, match=re.escape("([DUMPFILE OUTPUT])")):
        z.OutputFileParser(io.StringIO(text))


def test_direct_construction_reads_no_header():
    text = fod_text(TENSION_PARAMETERS_BLOCK, version="19", model="0", main="0")
    parser = z._PreliminaryTensionParserV17(io.StringIO(text))
    assert parser.calculation_parameters == {"Ksi3": 1.4}
    with pytest.raises(ParsingError, match="Verification"):
        z._VerificationParserV17(io.StringIO(""))


def test_a_bytes_stream_is_refused_and_a_file_is_read():
    data = fod_text(TENSION_PARAMETERS_BLOCK).encode()
    with pytest.raises(TypeError):
        z.OutputFileParser(io.BytesIO(data))
    assert z.OutputFileParser(File.from_data(data)).calculation_parameters == {"Ksi3": 1.4}


def test_the_patterns_and_abstract_entries_of_the_base():
    assert z.OutputFileParser._OUTPUT_PATTERN.flags & re.DOTALL
    match = z.OutputFileParser._VERSION_PATTERN.search("\n".join(header(version="19.2")))
    assert match["version"] == "19.2"
    assert z.OutputFileParser.calculation_parameters.__isabstractmethod__
    assert z.OutputFileParser.results.__isabstractmethod__
    assert z._ParserV19.__doc__ and len(z._ParserV19._DATAFRAME_PATTERN.pattern) == 303


def outcome(read):
    """What `read()` gives, or the text of the ParsingError it raises."""
    try:
        return read()
    except ParsingError as error:
        return error.args[0]


NO_RESULTS = {"pile_groups": [], "data": {}}
HEADER = "\n".join(header(version="17.0.1")) + "\n"
SECTION = Section("Prefab concrete", 1, [1], "Level Force", ["-10.0 120.5"]).lines()


# Each opening marker repeats 100,000 times and more without its close: searching the
# rest of the text for the close from each of them takes minutes.
@pytest.mark.parametrize("text, read, expected", [
    pytest.param(HEADER + "[END OF INPUT DATA]\n[DUMPFILE]\n" * 200_000, lambda parser: parser,
                 "Could not extract output ([DUMPFILE OUTPUT]) from the output file.", id="dump section"),
    pytest.param("[VERSION EXTERNALS]\rDGSFoundationCalc.dll=17\r" * 100_000, lambda parser: parser,
                 "Could not extract version number ([VERSION EXTERNALS]) from the output file.",
                 id="version blocks with CR line ends"),
    pytest.param(fod_text(["[CALCULATION PARAMETERS TENSION PILES]"] * 200_000, version="17.0.1"),
                 lambda parser: (outcome(lambda: parser.calculation_parameters), parser.results()),
                 ("Could not extract calculation parameters ([CALCULATION PARAMETERS TENSION PILES]) from the output "
                  "file.", NO_RESULTS), id="calculation parameters"),
    pytest.param(fod_text(["[EC7 RESULTS]", *SECTION] * 30_000, version="17.0.1"), lambda parser: parser.results(),
                 NO_RESULTS, id="results blocks without their closing line"),
    pytest.param(fod_text(["[" * 1_000_000 + "T]", "[TABLE]", "[COLUMN INDICATION]", "Level",
                           "[END OF COLUMN INDICATION]", "[DATA]", *["1"] * 1_000_000]),
                 lambda parser: parser.results(), "Could not extract table 'T' ([T]) from the output file.",
                 id="a table header of many brackets"),
])
def test_openings_without_their_close_are_read_once(text, read, expected):
    start = time.thread_time()
    assert outcome(lambda: read(z.OutputFileParser(io.StringIO(text)))) == expected
    assert time.thread_time() - start < 1


SURROGATE = "\udcff"  # a byte that is no UTF-8, read with surrogateescape
VERSION_17_DUMP = ["[CALCULATION PARAMETERS TENSION PILES]", *TENSION_PARAMETERS,
                   "[END OF CALCULATION PARAMETERS TENSION PILES]",
                   *results_block("EC7 RESULTS", [Section("Steel", 1, [1, 2], "Level Force", ["-10.0 120.5"])])]


def every_reading(parser):
    return type(parser).__name__, parser.raw_results, parser.calculation_parameters, parser.results(False)


@pytest.mark.parametrize("version, dump", [("17.0.1", VERSION_17_DUMP), ("19.1.1", TENSION_PARAMETERS_BLOCK)])
def test_a_lone_surrogate_in_a_line_not_read_changes_no_result(version, dump):
    text = fod_text(dump, version=version)
    plain = every_reading(z.OutputFileParser(io.StringIO(text)))
    echoed = text.replace("  Profiles = 3", f"  Profile = D{SURROGATE}ke")
    assert SURROGATE in echoed and every_reading(z.OutputFileParser(io.StringIO(echoed))) == plain


def test_a_lone_surrogate_in_a_read_line_is_read_as_python_reads_it():
    name, pile_type = "Ksi" + SURROGATE, "St" + SURROGATE + "el"
    dump = [line.replace("Ksi3", name).replace("Steel", pile_type) for line in VERSION_17_DUMP]
    parser = z.OutputFileParser(io.StringIO(fod_text(dump, version="17.0.1")))
    assert list(parser.calculation_parameters)[0] == name
    assert list(parser.results(False)["data"]["EC7 RESULTS"]) == [pile_type]
    model_name = "Tension" + SURROGATE
    with pytest.raises(ParsingError) as caught:
        z.OutputFileParser(fod_file(dump, version="21.0", model_name=model_name))
    assert caught.value.args == (f"Parser for model type '1: {model_name}' is not (yet) implemented for version 21.",)
