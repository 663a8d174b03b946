"""Every module runs the package's library that lies beside it in its own install: whatever
LD_LIBRARY_PATH holds under that library's name, and whatever library of that name another install
in the same process loaded first. Where its own library cannot be loaded, a module's import raises
an ImportError that gives the loader's reason, as Python's own for a module file; it never crashes.
Every module of one install opens that library by one path, its install's root as the import system
gave it, so the library held serves each later module: through a folder of the package linked from
elsewhere, and after the file was removed or replaced.

Each case runs in a new interpreter, where a crash ends only the child."""
import ast
import os
import pathlib
import shutil
import sys
import textwrap

import pytest
import hadrel_test_child_process as child_process

import hadrel
import hadrel.core

PACKAGE = pathlib.Path(hadrel.__file__).resolve().parent
(LIBRARY,) = PACKAGE.glob("libhadrel_modules.so*")
# Modules at each depth below the package's root, each with a use of its library's code, and a
# walk that its library's count of nesting stops.
USES = """
import hadrel.parametrization, hadrel.external.generic, hadrel.external.scia.scia
deep = []
for _ in range(5 * sys.getrecursionlimit()):
    deep = [deep]
try:
    hadrel.parametrization._serialize_params({"a": deep})
except RecursionError as error:
    stopped = str(error)
used = (hadrel.parametrization.NumberField("Width", default=2.5).__class__.__name__,
        hadrel.external.generic.GenericAnalysis.__name__,
        len(hadrel.external.scia.scia.Model()._serialize()) > 0, stopped)
"""
USED = str(("NumberField", "GenericAnalysis", True, "maximum recursion depth exceeded while serializing parameters"))
# The files of the package's library that the process has mapped, by their real paths.
MAPPED = """
def mapped_libraries():
    with open("/proc/self/maps") as maps:
        paths = {line.rstrip("\\n").split(maxsplit=5)[-1] for line in maps}
    return sorted(path for path in paths if os.path.basename(path) == LIBRARY_NAME)
"""
# The paths by which the dynamic loader holds the package's library: one for each library it loaded.
LOADED = """
import ctypes

class LoadedObject(ctypes.Structure):
    _fields_ = [("address", ctypes.c_void_p), ("name", ctypes.c_char_p)]

EACH_OBJECT = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(LoadedObject), ctypes.c_size_t, ctypes.c_void_p)

def loaded_libraries():
    names = []
    def note(info, size, data):
        names.append(os.fsdecode(info.contents.name or b""))
        return 0
    ctypes.CDLL(None).dl_iterate_phdr(EACH_OBJECT(note), None)
    return [name for name in names if os.path.basename(name) == LIBRARY_NAME]
"""
# The interpreter's free dict watchers, counted by taking every one and giving them back.
WATCHERS = """
import ctypes
WATCH = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_int, ctypes.py_object, ctypes.py_object, ctypes.py_object)
unused = WATCH(lambda *event: 0)
add_watcher, clear_watcher = ctypes.pythonapi.PyDict_AddWatcher, ctypes.pythonapi.PyDict_ClearWatcher
add_watcher.argtypes, add_watcher.restype = [WATCH], ctypes.c_int
clear_watcher.argtypes, clear_watcher.restype = [ctypes.c_int], ctypes.c_int

def free_watchers():
    taken = []
    while True:
        try:
            taken.append(add_watcher(unused))
        except (RuntimeError, ValueError):  # a full table: the error's type changed with 3.15
            break
    for watcher in taken:
        clear_watcher(watcher)
    return len(taken)

free = free_watchers()
"""


def run_child(code, environment=None, cwd=None, arguments=()):
    """The lines that `code` prints in a new interpreter, which has MAPPED."""
    run = child_process.run([sys.executable, "-c", f"import os, sys\nLIBRARY_NAME = {LIBRARY.name!r}\n{MAPPED}{code}",
                             *arguments], capture_output=True, text=True,
                            env={**os.environ, **(environment or {})}, cwd=cwd)
    assert run.returncode == 0, f"exit status {run.returncode}: {run.stderr[-2000:]}"
    return run.stdout.splitlines()


def copy_of_package(folder):
    """A second install: the installed package copied whole into `folder`."""
    shutil.copytree(PACKAGE, folder / "hadrel", ignore=shutil.ignore_patterns("__pycache__"))
    return folder / "hadrel"


def a_module_file():
    """A shared library that is not the package's library: the file of one of its modules."""
    return pathlib.Path(hadrel.core.__file__)


@pytest.mark.parametrize("held", [
    lambda path: path.write_bytes(LIBRARY.read_bytes()[:4096]),
    lambda path: path.write_bytes(b""),
    lambda path: shutil.copyfile(a_module_file(), path),
    lambda path: shutil.copyfile(LIBRARY, path),
], ids=["a truncated file", "an empty file", "a library without the modules' entries",
        "a copy of the library, as another build's"])
def test_a_library_of_that_name_on_the_library_path_is_not_run(tmp_path, held):
    held(tmp_path / LIBRARY.name)
    printed = run_child(USES + "print(used)\nprint(mapped_libraries())", {"LD_LIBRARY_PATH": str(tmp_path)})
    assert printed == [USED, str([str(LIBRARY)])]


# Imports the install in each folder of sys.argv in turn (by a path relative to the working folder
# where it is one), after the names of any earlier install left sys.modules; prints its modules'
# folders, the library files mapped since the last install's, and what `per_install` prints.
TWO_INSTALLS = """
mapped = set()
for folder in sys.argv[1:]:
    for name in [name for name in sys.modules if name == "hadrel" or name.startswith("hadrel.")]:
        del sys.modules[name]
    sys.path.insert(0, folder)
{uses}
    sys.path.remove(folder)
    print(sorted({{os.path.realpath(module.__file__).rsplit("/hadrel/", 1)[0] for name, module in sys.modules.items()
                  if name.startswith("hadrel.") and hasattr(module, "__file__")}}))
    print(sorted(set(mapped_libraries()) - mapped))
    mapped |= set(mapped_libraries())
{per_install}
"""


def run_two_installs(tmp_path, per_install, before=""):
    """What TWO_INSTALLS prints for two copies of the installed package, after it runs `before`; the
    second is found by a relative path, from which its library is found too."""
    first, second = (copy_of_package(tmp_path / name) for name in ("first", "second"))
    in_loop = {"uses": textwrap.indent(USES, "    "), "per_install": textwrap.indent(per_install, "    ")}
    printed = run_child(before + TWO_INSTALLS.format(**in_loop), cwd=tmp_path, arguments=[str(first.parent), "second"])
    return first, second, printed


def test_two_installs_in_one_process_each_run_their_own_library(tmp_path):
    first, second, printed = run_two_installs(tmp_path, per_install="print(used)")
    assert printed == [
        str([str(first.parent)]), str([str(first / LIBRARY.name)]), USED,
        str([str(second.parent)]), str([str(second / LIBRARY.name)]), USED,
    ]


@pytest.mark.skipif(sys.version_info < (3, 12), reason="dict watchers came with 3.12")
def test_two_installs_in_one_process_each_stamp_dicts_with_a_watcher_of_their_own(tmp_path):
    # The stamps of each install's indexes are its own library's: a watcher for each install.
    first, second, printed = run_two_installs(tmp_path, before=WATCHERS, per_install="""
model = hadrel.external.scia.scia.Model()
section = model.create_rectangular_cross_section("R", hadrel.external.scia.scia.Material(1, "C30/37"), 0.3, 0.5)
node, layer = model.create_node("n", 0, 0, 0), model.create_layer("L")
stranger = hadrel.external.scia.scia.Layer(9, "S")
answers = []
for layer_given in (stranger, layer, stranger):
    try:
        answers.append(model.create_beam(node, node, section, layer=layer_given).name)
    except ValueError as error:
        answers.append(str(error))
print(answers, free - free_watchers())
""")
    refused = "Layer not defined in current model"
    assert printed[2::3] == [str([refused, "B1", refused]) + " 1", str([refused, "B1", refused]) + " 2"]


@pytest.mark.parametrize("folder, broken, reason", [
    ("plain", lambda path: path.unlink(), "cannot open shared object file"),
    ("plain", lambda path: path.write_bytes(b""), "file too short"),
    ("plain", lambda path: shutil.copyfile(a_module_file(), path), "undefined symbol: kit_init_6hadrel8external4scia4scia"),
    pytest.param(os.fsdecode(b"not-utf-8-\xff"), lambda path: path.unlink(), "cannot open shared object file",
                 marks=pytest.mark.skipif(sys.version_info >= (3, 12), reason="from 3.12 Python itself loads no "
                                          "extension module from a path that is not UTF-8")),
], ids=["missing", "empty", "a library without the modules' entries", "missing, in a folder whose name is not UTF-8"])
def test_a_module_whose_library_cannot_be_loaded_raises_an_import_error(tmp_path, folder, broken, reason):
    copy = copy_of_package(tmp_path / folder)
    broken(copy / LIBRARY.name)
    printed = run_child(f"""
sys.path.insert(0, {str(copy.parent)!r})
for attempt in range(2):
    try:
        import hadrel.external.scia.scia
    except ImportError as error:
        print(ascii((type(error).__name__, error.name, error.path, str(error))))
""")
    assert len(printed) == 2 and printed[0] == printed[1]
    kind, name, path, text = ast.literal_eval(printed[0])
    assert (kind, name, path) == ("ImportError", "hadrel.external.scia.scia",
                                  str(copy / LIBRARY.name))
    assert text.startswith(path) and reason in text


@pytest.mark.parametrize("first", ["hadrel.core", "hadrel.external.scia.scia"])
@pytest.mark.parametrize("linked", ["external", "external/scia"])
def test_a_folder_of_the_package_linked_from_elsewhere_runs_the_library_at_the_install_root(tmp_path, linked, first):
    # As in a tree of symbolic links that installs each folder from a store of its own.
    copy = copy_of_package(tmp_path / "install")
    stored = tmp_path / "store" / linked
    stored.parent.mkdir(parents=True)
    shutil.move(copy / linked, stored)
    (copy / linked).symlink_to(stored, target_is_directory=True)
    printed = run_child(f"{LOADED}sys.path.insert(0, {str(copy.parent)!r})\nimport {first}\n{USES}"
                        "print(used)\nprint(loaded_libraries())")
    assert printed == [USED, str([str(copy / LIBRARY.name)])]


@pytest.mark.parametrize("replacement", [None, "copy", "truncated"],
                         ids=["removed", "renamed over by a copy", "renamed over by a truncated file"])
def test_the_library_held_serves_every_later_module_after_its_file_changed(tmp_path, replacement):
    copy = copy_of_package(tmp_path / "install")
    library = copy / LIBRARY.name
    if replacement:
        content = LIBRARY.read_bytes()
        (tmp_path / "new").write_bytes(content if replacement == "copy" else content[:len(content) // 2])
    change = (f"os.replace({str(tmp_path / 'new')!r}, {str(library)!r})" if replacement
              else f"os.remove({str(library)!r})")
    printed = run_child(f"{LOADED}sys.path.insert(0, {str(copy.parent)!r})\nimport hadrel.core\n{change}\n{USES}"
                        "print(used)\nprint(loaded_libraries())")
    assert printed == [USED, str([str(library)])]


# Loads the module `name` from its file at `origin`, a path relative to the working folder as a
# spec made by hand may give it, where the import system would give an absolute one.
BY_PATH = """
import importlib, importlib.machinery, importlib.util
def load_by_path(name, origin):
    package, _, leaf = name.rpartition(".")
    loader = importlib.machinery.ExtensionFileLoader(name, origin)
    module = importlib.util.module_from_spec(importlib.machinery.ModuleSpec(name, loader, origin=origin))
    sys.modules[name] = module
    loader.exec_module(module)
    setattr(importlib.import_module(package), leaf, module)
"""
SUFFIX = pathlib.Path(hadrel.core.__file__).name.removeprefix("core")


@pytest.mark.parametrize("entry, working_folder, first, root", [
    # The path above the package's root is the import system's, as given: a `..` after a link
    # leads where the kernel takes it, not where the path's text would.
    ("{tmp}/link/../install", "", "import hadrel.external.scia.scia", "{tmp}/link/../install/hadrel/"),
    ("{tmp}/linked-install", "", "import hadrel.external.scia.scia", "{tmp}/linked-install/hadrel/"),
    ("{tmp}//deep/./install", "", "import hadrel.external.generic", "{tmp}//deep/./install/hadrel/"),
    ("{tmp}/deep/install", "deep",
     f"load_by_path('hadrel.external.scia.scia', 'install/hadrel/external/scia/scia{SUFFIX}')", "install/hadrel/"),
    ("{tmp}/deep/install", "deep/install/hadrel/external",
     f"load_by_path('hadrel.external.generic', 'generic{SUFFIX}')", "../"),
    ("{tmp}/deep/install", "deep/install/hadrel", f"load_by_path('hadrel.core', 'core{SUFFIX}')", "./"),
    ("{tmp}/deep/install", "deep/install/hadrel/external/scia",
     f"load_by_path('hadrel.external.generic', '../generic{SUFFIX}')", "../../"),
], ids=["a link and .. above the root", "a link to the install", "// and . above the root", "relative",
        "relative, a file name alone", "relative, a file name alone at the root", "relative, with .. below the root"])
def test_the_library_is_opened_at_the_root_of_the_path_that_the_module_was_opened_by(
        tmp_path, entry, working_folder, first, root):
    copy_of_package(tmp_path / "deep" / "install")
    (tmp_path / "deep" / "folder").mkdir()
    (tmp_path / "link").symlink_to(tmp_path / "deep" / "folder", target_is_directory=True)
    (tmp_path / "linked-install").symlink_to(tmp_path / "deep" / "install", target_is_directory=True)
    printed = run_child(f"{LOADED}sys.path.insert(0, {entry.format(tmp=tmp_path)!r})\n{BY_PATH}{first}\n{USES}"
                        "print(used)\nprint(loaded_libraries())", cwd=tmp_path / working_folder)
    assert printed == [USED, str([root.format(tmp=tmp_path) + LIBRARY.name])]
