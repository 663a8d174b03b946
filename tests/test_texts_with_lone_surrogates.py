"""Text that the SDK builds around a name holding a lone surrogate, as a
surrogateescape decoding of a file name or an environment variable makes it:
a repr, a label, a message or a value reads as Python's own formatting of that
name would, where it used to fail with UnicodeDecodeError or UnicodeEncodeError."""
import functools
import io
import os
import xml.etree.ElementTree as ET
from unittest import mock

import pytest

import hadrel.external.idea_rcs.objects as idea
from hadrel import _kit
from hadrel.core import _get_api_endpoint, _OrderedClass, _url_slash
from hadrel.errors import GEFParsingError
from hadrel.external.dynamo import get_dynamo_result
from hadrel.external.excel import Excel
from hadrel.external.scia.scia import OutputFileParser, SciaParsingError
from hadrel.geo import RobertsonMethod, Soil, SoilLayer, SoilLayer2D, SoilLayout
from hadrel.geometry import Point, Polyline
from hadrel.parametrization import (ChildEntityManager, DynamicArrayConstraint, FunctionLookup, Image, Lookup,
                                    RowLookup, Text)
from hadrel.platform_api import App, EntityType, User

NAME = "d\udcffke"  # b"d\xffke" read with surrogateescape
SCIA = "http://www.scia.cz"  # the namespace of the parser's class


class NamedNumber(float):
    """A coordinate whose repr is the name."""

    def __repr__(self):
        return NAME


def named_function():
    """A function renamed after the name, as a decorator may rename what it wraps."""
    def function():
        pass
    function.__name__ = function.__qualname__ = NAME
    return function


def soil():
    return Soil(NAME, (1, 2, 3))


def layer():
    return SoilLayer(soil(), 0, -1)


def layer_2d():
    top, bottom = Polyline([Point(0, 0), Point(1, 0)]), Polyline([Point(0, -1), Point(1, -1)])
    return SoilLayer2D(soil(), top, bottom)


def raised(error, action):
    """The type and arguments of the error that `action()` raises."""
    with pytest.raises(error) as caught:
        action()
    return type(caught.value), caught.value.args


def first_extreme_description():
    section = idea.StandardCheckSection(1, NAME, idea._ReferenceElement(1, "CheckMember"),
                                        idea._ReferenceElement(1, "ReinforcedCrossSection"))
    section.create_extreme()
    return section.extremes[0].description


def scia_result():
    """A result element whose cells are named after the name: row cells "p…" under header cells "h…"."""
    result = ET.Element(f"{{{SCIA}}}obj")
    ET.SubElement(ET.SubElement(result, f"{{{SCIA}}}h"), f"{{{SCIA}}}h{NAME}", t="Title")
    ET.SubElement(ET.SubElement(result, f"{{{SCIA}}}row"), f"{{{SCIA}}}p{NAME}", v="1")
    return OutputFileParser._result_element_to_dict(result)


def api_endpoint():
    with mock.patch.dict(os.environ, {"HADREL_API_ENDPOINT": f"https://{NAME}"}):
        return _get_api_endpoint()


SOIL_REPR = f"Soil(name={NAME}, color={(1, 2, 3)}, properties={{}})"
LAYER_REPR = f"SoilLayer(soil='{SOIL_REPR}', top_of_layer=0, bottom_of_layer=-1, properties={{}})"
LONG_TEXT = NAME * 500
ONE_NODE = b'<NodeList><Node guid="0a1b2c3d-0000-0000-0000-000000000001"><output0 value="1"/></Node></NodeList>'

CASES = [
    pytest.param(lambda: repr(soil()), SOIL_REPR, id="Soil"),
    pytest.param(lambda: repr(layer()), LAYER_REPR, id="SoilLayer"),
    pytest.param(lambda: repr(SoilLayout([layer()])), f"SoilLayout(layers=[{[LAYER_REPR]!r}])", id="SoilLayout"),
    pytest.param(lambda: repr(layer_2d()), f"<SoilLayer type='{NAME}'>", id="SoilLayer2D"),
    pytest.param(lambda: raised(GEFParsingError, lambda: RobertsonMethod([{"name": NAME}])),
                 (GEFParsingError, (f'Error: "name":{NAME} provided in soil_properties does not match with '
                                    f'Robertson zone names',)),
                 id="Robertson zone"),
    pytest.param(lambda: repr(Point(NamedNumber(1), 2.0)), f"Point(x={NAME}, y=2.0, z=0)", id="Point"),
    pytest.param(lambda: repr(Lookup(NAME)), f"Lookup('{NAME}')", id="Lookup"),
    pytest.param(lambda: repr(RowLookup(NAME)), f"RowLookup('{NAME}')", id="RowLookup"),
    pytest.param(lambda: repr(FunctionLookup(named_function())), f"FunctionLookup({NAME}, ...)", id="FunctionLookup"),
    pytest.param(lambda: repr(DynamicArrayConstraint(NAME, Lookup("x"))), f"DynamicArrayConstraint('{NAME}', ...)",
                 id="DynamicArrayConstraint"),
    pytest.param(lambda: Text(NAME)._ui_name, f"Text ('{NAME}')", id="Text label"),
    pytest.param(lambda: raised(ValueError, lambda: Text(LONG_TEXT)),
                 (ValueError, (f"The 'value' in field 'Text ('{LONG_TEXT[:20]}...')' exceeds the maximum number of "
                               f"characters ({len(LONG_TEXT)} / 1800)",)),
                 id="Text too long"),
    pytest.param(lambda: Image(NAME)._ui_name, f"Image ('{NAME}')", id="Image label"),
    pytest.param(lambda: ChildEntityManager(NAME)._ui_name, f"ChildEntityManager ('{NAME}')",
                 id="ChildEntityManager label"),
    pytest.param(lambda: repr(EntityType(None, 3, NAME)), f"EntityType(id=3, name={NAME})", id="EntityType"),
    pytest.param(lambda: repr(App("api", 12, NAME)), f"App(id=12, name={NAME})", id="App"),
    pytest.param(lambda: User("api", id_=1, first_name=NAME, last_name="Byron", email="a@b", job_title="e").full_name,
                 f"{NAME} Byron", id="User full name"),
    pytest.param(lambda: _url_slash(NAME), f"{NAME}/", id="URL with slash"),
    pytest.param(api_endpoint, f"https://{NAME}/", id="API endpoint from the environment"),
    pytest.param(lambda: _OrderedClass("Fields", (), {"__module__": "app", NAME: 1}).__fields__, (NAME,),
                 id="ordered class fields"),
    pytest.param(lambda: _kit.wraps(named_function()).__qualname__,
                 functools.wraps(named_function())(lambda: None).__qualname__, id="kit wrapper"),
    pytest.param(lambda: Excel._create_error_string({"error_message": NAME}), f"Error: {NAME}",
                 id="Excel worker message"),
    pytest.param(lambda: raised(ValueError, lambda: get_dynamo_result(io.BytesIO(ONE_NODE), NAME)),
                 (ValueError, (f"Could not find output Node with id '{NAME}'",)), id="Dynamo node"),
    pytest.param(first_extreme_description, f"{NAME} - E 1", id="IDEA extreme"),
    pytest.param(lambda: OutputFileParser._tag_without_ns(ET.Element(f"{{{SCIA}}}{NAME}")), NAME, id="SCIA tag"),
    pytest.param(scia_result, {"Title": ["1"]}, id="SCIA result columns"),
    pytest.param(lambda: raised(SciaParsingError, lambda: OutputFileParser.get_result(io.BytesIO(b"<r/>"), NAME)),
                 (SciaParsingError, (f"Cannot find table '{NAME}' in output XML",)), id="SCIA table"),
]


@pytest.mark.parametrize("made, expected", CASES)
def test_text_around_a_name_reads_as_python_formats_it(made, expected):
    assert made() == expected
