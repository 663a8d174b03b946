"""C++ calls nested without Python frames count against the recursion limit."""
import subprocess
import sys

import hadrel._kit as probe


def test_nesting_within_the_limit_runs_and_leaves_the_count_as_it_was():
    for _ in range(100):
        assert probe.nest(500) == 500


def test_nesting_past_the_limit_raises_recursion_error():
    # In a child process: without the count the C stack overflows, which would end pytest.
    code = """
import hadrel._kit as probe
try:
    probe.nest(1_000_000)
except RecursionError:
    print(probe.nest(500))
"""
    run = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=60)
    assert (run.returncode, run.stdout) == (0, "500\n"), run.stderr
