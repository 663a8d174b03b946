"""Module names read at call time: from the module that sys.modules holds, so a rebinding or a stand-in wins,
and from a module kept of each name where sys.modules holds none."""
import builtins
import sys
import threading
import types

import pytest
from hadrel_test_child_process import printed_in_child

import hadrel._kit as probe


def test_a_rebinding_of_the_module_attribute_is_seen(monkeypatch):
    assert probe.read_target() is probe.target
    replacement = object()
    monkeypatch.setattr(probe, "target", replacement)
    assert probe.read_target() is replacement
    assert probe.read_name("hadrel._kit", "target") is replacement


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
    a rebinding of its names is seen, its own __getattr__ answers, another module
    put there is read while it is there, and where None stands in for the module
    the one kept, the last one read, still answers."""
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
    for entry in (second, None, first):
        monkeypatch.setitem(sys.modules, "hadrel_test_names", entry)
        imports = []
        real_import = builtins.__import__
        builtins.__import__ = lambda name, *args, **kwargs: (imports.append(name), real_import(name, *args, **kwargs))[1]
        try:
            read = probe.read_name("hadrel_test_names", "value"), probe.read_name("hadrel_test_names", "other")
        finally:
            builtins.__import__ = real_import
        reads[entry and entry.value] = (read, imports)
    assert reads == {"second": (("second", "second's other"), []), None: (("second", "second's other"), []),
                     "rebound": (("rebound", "lazy other"), [])}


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


def test_two_threads_that_read_a_module_first_at_once_keep_one_module(tmp_path, monkeypatch):
    """The first read imports the module, and the import lets the GIL go while it
    executes: a second thread's read meanwhile finishes too, and both keep one module."""
    (tmp_path / "hadrel_test_slow_import.py").write_text("import time\ntime.sleep(0.3)\nvalue = 'slow'\n")
    monkeypatch.syspath_prepend(tmp_path)
    read = []
    threads = [threading.Thread(target=lambda: read.append(probe.read_name("hadrel_test_slow_import", "value")))
               for _ in range(2)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join(timeout=30)
    assert read == ["slow", "slow"]
    module = sys.modules["hadrel_test_slow_import"]
    module.value = "rebound"
    sys.modules["hadrel_test_slow_import"] = None
    try:
        assert probe.read_name("hadrel_test_slow_import", "value") == "rebound"
    finally:
        del sys.modules["hadrel_test_slow_import"]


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
