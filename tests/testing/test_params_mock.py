"""mock_params, MockedFileResource and the parameter types of a form."""
import json

import pytest

from hadrel.core import File
from hadrel.parametrization import (DynamicArray, EntityOptionField, FileField, LineBreak, MultiFileField,
                                    NumberField, Parametrization, Section, Tab, Table, TextField, DateField)
from hadrel.platform_api import Entity, FileResource
from hadrel.testing import (_DEFAULT_FILE, MockedEntity, MockedFileResource, _parametrization_to_param_types,
                            mock_params)


class Form(Parametrization):
    number = NumberField("Number")
    entity = EntityOptionField("Entity", entity_type_names=["Beam"])
    file = FileField("File")


@pytest.fixture(autouse=True)
def _no_platform(outside_a_job, monkeypatch):
    monkeypatch.delenv("HADREL_API_ENDPOINT", raising=False)
    monkeypatch.delenv("API_HOST", raising=False)


# ---- MockedFileResource -------------------------------------------------------------------

def test_a_default_file_resource_holds_the_shared_default_file():
    first, second = MockedFileResource(), MockedFileResource()
    assert first.file is _DEFAULT_FILE is second.file and first.filename == "mocked_file.txt"
    assert _DEFAULT_FILE.getvalue() == "mocked content"
    assert isinstance(first, FileResource) and type(first) is MockedFileResource


def test_a_file_resource_keeps_the_given_file_and_name():
    file = File.from_data(b"\xff\x00")
    assert MockedFileResource(file, "a.bin").file is file
    named = MockedFileResource(None, "b.txt")
    assert (named.file, named.filename) == (_DEFAULT_FILE, "b.txt")


def test_a_file_resource_opens_its_file_as_text_and_as_bytes():
    resource = MockedFileResource(File.from_data("é".encode("latin-1")))
    with resource.open(encoding="latin-1") as text:
        assert text.read() == "é"
    with resource.open_binary() as binary:
        assert binary.read() == b"\xe9"
    with MockedFileResource().open() as text:
        assert text.read() == "mocked content"


# ---- mock_params ------------------------------------------------------------------------------

def test_entity_and_file_ids_become_mocked_objects_without_mappings():
    params = mock_params({"number": 1, "entity": 2, "file": 3}, Form)
    assert params.number == 1
    assert isinstance(params.entity, Entity) and params.entity.id == 2
    assert isinstance(params.file, FileResource) and isinstance(params.file, MockedFileResource)
    assert (params.file.file, params.file.filename) == (_DEFAULT_FILE, "mocked_file.txt")
    assert type(params.file).__qualname__ == "mock_params.<locals>._MockedFileResource"


def test_given_entities_are_used_and_given_file_resources_copied():
    entity = MockedEntity(entity_id=2, name="Given")
    resource = MockedFileResource(File.from_data("data"), "survey.csv")
    params = mock_params({"number": None, "entity": 2, "file": 3}, Form(), file_resources={3: resource},
                         entities={2: entity})
    assert params.entity is entity
    assert params.file is not resource
    assert (params.file.file, params.file.filename) == (resource.file, "survey.csv")


def test_an_id_missing_from_the_mapping_gives_a_new_default_each_time():
    class Pair(Parametrization):
        first = EntityOptionField("First", entity_type_names=["Beam"])
        second = EntityOptionField("Second", entity_type_names=["Beam"])

    params = mock_params({"first": 4, "second": 4}, Pair, entities={5: MockedEntity()})
    assert params.first is not params.second and params.first.id == params.second.id == 4


def test_a_multi_file_field_reads_each_id():
    class Files(Parametrization):
        files = MultiFileField("Files")

    resource = MockedFileResource(File.from_data("x"), "x.txt")
    params = mock_params({"files": [1, 2]}, Files, file_resources={2: resource})
    assert [item.filename for item in params.files] == ["mocked_file.txt", "x.txt"]


def test_params_from_a_json_file_read_as_the_dict_does():
    stored = {"number": 1.5, "entity": 2, "file": 3}
    from_file = mock_params(File.from_data(json.dumps(stored).encode("utf-16")), Form)
    assert from_file.number == 1.5 and from_file.entity.id == 2 and from_file.file.filename == "mocked_file.txt"
    with pytest.raises(ValueError):
        mock_params(File.from_data("{not json"), Form)


def test_the_form_module_reads_real_files_again_afterwards():
    import hadrel.parametrization

    mock_params({"file": 3}, Form)
    assert hadrel.parametrization.FileResource is FileResource


# ---- Parameter types ---------------------------------------------------------------------------

class Nested(Parametrization):
    tab = Tab("Tab")
    tab.section = Section("Section")
    tab.section.n = NumberField("N")
    tab.section.rows = DynamicArray("Rows")
    tab.section.rows.t = TextField("T")
    tab.section.rows.gap = LineBreak()
    tab.section.rows.d = DateField("D")
    tbl = Table("Table")
    tbl.i = NumberField("I")


def test_param_types_follow_the_definition_depth_first():
    assert _parametrization_to_param_types(Nested) == {
        "tab.section.n": {"type": "number"},
        "tab.section.rows": {"type": "DynamicArray", "sub_types": {"t": {"type": "text"}, "d": {"type": "date"}}},
        "tbl": {"type": "table", "sub_types": {"i": {"type": "number"}}},
    }


def test_param_types_of_a_class_and_of_an_instance_agree_and_an_empty_form_has_none():
    assert _parametrization_to_param_types(Nested) == _parametrization_to_param_types(Nested())

    class Empty(Parametrization):
        pass

    assert _parametrization_to_param_types(Empty) == {}
