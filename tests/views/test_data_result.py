"""The data result: the depth limit of the data tree, the summary check and reading back."""
import pytest

from hadrel.views import DataGroup, DataItem, DataResult, Summary, SummaryItem, _DataSubResult


def chain(depth, branches=1):
    """A group `depth` levels deep: item "a" holds the next level, beside `branches - 1` leaves."""
    def leaves():
        return {f"leaf{i}": DataItem("Leaf", i) for i in range(1, branches)}

    group = DataGroup(a=DataItem("A", 1), **leaves())
    for _ in range(depth - 1):
        group = DataGroup(a=DataItem("A", 1, subgroup=group), **leaves())
    return group


@pytest.mark.parametrize("group, depth", [
    (DataGroup(), 1),
    (DataGroup(a=DataItem("A", 1, subgroup=DataGroup()), b=DataItem("B", 2)), 1),
    (chain(3), 3),
    (chain(5, branches=3), 5),
])
def test_depth(group, depth):
    assert _DataSubResult._get_maximum_data_depth(group) == depth


def test_every_branch_is_walked_to_its_end():
    deep_second = DataGroup(a=DataItem("A", 1), b=DataItem("B", 2, subgroup=chain(4)))
    assert _DataSubResult._get_maximum_data_depth(deep_second) == 5


def test_three_levels_serialize_and_a_deeper_tree_fails_only_when_serialized():
    assert DataResult(DataGroup())._serialize() == {"data": []}
    assert DataResult(chain(3))._serialize()["data"][0]["children"][0]["key"] == "a"
    for depth in (4, 5):
        result = DataResult(chain(depth))
        assert result._validate(Summary(), "view") is None
        with pytest.raises(ValueError, match=rf"^Data is not allowed to have more than 3 levels of depth. "
                                             rf"Currently: {depth}$"):
            result._serialize()


def test_a_group_that_holds_itself_is_refused_without_a_crash():
    group = DataGroup()
    group["loop"] = DataItem("Loop", 1, subgroup=DataGroup(x=DataItem("X", 1)))
    group["loop"].subgroup["x"]._subgroup = group
    with pytest.raises(RecursionError):
        DataResult(group)._serialize()


def summary(*paths, source="view", item_type=float, **affixes):
    return Summary(**{f"item{i}": SummaryItem("Item", item_type, source, path, **affixes)
                      for i, path in enumerate(paths)})


DATA = DataGroup(a=DataItem("A", 1, subgroup=DataGroup(b=DataItem("B", "text", subgroup=DataGroup(
    c=DataItem("C", 2.5, suffix="kN"))))))


@pytest.mark.parametrize("checked, message", [
    (summary("x.b"), "Missing key `x` for summary"),
    (summary("a.x"), "Missing key `a.x` for summary"),
    (summary("a.b.c.d"), "Missing key `a.b.c.d` for summary"),
    (summary("a.x", "y"), "Missing key `a.x` for summary"),
    (summary("a.b.c", suffix="m"), "DataItem suffix does not match SummaryItem. DataItem path: a.b.c"),
])
def test_summary_items_of_this_view_must_find_a_fitting_item(checked, message):
    with pytest.raises(ValueError) as raised:
        DataResult(DATA)._validate(checked, "view")
    assert str(raised.value) == message


def test_only_the_item_at_the_end_of_the_path_is_compared():
    # "a" and "b" would fail the item check (no suffix; text for a number), "c" passes it.
    assert DataResult(DATA)._validate(summary("a.b.c", suffix="kN"), "view") is None


def test_summary_items_of_the_form_or_of_other_views_are_not_looked_up():
    assert DataResult(DataGroup())._validate(summary("x", source="parametrization"), "view") is None
    assert DataResult(DataGroup())._validate(summary("x", source="other_view"), "view") is None


def test_reading_back_gives_the_stored_items(read_back):
    stored = DataResult(DATA)._serialize()
    assert read_back(stored) == stored
    assert _DataSubResult._deserialize(stored["data"], api=None, workspace_id=1) is stored["data"]
