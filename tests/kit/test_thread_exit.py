"""A daemon thread inside our code while the interpreter exits.

Before 3.14 the interpreter ends such a thread, when it next asks for the GIL,
by unwinding its stack; the modules park the thread instead, so that no cleanup
of theirs releases a Python object without the GIL while the interpreter is torn
down. A crash there comes at some exits only, so each case exits many
interpreters, side by side.
"""
import collections
import concurrent.futures
import os
import subprocess
import sys

import pytest

EXITS = 64

# The thread keeps waking (sleeps of a tenth of a millisecond), so it asks for
# the GIL while the interpreter exits; the main thread waits only until the
# thread is inside the call.
SCRIPT = """
import contextlib, threading, time, types
{imports}

inside = threading.Event()

def spin(*_, **__):
    inside.set()
    while True:
        time.sleep(0.0001)

class RunningJobs:
    def _get_job(self, job_id):
        inside.set()
        return {{"status": "running", "message": {{"message": "busy"}}}}

threading.Thread(target=lambda: {call}, daemon=True).start()
inside.wait()
"""

KIT = "import hadrel._kit as probe"
PLATFORM_API = ("import hadrel.platform_api as platform_api\n"
                "platform_api.time = types.SimpleNamespace(monotonic=time.monotonic, "
                "sleep=lambda seconds: time.sleep(0.0001))")

CASES = {
    "kit body": (KIT, "probe.raise_from(ValueError, 'unreached', spin)"),
    "with block": (KIT, "probe.with_manager(contextlib.nullcontext(), spin)"),
    "paged walk": (PLATFORM_API, "list(platform_api._iter_paginated_response(spin))"),
    "job poll": (PLATFORM_API, "platform_api.Job(RunningJobs(), 1, 2).get_result(timeout=10**9)"),
}


@pytest.mark.parametrize("imports, call", CASES.values(), ids=CASES)
def test_the_interpreter_exits_normally_every_time(tmp_path, imports, call):
    script = tmp_path / "exit.py"
    script.write_text(SCRIPT.format(imports=imports, call=call))

    def exit_once(_):
        run = subprocess.run([sys.executable, str(script)], capture_output=True, text=True, timeout=60)
        return run.returncode, run.stderr

    with concurrent.futures.ThreadPoolExecutor(min(8, os.cpu_count() or 2)) as pool:
        outcomes = collections.Counter(pool.map(exit_once, range(EXITS)))
    assert outcomes == {(0, ""): EXITS}
