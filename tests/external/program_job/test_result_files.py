import binascii
import logging

import pytest
from hadrel_test_worker_replies import b64

import hadrel.external.program_job as program_job
from hadrel.errors import ExecutionError
from hadrel.external.program_job import (RESULT_CONTENT_NOT_PRESENT, _dseries_exception_map, _get_dseries_file_body,
                                         _get_file_body)

LOGGER = "hadrel.external.program_job"


def errors(caplog):
    return [r.getMessage() for r in caplog.records if r.name == LOGGER and r.levelno == logging.ERROR]


class TestFileBody:
    @pytest.mark.parametrize("text, expected", [
        (b64(b"\x00\xffbody"), b"\x00\xffbody"),
        ("Ym9k\neQ==", b"body"),  # characters outside the alphabet are skipped
        ("QQ==QUJD", b"A"),  # decoding ends with the padding that completes a group
    ])
    def test_decoded(self, text, expected):
        stream = _get_file_body(text)
        assert stream.tell() == 0 and stream.read() == expected

    def test_other_encodings(self):
        assert _get_file_body(b64(b"x").encode("utf-16-le").decode("latin-1"), "latin-1").read() == b"x"

    def test_empty_text_is_no_file(self, caplog):
        assert _get_file_body("") is None
        assert errors(caplog) == [RESULT_CONTENT_NOT_PRESENT]

    @pytest.mark.parametrize("text, error", [("QUJDR", binascii.Error), ("QQ=", binascii.Error),
                                             (b"QUJD", AttributeError)])
    def test_undecodable(self, text, error):
        with pytest.raises(error):
            _get_file_body(text)


@pytest.mark.parametrize("result, extension, expected, logged", [
    ({"files": [{"extension": ".err", "body": b64(b"e")}, {"extension": ".fod", "body": b64(b"f1")},
                {"extension": ".fod", "body": b64(b"f2")}]}, ".fod", b"f1", []),
    ({"files": []}, ".fod", None, ["No file with extension '.fod' returned by analysis"]),
    ({"files": [{"extension": ".FOD", "body": b64(b"f")}], "body": b64(b"b")}, ".fod", None,
     ["No file with extension '.fod' returned by analysis"]),
    ({"body": b64(b"single")}, ".anything", b"single", []),
    ({}, ".fod", None, [RESULT_CONTENT_NOT_PRESENT]),
    ({"files": [{"extension": ".fod", "body": ""}]}, ".fod", None, [RESULT_CONTENT_NOT_PRESENT]),
])
def test_dseries_file_body(caplog, result, extension, expected, logged):
    body = _get_dseries_file_body(result_content=result, extension=extension)
    assert (body and body.read()) == expected
    assert errors(caplog) == logged


def test_dseries_entries_without_their_keys():
    with pytest.raises(KeyError):
        _get_dseries_file_body({"files": [{"body": ""}]}, ".fod")
    with pytest.raises(KeyError):
        _get_dseries_file_body({"files": [{"extension": ".fod"}]}, ".fod")


def test_dseries_exception_map():
    stuck = "Cannot complete D-series analysis, please check program on external calculation server"
    assert _dseries_exception_map["D-Series application is stuck"] == (stuck, ExecutionError)
    assert _dseries_exception_map.get("d-series application is stuck", ("", None)) == ("", None)
    assert len(_dseries_exception_map) == 6 and list(_dseries_exception_map)[0] == \
        "Something went wrong in killing D-series after it got stuck"
    with pytest.raises(TypeError):
        _dseries_exception_map["new"] = ("x", ExecutionError)


def test_module_bindings():
    assert program_job.logger.name == LOGGER
    assert RESULT_CONTENT_NOT_PRESENT == "result_content is None, first call .execute() before calling get_output()"
    assert program_job._BASE64_MIN_DECODE_CHUNK == 4
    names = list(vars(program_job))
    assert names.index("_JobContent") < names.index("_StreamedDict") < names.index("ExternalProgram") \
        < names.index("_get_file_body") < names.index("_get_dseries_file_body") < names.index("OAuth2Integration")
    from hadrel.platform_api import API
    assert program_job.API is API
