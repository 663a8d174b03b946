"""OutputFileParser on whole documents: the root's sections by id, the raw result form,
faults turned into ParsingError, and results equal to the streaming parser's."""
import io
from xml.etree.ElementTree import ParseError

import pytest

import hadrel_test_rcs_documents as docs
from hadrel.errors import ParsingError
from hadrel.external.idea_rcs.idea_rcs import OutputFileParser, RcsOutputFileParser

OPERATIONS = {"capacity_results": "capacity", "shear_results": "shear", "crack_width_results": "crack_width",
              "detailing_results": "detailing", "stress_limitation_results": "stress_limitation",
              "fatigue_results": "fatigue"}

DOCUMENT = docs.document(
    docs.section(3, docs.every_check(), docs.extreme(docs.capacity(Fu=docs.FORCES), docs.shear())),
    docs.section(1, docs.extreme(docs.stress_limitation(), docs.detailing()), docs.every_check()),
    "  <Wrapper>" + docs.section(8, docs.every_check()) + "</Wrapper>\n",
    docs.section(3, docs.extreme(docs.torsion())),
    docs.section(4, extreme_results=False))


def test_results_equal_the_streaming_parsers():
    parser = OutputFileParser(io.BytesIO(docs.utf16(DOCUMENT)))
    assert parser.section_ids == [3, 1, 3, 4]
    streamed = {}
    for section in RcsOutputFileParser(io.BytesIO(docs.utf16(DOCUMENT))).section_results():
        streamed.setdefault(section.id_, {check: getattr(section, check)() for check in OPERATIONS.values()})
    assert list(streamed) == [3, 1, 8, 4]
    for section_id in parser.section_ids:
        assert {check: getattr(parser, operation)(section_id) for operation, check in OPERATIONS.items()} == \
            streamed[section_id]
    assert parser.fatigue_results(1)[0] is None and parser.capacity_results(4) == []
    assert parser.shear_results(3) == parser.shear_results(3) and parser.shear_results(3) is not parser.shear_results(3)


def test_a_text_source_reads_as_its_utf16_bytes():
    as_text = OutputFileParser(io.StringIO(DOCUMENT))
    as_bytes = OutputFileParser(io.BytesIO(docs.utf16(DOCUMENT)))
    assert as_text.raw_results() == as_bytes.raw_results()
    assert as_text.stress_limitation_results(1) == as_bytes.stress_limitation_results(1)


@pytest.mark.parametrize("section_id", [8, 9])
def test_a_section_that_is_no_child_of_the_root_is_not_found(section_id):
    with pytest.raises(ParsingError) as caught:
        OutputFileParser(io.BytesIO(docs.utf16(DOCUMENT))).capacity_results(section_id)
    assert str(caught.value) == f"section with id 'section_id = {section_id}' is not available in the result file."


def test_raw_results_keep_tags_and_texts():
    source = io.BytesIO('<R><S>ignored<A>1</A><B b="x"/>tail</S><T> </T></R>'.encode("utf-16"))
    assert OutputFileParser(source).raw_results() == {"R": [{"S": [{"A": "1"}, {"B": None}]}, {"T": " "}]}


def test_raw_results_use_a_subclass_element_form():
    class Upper(OutputFileParser):
        @classmethod
        def _element_to_dict(cls, e):
            return {e.tag.upper(): [super(Upper, cls)._element_to_dict(child) for child in e] or e.text}

    # The base form reads the children through the class, so every other level is the subclass's.
    assert Upper(io.StringIO("<r><a>x</a><b><c/></b></r>")).raw_results() == {"R": [{"a": "x"}, {"b": [{"C": None}]}]}


@pytest.mark.parametrize("content", ["", b"", "<r>", b"<r></q>", "no xml"])
def test_a_document_that_is_not_xml(content):
    source = io.BytesIO(content) if isinstance(content, bytes) else io.StringIO(content)
    with pytest.raises(ParsingError) as caught:
        OutputFileParser(source)
    assert str(caught.value) == "Provided 'xml_file' is not a valid XML file."
    assert isinstance(caught.value.__cause__, ParseError)


def test_other_sources_fail_unchanged():
    with pytest.raises(AttributeError):
        OutputFileParser(b"<r/>")
    with pytest.raises(TypeError):
        OutputFileParser(type("Source", (), {"getvalue": lambda self: 12})())


@pytest.mark.parametrize("declaration", docs.HOSTILE.values(), ids=docs.HOSTILE.keys())
def test_hostile_documents_stay_inert(declaration, secret):
    with pytest.raises(ParsingError) as caught:
        OutputFileParser(io.BytesIO(docs.hostile(declaration, secret)))
    assert isinstance(caught.value.__cause__, ParseError)
    assert "TOPSECRET" not in str(caught.value.__cause__)
