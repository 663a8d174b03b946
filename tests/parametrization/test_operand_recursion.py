"""Constraint operands nested past the recursion limit, or holding themselves:
evaluation raises RecursionError, and a field's visibility gives its failure
record, instead of crashing the process; also under a limit that an app raised
far past what the C stack holds."""
import pytest
from hadrel_test_child_process import printed_in_child
from munch import Munch

from hadrel.parametrization import Lookup, Not

# Each operand kind as it wraps `inner`, and how it is made to hold itself.
# DynamicArrayConstraint takes no other of its kind as its operand, so it only cycles.
NESTING = {
    "Not": "Not(inner)",
    "And": "And(True, inner)",
    "Or": "Or(False, inner)",
    "IsEqual": "IsEqual(inner, True)",
    "IsNotEqual": "IsNotEqual(False, inner)",
    "FunctionLookup": "FunctionLookup(lambda value: value, inner)",
}
CYCLES = {
    "Not": "o = Not(True); o._operand = o",
    "And": "o = And(True); o._operands = (True, o)",
    "Or": "o = Or(False); o._operands = (False, o)",
    "IsEqual": "o = IsEqual(1, 1); o._operand1 = o",
    "IsNotEqual": "o = IsNotEqual(1, 2); o._operand2 = o",
    "FunctionLookup": "o = FunctionLookup(lambda value: value, 1); o._func_args = (o,)",
    "DynamicArrayConstraint": "o = DynamicArrayConstraint('rows', Lookup('t')); o._operand = o",
}
CASES = [(kind, "nested") for kind in NESTING] + [(kind, "cycle") for kind in CYCLES]

# Runs every case in one child process, since a crash would end pytest, and
# prints one line per case as it goes: "<case>: <outcome>".
SCRIPT = """
import logging
from munch import Munch
from hadrel.parametrization import (And, DynamicArrayConstraint, Field, FunctionLookup, IsEqual, IsNotEqual, Lookup,
                                    Not, Or)

logging.disable()  # each failure record is logged with its long traceback
PARAMS = Munch(t=True, rows=[Munch(x=1)])
CONTEXT = dict(entity_id=1, entity_name="e", workspace_id=1)

def nested(wrap):
    wrap = eval("lambda inner: " + wrap)
    o = Lookup("t")
    for _ in range(DEPTH):
        o = wrap(o)
    return o

def cycle(make):
    scope = {}
    exec(make, globals(), scope)
    return scope["o"]

def outcome(run):
    try:
        return repr(run())
    except RecursionError:
        return "RecursionError"

operands = [(f"{kind} nested", nested(wrap)) for kind, wrap in NESTING.items()]
operands += [(f"{kind} cycle", cycle(make)) for kind, make in CYCLES.items()]
for case, operand in operands:
    print(f"{case}:", outcome(lambda: operand._evaluate(PARAMS)), flush=True)
    array = "rows" if case.startswith("DynamicArrayConstraint") else None  # evaluated inside an array only
    print(f"{case} visible:", outcome(lambda: Field._handle_visible_constraint(operand, PARAMS, array, **CONTEXT)),
          flush=True)
deep = Lookup("t")
for _ in range(501):
    deep = Not(deep)
print("afterwards:", outcome(lambda: deep._evaluate(PARAMS)))
"""


# The tests of each limit stay on one worker, which computes that limit's outcomes once.
@pytest.fixture(scope="module", params=[
    pytest.param(None, id="default limit", marks=pytest.mark.xdist_group("operands under the default limit")),
    pytest.param(1_000_000, id="limit of 1,000,000", marks=pytest.mark.xdist_group("operands under a raised limit")),
])
def outcomes(request):
    limit = request.param
    setup = f"import sys\nsys.setrecursionlimit({limit})\nDEPTH = 200_000\n" if limit else "DEPTH = 60_000\n"
    code = f"NESTING = {NESTING!r}\nCYCLES = {CYCLES!r}\n" + setup + SCRIPT
    return dict(line.split(": ", 1) for line in printed_in_child(code).splitlines())


@pytest.mark.parametrize("kind, shape", CASES)
def test_evaluation_raises_recursion_error(outcomes, kind, shape):
    assert outcomes[f"{kind} {shape}"] == "RecursionError"


@pytest.mark.parametrize("kind, shape", CASES)
def test_visibility_gives_the_failure_record(outcomes, kind, shape):
    assert outcomes[f"{kind} {shape} visible"] == "(None, {'origin': 'visible', 'message': None})"


def test_the_count_is_given_back_after_recursion_errors(outcomes):
    assert outcomes["afterwards"] == "False"


def test_deep_nesting_within_the_limit_evaluates_every_time():
    operand = Lookup("t")
    for _ in range(501):
        operand = Not(operand)
    for _ in range(100):
        assert operand._evaluate(Munch(t=True)) is False
