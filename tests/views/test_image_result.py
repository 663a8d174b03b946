"""Image results: the type recognised from the content, the image carried inline as base64,
and SVG text recognised by how it starts, in time linear in its length."""
import base64
import io
import random
import re
import time

import filetype
import pytest
from hadrel_test_files import StoredFile

from hadrel.core import File
from hadrel.platform_api import FileResource
from hadrel.views import DataGroup, ImageAndDataResult, ImageResult, _ImageSubResult

SVG = '<svg xmlns="http://www.w3.org/2000/svg" width="4" height="3"><rect width="4" height="3"/></svg>'
SVG_PATTERN = re.compile(r"(?:<\?xml\b[^>]*>[^<]*)?(?:<!--.*?-->[^<]*)*(?:<svg|<!DOCTYPE svg)\b", re.DOTALL)


def payload(image):
    return ImageResult(image)._serialize()["image"]


@pytest.mark.parametrize("kind", ["png", "jpeg", "gif"])
def test_an_image_in_a_byte_stream_is_carried_whole_whatever_its_position(images, kind):
    stream = io.BytesIO(images[kind])
    stream.seek(0, io.SEEK_END)
    assert payload(stream) == {"type": kind, "data": base64.b64encode(images[kind]).decode("ascii")}


def test_files_and_stored_files(images, in_a_job, files, tmp_path):
    files.stored[(1, 7)] = StoredFile("plan.gif", images["gif"])
    (tmp_path / "plan.jpg").write_bytes(images["jpeg"])
    assert payload(FileResource(1, 7))["type"] == "gif"
    assert payload(File.from_data(images["png"]))["type"] == "png"
    assert ImageResult.from_path(tmp_path / "plan.jpg")._serialize()["image"]["type"] == "jpeg"


@pytest.mark.parametrize("text", [
    SVG,
    '<?xml version="1.0" encoding="UTF-8"?>\n<!-- drawn\n  by the app -->\n' + SVG,
    '<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">' + SVG,
    "<!-- a --> <b> --> " + SVG,
])
def test_svg_text(text):
    assert payload(io.StringIO(text)) == {"type": "svg", "data": base64.b64encode(text.encode()).decode("ascii")}


@pytest.mark.parametrize("content", [
    " " + SVG, "\n\n" + SVG, "\ufeff" + SVG, SVG.upper(), "<svgx/>", "<?xmlfoo ?>" + SVG, "", "plain text",
])
def test_text_that_does_not_start_as_svg(content):
    with pytest.raises(TypeError, match=r"^Could not determine the image type\.$"):
        payload(io.StringIO(content))


@pytest.mark.parametrize("kind, make", [("pdf", lambda images: images["pdf"]),
                                        ("zip", lambda images: b"PK\x03\x04" + bytes(40))])
def test_recognised_kinds_that_are_no_supported_image(images, kind, make):
    with pytest.raises(TypeError, match=rf"^Image type '{kind}' is not one of the supported types "
                                        r"\('svg', 'jpeg', 'png', 'gif'\)\.$"):
        payload(io.BytesIO(make(images)))


def test_the_svg_recogniser_accepts_what_the_pattern_accepts():
    alphabet = ["<", "!", "-", "-", ">", "svg", "<svg", "<!--", "-->", "<?xml", "?", " ", "\n", "x", "DOCTYPE",
                "<!DOCTYPE svg", "\xe9", "\xa0", "\xb2", "_"]
    chooser = random.Random(7)
    for _ in range(3000):
        content = "".join(chooser.choice(alphabet) for _ in range(chooser.randint(0, 9))).encode("latin-1")
        if filetype.guess(content):
            continue
        expected = SVG_PATTERN.match(content.decode("latin-1")) is not None
        try:
            found = payload(io.BytesIO(content))["type"] == "svg"
        except TypeError:
            found = False
        assert found == expected, content


@pytest.mark.parametrize("tail, svg", [("<x/>", False), ("<svg/>", True)])
def test_many_comments_take_linear_time(tail, svg):
    content = ("<!---->" * 200_000 + tail).encode()
    # The thread's processor time: what a quadratic scan would cost, however busy the machine is.
    started = time.thread_time()
    found = "svg" if svg else None
    try:
        found_type = payload(io.BytesIO(content))["type"]
    except TypeError:
        found_type = None
    assert found_type == found and time.thread_time() - started < 2


def test_a_path_given_as_text_is_refused_when_the_sub_results_are_made(tmp_path, images):
    path = tmp_path / "plan.png"
    path.write_bytes(images["png"])
    result = ImageResult(str(path))
    with pytest.raises(TypeError, match=r"^Unsupported image type: <class 'str'>$"):
        result._sub_results
    assert ImageResult.from_path(str(path))._serialize()["image"]["type"] == "png"


def test_from_path_makes_the_class_it_is_called_on(tmp_path):
    class Drawing(ImageResult):
        pass

    assert type(Drawing.from_path(tmp_path / "x.png")) is Drawing


@pytest.mark.parametrize("expected, message", [
    ("jpg", "Expected image of type 'jpg', but got 'jpeg' instead."), ("", None), (None, None), ("jpeg", None)])
def test_an_expected_type(images, expected, message):
    sub_result = _ImageSubResult(io.BytesIO(images["jpeg"]), expected)
    if message is None:
        assert sub_result._validate_type() == "jpeg"
    else:
        with pytest.raises(TypeError, match=f"^{re.escape(message)}$"):
            sub_result._serialize()


def test_an_unsupported_kind_is_reported_before_an_expected_type(images):
    with pytest.raises(TypeError, match="^Image type 'pdf'"):
        _ImageSubResult(io.BytesIO(images["pdf"]), "png")._validate_type()


def test_image_and_data_and_reading_back(images, read_back):
    stored = ImageAndDataResult(io.BytesIO(images["png"]), DataGroup())._serialize()
    assert list(stored) == ["image", "data"]
    read = read_back(stored)
    assert read["image"]["type"] == "png" and read["image"]["data"].getvalue_binary() == images["png"]
    mapping = {"type": "gif", "data": base64.b64encode(images["gif"]).decode()}
    assert _ImageSubResult._deserialize(mapping, api=None, workspace_id=1) is mapping
    assert mapping["data"].getvalue_binary() == images["gif"] and mapping["type"] == "gif"
