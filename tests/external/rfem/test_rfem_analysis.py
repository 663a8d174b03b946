import binascii
import io
import json
import logging
import os
import re
import struct
import zipfile

import pytest
from hadrel_test_program_jobs import WorkerRun
from hadrel_test_worker_replies import b64

from hadrel.core import File
from hadrel.errors import ExecutionError
from hadrel.external.program_job import RESULT_CONTENT_NOT_PRESENT
from hadrel.external.rfem import (CopyNodalLoadAction, EnergyOptimizationAction, LoadingType, RFEMAnalysis,
                                  WriteResultsAction)

MODEL = b"RFX\x00\xff model after the actions" * 50
NO_ARCHIVE = "Zip-file with results not available. Call .execute() before calling .get_model() or .get_result()"
INPUT_FAILURE = "Error creating RFEM input file, please check worker installation and permissions"
GENERIC = "Something went wrong during the execution."


class Unseekable(io.RawIOBase):
    """An output that cannot seek back: the archive writer puts each member's sizes after its data."""

    def __init__(self) -> None:
        self.data = bytearray()

    def writable(self) -> bool:
        return True

    def write(self, data) -> int:
        self.data += data
        return len(data)

    def getvalue(self) -> bytes:
        return bytes(self.data)


def archive_of(members, compression=zipfile.ZIP_DEFLATED, *, prefix=b"", force_zip64=False, comment=b"",
               streamed=False):
    """A real ZIP archive of (name, bytes) pairs, after `prefix` bytes."""
    buffer = Unseekable() if streamed else io.BytesIO()
    buffer.write(prefix)
    with zipfile.ZipFile(buffer, "w", compression) as archive:
        archive.comment = comment
        for name, data in members:
            info = zipfile.ZipInfo(name)
            info.compress_type = compression
            with archive.open(info, "w", force_zip64=force_zip64) as member:
                member.write(data)
    return buffer.getvalue()


def result_of(archive: bytes) -> bytes:
    return json.dumps({"model": {"body": b64(archive)}}).encode()


@pytest.fixture
def rfem(worker):
    worker.queues.add("rfem")
    return worker


def run(rfem, result: bytes, analysis=None):
    rfem.runs.append(WorkerRun(result=result))
    analysis = analysis or RFEMAnalysis(io.BytesIO(b"model"), [WriteResultsAction()])
    analysis.execute()
    return analysis


def entry(filename, type_, body: bytes):
    return {"filename": filename, "type": type_, "body": b64(body)}


@pytest.mark.parametrize("source", ["stream read to its end", "file"])
def test_the_job_carries_the_model_the_configurations_and_the_ids(rfem, source):
    model = b"\x00RFEM model \xe9"
    if source == "file":
        rfx_file = File.from_data(model)
    else:
        rfx_file = io.BytesIO(model)
        rfx_file.read()
    actions = [EnergyOptimizationAction([1, 2], goal=10000, accuracy=0.1)]
    analysis = RFEMAnalysis(rfx_file, actions)
    # The list is read when the job is built, so later additions travel.
    actions += [EnergyOptimizationAction(None, LoadingType.LOAD_COMBINATION, goal="é", accuracy=0.5),
                CopyNodalLoadAction([(1, 7), (2, 8)], factor=1.5), WriteResultsAction([7, 8])]
    analysis.execute(timeout=60)
    content = rfem.job.content_json()
    assert rfem.job.queue == "rfem"
    assert list(content) == ["model", "rfem_configs", "actions", "version", "execution_timeout"]
    assert content == {
        "model": entry("input.rfx", "rfx", model),
        "rfem_configs": [
            entry("1.json", "json", b'{"goal": 10000, "accuracy": 0.1, "loads": [1, 2], "loadingType": 1}'),
            entry("2.json", "json", b'{"goal": "\\u00e9", "accuracy": 0.5, "loads": null, "loadingType": 2}'),
            entry("3.json", "json", b'{"Factor": 1.5, "SlsLoads": [1, 2], "UlsLoads": [7, 8], "loadingType": 1}'),
            entry("4.json", "json", b'{"FilenamePrefix": "summary", "LoadingType": 1, "Loads": [7, 8]}'),
        ],
        "actions": entry("actions.json", "json", b"[0, 0, 5, 4]"),
        "version": 1,
        "execution_timeout": 60,
    }
    if source != "file":
        assert rfx_file.tell() == len(model)


def test_no_actions_and_one_action_twice(rfem):
    analysis = RFEMAnalysis(io.BytesIO(b""), [])
    analysis.execute()
    assert rfem.job.content_json() == {"model": entry("input.rfx", "rfx", b""), "rfem_configs": [],
                                       "actions": entry("actions.json", "json", b"[]"),
                                       "version": 1, "execution_timeout": 25}
    write = WriteResultsAction()
    analysis._actions = [write, write]
    analysis.execute()
    content = rfem.job.content_json()
    assert [config["filename"] for config in content["rfem_configs"]] == ["1.json", "2.json"]
    assert content["actions"]["body"] == b64(b"[4, 4]")


def test_an_action_that_fails_creates_no_job(rfem):
    with pytest.raises(ValueError):
        RFEMAnalysis(io.BytesIO(b"model"), [WriteResultsAction(), CopyNodalLoadAction([(1, 2, 3)])]).execute()
    assert rfem.jobs == {} and rfem.rest.server.requests == []


@pytest.mark.parametrize("compression, options", [
    (zipfile.ZIP_DEFLATED, {}),
    (zipfile.ZIP_STORED, {}),
    (zipfile.ZIP_DEFLATED, {"force_zip64": True}),
    (zipfile.ZIP_DEFLATED, {"prefix": b"#!stub\n" * 10, "comment": b"made by the worker"}),
    (zipfile.ZIP_DEFLATED, {"streamed": True}),
])
def test_model_and_summaries_come_from_the_archive(rfem, caplog, compression, options):
    summary = json.dumps({"nodes": {"1": [0.0, 0.0, -0.002]}, "members": {}}).encode()
    archive = archive_of([("results.rfx", MODEL), ("summary_3.json", summary), ("summary_12.json", b"{}"),
                          ("summary_20.json", b"")], compression, **options)
    analysis = run(rfem, result_of(archive))
    model = analysis.get_model()
    assert type(model) is io.BytesIO and model.tell() == 0 and model.read() == MODEL
    again = analysis.get_model()
    assert again is not model and again.getvalue() == MODEL
    as_file = analysis.get_model(as_file=True)
    assert isinstance(as_file, File) and as_file.getvalue_binary() == MODEL
    assert analysis.get_result(3).getvalue() == summary
    assert analysis.get_result(12, as_file=True).getvalue_binary() == b"{}"
    assert analysis.get_result(20).getvalue() == b""
    assert [r for r in caplog.records if r.levelno >= logging.WARNING] == []


def test_missing_members(rfem):
    analysis = run(rfem, result_of(archive_of([("summary_3.json", b"{}"), ("results.rfx/", b"")])))
    with pytest.raises(ExecutionError) as caught:
        analysis.get_model()
    assert caught.value.args == ("Could not find model within the result file",)
    with pytest.raises(ValueError) as caught:
        analysis.get_result(4, as_file=True)
    assert caught.value.args == ("Could not find results for load case/combination 4. Perform a "
                                 "'WriteResultsAction' on the desired load cases to make it available here.",)
    with pytest.raises(KeyError):
        analysis._get_file_from_zip("SUMMARY_3.json", as_file=False)


def test_member_names_and_duplicates(rfem):
    with pytest.warns(UserWarning, match="Duplicate name"):
        archive = archive_of([("summary_1.json", b"first"), ("résumé.json", b"\xc3\xa9"),
                              ("summary_1.json", b"second")])
    analysis = run(rfem, result_of(archive))
    # An archive reader keeps the last of two members of one name.
    assert analysis.get_result(1).getvalue() == b"second"
    assert analysis._get_file_from_zip("résumé.json", as_file=True).getvalue_binary() == b"\xc3\xa9"


def test_a_large_member(rfem):
    data = os.urandom(1 << 20) + bytes(3 << 20)
    analysis = run(rfem, result_of(archive_of([("results.rfx", data)])))
    assert analysis.get_model().getvalue() == data


@pytest.mark.parametrize("document", [{}, {"model": {}}, {"model": {"body": ""}}, {"body": "UEs="}])
def test_a_result_without_an_archive(rfem, document):
    analysis = run(rfem, json.dumps(document).encode())
    for getter in (lambda: analysis.get_model(), lambda: analysis.get_result(1)):
        with pytest.raises(ExecutionError) as caught:
            getter()
        assert caught.value.args == (NO_ARCHIVE,)


def zip64_claim(size: int) -> bytes:
    """A stored member of 5 bytes whose central entry claims `size` bytes through its ZIP64 extra field."""
    name, data = b"results.rfx", b"model"
    crc = zipfile.crc32(data)
    local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 45, 0, 0, 0, 0, crc, 5, 5, len(name), 0) + name + data
    extra = struct.pack("<HHQQ", 1, 16, size, size)
    central = struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 45, 45, 0, 0, 0, 0, crc, 0xFFFFFFFF, 0xFFFFFFFF,
                          len(name), len(extra), 0, 0, 0, 0, 0) + name + extra
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 1, 1, len(central), len(local), 0)
    return local + central + end


def test_sizes_from_a_zip64_central_entry(rfem):
    assert run(rfem, result_of(zip64_claim(5))).get_model().getvalue() == b"model"


def damaged(archive: bytes, at: int) -> bytes:
    return archive[:at] + bytes([archive[at] ^ 0xFF]) + archive[at + 1:]


@pytest.mark.parametrize("body, error", [
    (b64(b"not an archive"), zipfile.BadZipFile),
    (b64(archive_of([("results.rfx", MODEL)])[:-30]), zipfile.BadZipFile),
    (b64(damaged(archive_of([("results.rfx", MODEL)], zipfile.ZIP_STORED), 100)), zipfile.BadZipFile),
    (b64(damaged(archive_of([("results.rfx", MODEL)]), 50)), zipfile.BadZipFile),
    (b64(archive_of([("results.rfx", MODEL)], zipfile.ZIP_BZIP2)), NotImplementedError),
    ("not base64!", binascii.Error),
    (b64(zip64_claim(1 << 36)), zipfile.BadZipFile),
    (b64(zip64_claim((1 << 63) - 1)), zipfile.BadZipFile),
    (b64(zip64_claim((1 << 64) - 1)), zipfile.BadZipFile),
], ids=["no archive", "cut short", "stored data changed", "deflated data changed", "bzip2", "no base64",
        "ZIP64 size beyond the archive", "ZIP64 size beyond memory", "ZIP64 size at the limit"])
def test_a_damaged_archive_raises_the_readers_error(rfem, body, error):
    analysis = run(rfem, json.dumps({"model": {"body": body}}).encode())
    with pytest.raises(error):
        analysis.get_model()


def test_getters_before_a_run_and_after_a_failed_one(rfem, caplog):
    analysis = RFEMAnalysis(io.BytesIO(b"model"), [])
    for getter in (lambda: analysis.get_model(), lambda: analysis.get_result(1, as_file=True)):
        with pytest.raises(ValueError, match=f"^{re.escape(RESULT_CONTENT_NOT_PRESENT)}$"):
            getter()
    assert [(r.levelno, r.getMessage()) for r in caplog.records] == [(logging.ERROR, RESULT_CONTENT_NOT_PRESENT)] * 2
    run(rfem, result_of(archive_of([("results.rfx", b"first run")])), analysis)
    rfem.runs.append(WorkerRun(status="FAILED", message="Error running RFEM analysis"))
    with pytest.raises(ExecutionError):
        analysis.execute()
    assert analysis.get_model().getvalue() == b"first run"


@pytest.mark.parametrize("message, text", [
    ("Error creating RFEM input", INPUT_FAILURE),
    ("Error creating signature file", INPUT_FAILURE),
    ("Error hashing file", INPUT_FAILURE),
    ("Error signing hash", INPUT_FAILURE),
    ("Error running RFEM analysis", "Error running RFEM analysis, please check all inputs, license and server"),
    ("Error running RFEM analysis.", GENERIC),
    ("error hashing file", GENERIC),
    (" Error signing hash", GENERIC),
    ("Error creating RFEM input file", GENERIC),
    (None, GENERIC),
    ("Remove files error 3", "Error removing files, please check worker permissions"),
])
def test_worker_failures(rfem, message, text):
    rfem.runs.append(WorkerRun(status="FAILED", message=message))
    with pytest.raises(ExecutionError) as caught:
        RFEMAnalysis(io.BytesIO(b"model"), []).execute()
    assert type(caught.value) is ExecutionError and caught.value.args == (text,)
