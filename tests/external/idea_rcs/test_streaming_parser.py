"""RcsOutputFileParser on byte streams: sections in the order of their end tags, each
cleared once the next is asked for, lookups by id, the stream's position, and documents
that are malformed or hostile."""
import io
from xml.etree.ElementTree import ParseError

import pytest

import hadrel_test_rcs_documents as docs
from hadrel.errors import ParsingError
from hadrel.external.idea_rcs.idea_rcs import RcsOutputFileParser

DOCUMENT = docs.document(docs.section(3, docs.every_check()), docs.section(1, docs.every_check(), docs.every_check()),
                         "  <Wrapper>" + docs.section(" 12 ", docs.extreme(docs.shear())) + "</Wrapper>\n",
                         docs.section(3, docs.extreme(docs.torsion())))


def stream_of(document: str, encode=docs.utf16) -> io.BytesIO:
    """A stream just written: it stands at its end."""
    stream = io.BytesIO()
    stream.write(encode(document))
    return stream


@pytest.mark.parametrize("encode", [
    docs.utf16,
    lambda text: text.encode("utf-16-le"),
    lambda text: b"\xfe\xff" + text.encode("utf-16-be"),
    lambda text: text.replace('encoding="utf-16"', 'encoding="utf-8"').encode(),
], ids=["utf-16 with mark", "utf-16 without mark", "utf-16 big-endian with mark", "utf-8"])
def test_sections_in_the_order_of_their_end_tags_from_the_start_of_the_stream(encode):
    stream = stream_of(DOCUMENT, encode)
    end = stream.tell()
    parser = RcsOutputFileParser(stream)
    walks = [[(section.id_, len(section.extremes())) for section in parser.section_results()] for _ in range(2)]
    assert walks == [[(3, 1), (1, 2), (12, 1), (3, 1)]] * 2
    assert stream.tell() == end


def test_a_section_is_cleared_when_the_next_is_asked_for():
    sections = RcsOutputFileParser(stream_of(DOCUMENT)).section_results()
    first = next(sections)
    element = first._element
    assert len(first.capacity()) == 1
    second = next(sections)
    assert (first.id_, first.extremes(), first.capacity()) == (3, [], [])
    assert (len(element), element.attrib, element.text, element.tail, element.tag) == \
        (0, {}, None, None, "SectionConcreteCheckResult")
    assert len(second.extremes()) == 2
    assert [section.id_ for section in sections] == [12, 3]
    assert second.extremes() == []


def test_breaking_out_keeps_the_section_and_the_stream_where_reading_stopped():
    stream = stream_of(docs.document(*[docs.section(i, docs.every_check(), docs.every_check()) for i in range(40)]))
    for section in RcsOutputFileParser(stream).section_results():
        break
    assert len(section.extremes()) == 2
    assert 0 < stream.tell() < len(stream.getvalue())


def test_section_result_finds_the_first_of_an_id_and_keeps_it():
    stream = stream_of(DOCUMENT)
    stream.seek(5)
    parser = RcsOutputFileParser(stream)
    section = parser.section_result(3)
    assert section.capacity()[0]["Result"] == "OK"
    assert stream.tell() == 5
    assert parser.section_result(12.0).id_ == 12
    assert len(parser.section_result(1).extremes()) == 2


@pytest.mark.parametrize("id_", [7, "4"])
def test_an_id_that_no_section_has(id_):
    stream = stream_of(DOCUMENT)
    with pytest.raises(ParsingError) as caught:
        RcsOutputFileParser(stream).section_result(id_)
    assert str(caught.value) == f"section with id '{id_}' is not available in the result file."
    assert stream.tell() == len(stream.getvalue())


@pytest.mark.parametrize("document", [
    docs.document(),
    docs.document(docs.section(1, docs.every_check())).replace("<ResultOfCalculation ",
                                                               '<ResultOfCalculation xmlns="urn:rcs" '),
], ids=["no sections", "namespaced"])
def test_documents_without_sections_yield_nothing(document):
    assert list(RcsOutputFileParser(stream_of(document)).section_results()) == []


@pytest.mark.parametrize("section_id, error", [
    (None, TypeError),
    ("x1", ValueError),
    ("2</SectionId><SectionId>1", None),
])
def test_section_ids_are_read_as_int_reads_them(section_id, error):
    document = docs.document(docs.section(5), docs.section(section_id))
    sections = RcsOutputFileParser(stream_of(document)).section_results()
    assert next(sections).id_ == 5
    if error is None:
        assert next(sections).id_ == 2
        return
    with pytest.raises(error):
        next(sections)
    assert list(sections) == []


def test_a_section_without_an_id_fails_with_attribute_error():
    document = docs.document(docs.section(5).replace("<SectionId>5</SectionId>", ""))
    with pytest.raises(AttributeError):
        RcsOutputFileParser(stream_of(document)).section_result(5)


def test_a_fault_comes_after_the_sections_before_it():
    document = docs.document(docs.section(1), docs.section(2)).replace("</ResultOfCalculation>", "<Cut>")
    sections = RcsOutputFileParser(stream_of(document)).section_results()
    assert [next(sections).id_, next(sections).id_] == [1, 2]
    with pytest.raises(ParseError):
        next(sections)
    with pytest.raises(ParseError):
        RcsOutputFileParser(io.BytesIO()).section_result(1)


@pytest.mark.parametrize("declaration", docs.HOSTILE.values(), ids=docs.HOSTILE.keys())
def test_hostile_documents_stay_inert(declaration, secret):
    with pytest.raises(ParseError) as caught:
        RcsOutputFileParser(io.BytesIO(docs.hostile(declaration, secret))).section_result(1)
    assert "TOPSECRET" not in str(caught.value)
    assert caught.value.position == (2, 9)
