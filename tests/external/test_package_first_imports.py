"""An integration package and its submodule, imported for the first time by threads at once.

The package gives the names of its submodule. Half the threads import the package with
its names (`from <package> import *`), half the submodule, all released together: every
import must succeed, and the package must give the submodule's own objects. Two imports
that wait on each other's module lock fail with _DeadlockError in one of the threads, and
only when the threads meet inside the imports, so the case runs in many processes at once.
"""
import collections
import concurrent.futures
import importlib

import pytest

from hadrel_test_child_process import printed_in_child

PROCESSES = 40

CHILD = r"""
import sys, threading

package, submodule = {package!r}, {submodule!r}
# Threads that switch often meet inside the imports' first steps.
sys.setswitchinterval(1e-4)
start = threading.Barrier(8)
failures, given = [], []

def first_import(code):
    names = {{}}
    start.wait()
    try:
        exec(code, names)
    except Exception as error:
        failures.append(f"failed: {{type(error).__name__}}: {{error}}")
    if code.endswith("*"):
        given.append(names)

threads = [threading.Thread(target=first_import, args=(code,))
           for code in [f"from {{package}} import *", f"import {{submodule}}"] * 4]
for thread in threads:
    thread.start()
for thread in threads:
    thread.join()
own = sys.modules[submodule]
for names in given:
    print(sorted(name for name, value in names.items() if value is getattr(own, name, None)))
print(*failures, sep="\n")
"""


@pytest.mark.parametrize("package", ["hadrel.external.idea_rcs", "hadrel.external.etabs"])
def test_threads_that_import_the_package_and_its_submodule_at_once_all_succeed(package):
    submodule = f"{package}.{package.rpartition('.')[2]}"
    names = sorted(importlib.import_module(submodule).__all__)
    code = CHILD.format(package=package, submodule=submodule)
    with concurrent.futures.ThreadPoolExecutor(8) as pool:
        outcomes = collections.Counter(pool.map(printed_in_child, [code] * PROCESSES))
    assert outcomes == {f"{names}\n" * 4 + "\n": PROCESSES}


# The package's submodules that importing its names imports: each is then an attribute
# of the package, as any imported submodule is of its package.
SUBMODULES = {"hadrel.external.idea_rcs": ["idea_rcs", "objects"], "hadrel.external.etabs": ["enums", "etabs"]}

# Prints what dir() lists beyond the names that every package has (those of hadrel),
# whether __all__ is the submodule's, and whether each name is the submodule's object.
FIRST_READ = r"""
import hadrel, importlib, sys
package = importlib.import_module({package!r})
{first_read}
own = sys.modules[{submodule!r}]
print([name for name in dir(package) if name not in dir(hadrel)], package.__all__ is own.__all__,
      all(getattr(package, name) is getattr(own, name) for name in own.__all__))
"""


@pytest.mark.parametrize("first_read", ["dir(package)", "package.{name}", "from {package} import {child}"])
@pytest.mark.parametrize("package", SUBMODULES)
def test_the_package_gives_the_names_of_its_submodule_whichever_is_asked_for_first(package, first_read):
    submodule = f"{package}.{package.rpartition('.')[2]}"
    names = importlib.import_module(submodule).__all__
    first_read = first_read.format(package=package, name=names[0], child=SUBMODULES[package][0])
    printed = printed_in_child(FIRST_READ.format(package=package, submodule=submodule, first_read=first_read))
    assert printed == f"{sorted(['__all__', *names, *SUBMODULES[package]])} True True\n"
