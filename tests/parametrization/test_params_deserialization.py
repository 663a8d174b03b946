"""Stored parameter values read back for app code: the field classes registered
by type convert the typed paths, the result is attribute-accessible, and the
caller's data is never changed."""
import copy
import datetime

import pytest
from munch import Munch

import hadrel.parametrization as form
from hadrel_test_child_process import printed_in_child

deserialize = form._deserialize_params
CONTEXT = dict(workspace_id=3, entity_id=9, api="client")


class Reader:
    """A field class whose reader records what it was given."""
    calls = []

    @staticmethod
    def _deserialize_param(value, **context):
        Reader.calls.append((value, context))
        return ("read", value)


@pytest.fixture
def reader(monkeypatch):
    """The type "kind" is read by Reader."""
    Reader.calls = []
    monkeypatch.setitem(form._FIELD_TYPE_MAPPING, "kind", Reader)
    return Reader


def test_without_types_nothing_is_converted():
    stored = {"d": "2024-01-02", "rows": [{"x": 1}]}
    result = deserialize(None, stored)
    assert type(result) is Munch and result.d == "2024-01-02" and result.rows[0].x == 1


def test_typed_paths_are_converted_in_a_copy(reader):
    stored = {"d": "2024-01-02", "tab": {"section": {"n": 5, "k": 1}}, "untyped": [1]}
    kept = copy.deepcopy(stored)
    types = {"tab.section.k": {"type": "kind"}, "missing.path": {"type": "kind"}, "tab.section.n": {"type": "number"},
             "d": {"type": "kind"}}
    result = deserialize(types, stored, **CONTEXT)
    assert result == {"d": ("read", "2024-01-02"), "tab": {"section": {"n": 5, "k": ("read", 1)}}, "untyped": [1]}
    assert result.tab.section.k == ("read", 1)
    assert reader.calls == [(1, CONTEXT), ("2024-01-02", CONTEXT)]
    assert stored == kept


def test_the_context_defaults_to_none(reader):
    deserialize({"a": {"type": "kind"}}, {"a": 1})
    assert reader.calls == [(1, {"workspace_id": None, "entity_id": None, "api": None})]


@pytest.mark.parametrize("stored, expected", [
    ({"tab.k": 1}, {"tab.k": ("read", 1)}),
    # Read from the flat key, stored along the existing mapping.
    ({"tab": {"other": 2}, "tab.k": 1}, {"tab": {"other": 2, "k": ("read", 1)}, "tab.k": 1}),
])
def test_flat_keys(reader, stored, expected):
    assert deserialize({"tab.k": {"type": "kind"}}, stored) == expected


@pytest.mark.parametrize("kind", ["DynamicArray", "table"])
def test_rows_are_converted_column_by_column(reader, kind):
    stored = {"rows": [{"c": 1, "n": 3, "d": 5}, {}, {"c": 2, "d": 6}]}
    types = {"rows": {"type": kind, "sub_types": {"c": {"type": "kind"}, "n": {"type": "numeric"}, "x": {},
                                                  "d": {"type": "kind"}}}}
    result = deserialize(types, stored)
    assert result.rows == [{"c": ("read", 1), "n": 3, "d": ("read", 5)}, {}, {"c": ("read", 2), "d": ("read", 6)}]
    assert [value for value, _ in reader.calls] == [1, 2, 5, 6]
    assert type(result.rows[1]) is Munch


def test_an_attribute_error_leaves_the_value_as_stored(monkeypatch, reader):
    class Lookups:
        @staticmethod
        def _deserialize_param(value, *, api, **context):
            return api.get_entity(value)

    monkeypatch.setitem(form._FIELD_TYPE_MAPPING, "entity", Lookups)
    monkeypatch.setitem(form._FIELD_TYPE_MAPPING, "no_reader", object)
    types = {"a": {"type": "entity"}, "b": {"type": "no_reader"}, "c": {"type": "kind"}}
    assert deserialize(types, {"a": 4, "b": 5, "c": 6}, api=object()) == {"a": 4, "b": 5, "c": ("read", 6)}


@pytest.mark.parametrize("types, stored, error", [
    ({"a": {"type": "refusing"}}, {"a": "text"}, TypeError),
    ({"a": {}}, {"a": 1}, KeyError),
    ({"rows": {"type": "DynamicArray"}}, {"rows": []}, KeyError),
    ({"rows": {"type": "DynamicArray", "sub_types": None}}, {"rows": []}, AttributeError),
    ({"rows": {"type": "table", "sub_types": {"c": {"type": "kind"}}}}, {"rows": None}, TypeError),
    ({"a.b": {"type": "kind"}}, {"a": 5}, TypeError),
])
def test_other_errors_end_the_call(monkeypatch, reader, types, stored, error):
    class Refusing:
        @staticmethod
        def _deserialize_param(value, **context):
            raise TypeError("Entity cannot be instantiated from a non-integer entity_id.")

    monkeypatch.setitem(form._FIELD_TYPE_MAPPING, "refusing", Refusing)
    kept = copy.deepcopy(stored)
    with pytest.raises(error):
        deserialize(types, stored)
    assert stored == kept


def test_shared_and_nested_values_keep_their_shape():
    row = {"x": 1}
    stored = {"rows": [row, row], "pair": (1, {"y": 2}), "when": datetime.date(2024, 1, 2)}
    result = deserialize({"unknown": {"type": "kind"}}, stored)
    assert result.rows[0] is result.rows[1] and result.rows[0] is not row and result.rows[0].x == 1
    assert result.pair == (1, {"y": 2}) and type(result.pair[1]) is Munch
    assert result.when == datetime.date(2024, 1, 2)


def test_a_tuple_nested_past_the_recursion_limit_raises_recursion_error():
    printed = printed_in_child("""
from hadrel.parametrization import _deserialize_params
value = 0
for _ in range(200_000):
    value = (value,)
try:
    _deserialize_params(None, {"value": value})
except RecursionError:
    print("RecursionError")
""")
    assert printed == "RecursionError\n"


def test_the_copy_and_munchify_of_the_module_are_used(monkeypatch):
    calls = []
    monkeypatch.setattr(form.copy, "deepcopy", lambda value: calls.append("deepcopy") or dict(value))
    monkeypatch.setattr(form, "munchify", lambda value: calls.append("munchify") or value)
    assert deserialize({}, {"a": 1}) == {"a": 1}
    assert calls == ["deepcopy", "munchify"]


def test_summary_keeps_only_the_values():
    summary = {"s1": {"value": 3, "label": "Length"}, "s2": {}}
    result = form._deserialize_summary(summary)
    assert type(result) is Munch and list(result) == ["s1", "s2"]
    assert result.s1 == {"value": 3} and type(result.s1) is dict and result.s2 == {}
    assert summary["s1"] == {"value": 3, "label": "Length"}


@pytest.mark.parametrize("summary", [None, {"s": 3}])
def test_a_summary_that_is_no_mapping_of_mappings_fails(summary):
    with pytest.raises(AttributeError, match="items"):
        form._deserialize_summary(summary)


def test_a_container_dropped_by_app_code_during_the_copy_is_not_taken_for_its_successor():
    """The copy remembers the containers it copied by their address; one that app code drops
    stays alive, so that a new container in its place is copied as itself."""
    class Rebinding:
        def __deepcopy__(self, memo):
            params["a"] = None
            params["c"] = {"y": 2}
            return self

    params = {"a": {"x": 1}, "b": Rebinding(), "c": None}
    assert deserialize({}, params) == {"a": {"x": 1}, "b": params["b"], "c": {"y": 2}}
