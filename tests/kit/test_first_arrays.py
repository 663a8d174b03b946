"""The first numpy array that a module makes, while app code runs inside its making.

A module's first array looks numpy up, which runs the import machinery and so
app code (an import hook). No C++ lock may be held meanwhile: the same thread
making the same first array again from that hook, or a thread stopped inside
the look-up for good, would wait on it forever. Each case runs in a new
interpreter; a hang fails the test once the child shows no progress.
"""
import sys

import pytest
import hadrel_test_child_process as child_process

# Each case defines call(), a package call whose first array is the module's
# first, and seen(result), what the arrays of its result hold. The libraries
# it uses are imported ahead, as an app has them, so that the only look-ups of
# numpy during call() are the package's own.
CASES = {
    "polygon mesh": """
import mapbox_earcut, shapely, trimesh, trimesh.creation
from hadrel.geometry import Point, Polygon

def call():
    return Polygon([Point(0, 0, 1), Point(4, 0, 2), Point(4, 3, 3), Point(0, 3)])._to_trimesh()

def seen(mesh):
    return mesh.vertices.tolist(), mesh.faces.tolist()
""",
    "output tables": """
from hadrel.external.zezevuzadudu import _ParserV19

TEXT = "".join(line + "\\n" for line in [
    "[T]", "[TABLE]", "[COLUMN INDICATION]", "A", "B", "[END OF COLUMN INDICATION]",
    "[DATA]", "1 2.5", "-3 4", "[END OF DATA]", "[END OF TABLE]", "[END OF T]"])

def call():
    return _ParserV19._parse_tables(TEXT)["T"]

def seen(frame):
    return [str(dtype) for dtype in frame.dtypes], frame.values.tolist()
""",
    "cone chart": """
from hadrel.geo import GEFData

class Axes:
    # Takes every call and item of a matplotlib axes; keeps the arrays plotted.
    def __init__(self, plotted):
        self.plotted = plotted

    def __getattr__(self, name):
        return Axes(self.plotted) if name != "plot" else lambda *lines, **style: self.plotted.extend(lines)

    def __call__(self, *args, **kwargs):
        return self

    def __getitem__(self, key):
        return self

SOUNDING = GEFData({"headers": {"name": "S1", "ground_level_wrt_reference": 1000, "max_measurement_depth_wrt_reference": -20000,
                                "height_system": "NAP"},
                    "measurement_data": {"elevation": [1000, -5000, -20000], "qc": [1.0, 12.5, 40.0],
                                         "Rf": [0.05, 0.01, 0.004]}})

def call():
    plotted = []
    SOUNDING.get_cone_visualization(Axes(plotted))
    return plotted

def seen(plotted):
    return [(line.dtype.str, line.tolist()) for line in plotted]
""",
    "geometry file": """
import base64, json, struct
import trimesh, trimesh.exchange.gltf, trimesh.path, trimesh.path.entities, trimesh.points, trimesh.visual
from hadrel.core import File
from hadrel.external.dynamo import convert_geometry_to_glb

def packed(code, *values):
    return base64.b64encode(struct.pack(f"<{len(values)}{code}", *values)).decode()

GEOMETRY = json.dumps([{"Id": "a", "GeometryEntries": [{
    "TriangleVertices": packed("f", 0, 0, 0, 1, 0, 0, 0, 1, 0), "TriangleNormals": packed("f", *[0, 0, 1] * 3),
    "TriangleVertexColors": packed("I", *[0xFF0080FF] * 3),
    "LineStripVertices": packed("f", 0, 0, 9, 1, 0, 9), "LineStripCounts": packed("I", 2),
    "LineStripColors": packed("I", 0xFF0000C8, 0xFF0000C8),
    "PointVertices": packed("f", 7, 8, 9), "PointVertexColors": packed("I", 0x04030201)}]}]).encode()

def call():
    return convert_geometry_to_glb(File.from_data(GEOMETRY))

def seen(glb):
    return glb.getvalue_binary()
""",
}

# Hooks the first look-up of numpy during the first call(): the hook makes the
# same first array again, on the same thread or on another one that it waits
# for, before the look-up goes on. The results of both calls must be those of a
# later call. A module that looks numpy up when it executes looks nothing up in
# call(), and the hook then has nothing to hook.
HOOKED_LOOK_UP = r'''
import builtins, threading
results = {}
hook = {"armed": False}

def call_again():
    results["inner"] = call()

def hooked_import(name, *args, real_import=builtins.__import__, **kwargs):
    if hook["armed"] and name.partition(".")[0] == "numpy":
        hook["armed"] = False
        AGAIN
    return real_import(name, *args, **kwargs)

builtins.__import__ = hooked_import
hook["armed"] = True
results["outer"] = call()
hook["armed"] = False
print(all(seen(result) == seen(call()) for result in results.values()))
'''
AGAIN = {
    "same thread": "call_again()",
    "another thread": "again = threading.Thread(target=call_again); again.start(); again.join()",
}

# A daemon thread blocked for good in app code inside the first call's first
# look-up of numpy (where the call looks numpy up at all). While the
# interpreter clears sys.modules at exit, an object held by a module of its own
# (whose entry comes before those of the modules it needs) makes the same call.
STOPPED_LOOK_UP = r'''
import builtins, os, threading
never, blocked = threading.Event(), threading.Event()

def blocking_import(name, *args, real_import=builtins.__import__, **kwargs):
    if threading.current_thread() is daemon and name.partition(".")[0] == "numpy":
        blocked.set()
        never.wait()
    return real_import(name, *args, **kwargs)

class CallsAtExit:
    def __del__(self, write=os.write):
        call()
        write(1, b"called at exit\n")

builtins.__import__ = blocking_import
daemon = threading.Thread(target=call, daemon=True)
daemon.start()
while daemon.is_alive() and not blocked.wait(0.01):
    pass
sys.modules["held_at_exit"].calls_at_exit = CallsAtExit()
'''


def run_child(script):
    """The run of `script` in a new interpreter, which must end: a hang fails the test."""
    return child_process.run([sys.executable, "-c", script], capture_output=True, text=True)


@pytest.mark.parametrize("again", AGAIN)
@pytest.mark.parametrize("case", CASES)
def test_an_import_hook_that_makes_the_first_array_again_lets_both_finish(case, again):
    run = run_child(CASES[case] + HOOKED_LOOK_UP.replace("AGAIN", AGAIN[again]))
    assert (run.returncode, run.stdout, run.stderr) == (0, "True\n", "")


# Not the geometry file: the File that it makes registers a weakref.finalize, whose
# first use imports atexit from the standard library's own code, as it would for an app.
@pytest.mark.parametrize("case", ["polygon mesh", "output tables", "cone chart"])
def test_a_daemon_thread_stopped_in_the_first_look_up_leaves_the_exit_free(case):
    held = 'import sys, types\nsys.modules["held_at_exit"] = types.ModuleType("held_at_exit")\n'
    run = run_child(held + CASES[case] + STOPPED_LOOK_UP)
    assert (run.returncode, run.stdout, run.stderr) == (0, "called at exit\n", "")


@pytest.mark.parametrize("module", ["hadrel.geometry", "hadrel.external.dynamo"])
def test_a_module_that_makes_arrays_on_call_does_not_import_numpy_when_it_is_imported(module):
    run = run_child(f"import sys, {module}\nprint(sorted(name for name in sys.modules if name.startswith('numpy')))")
    assert (run.returncode, run.stdout, run.stderr) == (0, "[]\n", "")
