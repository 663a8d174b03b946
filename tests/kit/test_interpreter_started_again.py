"""An embedding program that finalizes its interpreter and starts a new one in the same process.

The package's library stays loaded when an interpreter is finalized, with state made for that
interpreter's objects. A module of the package imported in the next interpreter gets a clear
ImportError, never an object of the finished interpreter; where the first interpreter ran no module
of the package, the next one imports and uses the package as any first interpreter does.

Each case builds nothing new: one small C program, built once against the running Python, runs each
of its arguments in an interpreter of its own, one after the other.
"""
import os
import shutil
import sys
import sysconfig

import pytest
import hadrel_test_child_process as child_process
from hadrel_test_child_process import printed_in_child

EMBEDDING_PROGRAM = r"""
#include <Python.h>

/* Runs each argument's code in a new interpreter, which is finalized before the next one starts. */
int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    Py_Initialize();
    int failed = PyRun_SimpleString(argv[i]);
    if (Py_FinalizeEx() < 0 || failed) return 1;
  }
  return 0;
}
"""

# What importing `module` and running `use` on it gives, printed.
IMPORT = """
try:
    import {module}
    print("{module}:", {use})
except ImportError as error:
    print("{module}:", type(error).__name__, error)
"""

CORE = IMPORT.format(module="hadrel.core", use="hadrel.core.Color(1, 2, 3).hex")
PARAMETRIZATION = IMPORT.format(module="hadrel.parametrization", use="type(hadrel.parametrization.NumberField('A')).__name__")
# The package's own start-up, which is Python code alone.
PACKAGE = IMPORT.format(module="hadrel", use="hadrel.__name__")


def refused(module):
    return (f"{module}: ImportError hadrel runs only in the first interpreter that imports it in a process: "
            f"{module} cannot be imported once that interpreter has been finalized")


def config_script():
    """The python-config script of the running Python, or None."""
    name = f"python{sysconfig.get_config_var('VERSION')}{getattr(sys, 'abiflags', '')}-config"
    return shutil.which(name, path=sysconfig.get_config_var("BINDIR") or "")


@pytest.fixture(scope="module")
def embedding_program(tmp_path_factory):
    compiler = next(filter(None, map(shutil.which, ["cc", "gcc", "clang"])), None)
    script = config_script()
    if compiler is None or script is None:
        pytest.skip("no C compiler, or no python-config of this Python, to build an embedding program with")
    flags = [child_process.run([script, option, "--embed"], capture_output=True, text=True, check=True).stdout.split()
             for option in ("--cflags", "--ldflags")]
    folder = tmp_path_factory.mktemp("embedding")
    source = folder / "embedding.c"
    source.write_text(EMBEDDING_PROGRAM)
    program = folder / "embedding"
    # Exported symbols for the extension modules where libpython is linked in statically; a run path
    # where it is a shared library outside the loader's own folders.
    child_process.run([compiler, *flags[0], "-o", str(program), str(source), *flags[1], "-rdynamic",
                       f"-Wl,-rpath,{sysconfig.get_config_var('LIBDIR')}"], check=True)
    return program


def printed_by_interpreters(program, *codes):
    """What the embedding program prints when it runs each of `codes` in an interpreter of its own: the child
    interpreter becomes the program, which finds the package and its dependencies on this test's path."""
    environment = dict(os.environ, PYTHONPATH=os.pathsep.join(path for path in sys.path if path),
                       OPENBLAS_NUM_THREADS="1")
    return printed_in_child(f"import os\nos.execve({str(program)!r}, {[str(program), *codes]!r}, {environment!r})")


@pytest.mark.xdist_group("embedding program")  # on one worker, which builds the program once
@pytest.mark.parametrize("codes, printed", [
    # A module that the first interpreter imported, then one that it did not: each is refused.
    ([CORE, CORE + PARAMETRIZATION], ["hadrel.core: #010203", refused("hadrel.core"), refused("hadrel.parametrization")]),
    ([PARAMETRIZATION, CORE, PARAMETRIZATION],
     ["hadrel.parametrization: NumberField", refused("hadrel.core"), refused("hadrel.parametrization")]),
    # The first interpreter ran only the package's start-up: the next one runs the package whole.
    ([PACKAGE, CORE + PARAMETRIZATION], ["hadrel: hadrel", "hadrel.core: #010203", "hadrel.parametrization: NumberField"]),
], ids=["module imported before", "after another module", "after the start-up alone"])
def test_a_module_imported_in_an_interpreter_started_again_is_refused_or_whole(embedding_program, codes, printed):
    assert printed_by_interpreters(embedding_program, *codes).splitlines() == printed
