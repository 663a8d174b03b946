import base64
import io
import json

import pytest
from hadrel_test_documents import FILL_WORD_FILE, document, document_text, png

from hadrel.core import File
from hadrel.errors import WordFileError
from hadrel.external.word import (WordFileImage, WordFileResult, WordFileTag, WordFileTemplate, render_word_file)

TEMPLATE = document("<p>Project {{ project }} by {{engineer.name}}</p><p>{{ figure }}</p>")
INVALID = ("The identifier is invalid. The identifier should be a string that starts with a letter or underscore, "
           "followed by zero or more letters, digits, or underscores. This initial string can then be followed by "
           "zero or more occurrences of a dot (.) followed by another string with the same composition.")


@pytest.fixture
def service(documents, in_a_job):
    return documents


def payload(rest):
    body = rest.requests_to(FILL_WORD_FILE, "POST")[-1].json()
    return json.loads(rest.stored_files[body["download_url"].split("/")[-1].split("?")[0]])


def test_a_filled_document(service, rest):
    stream = io.BytesIO(TEMPLATE)
    stream.seek(7)
    components = [WordFileTag("project", "Bridge"), WordFileTag("engineer.name", "Ada"),
                  WordFileImage(io.BytesIO(png(40, 20)), "figure", width=100)]
    filled = render_word_file(stream, components)
    assert stream.tell() == 7
    body = rest.requests_to(FILL_WORD_FILE, "POST")[0].json()
    assert list(body) == ["download_url", "result_upload_url", "result_upload_kwargs", "result_download_url"]
    assert body["result_upload_kwargs"]["policy"] == "signed-policy"
    sent = payload(rest)
    assert list(sent) == ["file_content", "tags"]
    assert base64.b64decode(sent["file_content"], validate=True) == TEMPLATE  # whole, whatever the position
    assert list(sent["tags"]) == ["project", "engineer.name", "figure"]
    assert filled.source_type == File.SourceType.URL and filled.source == body["result_download_url"]
    assert document_text(filled.getvalue_binary()) == \
        '<p>Project Bridge by Ada</p><p><image width="100pt" height="50pt"/></p>'


@pytest.mark.parametrize("width, height, size", [
    (None, None, ("40pt", "20pt")), (None, 10, ("20pt", "10pt")), (80, None, ("80pt", "40pt")), (30, 30, ("30pt", "30pt")),
])
def test_image_sizes(service, width, height, size):
    image = WordFileImage(io.BytesIO(png(40, 20)), "figure", width, height)
    text = document_text(render_word_file(io.BytesIO(document("{{ figure }}")), [image]).getvalue_binary())
    assert text == f'<image width="{size[0]}" height="{size[1]}"/>'


def test_no_components(service, rest):
    filled = render_word_file(io.BytesIO(TEMPLATE), [])
    assert payload(rest)["tags"] == {}
    assert document_text(filled.getvalue_binary()) == "<p>Project  by </p><p></p>"


@pytest.mark.parametrize("components, error, message", [
    ([WordFileTag("figure", 1), WordFileImage(io.BytesIO(b"x"), "figure")], WordFileError,
     "There are two equal tags: figure"),
    ([WordFileTag("2nd", 1), WordFileTag("2nd", 2)], ValueError, INVALID),
    ([WordFileTag("a", 1), WordFileTag("b c", 1), WordFileTag("a", 2)], ValueError, INVALID),
    ([WordFileTag("a", 1), WordFileTag("a", 2), WordFileTag("b c", 1)], WordFileError, "There are two equal tags: a"),
    ([WordFileTag("when", object())], TypeError, "Object of type object is not JSON serializable"),
])
def test_components_that_cannot_be_sent(service, rest, components, error, message):
    stream = io.BytesIO(TEMPLATE)
    stream.seek(3)
    with pytest.raises(error) as caught:
        render_word_file(stream, components)
    assert str(caught.value) == message
    assert rest.server.requests == [] and stream.tell() == 3


def test_a_text_stream_template_sends_nothing(service, rest):
    with pytest.raises(TypeError, match="^a binary stream is required, not StringIO$"):
        render_word_file(io.StringIO("not a document"), [WordFileTag("project", "x")])
    assert rest.server.requests == []


@pytest.mark.parametrize("template, message", [
    (document("{{ project }"), "unexpected end of template, expected 'end of print statement'"),
    (b"%PDF-1.7", "The template is not a Word document"),
], ids=["unclosed print statement", "PDF"])
def test_faulty_templates(service, template, message):
    stream = io.BytesIO(template)
    with pytest.raises(WordFileError) as caught:
        render_word_file(stream, [WordFileTag("project", "x")])
    assert str(caught.value) == message and stream.tell() == 0


def test_a_template_object(service, rest, tmp_path):
    path = tmp_path / "report.docx"
    path.write_bytes(TEMPLATE)
    components = [WordFileTag("project", "Bridge")]
    template = WordFileTemplate.from_path(path, components)
    with pytest.raises(WordFileError, match="^Render template first before trying to get results$"):
        template.result
    first = template.render()
    assert template.result is first
    assert document_text(first.file_content) == "<p>Project Bridge by </p><p></p>"
    components[0] = WordFileTag("project", "Tunnel")  # the components are read at every rendering
    components.append(WordFileTag("project", "x"))
    with pytest.raises(WordFileError, match="two equal tags"):
        template.render()
    assert template.result is first
    components.pop()
    second = template.render()
    assert template.result is second and document_text(second.file_content).startswith("<p>Project Tunnel")
    assert len(service.jobs_of(FILL_WORD_FILE)) == 2


def test_from_path_makes_the_callers_class(tmp_path):
    class Report(WordFileTemplate):
        pass

    path = tmp_path / "report.docx"
    path.write_bytes(TEMPLATE)
    made = Report.from_path(str(path), [])
    assert type(made) is Report and made._file.getvalue() == TEMPLATE
    with pytest.raises(FileNotFoundError):
        Report.from_path(tmp_path / "missing.docx", [])


def test_result_records():
    with pytest.raises(ValueError, match="^This result does not have file_content$"):
        WordFileResult().file_content
    assert WordFileResult(file_content=b"").file_content == b""
    with pytest.raises(TypeError):
        WordFileResult(b"positional")
