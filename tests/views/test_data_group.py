"""Data groups: positional and keyword keys, limits, merging and JSON."""
import pytest

from hadrel.views import DataGroup, DataItem

A, B, C, D = (DataItem(label) for label in "ABCD")


def test_positional_items_come_first_then_keywords():
    group = DataGroup(A, B, c=C)
    assert list(group.items()) == [("pos0", A), ("pos1", B), ("c", C)]
    assert [entry["key"] for entry in group._serialize()] == ["pos0", "pos1", "c"]
    assert [entry["label"] for entry in group._serialize()] == ["A", "B", "C"]
    assert DataGroup()._serialize() == []


@pytest.mark.parametrize("keyword, accepted", [
    ("pos1", False), ("pos123", False), ("pos1\n", False), ("pos\u0663", False),
    ("pos", True), ("position", True), ("Pos1", True), ("pos_1", True), ("pos1a", True), ("pos1\n\n", True),
])
def test_keywords_of_the_positional_form_are_refused(keyword, accepted):
    if accepted:
        assert DataGroup(**{keyword: A})[keyword] is A
    else:
        with pytest.raises(ValueError, match="^DataGroup cannot contain keyworded DataItem entries that start with 'pos'$"):
            DataGroup(**{keyword: A})


def test_the_limit_of_100_items():
    assert len(DataGroup(*[A] * 100)) == 100
    for args, kwargs in [([A] * 101, {}), ([], {f"k{i}": A for i in range(101)})]:
        with pytest.raises(AttributeError, match="^Too many DataItems in DataGroup, maximum is 100$"):
            DataGroup(*args, **kwargs)
    group = DataGroup(*[A] * 100, extra=B)
    with pytest.raises(ValueError, match="^Too many DataItems in DataGroup, maximum is 100$"):
        group._serialize()


def test_a_nested_group_is_checked_when_its_parent_serializes():
    group = DataGroup(DataItem("parent", subgroup=DataGroup(*[A] * 100)))
    group["pos0"].subgroup.add(B)
    with pytest.raises(ValueError, match="maximum is 100"):
        group._serialize()


@pytest.mark.parametrize("keys, added, new_keys", [
    (["pos0", "pos1"], 1, ["pos2"]),
    (["pos0", "pos1"], 3, ["pos2", "pos3", "pos4"]),
    (["position"], 1, ["pos1"]),
    ([], 2, ["pos0", "pos1"]),
])
def test_add_numbers_new_items_on(keys, added, new_keys):
    group = DataGroup()
    group.update(dict.fromkeys(keys, A))
    items = [DataItem(f"new {i}") for i in range(added)]
    group.add(*items)
    assert [group[key] for key in new_keys] == items


@pytest.mark.parametrize("removed, new_key", [(["pos0"], "pos3"), (["pos1"], "pos3"), (["pos2"], "pos2"),
                                              (["pos0", "pos1"], "pos1")])
def test_add_after_a_removal_overwrites_nothing(removed, new_key):
    group = DataGroup(A, B, C)
    kept = {key: item for key, item in group.items() if key not in removed}
    for key in removed:
        del group[key]
    group.add(D)
    assert group == {**kept, new_key: D}


def test_add_has_no_limit():
    group = DataGroup(*[A] * 100)
    group.add(B)
    assert len(group) == 101


def test_merging_groups():
    merged = DataGroup.from_data_groups([DataGroup(A, x=B), DataGroup(C, y=D)])
    assert list(merged.items()) == [("pos0", A), ("pos1", C), ("x", B), ("y", D)]
    assert DataGroup.from_data_groups([]) == {}
    assert list(DataGroup.from_data_groups([DataGroup(position=A)])) == ["pos0"]


def test_merging_keeps_the_class_and_refuses_a_shared_keyword():
    class Group(DataGroup):
        pass

    assert type(Group.from_data_groups([{"a": A}])) is Group
    with pytest.raises(KeyError, match="Key 'x' is already present in another DataGroup."):
        DataGroup.from_data_groups([DataGroup(x=A), DataGroup(x=B)])


def test_an_item_may_not_bring_its_own_key():
    class Keyed:
        def _serialize(self):
            return {"key": "mine"}

    with pytest.raises(KeyError, match='Not allowed to have a key named "key" in the serialized DataItem'):
        DataGroup(Keyed())._serialize()
