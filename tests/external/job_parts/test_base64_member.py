"""The writer of an input file as a base64 member of streamed job content."""
import io

import pytest
from hadrel_test_worker_replies import b64

import hadrel._kit as probe
from hadrel.core import File
from hadrel.external.program_job import ExternalProgram

DATA = bytes(range(256)) * 300  # more than one copy chunk


class TrackedFile(File):
    """A File that keeps the streams it hands out, to see them closed."""

    def open_binary(self):
        stream = super().open_binary()
        self.streams = [*getattr(self, "streams", []), stream]
        return stream


def member(input_file, analysis=ExternalProgram) -> str:
    w = io.StringIO()
    probe.write_base64_member(analysis, w, "body", input_file)
    return w.getvalue()


def test_a_bytes_io_is_written_whole_and_left_open_where_it_stood():
    stream = io.BytesIO(DATA)
    stream.seek(0, io.SEEK_END)
    assert member(stream) == '"body": "' + b64(DATA) + '"'
    assert stream.tell() == len(DATA) and not stream.closed


@pytest.mark.parametrize("make", [lambda: TrackedFile.from_data(DATA), lambda: TrackedFile.from_data(b"")])
def test_a_file_is_read_through_its_own_stream_and_closed(make):
    file = make()
    assert member(file) == '"body": "' + b64(file.getvalue_binary()) + '"'
    assert len(file.streams) == 1 and file.streams[0].closed


def test_the_stream_of_a_file_is_closed_when_the_copy_fails():
    class Failing(ExternalProgram):
        @staticmethod
        def _write_file_content_to_file(file_to, file_from, *, encoding="utf-8", base64_encoding=False):
            assert base64_encoding is True
            raise OSError("disk full")

    file = TrackedFile.from_data(DATA)
    with pytest.raises(OSError, match="disk full"):
        member(file, Failing)
    assert file.streams[0].closed


@pytest.mark.parametrize("input_file", [b"raw bytes", "a/path.txt", io.StringIO("text"), None])
def test_another_input_is_not_implemented(input_file):
    w = io.StringIO()
    with pytest.raises(NotImplementedError) as raised:
        probe.write_base64_member(ExternalProgram, w, "body", input_file)
    assert raised.value.args == () and w.getvalue() == ""


def test_the_file_class_is_read_from_the_module_when_it_writes(monkeypatch):
    class OtherFile:
        def open_binary(self):
            return io.BytesIO(b"other")

    monkeypatch.setattr(probe, "File", OtherFile)
    assert member(OtherFile()) == '"body": "' + b64(b"other") + '"'
