import re
import shlex
import warnings

import numpy as np
import pandas as pd
import pytest
from hadrel_test_fod_files import Table, fod_file, many_tables

from hadrel.errors import ParsingError
from hadrel.external import zezevuzadudu as z

parse = z._ParserV19._parse_tables


def text_of(tables, line_end="\n", data_count=False):
    return "".join(line + line_end for table in tables for line in table.lines(data_count))


def reference(table: Table) -> pd.DataFrame:
    """The frame as pandas builds it from the rows, column by column through _to_numeric."""
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")  # pandas pads short rows with a deprecation warning
        return pd.DataFrame([shlex.split(row, posix=False) for row in table.rows],
                            columns=table.columns).apply(z._to_numeric)


@pytest.mark.parametrize("rows", [
    ["1 2.5 a 7", "3 4 b 8"],
    ["+5 -0 007 1e3", "-2 .5 5. 1E-2"],
    ["inf nan 12345678901234567890 1_000", "1 2 3 4"],
    ["0.1 1.7976931348623157e308 -1e-320 9007199254740993", "0.30000000000000004 2 3 -4"],
    ['"a b" x\'y 5 "5"', "'q' z 6 7"],
    ["1 2 3 4", "5 6 7", "8 9 10 11"],
])
def test_tables_are_the_frames_pandas_makes_of_their_rows(rows):
    table = Table("T", ["A", "B [m]", " C ", "D"], rows)
    frames = parse(text_of([table]))
    pd.testing.assert_frame_equal(frames["T"], reference(table))
    assert repr(parse(text_of([table]), False)) == repr({"T": reference(table).to_dict()})  # NaN is no NaN


def test_tables_with_either_line_end_in_text_order():
    first, second = many_tables(2)
    tables = parse(text_of([first]) + text_of([second], "\r\n"))
    assert list(tables) == [first.name, second.name]
    assert list(tables[second.name].columns) == second.columns
    assert tables[second.name]["Count [-]"].tolist() == [0, 1, 2]


def test_a_later_table_of_the_same_name_replaces_the_earlier_in_its_place():
    a, b = Table("A", ["x"], ["1"]), Table("B", ["y"], ["2"])
    tables = parse(text_of([a, b, Table("A", ["x"], ["3"])]))
    assert list(tables) == ["A", "B"] and tables["A"]["x"].tolist() == [3]


def test_a_table_without_rows_and_text_without_tables():
    tables = parse(text_of([Table("Empty", ["x", "y"], [""])]))
    assert list(tables["Empty"].columns) == ["x", "y"] and len(tables["Empty"]) == 0
    assert parse("no tables here\n[A]\n[TABLE ]\n") == {}


def test_the_table_that_closes_the_dump_section_is_read():
    tables = many_tables(3)
    parser = z.OutputFileParser(fod_file([line for table in tables for line in table.lines()], "\r\n"))
    assert list(parser.results()) == [table.name for table in tables]
    assert list(parse(text_of(tables).rstrip("\n"))) == [table.name for table in tables]


@pytest.mark.parametrize("text", [
    text_of([Table("Counted", ["x"], ["1"])], data_count=True),
    text_of([Table("Counted", ["x"], ["1"])]).replace("[END OF Counted]", "[END OF Other]"),
    text_of([Table("Counted", ["x"], ["1"])]).replace("[DATA]\n1", "[DATA]"),
])
def test_a_table_whose_body_cannot_be_read_is_an_error_not_an_empty_result(text):
    with pytest.raises(ParsingError) as caught:
        parse(text_of(many_tables(1)) + text)
    assert caught.value.args == ("Could not extract table 'Counted' ([Counted]) from the output file.",)


def test_later_kernels_output_is_refused_by_the_parser_used_directly():
    dump = [line for table in many_tables(2) for line in table.lines(data_count=True)]
    parser = z._PreliminaryTensionParserV19(fod_file(dump, version="25.1"))
    with pytest.raises(ParsingError, match=re.escape("([PILE TABLE 0])")):
        parser.results()


@pytest.mark.parametrize("rows, error", [
    (['1 "open'], "No closing quotation"),
    (["1 2 3 4"], "3 columns passed, passed data had 4 columns"),
    (["1 2", "3 4"], "3 columns passed, passed data had 2 columns"),
])
def test_rows_that_do_not_fit(rows, error):
    with pytest.raises(ValueError, match=error):
        parse(text_of([Table("T", ["a", "b", "c"], rows)]))


def test_short_rows_are_padded_with_missing_values():
    frame = parse(text_of([Table("T", ["a", "b", "c"], ["1 2 3", "4 5", "6 7 8"])]))["T"]
    assert frame["a"].dtype == np.int64 and frame["c"].dtype == np.float64 and np.isnan(frame["c"][1])


def test_a_subclass_reads_its_own_grammar():
    class Simple(z._ParserV19):
        _DATAFRAME_PATTERN = re.compile(r"<(?P<name>\w+)\|(?P<columns>[^|]*)\|(?P<data>[^>]*)>")

    assert Simple._parse_tables("<T|a\nb|1 2\n3 4>")["T"].to_dict() == {"a": {0: 1, 1: 3}, "b": {0: 2, 1: 4}}


def test_to_numeric_gives_back_what_does_not_convert():
    column = pd.Series(["1", "x"])
    assert z._to_numeric(column) is column
    assert z._to_numeric(pd.Series(["1", "2"])).tolist() == [1, 2]
    assert z._to_numeric(object) is object
