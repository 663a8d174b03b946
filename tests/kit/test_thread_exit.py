"""Threads that are ended while they run our code.

The package parks a thread on every forced unwind through its frames, whatever
the interpreter's state, so that no cleanup of ours releases a Python object
without the GIL: both when the interpreter ends a daemon thread that asks for
the GIL while it exits (CPython before 3.14 and 3.13.8), and when app code ends
its own thread from a call of ours.

A crash at exit comes at some exits only, so the first test exits many
interpreters, side by side, each with a thread in every body at once: a body
that crashed one exit in seven would pass 64 exits about once in 20,000 runs.
The second wakes the threads at a chosen phase of the exit, so that its outcome
does not rest on timing. The third ends a thread from app code that each kind
of our calls runs.
"""
import collections
import concurrent.futures
import os
import shutil
import subprocess
import sys
import sysconfig

import pytest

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
        run = subprocess.run([sys.executable, "-X", "faulthandler", str(script)], capture_output=True, text=True,
                             timeout=60)
        return run.returncode, run.stderr

    with concurrent.futures.ThreadPoolExecutor(min(8, os.cpu_count() or 2)) as pool:
        outcomes = collections.Counter(pool.map(exit_once, range(EXITS)))
    assert outcomes == {(0, ""): EXITS}


# Wakes the threads from C, at a phase of the exit where no Python code runs: a
# function registered with Py_AtExit runs after the interpreter is torn down,
# and one registered with atexit() when the process exits, after that. It then
# waits, while the threads ask for the GIL.
WAKER = r"""
#include <stdlib.h>
#include <unistd.h>
#ifdef __cplusplus
extern "C" {
#endif
static int wake_fd = -1;
void wake_and_wait(void) { close(wake_fd); usleep(300000); }
void wake_at_exit_function(int fd, int (*register_exit_function)(void (*)(void))) {
  wake_fd = fd;
  register_exit_function(wake_and_wait);
}
void wake_at_process_exit(int fd) {
  wake_fd = fd;
  atexit(wake_and_wait);
}
#ifdef __cplusplus
}
#endif
"""

# Each phase: how the threads are woken at it. Closing the pipe's one writable
# end wakes every thread that reads it.
PHASES = {
    # The __del__ of a module global, run when the interpreter clears the module
    # while it finalizes. The module is one of its own: the threads' frames hold
    # __main__'s globals, which are therefore never cleared. It writes its mark
    # first, as proof that the phase was reached.
    "modules torn down": """
class Waker:
    def __del__(self, close=os.close, sleep=time.sleep, write=os.write, finalizing=sys.is_finalizing,
                fd=writable):
        if finalizing():
            write(1, b"modules torn down\\n")
        close(fd)
        sleep(0.3)
sys.modules["exit_waker"] = types.ModuleType("exit_waker")
sys.modules["exit_waker"].waker = Waker()
""",
    "exit function": """
waker = ctypes.CDLL(WAKER)
waker.wake_at_exit_function(writable, ctypes.cast(ctypes.pythonapi.Py_AtExit, ctypes.c_void_p))
""",
    "process exit": """
waker = ctypes.CDLL(WAKER)
waker.wake_at_process_exit(writable)
""",
}

# What the process did with subinterpreters before the threads started: once
# it has made one, the interpreter no longer tells which thread holds the GIL.
SUBINTERPRETERS = {
    "none": "",
    "one made and destroyed": "pass",
    "one that the package refused": """
try:
    import hadrel.parametrization
except ImportError:
    pass
""",
}

PHASE_SCRIPT = """
import ctypes, os, sys, threading, time, types
WAKER, SUBINTERPRETER_CODE = sys.argv[1:3]
if SUBINTERPRETER_CODE:
    if sys.version_info >= (3, 13):
        import _interpreters as interpreters
        run = interpreters.exec
    else:
        import _xxsubinterpreters as interpreters
        run = interpreters.run_string
    ident = interpreters.create()
    assert run(ident, SUBINTERPRETER_CODE) is None
    interpreters.destroy(ident)

from munch import Munch
from hadrel.parametrization import Parametrization, TextField, _serialize_params

readable, writable = os.pipe()
inside = threading.Barrier(3)

def wait_for_exit():
    inside.wait()
    os.read(readable, 1)

def visible(params, **kwargs):
    wait_for_exit()
    return True

class Form(Parametrization):
    a = TextField("A", visible=visible)

# Held by the package's walk alone while the inner mapping's items() waits: a
# cleanup of the walk would release it, and run its __del__ with no GIL.
class Pairs(list):
    def __del__(self):
        print("a cleanup ran", flush=True)

class Inner(dict):
    def items(self):
        wait_for_exit()
        return []

class Outer(dict):
    def items(self):
        return Pairs([("inner", Inner())])

threading.Thread(target=lambda: Form()._generate(Munch(), 1, "x", 1), daemon=True).start()
threading.Thread(target=lambda: _serialize_params({"a": Outer()}), daemon=True).start()
inside.wait()
"""


@pytest.fixture(scope="module")
def waker(tmp_path_factory):
    compiler = next(filter(None, map(shutil.which, ["cc", "gcc", "c++", "g++"])), None)
    if compiler is None:
        pytest.skip("no C compiler to build the exit-time waker with")
    folder = tmp_path_factory.mktemp("waker")
    source = folder / "waker.c"
    source.write_text(WAKER)
    library = folder / ("waker" + (sysconfig.get_config_var("SHLIB_SUFFIX") or ".so"))
    language = ["-x", "c++"] if compiler.endswith("++") else []
    subprocess.run([compiler, *language, "-shared", "-fPIC", "-o", str(library), str(source)], check=True)
    return library


@pytest.mark.parametrize("subinterpreter", SUBINTERPRETERS)
@pytest.mark.parametrize("phase", PHASES)
def test_threads_that_wake_at_any_phase_of_the_exit_are_parked(waker, tmp_path, phase, subinterpreter):
    script = tmp_path / "exit.py"
    script.write_text(PHASE_SCRIPT + PHASES[phase])
    run = subprocess.run([sys.executable, "-X", "faulthandler", str(script), str(waker),
                          SUBINTERPRETERS[subinterpreter]], capture_output=True, text=True, timeout=60)
    mark = "modules torn down\n" if phase == "modules torn down" else ""
    assert (run.returncode, run.stdout, run.stderr) == (0, mark, "")


# App code that ends its own thread (pthread_exit) inside a call, as each kind of
# our calls runs it; last, two that only the interpreter's own C frames run, which
# have no cleanups. The main thread waits until the thread is about to end, and
# half a second more, in which an unwind that ran our cleanups would crash.
ENDING_SCRIPT = """
import ctypes, threading
pthread_exit = ctypes.CDLL(None).pthread_exit
pthread_exit.argtypes = [ctypes.c_void_p]
ending = threading.Event()

def end_thread(*_):
    ending.set()
    pthread_exit(None)
"""

ENDED_BY_APP = {
    "form callback": """
from munch import Munch
from hadrel.parametrization import Parametrization, TextField
def visible(params, **kwargs):
    end_thread()
class Form(Parametrization):
    a = TextField("A", visible=visible)
body = lambda: Form()._generate(Munch(), 1, "x", 1)
""",
    "params mapping": """
from hadrel.parametrization import _serialize_params
class Params(dict):
    def items(self):
        end_thread()
body = lambda: _serialize_params({"a": Params()})
""",
    "XML stream": """
from hadrel.external.dynamo import get_dynamo_result
class Output:
    def tell(self): return 0
    def seek(self, position): pass
    def read(self, size): end_thread()
body = lambda: get_dynamo_result(Output(), "node")
""",
    "record attribute": """
import hadrel.external.scia.scia as scia
class Node(scia.Node):
    x = property(end_thread, lambda self, value: None)
body = Node(1, "n", 0, 0, 0)._serialize
""",
    "sorted key": "body = lambda: sorted([2, 1], key=end_thread)",
    "map": "body = lambda: list(map(end_thread, [1]))",
}

ENDING_MAIN = """
thread = threading.Thread(target=body, daemon=True)
thread.start()
while not ending.wait(0.01):
    assert thread.is_alive(), "the call returned without ending its thread"
thread.join(0.5)
print("main goes on")
"""


@pytest.mark.parametrize("case", ENDED_BY_APP)
def test_a_thread_that_app_code_ends_inside_a_call_is_parked(case):
    run = subprocess.run([sys.executable, "-X", "faulthandler", "-c", ENDING_SCRIPT + ENDED_BY_APP[case] + ENDING_MAIN],
                         capture_output=True, text=True, timeout=60)
    assert (run.returncode, run.stdout, run.stderr) == (0, "main goes on\n", "")
