"""Real-shaped XML documents and a stream that breaks them into small pieces, shared by
the tests of the XML reader."""
import io


class Trickle(io.RawIOBase):
    """A binary stream that hands out at most `size` bytes per read, so that every token
    of a document meets a chunk boundary somewhere."""

    def __init__(self, data: bytes, size: int):
        self._data, self._size, self._at = data, size, 0

    def readable(self):
        return True

    def readinto(self, buffer):
        piece = self._data[self._at:self._at + min(self._size, len(buffer))]
        buffer[:len(piece)] = piece
        self._at += len(piece)
        return len(piece)


def shape(element):
    """Everything ET's parser gives an element, attribute order included."""
    return (element.tag, list(element.attrib.items()), element.text, element.tail, [shape(c) for c in element])


# An output document as a program writes one: a declaration, namespaces (default,
# prefixed, redeclared, undeclared), CDATA, references, comments and instructions inside
# text, blanks and CRLF line ends.
RESULTS = (
    '<?xml version="1.0" encoding="{encoding}"?>\r\n'
    '<!-- written by the program -->\r\n'
    '<results xmlns="urn:results" xmlns:s="urn:scia" version="2.1">\r\n'
    '  <table name="Reactions" s:unit="kN">\r\n'
    '    <s:obj><s:h><h0 t="Node"/><h1 t="R&#x2093;"/></s:h>\r\n'
    '      <s:row><p0 v="N1"/><p1 v="1.5"/></s:row><s:row><p0 v="N&lt;2&gt;"/><p1 v=\'2.0\'/></s:row>\r\n'
    '    </s:obj>\r\n'
    '  </table>\r\n'
    '  <note xmlns="" lang="de">Größe &amp; Maß<![CDATA[ <raw> & ]]]]>te<!-- c -->xt<?pi data?>'
    '&#65;&#x1F600;</note>\r\n'
    '  <s:table s:name="x" name="y" xmlns:s="urn:other"><s:obj/></s:table>\r\n'
    '  <e a="tab\there&#9;kept" b="line\r\nend"/>tail text\r\n'
    '</results>\r\n'
)


def encoded(encoding: str, codec: str, mark: bool = False) -> bytes:
    data = RESULTS.format(encoding=encoding).encode(codec)
    return (b"\xff\xfe" if codec == "utf-16-le" else b"\xfe\xff") + data if mark else data


DOCUMENTS = {
    "utf-8": encoded("UTF-8", "utf-8"),
    "utf-8 with mark": b"\xef\xbb\xbf" + encoded("utf-8", "utf-8"),
    "utf-16 with mark": encoded("UTF-16", "utf-16"),
    "utf-16 big-endian with mark": encoded("UTF-16", "utf-16-be", mark=True),
    "utf-16 without mark": encoded("UTF-16", "utf-16-le"),
    "utf-16 big-endian without mark": encoded("UTF-16", "utf-16-be"),
    "latin-1": RESULTS.replace("&#x1F600;", "").replace("&#x2093;", "").format(encoding="ISO-8859-1").encode("latin-1"),
}
