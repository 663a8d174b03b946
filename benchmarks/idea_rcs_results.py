"""The streaming IDEA RCS result parser on a large UTF-16 result document, against a plain
ElementTree iterparse walk of the same file.

Run: python benchmarks/idea_rcs_results.py [size in MB of the file, default 200]
The document is written as the analysis returns it (UTF-16 with a byte-order mark), from
the test suite's document builders: sections of three extremes, each extreme with every
check kind. Three readings, each in a fresh process so that its peak memory is its own:
- RcsOutputFileParser.section_results(), reading each section's id;
- the same, reading every check result of every section (SectionResult.extremes());
- ET.iterparse(events=("end",)), reading the id of each section and clearing it, the
  parser's own walk written in Python.
Prints MB of file per second, the peak memory each reading added (resident, and of the
Python heap) and each reading's time as a ratio to iterparse's; and the heap that one
section's tree takes, which with one emptied element per section read is what the
streaming reading should hold at most. The file is written to a temporary
folder and deleted afterwards. It prints figures only; it never fails.
"""
import importlib.util
import os
import pathlib
import sys
import tempfile
import xml.etree.ElementTree as ET

import timing

DOCUMENTS = pathlib.Path(__file__).parent.parent / "tests" / "external" / "idea_rcs" / "result_documents.py"


def builders():
    spec = importlib.util.spec_from_file_location("rcs_result_documents", DOCUMENTS)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


def section_heap() -> int:
    """The Python heap that the element tree of one section takes."""
    import xml.etree.ElementTree as ET

    docs = builders()
    one = docs.section(0, *[docs.every_check()] * 3)
    return timing.heap_peak(lambda: ET.fromstring(f"<r {docs.XSI}>{one}</r>"))[0]


def write_document(path: str, size: int) -> int:
    """A result document of about `size` bytes; returns its number of sections."""
    docs = builders()
    head, tail = docs.document("SECTIONS").split("SECTIONS")
    with open(path, "w", encoding="utf-16", newline="") as out:
        out.write(head)
        section_id = 0
        while out.tell() < size:
            out.write("".join(docs.section(section_id + i, *[docs.every_check()] * 3) for i in range(100)))
            section_id += 100
        out.write(tail)
    return section_id


def child(path: str, what: str) -> None:
    from hadrel.external.idea_rcs.idea_rcs import RcsOutputFileParser

    def read():
        with open(path, "rb") as stream:
            if what == "sections":
                return sum(1 for section in RcsOutputFileParser(stream).section_results() if section.id_ >= 0)
            if what == "extremes":
                return sum(len(section.extremes()) for section in RcsOutputFileParser(stream).section_results())
            sections = 0
            for _, element in ET.iterparse(stream, events=("end",)):
                if element.tag == "SectionConcreteCheckResult":
                    sections += int(element.find("SectionId").text) >= 0
                    element.clear()
            return sections

    seconds, grown, _ = timing.peak(read)
    heap, _ = timing.heap_peak(read)
    print(f"{seconds} {grown} {heap}")


def main() -> None:
    size_mb = int(sys.argv[1]) if len(sys.argv) > 1 else 200
    readings = [("sections", "section_results(), ids"), ("extremes", "section_results(), every check result"),
                ("iterparse", 'ET.iterparse(events=("end",)), ids, cleared')]
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "results-utf-16.xml")
        sections = write_document(path, size_mb * 2**20)
        megabytes = os.path.getsize(path) / 2**20
        print(f"a UTF-16 result document of {megabytes:.0f} MB, {sections} sections; the tree of one section "
              f"takes {section_heap() / 1024:.0f} KiB of Python heap, an emptied section element about "
              f"{sys.getsizeof(ET.Element('SectionConcreteCheckResult'))} bytes")
        results = {what: timing.in_fresh_process(__file__, path, what) for what, _ in readings}
        reference = float(results["iterparse"][0])
        for what, label in readings:
            seconds, grown_kib, heap = float(results[what][0]), int(results[what][1]), int(results[what][2])
            print(f"  {label:<44} {megabytes / seconds:7.1f} MB/s  peak memory +{grown_kib / 1024:6.1f} MB  "
                  f"heap peak {heap / 2**20:6.2f} MB  time {seconds / reference:5.2f}x iterparse's")
        os.remove(path)


if __name__ == "__main__":
    if sys.argv[1:2] == ["--child"]:
        child(*sys.argv[2:4])
    else:
        main()
