"""What the count of nested kit calls costs: a trivial kit property and nested C++
calls of the probe, each set against the same work written in Python, and a
walk of nested parameters against json.dumps of the same value.

Run: python benchmarks/nested_calls.py
Prints figures only; it never fails. A change to the count moves the first two
ratios; the walk's ratio shows that a level of a walk stays cheap.
"""
import json

import hadrel._kit as probe
from hadrel.parametrization import _serialize_params

import timing

CALLS = 100_000
REPEATS = 7


class KitShape(probe.Shape):
    kind = "square"

    def area(self, scale=1.0):
        return 1.0


class PythonShape:
    def __init__(self):
        self._visible = True

    @property
    def visible(self):
        return self._visible


def python_nest(depth):
    return depth if depth <= 1 else python_nest(depth - 1) + 1


def reads(shape):
    def run():
        for _ in range(CALLS):
            shape.visible
    return run


def nests(nest):
    def run():
        for _ in range(CALLS // 10):
            nest(20)
    return run


def nested_parameters(depth):
    value = 1.5
    for level in range(depth):
        value = {"k": value, "n": level} if level % 2 else [value, level]
    return {"a": value}


def main():
    timing.ratio(f"{CALLS} reads of a kit property", reads(KitShape(ui_name="s")), REPEATS,
                 reads(PythonShape()), json_label="Python property")
    timing.ratio(f"{CALLS // 10} kit nest(20)", nests(probe.nest), REPEATS, nests(python_nest),
                 json_label="Python nest(20)")
    params = nested_parameters(400)
    timing.ratio("_serialize_params, 400 levels, x100", lambda: [_serialize_params(params) for _ in range(100)],
                 REPEATS, lambda: [json.dumps(params) for _ in range(100)], json_label="json.dumps x100")


if __name__ == "__main__":
    main()
