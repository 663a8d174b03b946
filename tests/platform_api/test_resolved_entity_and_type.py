import copy
import re

import pytest
from munch import Munch

import hadrel.platform_api as platform_api
from hadrel.platform_api import EntityType, _ResolvedEntity
from hadrel_test_child_process import printed_in_child
from hadrel_test_form_module import Call

NO_PARAMS = "`params` are not present because the entity type has no parametrization, or `include_params` is not set to `True`"


@pytest.fixture
def no_form_module(monkeypatch):
    """Any conversion of the form module fails while the test runs."""
    import hadrel.parametrization as form

    def refused(*args, **kwargs):
        raise AssertionError("the form module's conversions were reached")

    for name in ("_deserialize_params", "_deserialize_summary"):
        monkeypatch.setattr(form, name, refused)


def entity_json(**extra):
    return {"id": 7, "name": "Pier", "entity_type": 3, "entity_type_name": "Bridge", **extra}


class TestResolvedEntity:
    @pytest.mark.parametrize("extra", [{}, {"properties": None}, {"properties": {}},
                                       {"properties": {}, "param_types": {"a": {"type": "NumberField"}}}])
    def test_without_stored_parameters_the_form_module_is_not_reached(self, api, no_form_module, extra):
        resolved = _ResolvedEntity.from_json(entity_json(**extra), api=api, workspace_id=1)
        assert (resolved._api, resolved.name, resolved.id) == (api, "Pier", 7)
        assert (type(resolved.entity_type), resolved.entity_type.id, resolved.entity_type.name) == (EntityType, 3,
                                                                                                    "Bridge")
        with pytest.raises(AttributeError, match=f"^{re.escape(NO_PARAMS)}$"):
            resolved.last_saved_params
        with pytest.raises(AttributeError, match="^`last_saved_summary` is not present$"):
            resolved.last_saved_summary

    def test_a_read_without_stored_parameters_leaves_the_form_module_unimported(self):
        printed = printed_in_child(
            "import sys\n"
            "from hadrel.platform_api import _ResolvedEntity\n"
            f"_ResolvedEntity.from_json({entity_json(properties={})!r}, api=None, workspace_id=1)\n"
            "print('hadrel.parametrization' in sys.modules)\n")
        assert printed == "False\n"

    def test_parameters_and_summary_are_converted_with_the_reads_context(self, api, form_module):
        stored = entity_json(properties={"span": {"length": 12}}, summary={"height": {"value": 4, "unit": "m"}})
        original = copy.deepcopy(stored)
        resolved = _ResolvedEntity.from_json(stored, api=api, workspace_id=5)
        assert form_module.conversions == [
            Call("_deserialize_params", (None, {"span": {"length": 12}}), {"workspace_id": 5, "entity_id": 7,
                                                                          "api": api}),
            Call("_deserialize_summary", ({"height": {"value": 4, "unit": "m"}},), {}),
        ]
        assert resolved.last_saved_params.span.length == 12
        assert resolved.last_saved_summary == {"height": {"value": 4}}
        assert stored == original

    def test_field_specification_goes_first(self, api, form_module):
        types = {"span.length": {"type": "NumberField"}}
        _ResolvedEntity.from_json(entity_json(properties={"x": 1}, param_types=types), api=api, workspace_id=5)
        assert form_module.conversions[0].args == (types, {"x": 1})

    def test_an_empty_summary_is_converted(self, api, form_module):
        resolved = _ResolvedEntity.from_json(entity_json(summary={}), api=api, workspace_id=1)
        assert [call.operation for call in form_module.conversions] == ["_deserialize_summary"]
        assert resolved.last_saved_summary == Munch()

    def test_a_missing_name_fails_after_the_conversion(self, api, form_module):
        stored = entity_json(properties={"x": 1})
        del stored["name"]
        with pytest.raises(KeyError, match="'name'"):
            _ResolvedEntity.from_json(stored, api=api, workspace_id=1)
        assert len(form_module.conversions) == 1

    @pytest.mark.parametrize("key", ["id", "entity_type", "entity_type_name"])
    def test_required_keys(self, api, no_form_module, key):
        stored = entity_json()
        del stored[key]
        with pytest.raises(KeyError, match=f"'{key}'"):
            _ResolvedEntity.from_json(stored, api=api, workspace_id=1)

    def test_builds_its_own_class_and_the_modules_entity_type_of_the_moment(self, api, monkeypatch):
        class AppType(EntityType):
            pass

        class Resolved(_ResolvedEntity):
            pass

        monkeypatch.setattr(platform_api, "EntityType", AppType)
        resolved = Resolved.from_json(entity_json(), api=api, workspace_id=1)
        assert type(resolved) is Resolved
        assert type(resolved.entity_type) is AppType

    def test_repr_names_entity_whatever_the_class(self, api):
        class Resolved(_ResolvedEntity):
            pass

        assert repr(Resolved(api, "Pier", 7, EntityType(api, 3, "Bridge"))) == "Entity(id=7)"

    def test_equal_only_to_itself(self, api):
        entity_type = EntityType(api, 3, "Bridge")
        first, second = (_ResolvedEntity(api, "Pier", 7, entity_type) for _ in range(2))
        assert first != second and first == first
        assert len({first, second}) == 2


class TestEntityType:
    def test_from_json_takes_the_id_out_and_drops_unknown_keys(self, api):
        stored = {"id": 3, "class_name": "Bridge", "label": "A bridge", "app": 9}
        entity_type = EntityType._from_json(api, stored)
        assert vars(entity_type) == {"_api": api, "id": 3, "name": "Bridge"}
        assert stored == {"class_name": "Bridge", "label": "A bridge", "app": 9}
        with pytest.raises(KeyError, match="'id'"):
            EntityType._from_json(api, stored)

    def test_from_json_builds_the_class_it_is_called_on(self, api):
        class AppType(EntityType):
            pass

        assert type(AppType._from_json(api, {"id": 3, "class_name": "Bridge"})) is AppType

    @pytest.mark.parametrize("stored, message", [
        ({"id": 3}, "missing 1 required positional argument: 'class_name'"),
        ({"id": 3, "class_name": "B", "api": 1}, "multiple values for argument 'api'"),
        ({"id": 3, "class_name": "B", "id_": 4}, "multiple values for keyword argument"),
    ])
    def test_from_json_refusals(self, api, stored, message):
        with pytest.raises(TypeError, match=message):
            EntityType._from_json(api, stored)
        assert "id" not in stored

    @pytest.mark.parametrize("other, equal", [
        ((3, "Bridge"), True),
        ((3, "Tunnel"), False),
        ((4, "Bridge"), False),
    ])
    def test_equality_needs_name_and_id(self, api, other, equal):
        assert (EntityType(api, 3, "Bridge") == EntityType(None, *other)) is equal
        assert (EntityType(api, 3, "Bridge") != EntityType(None, *other)) is not equal

    def test_foreign_objects_are_unequal_and_instances_unhashable(self, api):
        entity_type = EntityType(api, 3, "Bridge")
        assert entity_type != "Bridge" and entity_type != 3
        assert (entity_type == object()) is False
        with pytest.raises(TypeError, match="unhashable"):
            {entity_type}

    def test_repr(self, api):
        assert repr(EntityType(api, 3, "Bridge", label="ignored")) == "EntityType(id=3, name=Bridge)"
