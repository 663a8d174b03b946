"""A module imported again is whole: after a first execution that failed, as a Python module is, and
after one that worked it is the same module, as a pybind11 module is."""
import json
import sys

import pytest
import hadrel_test_child_process as child_process
from hadrel_test_child_process import printed_in_child

# Refuses `refused` once, where a package module's execution imports it, then
# imports `target` again and runs `check` on it; prints the names of the module
# made anew with their types, for a comparison with a first import that worked.
CHILD = r'''
import builtins, importlib, json, sys
target, refused, check = sys.argv[1:]
real_import = builtins.__import__
refusals = []

def importer(frame):
    """The package module whose execution made an import: the frame's own, or the
    extension module that the import system's frame is executing."""
    name = frame.f_globals.get("__name__", "")
    if name == "importlib._bootstrap" and frame.f_code.co_name == "_call_with_frames_removed":
        name = getattr(frame.f_back.f_locals.get("module"), "__name__", "")
    return name

def refusing_import(name, *args, **kwargs):
    if refused and name == refused and importer(sys._getframe(1)).startswith("hadrel"):
        refusals.append(name)
        builtins.__import__ = real_import
        raise ImportError("refused " + name)
    return real_import(name, *args, **kwargs)

builtins.__import__ = refusing_import
try:
    importlib.import_module(target)
    first = "imported"
except ImportError as error:
    first = []
    while error is not None:
        first.append(str(error))
        error = error.__cause__ or error.__context__
builtins.__import__ = real_import
module = importlib.import_module(target)
exec(check)
print(json.dumps({"refusals": refusals, "first": first,
                  "names": {name: type(getattr(module, name)).__name__ for name in dir(module)}}))
'''


def import_in_child(target, refused="", check=""):
    run = child_process.run([sys.executable, "-c", CHILD, target, refused, check], capture_output=True, text=True)
    assert run.returncode == 0, run.stderr[-3000:]
    return json.loads(run.stdout)


@pytest.mark.parametrize("target, refused, check", [
    ("hadrel.views", "munch", "module.MapPoint(52.0, 4.0); module.MapFeature"),
    ("hadrel.views", "inspect", "module.MapPoint(52.0, 4.0); module.MapFeature"),
    ("hadrel.parametrization", "inspect", "module.NumberField('A')"),
    ("hadrel.parametrization", "munch", "module.NumberField('A')"),
    ("hadrel.parametrization", "numbers", "module.NumberField('A')"),
    ("hadrel.external.scia.scia", "operator", "module.Model()._serialize()"),
    ("hadrel.external.scia.scia", "munch", "module.Model()._serialize()"),
    ("hadrel.geo", "munch", "module.GEFData"),
])
def test_a_module_imported_again_after_a_refused_import_is_whole(target, refused, check):
    again = import_in_child(target, refused, check)
    assert again["refusals"] == [refused]
    assert f"refused {refused}" in again["first"]
    assert again["names"] == import_in_child(target)["names"]


@pytest.mark.parametrize("again", [
    "del sys.modules[target]; module = importlib.import_module(target)",
    "module = importlib.reload(module)",
], ids=["after its name left sys.modules", "reloaded"])
def test_a_module_imported_again_after_a_whole_import_is_the_same_module(again):
    printed = printed_in_child(f"""
import importlib, sys
target = "hadrel.parametrization"
module = first = importlib.import_module(target)
field_class = module.NumberField
{again}
print(module is first, module.NumberField is field_class, sys.modules[target] is first,
      module.NumberField("A").__class__.__name__)
""")
    assert printed == "True True True NumberField\n"
