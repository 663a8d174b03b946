"""Threads that are ended while they run our code.

A forced unwind (pthread_exit) passes our frames as it passes the
interpreter's own C frames: no cleanup of ours runs, since it would release
Python objects without the GIL, and the thread ends as it would without the
package. This holds both when the interpreter ends a daemon thread that asks
for the GIL while it exits (CPython before 3.14 and 3.13.8) and when app code
ends its own thread from a call of ours.

A crash at exit comes at some exits only, so the first test exits many
interpreters, side by side, each with a thread in every body at once: a body
that crashed one exit in seven would pass 64 exits about once in 20,000 runs.
The second wakes the threads at a chosen phase of the exit, so that its outcome
does not rest on timing, and compares them with a thread in the interpreter's
own frames. The others end threads from app code that each kind of our calls
runs: worker threads, which must be gone, and the main thread, whose process
must end once its other threads are done.

Every child runs with OPENBLAS_NUM_THREADS=1: numpy's thread pool would
otherwise add threads of its own, and keep a process whose main thread has
ended alive.
"""
import collections
import concurrent.futures
import os
import re
import shutil
import sys
import sysconfig

import pytest
import hadrel_test_child_process as child_process
from hadrel_test_child_process import under_sanitizer

EXITS = 64

CHILD_ENVIRONMENT = {**os.environ, "OPENBLAS_NUM_THREADS": "1"}


def run_child(*arguments):
    return child_process.run([sys.executable, "-X", "faulthandler", *arguments], capture_output=True, text=True,
                             env=CHILD_ENVIRONMENT)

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
        run = run_child(str(script))
        return run.returncode, run.stderr

    with concurrent.futures.ThreadPoolExecutor(min(8, os.cpu_count() or 2)) as pool:
        outcomes = collections.Counter(pool.map(exit_once, range(EXITS)))
    assert outcomes == {(0, ""): EXITS}


# Wakes the threads from C, at a phase of the exit where no Python code runs: a
# function registered with Py_AtExit runs after the interpreter is torn down,
# and one registered with atexit() when the process exits, after that. It then
# waits while the threads ask for the GIL, and writes which of the watched
# threads ended: the first is the control, and the others must end as it does
# (before 3.14 and 3.13.8 the interpreter ends them, later it holds them).
WAKER = r"""
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#ifdef __cplusplus
extern "C" {
#endif
enum { MOST_WATCHED = 8 };
static int wake_fd = -1;
static int watched[MOST_WATCHED];
static int watched_count = 0;
static int ended(int thread_id) {
  char path[64];
  snprintf(path, sizeof path, "/proc/self/task/%d", thread_id);
  return access(path, F_OK) != 0;
}
static int all_ended(void) {
  for (int i = 0; i < watched_count; ++i)
    if (!ended(watched[i])) return 0;
  return 1;
}
void watch(int fd, const int* thread_ids, int count) {
  wake_fd = fd;
  watched_count = count < MOST_WATCHED ? count : MOST_WATCHED;
  memcpy(watched, thread_ids, sizeof(int) * watched_count);
}
void wake_and_wait(void) {
  close(wake_fd);
  usleep(300000);
  for (int waits = 0; waits < 300 && !all_ended(); ++waits) usleep(10000);
  char line[16 + 6 * MOST_WATCHED] = "threads:";
  for (int i = 0; i < watched_count; ++i) strcat(line, ended(watched[i]) ? " ended" : " left");
  strcat(line, "\n");
  write(1, line, strlen(line));
}
void wake_at_exit_function(int (*register_exit_function)(void (*)(void))) {
  register_exit_function(wake_and_wait);
}
void wake_at_process_exit(void) { atexit(wake_and_wait); }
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
    def __del__(self, wake=waker.wake_and_wait, write=os.write, finalizing=sys.is_finalizing):
        if finalizing():
            write(1, b"modules torn down\\n")
        wake()
sys.modules["exit_waker"] = types.ModuleType("exit_waker")
sys.modules["exit_waker"].waker = Waker()
""",
    "exit function": """
waker.wake_at_exit_function(ctypes.cast(ctypes.pythonapi.Py_AtExit, ctypes.c_void_p))
""",
    "process exit": """
waker.wake_at_process_exit()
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
inside = threading.Barrier(4)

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

BODIES = [
    wait_for_exit,  # the control: the interpreter's own frames alone
    lambda: Form()._generate(Munch(), 1, "x", 1),
    lambda: _serialize_params({"a": Outer()}),
]
threads = [threading.Thread(target=body, daemon=True) for body in BODIES]
for thread in threads:
    thread.start()
waker = ctypes.CDLL(WAKER)
waker.watch(writable, (ctypes.c_int * len(threads))(*(thread.native_id for thread in threads)), len(threads))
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
    child_process.run([compiler, *language, "-shared", "-fPIC", "-o", str(library), str(source)], check=True)
    return library


@pytest.mark.xdist_group("threads woken at exit")  # on one worker, which builds the waker once
@pytest.mark.parametrize("subinterpreter", SUBINTERPRETERS)
@pytest.mark.parametrize("phase", PHASES)
def test_threads_that_wake_at_any_phase_of_the_exit_end_as_the_interpreters_own(waker, tmp_path, phase,
                                                                                  subinterpreter):
    script = tmp_path / "exit.py"
    script.write_text(PHASE_SCRIPT + PHASES[phase])
    run = run_child(str(script), str(waker), SUBINTERPRETERS[subinterpreter])
    mark = "modules torn down\n" if phase == "modules torn down" else ""
    assert (run.returncode, run.stderr) == (0, "")
    report = re.fullmatch(re.escape(mark) + r"threads: (\w+) (\w+) (\w+)\n", run.stdout)
    assert report, run.stdout
    control, *package_threads = report.groups()
    assert package_threads == [control] * 2, run.stdout


# App code that ends its own thread (pthread_exit) inside a call, as each kind of
# our calls runs it; last, two that only the interpreter's own C frames run, which
# have no cleanups. Some cases end the thread where our code would run more on
# the way out: a handler that catches everything moves the stream back (Python
# code without the GIL, which says so), and a finalizer runs when our frame drops
# a reference, in a destructor, which may not throw (the process would end).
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
    "visibility constraint": """
from munch import Munch
from hadrel.parametrization import DownloadButton, IsTrue, Lookup
class Params(Munch):
    def __getitem__(self, key):
        end_thread()
button = DownloadButton("Run", "run", visible=IsTrue(Lookup("ready")))
body = lambda: button._generate("run", Params(ready=True), entity_id=7, entity_name="Beam", workspace_id=3)
""",
    "params mapping": """
from hadrel.parametrization import _serialize_params
class Params(dict):
    def items(self):
        end_thread()
body = lambda: _serialize_params({"a": Params()})
""",
    "finalizer of a dropped reference": """
from hadrel.parametrization import _serialize_params
class Pairs(list):
    def __del__(self):
        end_thread()
class Params(dict):
    def items(self):
        return Pairs()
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
    "stream read whole": """
from hadrel.external.word import WordFileImage
class Stream:
    reading = False
    def tell(self): return 0
    def seek(self, position):
        if self.reading:
            print("a handler ran", flush=True)
    def read(self, *size):
        self.reading = True
        end_thread()
body = lambda: WordFileImage._get_file_content(Stream())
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

# Ends threads one after the other, each inside the call: each must be gone
# from the process's tasks once it ended, and none of them may stay.
ENDED_THREADS = 100
ENDING_WORKERS = child_process.PROGRESS_WAITS + f"""
import os, time
def tasks():
    return set(os.listdir("/proc/self/task"))
before = tasks()
for _ in range({ENDED_THREADS}):
    ending.clear()
    thread = threading.Thread(target=body, daemon=True)
    thread.start()
    while not ending.wait(0.01):
        assert thread.is_alive(), "the call returned without ending its thread"
    stalled = stall_watch(10)
    while os.path.exists(f"/proc/self/task/{{thread.native_id}}"):
        assert not stalled(), "the ended thread is still there"
        time.sleep(0.001)
assert tasks() == before, f"threads left: {{tasks() - before}}"
print("main goes on")
"""


@pytest.mark.parametrize("case", ENDED_BY_APP)
def test_threads_that_app_code_ends_inside_a_call_are_gone(case):
    run = run_child("-c", ENDING_SCRIPT + ENDED_BY_APP[case] + ENDING_WORKERS)
    assert (run.returncode, run.stdout, run.stderr) == (0, "main goes on\n", "")


# The main thread ends inside the call while a worker waits for it; the process
# ends when the worker is done, as a process whose main thread has ended does.
ENDING_MAIN = """
import time
def work():
    ending.wait()
    time.sleep(0.1)
    print("worker done", flush=True)
threading.Thread(target=work).start()
body()
print("the call returned")
"""


# The address sanitizer's runtime cannot go on once the main thread has ended: the
# controls, whose stack holds only the interpreter's frames, fail under it the same way.
@pytest.mark.skipif(under_sanitizer, reason="the sanitizer's runtime does not survive the main thread's end")
@pytest.mark.parametrize("case", ENDED_BY_APP)
def test_a_process_whose_main_thread_app_code_ends_inside_a_call_ends(case):
    run = run_child("-c", ENDING_SCRIPT + ENDED_BY_APP[case] + ENDING_MAIN)
    assert (run.returncode, run.stdout, run.stderr) == (0, "worker done\n", "")
