"""IFC results: a File uploaded as "hadrel.ifc", or a stored file passed by its source identifier."""
import pytest

from hadrel.core import File
from hadrel.platform_api import API, FileResource
from hadrel.views import DataGroup, IFCAndDataResult, IFCResult, _IFCSubResult
from hadrel_test_rest import APP_TOKEN

MODEL = b"ISO-10303-21;\nHEADER;\nENDSEC;\nDATA;\nENDSEC;\nEND-ISO-10303-21;\n"


def test_a_file_is_uploaded_at_every_serialization(in_a_job, uploads):
    result = IFCResult(File.from_data(MODEL))
    first, second = (result._serialize() for _ in range(2))
    assert first["ifc"]["file_source_id"] is None and first["ifc"]["url"] != second["ifc"]["url"]
    assert list(first["ifc"]) == ["url", "file_source_id"]
    assert uploads() == [("hadrel.ifc", None, MODEL)] * 2


def test_a_stored_file_travels_by_its_source_identifier_without_a_request(rest):
    assert IFCResult(FileResource(1, 42))._serialize() == {"ifc": {"url": None, "file_source_id": 42}}
    assert rest.server.requests == []


def test_another_value_fails_when_serialized():
    result = IFCResult(None)
    with pytest.raises(NotImplementedError):
        result._serialize()


def test_ifc_and_data():
    with pytest.raises(TypeError):
        IFCAndDataResult(FileResource(1, 42))
    result = IFCAndDataResult(FileResource(1, 42), None)
    assert result._sub_results[1].data is None
    assert list(IFCAndDataResult(FileResource(1, 42), DataGroup())._serialize()) == ["ifc", "data"]


def test_reading_back(in_a_job, read_back):
    read = read_back(IFCResult(File.from_data(MODEL))._serialize())
    assert read["ifc"].getvalue_binary() == MODEL
    stored = read_back(IFCResult(FileResource(1, 42))._serialize())["ifc"]
    assert isinstance(stored, FileResource) and (stored._workspace_id, stored._source_id) == (1, 42)
    api = API(token=APP_TOKEN)
    empty_url = _IFCSubResult._deserialize({"url": "", "file_source_id": 5}, api=api, workspace_id=3)
    assert (empty_url._workspace_id, empty_url._source_id, empty_url._api) == (3, 5, api)
