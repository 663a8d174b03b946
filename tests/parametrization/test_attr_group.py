import pytest

from hadrel.parametrization import _AttrGroup


def test_members_keep_the_order_of_their_first_assignment():
    group = _AttrGroup()
    group.a = 1
    group.b = 2
    group.a = 3
    assert list(group._attrs.items()) == [("a", 3), ("b", 2)]
    assert (group.a, group.b) == (3, 2)
    # Nothing but the store lives in the instance's own storage.
    assert list(vars(group)) == ["_attrs"]


def test_the_store_is_made_by_the_module_s_ordered_dict_at_each_first_assignment(monkeypatch):
    import collections

    import hadrel.parametrization as parametrization

    class Recording(collections.OrderedDict):
        pass

    monkeypatch.setattr(parametrization, "OrderedDict", Recording)
    group = _AttrGroup()
    group.a = 1
    assert type(group._attrs) is Recording and group.a == 1


def test_private_names_are_stored_and_readable_like_members():
    group = _AttrGroup()
    group._setting = "kept"
    assert group._setting == "kept"
    assert list(group._attrs) == ["_setting"]


def test_an_unset_name_raises_attribute_error_with_the_name_alone():
    group = _AttrGroup()
    with pytest.raises(AttributeError) as raised:
        group.missing
    assert raised.value.args == ("missing",)
    assert isinstance(raised.value.__context__, KeyError)
    assert raised.value.__suppress_context__
    assert not hasattr(group, "missing")


def test_class_defined_names_win_over_stored_members():
    class Group(_AttrGroup):
        title = "class attribute"

        def walk(self):
            return "method"

    group = Group()
    group.title = "member"
    group.walk = "member"
    assert group.title == "class attribute"
    assert group.walk() == "method"
    assert list(group._attrs) == ["title", "walk"]
    assert "title" not in Group()._attrs


def test_instances_never_share_their_store():
    first, second = _AttrGroup(), _AttrGroup()
    first.a = 1
    assert first._attrs is not second._attrs
    assert not hasattr(second, "a")


def test_assigning_before_the_store_exists_fails_and_stores_nothing():
    class Early(_AttrGroup):
        def __init__(self):
            self.a = 1
            super().__init__()

    with pytest.raises(AttributeError, match="_attrs"):
        Early()


def test_reading_the_store_of_an_object_without_one_does_not_recurse():
    bare = _AttrGroup.__new__(_AttrGroup)
    with pytest.raises(AttributeError, match="'_AttrGroup' object has no attribute '_attrs'"):
        bare._attrs
    with pytest.raises(AttributeError):
        bare.anything


def test_the_store_itself_is_set_through_the_next_class_in_the_inheritance_order():
    assigned = []

    class Recording:
        def __setattr__(self, name, value):
            assigned.append(name)
            object.__setattr__(self, name, value)

    class Group(_AttrGroup, Recording):
        pass

    group = Group()
    group.member = 1
    assert assigned == ["_attrs"]
    assert group.member == 1


def test_a_member_cannot_be_deleted():
    group = _AttrGroup()
    group.a = 1
    with pytest.raises(AttributeError):
        del group.a
    assert group._attrs["a"] == 1

