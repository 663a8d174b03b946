"""The SCIA output reader (OutputFileParser.get_result) on a large output file, against
ElementTree's iterparse reading the same table from the same file.

Run: python benchmarks/scia_output.py [size in MB of the file, default 200]
The file is an output XML as SCIA writes it for an indented I/O document: per result class
a parent table, then a "Reactions" and a "2D internal forces" table of rows of cells, each
cell an element with a value attribute. Two tables are read: the forces of the last result
class (with `parent`), near the end of the file, and a table that is not there (the whole
file streamed). Each reading runs in a fresh process, so that its peak memory is its own:
- OutputFileParser.get_result;
- the same search with ET.iterparse(events=("end",)): every table passed over cleared at
  its end, reading stopped at the match, the table's rows then turned into columns.
Prints the seconds and the peak memory that each reading added, and the parser's speed and
memory as ratios to iterparse's; the size of the table read is the bound its memory aims
at. The file is written to a temporary folder and deleted afterwards. It prints figures
only; it never fails.
"""
import os
import sys
import tempfile

import timing

SCIA = "http://www.scia.cz"
ROWS_PER_TABLE = 4000
TITLES = ["Member", "Case", "mx", "my", "mxy", "vx", "vy", "nx", "ny", "nxy"]


def rows(first: int, count: int) -> str:
    return "".join(
        "        <row>" + "".join(f'<p{c} v="{(i * 7 + c) % 1009 * 0.125:.3f}"/>' for c in range(len(TITLES)))
        + "</row>\n" for i in range(first, first + count))


def table(name: str, body: str) -> str:
    header = "".join(f'<h{c} t="{title}"/>' for c, title in enumerate(TITLES))
    return (f'  <container id="{{C0}}" t="EP_DSG_Elements.EP_Results">\n'
            f'    <table id="{{T1}}" t="EP_DSG_Elements.EP_Results" name="{name}">\n'
            f'      <obj id="1" nm="{name}">\n      <p0 h="{name}">\n        <h>{header}</h>\n{body}'
            "      </p0>\n      </obj>\n    </table>\n  </container>\n")


def write_document(path: str, size: int) -> int:
    """A file of about `size` bytes; returns the number of result classes."""
    block = rows(0, ROWS_PER_TABLE)
    with open(path, "w", encoding="utf-8") as out:
        out.write(f'<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n<project xmlns="{SCIA}">\n'
                  '  <def uri="output.xml.def"/>\n')
        classes = 0
        while out.tell() < size:
            classes += 1
            out.write(table(f"Result class {classes}", rows(0, 1)))
            out.write(table("Reactions", block))
            out.write(table("2D internal forces", block))
        out.write("</project>\n")
    return classes


def iterparse_result(stream, table_name: str, parent: str):
    import xml.etree.ElementTree as ET

    obj, h, row = (f"{{{SCIA}}}{local}" for local in ("obj", "h", "row"))
    parent_found, found = False, None
    for _, element in ET.iterparse(stream, events=("end",)):
        if element.tag.rsplit("}", 1)[-1] != "table":
            continue
        name = element.get("name")
        if parent and name == parent:
            parent_found = True
        elif name == table_name and (parent_found or not parent):
            found = element
            break
        element.clear()
    if found is None:
        raise LookupError(table_name)
    tables = {}
    for result in found.find(obj):
        keys = {cell.tag.rsplit("}", 1)[-1].replace("h", "p"): cell.get("t") for cell in result.find(h)}
        columns = {title: [] for title in keys.values()}
        for line in result.findall(row):
            values = dict.fromkeys(keys)
            values.update((cell.tag.rsplit("}", 1)[-1], cell.get("v")) for cell in line)
            for key, value in values.items():
                columns[keys[key]].append(value)
        tables[result.get("h")] = columns
    return tables


def child(path: str, reader: str, table_name: str, parent: str) -> None:
    from hadrel.errors import SciaParsingError
    from hadrel.external.scia.scia import OutputFileParser

    def read():
        with open(path, "rb") as stream:
            try:
                if reader == "parser":
                    return OutputFileParser.get_result(stream, table_name, parent=parent)
                return iterparse_result(stream, table_name, parent)
            except (SciaParsingError, LookupError):
                return None

    seconds, grown, _ = timing.peak(read)
    print(f"{seconds} {grown}")


def main() -> None:
    size_mb = int(sys.argv[1]) if len(sys.argv) > 1 else 200
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "output.xml")
        classes = write_document(path, size_mb * 2**20)
        table_mb = len(table("2D internal forces", rows(0, ROWS_PER_TABLE)).encode()) / 2**20
        print(f"an output file of {os.path.getsize(path) / 2**20:.0f} MB: {classes} result classes, "
              f"tables of {table_mb:.1f} MB")
        for label, table_name, parent in (("the forces of the last result class", "2D internal forces",
                                           f"Result class {classes}"),
                                          ("a table that is not there", "Missing", "")):
            measured = {}
            for reader in ("parser", "iterparse"):
                seconds, grown_kib = timing.in_fresh_process(__file__, path, reader, table_name, parent)
                measured[reader] = float(seconds), int(grown_kib) / 1024
            (seconds, grown), (reference, reference_grown) = measured["parser"], measured["iterparse"]
            print(f"  {label:<38} parser {seconds:6.2f} s, +{grown:6.1f} MB   iterparse {reference:6.2f} s, "
                  f"+{reference_grown:6.1f} MB   {reference / seconds:5.2f}x faster, "
                  f"{reference_grown / max(grown, 0.1):5.2f}x less memory")


if __name__ == "__main__":
    if sys.argv[1:2] == ["--child"]:
        child(*sys.argv[2:6])
    else:
        main()
