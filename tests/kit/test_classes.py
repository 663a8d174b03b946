"""Kit-built classes behave as the same classes written in Python."""
from __future__ import annotations

import abc
import copy
import enum
import inspect
import pickle
from unittest import mock

import pytest

import hadrel._kit as probe


# Python twins of the probe's sample classes, with the same names and qualnames.
class Shape(abc.ABC):
    """A named shape; subclasses give its kind and area."""

    unit = "m"
    Fill = enum.Enum("Fill", [("SOLID", "solid"), ("HATCHED", "hatched")], qualname="Shape.Fill")

    def __init__(self, *, ui_name, name=None, visible=True):
        self._ui_name = ui_name
        self._name = name
        self._visible = visible

    @property
    @abc.abstractmethod
    def kind(self) -> str:
        """What the shape is."""

    @abc.abstractmethod
    def area(self, scale: float = 1.0) -> float:
        """Area of the shape times `scale`."""

    def describe(self):
        return f"{self.kind} {self._ui_name}: {self.area()!r}"

    @property
    def visible(self) -> bool:
        """Whether the shape is shown."""
        return self._visible

    @visible.setter
    def visible(self, value):
        self._visible = value

    @classmethod
    def create(cls, ui_name, /, **options):
        return cls(ui_name=ui_name, **options)

    @staticmethod
    def scaled(value, /, factor=2):
        return value * factor

    def __repr__(self):
        return f"{type(self).__name__}(ui_name={self._ui_name!r})"


class Record:
    """Named fields read and written as attributes."""

    __hash__ = None

    def __init__(self, /, **fields):
        object.__setattr__(self, "_fields", fields)

    def __getattr__(self, name):
        if not name.startswith("_"):
            fields = self._fields
            if name in fields:
                return fields[name]
        raise AttributeError(f"'{type(self).__name__}' object has no attribute '{name}'")

    def __setattr__(self, name, value):
        if name.startswith("_"):
            object.__setattr__(self, name, value)
        else:
            self._fields[name] = value

    def __iter__(self):
        return iter(self._fields)

    def __eq__(self, other):
        if not isinstance(other, type(self)):
            return NotImplemented
        return self._fields == other._fields

    def __repr__(self):
        return f"{type(self).__name__}({', '.join(f'{key}={value!r}' for key, value in self._fields.items())})"


SHAPES = pytest.mark.parametrize(("kit_class", "twin"), [(probe.Shape, Shape)], ids=["Shape"])


def outcome(call):
    try:
        result = call()
    except (TypeError, AttributeError) as error:
        return (type(error).__name__, str(error))
    if hasattr(result, "__dict__") and not isinstance(result, type):
        return ("instance", type(result).__name__, vars(result))
    return ("returned", result)


def square_of(base):
    """A subclass as an app author writes it: keyword-only __init__ calling super()."""

    class Square(base):
        def __init__(self, *, side, ui_name="Square", **options):
            super().__init__(ui_name=ui_name, **options)
            self.side = side

        @property
        def kind(self):
            return "square"

        def area(self, scale=1.0):
            return self.side**2 * scale

    return Square


def member_facts(cls, name):
    member = inspect.getattr_static(cls, name)
    function = member.fget if isinstance(member, property) else getattr(cls, name)
    return {
        "kind": type(member).__name__,
        "signature": str(inspect.signature(function)),
        "qualname": function.__qualname__,
        "doc": member.__doc__,
        "abstract": getattr(member, "__isabstractmethod__", False),
        "setter": getattr(member, "fset", None) is not None,
    }


@SHAPES
@pytest.mark.parametrize("name", ["__init__", "kind", "area", "describe", "visible", "create", "scaled", "__repr__"])
def test_member_matches_python_class(kit_class, twin, name):
    assert member_facts(kit_class, name) == member_facts(twin, name)


@SHAPES
def test_class_matches_python_class(kit_class, twin):
    assert kit_class.__abstractmethods__ == twin.__abstractmethods__
    assert type(kit_class) is abc.ABCMeta
    assert [base.__name__ for base in kit_class.__mro__] == [base.__name__ for base in twin.__mro__]
    assert (kit_class.__module__, kit_class.__qualname__, kit_class.__doc__) == ("hadrel._kit", "Shape", twin.__doc__)
    assert str(inspect.signature(kit_class)) == str(inspect.signature(twin))
    assert kit_class.unit == twin.unit


@SHAPES
@pytest.mark.parametrize("overrides", [(), ("area",), ("kind",), ("area", "kind")])
def test_abstract_until_everything_is_overridden(kit_class, twin, overrides):
    members = {"area": lambda self, scale=1.0: 2.0 * scale, "kind": property(lambda self: "part")}

    def made(base):
        part = type("Part", (base,), {name: members[name] for name in overrides})
        return outcome(lambda: part(ui_name="p").describe())

    assert made(kit_class) == made(twin)


CONSTRUCTIONS = [
    ((), {}),
    ((1,), {}),
    ((), {"side": 2}),
    ((), {"side": 2, "bogus": 1}),
    ((), {"side": 2, "name": "n", "visible": False}),
    ((), {"side": 2, "ui_name": "Big", "ui": 1}),
]


@SHAPES
@pytest.mark.parametrize(("args", "kwargs"), CONSTRUCTIONS)
def test_python_subclass_with_keyword_only_init(kit_class, twin, args, kwargs):
    kit_square, twin_square = square_of(kit_class), square_of(twin)
    assert str(inspect.signature(kit_square)) == str(inspect.signature(twin_square))
    assert outcome(lambda: kit_square(*args, **kwargs)) == outcome(lambda: twin_square(*args, **kwargs))


USES = {
    "describe": lambda S: S(side=3).describe(),
    "repr": lambda S: repr(S(side=3)),
    "area_keyword": lambda S: S(side=3).area(scale=2),
    "create": lambda S: S.create("made", side=4),
    "create_without_name": lambda S: S.create(),
    "create_name_as_keyword": lambda S: S.create(ui_name="made", side=4),
    "scaled": lambda S: S.scaled(3),
    "scaled_keyword_factor": lambda S: S.scaled(3, factor=5),
    "scaled_value_as_keyword": lambda S: S.scaled(value=3),
    "visible_default": lambda S: S(side=1).visible,
    "visible_set": lambda S: vars(setattr_and_return(S(side=1), "visible", 0)),
    "visible_delete": lambda S: delattr(S(side=1), "visible"),
    "deepcopy": lambda S: vars(copy.deepcopy(S(side=5, name="n"))),
    "nested_enum": lambda S: [member.value for member in S.Fill],
}


def setattr_and_return(instance, name, value):
    setattr(instance, name, value)
    return instance


@SHAPES
@pytest.mark.parametrize("use", USES.values(), ids=USES.keys())
def test_subclass_behaves_as_python_subclass(kit_class, twin, use):
    assert outcome(lambda: use(square_of(kit_class))) == outcome(lambda: use(square_of(twin)))


def test_calls_on_self_see_overrides_and_patches():
    square = square_of(probe.Shape)
    assert square(side=2).describe() == "square Square: 4.0"
    with mock.patch.object(square, "area", return_value=9):
        assert square(side=2).describe() == "square Square: 9"
    with mock.patch.object(probe.Shape, "describe", return_value="patched"):
        assert square(side=2).describe() == "patched"
    assert square(side=2).describe() == "square Square: 4.0"


RECORD_USES = {
    "read": lambda R: R(a=1).a,
    "read_missing": lambda R: R(a=1).b,
    "read_private_missing": lambda R: R()._other,
    "field_named_self": lambda R: R(self=1).self,
    "write_then_read": lambda R: (lambda r: (setattr(r, "x", 2), r.x, list(r), vars(r)))(R()),
    "write_private": lambda R: (lambda r: (setattr(r, "_hidden", 1), vars(r)))(R(a=1)),
    "equal": lambda R: R(a=1, b=2) == R(a=1, b=2),
    "not_equal": lambda R: R(a=1) != R(a=2),
    "equal_to_other_type": lambda R: R(a=1) == {"a": 1},
    "hash": lambda R: hash(R()),
    "repr": lambda R: repr(R(a=1, b="x")),
    "deepcopy": lambda R: (lambda r: (copy.deepcopy(r) == r, copy.deepcopy(r).a is not r.a))(R(a=[1])),
    "positional": lambda R: R(1),
}


@pytest.mark.parametrize("use", RECORD_USES.values(), ids=RECORD_USES.keys())
def test_attribute_hooks_behave_as_python_class(use):
    assert outcome(lambda: use(probe.Record)) == outcome(lambda: use(Record))


def test_instance_pickles():
    record = probe.Record(a=1, b=[2])
    restored = pickle.loads(pickle.dumps(record))
    assert type(restored) is probe.Record
    assert restored == record


class PlainBase:
    pass


class Recorder(type):
    """A metaclass keeping what it was called with."""

    calls = []

    def __new__(mcs, name, bases, namespace):
        mcs.calls.append((name, [base.__name__ for base in bases], list(namespace)))
        return super().__new__(mcs, name, bases, namespace)


class Named:
    """A descriptor that records the name it is bound to."""

    def __set_name__(self, owner, name):
        self.bound = (owner.__name__, name)


class Registering:
    registered = []

    def __init_subclass__(cls, **kwargs):
        super().__init_subclass__(**kwargs)
        Registering.registered.append(cls.__name__)


class OtherMeta(type):
    pass


class OtherBase(metaclass=OtherMeta):
    pass


def test_metaclass_is_the_most_derived_of_the_bases():
    made = probe.make_class("Mixed", (PlainBase, abc.ABC))

    class Mixed(PlainBase, abc.ABC):
        pass

    assert type(made) is type(Mixed)
    assert [base.__name__ for base in made.__mro__] == [base.__name__ for base in Mixed.__mro__]
    assert (made.__module__, made.__qualname__) == ("hadrel._kit", "Mixed")


def test_metaclass_conflict_is_the_class_statement_error():
    with pytest.raises(TypeError) as from_class_statement:

        class Clash(abc.ABC, OtherBase):
            pass

    with pytest.raises(TypeError) as from_kit:
        probe.make_class("Clash", (abc.ABC, OtherBase))
    assert str(from_kit.value) == str(from_class_statement.value)


def test_metaclass_gets_the_namespace_in_definition_order():
    Recorder.calls.clear()
    probe.make_class("Ordered", (PlainBase,), Recorder, {"b": 1, "a": 2})

    class Ordered(PlainBase, metaclass=Recorder):
        b = 1
        a = 2

    from_kit, (name, bases, namespace) = Recorder.calls
    assert from_kit == ("Ordered", ["PlainBase"], ["__module__", "__qualname__", "b", "a"])
    # A class statement also records where its source stands (Python 3.13 on); a class of the kit has no source.
    source_records = {"__firstlineno__", "__static_attributes__"}
    assert from_kit == (name, bases, [key for key in namespace if key not in source_records])


def test_set_name_and_init_subclass_run():
    Registering.registered.clear()
    descriptor = Named()
    made = probe.make_class("Registered", (Registering,), None, {"field": descriptor})
    assert descriptor.bound == ("Registered", "field")
    assert Registering.registered == ["Registered"]
    assert made.field is descriptor
