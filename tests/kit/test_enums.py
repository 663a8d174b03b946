"""Kit enums are the enums Python's functional Enum API makes."""
import enum
import pickle

import pytest

import hadrel._kit as probe

TWINS = {
    "plain": (probe.Color, enum.Enum("Color", [("RED", "red"), ("GREEN", "green")], module="hadrel._kit")),
    "str": (probe.Unit, enum.Enum("Unit", [("MM", "mm"), ("M", "m")], module="hadrel._kit", type=str)),
    "int": (probe.Level, enum.Enum("Level", [("LOW", 1), ("HIGH", 10)], module="hadrel._kit", type=int)),
    "nested": (
        probe.Shape.Fill,
        enum.Enum("Fill", [("SOLID", "solid"), ("HATCHED", "hatched")], module="hadrel._kit", qualname="Shape.Fill"),
    ),
}

ENUMS = pytest.mark.parametrize(("kit_enum", "twin"), TWINS.values(), ids=TWINS.keys())


def behaviour(member):
    value = member.value
    return {
        "name": member.name,
        "value": value,
        "str": str(member),
        "repr": repr(member),
        "format": f"{member}",
        "equals_value": member == value,
        "value_equals": value == member,
        "hash_is_value_hash": hash(member) == hash(value),
        "is_str": isinstance(member, str),
        "is_int": isinstance(member, int),
        "ordered": _ordered(member),
    }


def _ordered(member):
    try:
        return member < member.value
    except TypeError as error:
        return str(error)


@ENUMS
def test_members_behave_as_functional_api_members(kit_enum, twin):
    assert [behaviour(member) for member in kit_enum] == [behaviour(member) for member in twin]


@ENUMS
def test_class_identity_and_lookup(kit_enum, twin):
    assert (kit_enum.__name__, kit_enum.__qualname__, kit_enum.__module__) == (
        twin.__name__,
        twin.__qualname__,
        twin.__module__,
    )
    assert [base.__name__ for base in kit_enum.__mro__] == [base.__name__ for base in twin.__mro__]
    for member in kit_enum:
        assert kit_enum(member.value) is member
        assert kit_enum[member.name] is member
        assert pickle.loads(pickle.dumps(member)) is member
    with pytest.raises(ValueError):
        kit_enum("no such value")


def test_nested_enum_is_not_bound_in_the_module():
    assert not hasattr(probe, "Fill")
