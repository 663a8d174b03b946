"""The walks over parameter values and form definitions under a recursion limit that an
app raised: a level of a walk takes more C stack than a level of Python's own walks, so
a value nested deeper than the stack holds ends in RecursionError, never in a crash, on
the main thread and on a thread with a small stack."""
import pytest
from hadrel_test_child_process import printed_in_child, skip_under_sanitizer

# Each walk as it is called on `value`, and how one level of its value wraps the next.
WALKS = {
    "_serialize_params of nested tuples": ("_serialize_params({'a': value})", "(inner,)"),
    "_deserialize_params of nested dicts": ("_deserialize_params({'a': {'type': 'number'}}, {'a': value})",
                                            "{'k': inner}"),
    "_deserialize_params of nested lists": ("_deserialize_params({'a': {'type': 'number'}}, {'a': value})",
                                            "[inner]"),
    "the definition check of a nested list default": ("definition(value)", "[inner]"),
    "the definition check of a nested dict default": ("definition(value)", "{'k': inner}"),
}
LIMITS = [20_000, 100_000, 1_000_000]
DEPTHS = ["200,000 deep", "100 past the limit"]
# The main thread, and a thread of its own with a small stack.
STACKS = {"main thread": None, "thread of 256 KiB": 256 * 1024}
CASES = [(walk, limit, depth, stack) for walk in WALKS for limit in LIMITS for depth in DEPTHS for stack in STACKS]

HELPERS = """
import sys, threading, warnings
from hadrel.parametrization import Parametrization, TextField, _deserialize_params, _serialize_params

warnings.simplefilter("ignore")

def definition(default):
    class Form(Parametrization):
        a = TextField("A", default=default)
    return Form()._generate_entity_type()

def nested(wrap, depth):
    wrap = eval("lambda inner: " + wrap)
    value = 0
    for _ in range(depth):
        value = wrap(value)
    return value

def outcome(call, value):
    try:
        eval(call, globals(), {"value": value})
        return "finished"
    except RecursionError as error:
        return "RecursionError" if str(error).startswith("maximum recursion depth exceeded") else repr(error)

def run(call, value, stack):
    if stack is None:
        return outcome(call, value)
    threading.stack_size(stack)
    ran = []
    thread = threading.Thread(target=lambda: ran.append(outcome(call, value)))
    thread.start()
    thread.join()
    threading.stack_size(0)
    return ran[0]
"""

SCRIPT = HELPERS + """
def shape(case):
    walk, limit, depth, stack = case
    return WALKS[walk][1], 200_000 if depth == "200,000 deep" else limit + 100

made, value = None, None
for case in sorted(CASES, key=shape):  # each value made once
    walk, limit, depth, stack = case
    if shape(case) != made:
        made, value = shape(case), None
        value = nested(*made)
    sys.setrecursionlimit(limit)
    print(walk, limit, depth, stack, run(WALKS[walk][0], value, STACKS[stack]), sep="|", flush=True)
    sys.setrecursionlimit(1000)
print("afterwards", outcome("_serialize_params({'a': value})", nested("(inner,)", 500)), sep="|")
"""


@pytest.fixture(scope="module")
def outcomes():
    """What each case ends in, all run in one new interpreter."""
    code = f"WALKS = {WALKS!r}\nSTACKS = {STACKS!r}\nCASES = {CASES!r}\n" + SCRIPT
    lines = printed_in_child(code).splitlines()
    return {tuple(line.split("|")[:-1]): line.split("|")[-1] for line in lines}


@pytest.mark.xdist_group("walks of values deeper than the stack")  # on one worker, which computes them once
@pytest.mark.parametrize("walk, limit, depth, stack", CASES)
def test_a_value_deeper_than_the_stack_holds_raises_recursion_error(outcomes, walk, limit, depth, stack):
    assert outcomes[walk, str(limit), depth, stack] == "RecursionError"


@pytest.mark.xdist_group("walks of values deeper than the stack")
def test_the_count_is_given_back_after_the_errors(outcomes):
    assert outcomes["afterwards",] == "finished"


# The depth of nested tuples and the limit: the count decides as Python's own
# recursion limit does, on a thread whose stack holds far more levels.
COUNTED = {
    "5,000 deep, limit 1,000": (5_000, 1_000, "RecursionError"),
    "5,000 deep, limit 20,000": (5_000, 20_000, "finished"),
    "19,990 deep, limit 20,000": (19_990, 20_000, "finished"),
    "20,100 deep, limit 20,000": (20_100, 20_000, "RecursionError"),
}


@pytest.fixture(scope="module")
def counted_outcomes():
    code = f"CASES = {COUNTED!r}\n" + """
import sys, threading
from hadrel.parametrization import _serialize_params

def outcome(depth, limit):
    value = 0
    for _ in range(depth):
        value = (value,)
    sys.setrecursionlimit(limit)
    try:
        _serialize_params({"a": value})
        return "finished"
    except RecursionError as error:
        return str(error)
    finally:
        sys.setrecursionlimit(1000)

def run():
    for case, (depth, limit, _) in CASES.items():
        print(case, outcome(depth, limit), sep="|")

threading.stack_size(64 * 1024 * 1024)
thread = threading.Thread(target=run)
thread.start()
thread.join()
"""
    return dict(line.split("|") for line in printed_in_child(code).splitlines())


@pytest.mark.xdist_group("walks counted against the limit")  # on one worker, which computes them once
@pytest.mark.parametrize("case", COUNTED)
def test_the_recursion_limit_decides_the_depth(counted_outcomes, case):
    expected = COUNTED[case][2]
    if expected == "RecursionError":
        expected = "maximum recursion depth exceeded while serializing parameters"
    assert counted_outcomes[case] == expected


# Values that a small thread's stack holds at the default limit: the reserve kept
# at the stack's end refuses none of them. Each value is made and freed on the
# main thread and walked on the small one. From 3.14 Python keeps the last 32 KiB
# of a stack to itself, and the levels of these walks still fit above that.
HELD = {
    "_serialize_params of dicts 900 deep, 256 KiB": ("_serialize_params({'a': value})", "{'k': inner}", 900, 256),
    "_serialize_params of tuples 900 deep, 512 KiB": ("_serialize_params({'a': value})", "(inner,)", 900, 512),
    "_deserialize_params of dicts 650 deep, 256 KiB": (
        "_deserialize_params({'a': {'type': 'number'}}, {'a': value})", "{'k': inner}", 650, 256),
    "the definition check of a dict default 480 deep, 256 KiB": ("definition(value)", "{'k': inner}", 480, 256),
}


@skip_under_sanitizer
@pytest.mark.parametrize("call, wrap, depth, kib", HELD.values(), ids=HELD)
def test_what_a_small_stack_holds_finishes(call, wrap, depth, kib):
    code = HELPERS + f"""
value = nested({wrap!r}, {depth})
print(run({call!r}, value, {kib} * 1024))
"""
    assert printed_in_child(code) == "finished\n"


# App code that a walk's level calls, recursing through C 50 deep: each level of
# the value is a mapping whose items() compares, a list whose iteration compares,
# or a mapping whose key's __eq__ compares, so that the deepest level the stack
# holds runs it too. Python itself guards such
# recursion only from 3.14, where its own RecursionError may stop that code
# first; the walk leaves it the room Python would, on every version.
APP_CODE_HELPERS = """
def outcome(call, value):
    try:
        eval(call, globals(), {"value": value})
        return "finished"
    except RecursionError:
        return "RecursionError"

class Comparing:
    def __init__(self, depth):
        self.depth = depth

    def __eq__(self, other):
        return self.depth == 0 or Comparing(self.depth - 1) == other

class ComparingItems(dict):
    def items(self):
        Comparing(50) == 0
        return super().items()

class ComparingList(list):
    def __iter__(self):
        Comparing(50) == 0
        return super().__iter__()

class ComparingKey(str):
    __hash__ = str.__hash__

    def __eq__(self, other):
        Comparing(50) == 0
        return str.__eq__(self, other)
"""
APP_CODE_WALKS = {
    "_serialize_params of mappings whose items() compares": ("_serialize_params({'a': value})",
                                                             "ComparingItems(k=inner)"),
    "_serialize_params of lists whose iteration compares": ("_serialize_params({'a': value})", "ComparingList([inner])"),
    "the definition check of a dict default whose keys compare": ("definition(value)", "{ComparingKey('k'): inner}"),
}
# How deep each value is under each limit: just past the default limit, and just
# short of a raised one. The definition check runs its app code anew at every level
# (what it found of the levels below may have changed), so it is only walked past
# the default limit.
APP_CODE_DEPTHS = {1_000: 1_001, 20_000: 19_990}
APP_CODE_STACKS = {"main thread": None, "thread of 1 MiB": 1024 * 1024, "thread of 256 KiB": 256 * 1024,
                   "thread of 128 KiB": 128 * 1024, "thread of 64 KiB": 64 * 1024}
APP_CODE_CASES = [(walk, limit, stack) for walk in APP_CODE_WALKS for limit in APP_CODE_DEPTHS
                  for stack in APP_CODE_STACKS if limit == 1_000 or walk.startswith("_serialize_params")]


@pytest.fixture(scope="module")
def app_code_outcomes():
    code = HELPERS + APP_CODE_HELPERS + f"""
WALKS, DEPTHS, STACKS, CASES = {APP_CODE_WALKS!r}, {APP_CODE_DEPTHS!r}, {APP_CODE_STACKS!r}, {APP_CODE_CASES!r}
for walk, limit, stack in CASES:
    call, wrap = WALKS[walk]
    value = nested(wrap, DEPTHS[limit])
    sys.setrecursionlimit(limit)
    print(walk, limit, stack, run(call, value, STACKS[stack]), sep="|", flush=True)
    sys.setrecursionlimit(1000)
"""
    lines = printed_in_child(code).splitlines()
    return {tuple(line.split("|")[:-1]): line.split("|")[-1] for line in lines}


@pytest.mark.xdist_group("walks that call app code")  # on one worker, which computes them once
@pytest.mark.parametrize("walk, limit, stack", APP_CODE_CASES)
def test_app_code_that_the_deepest_level_calls_runs_or_raises_recursion_error(app_code_outcomes, walk, limit,
                                                                            stack):
    assert app_code_outcomes[walk, str(limit), stack] in ("finished", "RecursionError")
