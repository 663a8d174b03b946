"""Kit functions and kit wrappers bind arguments exactly like a Python def."""
from __future__ import annotations

import abc
import functools
import inspect
import pickle

import pytest

import hadrel._kit as probe

SIGNATURES = {
    "empty": "()",
    "positional": "(a, b)",
    "defaults": "(a, b=2, c=None)",
    "positional_only": "(a, b=2, /, c=3)",
    "keyword_only": "(a, *, b, c=3)",
    "var_positional": "(a, *args, b=1)",
    "var_keyword": "(a, /, **kwargs)",
    "everything": "(a, b=1, /, c=2, *args, d, e=[], **kw)",
    "annotated": "(self, x: int, y: 'List[str]' = (), *, z: float = 1.5) -> dict",
}

CALLS = [
    ((), {}),
    ((1,), {}),
    ((1, 2), {}),
    ((1, 2, 3), {}),
    ((1, 2, 3, 4, 5), {}),
    ((), {"a": 1}),
    ((1,), {"a": 1}),
    ((1,), {"b": 2}),
    ((1,), {"d": 4}),
    ((1, 2), {"c": 3, "d": 4}),
    ((1,), {"zz": 0}),
    ((1,), {"a": 1, "kwargs": 2}),
    ((1, 2), {"b": 2, "d": 4, "x": 5}),
    ((), {"self": 0, "x": 1, "z": 2}),
]


def python_def(name, signature):
    """A Python function of this signature returning its arguments in signature order."""
    namespace = {}
    exec(f"from __future__ import annotations\ndef {name}{signature}:\n    return received(locals())\n", namespace)
    function = namespace[name]
    order = list(inspect.signature(function).parameters)
    namespace["received"] = lambda values: tuple(values[key] for key in order)
    return function


def outcome(call):
    try:
        return ("returned", call())
    except TypeError as error:
        return ("TypeError", str(error))


def bound(function, args, kwargs):
    return outcome(lambda: inspect.signature(function).bind(*args, **kwargs).arguments)


call_ids = [f"{args}-{sorted(kwargs)}" for args, kwargs in CALLS]


@pytest.mark.parametrize("signature", SIGNATURES.values(), ids=SIGNATURES.keys())
@pytest.mark.parametrize(("args", "kwargs"), CALLS, ids=call_ids)
def test_call_binds_like_def(signature, args, kwargs):
    kit_function = probe.function("f", signature)
    twin = python_def("f", signature)
    assert outcome(lambda: kit_function(*args, **kwargs)) == outcome(lambda: twin(*args, **kwargs))
    assert bound(kit_function, args, kwargs) == bound(twin, args, kwargs)


@pytest.mark.parametrize("signature", SIGNATURES.values(), ids=SIGNATURES.keys())
@pytest.mark.parametrize(("args", "kwargs"), CALLS, ids=call_ids)
def test_wrapper_binds_like_wrapped(signature, args, kwargs):
    twin = python_def("f", signature)
    wrapper = probe.wraps(twin)
    assert outcome(lambda: wrapper(*args, **kwargs)) == outcome(lambda: twin(*args, **kwargs))


@pytest.mark.parametrize("signature", SIGNATURES.values(), ids=SIGNATURES.keys())
def test_metadata_matches_def(signature):
    kit_function = probe.function("f", signature)
    twin = python_def("f", signature)
    assert str(inspect.signature(kit_function)) == str(inspect.signature(twin))
    assert kit_function.__defaults__ == twin.__defaults__
    assert kit_function.__kwdefaults__ == twin.__kwdefaults__
    assert kit_function.__annotations__ == twin.__annotations__
    assert (kit_function.__name__, kit_function.__qualname__) == ("f", "f")
    assert kit_function.__module__ == "hadrel._kit"


@pytest.mark.parametrize("signature", SIGNATURES.values(), ids=SIGNATURES.keys())
def test_wrapper_carries_wrapped_signature_and_metadata(signature):
    twin = python_def("f", signature)
    twin.__doc__ = "Twin."
    wrapper = probe.wraps(twin)
    own = inspect.signature(wrapper, follow_wrapped=False)
    assert str(own) == str(inspect.signature(twin))
    assert wrapper.__wrapped__ is twin
    assert (wrapper.__name__, wrapper.__qualname__, wrapper.__doc__) == ("f", "f", "Twin.")
    assert (wrapper.__defaults__, wrapper.__kwdefaults__) == (twin.__defaults__, twin.__kwdefaults__)
    assert all(own is given for own, given in zip(wrapper.__defaults__ or (), twin.__defaults__ or ()))
    assert all(wrapper.__kwdefaults__[name] is value for name, value in (twin.__kwdefaults__ or {}).items())


@pytest.mark.parametrize(
    "parameter",
    [
        "a=-5",
        "a=-0",
        "a=00",
        "a=999999999999999999",
        "a=123456789012345678901234567890",
        "a=0x1F",
        "a=1_000",
        "a=1.5",
        "a='a,b'",
        "a=')'",
        "a='x=y'",
        "a='\\''",
        "a=b'\\x00,'",
        "a={'k': (1, 2)}",
        "a=[1, [2, 3]]",
        "a=1 <= 2",
        "a=1 == 1",
        "a=1 != 2",
        "a=2 >= 3",
        "a=1 if True else 2",
        "a: Dict[str, int] = {'b': 1}",
        "a: 'x=y' = 'p:q'",
        "a: Annotated[int, Field(default=1)] = 2",
        "*, a: int = None",
    ],
)
def test_default_and_annotation_texts(parameter):
    kit_function = probe.function("f", f"({parameter})")
    twin = python_def("f", f"({parameter})")
    assert kit_function.__defaults__ == twin.__defaults__
    assert kit_function.__kwdefaults__ == twin.__kwdefaults__
    assert kit_function.__annotations__ == twin.__annotations__
    assert str(inspect.signature(kit_function)) == str(inspect.signature(twin))


@pytest.mark.parametrize(
    "signature",
    [
        "a, b",
        "(a=1, b)",
        "(*args=1)",
        "(**kw=1)",
        "(a, a)",
        "(**kw, a)",
        "(*)",
        "(*, **kw)",
        "(*, a, *, b)",
        "(a, *args, *, b)",
        "(/, a)",
        "(a, /, b, /)",
        "(a=007)",
        "(a-b)",
        "((a)",
        "(a) junk",
    ],
)
def test_malformed_signature_is_refused(signature):
    with pytest.raises(SyntaxError):
        python_def("f", signature)
    with pytest.raises((ValueError, SyntaxError)):
        probe.function("f", signature)


def test_defaults_are_objects_evaluated_once():
    sentinel = object()
    f = probe.function("f", "(x=SENTINEL, items=[], *, color=Color.GREEN)", {"SENTINEL": sentinel, "Color": probe.Color})
    assert f.__defaults__[0] is sentinel
    assert f.__kwdefaults__ == {"color": probe.Color.GREEN}
    first, second = f(), f()
    assert first[0] is sentinel and first[2] is probe.Color.GREEN
    assert first[1] is second[1]


def test_defaults_from_module_names_and_given_names():
    assert probe.paint.__defaults__ == (probe.Color.RED,)
    assert probe.paint.__kwdefaults__["finish"] is probe.DEFAULT_FINISH
    assert probe.paint(probe.Color.GREEN) == (probe.Color.GREEN, probe.DEFAULT_FINISH)


def test_unknown_default_name_is_refused():
    with pytest.raises(NameError):
        probe.function("f", "(x=NOWHERE)")


def test_binds_as_method_class_method_and_static_method():
    class Holder:
        method = probe.function("method", "(self, x, /, y=2)")
        maker = classmethod(probe.function("maker", "(cls, *args)"))
        helper = staticmethod(probe.function("helper", "(value)"))

    holder = Holder()
    assert holder.method(1) == (holder, 1, 2)
    assert Holder.method(holder, 1, y=3) == (holder, 1, 3)
    assert holder.maker(4, 5) == (Holder, (4, 5))
    assert Holder.helper(value=6) == (6,)
    assert str(inspect.signature(holder.method)) == "(x, /, y=2)"
    with pytest.raises(TypeError, match=r"^method\(\) takes from 2 to 3 positional arguments but 4 were given$"):
        holder.method(1, 2, 3)


def test_wrapper_binds_as_method():
    class Holder:
        def method(self, x, *, scale=1):
            raise AssertionError("the wrapper's body runs instead")

        wrapped = probe.wraps(method)

    holder = Holder()
    assert holder.wrapped(3) == (holder, 3, 1)
    assert outcome(holder.wrapped) == outcome(holder.method)
    assert outcome(lambda: holder.wrapped(1, 2)) == outcome(lambda: holder.method(1, 2))


def test_attributes_are_writable_as_on_a_function():
    f = probe.function("f", "(self, x)")
    f.__doc__ = "Reads x."
    assert inspect.getdoc(f) == "Reads x."

    @functools.wraps(f)
    def decorated(*args, **kwargs):
        return f(*args, **kwargs)

    assert decorated.__wrapped__ is f
    assert (decorated.__name__, decorated.__doc__) == ("f", "Reads x.")
    assert str(inspect.signature(decorated)) == "(self, x)"

    class Base(abc.ABC):
        method = abc.abstractmethod(f)

    assert f.__isabstractmethod__ is True
    assert Base.__abstractmethods__ == frozenset({"method"})
    with pytest.raises(TypeError, match="^Can't instantiate abstract class Base "):
        Base()


def test_function_pickles_by_reference():
    assert pickle.loads(pickle.dumps(probe.paint)) is probe.paint
