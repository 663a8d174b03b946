"""C++ calls nested without Python frames count against the recursion limit, and
stop with RecursionError before the thread's C stack runs out, at any limit."""
import pytest
from hadrel_test_child_process import printed_in_child

import hadrel._kit as probe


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


# Where the nesting runs: the main thread, or a thread given a small stack.
STACKS = {"main thread": None, "thread of 1 MiB": 1024 * 1024, "thread of 256 KiB": 256 * 1024,
          "thread of 64 KiB": 64 * 1024}


@pytest.mark.parametrize("limit", [20_000, 100_000, 1_000_000])
@pytest.mark.parametrize("stack", STACKS)
def test_nesting_under_a_raised_limit_stops_before_the_stack_runs_out(stack, limit):
    printed = printed_in_child(f"""
import sys, threading
import hadrel._kit as probe

def nest():
    try:
        probe.nest({limit} + 100)
    except RecursionError as error:
        print(error)
    sys.setrecursionlimit(150)  # the levels counted before the error were given back
    print(probe.nest(100))

sys.setrecursionlimit({limit})
if {STACKS[stack]!r} is None:
    nest()
else:
    threading.stack_size({STACKS[stack]!r})
    thread = threading.Thread(target=nest)
    thread.start()
    thread.join()
""")
    assert printed == "maximum recursion depth exceeded while calling a Python object\n100\n"


def test_where_the_stack_holds_the_limit_decides_as_before():
    """Only the count stops nesting that the stack holds: as deep as Python's own
    counted walk (the repr of nested lists), at the default limit and above it."""
    printed = printed_in_child("""
import sys
import hadrel._kit as probe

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

def nested_list_repr(depth):
    value = []
    for _ in range(depth):
        value = [value]
    repr(value)

for limit in (sys.getrecursionlimit(), 10_000):
    sys.setrecursionlimit(limit)
    print(deepest(probe.nest) - deepest(nested_list_repr))
""")
    # One level apart at both limits, as without the stack check.
    assert printed == "1\n1\n"
