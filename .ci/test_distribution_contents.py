"""The contents check passes a whole wheel and sdist of this tree, and fails on each kind of file
missing or extra: run by .ci/distributions before it checks the real ones."""
import importlib.machinery
import importlib.util
import pathlib
import sys
import tarfile
import zipfile

import pytest

CHECK = pathlib.Path(__file__).with_name("distribution_contents.py")
SOURCE_TREE = CHECK.resolve().parents[1]
# The tests' runner of child processes, which the tests' conftest gives them and this file's folder has none of.
_spec = importlib.util.spec_from_file_location("hadrel_test_child_process", SOURCE_TREE / "tests" / "child_process.py")
child_process = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(child_process)
MODULE_SUFFIX = importlib.machinery.EXTENSION_SUFFIXES[0]
WHEEL = "hadrel-0.1.0-cp311-cp311-manylinux_2_35_x86_64.whl"
SDIST = "hadrel-0.1.0.tar.gz"


def tracked(*paths):
    listed = child_process.run(["git", "-C", str(SOURCE_TREE), "ls-files", "--", *paths],
                               capture_output=True, text=True, check=True).stdout
    return listed.split()


@pytest.fixture(scope="module")
def whole_wheel():
    """The names a wheel of this tree holds: the package's files, one file per extension module, its metadata."""
    cmake = (SOURCE_TREE / "CMakeLists.txt").read_text()
    modules = cmake.split("set(HADREL_MODULES", 1)[1].split(")", 1)[0].split()
    assert "hadrel.external.scia.object" in modules and "hadrel.testing" in modules
    return ([name[len("python/"):] for name in tracked("python/hadrel")]
            + [dotted.replace(".", "/") + MODULE_SUFFIX for dotted in modules]
            + [f"hadrel-0.1.0.dist-info/{name}" for name in ("METADATA", "WHEEL", "RECORD")])


def checked(kind, path):
    run = child_process.run([sys.executable, str(CHECK), kind, str(path)], capture_output=True, text=True)
    return run.returncode, run.stdout


def wheel_of(tmp_path, names):
    path = tmp_path / WHEEL
    with zipfile.ZipFile(path, "w") as archive:
        for name in names:
            archive.writestr(name, "")
    return path


@pytest.mark.parametrize("extra", [
    [],
    ["hadrel/libhadrel_kit.so"],
    ["hadrel.libs/libz-0a1b2c3d.so.1.2.13"],
], ids=["whole", "a library the modules link", "a library auditwheel grafted"])
def test_a_whole_wheel_passes(tmp_path, whole_wheel, extra):
    assert checked("wheel", wheel_of(tmp_path, whole_wheel + extra)) == (0, f"{WHEEL}: 0 missing, 0 extra\n")


@pytest.mark.parametrize("dropped", [
    "hadrel/geo" + MODULE_SUFFIX,
    "hadrel/external/scia/object" + MODULE_SUFFIX,
    "hadrel/external/scia/object.pyi",
    "hadrel/external/etabs/__init__.py",
    "hadrel/py.typed",
])
def test_a_wheel_without_a_file_of_the_package_fails(tmp_path, whole_wheel, dropped):
    status, report = checked("wheel", wheel_of(tmp_path, [name for name in whole_wheel if name != dropped]))
    assert (status, report.splitlines()[0].partition(" (")[0]) == (1, f"missing from {tmp_path / WHEEL}: {dropped}")


@pytest.mark.parametrize("extra", [
    "hadrel/tests/conftest.py",
    "tests/conftest.py",
    "hadrel/kit.hpp",
    "src/kit/function.cpp",
    "hadrel/CMakeLists.txt",
    "hadrel/libkit.a",
    "hadrel/geo.cpython-399-x86_64-linux-gnu.so",
    "hadrel-0.1.0.dist-info/direct_url.json",
])
def test_a_wheel_with_a_file_beside_the_package_fails(tmp_path, whole_wheel, extra):
    status, report = checked("wheel", wheel_of(tmp_path, whole_wheel + [extra]))
    assert (status, report.splitlines()[0]) == (1, f"extra in {tmp_path / WHEEL}: {extra}")


def sdist_of(tmp_path, names):
    path = tmp_path / SDIST
    source = tmp_path / "empty"
    source.write_text("")
    with tarfile.open(path, "w:gz") as archive:
        for name in names:
            archive.add(source, f"hadrel-0.1.0/{name}")
    return path


@pytest.mark.parametrize("change", ["none", "without the kit's header", "with a test", "with the CI script"])
def test_an_sdist_holds_what_the_build_reads_and_nothing_else(tmp_path, change):
    names = tracked("pyproject.toml", "CMakeLists.txt", "cmake", "README.md", "src", "python") + ["PKG-INFO"]
    assert {"src/kit/kit.hpp", "cmake/unit_rules.py"} <= set(names)
    assert not any(name.startswith("tests/") for name in names)
    names = {"none": names,
             "without the kit's header": [name for name in names if name != "src/kit/kit.hpp"],
             "with a test": names + ["tests/conftest.py"],
             "with the CI script": names + [".ci/run"]}[change]
    status, report = checked("sdist", sdist_of(tmp_path, names))
    path = tmp_path / SDIST
    expected = {"none": [], "without the kit's header": [f"missing from {path}: src/kit/kit.hpp"],
                "with a test": [f"extra in {path}: tests/conftest.py"],
                "with the CI script": [f"extra in {path}: .ci/run"]}[change]
    assert (status, report.splitlines()[:-1]) == (0 if change == "none" else 1, expected)
