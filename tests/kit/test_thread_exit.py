"""A daemon thread inside a kit call while the interpreter exits.

The interpreter ends such a thread, when it next asks for the GIL, by unwinding
its stack; a C++ handler on that stack must let the unwind pass, or the process
aborts instead of exiting.
"""
import subprocess
import sys

import pytest

# The thread keeps waking (sleeps of a tenth of a millisecond), so it asks for
# the GIL while the interpreter exits; the test itself waits for nothing.
SCRIPT = """
import contextlib, threading, time
import hadrel._kit as probe

inside = threading.Event()

def spin(*_):
    inside.set()
    while True:
        time.sleep(0.0001)

threading.Thread(target=lambda: {call}, daemon=True).start()
inside.wait()
"""


@pytest.mark.parametrize("call", [
    "probe.raise_from(ValueError, 'unreached', spin)",  # inside a function body
    "probe.with_manager(contextlib.nullcontext(), spin)",  # inside a with block of a body
])
def test_interpreter_exits_normally(call):
    run = subprocess.run([sys.executable, "-c", SCRIPT.format(call=call)], capture_output=True, text=True,
                         timeout=60)
    assert (run.returncode, run.stderr) == (0, "")
