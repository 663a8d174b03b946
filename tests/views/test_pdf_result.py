"""The PDF result: a URL passed on, or a file uploaded to the loopback platform's temporary storage."""
import pytest
import requests
from hadrel_test_files import StoredFile

from hadrel.core import File
from hadrel.platform_api import FileResource
from hadrel.views import PDFResult, _PDFSubResult

URL = "https://example.org/report.pdf"


def test_a_url_is_passed_on_without_any_request(rest):
    assert PDFResult(url=URL)._serialize() == {"pdf": {"url": URL}}
    assert rest.server.requests == []


@pytest.mark.parametrize("url", [None, ""])
def test_a_file_is_uploaded_at_every_serialization(images, in_a_job, uploads, url):
    result = PDFResult(file=File.from_data(images["pdf"]), url=url)
    first, second = (result._serialize()["pdf"]["url"] for _ in range(2))
    assert first != second
    assert uploads() == [("pdfview.pdf", "pdf", images["pdf"])] * 2
    assert requests.get(second, timeout=10).content == images["pdf"]


def test_any_content_is_uploaded_and_a_stored_file_too(in_a_job, files, uploads, tmp_path):
    files.stored[(1, 9)] = StoredFile("notes.txt", b"no pdf at all")
    (tmp_path / "r.pdf").write_bytes(b"%PDF-1.4 local")
    PDFResult(file=FileResource(1, 9))._serialize()
    PDFResult.from_path(tmp_path / "r.pdf")._serialize()
    assert [content for _, _, content in uploads()] == [b"no pdf at all", b"%PDF-1.4 local"]


def test_both_warn_and_the_url_wins(rest, warned):
    assert PDFResult(file=File.from_data(b"x"), url=URL)._serialize() == {"pdf": {"url": URL}}
    assert [str(w.message) for w in warned] == ["Both file and url are defined, url is used"]
    assert rest.server.requests == []


def test_neither_fails_when_serialized():
    result = PDFResult()
    with pytest.raises(ValueError, match="^Either provide file or url named argument$"):
        result._serialize()


def test_arguments_are_keywords_only():
    for cls in (PDFResult, _PDFSubResult):
        with pytest.raises(TypeError):
            cls(URL)


def test_from_path_makes_the_class_it_is_called_on(tmp_path):
    class Report(PDFResult):
        pass

    made = Report.from_path(tmp_path / "r.pdf")
    assert type(made) is Report and made.file.source == str(tmp_path / "r.pdf") and made.url is None


def test_reading_back_gives_a_file_of_the_url(images, in_a_job, read_back):
    read = read_back(PDFResult(file=File.from_data(images["pdf"]))._serialize())
    assert isinstance(read["pdf"], File) and read["pdf"].getvalue_binary() == images["pdf"]
