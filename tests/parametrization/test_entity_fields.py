"""Entity fields and the child entity manager: their definition entries and
evaluation, and the readers and writers of stored entity ids."""
import pytest

import hadrel.parametrization as form
from hadrel.parametrization import (ChildEntityManager, ChildEntityMultiSelectField, ChildEntityOptionField,
                                    EntityMultiSelectField, EntityOptionField, SiblingEntityMultiSelectField,
                                    SiblingEntityOptionField)
from hadrel.platform_api import API, Entity

SHARED = [("name", "a.b"), ("description", None), ("parametrization_path", "a.b"), ("ui_name", "Pick"),
          ("flex", None)]
CLOSING = [("visible", None), ("callback_exceptions", [])]

GOLDEN = [
    (lambda: EntityOptionField("Pick", ["Beam"]),
     SHARED + [("type", "generic_entity"), ("allowed_types", ["Beam"])] + CLOSING + [("common_ancestor_type", None)]),
    (lambda: ChildEntityOptionField("Pick"),
     SHARED + [("type", "child_entity"), ("allowed_types", None)] + CLOSING + [("allow_all_types", True)]),
    (lambda: SiblingEntityOptionField("Pick", entity_type_names=[]),
     SHARED + [("type", "sibling_entity"), ("allowed_types", [])] + CLOSING + [("allow_all_types", False)]),
    (lambda: EntityMultiSelectField("Pick", ["Beam", "Column"]),
     SHARED + [("type", "multi_generic_entity"), ("allowed_types", ["Beam", "Column"])] + CLOSING
     + [("common_ancestor_type", None)]),
    (lambda: ChildEntityMultiSelectField("Pick", entity_type_names=["Floor"]),
     SHARED + [("type", "multi_child_entity"), ("allowed_types", ["Floor"])] + CLOSING
     + [("allow_all_types", False)]),
    (lambda: SiblingEntityMultiSelectField("Pick"),
     SHARED + [("type", "multi_sibling_entity"), ("allowed_types", None)] + CLOSING + [("allow_all_types", True)]),
    (lambda: ChildEntityManager("Floor"),
     [("type", "child_entity_manager"), ("entity_type_name", "Floor"), ("visible", None),
      ("parametrization_path", "a.b"), ("callback_exceptions", [])]),
]


@pytest.mark.parametrize("make, golden", GOLDEN, ids=[dict(golden)["type"] for _, golden in GOLDEN])
def test_definition_entry_and_evaluation(check_entries, make, golden):
    check_entries(make(), "a.b", golden, view_methods={"view": None})


def test_type_list_is_held_not_copied_and_an_explicit_name_wins_over_the_path():
    types = ["Beam"]
    entry = EntityOptionField("Pick", types, name="beam")._generate_entity_type("a.b")
    assert entry["allowed_types"] is types
    assert (entry["name"], entry["parametrization_path"]) == ("beam", "a.b")
    assert ChildEntityOptionField("Pick", "")._generate_entity_type("a.b")["name"] == "a.b"


@pytest.mark.parametrize("cls", [EntityOptionField, EntityMultiSelectField])
def test_fields_among_types_need_a_type(cls):
    with pytest.raises(ValueError, match=f"^{cls.__name__} 'Pick' should specify at least 1 'entity_type_names'.$"):
        cls("Pick", [])
    with pytest.raises(TypeError, match="has no len"):
        cls("Pick", None)
    assert cls("Pick", entity_type_names=["Beam"])._common_ancestor_type is None


def test_manager_label_names_its_type_and_visibility_is_keyword_only():
    manager = ChildEntityManager("Floor", visible=False)
    assert (manager._ui_name, manager._entity_type_name, manager._visible) == ("ChildEntityManager ('Floor')",
                                                                              "Floor", False)
    with pytest.raises(TypeError):
        ChildEntityManager("Floor", False)


@pytest.mark.usefixtures("outside_a_job")
class TestSingleEntityReader:
    read = staticmethod(form._EntitySelectField._deserialize_param)

    @pytest.mark.parametrize("value", [0, -4, 7])
    def test_an_id_becomes_a_handle_of_that_entity(self, api, rest, value):
        entity = self.read(value, api=api, workspace_id=3, entity_id=99)
        assert isinstance(entity, Entity)
        assert (entity._api, entity._workspace_id, entity.id) == (api, 3, value)
        assert form._EntitySelectField._serialize_param(entity) == value
        assert rest.server.requests == []

    class Id(int):
        pass

    @pytest.mark.parametrize("value", [True, 3.0, "3", Id(3), [3]])
    def test_only_an_int_is_an_id(self, api, value):
        with pytest.raises(TypeError, match="^Entity cannot be instantiated from a non-integer entity_id.$"):
            self.read(value, api=api, workspace_id=3)

    def test_none_is_none_without_a_client(self):
        assert self.read(None) is None

    def test_without_a_client_each_read_makes_the_default_one(self, in_a_job, rest):
        first, second = self.read(5), self.read(6, workspace_id=4)
        assert isinstance(first._api, API) and first._api is not second._api
        assert (first._workspace_id, first.id, second._workspace_id, second.id) == (1, 5, 4, 6)
        assert rest.server.requests == []

    @pytest.mark.parametrize("environment, error, message", [
        (False, EnvironmentError, "Environment is not set"),
        (True, EnvironmentError, "Token is not set"),
    ])
    def test_default_client_outside_a_job(self, monkeypatch, rest, environment, error, message):
        monkeypatch.delenv("API_HOST", raising=False)
        if not environment:
            monkeypatch.delenv("HADREL_API_ENDPOINT")
        with pytest.raises(error, match=f"^{message}$"):
            self.read(5, workspace_id=1)

    def test_workspace_is_needed_outside_a_job(self, api):
        with pytest.raises(ValueError, match="^`workspace_id` is required if API is initiated outside of a HADREL"):
            self.read(5, api=api)


@pytest.mark.usefixtures("outside_a_job")
class TestEntityListReader:
    read = staticmethod(form._EntityMultiField._deserialize_param)

    @pytest.mark.parametrize("value", [[], [4, 0, 4], (9,)])
    def test_ids_become_handles_in_order(self, api, rest, value):
        entities = self.read(value, api=api, workspace_id=3, entity_id=1)
        assert type(entities) is list and entities is not value
        assert [entity.id for entity in entities] == list(value)
        assert all(entity._api is api and entity._workspace_id == 3 for entity in entities)
        assert form._EntityMultiField._serialize_param(entities) == list(value)
        assert rest.server.requests == []

    @pytest.mark.parametrize("value, message", [
        (None, "Could not create a list of Entity objects: value is not a sequence."),
        (5, "Could not create a list of Entity objects: value is not a sequence."),
        ([4, None], "Could not create a list of Entity objects: array value cannot be None."),
        ([4, 5.0], "Entity cannot be instantiated from a non-integer entity_id."),
        ("45", "Entity cannot be instantiated from a non-integer entity_id."),
    ])
    def test_refused_values(self, api, value, message):
        with pytest.raises(TypeError) as raised:
            self.read(value, api=api, workspace_id=3)
        assert str(raised.value) == message
        assert raised.value.__cause__ is None and (raised.value.__suppress_context__ or not raised.value.__context__)


def test_stored_entities_are_read_without_a_request_until_one_is_used(in_a_job, rest):
    site_type = rest.add_entity_type(1, "Site")
    site, other = rest.add_entity(1, "Harbour", site_type), rest.add_entity(1, "Quay", site_type)
    entity = EntityOptionField._deserialize_param(site, workspace_id=1, entity_id=2, api=None)
    entities = ChildEntityMultiSelectField._deserialize_param([site, other], workspace_id=1, entity_id=2, api=None)
    assert rest.server.requests == []
    assert entity.name == "Harbour"
    assert [r.path for r in rest.server.requests] == [f"/api/workspaces/1/entities/{site}/"]
    assert [e.name for e in entities] == ["Harbour", "Quay"]
    assert rest.server.requests[-1].path == f"/api/workspaces/1/entities/{other}/"
