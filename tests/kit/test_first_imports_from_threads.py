"""Threads that import and use the package's modules for the first time at once.

A module that reads another one while a second thread still executes it waits for
it as an import does, so every first import and first use succeeds, however the
threads meet. They meet inside the imports only now and then, so each case runs in
many processes: one new interpreter loads the third-party libraries that the
package imports, then forks a process for each try, in which the package has not
been imported yet and the threads, released together, are the first to import it.
Where one order of the threads is known to fail, an audit hook forces that order.
"""
import itertools
import json
import os
import sys

import pytest
import hadrel_test_child_process as child_process

MODULES = ["core", "parametrization", "views", "geo", "result", "testing"]

# A threaded server's first requests, each reaching another part of the package.
FIRST_REQUESTS = [
    "from hadrel.parametrization import NumberField; NumberField('Length')",
    "from hadrel.views import DataItem; DataItem('Length', 1.25, number_of_decimals=1)",
    "from hadrel.core import Color; Color(10, 20, 30).hex",
    "from hadrel.result import SetParamsResult; SetParamsResult({'length': 2})._serialize()",
    "from hadrel.geo import Soil; from hadrel.core import Color; Soil('Sand', Color(1, 1, 1))",
    "from hadrel.testing import MockedUser; MockedUser(first_name='Ada', last_name='L').full_name",
    "from hadrel.geometry import Point; Point(1, 2) == Point(1, 2)",
    "from hadrel.errors import UserError; from hadrel.platform_api import API; UserError('no')",
]

# Each case is the code of each thread and the switch interval (0: the default).
# Prints, for each case, what failed in each process where a thread's code failed
# or the process crashed.
RUNNER = r"""
import importlib, json, os, sys, threading, traceback

cases, processes = json.loads(sys.argv[1]), int(sys.argv[2])

def forked(run):
    read, write = os.pipe()
    pid = os.fork()
    if pid == 0:
        os.close(read)
        try:
            printed = run()
        except BaseException:
            printed = traceback.format_exc()
        os.write(write, printed.encode())
        os._exit(0)
    os.close(write)
    return pid, read

def printed_by(pid, read):
    chunks = []
    while chunk := os.read(read, 65536):
        chunks.append(chunk)
    os.close(read)
    status = os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1])
    return b"".join(chunks).decode() + (f"exit status {status}" if status else "")

# The modules that the cases import beside the package's, in the order they were
# imported; those without a __spec__ are not imported but made by another module.
def third_party():
    before = set(sys.modules)
    for codes, _ in cases:
        for code in codes:
            exec(code, {})
    return json.dumps([name for name, module in sys.modules.items() if name not in before
                       and not name.startswith("hadrel") and getattr(module, "__spec__", None) is not None])

for name in json.loads(printed_by(*forked(third_party))):
    importlib.import_module(name)

def first_uses(codes, interval):
    if interval:
        sys.setswitchinterval(interval)
    start = threading.Barrier(len(codes))
    failures = []

    def first_use(code):
        start.wait()
        try:
            exec(code, {})
        except Exception as error:
            failures.append(f"{code}: {type(error).__name__}: {error}, from {error.__cause__!r}")

    threads = [threading.Thread(target=first_use, args=(code,)) for code in codes]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return "\n".join(failures)

failed = {}

def finish(case, started):
    if printed := printed_by(*started):
        failed.setdefault(case, []).append(printed)

# Every try of every case, eight processes at a time.
running = []
for codes, interval in cases:
    case = f"{' | '.join(codes)}, switch interval {interval or 'the default'}"
    for _ in range(processes):
        if len(running) == 8:
            finish(*running.pop(0))
        running.append((case, forked(lambda: first_uses(codes, interval))))
for started in running:
    finish(*started)
print(json.dumps(failed))
"""


def failures_in_forks(cases, processes):
    environment = dict(os.environ, OPENBLAS_NUM_THREADS="1")
    run = child_process.run([sys.executable, "-c", RUNNER, json.dumps(cases), str(processes)],
                            capture_output=True, text=True, env=environment)

    assert run.returncode == 0, run.stderr[-3000:]
    return json.loads(run.stdout)


def test_threads_that_first_import_and_use_the_package_at_once_all_succeed():
    pairs = [[f"import hadrel.{first}", f"import hadrel.{second}"]
             for first, second in itertools.combinations(MODULES, 2)]
    cases = [(codes, interval) for interval in (0, 1e-6) for codes in pairs + [FIRST_REQUESTS]]
    assert failures_in_forks(cases, 4) == {}


def test_the_package_loads_importlib_whole_before_its_modules_execute():
    # Without site, nothing has imported importlib when the package is first imported, as in a fresh
    # virtual environment; two threads that first import the package's modules then meet in importlib's
    # first import unless the package has made it before.
    code = """
import sys
assert "importlib" not in sys.modules
import hadrel
print(sys.modules["importlib._bootstrap"] is sys.modules["_frozen_importlib"])
"""
    environment = dict(os.environ, PYTHONPATH=os.pathsep.join(path for path in sys.path if path))
    run = child_process.run([sys.executable, "-S", "-c", code], capture_output=True, text=True, env=environment)
    assert (run.returncode, run.stdout, run.stderr) == (0, "True\n", "")


# What the threads of the child scripts below share: what an import gave, whether
# `waiting` waits for a module's import lock that `holding` holds, and waits that
# give up once the other threads make no progress.
THREAD_HELPERS = child_process.PROGRESS_WAITS + r"""
import sys

def imported(name, importing=__import__):
    try:
        importing(name)
        return "imported"
    except BaseException as error:
        return f"{type(error).__name__}: {error}"

def waits_on(waiting, holding):
    frame = sys._current_frames().get(waiting.ident)
    while frame is not None:
        lock = frame.f_locals.get("self") if frame.f_code.co_name == "acquire" else None
        if getattr(lock, "owner", None) == holding.ident:
            return True
        frame = frame.f_back
    return False
"""

# Two threads in a new interpreter without site, where nothing has imported importlib yet, ordered as
# a slow disk orders them. The first thread imports a module, and with it the package, whose start-up
# imports importlib: an audit hook holds it in its read of importlib's code until the second thread,
# which imports another module meanwhile, lists importlib's folder (to find a submodule of the half-made
# importlib), or waits for an import that the first thread holds. The second thread is then held in
# that listing until the first has run importlib's own body. Prints how each thread was let go and what
# each import gave, then what a later import_module gives.
HELD_IN_IMPORTLIB = THREAD_HELPERS + r"""
import os, sys, threading, time

assert "importlib" not in sys.modules
first_module, second_module = sys.argv[1:]
folder = os.path.join(os.path.dirname(os.__file__), "importlib")
held, listed, body_started, body_went_on = (threading.Event() for _ in range(4))
let_go, results = [], {}

first = threading.Thread(target=lambda: results.update({first_module: imported(first_module)}))
second = threading.Thread(target=lambda: results.update({second_module: imported(second_module)}))

# Holds this thread until `ready()`, or until the other thread waits for it (or the others stall).
def held_until(ready, what, other, other_name):
    stalled = stall_watch()
    while not ready():
        time.sleep(0.001)
        if waits_on(other, threading.current_thread()):
            return let_go.append(f"the {other_name} thread waited")
        if stalled():
            return let_go.append(f"time-out before {what}")
    let_go.append(what)

def reads_importlib_init(path):
    return (isinstance(path, str) and os.path.basename(path).startswith("__init__.")
            and folder in (os.path.dirname(path), os.path.dirname(os.path.dirname(path))))

def hook(event, args):
    thread = threading.current_thread()
    if thread is first:
        if event == "open" and not held.is_set() and reads_importlib_init(args[0]):
            held.set()
            held_until(listed.is_set, "the second thread listed importlib", second, "second")
        elif body_started.is_set():
            body_went_on.set()
        elif event == "exec" and os.path.dirname(getattr(args[0], "co_filename", "")) == folder:
            body_started.set()
    elif thread is second and event == "os.listdir" and args[0] == folder and not listed.is_set():
        listed.set()
        # The first thread's next audit event is an import that importlib's body makes; where the body
        # imports nothing new, it runs to its end unseen and then waits for the import system's lock,
        # which this thread's search for a module holds.
        held_until(lambda: body_went_on.is_set() or hasattr(sys.modules["importlib"], "reload"),
                   "the first thread ran importlib's body", first, "first")

sys.addaudithook(hook)
first.start()
wait_for(held)
second.start()
first.join()
second.join()
results["later import_module"] = imported("json", lambda name: __import__("importlib").import_module(name))
import json
print(json.dumps([let_go, results]))
"""


def test_a_module_waits_for_the_package_start_up_that_another_thread_executes():
    environment = dict(os.environ, PYTHONPATH=os.pathsep.join(path for path in sys.path if path))
    run = child_process.run([sys.executable, "-S", "-c", HELD_IN_IMPORTLIB, "hadrel.core", "hadrel.views"],
                            capture_output=True, text=True, env=environment)

    assert run.returncode == 0, run.stderr[-3000:]
    let_go, results = json.loads(run.stdout)
    forced = (["the second thread waited"],
              ["the second thread listed importlib", "the first thread ran importlib's body"])
    if let_go not in forced and sys.version_info >= (3, 14):
        pytest.skip(f"this Python's imports cannot be held in that order: {let_go}")
    assert let_go in forced
    assert results == {"hadrel.core": "imported", "hadrel.views": "imported", "later import_module": "imported"}



# Threads in a new interpreter without site. The first imports the package; an audit hook holds its
# start-up at the import of importlib until every thread that imports a module of the package meanwhile
# waits for it, and then makes that start-up fail, as an interrupt or an import hook may. Where the
# start-up is to fail again, a profile hook lets the last waiting thread return from its wait first and
# holds it there until the first has imported the package anew; that start-up is held and fails alike,
# and the last one goes on. Prints what each import gave, how each thread was let go, and
# what the package's modules then serve.
START_UP_FAILS = THREAD_HELPERS + r"""
import os, sys, threading, time

assert "importlib" not in sys.modules
failures, modules = int(sys.argv[1]), sys.argv[2:]
results, let_go, start_ups, refused = {}, [], [], []

def waiting_import(name):
    sys.setprofile(profile)
    results[name] = imported(name)

package = threading.Thread(target=lambda: results.update(hadrel=imported("hadrel")), name="package")
waiting = [threading.Thread(target=waiting_import, args=(name,), name=name) for name in modules]
last = waiting[-1]
returned = threading.Event()
in_start_up = threading.Event()

def held_until(ready, what):
    stalled = stall_watch()
    while not ready():
        if stalled():
            return let_go.append(f"stalled before {what}")
        time.sleep(0.001)
    let_go.append(what)

# Whether every other waiting thread waits for `thread`, or is done.
def others_wait_on(thread):
    return all(waits_on(other, thread) or other.name in results for other in waiting if other is not thread)

def hook(event, args):
    thread = threading.current_thread()
    if event == "import" and args[0] == "importlib" and thread in (package, *waiting):
        start_ups.append(thread)
        in_start_up.set()
        if len(start_ups) <= failures:
            held_until(lambda: others_wait_on(thread), f"start-up {len(start_ups)}: the others waited")
            refused.append(thread)
            raise ImportError("start-up refused")

# As a waiting thread returns from its wait for a start-up that failed, where the next is to fail too:
# the last is held until that start-up has begun, the others until the last has returned.
def profile(frame, event, arg):
    if (event == "return" and frame.f_code.co_name == "_lock_unlock_module"
            and len(refused) == len(start_ups) and 0 < len(refused) < failures):
        began = len(start_ups)
        if threading.current_thread() is last:
            returned.set()
            held_until(lambda: len(start_ups) > began, f"start-up {began + 1} began")
        else:
            held_until(returned.is_set, f"{modules[-1]} returned from its wait")

sys.addaudithook(hook)
package.start()
wait_for(in_start_up)
for thread in waiting:
    thread.start()
for thread in (package, *waiting):
    thread.join()
results["let go"] = let_go
results["start-ups by"] = [thread.name for thread in start_ups]

# What `code` gives once the waiting threads' modules are imported again.
def served(code):
    scope = {"sys": sys}
    try:
        exec("import " + ", ".join(modules), scope)
        return eval(code, scope)
    except Exception as error:
        return f"{type(error).__name__}: {error}"

results["served"] = [served(f"{name} is sys.modules[{name!r}]") for name in modules]
results["served"].append(served("str(hadrel.errors.UserError('no'))"))
import json
print(json.dumps(results))
"""

REFUSED = "ImportError: start-up refused"


@pytest.mark.parametrize("modules, results", [
    (["hadrel.errors"],
     {"hadrel": REFUSED, "hadrel.errors": "imported", "start-ups by": ["package", "hadrel.errors"],
      "let go": ["start-up 1: the others waited"]}),
    # The start-up that the first waiting module imports anew fails too, while the second waits for it.
    (["hadrel.core", "hadrel.errors"],
     {"hadrel": REFUSED, "hadrel.core": REFUSED, "hadrel.errors": "imported",
      "start-ups by": ["package", "hadrel.core", "hadrel.errors"],
      "let go": ["start-up 1: the others waited", "hadrel.errors returned from its wait", "start-up 2 began",
                 "start-up 2: the others waited"]}),
], ids=["fails once", "fails again"])
def test_a_module_waiting_for_a_package_start_up_that_fails_in_another_thread_imports(modules, results):
    """The failure is the other thread's: the waiting import goes on as one begun after it, which
    imports the package itself, rather than fail with the KeyError of a package gone from sys.modules
    or run its body on a package that then fails; one that begins the package's start-up itself fails
    with that start-up's error."""
    environment = dict(os.environ, PYTHONPATH=os.pathsep.join(path for path in sys.path if path))
    run = child_process.run([sys.executable, "-S", "-c", START_UP_FAILS, str(len(modules)), *modules],
                            capture_output=True, text=True, env=environment)
    assert run.returncode == 0, run.stderr[-3000:]
    printed = json.loads(run.stdout)
    if any(what.startswith("time-out") for what in printed["let go"]) and sys.version_info >= (3, 14):
        pytest.skip(f"this Python's imports cannot be held in that order: {printed['let go']}")
    assert printed == {**results, "served": [True] * len(modules) + ["no"]}
