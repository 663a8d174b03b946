"""Whether a module builds depends on its own files alone: the project's build, configured with two
scratch modules of one last name part (hadrel.utils and hadrel.extra.utils), each of whose files
leaves in effect what would break the other's if the two shared a unit, and uses the valid forms
that only its own files meet. One build serves every case. It needs the source tree, CMake, Ninja,
a C++ compiler and pybind11's CMake files, which a copy of the tests outside the tree lacks; the
build runs once."""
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
# What the library is built from besides its modules: the kit and the sources that several modules share.
PROJECT_PARTS = ["CMakeLists.txt", "src/kit", "src/hadrel/external/xml", "src/hadrel/external/output_text.cpp",
                 "src/hadrel/external/output_text.hpp"]

# hadrel.utils: its header leaves a macro, a packing, a using-directive and a file-static helper at
# global scope to every file after it; its file defines a member by its qualified name, specialises
# std::hash for its own type outside its namespace, asserts at global scope and defines a macro in
# dead code.
UTILS = {
    "grid.hpp": """\
        #pragma once
        #include <cstddef>
        #include <functional>
        #define CELLS 3
        #pragma pack(1)
        using namespace std;
        static int twice(int n) { return 2 * n; }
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
        #include <cstdio>

        int hadrel::utils::Grid::cells() const { return CELLS; }
        template <>
        struct std::hash<hadrel::utils::Grid> {
          size_t operator()(const hadrel::utils::Grid& grid) const noexcept { return grid.count; }
        };
        static_assert(sizeof(hadrel::utils::Grid) == 1 + sizeof(int), "packed");
        #if 0
        #define CELLS 30
        #endif

        KIT_MODULE(utils, m) {
          char text[8];
          std::snprintf(text, sizeof text, "%d", twice(hadrel::utils::Grid{}.cells()));
          m.attr("answer") = py::str(text);
          m.attr("hashed") = py::int_(std::hash<hadrel::utils::Grid>{}(hadrel::utils::Grid{'g', 7}));
          m.attr("grid_size") = py::int_(sizeof(hadrel::utils::Grid));
        }
        """,
}
# hadrel.extra.utils: its header defines the other's macro after a comment on the line, poisons the
# name that the other's file calls and declares a file-static helper of the other's name; its file
# counts on natural alignment, which the other's packing would change, and undefines a system
# header's macro between a push and a pop of it.
EXTRA_UTILS = {
    "layout.hpp": """\
        #pragma once
        /* the other module's macro name */ #define CELLS 4
        #pragma GCC poison snprintf
        static int twice(int n) { return n + n + 1; }
        namespace hadrel::extra::utils {
        struct Layout {
          char tag;
          int count;
        };
        }  // namespace hadrel::extra::utils
        """,
    "utils.cpp": """\
        #include "kit/kit.hpp"
        #include <cassert>
        #include "hadrel/extra/utils/layout.hpp"

        static_assert(sizeof(hadrel::extra::utils::Layout) == 2 * sizeof(int), "naturally aligned");
        #pragma push_macro("assert")
        #undef assert
        namespace hadrel::extra::utils {
        int assert(int n) { return n; }
        }  // namespace hadrel::extra::utils
        #pragma pop_macro("assert")

        KIT_MODULE(utils, m) {
          m.attr("answer") = py::str(std::to_string(twice(CELLS)));
          m.attr("grid_size") = py::int_(sizeof(hadrel::extra::utils::Layout));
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
                      "-DHADREL_DEVELOPMENT=ON", "-DSKBUILD_PROJECT_VERSION=0.1.0",
                      f"-DPython_EXECUTABLE={sys.executable}", f"-Dpybind11_DIR={pybind11.get_cmake_dir()}")],
                    [("cmake", "--build", build)], [("cmake", "--install", build, "--prefix", installed)]):
        run = child_process.run([str(argument) for argument in command[0]], capture_output=True, text=True,
                                env=environment, cpu_budget=1800)
        assert run.returncode == 0, run.stdout[-4000:] + run.stderr[-4000:]
    package = installed / "hadrel"
    shutil.copyfile(SOURCE_TREE / "python" / "hadrel" / "__init__.py", package / "__init__.py")
    (package / "extra" / "__init__.py").write_text("")
    return installed, build


def test_modules_whose_files_would_clash_in_one_unit_each_build_with_their_own(built):
    installed, _ = built
    printed = printed_in_child(f"""
import sys
sys.path.insert(0, {str(installed)!r})
import hadrel.utils, hadrel.extra.utils
print(hadrel.utils.answer, hadrel.utils.hashed, hadrel.utils.grid_size)
print(hadrel.extra.utils.answer, hadrel.extra.utils.grid_size, hadrel.extra.utils.unasserted)
""")
    int_size = ctypes.sizeof(ctypes.c_int)
    assert printed.splitlines() == [f"6 7 {1 + int_size}", f"9 {2 * int_size} 5"]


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
