import copy

import pytest
from munch import Munch

from hadrel.errors import _ParamNotFoundError
from hadrel_test_child_process import printed_in_child
from hadrel.parametrization import _add_key_recursive, _get_key_recursive, _set_key_recursive


@pytest.mark.parametrize("params, key, expected", [
    ({"a": {"b": 1}}, "a.b", 1),
    ({"a.b": 2}, "a.b", 2),  # flat key that holds the whole path
    ({"a": {"b": 1}, "a.b": 2}, "a.b", 1),  # the nested route wins
    ({"a": {"c": 1}, "a.b": 2}, "a.b", 2),  # the walk fails at b, then the flat key is found
    ({"a": {"": {"b": 3}}}, "a..b", 3),  # two dots give the empty key
    ({"a": None}, "a", None),  # a stored None is a value, not a missing path
    (Munch(a=Munch(b=[1, 2])), "a.b", [1, 2]),
])
def test_read(params, key, expected):
    assert _get_key_recursive(params, key) == expected


def test_read_returns_the_stored_object():
    inner = {"b": 1}
    assert _get_key_recursive({"a": inner}, "a") is inner


@pytest.mark.parametrize("params, key", [({"a": {}}, "a.b"), ({}, "a"), ({"a": {"b": {}}}, "a.b.c.d")])
def test_read_missing_path(params, key):
    with pytest.raises(_ParamNotFoundError) as raised:
        _get_key_recursive(params, key)
    assert raised.value._key == key
    # The missing-key error of the walk is not chained to it.
    assert raised.value.__cause__ is None and raised.value.__context__ is None


@pytest.mark.parametrize("params, key, error", [
    ({"a": 5}, "a.b", TypeError),  # a level that is not a mapping
    ({"rows": [{"b": 1}]}, "rows.b", TypeError),  # a path never indexes into a list
    ({"a": 1}, 5, AttributeError),  # a key that is not text cannot be split
])
def test_read_passes_other_errors_through(params, key, error):
    with pytest.raises(error):
        _get_key_recursive(params, key)


@pytest.mark.parametrize("params, key, expected", [
    ({"a": {"b": 1, "c": 2}}, "a.b", {"a": {"b": 9, "c": 2}}),
    ({"data": {"data": 1, "other": 2}}, "data.data", {"data": {"data": 9, "other": 2}}),
    ({"a": {"b": {"c": 1}}}, "a.b", {"a": {"b": 9}}),  # a nested mapping is replaced whole
    ({"a": 1}, "x.y", {"a": 1}),  # a missing level stores nothing
    ({"x.y": 1}, "x.y", {"x.y": 9}),  # ... unless the flat key exists
    ({}, "a", {"a": 9}),
])
def test_set(params, key, expected):
    assert _set_key_recursive(params, key, 9) is None
    assert params == expected


def test_set_through_a_value_that_is_not_a_mapping():
    params = {"a": 5}
    with pytest.raises(TypeError):
        _set_key_recursive(params, "a.b.c", 9)
    assert params == {"a": 5}


@pytest.mark.parametrize("dictionary, keys, expected", [
    ({}, "a.b.c", {"a": {"b": {"c": 9}}}),
    ({"a": {"x": 1}}, ["a", "b"], {"a": {"x": 1, "b": 9}}),
    ({"a": {"x": 1}}, "a", {"a": 9}),
    ({"a.b": 1}, "a.b", {"a.b": 1, "a": {"b": 9}}),  # a flat key is not touched
])
def test_add(dictionary, keys, expected):
    assert _add_key_recursive(dictionary, keys, 9) is dictionary
    assert dictionary == expected


def test_add_extends_existing_levels_in_place():
    level = {"x": 1}
    params = {"a": level}
    _add_key_recursive(params, "a.b", 9)
    assert params["a"] is level and level == {"x": 1, "b": 9}


@pytest.mark.parametrize("dictionary, keys, error", [
    ({"a": {"b": 5}}, "a.b.c", TypeError),  # parent of the last segment refuses item assignment
    ({"a": {"b": 5}}, "a.b.c.d", AttributeError),  # a level below has no get
    ({}, [], IndexError),
])
def test_add_failures_leave_the_mapping_unchanged(dictionary, keys, error):
    before = copy.deepcopy(dictionary)
    with pytest.raises(error):
        _add_key_recursive(dictionary, keys, 9)
    assert dictionary == before


def test_add_along_a_path_of_any_length():
    printed = printed_in_child("""
from hadrel.parametrization import _add_key_recursive
level = _add_key_recursive({}, "a." * 200_000 + "b", 9)
depth = 0
while "a" in level:
    level, depth = level["a"], depth + 1
print(depth, level)
""")
    assert printed == "200000 {'b': 9}\n"
