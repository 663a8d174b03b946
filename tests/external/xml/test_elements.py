"""The shared XML reader's events, text and attributes, and the ElementTree elements built
from them, set against ET's own parser on real-shaped documents."""
import io
import xml.etree.ElementTree as ET

import pytest

import hadrel._kit as probe
from hadrel_test_xml_documents import DOCUMENTS, RESULTS, Trickle, shape


@pytest.mark.parametrize("name", DOCUMENTS)
def test_a_whole_document_is_the_tree_that_et_builds(name):
    data = DOCUMENTS[name]
    assert shape(probe.xml_document(data)) == shape(ET.fromstring(data))
    assert shape(probe.xml_document(Trickle(data, 3))) == shape(ET.fromstring(data))


def test_a_text_is_read_as_et_reads_one():
    # The declared encoding of a str is not checked: it was decoded already.
    text = RESULTS.format(encoding="UTF-16")
    root = probe.xml_document(text)
    assert isinstance(root, ET.Element)
    assert shape(root) == shape(ET.fromstring(text)) == shape(ET.fromstring(DOCUMENTS["utf-16 with mark"]))


def test_events_carry_attributes_with_namespaces_and_the_text_before_them():
    events = probe.xml_events(io.BytesIO(DOCUMENTS["utf-8"]))
    assert events[:4] == [
        ("start", "{urn:results}results", [("version", "2.1")], ""),
        ("start", "{urn:results}table", [("name", "Reactions"), ("{urn:scia}unit", "kN")], "\n  "),
        ("start", "{urn:scia}obj", [], "\n    "),
        ("start", "{urn:scia}h", [], ""),
    ]
    note_end = next(e for e in events if e[:2] == ("end", "note"))
    assert note_end[2] == "Größe & Maß <raw> & ]]text" + "A\U0001F600"
    assert ("start", "{urn:other}table", [("{urn:other}name", "x"), ("name", "y")], "\n  ") in events
    assert ("start", "{urn:results}e", [("a", "tab here\tkept"), ("b", "line end")], "\n  ") in events
    assert events[-1] == ("end", "{urn:results}results", "tail text\n")


@pytest.mark.parametrize("size", [1, 2, 5, 4096])
@pytest.mark.parametrize("name", ["utf-8", "utf-16 with mark", "utf-16 big-endian without mark"])
def test_events_do_not_depend_on_where_the_stream_breaks(name, size):
    data = DOCUMENTS[name]
    assert probe.xml_events(Trickle(data, size)) == probe.xml_events(io.BytesIO(data))


SECTIONS = (
    '<?xml version="1.0" encoding="utf-16"?>\n<RcsResults><Header><Name>beam</Name></Header>\n'
    + "".join(f'<SectionConcreteCheckResult><SectionId> {i} </SectionId><ExtremeResults>'
              f'<Extreme kind="a"><Res><ResultType>Capacity</ResultType><CheckResults><Fu>{i / 4}</Fu>'
              f'</CheckResults></Res></Extreme> x </ExtremeResults></SectionConcreteCheckResult>\n'
              for i in range(3))
    + '<Wrapper><SectionConcreteCheckResult><SectionId>7</SectionId>'
      '<SectionConcreteCheckResult><SectionId>8</SectionId></SectionConcreteCheckResult>tail'
      '</SectionConcreteCheckResult></Wrapper></RcsResults>'
).encode("utf-16")


def without_tail(element):
    """The shape of an element handed out at its end, whose tail is not read yet
    (ET's iterparse may or may not have read it, depending on where its chunk ends)."""
    tag, attributes, text, _, children = shape(element)
    return tag, attributes, text, children


def test_subtrees_are_built_one_at_a_time_as_et_iterparse_builds_them():
    handed_out = []

    def handle(element):
        handed_out.append((without_tail(element), element))

    assert probe.xml_subtrees(io.BytesIO(SECTIONS), "SectionConcreteCheckResult", handle) == 5
    expected = [without_tail(e) for _, e in ET.iterparse(io.BytesIO(SECTIONS), events=("end",))
                if e.tag == "SectionConcreteCheckResult"]
    assert [s for s, _ in handed_out] == expected
    # The inner section is part of the outer one's tree, as in ET's.
    assert handed_out[4][1][1] is handed_out[3][1]


def test_a_handed_out_subtree_can_be_cleared_while_the_outer_one_is_built():
    outer = []

    def handle(element):
        if element[0].text == "8":
            element.clear()
        else:
            outer.append(element)

    probe.xml_subtrees(io.BytesIO(SECTIONS), "SectionConcreteCheckResult", handle)
    assert shape(outer[-1]) == ("SectionConcreteCheckResult", [], None, None, [
        ("SectionId", [], "7", None, []), ("SectionConcreteCheckResult", [], None, "tail", [])])
