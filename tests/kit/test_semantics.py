"""Warnings, log records, error chaining, context managers and the clock."""
import contextlib
import logging
import time
import warnings

import pytest

import hadrel._kit as probe


def python_warn(message, category, stacklevel):
    warnings.warn(message, category, stacklevel)


# Kit and Python warnings are raised from the same line, so each stack level
# must name the same frame for both.
def warn_here(warner, stacklevel):
    warner("mind the gap", DeprecationWarning, stacklevel)


def call_warn_here(warner, stacklevel):
    warn_here(warner, stacklevel)


def record_warning(warner, stacklevel):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        call_warn_here(warner, stacklevel)
    (warning,) = caught
    return warning


@pytest.mark.parametrize("stacklevel", [2, 3, 4])
def test_warning_points_at_the_python_caller(stacklevel):
    from_kit = record_warning(probe.warn, stacklevel)
    from_python = record_warning(python_warn, stacklevel)
    assert from_kit.category is DeprecationWarning
    assert str(from_kit.message) == "mind the gap"
    assert (from_kit.filename, from_kit.lineno) == (from_python.filename, from_python.lineno)
    assert from_kit.filename == __file__


def test_warning_at_level_one_belongs_to_the_module():
    with warnings.catch_warnings():
        warnings.simplefilter("ignore")
        warnings.filterwarnings("error", module=r"hadrel\._kit")
        with pytest.raises(UserWarning, match="^inside$"):
            probe.warn("inside")
        probe.warn("at the caller", UserWarning, 2)


class Named:
    def __init__(self, name):
        self.name = name

    def __str__(self):
        return self.name


# Lone surrogates: bytes that are no UTF-8 read with surrogateescape, a high and a
# low surrogate apart, and the two halves of a pair that no codec has joined.
@pytest.mark.parametrize("text", ["d\udcffke", "\ud800", "\udfff end", "\ud83d\ude00", "plain é"])
@pytest.mark.parametrize("given", [str, Named], ids=["str", "object"])
def test_warnings_and_errors_carry_a_text_with_lone_surrogates_unchanged(text, given):
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        probe.warn(given(text))
    assert [str(warning.message) for warning in caught] == [text]
    with pytest.raises(ValueError) as raised:
        probe.raise_from(ValueError, given(text), lambda: {}["key"])
    assert raised.value.args == (text,)


def test_log_records_carry_module_logger_level_and_text(caplog):
    caplog.set_level(logging.DEBUG, logger="hadrel._kit")
    probe.log(logging.INFO, "loaded 3 files")
    probe.log(logging.ERROR, "100% failed")
    assert [(r.name, r.levelno, r.getMessage()) for r in caplog.records] == [
        ("hadrel._kit", logging.INFO, "loaded 3 files"),
        ("hadrel._kit", logging.ERROR, "100% failed"),
    ]


def python_raise_from(error_type, message, action):
    try:
        action()
    except Exception as cause:
        raise error_type(message) from cause


def python_raise_from_none(error_type, message, action):
    try:
        action()
    except Exception:
        raise error_type(message) from None


def chain(error, depth=3):
    """The parts of an error that its traceback printout shows, two links deep."""
    if error is None or depth == 0:
        return None
    return (
        repr(error),
        chain(error.__cause__, depth - 1),
        chain(error.__context__, depth - 1),
        error.__suppress_context__,
    )


def raised_chain(raiser, inside_handler):
    def fail():
        int("x")

    def run():
        raiser(KeyError, "not found", fail)

    try:
        if inside_handler:
            try:
                {}["outer"]
            except KeyError:
                run()
        else:
            run()
    except KeyError as error:
        return chain(error)
    raise AssertionError("nothing raised")


@pytest.mark.parametrize("inside_handler", [False, True], ids=["bare", "inside_handler"])
@pytest.mark.parametrize(
    ("kit_raiser", "python_raiser"),
    [(probe.raise_from, python_raise_from), (probe.raise_from_none, python_raise_from_none)],
    ids=["from_cause", "from_none"],
)
def test_chaining_matches_raise_statement(kit_raiser, python_raiser, inside_handler):
    assert raised_chain(kit_raiser, inside_handler) == raised_chain(python_raiser, inside_handler)


class Manager:
    def __init__(self, exit_result=None, exit_error=None):
        self.calls = []
        self.exit_result = exit_result
        self.exit_error = exit_error

    def __enter__(self):
        self.calls.append("enter")
        return "entered"

    def __exit__(self, exc_type, exc, tb):
        self.calls.append(("exit", exc_type, repr(exc)))
        if self.exit_error:
            raise self.exit_error
        return self.exit_result


def python_with(manager, action=None, *, raise_type=None):
    with manager as entered:
        if raise_type is not None:
            raise raise_type("raised in the body")
        return entered if action is None else action(entered)


def with_outcome(run, manager_factory, **options):
    manager = manager_factory()
    try:
        result = ("returned", run(manager, **options))
    except Exception as error:
        result = ("raised", chain(error))
    return result, getattr(manager, "calls", None)


def fail(entered):
    raise LookupError(entered)


BODIES = {
    "plain": {},
    "action": {"action": str.upper},
    "python_error": {"action": fail},
    "cxx_error": {"raise_type": LookupError},
}
EXIT_RESULTS = [None, False, 0, "", True, 1, "yes", [0]]


@pytest.mark.parametrize("exit_result", EXIT_RESULTS)
@pytest.mark.parametrize("options", BODIES.values(), ids=BODIES.keys())
def test_with_follows_the_exit_protocol(options, exit_result):
    def manager():
        return Manager(exit_result)

    assert with_outcome(probe.with_manager, manager, **options) == with_outcome(python_with, manager, **options)


@pytest.mark.parametrize("options", BODIES.values(), ids=BODIES.keys())
def test_error_in_exit_is_chained_to_the_body_error(options):
    def manager():
        return Manager(exit_error=RuntimeError("exit failed"))

    assert with_outcome(probe.with_manager, manager, **options) == with_outcome(python_with, manager, **options)


@contextlib.contextmanager
def guarded(swallow):
    try:
        yield "entered"
    except LookupError:
        if not swallow:
            raise


@pytest.mark.parametrize("swallow", [False, True])
@pytest.mark.parametrize("options", BODIES.values(), ids=BODIES.keys())
def test_with_drives_a_generator_context_manager(options, swallow):
    def manager():
        return guarded(swallow)

    kit_result, _ = with_outcome(probe.with_manager, manager, **options)
    python_result, _ = with_outcome(python_with, manager, **options)
    assert kit_result == python_result


def test_body_error_propagates_as_the_same_object():
    error = LookupError("mine")

    def raise_it(entered):
        raise error

    with pytest.raises(LookupError) as raised:
        probe.with_manager(Manager(), raise_it)
    assert raised.value is error


@pytest.mark.parametrize(("name", "reader"), [("time", probe.time_now), ("monotonic", probe.monotonic)])
def test_clock_reads_the_patched_time_module(monkeypatch, name, reader):
    monkeypatch.setattr(time, name, lambda: 1234.5)
    assert reader() == 1234.5


def test_sleep_goes_through_the_patched_time_module(monkeypatch):
    slept = []
    monkeypatch.setattr(time, "sleep", slept.append)
    probe.sleep(0.25)
    assert slept == [0.25]


def python_unpack_pair(value):
    first, second = value
    return first, second


class ListOfItems(list):
    pass


@pytest.mark.parametrize("value", [(1, 7), [1, 7], "ab", {"k": 1, "l": 2}, (1, 7, 9), [1, 7, 9], {"k": 1, "l": 2, "m": 3},
                                   ListOfItems([1, 7, 9]), "abc", [1], "", 5, None])
@pytest.mark.parametrize("as_iterator", [False, True])
def test_unpack_pair_behaves_as_python_unpacking(value, as_iterator):
    def outcome(unpacker):
        given = iter(value) if as_iterator and hasattr(value, "__iter__") else value
        try:
            return unpacker(given)
        except (TypeError, ValueError) as error:
            return type(error), str(error)

    assert outcome(probe.unpack_pair) == outcome(python_unpack_pair)
