"""Checks what a built distribution holds, against the source tree it was built from.

    python3 .ci/distribution_contents.py wheel WHEEL
    python3 .ci/distribution_contents.py sdist SDIST
    python3 .ci/distribution_contents.py imports

A wheel holds every extension module that CMakeLists.txt declares, for the Python that runs this
check, and every file of python/hadrel (the __init__.py files, the stubs, py.typed); besides them
only its metadata and shared libraries that the modules link (under hadrel/, or grafted by
auditwheel into hadrel.libs/). An sdist holds the files that git tracks of what the build reads
(pyproject.toml, CMakeLists.txt, cmake/, the README that the metadata quotes, src/, python/) and its
PKG-INFO. Anything missing or extra is listed, and the check fails.

`imports` imports every extension module by its name, as the running Python finds it, and fails
unless each one comes from that Python's installation (its site-packages), not from a build folder.
"""
import importlib
import importlib.machinery
import pathlib
import re
import subprocess
import sys
import sysconfig
import tarfile
import zipfile

SOURCE_TREE = pathlib.Path(__file__).resolve().parents[1]
BUILD_INPUTS = ["pyproject.toml", "CMakeLists.txt", "cmake", "README.md", "src", "python"]
# What packaging tools write into a wheel's metadata folder: the core files and any licence texts.
WHEEL_METADATA = re.compile(r"[^/]+\.dist-info/(METADATA|WHEEL|RECORD|licenses/.+)")
# A shared library that a module links, as opposed to an extension module of some Python.
SHARED_LIBRARY = re.compile(r"(hadrel/|hadrel\.libs/)(.+/)?[^/]+\.so(\.\d+)*")
EXTENSION_OF_SOME_PYTHON = re.compile(r"\.(cpython-|abi3|pypy)[^/]*\.so$")


def extension_modules():
    """The dotted names of the extension modules that CMakeLists.txt declares."""
    cmake = (SOURCE_TREE / "CMakeLists.txt").read_text()
    listed = re.search(r"^set\(HADREL_MODULES\s([^)]*)\)", cmake, re.MULTILINE)
    return listed[1].split()


def tracked_files(*paths):
    """The files of the source tree that git tracks under the paths, relative to the tree."""
    listed = subprocess.run(["git", "-C", str(SOURCE_TREE), "ls-files", "-z", "--", *paths],
                            capture_output=True, text=True, check=True).stdout
    return {name for name in listed.split("\0") if name}


def wheel_problems(wheel):
    with zipfile.ZipFile(wheel) as archive:
        held = {name for name in archive.namelist() if not name.endswith("/")}
    python_files = {pathlib.PurePosixPath(name).relative_to("python").as_posix()
                    for name in tracked_files("python/hadrel")}
    missing = sorted(python_files - held)
    extra = held - python_files
    for dotted in extension_modules():
        stem = dotted.replace(".", "/")
        built = {stem + suffix for suffix in importlib.machinery.EXTENSION_SUFFIXES} & held
        if not built:
            missing.append(f"{stem}{importlib.machinery.EXTENSION_SUFFIXES[0]} (extension module {dotted})")
        extra -= built
    extra = {name for name in extra if not WHEEL_METADATA.fullmatch(name)
             and not (SHARED_LIBRARY.fullmatch(name) and not EXTENSION_OF_SOME_PYTHON.search(name))}
    return missing, sorted(extra)


def sdist_problems(sdist):
    with tarfile.open(sdist) as archive:
        members = [member for member in archive.getmembers() if not member.isdir()]
    top = {member.name.split("/", 1)[0] for member in members}
    if len(top) != 1:
        return [], sorted(f"{name}/ (a second top folder)" for name in top)
    (folder,) = top
    held = {member.name[len(folder) + 1:] for member in members}
    expected = tracked_files(*BUILD_INPUTS) | {"PKG-INFO"}
    return sorted(expected - held), sorted(held - expected)


def import_problems():
    problems = []
    installed = {pathlib.Path(sysconfig.get_paths()[kind]).resolve() for kind in ("platlib", "purelib")}
    for dotted in extension_modules():
        try:
            origin = pathlib.Path(importlib.import_module(dotted).__file__).resolve()
        except Exception as error:
            problems.append(f"{dotted}: {type(error).__name__}: {error}")
            continue
        if not any(folder in origin.parents for folder in installed):
            problems.append(f"{dotted}: imported from {origin}, not from {', '.join(map(str, sorted(installed)))}")
    return problems


def main(kind, *paths):
    if kind == "imports":
        problems = import_problems()
        for problem in problems:
            print(problem)
        print(f"{len(extension_modules()) - len(problems)} extension modules imported from the installation,"
              f" {len(problems)} not")
        return 1 if problems else 0
    (path,) = paths
    missing, extra = {"wheel": wheel_problems, "sdist": sdist_problems}[kind](path)
    for name in missing:
        print(f"missing from {path}: {name}")
    for name in extra:
        print(f"extra in {path}: {name}")
    print(f"{pathlib.Path(path).name}: {len(missing)} missing, {len(extra)} extra")
    return 1 if missing or extra else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
