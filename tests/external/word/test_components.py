import base64
import io

import pytest
from hadrel_test_documents import png

from hadrel.external.word import WordFileComponent, WordFileImage, WordFileTag

IMAGE = png(4, 2)


def test_an_image_reads_its_whole_stream_and_leaves_it_in_place():
    stream = io.BytesIO(IMAGE)
    stream.seek(5)
    image = WordFileImage(stream, "figure", width=300)
    assert base64.b64decode(image.file_content, validate=True) == IMAGE
    assert stream.tell() == 5
    stream.write(b"changed")  # the stream is not kept
    assert base64.b64decode(image.file_content) == IMAGE


@pytest.mark.parametrize("component, serialized", [
    (WordFileTag("x", 1), {"x": {"value": 1}}),
    (WordFileTag("x", None), {"x": {"value": None}}),
    (WordFileTag("rows", [{"a": 1.5}]), {"rows": {"value": [{"a": 1.5}]}}),
    (WordFileImage(io.BytesIO(b""), "empty"), {"empty": {"value": "", "type": "image", "width": None, "height": None}}),
    (WordFileImage(io.BytesIO(b"ab"), "fig_tag", width=300),
     {"fig_tag": {"value": "YWI=", "type": "image", "width": 300, "height": None}}),
    (WordFileImage(io.BytesIO(b"ab"), "f", height=20), {"f": {"value": "YWI=", "type": "image", "width": None, "height": 20}}),
])
def test_serialized_forms(component, serialized):
    assert component._serialize() == serialized
    assert list(next(iter(component._serialize().values()))) == list(next(iter(serialized.values())))


def test_from_path_makes_the_callers_class(tmp_path):
    class Logo(WordFileImage):
        def __init__(self, file, identifier, width=None, height=None):
            super().__init__(file, identifier, width, height)
            self.made_here = True

    path = tmp_path / "logo.png"
    path.write_bytes(IMAGE)
    logo = Logo.from_path(path, "logo", None, 40)
    assert type(logo) is Logo and logo.made_here and (logo.width, logo.height) == (None, 40)
    assert base64.b64decode(logo.file_content) == IMAGE
    with pytest.raises(FileNotFoundError):
        WordFileImage.from_path(tmp_path / "missing.png", "logo")


def test_a_stream_that_cannot_seek():
    class Pipe(io.RawIOBase):
        def readable(self):
            return True

    with pytest.raises(OSError):
        WordFileImage(Pipe(), "x")


def test_components_are_abstract():
    with pytest.raises(TypeError, match="abstract"):
        WordFileComponent("x")

    class NoSerialize(WordFileComponent):
        def __init__(self, identifier):
            super().__init__(identifier)

    with pytest.raises(TypeError, match="_serialize"):
        NoSerialize("x")

    class BaseSerialize(WordFileComponent):
        def __init__(self, identifier):
            super().__init__(identifier)

        def _serialize(self):
            return super()._serialize()

    with pytest.raises(NotImplementedError):
        BaseSerialize("x")._serialize()
    assert BaseSerialize("x").identifier == "x"
