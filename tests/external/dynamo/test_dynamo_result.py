import io
from xml.etree.ElementTree import ParseError

import pytest

from hadrel.core import File
from hadrel.external.dynamo import get_dynamo_result

ID = "5c4a2f7e9b1d4e0fa3c2b1d0e9f8a7b6"
DASHED = "5c4a2f7e-9b1d-4e0f-a3c2-b1d0e9f8a7b6"

# An output file as a run writes it: the evaluated nodes with their outputs.
OUTPUT = f"""<?xml version="1.0" encoding="utf-8"?>
<!-- written by the run -->
<NodeList xmlns:p="urn:other">
  <Node guid="0a1b2c3d-0000-0000-0000-000000000001" name="Width"><output0 value="4.5" /></Node>
  <Node guid="{DASHED}" name="Area">
    <output0 value="13.5 m&#178; &amp; &lt;more&gt;"><info>first</info></output0>
    <output0 value="second" />
  </Node>
  <?trace done?>
  <Node guid="ffffffff-0000-0000-0000-000000000003"><output1 value="no first output" /><output0 value="" /></Node>
</NodeList>
"""


@pytest.fixture
def output_path(tmp_path):
    path = tmp_path / "output.xml"
    path.write_text(OUTPUT, encoding="utf-8")
    return path


def value(document: str | bytes, id_: str = ID) -> str:
    return get_dynamo_result(io.BytesIO(document.encode() if isinstance(document, str) else document), id_)


@pytest.mark.parametrize("id_, expected", [
    (ID, "13.5 m² & <more>"),
    ("0a1b2c3d000000000000000000000001", "4.5"),
    ("ffffffff000000000000000000000003", ""),
])
def test_values_from_a_real_file(output_path, id_, expected):
    with open(output_path, "rb") as stream:
        stream.seek(17)
        assert get_dynamo_result(stream, id_) == expected
        assert stream.tell() == 17


def test_one_stream_for_several_ids(output_path):
    with File.from_path(str(output_path)).open_binary() as stream:
        assert [get_dynamo_result(stream, i) for i in (ID, "0a1b2c3d000000000000000000000001", ID)] == \
            ["13.5 m² & <more>", "4.5", "13.5 m² & <more>"]
        assert stream.tell() == 0


@pytest.mark.parametrize("id_", [DASHED, ID.upper(), ID + " ", "", 17])
def test_ids_are_compared_exactly(id_):
    with pytest.raises(ValueError) as caught:
        value(OUTPUT, id_)
    assert caught.value.args == (f"Could not find output Node with id '{id_}'",)


@pytest.mark.parametrize("document, id_, expected", [
    # An empty id matches the first node without a guid or with dashes only.
    ('<r><Node guid="a"><output0 value="1"/></Node><Node guid="--"><output0 value="2"/></Node></r>', "", "2"),
    ('<r><Node><output0 value="1"/></Node></r>', "", "1"),
    # Nodes and outputs in a namespace are not the ones looked for.
    (f'<r xmlns="urn:x"><Node guid="{ID}"><output0 value="1"/></Node>'
     f'<Node xmlns="" guid="{ID}"><output0 value="2"/></Node></r>', ID, "2"),
    (f'<r xmlns:d="urn:d"><d:Node guid="{ID}"><output0 value="1"/></d:Node>'
     f'<Node guid="{ID}"><d:output0 value="x"/><output0 d:value="y" value="3"/></Node></r>', ID, "3"),
    # Only a direct child is the node's output.
    (f'<r><Node guid="{ID}"><wrap><output0 value="deep"/></wrap><output0 value="direct"/></Node></r>', ID, "direct"),
    # A node inside another node is a node of its own.
    (f'<r><Node guid="outer"><Node guid="{ID}"><output0 value="inner"/></Node></Node></r>', ID, "inner"),
    # What follows the match is never read, not even when it is malformed.
    (f'<r><Node guid="{ID}"><output0 value="kept"/></Node><broken attr=></r', ID, "kept"),
    # Line ends and blanks in a value are read as XML reads them; CDATA and comments pass.
    (f'<r><Node guid="{ID}"><![CDATA[<Node guid="x">]]><!-- - --><output0 value="a\r\n\tb&#10;c"/></Node></r>',
     ID, "a  b\nc"),
    # An output that another element follows inside the first node keeps its value.
    (f'<r><Node guid="{ID}"><output0 value="1"/><status/></Node></r>', ID, "1"),
])
def test_which_node_and_output_count(document, id_, expected):
    assert value(document, id_) == expected


@pytest.mark.parametrize("document", [
    f'<r><Node guid="{ID}"/></r>',
    f'<r><Node guid="{ID}"><output1 value="1"/></Node><Node guid="{ID}"><output0 value="late"/></Node></r>',
    f'<r><Node guid="{ID}"><output0/><output0 value="second"/></Node></r>',
])
def test_a_match_without_an_output_value_is_not_found(document):
    with pytest.raises(ValueError, match=f"^Could not find output Node with id '{ID}'$"):
        value(document)


@pytest.mark.parametrize("data", [
    f'<?xml version="1.0" encoding="UTF-16"?><r><Node guid="{ID}"><output0 value="Größe"/></Node></r>'.encode("utf-16"),
    f'<?xml version="1.0" encoding="ISO-8859-1"?><r><Node guid="{ID}"><output0 value="Größe"/></Node></r>'.encode("latin-1"),
    f'\ufeff<r><Node guid="{ID}"><output0 value="Größe"/></Node></r>'.encode("utf-8"),
])
def test_encodings(data):
    assert value(data) == "Größe"


@pytest.fixture
def secret(tmp_path):
    path = tmp_path / "secret.txt"
    path.write_text("TOPSECRET")
    return path


HOSTILE = {
    "external entity": '<!DOCTYPE r [<!ENTITY s SYSTEM "{uri}">]><r><Node guid="{id}"><output0 value="&s;"/></Node></r>',
    "external entity in text": '<!DOCTYPE r [<!ENTITY s SYSTEM "{uri}">]><r>&s;<Node guid="{id}"><output0 value="1"/></Node></r>',
    "external DTD": '<!DOCTYPE r SYSTEM "{uri}"><r><Node guid="{id}"><output0 value="&s;"/></Node></r>',
    "parameter entity": '<!DOCTYPE r [<!ENTITY % p SYSTEM "{uri}"> %p;]><r/>',
    "entity expansion": '<!DOCTYPE r [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">'
                        '<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">]><r><Node guid="{id}"><output0 value="&c;"/></Node></r>',
    "internal entity": '<!DOCTYPE r [<!ENTITY v "42">]><r><Node guid="{id}"><output0 value="&v;"/></Node></r>',
}


@pytest.mark.parametrize("kind", HOSTILE)
def test_document_type_declarations_stay_inert(secret, kind):
    document = HOSTILE[kind].format(uri=secret.as_uri(), id=ID)
    stream = io.BytesIO(document.encode())
    with pytest.raises(ParseError) as caught:
        get_dynamo_result(stream, ID)
    assert str(caught.value).startswith("document type declarations are refused: line 1, column ")
    assert "TOPSECRET" not in str(caught.value)


@pytest.mark.parametrize("document, message, position", [
    ("", "no element found", (1, 0)),
    ("  \n ", "no element found", (2, 1)),
    ('<r><Node guid="x"></r>', "mismatched tag", (1, 18)),
    (f'<r><Node guid="{ID}"><output0 value="&unknown;"/></Node></r>', "undefined entity &unknown;", (1, 65)),
    (f'<r><p:Node guid="{ID}"/></r>', "unbound prefix", (1, 3)),
    ('<r a="1" a="2"/>', "duplicate attribute", (1, 0)),
    ('<r xmlns:a="urn:u" xmlns:b="urn:u" a:x="1" b:x="2"/>', "duplicate attribute", (1, 0)),
    ("<r>" + "<n " + " ".join(f'a{i}="{i}"' for i in range(20_000)) + ' a7="x"/></r>', "duplicate attribute", (1, 3)),
    ('<r><Node guid="x">]]></Node></r>', "not well-formed (invalid token)", (1, 20)),
    ('<r>\x01</r>', "not well-formed (invalid token)", (1, 3)),
    ('<r/><r/>', "junk after document element", (1, 4)),
    ('<r><Node guid="x"><output0 value="1"/>', "no element found", (1, 38)),
    ('<r>&#0;</r>', "reference to invalid character number", (1, 3)),
    ('<r><?xml version="1.0"?></r>', "XML or text declaration not at start of entity", (1, 8)),
])
def test_malformed_output(document, message, position):
    stream = io.BytesIO(document.encode())
    with pytest.raises(ParseError) as caught:
        get_dynamo_result(stream, ID)
    assert str(caught.value) == f"{message}: line {position[0]}, column {position[1]}"
    assert caught.value.position == position


@pytest.mark.parametrize("data", [b"<r>\xff</r>", b"<r a='\xc3'/>", "<r>\ud800</r>".encode("utf-8", "surrogatepass")])
def test_bytes_that_are_no_utf8(data):
    with pytest.raises(ParseError, match="not well-formed|partial character"):
        value(data)


def test_a_large_output_is_read_up_to_its_node():
    class CountingStream(io.BytesIO):
        bytes_read = 0

        def read(self, size=-1):
            chunk = super().read(size)
            self.bytes_read += len(chunk)
            return chunk

    nodes = "".join(f'<Node guid="{i:032x}"><output0 value="{i}"/></Node>' for i in range(200_000))
    stream = CountingStream(f"<r>{nodes}</r>".encode())
    assert get_dynamo_result(stream, f"{1000:032x}") == "1000"
    assert stream.bytes_read < 200_000 and stream.tell() == 0
    assert get_dynamo_result(stream, f"{199_999:032x}") == "199999"


def test_a_failure_leaves_the_position_where_reading_stopped():
    stream = io.BytesIO(b"<r><Node guid='a'>" + b" " * 100_000 + b"</r>")
    stream.seek(4)
    with pytest.raises(ParseError):
        get_dynamo_result(stream, "a")
    assert stream.tell() > 4

    class Unseekable(io.RawIOBase):
        def readable(self):
            return True

        def seekable(self):
            return False

    with pytest.raises(io.UnsupportedOperation):
        get_dynamo_result(Unseekable(), ID)
