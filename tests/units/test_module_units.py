"""Modules that share a unit of the library build and import with what the unit rule lets their
files do: the project's build (as the install makes it, in shared units), configured with two
scratch modules of one last name part (hadrel.utils and hadrel.extra.utils) that share one unit, each
of whose files uses the valid forms that only its own files meet; and the same build stopped by the
rule, before any unit compiles, once one module's header leaves in effect what would meet the other's
files. One build serves every case. It needs the source tree, CMake, Ninja, a C++ compiler and
pybind11's CMake files, which a copy of the tests outside the tree lacks; the build runs once."""
import ctypes
import os
import pathlib
import re
import shutil
import sys
import sysconfig
import textwrap

import pytest

import hadrel_test_child_process as child_process
from hadrel_test_child_process import printed_in_child

SOURCE_TREE = pathlib.Path(__file__).resolve().parents[2]
# What the library is built from besides its modules: the kit, the sources that several modules
# share, and the rule that the build checks the modules' files by.
PROJECT_PARTS = ["CMakeLists.txt", "cmake", "src/kit", "src/hadrel/external/xml",
                 "src/hadrel/external/output_text.cpp", "src/hadrel/external/output_text.hpp"]

# hadrel.utils: its header leaves a macro of its own for its includers; its file defines a member by
# its qualified name, specialises std::hash for its own type at global scope, asserts at global
# scope, defines a macro in dead code and keeps a helper of the other module's name in its
# namespace.
UTILS = {
    "grid.hpp": """\
        #pragma once
        #include <cstddef>
        #include <functional>
        #define UTILS_GRID_CELLS 3
        namespace hadrel::utils {
        struct Grid {
          char tag;
          int count;
          int cells() const;
        };
        }  // namespace hadrel::utils
        """,
    "utils.cpp": """\
        #include "kit/kit.hpp"
        #include "hadrel/utils/grid.hpp"

        int hadrel::utils::Grid::cells() const { return UTILS_GRID_CELLS; }
        template <>
        struct std::hash<hadrel::utils::Grid> {
          size_t operator()(const hadrel::utils::Grid& grid) const noexcept { return grid.count; }
        };
        static_assert(sizeof(hadrel::utils::Grid) == 2 * sizeof(int), "naturally aligned");
        #if 0
        #define UTILS_GRID_CELLS 30
        #endif
        namespace hadrel::utils {
        namespace {
        int twice(int n) { return 2 * n; }
        }  // namespace
        }  // namespace hadrel::utils

        KIT_MODULE(utils, m) {
          using namespace hadrel::utils;
          m.attr("answer") = py::str(std::to_string(twice(Grid{}.cells())));
          m.attr("hashed") = py::int_(std::hash<Grid>{}(Grid{'g', 7}));
          m.attr("grid_size") = py::int_(sizeof(Grid));
        }
        """,
}
# hadrel.extra.utils: its header packs a struct between a push and a pop of the packing; its file
# specialises std::hash for its own type inside namespace std, undefines a system header's macro
# between a push and a pop of it, silences a warning between a push and a pop of the diagnostics,
# and keeps a helper of the other module's name in its namespace.
EXTRA_UTILS = {
    "layout.hpp": """\
        #pragma once
        #include <functional>
        namespace hadrel::extra::utils {
        #pragma pack(push, 1)
        struct Packed {
          char tag;
          int count;
        };
        #pragma pack(pop)
        struct Layout {
          char tag;
          int count;
        };
        }  // namespace hadrel::extra::utils
        namespace std {
        template <>
        struct hash<hadrel::extra::utils::Layout> {
          size_t operator()(const hadrel::extra::utils::Layout& layout) const noexcept { return layout.count + 1; }
        };
        }  // namespace std
        """,
    "utils.cpp": """\
        #include "kit/kit.hpp"
        #include <cassert>
        #include "hadrel/extra/utils/layout.hpp"

        #pragma push_macro("assert")
        #undef assert
        namespace hadrel::extra::utils {
        namespace {
        int twice(int n) { return n + n + 1; }
        }  // namespace
        int assert(int n) { return n; }
        }  // namespace hadrel::extra::utils
        #pragma pop_macro("assert")
        #pragma GCC diagnostic push
        #pragma GCC diagnostic ignored "-Wunused-function"
        namespace hadrel::extra::utils {
        static int unused() { return 0; }
        }  // namespace hadrel::extra::utils
        #pragma GCC diagnostic pop

        KIT_MODULE(utils, m) {
          using namespace hadrel::extra::utils;
          m.attr("answer") = py::str(std::to_string(twice(4)));
          m.attr("hashed") = py::int_(std::hash<Layout>{}(Layout{'l', 7}));
          m.attr("sizes") = py::make_tuple(sizeof(Packed), sizeof(Layout));
          m.attr("unasserted") = py::int_((hadrel::extra::utils::assert)(5));
        }
        """,
}
MODULES = {"hadrel.utils": UTILS, "hadrel.extra.utils": EXTRA_UTILS}


def missing_tools():
    if not (SOURCE_TREE / "CMakeLists.txt").is_file() or not (SOURCE_TREE / "src" / "kit").is_dir():
        return "needs the source tree"
    absent = [tool for tool in ("cmake", "ninja", "c++") if shutil.which(tool) is None]
    if absent:
        return f"needs {', '.join(absent)} to build the scratch modules"
    try:
        import pybind11
    except ImportError:
        return "needs pybind11's CMake files"
    return None


@pytest.fixture(scope="module")
def built(tmp_path_factory):
    """The install folder of the scratch modules' build, and the build folder."""
    reason = missing_tools()
    if reason:
        pytest.skip(reason)
    import pybind11

    project = tmp_path_factory.mktemp("project")
    for part in PROJECT_PARTS:
        copy = shutil.copytree if (SOURCE_TREE / part).is_dir() else shutil.copyfile
        (project / part).parent.mkdir(parents=True, exist_ok=True)
        copy(SOURCE_TREE / part, project / part)
    cmake = project / "CMakeLists.txt"
    listed, count = re.subn(r"^set\(HADREL_MODULES\s[^)]*\)", f"set(HADREL_MODULES {' '.join(MODULES)})",
                            cmake.read_text(), flags=re.MULTILINE)
    assert count == 1
    cmake.write_text(listed)
    for dotted, files in MODULES.items():
        folder = project / "src" / dotted.replace(".", "/")
        folder.mkdir(parents=True)
        for name, text in files.items():
            (folder / name).write_text(textwrap.dedent(text))

    build, installed = project / "build", project / "installed"
    environment = {**os.environ, "CMAKE_BUILD_PARALLEL_LEVEL": "4"}
    for command in ([("cmake", "-S", project, "-B", build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                      "-DSKBUILD_PROJECT_VERSION=0.1.0",
                      f"-DPython_EXECUTABLE={sys.executable}", f"-Dpybind11_DIR={pybind11.get_cmake_dir()}")],
                    [("cmake", "--build", build)], [("cmake", "--install", build, "--prefix", installed)]):
        run = child_process.run([str(argument) for argument in command[0]], capture_output=True, text=True,
                                env=environment, cpu_budget=1800)
        assert run.returncode == 0, run.stdout[-4000:] + run.stderr[-4000:]
    package = installed / "hadrel"
    shutil.copyfile(SOURCE_TREE / "python" / "hadrel" / "__init__.py", package / "__init__.py")
    (package / "extra" / "__init__.py").write_text("")
    return installed, build


def test_modules_that_share_a_unit_build_with_the_forms_that_only_their_own_files_meet(built):
    installed, build = built
    units = [unit.read_text() for unit in sorted((build / "units").glob("*.cpp"))]
    assert [unit for unit in units if "hadrel/utils/utils.cpp" in unit and "hadrel/extra/utils/utils.cpp" in unit]
    printed = printed_in_child(f"""
import sys
sys.path.insert(0, {str(installed)!r})
import hadrel.utils, hadrel.extra.utils
print(hadrel.utils.answer, hadrel.utils.hashed, hadrel.utils.grid_size)
print(hadrel.extra.utils.answer, hadrel.extra.utils.hashed, hadrel.extra.utils.sizes, hadrel.extra.utils.unasserted)
""")
    int_size = ctypes.sizeof(ctypes.c_int)
    assert printed.splitlines() == [f"6 7 {2 * int_size}", f"9 8 ({1 + int_size}, {2 * int_size}) 5"]


def test_modules_of_one_last_name_part_are_two_files_with_two_entries(built):
    installed, build = built
    suffix = sysconfig.get_config_var("EXT_SUFFIX")
    assert (build / "hadrel" / f"utils{suffix}").is_file() and (build / "hadrel" / "extra" / f"utils{suffix}").is_file()
    printed = printed_in_child(f"""
import os, sys
sys.path.insert(0, {str(installed)!r})
import hadrel.extra.utils, hadrel.utils
for module in (hadrel.utils, hadrel.extra.utils):
    print(module.__name__, os.path.relpath(module.__file__, {str(installed)!r}), module.answer)
""")
    assert printed.splitlines() == [f"hadrel.utils hadrel/utils{suffix} 6",
                                    f"hadrel.extra.utils hadrel/extra/utils{suffix} 9"]


def test_a_header_that_would_meet_the_other_modules_files_stops_the_build_before_any_unit_compiles(built):
    # The installed modules, which the other cases import, stay as they were.
    _, build = built
    header = build.parent / "src" / "hadrel" / "extra" / "utils" / "layout.hpp"
    objects = {path: path.stat().st_mtime_ns for path in build.rglob("unit_*.cpp.o")}
    assert objects
    header.write_text(header.read_text() + "static int twice(int n) { return n + n + 1; }\n")
    run = child_process.run(["cmake", "--build", str(build)], capture_output=True, text=True, cpu_budget=600)
    assert run.returncode != 0
    printed = run.stdout + run.stderr
    line = header.read_text().splitlines().index("static int twice(int n) { return n + n + 1; }") + 1
    assert f"{header}:{line}: " in printed and "outside namespace hadrel::extra::utils" in printed, printed[-4000:]
    assert {path: path.stat().st_mtime_ns for path in build.rglob("unit_*.cpp.o")} == objects
