import base64
import io
import json

import pytest
from hadrel_test_platform import Response

from hadrel.core import File, _SerializableObject
from hadrel.external.program_job import ExternalProgram, _JobContent

CHUNK = 59049


class JsonAnalysis(ExternalProgram):
    def __init__(self, content) -> None:
        super().__init__("probe", 2)
        self.content = content
        self.generated = 0

    def _generate_job_content(self):
        self.generated += 1
        return self.content() if callable(self.content) else _JobContent(self.content)


class StreamedAnalysis(ExternalProgram):
    _multipart_job_content = True

    def __init__(self, write) -> None:
        super().__init__("probe", 2)
        self.write = write

    def _write_job_content(self, w):
        self.write(w)


class TestJobContent:
    def test_made_from_a_mapping_or_keywords(self):
        given = {"a": 1}
        content = _JobContent(given, b=2)
        assert isinstance(content, _SerializableObject)
        assert content._serialize() is given
        given["c"] = 3
        assert content._serialize() == {"a": 1, "c": 3}
        assert list(_JobContent(b=2, a=1)._serialize().items()) == [("b", 2), ("a", 1)]
        assert _JobContent()._serialize() == {}

    def test_every_read_is_a_new_mapping(self):
        analysis = JsonAnalysis({"input": [1], "version": "mine", "execution_timeout": 0, "z": 0})
        first = analysis._job_content
        first["added"] = True
        second = analysis._job_content
        assert analysis.generated == 2 and "added" not in second and first is not second
        assert second["input"] is first["input"]  # copied one level deep
        # Members named like the base's keep their place and take the base's values.
        assert list(analysis._get_job_content(timeout=30).items()) == [
            ("input", [1]), ("version", 2), ("execution_timeout", 30), ("z", 0)]

    def test_a_content_that_is_not_a_mapping(self):
        class Nothing(_SerializableObject):
            def _serialize(self):
                return None

        with pytest.raises(TypeError, match=r"^argument after \*\* must be a mapping, not NoneType$"):
            JsonAnalysis(Nothing)._job_content

    @pytest.mark.parametrize("timeout, text", [(25, "25"), (30.0, "30.0")])
    def test_streamed_form(self, timeout, text):
        file = StreamedAnalysis(lambda w: w.write('"x": "y"'))._get_job_content(timeout)
        assert isinstance(file, File)
        assert file.getvalue() == '{"x": "y", "execution_timeout": ' + text + ', "version": 2}'

    @pytest.mark.parametrize("analysis", [
        lambda: ExternalProgram("probe", 1),
        lambda: type("Streamed", (ExternalProgram,), {"_multipart_job_content": True})("probe", 1),
        lambda: JsonAnalysis(lambda: 1 / 0),
        lambda: StreamedAnalysis(lambda w: w.write(1)),
    ])
    def test_content_that_cannot_be_built_leaves_no_job(self, worker, rest, clock, analysis):
        with pytest.raises((NotImplementedError, ZeroDivisionError, TypeError)):
            analysis().execute()
        assert worker.jobs == {} and rest.server.requests == []

    def test_the_content_is_built_once_per_run_before_the_job(self, worker, rest, clock):
        created = []
        analysis = JsonAnalysis(lambda: (created.append(len(worker.jobs)), _JobContent(a=1))[1])
        analysis.execute()
        assert created == [0] and analysis.generated == 1
        assert [r.path for r in rest.server.requests][:2] == ["/api/jobs/probe/", f"/storage/job-content/{worker.job.id}"]

    def test_a_hook_error_passes_through(self):
        def fail(w):
            w.write('"half": ')
            raise LookupError("no input")

        with pytest.raises(LookupError, match="no input"):
            StreamedAnalysis(fail)._get_job_content(5)


class TestUpload:
    def test_json_content(self, worker, rest, clock):
        analysis = JsonAnalysis({"name": "Brücke", "values": [1.5, None]})
        analysis.execute(timeout=12)
        job = worker.job
        assert job.content == b'{"name": "Br\\u00fccke", "values": [1.5, null], "version": 2, "execution_timeout": 12}'
        upload, = [r for r in rest.server.requests if r.path.startswith("/storage/job-content/")]
        assert "Authorization" not in upload.headers and upload.headers["User-Agent"].startswith("hadrel/")

    def test_streamed_content(self, worker, rest, clock):
        source = io.BytesIO(bytes(range(256)) * 1000)
        analysis = StreamedAnalysis(lambda w: (w.write('"body": "'), analysis._write_file_content_to_file(
            w, source, base64_encoding=True), w.write('"')))
        analysis.execute(timeout=9)
        assert worker.job.content_json() == {"body": base64.b64encode(source.getvalue()).decode(),
                                             "execution_timeout": 9, "version": 2}
        upload, = [r for r in rest.server.requests if r.path.startswith("/storage/job-content/")]
        assert upload.headers["Content-Type"].startswith("multipart/form-data; boundary=")
        assert "Authorization" not in upload.headers

    @pytest.mark.parametrize("streamed", [False, True])
    def test_a_retried_upload_is_sent_whole(self, worker, rest, clock, streamed):
        rest.server.fail_next("POST", "/storage/job-content/{job}", Response(503))
        value = "b" * 3_000_000
        if streamed:
            StreamedAnalysis(lambda w: w.write(f'"a": "{value}"')).execute()
        else:
            JsonAnalysis({"a": value}).execute()
        first, second = [r for r in rest.server.requests if r.path.startswith("/storage/job-content/")]
        assert len(first.body) == len(second.body) > 3_000_000
        assert worker.job.content_json()["a"] == value and worker.job.started

    def test_content_that_json_cannot_write_creates_no_job(self, worker, rest, clock):
        with pytest.raises(TypeError, match="set is not JSON serializable"):
            JsonAnalysis({"a": {1, 2}}).execute()
        assert worker.jobs == {} and rest.server.requests == []


def copy(data: bytes, *, position: int = 0, **options) -> tuple[str, int]:
    source = io.BytesIO(data)
    source.seek(position)
    target = io.StringIO()
    ExternalProgram._write_file_content_to_file(target, source, **options)
    return target.getvalue(), source.tell()


@pytest.mark.parametrize("data, position, options, expected", [
    (b"", 0, {}, ""),
    (bytes(range(120)), 100, {"encoding": "latin-1"}, bytes(range(120)).decode("latin-1")),
    (b"a" * CHUNK + b"b", 0, {"base64_encoding": True}, base64.b64encode(b"a" * CHUNK).decode() + "Yg=="),
    # A two-byte character across the border of two chunks stays whole.
    (b"x" * (CHUNK - 1) + "é".encode() + b"z", 0, {}, "x" * (CHUNK - 1) + "éz"),
])
def test_file_content_copied_into_text(data, position, options, expected):
    text, left_at = copy(data, position=position, **options)
    assert text == expected and left_at == position


def test_copied_base64_joins_into_the_whole_encoding():
    data = bytes(range(256)) * 600
    assert copy(data, base64_encoding=True)[0] == base64.b64encode(data).decode()


class Trickle(io.RawIOBase):
    """A raw stream whose reads return at most `step` bytes, as a pipe or a socket may."""

    def __init__(self, data: bytes, step: int) -> None:
        self.data, self.step, self.position = data, step, 0

    def readable(self) -> bool:
        return True

    def seekable(self) -> bool:
        return True

    def tell(self) -> int:
        return self.position

    def seek(self, position: int, whence: int = io.SEEK_SET) -> int:
        self.position = position
        return position

    def readinto(self, buffer) -> int:
        piece = self.data[self.position:self.position + min(len(buffer), self.step)]
        buffer[:len(piece)] = piece
        self.position += len(piece)
        return len(piece)


@pytest.mark.parametrize("size, step", [(5000, 1000), (10, 1), (11, 2), (CHUNK + 7, CHUNK - 1), (2, 4)])
def test_base64_of_a_stream_with_short_reads_is_the_encoding_of_the_whole(size, step):
    data = bytes(range(256)) * (size // 256) + bytes(size % 256)
    source, target = Trickle(data, step), io.StringIO()
    source.seek(3)
    ExternalProgram._write_file_content_to_file(target, source, base64_encoding=True)
    assert target.getvalue() == base64.b64encode(data).decode() and source.tell() == 3


def test_a_copy_that_cannot_decode_stops_where_it_failed():
    source, target = io.BytesIO(b"ok" + "é".encode()[:1]), io.StringIO()
    with pytest.raises(UnicodeDecodeError):
        ExternalProgram._write_file_content_to_file(target, source)
    assert target.getvalue() == "ok" and source.tell() == 3
