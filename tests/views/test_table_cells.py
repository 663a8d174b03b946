"""Table cells and headers: inferred types, JSON, identifiers and header checks."""
import datetime
import hashlib
import json
import math

import pytest

from hadrel.core import Color
from hadrel.views import TableCell, TableHeader

TYPE = TableHeader._TYPE


@pytest.mark.parametrize("value, inferred", [
    (True, TYPE.BOOLEAN), (0, TYPE.NUMBER), (2.5, TYPE.NUMBER), ("", TYPE.STRING), (None, None),
    (datetime.date(2024, 1, 2), TYPE.DATE), (datetime.datetime(2024, 1, 2, 3, 4), TYPE.DATE),
])
def test_inferred_types(value, inferred):
    assert TableCell(value)._get_inferred_type() is inferred


def test_an_unsupported_value_is_refused_when_its_type_is_asked():
    cell = TableCell([1])
    with pytest.raises(ValueError, match=r"^value \[1\] is of unsupported type <class 'list'>$"):
        cell._get_inferred_type()


@pytest.mark.parametrize("value, text", [
    (datetime.date(2024, 1, 2), "2024-01-02"),
    (datetime.datetime(2024, 1, 2, 3, 4, 5), "2024-01-02T03:04:05"),
    (datetime.datetime(2024, 1, 2, 3, 4, 5, 6, tzinfo=datetime.timezone.utc), "2024-01-02T03:04:05.000006+00:00"),
    (2.5, 2.5),
])
def test_cell_values_in_json(value, text):
    assert TableCell(value)._serialize() == {"value": text}


def test_a_styled_cell():
    cell = TableCell("x", text_color=Color(255, 0, 0), background_color=Color(0, 0, 255), text_style="italic")
    assert json.dumps(cell._serialize()) == json.dumps({"value": "x", "text_color": "#ff0000",
                                                        "background_color": "#0000ff", "text_style": "italic"})
    assert list(TableCell(1, background_color=Color(0, 0, 0))._serialize()) == ["value", "background_color"]


@pytest.mark.parametrize("text_style, serialized", [(None, {}), ("", {}), ("bold", {"text_style": "bold"})])
def test_text_styles_that_pass(text_style, serialized):
    assert TableCell(1, text_style=text_style)._serialize() == {"value": 1, **serialized}


@pytest.mark.parametrize("text_style", ["Bold", "underline"])
def test_other_text_styles_are_refused(text_style):
    with pytest.raises(ValueError, match="^text_style must be either 'bold' or 'italic'$"):
        TableCell(1, text_style=text_style)


def md5(text):
    return hashlib.md5(text.encode()).hexdigest()


def test_a_header_with_a_title_only():
    header = TableHeader("Length")
    assert json.dumps(header._serialize(column_index=2)) == json.dumps({"data_type": "mixed", "id": md5("2Length"),
                                                                        "title": "Length"})
    assert header._serialize(column_index=None) == {"data_type": "mixed", "title": "Length"}
    with pytest.raises(TypeError):
        header._serialize()


def test_an_untitled_header_is_identified_by_its_position():
    assert TableHeader("")._serialize(column_index=3) == {"data_type": "mixed", "id": md5("3")}
    assert TableHeader(None)._serialize(column_index=3)["id"] == md5("3")
    assert TableHeader(7)._serialize(column_index=0)["id"] == md5("07")


def test_a_full_header():
    header = TableHeader("Width", align="right", num_decimals=2, flex=2, min_width=50, max_width=300)
    header._data_type = TYPE.NUMBER
    assert list(header._serialize(column_index=0).items())[2:] == [
        ("title", "Width"), ("align", "right"), ("num_decimals", 2), ("flex", 2), ("min_width", 50),
        ("max_width", 300)]
    assert header._serialize(column_index=0)["data_type"] == "number"
    assert TableHeader("a", align=TableHeader._ALIGN.CENTER)._align == "center"


def test_sizing_properties():
    assert TableHeader("a")._serialize_dimensions() == {}
    assert list(TableHeader("a", max_width=300, flex=2)._serialize_dimensions().items()) == [("flex", 2),
                                                                                              ("max_width", 300)]
    assert TableHeader("a", flex=0.5, min_width=5, max_width=5)._flex == 0.5
    assert list(TableHeader._dimension_attrs.items()) == [("width", "_width"), ("flex", "_flex"),
                                                          ("min_width", "_min_width"), ("max_width", "_max_width")]
    assert list(TableHeader._conflicting_props.items()) == [("num_decimals", "_num_decimals"), ("align", "_align")]


@pytest.mark.parametrize("arguments, error, message", [
    (dict(num_decimals=-1, align="up"), ValueError, "num_decimals must be > 0"),
    (dict(align="CENTER"), ValueError, "align must be 'center', 'left' or 'right'"),
    (dict(width=100, flex=1), ValueError, "Cannot provide both width and flex"),
    (dict(width=10.0), TypeError, "width must be an integer"),
    (dict(min_width=True), TypeError, "min_width must be an integer"),
    (dict(max_width=0), ValueError, "max_width must be > 0"),
    (dict(flex=True), TypeError, "flex must be a number"),
    (dict(flex="1"), TypeError, "flex must be a number"),
    (dict(flex=0), ValueError, "flex must be > 0"),
    (dict(flex=math.nan), ValueError, "flex must be > 0"),
    (dict(flex=math.inf), ValueError, "flex must be > 0"),
    (dict(min_width=60, max_width=50), ValueError, "min_width cannot be greater than max_width"),
])
def test_header_checks(arguments, error, message):
    with pytest.raises(error) as raised:
        TableHeader("a", **arguments)
    assert type(raised.value) is error and str(raised.value) == message


def test_zero_decimals_are_accepted():
    assert TableHeader("a", num_decimals=0)._serialize(column_index=None)["num_decimals"] == 0


def test_sizing_read_by_code_that_changes_the_sizing_names():
    """The names live only in the class's table; texts made after the change would take
    the place of names that were not held."""
    made = []

    class Sized(TableHeader):
        _dimension_attrs = {"".join(["wid", "th"]): "_width", "".join(["fl", "ex"]): "".join(["_si", "ze"])}

        @property
        def _size(self):
            self._dimension_attrs.clear()
            made.extend("".join(["z", str(number)]) for number in range(1000, 1004))
            return 2

    assert Sized("T", width=30)._serialize_dimensions() == {"width": 30, "flex": 2}
