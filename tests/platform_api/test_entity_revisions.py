import datetime

import pytest

from hadrel.errors import EntityNotFoundError
from hadrel.platform_api import API, EntityRevision, EntityRevisionList
from hadrel_test_form_module import Call
from hadrel_test_rest import PERSONAL_TOKEN

# Reading a revision always converts its stored parameters through the form module.
pytestmark = pytest.mark.usefixtures("form_module")


def revision_json(**extra):
    return {"id": 7, "created_at": "2024-03-05T07:08:09.5Z", "properties": {"span": {"length": 12}}, **extra}


class TestRevision:
    def test_from_json(self, api, form_module):
        revision = EntityRevision._from_json(revision_json(), api=api, workspace_id=3, entity_id=9)
        assert form_module.conversions == [Call("_deserialize_params", (None, {"span": {"length": 12}}),
                                                {"workspace_id": 3, "entity_id": 9, "api": api})]
        assert (revision._api, revision.id, revision.previous_revision_id) == (api, 7, None)
        assert revision.created_date == datetime.datetime(2024, 3, 5, 7, 8, 9, 500000)
        assert revision.created_date.tzinfo is None
        assert revision.params.span.length == 12
        assert repr(revision) == "EntityRevision(created_date=2024-03-05 07:08:09.500000)"

    def test_field_specification_and_previous_revision(self, api, form_module):
        types = {"span.length": {"type": "NumberField"}}
        revision = EntityRevision._from_json(revision_json(param_types=types, previous_revision_id=6), api=api,
                                             workspace_id=3, entity_id=9)
        assert form_module.conversions[0].args == (types, {"span": {"length": 12}})
        assert revision.previous_revision_id == 6

    @pytest.mark.parametrize("created_at, parsed", [
        ("2024-03-05T07:08:09.123456Z", datetime.datetime(2024, 3, 5, 7, 8, 9, 123456)),
        ("2024-3-5T7:8:9.1Z", datetime.datetime(2024, 3, 5, 7, 8, 9, 100000)),
        ("2024-03-05T07:08:09Z", datetime.datetime(2024, 3, 5, 7, 8, 9)),
        ("2024-03-05T07:08:09.5+00:00", datetime.datetime(2024, 3, 5, 7, 8, 9, 500000)),
        ("2024-03-05T07:08:09+00:00", datetime.datetime(2024, 3, 5, 7, 8, 9)),
        ("2024-03-05T09:08:09.5+02:00", datetime.datetime(2024, 3, 5, 7, 8, 9, 500000)),
        ("2024-03-04T23:08:09-0800", datetime.datetime(2024, 3, 5, 7, 8, 9)),
        ("2024-03-05 07:08:09.5Z", None),
        ("2024-03-05T07:08:09.5", None),
        ("2024-03-05T07:08:09.5+25:00", None),
    ])
    def test_creation_time_is_the_instant_in_utc_without_zone(self, api, created_at, parsed):
        stored = revision_json(created_at=created_at)
        if parsed is None:
            with pytest.raises(ValueError):
                EntityRevision._from_json(stored, api=api, workspace_id=3, entity_id=9)
        else:
            created = EntityRevision._from_json(stored, api=api, workspace_id=3, entity_id=9).created_date
            assert (created, created.tzinfo) == (parsed, None)

    @pytest.mark.parametrize("key", ["id", "created_at"])
    def test_required_keys_are_read_after_the_conversion(self, api, form_module, key):
        stored = revision_json()
        del stored[key]
        with pytest.raises(KeyError, match=f"'{key}'"):
            EntityRevision._from_json(stored, api=api, workspace_id=3, entity_id=9)
        assert len(form_module.conversions) == 1

    def test_a_subclass_reads_and_shows_itself(self, api):
        class AppRevision(EntityRevision):
            pass

        revision = AppRevision._from_json(revision_json(), api=api, workspace_id=3, entity_id=9)
        assert type(revision) is AppRevision
        assert repr(revision).startswith("AppRevision(created_date=2024-03-05")

    def test_equal_only_to_itself(self, api):
        first, second = (EntityRevision._from_json(revision_json(), api=api, workspace_id=3, entity_id=9)
                         for _ in range(2))
        assert first != second and len({first, second}) == 2


@pytest.fixture
def pier(rest):
    bridge = rest.add_entity_type(1, "Bridge")
    span = rest.add_entity(1, "Span", bridge)
    pier = rest.add_entity(1, "Pier", bridge, span)
    for day in (1, 2, 3):
        rest.add_revision(pier, f"2024-03-0{day}T10:00:00.0Z", {"day": day})
    return pier


def pages(rest, entity_id):
    """The revision pages asked of the platform: (parameters included, limit, offset)."""
    return [(r.query["param_types"] == ["true"], int(r.query["limit"][0]), int(r.query["offset"][0]))
            for r in rest.requests_to(f"workspaces/1/entities/{entity_id}/revisions/")]


class TestRevisionList:
    def test_length_index_and_iteration(self, rest, api, pier):
        revisions = api.get_entity(pier, workspace_id=1).revisions()
        assert len(revisions) == 3
        assert revisions[2].params.day == 1
        with pytest.raises(IndexError, match="^list index out of range$"):
            revisions[3]
        assert [revision.params.day for revision in revisions] == [3, 2, 1]
        assert pages(rest, pier) == [(False, 1, 0), (True, 1, 2), (True, 1, 3), (True, 100, 0)]

    def test_a_page_of_every_time_form_is_read_whole(self, rest, api, pier):
        for created_at in ("2024-03-04T10:00:00Z", "2024-03-05T10:00:00+00:00", "2024-03-06T10:00:00.25Z"):
            rest.add_revision(pier, created_at, {"day": 0})
        newest_first = [revision.created_date for revision in api.get_entity(pier, workspace_id=1).revisions()]
        assert newest_first[:3] == [datetime.datetime(2024, 3, 6, 10, 0, 0, 250000),
                                    datetime.datetime(2024, 3, 5, 10), datetime.datetime(2024, 3, 4, 10)]
        assert len(newest_first) == 6

    def test_previous_revisions_link_back(self, api, pier):
        newest, middle, first = api.get_entity(pier, workspace_id=1).revisions()
        assert (newest.previous_revision_id, middle.previous_revision_id, first.previous_revision_id) == (
            middle.id, first.id, None)

    @pytest.mark.parametrize("extra, asked", [({}, True), ({"include_params": False}, False),
                                              ({"include_params": False, "other": 1}, False)])
    def test_page_method_asks_with_parameters_unless_told(self, rest, api, pier, extra, asked):
        count, revisions = EntityRevisionList(api, api.get_entity(pier, workspace_id=1))._resolve(
            limit=10, offset=0, **extra)
        assert (count, len(revisions)) == (3, 3)
        assert pages(rest, pier) == [(asked, 10, 0)]

    def test_the_entitys_flag_and_id_reach_the_request(self, rest, api, pier):
        rest.entities[pier].restricted = True
        span = api.get_entity(pier, workspace_id=1).parent()
        revisions = api.get_entity(pier, workspace_id=1).revisions()
        with pytest.raises(EntityNotFoundError, match=f"^Could not obtain revisions of entity with id {pier}"):
            len(revisions)
        privileged = api.get_entity(pier, privileged=True, workspace_id=1).revisions()
        assert len(privileged) == 3
        assert [r.query["privileged"] for r in rest.requests_to(f"workspaces/1/entities/{pier}/revisions/")] == [
            ["false"], ["true"]]
        assert len(span.revisions()) == 0
        assert rest.server.requests[-1].path == f"/api/workspaces/1/entities/{rest.entities[pier].parent}/revisions/"

    def test_privileged_without_an_app_token_fails_when_first_read(self, rest, pier):
        revisions = API(token=PERSONAL_TOKEN).get_entity(pier, privileged=True, workspace_id=1).revisions()
        with pytest.raises(ValueError, match="^Can only use `privileged=True`"):
            revisions[0]
        assert rest.server.requests == []
