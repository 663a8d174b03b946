"""The shared XML reader on a large table-shaped result document, in UTF-8 and in UTF-16,
against ElementTree's iterparse on the same file.

Run: python benchmarks/xml_reader.py [size in MB of each file, default 200]
The document is a result table as analysis programs write one: a header and rows of cells,
each cell an element with a value attribute, indented. Three readings of each file:
- the reader alone: every event with its names, attributes and text, nothing built;
- the reader building an ElementTree subtree for every row, handed to a Python callback and
  dropped, as a streaming parser builds one section at a time;
- ET.iterparse(events=("end",)), clearing every element at its end.
Each reading runs in a fresh process, so that its peak memory is its own. Prints MB of file
per second, the peak memory that the reading added, and the speed of each reading as a
ratio to iterparse's. The files are written to a temporary folder and deleted afterwards.
It prints figures only; it never fails.
"""
import os
import sys
import tempfile

import timing

ROWS_PER_BLOCK = 1000


def row_block(first: int) -> str:
    return "".join(
        f'      <row><p0 v="N{i}"/><p1 v="LC{i % 7}"/><p2 v="{i * 0.125:.3f}"/><p3 v="{-i / 3:.4f}"/>'
        f'<p4 v="{i % 11 * 1.5:.2f}"/></row>\n' for i in range(first, first + ROWS_PER_BLOCK))


def write_document(path: str, encoding: str, size: int) -> None:
    """A table of about `size` bytes in `encoding`."""
    with open(path, "w", encoding=encoding, newline="") as out:
        out.write(f'<?xml version="1.0" encoding="{encoding.upper()}"?>\n'
                  '<project xmlns="urn:results:output" xmlns:r="urn:results:output">\n'
                  '  <container name="Results">\n    <table name="Reactions">\n      <r:obj>\n'
                  '      <r:h><h0 t="Node"/><h1 t="Case"/><h2 t="Rx"/><h3 t="Ry"/><h4 t="Rz"/></r:h>\n')
        first = 0
        while out.tell() < size:
            out.write(row_block(first))
            first += ROWS_PER_BLOCK
        out.write("      </r:obj>\n    </table>\n  </container>\n</project>\n")


def child(path: str, what: str) -> None:
    import xml.etree.ElementTree as ET

    import hadrel._kit as probe

    def read():
        with open(path, "rb") as stream:
            if what == "reader":
                return probe.xml_count(stream)
            if what == "subtrees":
                return probe.xml_subtrees(stream, "row", lambda row: None)
            elements = 0
            for _, element in ET.iterparse(stream, events=("end",)):
                element.clear()
                elements += 1
            return elements

    seconds, grown, _ = timing.peak(read)
    print(f"{seconds} {grown}")


def main() -> None:
    size_mb = int(sys.argv[1]) if len(sys.argv) > 1 else 200
    readings = [("reader", "the reader alone"), ("subtrees", "the reader building a subtree per row"),
                ("iterparse", 'ET.iterparse(events=("end",)), cleared')]
    with tempfile.TemporaryDirectory() as folder:
        for encoding in ("utf-8", "utf-16"):
            path = os.path.join(folder, f"table-{encoding}.xml")
            write_document(path, encoding, size_mb * 2**20)
            megabytes = os.path.getsize(path) / 2**20
            print(f"{encoding}: a table of {megabytes:.0f} MB")
            results = {}
            for what, _ in readings:
                seconds, grown_kib = timing.in_fresh_process(__file__, path, what)
                results[what] = float(seconds), int(grown_kib)
            reference = results["iterparse"][0]
            for what, label in readings:
                seconds, grown = results[what]
                print(f"  {label:<44} {megabytes / seconds:7.1f} MB/s  peak memory +{grown / 1024:7.1f} MB  "
                      f"{reference / seconds:5.2f}x iterparse's speed")
            os.remove(path)


if __name__ == "__main__":
    if sys.argv[1:2] == ["--child"]:
        child(*sys.argv[2:4])
    else:
        main()
