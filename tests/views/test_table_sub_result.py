"""The table payload: filled-up rows, headers made or copied, inferred column and row types,
styling conflicts and the sorting-and-filtering flag. Every case runs with the module's table
classes as declared and with app subclasses bound in their place, which the table then uses
as objects throughout."""
import datetime
import hashlib
import json
from types import SimpleNamespace

import pytest

from hadrel import views
from hadrel.views import TableResult, _TableSubResult


@pytest.fixture(params=["declared", "replaced"])
def blocks(request, monkeypatch):
    if request.param == "replaced":
        monkeypatch.setattr(views, "TableCell", type("Cell", (views.TableCell,), {}))
        monkeypatch.setattr(views, "TableHeader", type("Header", (views.TableHeader,), {}))
    return SimpleNamespace(Cell=views.TableCell, Header=views.TableHeader)


def md5(text):
    return hashlib.md5(text.encode()).hexdigest()


def table(data, **options):
    return TableResult(data, **options)._serialize()["table"]


def test_one_cell(blocks):
    payload = table([[1]])
    assert json.dumps(payload) == json.dumps({
        "data": [[{"value": 1}]], "column_headers": [{"data_type": "number", "id": md5("0")}],
        "row_headers": [{"data_type": "number"}], "enable_sorting_and_filtering": True,
        "enable_column_autosizing": False, "show_index": True})


def test_short_rows_are_filled_up_and_untitled_headers_have_distinct_ids(blocks):
    payload = table([[1, 2, 3], [4]])
    assert [cell["value"] for cell in payload["data"][1]] == [4, None, None]
    assert [header["data_type"] for header in payload["column_headers"]] == ["number"] * 3
    assert [header["id"] for header in payload["column_headers"]] == [md5("0"), md5("1"), md5("2")]
    assert all(list(header) == ["data_type"] for header in payload["row_headers"])


def test_an_empty_column_keeps_no_type_and_leaves_the_flag(blocks):
    payload = table([[1, None], [2, None]])
    assert payload["column_headers"][1]["data_type"] == "mixed" and payload["enable_sorting_and_filtering"] is True


def test_titles_and_given_headers(blocks, warned):
    width = blocks.Header("Load", num_decimals=1, width=120)
    row = blocks.Header("P1", width=100)
    payload = table([[1.5, "x"]], column_headers=["Name", width], row_headers=[row])
    assert payload["column_headers"][0] == {"data_type": "number", "id": md5("0Name"), "title": "Name"}
    assert payload["column_headers"][1] == {"data_type": "string", "id": md5("1Load"), "title": "Load",
                                            "num_decimals": 1, "width": 120}
    assert payload["row_headers"] == [{"data_type": "mixed", "title": "P1"}]
    assert (width._data_type, row._data_type, row._width) == (None, None, 100)
    assert len(warned) == 1  # the row header's width


@pytest.mark.parametrize("options, message", [
    ({"column_headers": ["a", "b"]}, "2 column headers provided, but data has 3 columns"),
    ({"row_headers": []}, "0 row headers provided, but data has 1 rows"),
    ({"column_headers": ["a"], "row_headers": ["r", "s"]}, "1 column headers provided, but data has 3 columns"),
])
def test_header_counts(blocks, options, message):
    with pytest.raises(ValueError) as raised:
        table([[1, 2, 3]], **options)
    assert str(raised.value) == message


@pytest.mark.parametrize("column, data_type", [
    ([1, 2.5], "number"), ([datetime.date(2024, 1, 2), datetime.datetime(2024, 1, 2, 3)], "date"),
    ([True, 1], "mixed"), (["a", None, "b"], "string"),
])
def test_column_types(blocks, column, data_type):
    assert table([[value] for value in column])["column_headers"][0]["data_type"] == data_type


@pytest.mark.parametrize("sorting, flag", [(None, False), (False, False)])
def test_a_mixed_column_turns_the_flag_off(blocks, sorting, flag):
    payload = table([[1], ["x"]], enable_sorting_and_filtering=sorting)
    assert payload["column_headers"][0]["data_type"] == "mixed" and payload["enable_sorting_and_filtering"] is flag


def test_sorting_asked_for_refuses_a_mixed_column(blocks):
    with pytest.raises(ValueError) as raised:
        table([[1, 1], [2, "x"]], enable_sorting_and_filtering=True)
    assert str(raised.value) == ("value 'x' is of type <class 'str'>, whereas the column is of type 'number'. "
                                 "Mixed-type columns are not allowed with enable_sorting_and_filtering=True")


def test_rows_get_types_too_without_touching_the_flag(blocks):
    payload = table([[1, "x"], [2, "y"]])
    assert [header["data_type"] for header in payload["row_headers"]] == ["mixed", "mixed"]
    assert payload["enable_sorting_and_filtering"] is True


def test_styled_cells_are_written_with_their_styling(blocks):
    from hadrel.core import Color

    payload = table([[blocks.Cell(datetime.date(2024, 5, 6), text_style="bold", background_color=Color(0, 0, 255))]])
    assert payload["data"] == [[{"value": "2024-05-06", "background_color": "#0000ff", "text_style": "bold"}]]
    assert payload["column_headers"][0]["data_type"] == "date"


def test_an_unsupported_value(blocks):
    with pytest.raises(ValueError, match=r"^value \[2\] is of unsupported type <class 'list'>$"):
        table([[1, [2]]])


def test_row_header_sizing_is_dropped_with_one_warning(blocks, warned):
    rows = [blocks.Header("a", width=100), blocks.Header("b", flex=2), "c"]
    payload = table([[1], [2], [3]], row_headers=rows)
    assert [str(w.message) for w in warned] == [
        "width, flex, min_width, and max_width are not supported on row headers and will be ignored; use the "
        "index_header argument to size the index column"]
    assert all(set(header) <= {"data_type", "title"} for header in payload["row_headers"])
    assert (rows[0]._width, rows[1]._flex) == (100, 2)


@pytest.mark.parametrize("row_value, column_value, conflicting", [(2, 3, True), (0, 3, False), (3, 3, False)])
def test_decimals_of_a_row_header_give_way_to_the_columns(blocks, warned, row_value, column_value, conflicting):
    payload = table([[1.5]], column_headers=[blocks.Header("c", num_decimals=column_value)],
                    row_headers=[blocks.Header("r", num_decimals=row_value)])
    messages = ["Property num_decimals in row header 'r' is conflicting with num_decimals in one or more column "
                "headers. Styling of row header will be ignored"] if conflicting else []
    assert [str(w.message) for w in warned] == messages
    assert payload["row_headers"][0].get("num_decimals") == (None if conflicting else row_value)
    assert payload["column_headers"][0]["num_decimals"] == column_value


def test_alignment_of_a_row_header_gives_way_to_the_columns(blocks, warned):
    payload = table([[1, 2]], column_headers=["a", blocks.Header("b", align="right")],
                    row_headers=[blocks.Header("r", align="left")])
    assert [str(w.message) for w in warned] == [
        "Property align in row header 'r' is conflicting with align in one or more column headers. Styling of row "
        "header will be ignored"]
    assert "align" not in payload["row_headers"][0] and payload["column_headers"][1]["align"] == "right"


@pytest.mark.parametrize("index_header, written", [(None, None), ("title only", None), (80, {"width": 80})])
def test_the_index_header_gives_its_sizing_only(blocks, index_header, written):
    header = None if index_header is None else blocks.Header("Index", width=index_header if written else None)
    payload = table([[1]], index_header=header)
    assert payload.get("index_header") == written


@pytest.mark.parametrize("options, columns", [({}, []), ({"column_headers": ["a", "b"]}, ["a", "b"])])
def test_a_table_without_rows_is_an_empty_table(blocks, options, columns):
    payload = table([], **options)
    assert payload["data"] == [] and payload["row_headers"] == []
    assert [header.get("title") for header in payload["column_headers"]] == columns
    assert all(header["data_type"] == "mixed" for header in payload["column_headers"])


def test_a_patched_cell_method_is_used_for_plain_values(monkeypatch):
    declared = views.TableCell._serialize
    monkeypatch.setattr(views.TableCell, "_serialize", lambda cell: {**declared(cell), "seen": True})
    assert table([[1, "a"]])["data"] == [[{"value": 1, "seen": True}, {"value": "a", "seen": True}]]


def test_serializing_changes_nothing_given_and_reading_back(blocks, read_back):
    rows = [[1, blocks.Cell("x")], [2]]
    result = TableResult(rows, column_headers=["a", blocks.Header("b")])
    first = result._serialize()
    assert result._serialize() == first and rows == [[1, rows[0][1]], [2]]
    assert read_back(first) == first
    assert _TableSubResult._deserialize(first["table"], api=object(), workspace_id=-1) is first["table"]


# App code that runs while the table is written may change the app's rows and the
# header class's tables: what the table read stays as read. Each value below lives only
# in the container that the app code changes, and the app code then makes a value of the
# same size, which would take the place of a value that the table did not hold.

@pytest.mark.parametrize("make", [lambda tag: "".join(["text ", tag * 40]), lambda tag: ord(tag) * 1.5],
                         ids=["text", "float"])
def test_a_cell_that_changes_its_row_leaves_the_values_read(make):
    made = []

    class Replacing(views.TableCell):
        def _get_inferred_type(self):
            rows[0][1] = None
            made.append(make("y"))
            return super()._get_inferred_type()

    rows = [[Replacing(1), make("x")]]
    assert table(rows)["data"] == [[{"value": 1}, {"value": make("x")}]]
    assert rows[0][1] is None


def test_header_code_that_changes_the_conflicting_properties(monkeypatch, warned):
    names = {"".join(["num_", "decimals"]): "".join(["_num_", "decimals"]),
             "".join(["al", "ign"]): "".join(["_al", "ign"])}

    class Header(views.TableHeader):
        _conflicting_props = names

        def __getattribute__(self, attribute):
            if attribute == "_num_decimals":
                names.clear()
            return super().__getattribute__(attribute)

    monkeypatch.setattr(views, "TableHeader", Header)
    payload = table([[1.5]], column_headers=[Header("c", num_decimals=1, align="left")],
                    row_headers=[Header("r", num_decimals=2, align="right")])
    assert [str(w.message) for w in warned] == [
        f"Property {name} in row header 'r' is conflicting with {name} in one or more column headers. Styling of "
        "row header will be ignored" for name in ("num_decimals", "align")]
    assert payload["row_headers"] == [{"data_type": "number", "title": "r"}]
