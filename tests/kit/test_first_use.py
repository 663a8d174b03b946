"""Two threads that reach an object the modules make for the process, at once.

Whatever the modules make by calling Python code (an import, a tuple whose
allocation may run a collection and so the collector's callbacks) must never be
made while a lock of the C++ runtime is held: that code may let the GIL go, and
a second thread that then waits on the lock holding the GIL never lets the
first one finish. Each case runs in a new interpreter, where nothing has been
made yet: the first thread naps once, as app code may, inside the first making
of one such object, and starts the second thread as it naps; both calls must
finish: a hang fails the test once the child shows no progress. The nap writes a
mark, which the test asserts wherever the nap must run: a case that never napped
would check nothing.

On 3.11 a collection runs inside the allocation that makes it due; from 3.12 it
waits for the interpreter's loop, so there the cases that nap in a collection
only check that the calls finish.
"""
import sys

import pytest
import hadrel_test_child_process as child_process

# The first thread (the main one) arms the napper just before the package
# reaches the object: an import of the named module then naps, or the first
# allocation of a tracked object runs a collection, whose callback naps. Only
# the first nap counts: it writes a mark of the thread and of where it napped,
# and it starts the second thread.
NAPPER = r'''
import builtins, gc, os, sys, threading, time

NAP = 0.3
THRESHOLDS = gc.get_threshold()
napper = {"armed": False, "napped": False, "importing": None, "passing": 0}
kept = []
finished = []

def inside_call(frame):
    while frame is not None and frame.f_code is not call.__code__:
        frame = frame.f_back
    return frame is not None

def nap():
    if napper["armed"] and not napper["napped"] and threading.current_thread() is threading.main_thread():
        napper["napped"] = True
        gc.set_threshold(*THRESHOLDS)
        where = "inside call()" if inside_call(sys._getframe()) else "outside call()"
        os.write(1, f"the first thread napped {where}\n".encode())
        second.start()
        time.sleep(NAP)

real_import = builtins.__import__

def napping_import(name, *args, **kwargs):
    if napper["importing"] in (None, name):
        nap()
    return real_import(name, *args, **kwargs)

builtins.__import__ = napping_import

class Counted:
    """A tracked object, made to raise the collector's count, and kept."""

def raise_count():
    # A collection runs at the allocation of a tracked object that takes the
    # count of those made since the last collection above the threshold (1,
    # while armed): the count is raised well above it, so that what is freed
    # until the next allocation does not put the collection off.
    kept.extend([Counted() for _ in range(8)])

def collected(phase, info):
    if not napper["armed"] or napper["napped"]:
        return
    if phase == "start" and napper["passing"]:
        napper["passing"] -= 1
    elif phase == "start":
        nap()
    else:
        raise_count()

gc.callbacks.append(collected)

def arming():
    if napper["armed"] or threading.current_thread() is not threading.main_thread():
        return False
    napper["armed"] = True
    gc.set_threshold(10**6)
    return True

def arm_import(name):
    """Naps at the next import of `name`, and at no collection before it."""
    if arming():
        napper["importing"] = name

def drain():
    # A free list hands out an object without an allocation, so without a
    # collection: those of tuples are emptied (what they held is kept), those
    # of dicts and lists filled, so that the first use's own tuples, of
    # whatever size, are allocated, and the dicts and lists made on the way to
    # it are not.
    filled = [[{} for _ in range(8)], [[] for _ in range(8)]]
    for size in range(1, 20):
        kept.extend([tuple(range(size)) for _ in range(2100)])

def arm_collection(passing=0):
    """Naps in the collection that the next allocation of a tracked object
    runs, or the one after `passing` more: whatever the first use allocates
    first, and however many objects are freed before. The collector is off
    while the napper sets itself, so that the threshold is set before the
    drain, which then empties the free list that the argument tuple of
    set_threshold() went back to."""
    if arming():
        napper["passing"] = passing
        gc.disable()
        gc.set_threshold(1)
        drain()
        raise_count()
        gc.enable()

def arm_at_body(qualname, passing=0):
    """arm_collection() as the package function `qualname` enters its C++ body."""
    napper["body"], napper["passing"] = qualname, passing
    sys.setprofile(arm_on_body)

def arm_on_body(frame, event, arg):
    if event == "c_call" and frame.f_code.co_qualname == napper["body"]:
        sys.setprofile(None)
        arm_collection(napper["passing"])
'''

# Follows a case's code, which defines call(). FIRST becomes the line that arms
# the napper in the first thread, or nothing where the case's app code arms it,
# from a hook that the package calls just before it makes the object.
BOTH_THREADS = r'''
def run(name):
    call()
    finished.append(name)

second = threading.Thread(target=run, args=("second",))
FIRST
run("first")
sys.setprofile(None)
napper["armed"] = False
gc.set_threshold(*THRESHOLDS)
if not napper["napped"]:
    second.start()
second.join()
print(*sorted(finished))
'''

FORM = """
from munch import Munch
from hadrel.parametrization import *

def call():
    Form()._generate(Munch(a=1, b=""), 1, "x", 1)
"""

EQUALITY_FORM = FORM + """
class Form(Parametrization):
    a = NumberField("A")
    b = TextField("B", visible=IsEqual(Lookup("a"), 1))
"""

# Once its names are made, the constructor allocates no tracked object for an
# icon that it knows; one that it does not know makes it warn, which does, so
# that the call naps there too.
MAP_POINT = """
import warnings
from hadrel.views import MapPoint

warnings.simplefilter("ignore")

def call():
    MapPoint(1, 2, icon="unknown")
"""

MAP_LINE = """
from hadrel.views import MapPoint, MapPolyline, MapResult

def call():
    MapResult([MapPolyline(MapPoint(0, 0), MapPoint(1, 1))])._serialize()
"""

# Each case: the code that defines call(), and how the first thread arms the
# napper. The comment names what the call makes on first use.
CASES = {
    # is_date: the date type, from datetime
    "table cell date type": ("""
import datetime
from hadrel.views import TableCell

def call():
    TableCell(datetime.date(2024, 1, 2))._serialize()
""", "arm_import('datetime')"),
    # document_text: the encoder's default, from operator
    "SCIA document encoder": ("""
from hadrel.external.scia.scia import Model

def call():
    Model()._serialize()
""", "arm_import('operator')"),
    # is_instance: ABCMeta from abc, then _abc_instancecheck from _abc
    "visibility operand ABC type": (EQUALITY_FORM, "arm_import('abc')"),
    "visibility operand ABC check": (EQUALITY_FORM, "arm_import('_abc')"),
    # call_callback's keyword names: an options callback is tested for truth, then called
    "callback keywords": (FORM + """
class Options:
    def __bool__(self):
        arm_collection()
        return True

    def __call__(self, **kwargs):
        return ["x"]

class Form(Parametrization):
    b = OptionField("B", Options())
""", ""),
    # call_with_context's keyword names: an option's own _is_visible, read, then called
    "context keywords": (FORM + """
class Option(OptionListElement):
    def __getattribute__(self, name):
        value = super().__getattribute__(name)
        if name == "_is_visible":
            arm_collection()
        return value

    def _is_visible(self, params, **kwargs):
        return True

class Form(Parametrization):
    b = OptionField("B", [Option("x")])
""", ""),
    # evaluate_select_field's keyword names
    "select field keywords": (FORM + """
class Form(Parametrization):
    b = OptionField("B", ["x"])
""", "arm_at_body('_SelectField._generate')"),
    # handle_bound's keyword names: the field's _handle_min_constraint, read, then run
    "bound keywords": (FORM + """
class Number(NumberField):
    def __getattribute__(self, name):
        value = super().__getattribute__(name)
        if name == "_handle_min_constraint":
            arm_collection()
        return value

class Form(Parametrization):
    a = Number("A", min=0)
""", ""),
    # default_evaluation's keyword names
    "field evaluation keywords": (FORM + """
class Form(Parametrization):
    b = TextField("B")
""", "arm_at_body('TextField._generate')"),
    # element_definition's and element_evaluation's keyword names: the form's element, read, then asked
    "form definition keywords": ("""
from hadrel.parametrization import Parametrization, TextField

class Form(Parametrization):
    b = TextField("B")

    def __getattribute__(self, name):
        value = super().__getattribute__(name)
        if name == "b":
            arm_collection()
        return value

def call():
    Form()._generate_entity_type()
""", ""),
    "form evaluation keywords": (FORM + """
class Form(Parametrization):
    b = TextField("B")

    def __getattribute__(self, name):
        value = super().__getattribute__(name)
        if name == "b":
            arm_collection()
        return value
""", ""),
    # read_into's keyword names: the stored type, read, then its reader called
    "stored value reader keywords": ("""
from hadrel.parametrization import _deserialize_params

class Description(dict):
    def __getitem__(self, key):
        value = dict.__getitem__(self, key)
        arm_collection()
        return value

def call():
    _deserialize_params({"a": Description(type="date")}, {"a": "2024-01-02"})
""", ""),
    # the multi-select geometry field's constructor, whose keyword names are a tuple of 7
    "multi-select geometry field constructor": ("""
from hadrel.parametrization import GeometryMultiSelectField

def call():
    GeometryMultiSelectField("G")
""", "arm_at_body('GeometryMultiSelectField.__init__')"),
    # MapPoint.__init__: the icon names (44), then the size names (3)
    "map point icons": (MAP_POINT, "arm_at_body('MapPoint.__init__')"),
    "map point sizes": (MAP_POINT, "arm_at_body('MapPoint.__init__', passing=1)"),
    # stroke_and_fill: the line style names (4), then the area style names (5)
    "map line style names": (MAP_LINE, "arm_at_body('MapPolyline._geojson_properties')"),
    "map area style names": (MAP_LINE, "arm_at_body('MapPolyline._geojson_properties', passing=1)"),
}


def run_child(script):
    """The run of `script` in a new interpreter, which must end: a hang fails the test."""
    return child_process.run([sys.executable, "-c", script], capture_output=True, text=True)


NAPPED = "the first thread napped inside call()"


@pytest.mark.parametrize("case", CASES)
def test_two_threads_that_reach_a_first_use_at_once_both_finish(case):
    code, first = CASES[case]
    run = run_child(NAPPER + code + BOTH_THREADS.replace("FIRST", first))
    *naps, finished = run.stdout.splitlines() or [""]
    assert (run.returncode, finished, run.stderr) == (0, "first second", "")
    # Only on 3.11 does a collection run inside the allocation; an import that a
    # module makes when it executes is not made in the call at all.
    if sys.version_info < (3, 12) and not first.startswith("arm_import"):
        assert naps == [NAPPED]
    else:
        assert naps in ([], [NAPPED])


# A daemon thread blocked for good in app code inside _serialize: in the import
# wrapper at the call's first import (that of the encoder's default, where the
# default is made on first use), or, where the call imports nothing, in the
# project data's own _serialize, which the encoder calls. While the interpreter
# clears sys.modules at exit, an object held by a module of its own (whose
# entry comes before those of the modules it needs) serializes the same model.
EXIT = r'''
import sys, types
sys.modules["held_at_exit"] = types.ModuleType("held_at_exit")
import builtins, json, operator, os, threading  # json and operator: what _serialize imports
from hadrel.external.scia.scia import Model

never, blocked = threading.Event(), threading.Event()

def block_the_daemon():
    if threading.current_thread() is daemon:
        blocked.set()
        never.wait()

def blocking_import(name, *args, real_import=builtins.__import__, **kwargs):
    block_the_daemon()
    return real_import(name, *args, **kwargs)

class ProjectData:
    def _serialize(self):
        block_the_daemon()
        return {"ProjectData": {"object_id": 1, "name": "exit"}}

class SerializesAtExit:
    def __init__(self, model):
        self.model = model

    def __del__(self, write=os.write):
        self.model._serialize()
        write(1, b"serialized at exit\n")

model = Model(project_data=ProjectData())
builtins.__import__ = blocking_import
daemon = threading.Thread(target=model._serialize, daemon=True)
daemon.start()
blocked.wait()
sys.modules["held_at_exit"].serializes_at_exit = SerializesAtExit(model)
'''


def test_a_daemon_thread_blocked_in_a_first_use_leaves_the_exit_free():
    run = run_child(EXIT)
    assert (run.returncode, run.stdout, run.stderr) == (0, "serialized at exit\n", "")
