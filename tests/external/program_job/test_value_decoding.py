import gzip
import logging
import os
import zlib

import pytest
from hadrel_test_program_jobs import WorkerRun
from hadrel_test_worker_replies import b64

from hadrel.core import File
from hadrel.external.program_job import RESULT_CONTENT_NOT_PRESENT, ExternalProgram, _StreamedDict

LOGGER = "hadrel.external.program_job"
PAYLOAD = b"node;x;y;z\n" + b"".join(b"%d;%.3f;%.3f;0.0\n" % (i, i / 7, i / 3) for i in range(2000))


def value_file(value: str, **options):
    return _StreamedDict.from_dict({"pad": "x", "v": value}).get_value_as_file("v", **options)


def errors(caplog):
    return [r.getMessage() for r in caplog.records if r.name == LOGGER and r.levelno == logging.ERROR]


@pytest.mark.parametrize("value, options, expected", [
    (b64(PAYLOAD), {}, PAYLOAD),
    ("", {}, b""),
    (b64(gzip.compress(PAYLOAD, mtime=0)), {"decompress": True}, PAYLOAD),
    (b64(gzip.compress(PAYLOAD, mtime=0)), {"decompress": True, "base64_decode": False}, PAYLOAD),
    (b64(gzip.compress(b"first", mtime=0) + gzip.compress(b"second", mtime=0)), {"decompress": True}, b"first"),
    # Written as it stands between the quotation marks, JSON escapes included.
    ("é\\b", {"base64_decode": False}, b"\\u00e9\\\\b"),
])
def test_decoded_values(value, options, expected):
    file = value_file(value, **options)
    assert isinstance(file, File) and file.getvalue_binary() == expected


def test_a_tail_decoded_in_shrinking_blocks():
    data = os.urandom(52500)  # 70000 base64 characters: 65536 + 4096 + 256 + 64 + 16 * 3
    assert len(b64(data)) == 70000
    assert value_file(b64(data)).getvalue_binary() == data


def test_the_file_outlives_the_call():
    file = value_file(b64(b"kept"))
    assert os.path.exists(file.source)
    with file.open_binary() as stream:
        assert stream.read() == b"kept"


@pytest.mark.parametrize("value", ["QUJD" * 10 + "Q", "QUJD" * 10 + "QU=", "é" * 8])
def test_values_that_are_no_base64(caplog, value):
    assert value_file(value) is None
    assert errors(caplog) == [RESULT_CONTENT_NOT_PRESENT]


def test_a_missing_key(caplog):
    assert _StreamedDict.from_dict({"a": "b"}).get_value_as_file("missing") is None
    assert errors(caplog) == [RESULT_CONTENT_NOT_PRESENT]


COMPRESSED = gzip.compress(PAYLOAD, mtime=0)


@pytest.mark.parametrize("data", [
    PAYLOAD,  # not gzip
    COMPRESSED[:len(COMPRESSED) // 2],  # cut inside the deflate stream
    COMPRESSED[:-4],  # cut inside the trailer: the length is missing
    COMPRESSED[:-8] + (zlib.crc32(PAYLOAD) ^ 1).to_bytes(4, "little") + COMPRESSED[-4:],  # wrong checksum
])
def test_gzip_that_is_corrupt_or_truncated_fails(caplog, data):
    with pytest.raises(zlib.error):
        value_file(b64(data), decompress=True)
    assert errors(caplog) == []


def test_a_large_streamed_result_read_over_the_platform(worker, clock):
    """A result of tens of MB whose file crosses many blocks, beside an escaped quotation
    mark and later duplicates of its key, nested and at the top level."""
    model = os.urandom(8_000_000) + PAYLOAD * 40
    text = ('{"log": "model \\"v2\\" written", "model": "' + b64(gzip.compress(model, compresslevel=1))
            + '", "details": {"model": "nested"}, "model": "later"}').encode()
    assert len(text) > 10_000_000
    worker.queues.add("scia")
    worker.runs.append(WorkerRun(result=text))

    class Scia(ExternalProgram):
        _multipart_job_content = True

        def _write_job_content(self, w):
            w.write('"model": ""')

    analysis = Scia("scia", 1)
    analysis.execute()
    gzipped = analysis._get_result("model", as_file=True)
    assert zlib.decompress(gzipped.getvalue_binary(), 31) == model
    content = analysis._result_content
    assert content.get_value_as_file("model", decompress=True).getvalue_binary() == model
    assert content["log"] == 'model "v2" written' and content["model"] == "later"
    assert content["details"] == {"model": "nested"}
