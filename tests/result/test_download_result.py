"""The download result: one file or a ZIP archive uploaded to the loopback platform's temporary
storage under a safe name, and read back as a file of its URL."""
import io
import zipfile

import pytest

from hadrel.core import File
from hadrel.result import DownloadResult, _create_safe_file_name


@pytest.mark.parametrize("arguments, message", [
    ({}, "Provide a 'file_name'"),
    ({"file_content": "x"}, "Provide a 'file_name'"),
    ({"file_name": "a.txt"}, "Provide at least one of 'file_content' or 'zipped_files'"),
    ({"file_name": "a.txt", "file_content": "x", "zipped_files": {}},
     "Provide one of 'file_content' or 'zipped_files', not both"),
])
def test_constructor_checks(arguments, message):
    with pytest.raises(ValueError) as raised:
        DownloadResult(**arguments)
    assert str(raised.value) == message


def upload_of(result, uploads):
    url = result._serialize()["download"]["url"]
    name, view_type, content = uploads()[-1]
    assert view_type is None
    return url, name, content


@pytest.mark.parametrize("content, encoding, uploaded", [
    ("", "utf-8", b""),
    ("Größe", "utf-8", "Größe".encode()),
    ("Größe", "latin-1", "Größe".encode("latin-1")),
    (b"\x00\xff", "latin-1", b"\x00\xff"),
    (File.from_data(b"stored"), "utf-16", b"stored"),
])
def test_single_contents(in_a_job, uploads, content, encoding, uploaded):
    assert upload_of(DownloadResult(content, "out.bin", encoding), uploads)[2] == uploaded


def test_streams_are_uploaded_whole_whatever_their_position(in_a_job, uploads):
    text, data = io.StringIO("résumé"), io.BytesIO()
    text.read()
    data.write(b"written by the app")
    assert upload_of(DownloadResult(text, "a.txt", "latin-1"), uploads)[2] == "résumé".encode("latin-1")
    assert upload_of(DownloadResult(data, "b.bin"), uploads)[2] == b"written by the app"
    assert data.tell() == len(b"written by the app")


@pytest.mark.parametrize("name, safe", [
    ("report-(v2) final.txt", "report__v2_ final.txt"),
    ("Überprüfung_ß 2.Ω.v1.pdf", "Überprüfung_ß 2.Ω.v1.pdf"),
    ("a/b:c\\d.txt", "a_b_c_d.txt"),
    ("line\nbreak\ttab\r\x00\x7f\x85.txt", "line_break_tab____.txt"),
    ("", ""),
    # Wide characters that all become "_" leave a narrow name, equal to the same text.
    ("evil\u202etxt.exe", "evil_txt.exe"),
    ("a\U0001F600b\u200b.txt", "a_b_.txt"),
    ("Ω\U0001F600.txt", "Ω_.txt"),
])
def test_the_download_name_is_made_safe(in_a_job, uploads, name, safe):
    assert _create_safe_file_name(name) == safe
    assert upload_of(DownloadResult("x", name), uploads)[1] == safe


def test_an_archive_of_files(in_a_job, uploads):
    entries = {"docs/report-1.txt": io.StringIO("Größe"), "raw.bin": io.BytesIO(b"\x01\x02"),
               "model.ifc": File.from_data(b"IFC")}
    url, name, content = upload_of(DownloadResult(file_name="all.zip", encoding="latin-1", zipped_files=entries),
                                   uploads)
    archive = zipfile.ZipFile(io.BytesIO(content))
    assert archive.namelist() == list(entries) and name == "all.zip"
    assert archive.read("docs/report-1.txt") == "Größe".encode("utf-8")
    assert archive.read("raw.bin") == b"\x01\x02" and archive.read("model.ifc") == b"IFC"
    assert {info.compress_type for info in archive.infolist()} == {zipfile.ZIP_DEFLATED}


def test_an_empty_archive(in_a_job, uploads):
    assert zipfile.ZipFile(io.BytesIO(upload_of(DownloadResult(file_name="e.zip", zipped_files={}), uploads)[2])
                           ).namelist() == []


@pytest.mark.parametrize("entry", ["/etc/passwd", "\\windows\\x", "C:/x", "../up.txt", "a/../../up.txt",
                                   "a\\..\\up.txt", ".."])
@pytest.mark.parametrize("form", [str, zipfile.ZipInfo], ids=["text", "ZipInfo"])
def test_archive_entries_cannot_leave_their_folder(in_a_job, uploads, entry, form):
    result = DownloadResult(file_name="a.zip", zipped_files={"fine.txt": io.StringIO("x"), form(entry): io.StringIO("y")})
    with pytest.raises(ValueError) as raised:
        result._serialize()
    assert str(raised.value) == f"Archive entry name {entry!r} must be a relative path without '..'"
    assert uploads() == []


def test_a_zip_info_entry_that_stays_inside(in_a_job, uploads):
    entry = zipfile.ZipInfo("docs/a.txt", date_time=(2020, 1, 2, 3, 4, 6))
    content = upload_of(DownloadResult(file_name="a.zip", zipped_files={entry: io.StringIO("x")}), uploads)[2]
    stored, = zipfile.ZipFile(io.BytesIO(content)).infolist()
    assert (stored.filename, stored.date_time) == ("docs/a.txt", (2020, 1, 2, 3, 4, 6))


def test_names_with_dots_that_stay_inside_are_fine(in_a_job, uploads):
    content = upload_of(DownloadResult(file_name="a.zip", zipped_files={"a..b/.c.txt": io.StringIO("x")}), uploads)[2]
    assert zipfile.ZipFile(io.BytesIO(content)).namelist() == ["a..b/.c.txt"]


@pytest.mark.parametrize("value", ["text", b"bytes"])
def test_plain_archive_entries_are_refused_when_serialized(in_a_job, uploads, value):
    result = DownloadResult(file_name="a.zip", zipped_files={"x": value})
    with pytest.raises(NotImplementedError):
        result._serialize()
    assert uploads() == []


def test_content_of_another_kind(rest, in_a_job, uploads):
    for content in (3, bytearray(b"x"), [b"x"]):
        with pytest.raises(NotImplementedError):
            DownloadResult(content, "x")._serialize()
    with pytest.raises(LookupError):
        DownloadResult("x", "x", "no-such-codec")._serialize()
    assert uploads() == []


def test_outside_a_job_the_client_fails_first(rest):
    with pytest.raises(EnvironmentError, match="^Token is not set$"):
        DownloadResult(3, "x")._serialize()


def test_every_serialization_uploads_and_reading_back(in_a_job, uploads, read_back):
    result = DownloadResult(b"payload", "data.bin")
    first, second = (result._serialize() for _ in range(2))
    assert first != second and len(uploads()) == 2
    read = read_back(second)["download"]
    assert isinstance(read, File) and read.getvalue_binary() == b"payload"
    assert DownloadResult._deserialize({"url": "https://example.org/f"}, api=None, workspace_id=None).source == \
        "https://example.org/f"
