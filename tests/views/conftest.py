import io

import pytest


@pytest.fixture
def result_of():
    """A result object of a view result class, made without its constructor."""
    return lambda cls: cls.__new__(cls)


@pytest.fixture(scope="session")
def images():
    """Real files by format: 4-by-3 pixel PNG, JPEG and GIF images, and a one-page PDF document."""
    import matplotlib

    matplotlib.use("Agg")
    from matplotlib.figure import Figure
    from PIL import Image

    made = {}
    for kind in ("PNG", "JPEG", "GIF"):
        buffer = io.BytesIO()
        Image.new("RGB", (4, 3), (200, 30, 30)).save(buffer, kind)
        made[kind.lower()] = buffer.getvalue()
    buffer = io.BytesIO()
    Figure(figsize=(1, 1)).savefig(buffer, format="pdf")
    made["pdf"] = buffer.getvalue()
    return made
