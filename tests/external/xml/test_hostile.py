"""Untrusted documents stay inert in the shared XML reader: no document type declaration,
no entity beyond the predefined ones, no stall on deep or wide documents, and every cut
or badly encoded document a ParseError with a line and a column."""
import io
import time
import xml.etree.ElementTree as ET
from xml.etree.ElementTree import ParseError

import pytest

import hadrel._kit as probe
from hadrel_test_xml_documents import DOCUMENTS, Trickle


@pytest.fixture
def secret(tmp_path):
    path = tmp_path / "secret.txt"
    path.write_text("TOPSECRET")
    return path


@pytest.mark.parametrize("declaration", [
    '<!DOCTYPE r [<!ENTITY s SYSTEM "{uri}">]>',
    '<!DOCTYPE r SYSTEM "{uri}">',
    '<!DOCTYPE r [<!ENTITY % p SYSTEM "{uri}"> %p;]>',
    '<!DOCTYPE r [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>',
])
@pytest.mark.parametrize("codec", ["utf-8", "utf-16"])
def test_a_document_type_declaration_is_refused(secret, declaration, codec):
    document = ('<?xml version="1.0"?>\n' + declaration.format(uri=secret.as_uri()) + "<r>&s;&b;</r>").encode(codec)
    with pytest.raises(ParseError) as caught:
        probe.xml_document(document)
    assert caught.value.position == (2, 9)
    assert str(caught.value) == "document type declarations are refused: line 2, column 9"


@pytest.mark.parametrize("document, message, position", [
    ("<r>&s;</r>", "undefined entity &s;", (1, 3)),
    ('<r a="&lol;"/>', "undefined entity &lol;", (1, 6)),
    ("<r>\n  &#99999999999999999999999;</r>", "reference to invalid character number", (2, 2)),
    ("<r>&#xD800;</r>", "reference to invalid character number", (1, 3)),
    ("<r>&#x;</r>", "reference to invalid character number", (1, 3)),
    ("<r><![CDATA[never closed</r>", "unclosed CDATA section", (1, 28)),
    ("<r><!-- a -- b --></r>", "not well-formed (invalid token)", (1, 12)),
    ("<r/><!DOCTYPE r>", "document type declarations are refused", (1, 13)),
    ('<?xml version="1.0" encoding="EBCDIC"?><r/>', "unknown encoding", (1, 37)),
    ('<?xml version="1.0" encoding="UTF-16"?><r/>', "encoding specified in XML declaration is incorrect", (1, 37)),
])
def test_what_the_reader_does_not_expand(document, message, position):
    with pytest.raises(ParseError) as caught:
        probe.xml_document(document.encode())
    assert (str(caught.value), caught.value.position) == (f"{message}: line {position[0]}, column {position[1]}",
                                                          position)


@pytest.mark.parametrize("document", [
    pytest.param('<r xmlns:x="a}b"><x:c/></r>', id="prefixed namespace holding }"),
    pytest.param('<r xmlns="a}b"><c/></r>', id="default namespace holding }"),
    pytest.param('<r>\n  <q xmlns:x="a&#125;b"/></r>', id="} from a reference, on an inner element"),
    pytest.param('<r xmlns:xml="a}b"/>', id="} before the reserved prefix"),
    pytest.param('<r xmlns:x=""/>', id="undeclared prefix"),
    pytest.param("<r>a]]>b</r>", id="]]> in text"),
    pytest.param("<r>\n  ]]]></r>", id="]]> after brackets"),
    pytest.param("<a/><b/>", id="second document element"),
    pytest.param("<a></a>\n<a>x</a>", id="second document element on a new line"),
    pytest.param("<a/></a>", id="end tag after the document element"),
    pytest.param("<a/>\n<", id="cut tag after the document element"),
])
def test_what_the_standard_parser_refuses_the_reader_refuses_alike(document):
    with pytest.raises(ParseError) as standard:
        ET.fromstring(document)
    for read in (probe.xml_document, lambda data: probe.xml_events(Trickle(data, 1))):
        with pytest.raises(ParseError) as caught:
            read(document.encode())
        assert (str(caught.value), caught.value.position) == (str(standard.value), standard.value.position)


@pytest.mark.parametrize("data, position", [
    ('<?xml version="1.0" encoding="utf-16"?>\n<r>\n ab'.encode("utf-16-le") + b"\x00\xdc" + "</r>".encode("utf-16-le"),
     (3, 3)),
    ("<r>\n  x".encode("utf-16-be") + b"\xd8\x00\x00\x41</r>", (2, 3)),
    ("<r>".encode("utf-16") + b"\x00", (1, 3)),
    ('<?xml version="1.0" encoding="us-ascii"?>\n<r>caf\xe9</r>'.encode("latin-1"), (2, 6)),
    (b"<r>\n\xef\xbf\xbe</r>", (2, 0)),
    (b"<r>\xe2\x82</r>", (1, 3)),
    (b"<r>\xe2\x82", (1, 3)),
    (b"<r>\r\n\x0c</r>", (2, 0)),
])
def test_bad_encodings_name_where_they_stand(data, position):
    for stream in (io.BytesIO(data), Trickle(data, 1)):
        with pytest.raises(ParseError, match="^(not well-formed \\(invalid token\\)|partial character): ") as caught:
            probe.xml_events(stream)
        assert caught.value.position == position


@pytest.mark.parametrize("name", ["utf-8", "utf-16 without mark"])
def test_every_cut_document_is_a_parse_error(name):
    data = DOCUMENTS[name]
    step = 2 if "16" in name else 1
    for end in range(0, len(data) - len(b"\r\n") * step, step):
        with pytest.raises(ParseError) as caught:
            probe.xml_document(data[:end])
        line, column = caught.value.position
        assert line >= 1 and column >= 0
        assert str(caught.value).endswith(f": line {line}, column {column}")


def linear(read, document_of, size):
    """Seconds of `read` on a document of `size` parts over the time on one of a tenth of
    that: about 10 for work linear in the size, 100 for quadratic work."""
    def seconds(n):  # CPU seconds of this thread: tests running beside it on the same cores do not count
        data = document_of(n)
        start = time.thread_time()
        read(data)
        return time.thread_time() - start
    return min(seconds(size) for _ in range(3)) / max(min(seconds(size // 10) for _ in range(3)), 1e-4)


@pytest.mark.parametrize("document_of", [
    pytest.param(lambda n: ("<a>" * n + "</a>" * n).encode(), id="deep nesting"),
    pytest.param(lambda n: ("<a " + " ".join(f'a{i}="{i}"' for i in range(n)) + "/>").encode(), id="many attributes"),
    pytest.param(lambda n: ("<a " + " ".join(f'xmlns:p{i}="u{i}"' for i in range(n)) + " "
                            + " ".join(f'p{i}:a="{i}"' for i in range(n)) + "/>").encode(), id="many namespaces"),
    pytest.param(lambda n: ("<a>" + "&amp;x" * n + "</a>").encode(), id="many references"),
])
def test_deep_or_wide_documents_take_linear_time(document_of):
    assert linear(lambda data: probe.xml_count(io.BytesIO(data)), document_of, 100_000) < 50


def test_a_deep_tree_is_built_and_released_without_recursion():
    depth = 200_000
    root = probe.xml_document(("<a>" * depth + "x" + "</a>" * depth).encode())
    element = root
    for _ in range(depth - 1):
        element = element[0]
    assert element.text == "x"
    del root, element


def test_duplicates_among_many_attributes_are_found():
    document = "<a " + " ".join(f'xmlns:p{i}="urn:same"' for i in range(2000)) + ' p5:x="1" p1999:x="2"/>'
    with pytest.raises(ParseError, match="^duplicate attribute: line 1, column 0$"):
        probe.xml_count(io.BytesIO(document.encode()))
