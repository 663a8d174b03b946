"""A doubles' module whose body failed once, and so runs again at the next import, keeps one set of
what its body makes, as one imported at the first try does."""
import json
import sys

import pytest
import hadrel_test_child_process as child_process

# Imports what `target` imports, then `target`, with its body's first compile refused (the first
# function it defines) when `refuse` is set, and again; prints what was refused, the errors of the
# first import, and how many mappings of those that the doubles' bodies make are alive: the real
# client's and entity's signatures by method, and the client's own methods that no double answers.
CHILD = r"""
import gc, importlib, inspect, json, sys, types
target, refuse = sys.argv[1], sys.argv[2] == "refuse"
for name in ["munch", "hadrel.platform_api", "hadrel.core", "hadrel.errors", "hadrel.parametrization",
             "hadrel.views", "hadrel._testing"]:
    if name != target:
        importlib.import_module(name)

refusals = []

def refuse_first_compile(event, args):
    if event == "compile" and refuse and not refusals:
        refusals.append(event)
        raise RuntimeError("refused compile")

def alive():
    gc.collect()
    dicts = [found for found in gc.get_objects() if type(found) is dict and found]
    signatures = [found for found in dicts if all(isinstance(value, inspect.Signature) for value in found.values())
                  and ("get_entity" in found or "get_file" in found)]
    client_methods = [found for found in dicts if all(
        isinstance(key, str) and not key.startswith("__") and isinstance(value, types.FunctionType)
        and value.__qualname__ == f"_API.{key}" for key, value in found.items())]
    return {"signatures": len(signatures), "client methods": len(client_methods)}

sys.addaudithook(refuse_first_compile)
try:
    importlib.import_module(target)
    first = ["imported"]
except ImportError as error:
    first = []
    while error is not None:
        first.append(str(error))
        error = error.__cause__
refuse = False
importlib.import_module(target)
print(json.dumps([refusals, first, alive()]))
"""


def run_child(target, refuse):
    run = child_process.run([sys.executable, "-c", CHILD, target, refuse], capture_output=True, text=True)
    assert run.returncode == 0, run.stderr[-3000:]
    return json.loads(run.stdout)


@pytest.mark.parametrize("target, made", [("hadrel.testing", "signatures"), ("hadrel._testing", "client methods")])
def test_a_body_that_runs_again_releases_what_it_made_before(target, made):
    refusals, first, again = run_child(target, "refuse")
    assert refusals == ["compile"] and "refused compile" in first
    _, _, clean = run_child(target, "")
    assert clean[made] > 0
    assert again == clean
