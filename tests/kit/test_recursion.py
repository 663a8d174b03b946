"""C++ calls nested without Python frames count against the recursion limit, each
thread for itself, and stop with RecursionError before the thread's C stack runs
out, at any limit."""
import pytest
from hadrel_test_child_process import printed_in_child, skip_under_sanitizer, under_sanitizer

import hadrel._kit as probe

# The deepest nesting that finishes, found by bisection; `run(depth)` raises
# RecursionError past it. Shared by the child scripts below.
DEEPEST = """
def deepest(run):
    low, high = 1, 1
    while True:
        try:
            run(high)
        except RecursionError:
            break
        low, high = high, high * 2
    while high - low > 1:
        middle = (low + high) // 2
        try:
            run(middle)
            low = middle
        except RecursionError:
            high = middle
    return low
"""


def test_nesting_within_the_limit_runs_and_leaves_the_count_as_it_was():
    for _ in range(100):
        assert probe.nest(500) == 500


def test_nesting_past_the_limit_raises_recursion_error():
    assert printed_in_child("""
import hadrel._kit as probe
try:
    probe.nest(1_000_000)
except RecursionError:
    print(probe.nest(500))
""") == "500\n"


def test_the_limit_is_reached_at_the_same_depth_whatever_python_frames_lie_below():
    """The call of `nest` is one level and each of its nested calls one more: the
    deepest that finishes is one less than the limit, at the default limit and
    above it, called directly or under 300 Python frames."""
    printed = printed_in_child(DEEPEST + """
import sys
import hadrel._kit as probe

def under_python_frames(frames, run):
    return run() if frames == 0 else under_python_frames(frames - 1, run)

for limit in (sys.getrecursionlimit(), 10_000):
    sys.setrecursionlimit(limit)
    print(limit - deepest(probe.nest), limit - under_python_frames(300, lambda: deepest(probe.nest)))
try:
    probe.nest(10_000)
except RecursionError as error:
    print(error)
""")
    assert printed == "1 1\n1 1\nmaximum recursion depth exceeded while calling a Python object\n"


def test_each_thread_counts_its_own_levels():
    """A thread that holds 900 levels, waiting in app code deep inside a walk,
    takes none from another thread's nesting under the default limit of 1,000."""
    printed = printed_in_child("""
import threading
import hadrel._kit as probe
from hadrel.parametrization import _serialize_params

entered, release = threading.Event(), threading.Event()

class Waiting(dict):
    def items(self):
        entered.set()
        release.wait()
        return super().items()

value = Waiting()
for _ in range(900):
    value = {"k": value}
held = threading.Thread(target=_serialize_params, args=({"a": value},))
held.start()
entered.wait()
print(probe.nest(990))
release.set()
held.join()
""")
    assert printed == "990\n"


def test_the_levels_of_every_module_of_the_package_count_together():
    """A walk of one module whose app code calls into another: 600 levels of the
    parameters' walk around 600 levels of the probe's are 1,200 levels under the
    default limit of 1,000, and 400 around 400 are within it."""
    printed = printed_in_child("""
import hadrel._kit as probe
from hadrel.parametrization import _serialize_params

class Nesting(dict):
    def items(self):
        probe.nest(self.depth)
        return super().items()

def outcome(walk, nest):
    value = Nesting()
    value.depth = nest
    for _ in range(walk):
        value = {"k": value}
    try:
        _serialize_params({"a": value})
        return "finished"
    except RecursionError as error:
        return str(error)

print(outcome(600, 600))
print(outcome(400, 400))
""")
    assert printed == "maximum recursion depth exceeded while calling a Python object\nfinished\n"


def test_a_call_that_nests_nothing_runs_on_the_smallest_thread_that_runs_python():
    """Python from 3.14 runs no thread under 52 KiB; on one of that size a form
    field is made, as Python's own calls still run there."""
    printed = printed_in_child("""
import threading
from hadrel.parametrization import NumberField

def python_depth(depth):
    return 0 if depth == 0 else python_depth(depth - 1) + 1

def run():
    print(python_depth(900), NumberField("A")._ui_name)

threading.stack_size(52 * 1024)
thread = threading.Thread(target=run)
thread.start()
thread.join()
""")
    assert printed == "900 A\n"


@pytest.mark.parametrize("failure", [
    "probe.nest(5_000)",
    "_serialize_params({'a': value})",
    "sys.setrecursionlimit(1_000_000); probe.nest(1_000_000)",
], ids=["past the limit", "app error 600 levels deep", "stack reserve"])
def test_a_walk_after_a_failed_one_reaches_the_same_depth(failure):
    """The levels that an error unwinds through are all given back, on a thread
    of 256 KiB under the default limit."""
    printed = printed_in_child(DEEPEST + f"""
import sys, threading
import hadrel._kit as probe
from hadrel.parametrization import _serialize_params

class Raising(dict):
    def items(self):
        raise ValueError("app")

def nested_raising(depth):
    value = Raising()
    for _ in range(depth):
        value = {{"k": value}}
    return value

def walks():
    before = deepest(probe.nest)
    try:
        {failure}
    except (RecursionError, ValueError):
        pass
    sys.setrecursionlimit(1000)
    print(before, deepest(probe.nest), before == deepest(probe.nest))

value = nested_raising(600)  # made and freed on the main thread
threading.stack_size(256 * 1024)
thread = threading.Thread(target=walks)
thread.start()
thread.join()
""")
    before, after, same = printed.split()
    assert same == "True"
    if not under_sanitizer:  # its frames are larger: the stack holds fewer levels than the limit allows
        assert before == "999"


# Where the nesting runs: the main thread, or a thread given a small stack.
STACKS = {"main thread": None, "thread of 1 MiB": 1024 * 1024, "thread of 256 KiB": 256 * 1024,
          "thread of 64 KiB": 64 * 1024}
# A sanitizer build's levels are larger than the reserve that a thread of 64 KiB leaves.
SMALL_STACKS = {"thread of 64 KiB"}


@pytest.mark.parametrize("limit", [20_000, 100_000, 1_000_000])
@pytest.mark.parametrize("stack", [pytest.param(stack, marks=skip_under_sanitizer) if stack in SMALL_STACKS else stack
                                   for stack in STACKS])
def test_nesting_under_a_raised_limit_stops_before_the_stack_runs_out(stack, limit):
    printed = printed_in_child(f"""
import sys, threading
import hadrel._kit as probe

def nest():
    try:
        probe.nest({limit} + 100)
    except RecursionError as error:
        print(error)
    sys.setrecursionlimit(50)  # the levels counted before the error were given back
    print(probe.nest(40))

sys.setrecursionlimit({limit})
if {STACKS[stack]!r} is None:
    nest()
else:
    threading.stack_size({STACKS[stack]!r})
    thread = threading.Thread(target=nest)
    thread.start()
    thread.join()
""")
    assert printed == "maximum recursion depth exceeded while calling a Python object\n40\n"
