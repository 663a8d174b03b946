"""Text and image elements: the limits of their texts, named by the label they
make for themselves; and their visibility per request."""
import pytest
from munch import Munch

from hadrel.parametrization import Image, IsTrue, Lookup, Text

CONTEXT = {"entity_id": 7, "entity_name": "Beam", "workspace_id": 3}
LONG = "abcdefghijklmnopqrstuvwxyz"


@pytest.mark.parametrize("make, message", [
    (lambda: Text(LONG + "x" * (1801 - len(LONG))),
     "The 'value' in field 'Text ('abcdefghijklmnopqrst...')' exceeds the maximum number of characters (1801 / 1800)"),
    (lambda: Image("assets/logo.png", caption="c" * 201),
     "The 'caption' in field 'Image ('assets/logo.png')' exceeds the maximum number of characters (201 / 200)"),
    (lambda: Text("Hello", visible=lambda params: True),
     "Signature of callback function '<lambda>' in field 'Text ('Hello')' should be of format func(..., **kwargs)"),
])
def test_texts_over_their_limit_are_refused_by_the_elements_label(make, message):
    with pytest.raises((ValueError, TypeError)) as raised:
        make()
    assert str(raised.value) == message


def test_texts_at_their_limit_are_accepted():
    assert Text("x" * 1800)._generate_entity_type("info")["value"] == "x" * 1800
    assert Image("logo.png", caption="c" * 200)._generate_entity_type("info")["caption"] == "c" * 200


@pytest.mark.parametrize("make", [lambda visible: Text("Hello", visible=visible),
                                  lambda visible: Image("logo.png", visible=visible)])
def test_visibility_per_request(make):
    entry = make(IsTrue(Lookup("show")))._generate("info", Munch(show=False), **CONTEXT)["parametrization"]
    assert entry["visible"] is False and entry["callback_exceptions"] == []
