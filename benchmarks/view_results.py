"""View results against json.dumps of what they produce: a table result of 100,000 rows of
10 columns from a list and from a pandas DataFrame, and a 20 MB PNG image result; and the
SVG recognition of 10 MB of text that is no SVG, against reading those bytes.

Run: python benchmarks/view_results.py
Each figure is the time of the operation (the best of several runs) divided by the time
of its reference, both measured in this run. It prints figures only; it never fails.
"""
import datetime
import io
import pathlib
import tempfile

import numpy as np
import pandas as pd
from PIL import Image

from hadrel.core import File
from hadrel.views import ImageResult, TableResult, _ImageSubResult
from views import best, ratio  # the timing of the view benchmarks

ROWS, COLUMNS = 100_000, 10
IMAGE_BYTES = 20 << 20
TEXT_BYTES = 10 << 20


def sniffing_ratio(label, call, reference):
    seconds, _ = best(call)
    read_seconds, _ = best(reference)
    print(f"{label:<48} {seconds * 1e3:8.1f} ms   reading    {read_seconds * 1e3:7.1f} ms   "
          f"ratio {seconds / read_seconds:5.2f}")


def rows():
    """Numbers, texts, booleans, dates and empty cells, one kind per column as a table usually has."""
    kinds = [lambda r: r * 0.25, lambda r: f"pile {r}", lambda r: r % 3 == 0, lambda r: datetime.date(2024, 1, 1 + r % 28),
             lambda r: None if r % 7 == 0 else r]
    return [[kinds[c % len(kinds)](r) for c in range(COLUMNS)] for r in range(ROWS)]


def noise_png():
    """A PNG of random pixels, which compresses to about its raw size."""
    side = int((IMAGE_BYTES / 3) ** 0.5)
    pixels = np.random.default_rng(1).integers(0, 256, size=(side, side, 3), dtype=np.uint8)
    buffer = io.BytesIO()
    Image.fromarray(pixels).save(buffer, "PNG", compress_level=0)
    return buffer.getvalue()


def sniffing(label, content, folder):
    path = pathlib.Path(folder) / "content.txt"
    path.write_bytes(content)

    def recognise():
        try:
            _ImageSubResult(File.from_path(path), None)._validate_type()
        except TypeError:
            pass

    sniffing_ratio(label, recognise, path.read_bytes)


def main():
    table = rows()
    ratio(f"table of {ROWS} x {COLUMNS} from a list", lambda: TableResult(table)._serialize())
    frame = pd.DataFrame({f"column {c}": [row[c] for row in table] for c in range(COLUMNS)})
    ratio(f"table of {ROWS} x {COLUMNS} from a DataFrame", lambda: TableResult(frame)._serialize())
    png = noise_png()
    ratio(f"image of a {len(png) >> 20} MB PNG", lambda: ImageResult(io.BytesIO(png))._serialize())
    with tempfile.TemporaryDirectory() as folder:
        sniffing("SVG recognition of 10 MB of plain text", b"plain text, no markup. " * (TEXT_BYTES // 23), folder)
        sniffing("SVG recognition of 10 MB of comments", b"<!-- note --> <br> -->" * (TEXT_BYTES // 22), folder)


if __name__ == "__main__":
    main()
