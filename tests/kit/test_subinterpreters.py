"""The package runs in the main interpreter only.

A subinterpreter that imports any of its modules gets an ImportError that says
so, at once and every time, whether the main interpreter imported the package
before or not; the main interpreter then imports and uses the package as if no
subinterpreter had existed. Each case runs in a child process: a hang (the
import waiting for a GIL that its own thread holds) fails it at the child's
time-out, and a crash ends only the child.
"""
import sys

import pytest

from hadrel_test_child_process import printed_in_child

# The kinds of subinterpreter, each with the first Python that makes it. A
# "legacy" one shares the main interpreter's GIL and allows every extension
# module; on 3.11 it is the only kind.
KINDS = {"legacy": (3, 11), "isolated": (3, 12), "concurrent.interpreters": (3, 14)}

# Imported in the subinterpreter with their names (a package binds its
# submodule's on first use), with the extension module that refuses: one
# reached through a Python package is named itself, and a module refused once
# is refused again.
IMPORTS = [
    ("hadrel._kit", "hadrel._kit"),
    ("hadrel.parametrization", "hadrel.parametrization"),
    ("hadrel.external.etabs", "hadrel.external.etabs.etabs"),
    ("hadrel._kit", "hadrel._kit"),
]

CHILD = """
import os, sys

def subinterpreter(kind):
    # (run, close): run(code) executes code there and fails on an exception
    # that the code did not catch.
    if kind == "concurrent.interpreters":
        from concurrent import interpreters
        interpreter = interpreters.create()
        return interpreter.exec, interpreter.close
    if sys.version_info >= (3, 13):
        import _interpreters
        ident = _interpreters.create(_interpreters.new_config(kind))
        def run(code):
            failure = _interpreters.exec(ident, code)
            assert failure is None, failure
        return run, lambda: _interpreters.destroy(ident)
    import _xxsubinterpreters
    if sys.version_info >= (3, 12):
        ident = _xxsubinterpreters.create(isolated=(kind == "isolated"))
    else:
        ident = _xxsubinterpreters.create()
    return (lambda code: _xxsubinterpreters.run_string(ident, code)), lambda: _xxsubinterpreters.destroy(ident)

IN_SUBINTERPRETER = '''
import os
for name in {names!r}:
    try:
        exec("from " + name + " import *", dict())
        outcome = "imported"
    except ImportError as error:
        outcome = type(error).__name__ + ": " + str(error)
    os.write(1, (name + " -> " + outcome + chr(10)).encode())
'''

def use_in_main():
    import hadrel._kit, hadrel.external.etabs
    from munch import Munch
    from hadrel.parametrization import IsTrue, Lookup, NumberField, Parametrization

    class Form(Parametrization):
        a = NumberField("A", default=2)
        b = NumberField("B", visible=IsTrue(Lookup("a")))

    fields, failures = Form()._generate(Munch(a=0), 1, "x", 1)
    print("main:", [(field["name"], field["visible"]) for field in fields], failures,
          hadrel.external.etabs.ETABSAnalysis.__name__, flush=True)

if {main_first!r}:
    use_in_main()
run, close = subinterpreter({kind!r})
run(IN_SUBINTERPRETER)
use_in_main()
close()
use_in_main()
"""


@pytest.mark.parametrize("main_first", [True, False], ids=["main imports first", "subinterpreter imports first"])
@pytest.mark.parametrize("kind", KINDS)
def test_a_subinterpreter_is_refused_and_the_main_interpreter_is_untouched(kind, main_first):
    if sys.version_info < KINDS[kind]:
        pytest.skip(f"Python {sys.version_info.major}.{sys.version_info.minor} makes no {kind} subinterpreter")
    names = [name for name, _ in IMPORTS]
    printed = printed_in_child(CHILD.format(names=names, kind=kind, main_first=main_first))

    used = "main: [('a', True), ('b', False)] [] ETABSAnalysis"
    refused = [f"{name} -> ImportError: hadrel runs only in the main interpreter: "
               f"{module} cannot be imported in a subinterpreter" for name, module in IMPORTS]
    assert printed.splitlines() == [used] * main_first + refused + [used, used]
