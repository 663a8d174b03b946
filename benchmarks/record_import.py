"""Import cost of classes and enums declared from table rows, against the same
classes written by hand with the class builder and enums made from Python values.

Each class has parameters of its own (a constructor, a property and a writer of
five keys, as a program integration declares them), so every batch compiles
its own trampolines, as a module import does. Run: python benchmarks/record_import.py
Prints figures only; it never fails.
"""
import itertools

import hadrel._kit as probe
import timing

COUNT = 100
REPEATS = 5
batches = itertools.count()


def fresh(declare, *arguments):
    """A call of `declare` with a tag never used before, so that no shape is cached."""
    return lambda: declare(f"b{next(batches)}_", COUNT, *arguments)


def compare(label, table_call, hand_call):
    table, _ = timing.best(table_call, REPEATS)
    hand, _ = timing.best(hand_call, REPEATS)
    print(f"{label:<28} table {table * 1e6 / COUNT:8.1f} us each   by hand {hand * 1e6 / COUNT:8.1f} us each   "
          f"ratio {table / hand:5.2f}")


def main():
    print(f"{COUNT} declarations per batch, best of {REPEATS}")
    compare("classes", fresh(probe.declare_records), fresh(probe.declare_by_hand))
    compare("enums", fresh(probe.declare_enums, True), fresh(probe.declare_enums, False))


if __name__ == "__main__":
    main()
