"""The template-input helper: a model's document sent to a "fill…template" add-on
job in each body form, and the input file that comes back."""
import io

import pytest
from hadrel_test_addon_jobs import AddonFailure

import hadrel._kit as probe
from hadrel.core import File
from hadrel.errors import InternalError

PATH = "fillprobetemplate/v1/jobs/"
DOCUMENT = {"name": "Brücke", "levels": [1, 2.5], "missing": None}
# The standard encoder's default form: ASCII, with a blank after ',' and ':'.
DOCUMENT_TEXT = '{"name": "Br\\u00fccke", "levels": [1, 2.5], "missing": null}'
PRODUCT = "<input>ü</input>".encode()

ROADS = {
    "links": (probe.input_file_by_links, PRODUCT),
    "json": (probe.input_file_by_json, {"input_file": PRODUCT, "log": b"ignored"}),
    "compressed": (probe.input_file_compressed, {"input_file": PRODUCT}),
}


@pytest.fixture(params=ROADS)
def road(request, template_jobs, in_a_job):
    """The helper's road of one body form, with its template job served."""
    make, files = ROADS[request.param]
    template_jobs.serve(PATH, request.param, files)
    return make


@pytest.mark.parametrize("as_file", [False, True])
def test_the_document_goes_out_and_the_input_file_comes_back(road, template_jobs, as_file):
    product = road(PATH, DOCUMENT, as_file)
    if as_file:
        assert isinstance(product, File) and product.getvalue_binary() == PRODUCT
    else:
        assert isinstance(product, io.BytesIO) and product.tell() == 0 and product.read() == PRODUCT
    request, = template_jobs.requests
    assert request.path == PATH and request.text == DOCUMENT_TEXT


def test_the_bodies_of_the_three_forms(template_jobs, in_a_job, uploads):
    for form, (make, files) in ROADS.items():
        template_jobs.serve(f"fill{form}template/v1/jobs/", form, files)
        make(f"fill{form}template/v1/jobs/", DOCUMENT, False)
    links, plain, compressed = (request.body for request in template_jobs.requests)
    assert list(links) == ["input_url", "upload_url", "upload_data"]
    # The model went up as a temporary file with no name and no view type.
    assert uploads()[0] == ("", None, DOCUMENT_TEXT.encode())
    assert plain == {"input": DOCUMENT}
    assert list(compressed) == ["input"] and isinstance(compressed["input"], str)


def test_the_job_is_posted_through_the_module_name_with_a_time_out(road, monkeypatch):
    calls = []
    post = probe._post_on_addon_endpoint

    def recording(*args, **kwargs):
        calls.append((args[0], sorted(kwargs.items())))
        return post(*args, **kwargs)

    monkeypatch.setattr(probe, "_post_on_addon_endpoint", recording)
    road(PATH, DOCUMENT, False)
    assert calls == [(PATH, [("timeout", 60)])]


def test_a_failed_job_asks_the_app_to_check_its_model(template_jobs, in_a_job):
    for form, (make, files) in ROADS.items():
        path = f"fill{form}template/v1/jobs/"
        template_jobs.serve(path, form, files, failure=AddonFailure("TemplateError", "no such soil"))
        with pytest.raises(Exception) as raised:
            make(path, DOCUMENT, False)
        assert type(raised.value) is Exception
        assert raised.value.args == ("Input file could not be generated, please check your model",)
        assert isinstance(raised.value.__cause__, InternalError)
        assert "no such soil" in str(raised.value.__cause__)


@pytest.mark.parametrize("make", [probe.input_file_by_json, probe.input_file_compressed])
def test_other_errors_of_the_job_pass_unchanged(make, rest, outside_a_job):
    with pytest.raises(OSError, match="^Token is not set$"):
        make(PATH, DOCUMENT, False)


@pytest.mark.parametrize("form", ["json", "compressed"])
def test_a_reply_without_the_input_file(template_jobs, in_a_job, form):
    make, _ = ROADS[form]
    template_jobs.serve(PATH, form, {"def_file": PRODUCT})
    with pytest.raises(KeyError, match="input_file"):
        make(PATH, DOCUMENT, False)


@pytest.mark.parametrize("form, chain", [
    ("links", [TypeError]),
    ("compressed", [TypeError]),
    # Posted whole, the document is refused by the add-on call, whose InternalError is the model's error.
    ("json", [Exception, InternalError, TypeError]),
])
def test_a_document_without_a_json_form_stops_before_any_job(template_jobs, in_a_job, uploads, form, chain):
    make, files = ROADS[form]
    template_jobs.serve(PATH, form, files)
    with pytest.raises(Exception) as raised:
        make(PATH, {"soils": {1, 2}}, False)
    causes, error = [], raised.value
    while error is not None:
        causes.append(type(error))
        error = error.__cause__
    assert causes == chain
    assert template_jobs.requests == [] and uploads() == []


def test_a_text_product_comes_back_as_its_utf8_bytes(template_jobs, in_a_job):
    template_jobs.serve(PATH, "json", {"input_file": PRODUCT})
    assert probe.input_file_by_json(PATH, DOCUMENT, True).getvalue() == PRODUCT.decode()
