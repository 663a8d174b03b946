"""3-D labels: their JSON, the HTML warning, the size factor and reading back."""
import json
import math

import pytest

from hadrel.core import Color
from hadrel.geometry import Point
from hadrel.views import Label


def test_a_label_with_two_lines():
    label = Label(Point(1, 2.5, 3), "Clay", "layer 2", size_factor=2.5, color=Color(255, 0, 0))
    assert json.dumps(label.serialize()) == json.dumps({"x": 1, "y": 2.5, "z": 3, "text": ["Clay", "layer 2"],
                                                        "html": "Clay, layer 2", "size_factor": 2.5,
                                                        "color": "#ff0000"})
    assert label.text == ("Clay", "layer 2")


@pytest.mark.parametrize("lines, text, html", [(("Clay",), "Clay", "Clay"), ((), (), "")])
def test_one_line_or_none(lines, text, html):
    label = Label(Point(0, 0, 0), *lines)
    assert label.text == text
    assert (label.serialize()["text"], label.serialize()["html"]) == (lines, html)


def test_defaults_are_the_integer_1_and_one_shared_black():
    first, second = Label(Point(0, 0, 0)), Label(Point(1, 1, 1))
    assert first.color is second.color and first.color == Color.black()
    assert json.dumps(first.serialize()["size_factor"]) == "1"


@pytest.mark.parametrize("size_factor, accepted", [
    (10, True), (1e-9, True), (0, False), (-1, False), (10.5, False), (math.nan, False), (math.inf, False),
])
def test_size_factor_range(size_factor, accepted):
    if accepted:
        assert Label(Point(0, 0, 0), size_factor=size_factor).size_factor == size_factor
    else:
        with pytest.raises(ValueError, match=r"^Size factor must be in range 0 < factor <= 10$"):
            Label(Point(0, 0, 0), size_factor=size_factor)


def test_a_size_factor_that_cannot_be_compared():
    with pytest.raises(TypeError):
        Label(Point(0, 0, 0), size_factor="2")


def test_html_looking_text_warns_once_per_call(warned):
    label = Label(Point(0, 0, 0), "<b>a</b>", "<i>b</i>")
    label.serialize()
    label.serialize()
    assert [str(w.message) for w in warned] == [
        "Label text seems to be HTML code, will be shown as a plain string."] * 2
    assert label.serialize()["text"] == ("<b>a</b>", "<i>b</i>")


def test_assigned_values_are_emitted_unchecked():
    label = Label(Point(0, 0, 0), "a")
    label.size_factor = 50
    label.color = Color(0, 0, 255)
    assert (label.serialize()["size_factor"], label.serialize()["color"]) == (50, "#0000ff")
    with pytest.raises(AttributeError):
        label.point = Point(1, 1, 1)


def test_reading_back():
    label = Label(Point(1, 2, 3), "Clay", "wet", size_factor=3, color=Color(1, 2, 3))
    rebuilt = Label._deserialize(json.loads(json.dumps(label.serialize())))
    assert type(rebuilt) is Label and rebuilt.point == Point(1, 2, 3)
    assert rebuilt.serialize() == {**label.serialize(), "text": ("Clay", "wet")}


@pytest.mark.parametrize("missing", ["x", "z", "text", "size_factor", "color"])
def test_reading_back_names_the_first_missing_key(missing):
    data = Label(Point(1, 2, 3), "a").serialize()
    del data[missing]
    with pytest.raises(KeyError, match=missing):
        Label._deserialize(data)


def test_reading_back_checks_the_size_factor():
    data = {**Label(Point(1, 2, 3), "a").serialize(), "size_factor": 11}
    with pytest.raises(ValueError, match="Size factor"):
        Label._deserialize(data)
