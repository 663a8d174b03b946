"""Classes declared by one table row: constructor, read-only properties and written keys."""
import inspect
import types

import pytest

import hadrel._kit as probe


@pytest.fixture
def grade():
    return probe.Grade(7, "C30/37")


@pytest.fixture
def parent():
    return probe.Part(1, "frame", 2.0)


def test_constructor_hands_parameters_to_the_base_and_keeps_the_rest(parent, grade):
    children = [parent]
    part = probe.Part(2, "beam", 3, parent, probe.Part.Kind.HOLLOW, children, grade, tags=["a"], note="n")
    assert (part.object_id, part.name) == (2, "beam")
    assert vars(part) == {
        "_object_id": 2,
        "_name": "beam",
        "size": 3,
        "_parent": parent,
        "kind": probe.Part.Kind.HOLLOW,
        "_children": [parent],
        "grade": grade,
        "grades": (),
        "_tags": ["a"],
        "note": "n",
    }
    assert part._children is not children  # kept as a new list
    assert probe.Part(3, "x", 1, children=None)._children is None


def test_signature_and_documentation_come_from_the_row():
    signature = inspect.signature(probe.Part)
    assert list(signature.parameters)[:3] == ["object_id", "name", "size"]
    assert signature.parameters["note"].kind is inspect.Parameter.KEYWORD_ONLY
    assert probe.Part.__init__.__doc__ == "Do not use this __init__ directly."
    assert probe.Part.__doc__ == "A part of a numbered object."
    assert probe.Part.__mro__[1] is probe.Base
    with pytest.raises(TypeError, match="positional"):
        probe.Part(1, "x", 1, None, None, (), None, (), ["tags by position"])


def test_check_refuses_before_anything_is_stored(monkeypatch):
    calls = []
    monkeypatch.setattr(probe.Base, "__init__", lambda self, **keywords: calls.append(keywords))
    with pytest.raises(ValueError, match="^size must not be negative$"):
        probe.Part(1, "x", -1)
    assert calls == []
    probe.Part(1, "x", 0)
    assert calls == [{"object_id": 1, "name": "x"}]


def test_base_is_looked_up_at_each_construction(monkeypatch):
    class Patched:
        def __init__(self, object_id, name):
            self._object_id = -object_id

    monkeypatch.setattr(probe, "Base", Patched)
    assert vars(probe.Part(4, "x", 1))["_object_id"] == -4


def test_read_only_properties(parent):
    part = probe.Part(2, "beam", 3, parent, children=(parent,))
    assert part.parent is parent
    listed = part.children
    assert listed == [parent]
    listed.append(part)
    assert part.children == [parent]  # each read is a new list
    with pytest.raises(AttributeError):
        part.parent = None
    assert probe.Base.object_id.__doc__ == "ID of the object."
    assert inspect.signature(probe.Base.name.fget).return_annotation == "str"


def test_a_dict_property_hands_out_a_new_dict_at_each_read(grade):
    other = probe.Grade(8, "C35/45")
    blend = probe.Blend(3, "mix", {grade: 0.5})
    shares = blend.shares
    assert shares == {grade: 0.5}
    assert shares is not blend.shares
    assert shares is not blend._shares
    shares[other] = 0.5
    del shares[grade]
    assert blend.shares == {grade: 0.5}
    assert blend._serialize_properties() == {"grades": [7], "shares": {grade: 0.5}}
    assert type(probe.Blend(4, "mix", types.MappingProxyType({other: 1.0})).shares) is dict


def test_written_keys_follow_the_table(parent, grade):
    part = probe.Part(2, "beam", 3, parent, probe.Part.Kind.COMPOSED, [parent, parent], grade, [grade],
                      tags=["t"], note="")
    assert part._serialize_properties() == {
        "size": 3,
        "size_real": 3,
        "parent": 1,
        "kind": 4,
        "children": [1, 1],
        "grade": {"id": 7, "name": "C30/37"},
        "grades": [{"id": 7, "name": "C30/37"}],
        "tags": ["t"],
        "note": "",
    }
    assert list(part._serialize_properties()) == ["size", "size_real", "parent", "kind", "children", "grade",
                                                  "grades", "tags", "note"]


@pytest.mark.parametrize(
    ("changes", "absent"),
    [
        ({}, {"parent", "kind", "grade", "tags", "note"}),
        ({"tags": [], "note": None}, {"parent", "kind", "grade", "tags", "note"}),
        ({"tags": [0], "note": 0, "parent": "PARENT"}, {"kind", "grade"}),
    ],
    ids=["defaults", "falsy", "present"],
)
def test_presence_rules(parent, changes, absent):
    arguments = {key: parent if value == "PARENT" else value for key, value in changes.items()}
    written = probe.Part(2, "beam", 0.0, **arguments)._serialize_properties()
    assert absent.isdisjoint(written)
    assert written["size"] == 0.0
    assert {"size", "size_real", "children", "grades"} <= set(written)


def test_writer_reads_the_state_at_each_call(grade, parent):
    part = probe.Part(2, "beam", 3, grade=grade)
    first = part._serialize_properties()
    grade.name = "C35/45"
    part.size = 5
    assert part._serialize_properties()["grade"] == {"id": 7, "name": "C35/45"}
    assert part._serialize_properties()["size"] == 5
    assert first["size"] == 3


def test_reference_without_id_fails_when_written():
    part = probe.Part(2, "beam", 3, parent=object())
    with pytest.raises(AttributeError, match="object_id"):
        part._serialize_properties()


def test_abstract_constructor_does_its_part_for_a_subclass():
    with pytest.raises(TypeError, match="abstract"):
        probe.Panel(1, "round")
    assert probe.Panel.__init__.__isabstractmethod__
    square = probe.SquarePanel(3, "plain")
    # Kept under attributes of their own; the finish fills what was left absent.
    assert vars(square) == {"_id": 3, "kind": "plain", "_corners": []}
    assert (square.id, square._serialize()) == (3, {"id": 3, "class": "plain"})
    assert probe.SquarePanel(4, "plain", (1, 2))._corners == [1, 2]


def test_hand_written_members_sit_beside_the_row():
    part = probe.Part(2, "beam", 3)
    assert part.describe() == "beam of size 3"
    assert probe.Part.Kind.__qualname__ == "Part.Kind"


@pytest.mark.parametrize(
    ("label", "name", "name_written"),
    [("Label", None, "path.to"), ("Label", "own", "own"), ("Label", "", "path.to")],
    ids=["no-name", "own-name", "empty-name"],
)
def test_keys_from_the_writers_argument_and_constants(label, name, name_written):
    entry = probe.Entry(label, name)
    written = entry._entry("path.to", extra=1)
    assert written == {
        "name": name_written,
        "path": "path.to",
        "label": label,
        "nothing": None,
        "items": [],
        "options": {},
        "enabled": False,
    }
    assert written["items"] is not entry._entry("path.to")["items"]


@pytest.mark.parametrize(
    ("arguments", "message"),
    [
        ({"kept": [("missing", "public")]}, "'missing' is no parameter of"),
        ({"kept": [("a", "base")]}, "'a' goes to a base, but the class names none"),
        ({"signature": "(self, a"}, "unbalanced brackets"),
    ],
    ids=["unknown-parameter", "base-without-base", "bad-signature"],
)
def test_rows_that_cannot_make_a_class_fail_at_declaration(arguments, message):
    row = {"name": "Broken", "signature": "(self, a, b=None)", **arguments}
    with pytest.raises(ValueError, match=message):
        probe.declare_record(**row)


@pytest.mark.parametrize(
    ("keep", "stored"),
    [("public", {"a": 1, "b": [2]}), ("private", {"_a": 1, "_b": [2]}), ("list", {"_a": [1], "_b": [2]})],
)
def test_default_keep_of_a_row(keep, stored):
    cls = probe.declare_record("Kept", "(self, a, b)", keep=keep)
    assert vars(cls((1,) if keep == "list" else 1, [2])) == stored


def test_a_row_without_a_base_keeps_object_as_base():
    cls = probe.declare_record("Plain", "(self, a)")
    assert cls.__mro__ == (cls, object)
    assert cls.__module__ == "hadrel._kit"


def test_enum_tables_make_enums_of_their_values():
    assert [(member.name, member.value) for member in probe.Annex] == [("NO_ANNEX", "NoAnnex"), ("BELGIUM", "Belgian")]
    assert [(member.name, member.value) for member in probe.Part.Kind] == [("SOLID", 0), ("HOLLOW", 1), ("COMPOSED", 4)]
    assert isinstance(probe.Part.Kind.SOLID, int)
    assert probe.Part.Kind(4) is probe.Part.Kind.COMPOSED


def test_enums_of_one_table_stay_distinct():
    assert probe.Code is not probe.OtherCode
    assert probe.Code.FIRST != probe.OtherCode.FIRST
    assert probe.Code.FIRST.value == probe.OtherCode.FIRST.value == 1
    assert probe.OtherCode(2) is probe.OtherCode.SECOND
    assert not isinstance(probe.Code.FIRST, int)
