"""Module names read at call time: a module's own from itself, so a rebinding wins; another module's from
the module that sys.modules holds, so a stand-in wins too, and from a module kept of each name at teardown."""
import builtins
import sys
import threading
import time
import types
from unittest import mock

import pytest
from hadrel_test_child_process import printed_in_child

import hadrel._kit as probe
from hadrel.core import _Context
from hadrel.geometry import Point, Polygon
from hadrel.parametrization import NumberField
from hadrel.platform_api import _API
from hadrel.views import DataGroup, DataItem, DataResult, TableResult


@pytest.mark.parametrize("stand_in", [None, types.ModuleType("hadrel._kit")], ids=["alone", "beside a stand-in"])
def test_a_rebinding_of_the_module_attribute_is_seen(monkeypatch, stand_in):
    if stand_in:
        monkeypatch.setitem(sys.modules, "hadrel._kit", stand_in)
    assert probe.read_target() is probe.target
    replacement = object()
    monkeypatch.setattr(probe, "target", replacement)
    assert probe.read_target() is replacement
    assert probe.read_name("hadrel._kit", "target") is replacement


# Calls whose module reads names of its own, by the name of that module.
OWN_NAMES = {
    "hadrel.views": lambda: DataResult(DataGroup(DataItem("Width", 2.5, number_of_decimals=1)))._serialize(),
    "hadrel.parametrization": lambda: NumberField("L", default=1)._generate_entity_type("length"),
}


@pytest.mark.parametrize("module, call", OWN_NAMES.items(), ids=OWN_NAMES)
def test_a_modules_own_names_are_read_from_itself_whatever_sys_modules_holds(module, call):
    """As a Python module's functions read their globals: a test that fakes the
    module for other code leaves the module's own calls as they were. The
    package's modules share one library, so a name of the module read at run
    time is the module's own read too, whichever module's code asks."""
    made = call()
    stand_in = types.ModuleType(module)
    stand_in.marker = object()
    with mock.patch.dict(sys.modules, {module: stand_in}):
        assert call() == made
        with pytest.raises(AttributeError, match="marker"):
            probe.read_name(module, "marker")



@pytest.mark.parametrize("module, call", OWN_NAMES.items(), ids=OWN_NAMES)
def test_a_modules_own_names_are_read_from_its_dict_whatever_its_class(monkeypatch, module, call):
    """As a Python function reads its globals: what a module subclass serves through its class (a
    property, an attribute hook) serves other code, never the module's own calls."""
    made = call()
    reads = []

    class Shim(types.ModuleType):
        def __getattribute__(self, name):
            reads.append(name)
            return super().__getattribute__(name)

    monkeypatch.setattr(sys.modules[module], "__class__", Shim)
    assert call() == made
    assert reads == []
    sys.modules[module].__name__
    assert reads == ["__name__"]

def test_a_thread_reads_its_modules_own_names_while_another_fakes_that_module():
    def call():
        return OWN_NAMES["hadrel.views"]()

    made = call()
    real, stand_in = sys.modules["hadrel.views"], types.ModuleType("hadrel.views")
    done = threading.Event()

    def fake_the_module():
        # One entry swapped at a time (a copy of the whole of sys.modules put back
        # would leave it empty for a moment, for every thread), with the GIL let go
        # while the stand-in is there, as a test's code lets it go when it waits.
        while not done.is_set():
            sys.modules["hadrel.views"] = stand_in
            time.sleep(0)
            sys.modules["hadrel.views"] = real

    faker = threading.Thread(target=fake_the_module)
    faker.start()
    try:
        calls = [(call(), sys.modules["hadrel.views"] is stand_in) for _ in range(500)]
    finally:
        done.set()
        faker.join()
        sys.modules["hadrel.views"] = real
    assert [result for result, _ in calls] == [made] * len(calls) and any(faked for _, faked in calls)


def test_a_client_discarded_while_a_stand_in_holds_its_modules_place_clears_the_cache(monkeypatch):
    unraisable = []
    monkeypatch.setattr(sys, "unraisablehook", unraisable.append)
    _Context.api_local_cache["key"] = "value"
    with mock.patch.dict(sys.modules, {"hadrel.platform_api": types.ModuleType("hadrel.platform_api")}):
        _API("t", "https://x/api/")
    assert (unraisable, dict(_Context.api_local_cache)) == ([], {})


def test_names_chosen_at_run_time_are_read_from_the_module_named_at_each_call():
    # Short names made at each call may share one address: each read still
    # follows the name's text.
    import json
    import math
    for _ in range(3):
        assert probe.read_name("json", "dumps") is json.dumps
        assert probe.read_name("math", "pi") == math.pi


def test_names_are_readable_while_the_module_loads():
    # The module was not yet importable when this was read.
    assert probe.read_while_loading is probe.target


def test_what_a_module_makes_when_it_executes_may_use_the_packages_shared_state():
    assert probe.made_with_shared_state == 1


def test_a_missing_name_fails_as_a_python_attribute_read(monkeypatch):
    monkeypatch.delattr(probe, "target")
    with pytest.raises(AttributeError) as from_python:
        probe.target
    for read in (probe.read_target, lambda: probe.read_name("hadrel._kit", "target")):
        with pytest.raises(AttributeError) as from_kit:
            read()
        assert str(from_kit.value) == str(from_python.value)


def test_another_module_is_read_from_what_sys_modules_holds(monkeypatch):
    """Read from the module that sys.modules holds under its name, with no import:
    a rebinding of its names is seen, its own __getattr__ answers, and another
    module put there is read while it is there."""
    first = types.ModuleType("hadrel_test_names")
    first.value = "first"
    first.__getattr__ = lambda name: f"lazy {name}"
    monkeypatch.setitem(sys.modules, "hadrel_test_names", first)
    assert probe.read_name("hadrel_test_names", "value") == "first"

    monkeypatch.setattr(first, "value", "rebound")
    second = types.ModuleType("hadrel_test_names")
    second.value = "second"
    second.__getattr__ = lambda name: f"second's {name}"
    reads = {}
    for entry in (second, first):
        monkeypatch.setitem(sys.modules, "hadrel_test_names", entry)
        imports = []
        real_import = builtins.__import__
        builtins.__import__ = lambda name, *args, **kwargs: (imports.append(name), real_import(name, *args, **kwargs))[1]
        try:
            read = probe.read_name("hadrel_test_names", "value"), probe.read_name("hadrel_test_names", "other")
        finally:
            builtins.__import__ = real_import
        reads[entry.value] = (read, imports)
    assert reads == {"second": (("second", "second's other"), []), "rebound": (("rebound", "lazy other"), [])}


def import_error(name):
    try:
        __import__(name)
    except ImportError as error:
        return type(error), str(error), error.name
    raise AssertionError(f"{name} was imported")


# Reads of a module, each by the name of the module it reads.
READS_OF_A_MODULE = {
    "probe": ("colorsys", lambda: probe.read_name("colorsys", "rgb_to_hsv")),
    "geometry": ("shapely", lambda: Polygon([Point(0, 0), Point(1, 0), Point(0, 1)])._to_trimesh()),
}


@pytest.mark.parametrize("module, read", READS_OF_A_MODULE.values(), ids=READS_OF_A_MODULE)
def test_none_in_sys_modules_fails_the_read_as_it_fails_an_import(module, read):
    """None in sys.modules is how a test says that a module is not installed,
    whether or not an earlier call read the module."""
    read()
    with mock.patch.dict(sys.modules, {module: None}):
        with pytest.raises(ImportError) as failed:
            read()
        assert (type(failed.value), str(failed.value), failed.value.name) == import_error(module)
    read()


def test_an_optional_module_set_to_none_is_not_installed():
    import pandas

    frame = pandas.DataFrame({"a": [1], "b": [2]})
    assert TableResult(frame).data == [[1, 2]]
    with mock.patch.dict(sys.modules, {"pandas": None}):
        assert TableResult(frame).data is frame
    assert TableResult(frame).data == [[1, 2]]


def test_the_kept_module_serves_for_none_only_once_the_interpreter_is_finalizing():
    """At exit, before finalizing, None in sys.modules still fails a read; once the
    interpreter finalizes and sets the entries to None, a finalizer's read is served
    by the module read before."""
    printed = printed_in_child(
        "import atexit, sys, types\n"
        "import hadrel._kit as probe\n"
        "from hadrel.geometry import Point, Polygon\n"
        "poly = Polygon([Point(0, 0), Point(1, 0), Point(0, 1)])\n"
        "poly._to_trimesh()\n"
        "print(probe.read_name('shapely', '__name__'))\n"
        "def at_exit():\n"
        "    sys.modules['shapely'] = None\n"
        "    for read in (poly._to_trimesh, lambda: probe.read_name('shapely', '__name__')):\n"
        "        try:\n"
        "            read()\n"
        "        except ModuleNotFoundError as error:\n"
        "            print('at exit:', error)\n"
        "atexit.register(at_exit)\n"
        "class Last:\n"
        "    def __del__(self, read_name=probe.read_name):\n"
        "        print('finalizing:', read_name('shapely', '__name__'))\n"
        "holder = types.ModuleType('holder'); sys.modules['holder'] = holder; holder.last = Last(); del holder\n")
    assert printed == ("shapely\n" + "at exit: import of shapely halted; None in sys.modules\n" * 2
                       + "finalizing: shapely\n")


def test_a_module_subclass_is_read_as_an_attribute_read_reads_it(monkeypatch):
    class Shim(types.ModuleType):
        @property
        def value(self):
            return "from the class"

    shim = Shim("hadrel_test_shim")
    vars(shim).update(value="from the dict", plain="plain")
    monkeypatch.setitem(sys.modules, shim.__name__, shim)
    read = [probe.read_name(shim.__name__, name) for name in ("value", "plain")]
    assert read == [shim.value, shim.plain] == ["from the class", "plain"]


# A stand-in that a test puts in sys.modules around the package's first read of
# a module, in a new interpreter where nothing has read it yet: the package uses
# the stand-in while it is there, and the real module once it is gone.
STAND_INS = {
    "shapely, by monkeypatch": (
        "import numpy, pytest\n"
        "from hadrel.geometry import Point, Polygon\n"
        "stand_in = types.ModuleType('shapely')\n"
        "def polygon(xy):\n"
        "    raise RuntimeError('stand-in used')\n"
        "stand_in.Polygon = polygon\n"
        "poly = Polygon([Point(0, 0), Point(1, 0), Point(0, 1)])\n"
        "with pytest.MonkeyPatch.context() as patch:\n"
        "    patch.setitem(sys.modules, 'shapely', stand_in)\n"
        "    try:\n"
        "        poly._to_trimesh()\n"
        "    except RuntimeError as error:\n"
        "        print(error)\n"
        "mesh = poly._to_trimesh()\n"
        "import trimesh\n"
        "print(type(mesh) is trimesh.Trimesh)\n",
        "stand-in used\nTrue\n"),
    # The sandbox drops the trimesh that the first mesh imported; the app's own
    # import then makes a new one.
    "trimesh, in a sandbox of sys.modules": (
        "import numpy, shapely\n"
        "from hadrel.geometry import Point, Polygon\n"
        "poly = Polygon([Point(0, 0), Point(1, 0), Point(0, 1)])\n"
        "with mock.patch.dict(sys.modules):\n"
        "    sandboxed = type(poly._to_trimesh())\n"
        "import trimesh\n"
        "print(sandboxed is not trimesh.Trimesh, type(poly._to_trimesh()) is trimesh.Trimesh)\n",
        "True True\n"),
    "pandas, by mock.patch.dict": (
        "from hadrel.views import TableResult\n"
        "import pandas\n"
        "frame = pandas.DataFrame({'a': [1], 'b': [2]})\n"
        "stand_in = types.ModuleType('pandas')\n"
        "stand_in.DataFrame = type('DataFrame', (), {})\n"
        "with mock.patch.dict(sys.modules, {'pandas': stand_in}):\n"
        "    print(TableResult(frame).data is frame)\n"
        "print(TableResult(frame).data, TableResult(frame).column_headers)\n",
        "True\n[[1, 2]] ['a', 'b']\n"),
}


@pytest.mark.parametrize("code, printed", STAND_INS.values(), ids=STAND_INS)
def test_a_stand_in_in_sys_modules_is_read_while_it_is_there(code, printed):
    assert printed_in_child("import sys, types\nfrom unittest import mock\n" + code) == printed


def test_a_module_read_while_it_executes_is_read_anew_once_it_is_made_again(tmp_path, monkeypatch):
    """A module that is still executing may yet fail: what a read of it finds then
    is not kept, and the module made by the next import is the one read."""
    (tmp_path / "hadrel_test_half_made.py").write_text(
        "import sys\n"
        "import hadrel._kit as probe\n"
        "runs = sys.modules.setdefault('hadrel_test_half_made_runs', [])\n"
        "runs.append(len(runs) + 1)\n"
        "value = f'run {len(runs)}'\n"
        "assert probe.read_name(__name__, 'value') == value\n"
        "if len(runs) == 1:\n"
        "    raise ImportError('the first run fails')\n"
    )
    monkeypatch.syspath_prepend(tmp_path)
    monkeypatch.setitem(sys.modules, "hadrel_test_half_made_runs", [])
    with pytest.raises(ImportError, match="the first run fails"):
        import hadrel_test_half_made  # noqa: F401
    import hadrel_test_half_made  # noqa: F401,F811

    assert probe.read_name("hadrel_test_half_made", "value") == "run 2"
    monkeypatch.delitem(sys.modules, "hadrel_test_half_made")


def test_two_threads_that_read_a_module_first_at_once_keep_one_module(tmp_path):
    """The first read imports the module, and the import lets the GIL go while it
    executes: a second thread's read meanwhile finishes too, and both keep one
    module, the one that a finalizer's read gives once sys.modules is emptied."""
    (tmp_path / "hadrel_test_slow_import.py").write_text("import time\ntime.sleep(0.3)\nvalue = 'slow'\n")
    printed = printed_in_child(
        "import sys, threading, types\n"
        f"sys.path.insert(0, {str(tmp_path)!r})\n"
        "import hadrel._kit as probe\n"
        "read = []\n"
        "threads = [threading.Thread(target=lambda: read.append(probe.read_name('hadrel_test_slow_import', 'value')))\n"
        "           for _ in range(2)]\n"
        "for thread in threads:\n"
        "    thread.start()\n"
        "for thread in threads:\n"
        "    thread.join()\n"
        "print(read)\n"
        "sys.modules['hadrel_test_slow_import'].value = 'rebound'\n"
        "class Last:\n"
        "    def __del__(self, read_name=probe.read_name):\n"
        "        print(read_name('hadrel_test_slow_import', 'value'))\n"
        "holder = types.ModuleType('holder'); sys.modules['holder'] = holder; holder.last = Last(); del holder\n")
    assert printed == "['slow', 'slow']\nrebound\n"


# Defers the loading of the modules `deferred` as the Python documentation's
# recipe does, then imports `target`: prints the deferred modules loaded by then,
# and what a later read through the package gives of the first one, which loads it.
DEFERRED = r"""
import importlib, importlib.util, sys, types

def lazy_import(name):
    found = importlib.util.find_spec(name)
    loader = importlib.util.LazyLoader(found.loader)
    found.loader = loader
    module = importlib.util.module_from_spec(found)
    sys.modules[name] = module
    loader.exec_module(module)
    return module

modules = {name: lazy_import(name) for name in deferred}
importlib.import_module(target)
print([name for name, module in modules.items() if type(module) is types.ModuleType])
import hadrel._kit as probe
version = probe.read_name(deferred[0], "__version__")
print(type(modules[deferred[0]]) is types.ModuleType, version == modules[deferred[0]].__version__)
"""


@pytest.mark.parametrize("target, deferred", [
    ("hadrel.errors", ["numpy", "requests"]),
    ("hadrel.geometry", ["trimesh", "numpy", "shapely"]),
    ("hadrel.views", ["numpy", "pandas"]),
])
def test_a_module_deferred_by_the_app_stays_deferred_until_the_package_reads_it(target, deferred):
    printed = printed_in_child(f"target, deferred = {target!r}, {deferred!r}\n{DEFERRED}")
    assert printed == "[]\nTrue True\n"
