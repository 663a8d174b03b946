import io
import xml.etree.ElementTree as ET

import pytest

from hadrel.core import File
from hadrel.errors import SciaParsingError
from hadrel.external.scia.scia import OutputFileParser

SCIA = "http://www.scia.cz"


def result(h, titles, rows, tag="p0"):
    """One result element as SCIA writes it: a header of h<i> cells, then rows of p<i> cells."""
    head = "".join(f'<h{i} t="{title}"/>' for i, title in enumerate(titles))
    body = "".join("<row>" + "".join(f'<p{i} v="{v}"/>' for i, v in enumerate(row)) + "</row>" for row in rows)
    named = "" if h is None else f' h="{h}"'
    return f"<{tag}{named}><h>{head}</h>{body}</{tag}>"


def table(name, *results):
    return f'<table id="{{9F3A}}" t="EP_DSG_Elements.EP_Table" name="{name}"><obj id="1">{"".join(results)}</obj></table>'


def container(*tables):
    return f'<container id="{{11C0}}" t="EP_DSG_Elements.EP_Container">{"".join(tables)}</container>'


def document(*parts) -> io.BytesIO:
    return io.BytesIO(('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\r\n'
                       f'<project xmlns="{SCIA}">\r\n<def uri="output.xml.def"/>\r\n{"".join(parts)}\r\n</project>\r\n')
                      .encode())


REACTIONS = table("Reactions", result("Reactions", ["Node", "Rx"], [["N1", "1.5"], ["N2", "2.0"]]))


def occurrence(name, mark):
    """A table whose one value tells which occurrence was read."""
    return table(name, result("R", ["Mark"], [[mark]]))


def mark(output, name, **parent):
    return OutputFileParser.get_result(output, name, **parent)["R"]["Mark"]


def test_a_table_is_read_as_columns_of_strings():
    output = document(container(table("Nodes", result("Nodes", ["Name"], [["N1"]])), REACTIONS))
    assert OutputFileParser.get_result(output, "Reactions") == {"Reactions": {"Node": ["N1", "N2"], "Rx": ["1.5", "2.0"]}}


def test_a_stream_is_read_from_its_start_and_left_where_it_was():
    output = document(container(REACTIONS, occurrence("Later", "L")))
    output.seek(200)
    assert OutputFileParser.get_result(output, "Reactions")["Reactions"]["Node"] == ["N1", "N2"]
    assert mark(output, "Later") == ["L"]
    assert output.tell() == 200


def test_a_file_opened_as_a_binary_stream():
    output = File.from_data(document(container(REACTIONS, occurrence("2D internal forces", "F"))).getvalue())
    with output.open_binary() as stream:
        assert OutputFileParser.get_result(stream, "Reactions")["Reactions"]["Rx"] == ["1.5", "2.0"]
        assert mark(stream, "2D internal forces") == ["F"]


def test_columns_rows_and_result_names():
    tables = OutputFileParser.get_result(document(table(
        "Mixed",
        '<p0 h="Sparse"><h><h0 t="A"/><h1 t="B"/><h10 t="K"/><x1 t="X"/><h2/></h>'
        '<row><p10 v="k1"/><p0 v="a1"/><x1 v="x1"/><p2 v="none1"/></row>'
        '<row><p0/><p1 v="b2"/></row>'
        '<other><p0 v="not a row"/></other></p0>',
        result(None, ["Empty"], [], tag="p1"),
    )), "Mixed")
    assert list(tables) == ["Sparse", "p1"]
    assert tables["Sparse"] == {"A": ["a1", None], "B": [None, "b2"], "K": ["k1", None], "X": ["x1", None],
                                None: ["none1", None]}
    assert list(tables["Sparse"]) == ["A", "B", "K", "X", None]
    assert tables["p1"] == {"Empty": []}


def test_a_table_in_another_namespace_matches_by_its_local_name():
    output = document('<s:table xmlns:s="urn:other" name="Elsewhere"><obj><p0 h="R"><h><h0 t="Mark"/></h>'
                      '<row><p0 v="ns"/></row></p0></obj></s:table>')
    assert mark(output, "Elsewhere") == ["ns"]


@pytest.mark.parametrize("body, name, parent, message", [
    (REACTIONS, "reactions", None, "Cannot find table 'reactions' in output XML"),
    (REACTIONS, "Reactions ", "", "Cannot find table 'Reactions ' in output XML"),
    (REACTIONS, "Reactions", "Reactions", "Cannot find table 'Reactions' in output XML for parent 'Reactions'"),
    (REACTIONS + occurrence("ULS", "u"), "Reactions", "ULS",
     "Cannot find table 'Reactions' in output XML for parent 'ULS'"),
    ('<table name="T"/>', "T", None, "No results were found in XML table 'T'."),
    ('<table name="T"><obj/></table>', "T", None, "No results were found in XML table 'T'."),
    ('<table name="T"><obj xmlns="urn:other"><p0><h/></p0></obj></table>', "T", None,
     "No results were found in XML table 'T'."),
    ('<table name="T"><obj><p0><h xmlns=""><h0 t="A"/></h></p0></obj></table>', "T", None,
     "No result headers were found in the provided XML table."),
    ('<table name="T"><obj><p0><row><p0 v="1"/></row></p0></obj></table>', "T", None,
     "No result headers were found in the provided XML table."),
], ids=["case", "trailing blank", "parent is the table", "table before the parent", "no obj", "empty obj",
        "obj outside the namespace", "header outside the namespace", "rows without header"])
def test_what_cannot_be_read(body, name, parent, message):
    with pytest.raises(SciaParsingError) as caught:
        OutputFileParser.get_result(document(body), name, parent=parent)
    assert caught.value.args == (message,)


def test_a_cell_without_a_column_is_refused():
    with pytest.raises(KeyError) as caught:
        OutputFileParser.get_result(document(table("T", '<p0><h><h0 t="A"/></h><row><p0 v="1"/><p7 v="2"/></row></p0>')),
                                    "T")
    assert caught.value.args == ("p7",)


def test_rows_outside_the_namespace_are_not_read():
    output = document(table("T", f'<p0 xmlns:o="urn:other"><h><h0 t="A"/></h><o:row><p0 v="1"/></o:row>'
                                 '<row><p0 v="2"/></row></p0>'))
    assert OutputFileParser.get_result(output, "T") == {"p0": {"A": ["2"]}}


def test_the_occurrence_that_ends_first_is_read():
    nested = '<table name="T"><obj><p0 h="R"><h><h0 t="Mark"/></h><row><p0 v="outer"/></row></p0></obj>' \
             + occurrence("T", "inner") + "</table>"
    assert mark(document(nested, occurrence("T", "later")), "T") == ["inner"]
    assert mark(document(occurrence("T", "first"), occurrence("T", "second")), "T") == ["first"]


def test_the_occurrence_after_the_parent_is_read():
    output = document(container(occurrence("Reactions", "before"),
                                '<table name="ULS"><obj/>' + occurrence("Reactions", "inside") + "</table>",
                                occurrence("Nodes", "between"), occurrence("Reactions", "ULS"),
                                occurrence("SLS", "s"), occurrence("Reactions", "SLS")))
    assert mark(output, "Reactions", parent="ULS") == ["ULS"]
    assert mark(output, "Reactions", parent="SLS") == ["SLS"]
    assert mark(output, "Reactions") == ["before"]
    assert mark(output, "Reactions", parent="") == ["before"]


def test_tables_wrapped_one_by_one_follow_their_parent():
    output = document(*(container(occurrence(name, mark)) for name, mark in [
        ("ULS", "u"), ("Nodes", "n"), ("Reactions", "ULS"), ("SLS", "s"), ("Reactions", "SLS")]))
    assert mark(output, "Reactions", parent="ULS") == ["ULS"]
    assert mark(output, "Reactions", parent="SLS") == ["SLS"]


def test_a_parent_without_the_table_does_not_lend_the_next_parents_table():
    output = document(container(occurrence("ULS", "u"), occurrence("Nodes", "n")),
                      container(occurrence("SLS", "s"), occurrence("Reactions", "SLS")))
    with pytest.raises(SciaParsingError, match="^Cannot find table 'Reactions' in output XML for parent 'ULS'$"):
        OutputFileParser.get_result(output, "Reactions", parent="ULS")
    assert mark(output, "Reactions", parent="SLS") == ["SLS"]


def test_the_first_element_to_close_is_examined_too():
    output = io.BytesIO(f'<table xmlns="{SCIA}" name="Only"><obj><p0 h="R"><h><h0 t="Mark"/></h><row><p0 v="root"/>'
                        '</row></p0></obj></table>'.encode())
    assert mark(output, "Only") == ["root"]
    leaf = io.BytesIO(b'<project><table name="Leaf" t="EP"/><table name="Next"/></project>')
    assert OutputFileParser._get_table_element(leaf, "Leaf").attrib == {"name": "Leaf", "t": "EP"}


@pytest.mark.parametrize("body, message", [
    (table("T", result("R", ["A", "A"], [["1", "2"]])), "Duplicate column title 'A' in the provided XML table."),
    (table("T", '<p0 h="R"><h><h0 t="A"/><h0 t="B"/></h></p0>'), "Duplicate column 'h0' in the provided XML table."),
    (table("T", result("R", ["A"], [["1"]]), result("R", ["A"], [["2"]])), "Duplicate result 'R' in XML table 'T'."),
    (table("T", result(None, ["A"], [["1"]]), result(None, ["A"], [["2"]])), "Duplicate result 'p0' in XML table 'T'."),
], ids=["title", "header cell", "result name", "result tag"])
def test_repeated_names_do_not_overwrite_columns(body, message):
    with pytest.raises(SciaParsingError) as caught:
        OutputFileParser.get_result(document(body), "T")
    assert caught.value.args == (message,)


def test_the_table_element_keeps_its_subtree_and_attributes():
    inner = occurrence("Other", "kept")
    output = document(occurrence("Before", "b"), '<table name="T" t="EP"><obj/>' + inner + "</table>")
    output.seek(0)
    element = OutputFileParser._get_table_element(output, "T", None)
    assert element.tag == f"{{{SCIA}}}table" and element.attrib == {"name": "T", "t": "EP"}
    assert [OutputFileParser._tag_without_ns(child) for child in element] == ["obj", "table"]
    assert ET.tostring(element[1]) == ET.tostring(ET.fromstring(f'<table xmlns="{SCIA}"' + inner[6:]))


def test_reading_stops_at_the_table():
    output = io.BytesIO(document(REACTIONS).getvalue().replace(b"</project>", b"<broken></project>"))
    assert OutputFileParser.get_result(output, "Reactions")["Reactions"]["Node"] == ["N1", "N2"]
    with pytest.raises(ET.ParseError, match="mismatched tag"):
        OutputFileParser.get_result(output, "Missing")


def test_hostile_documents_stay_inert(tmp_path):
    secret = tmp_path / "secret.txt"
    secret.write_text("s3cr3t")
    hostile = [
        f'<!DOCTYPE project [<!ENTITY x SYSTEM "file://{secret}">]>'
        f'<project xmlns="{SCIA}"><table name="T"><obj><p0><h><h0 t="&x;"/></h></p0></obj></table></project>',
        '<!DOCTYPE project [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">'
        '<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">]>'
        f'<project xmlns="{SCIA}"><table name="T"><obj><p0><h><h0 t="&c;"/></h></p0></obj></table></project>',
    ]
    for text in hostile:
        with pytest.raises(ET.ParseError) as caught:
            OutputFileParser.get_result(io.BytesIO(text.encode()), "T")
        assert "s3cr3t" not in str(caught.value)


class _Subclass(OutputFileParser):
    _NS = {"scia": "urn:renamed"}

    @staticmethod
    def _tag_without_ns(elem):
        return elem.tag.rsplit("}", 1)[-1].upper()

    @classmethod
    def _result_element_to_dict(cls, element):
        return {"read by": cls.__name__, **super()._result_element_to_dict(element)}


def test_a_subclass_replaces_the_namespace_and_the_steps():
    output = io.BytesIO(b'<project xmlns="urn:renamed"><table name="T"><obj><r><h><a t="A"/></h>'
                        b'<row><A v="1"/></row></r></obj></table></project>')
    assert _Subclass.get_result(output, "T") == {"R": {"read by": "_Subclass", "A": ["1"]}}
    with pytest.raises(SciaParsingError, match="^No results were found"):
        OutputFileParser.get_result(output, "T")
