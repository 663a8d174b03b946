import copy
import gc
import io
import locale
import os
import pathlib
import pickle

import pytest
import requests
from hadrel_test_platform import Response

from hadrel.core import File


@pytest.fixture
def local_file(tmp_path):
    path = tmp_path / "input.txt"
    path.write_bytes("héllo\nworld".encode())
    return path


class TestReading:
    @pytest.mark.parametrize("make", [
        lambda path: File.from_data("héllo\nworld"),
        lambda path: File.from_data("héllo\nworld".encode()),
        lambda path: File.from_data(bytearray("héllo\nworld".encode())),
        lambda path: File.from_path(path),
        lambda path: File.from_path(str(path)),
        lambda path: File.from_path(os.fsencode(path)),
    ])
    def test_every_source_reads_the_same_content(self, local_file, make):
        file = make(local_file)
        assert file.getvalue_binary() == "héllo\nworld".encode()
        assert file.getvalue() == "héllo\nworld"
        with file.open_binary() as stream:
            assert stream.read(2) == b"h\xc3"
            stream.seek(0)
            assert stream.tell() == 0 and stream.read() == "héllo\nworld".encode()
        assert stream.closed
        with file.open(encoding="utf-8") as text:
            assert text.read() == "héllo\nworld"

    def test_path_is_read_only_when_asked(self, tmp_path):
        file = File.from_path(tmp_path / "later.bin")
        assert file.source_type is File.SourceType.PATH
        (tmp_path / "later.bin").write_bytes(b"\x00\x01")
        assert file.getvalue_binary() == b"\x00\x01"

    @pytest.mark.parametrize("encoding", [None, "utf-8", "latin-1"])
    @pytest.mark.parametrize("source", ["data", "path", "url"])
    def test_text_is_read_as_open_reads_a_local_file(self, tmp_path, platform, source, encoding):
        raw = "héllo\r\nwörld\rend\n".encode(encoding or locale.getpreferredencoding(False))
        path = tmp_path / "text.txt"
        path.write_bytes(raw)
        platform.route("GET", "/text.txt", Response(200, raw))
        file = {"data": lambda: File.from_data(raw), "path": lambda: File.from_path(path),
                "url": lambda: File.from_url(platform.url + "/text.txt")}[source]()
        with open(path, encoding=encoding) as expected, file.open(encoding=encoding) as text:
            assert text.read() == expected.read() == "héllo\nwörld\nend\n"

    def test_text_data_reads_with_universal_newlines(self):
        with File.from_data("a\r\nb\rc\n").open(encoding=None) as text:
            assert text.read() == "a\nb\nc\n"

    def test_stream_is_closed_when_the_block_fails(self, local_file):
        with pytest.raises(RuntimeError):
            with File.from_path(local_file).open_binary() as stream:
                raise RuntimeError
        assert stream.closed

    @pytest.mark.parametrize("data", [None, 3, ["a"]])
    def test_from_data_refuses_other_values(self, data):
        with pytest.raises(TypeError, match="File.from_data expects bytes or text"):
            File.from_data(data)


class TestNewFile:
    def test_first_opening_writes_then_reads(self):
        file = File()
        assert os.path.isfile(file.source) and file.getvalue_binary() == b""
        with file.open_binary() as writer:
            writer.write(b"zip bytes")
        assert file.getvalue_binary() == b"zip bytes"
        with file.open_binary() as reader:
            assert reader.read() == b"zip bytes"
        assert File.from_path(file.source).getvalue_binary() == b"zip bytes"

    def test_text_writer(self):
        file = File()
        with file.open(encoding="utf-8") as writer:
            writer.write("ünïcode")
        assert file.getvalue() == "ünïcode"

    def test_writing_the_source_path_directly(self):
        file = File()
        pathlib.Path(file.source).write_bytes(b"direct")
        assert file.getvalue_binary() == b"direct"

    def test_local_file_is_removed_with_the_file(self):
        file = File()
        path = file.source
        del file
        gc.collect()
        assert not os.path.exists(path)


# Every way to duplicate a File.
DUPLICATES = {"copy": copy.copy, "deepcopy": copy.deepcopy, "pickle": lambda file: pickle.loads(pickle.dumps(file))}


class TestDuplicatesOfANewFile:
    @pytest.mark.parametrize("duplicate", DUPLICATES.values(), ids=DUPLICATES)
    def test_a_duplicate_owns_the_content_in_a_file_of_its_own(self, duplicate):
        file = File()
        with file.open_binary() as writer:
            writer.write(b"original")
        twin = duplicate(file)
        assert twin.source != file.source
        del file
        gc.collect()
        assert twin.getvalue_binary() == b"original"
        path = twin.source
        del twin
        gc.collect()
        assert not os.path.exists(path)

    @pytest.mark.parametrize("duplicate", DUPLICATES.values(), ids=DUPLICATES)
    def test_duplicates_made_before_the_first_write_are_written_apart(self, duplicate):
        file = File()
        twin = duplicate(file)
        for written, content in ((file, b"first"), (twin, b"second")):
            with written.open_binary() as writer:
                writer.write(content)
        assert (file.getvalue_binary(), twin.getvalue_binary()) == (b"first", b"second")


class TestUrl:
    def test_fetched_only_when_read_with_the_given_headers(self, platform):
        platform.route("GET", "/download", Response(200, b"remote content"))
        file = File.from_url(platform.url + "/download?sig=secret", headers={"Authorization": "Bearer t"})
        assert platform.requests == []
        assert file.source_type is File.SourceType.URL
        assert file.getvalue_binary() == b"remote content"
        assert file.getvalue_binary() == b"remote content"
        assert len(platform.requests) == 1
        assert platform.requests[0].headers["Authorization"] == "Bearer t"
        assert platform.requests[0].query == {"sig": ["secret"]}

    def test_copy_is_independent_of_the_link(self, platform):
        platform.route("GET", "/download", Response(200, b"remote content"))
        duplicate = File.from_url(platform.url + "/download").copy()
        platform.stop()
        assert duplicate.source_type is File.SourceType.DATA
        assert duplicate.getvalue_binary() == b"remote content"
        platform.start = None

    def test_no_log_record_holds_the_query_of_the_link_or_its_redirect(self, platform, logged_texts):
        def stored(request):
            # A request of another thread, made while the download waits for this answer.
            requests.get(platform.url + "/page?q=kept", timeout=10)
            return Response(200, b"remote content")

        platform.route("GET", "/download", Response(302, headers={"Location": "/stored?signature=t0k3n"}))
        platform.route("GET", "/stored", stored)
        platform.route("GET", "/page", Response(200))
        assert File.from_url(platform.url + "/download?signature=s3cr3t").getvalue_binary() == b"remote content"
        requests.get(platform.url + "/page?q=also-kept", timeout=10)  # the app's own request
        texts = logged_texts()
        assert [text for text in texts if "s3cr3t" in text or "t0k3n" in text] == []
        lines = [text.split('"')[1] for text in texts if '"GET' in text]
        assert lines == ["GET /download?[hidden] HTTP/1.1", "GET /page?q=kept HTTP/1.1", "GET /stored?[hidden] HTTP/1.1",
                         "GET /page?q=also-kept HTTP/1.1"]

    def test_refused_download_does_not_reveal_the_link(self, platform):
        file = File.from_url(platform.url + "/missing?signature=s3cr3t")
        with pytest.raises(requests.HTTPError) as caught:
            file.getvalue_binary()
        assert str(caught.value) == "Could not download the file: the server answered with status 404"
        assert "s3cr3t" not in repr(file)

    def test_unreachable_host_does_not_reveal_the_link(self, platform, shown_texts):
        url = platform.url + "/x?signature=s3cr3t"
        platform.stop()
        with pytest.raises(ConnectionError) as caught:
            File.from_url(url).getvalue_binary()
        assert str(caught.value) == "Could not download the file: ConnectionError"
        assert not [text for text in shown_texts(caught.value) if "s3cr3t" in text]


def test_deepcopy_of_data_and_path_files(local_file):
    for file in (File.from_data(b"abc"), File.from_path(local_file)):
        duplicate = copy.deepcopy(file)
        assert duplicate.source == file.source
        assert duplicate.getvalue_binary() == file.getvalue_binary()
        assert duplicate.source_type is file.source_type


def test_file_accepts_in_memory_stream_content():
    stream = io.BytesIO(b"abc")
    stream.read()
    assert File.from_data(stream.getvalue()).getvalue_binary() == b"abc"
