"""Daemon threads inside our code while the interpreter exits.

Before 3.14 the interpreter ends such a thread, when it next asks for the GIL,
by unwinding its stack; the modules park the thread instead, so that no cleanup
of theirs releases a Python object without the GIL while the interpreter is torn
down. A crash there comes at some exits only, so the test exits many
interpreters, side by side, each with a thread in every body at once: a body
that crashed one exit in seven would pass 64 exits about once in 20,000 runs.
"""
import collections
import concurrent.futures
import os
import subprocess
import sys

EXITS = 64

# Each thread keeps waking (sleeps of a tenth of a millisecond), so it asks for
# the GIL while the interpreter exits; the main thread waits only until every
# thread is inside its call.
SCRIPT = """
import contextlib, threading, time, types
import hadrel._kit as probe
import hadrel.platform_api as platform_api

platform_api.time = types.SimpleNamespace(monotonic=time.monotonic,
                                          sleep=lambda seconds: time.sleep(0.0001))

def spin(*_, **__):
    inside.wait()
    while True:
        time.sleep(0.0001)

class RunningJobs:
    asked = False

    def _get_job(self, job_id):
        if not self.asked:
            self.asked = True
            inside.wait()
        return {"status": "running", "message": {"message": "busy"}}

BODIES = {
    "kit body": lambda: probe.raise_from(ValueError, "unreached", spin),
    "with block": lambda: probe.with_manager(contextlib.nullcontext(), spin),
    "paged walk": lambda: list(platform_api._iter_paginated_response(spin)),
    "job poll": lambda: platform_api.Job(RunningJobs(), 1, 2).get_result(timeout=10**9),
}
inside = threading.Barrier(len(BODIES) + 1)
for name, body in BODIES.items():
    threading.Thread(target=body, name=name, daemon=True).start()
inside.wait()
"""


def test_the_interpreter_exits_normally_every_time(tmp_path):
    script = tmp_path / "exit.py"
    script.write_text(SCRIPT)

    def exit_once(_):
        run = subprocess.run([sys.executable, str(script)], capture_output=True, text=True, timeout=60)
        return run.returncode, run.stderr

    with concurrent.futures.ThreadPoolExecutor(min(8, os.cpu_count() or 2)) as pool:
        outcomes = collections.Counter(pool.map(exit_once, range(EXITS)))
    assert outcomes == {(0, ""): EXITS}
