"""The rule that the build runs on each module's files, and the headers they include, before it compiles
them into shared units (cmake/unit_rules.py): run here as the build runs it, on a small source tree in a
temporary folder (two modules, hadrel.alpha and hadrel.beta, a shared source and the kit), without a
compiler, and on every module of the project's own tree. It needs the source tree, which a copy of the
tests outside it lacks."""
import pathlib
import re
import sys
import textwrap

import pytest

import hadrel_test_child_process as child_process

SOURCE_TREE = pathlib.Path(__file__).resolve().parents[2]
RULE = SOURCE_TREE / "cmake" / "unit_rules.py"
UTILS = SOURCE_TREE / "src" / "hadrel" / "utils" / "utils.cpp"
CMAKE_LISTS = SOURCE_TREE / "CMakeLists.txt"
SHARED_SOURCES = ["hadrel.external.xml", "hadrel.external.output_text"]

pytestmark = pytest.mark.skipif(not RULE.is_file(), reason="needs the source tree's cmake/unit_rules.py")

OWNERS = "hadrel.alpha,hadrel.beta,hadrel.shared.text"
# Every unit includes the kit's headers before any module's file: what they declare and define is
# everywhere, and they are not judged.
KIT = {
    "kit/kit.hpp": """\
        #pragma once
        #define KIT_MODULE(name, variable) void kit_entry_##name(int variable)
        #define KIT_CELLS 2
        static int kit_helper() { return 1; }
        using namespace std;
        """,
}


def run_rule(source_root, namespace, files, owners=OWNERS):
    """Runs the rule on the files of one module as the build does; whether it passed (its stamp is
    there) and what it printed."""
    stamp = source_root.parent / "stamps" / (namespace.replace("::", ".") + ".checked")
    completed = child_process.run([sys.executable, str(RULE), namespace, str(stamp), str(source_root), owners,
                                   *(str(source_root / name) for name in files)], capture_output=True, text=True)
    assert (completed.returncode == 0) == stamp.exists(), completed.stderr
    assert completed.stdout == ""
    return stamp.exists(), completed.stderr


def write_tree(folder, files):
    """Writes the files (path under src -> text) with the kit's beside them; the src folder."""
    source_root = folder / "src"
    for name, text in {**KIT, **files}.items():
        path = source_root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(textwrap.dedent(text))
    return source_root


def module_files(files, module):
    return [name for name in files if name.startswith(f"hadrel/{module}/") and name.endswith(".cpp")]


# Pairs of modules, alpha and beta, whose files each compile alone yet would fail or change meaning
# in one unit (or a module whose file would break any module's after it): the rule refuses the module
# from its own files and the headers they reach, wherever it is listed: (files, the module refused,
# its problem).
CLASHES = {
    "a header's macro meets another module's name": (
        {"hadrel/alpha/grid.hpp": "#pragma once\n#define CELLS 3\nnamespace hadrel::alpha { int cells(); }\n",
         "hadrel/alpha/alpha.cpp": '#include "grid.hpp"\nnamespace hadrel::alpha { int cells() { return CELLS; } }\n',
         "hadrel/beta/beta.cpp": "namespace hadrel::beta {\nconstexpr int\n  CELLS = 4;\n}\n"},
        "beta", "hadrel/beta/beta.cpp:3: CELLS is a macro that hadrel/alpha/grid.hpp leaves defined, and this file "
                "does not include that header: in a unit, a file that does could stand before this one; include "
                "hadrel/alpha/grid.hpp, or choose another name"),
    "two headers' macros of one name": (
        {"hadrel/alpha/grid.hpp": "#pragma once\n#define CELLS 3\n",
         "hadrel/alpha/alpha.cpp": '#include "hadrel/alpha/grid.hpp"\n',
         "hadrel/beta/cells.hpp": "#pragma once\n\n#define CELLS 4\n",
         "hadrel/beta/beta.cpp": '#include "cells.hpp"\n'},
        "beta", "hadrel/beta/cells.hpp:3: CELLS is a macro that hadrel/alpha/grid.hpp leaves defined"),
    "a header's static helper": (
        {"hadrel/alpha/grid.hpp": "#pragma once\n\nstatic int twice(int n) { return 2 * n; }\n",
         "hadrel/alpha/alpha.cpp": '#include "grid.hpp"\nnamespace hadrel::alpha { int four() { return twice(2); } }\n',
         "hadrel/beta/twice.hpp": "#pragma once\nstatic int twice(int n) { return n + n; }\n",
         "hadrel/beta/beta.cpp": '#include "twice.hpp"\nnamespace hadrel::beta { int four() { return twice(2); } }\n'},
        "alpha", "hadrel/alpha/grid.hpp:3: `static int twice ( int n` is declared in the global namespace, outside "
                 "namespace hadrel::alpha: declare it inside that namespace"),
    "a header's packing left in effect": (
        {"hadrel/alpha/grid.hpp": "#pragma once\n#pragma pack(1)\nnamespace hadrel::alpha { struct Cell { char c; int n; }; }\n",
         "hadrel/alpha/alpha.cpp": '#include "grid.hpp"\n'},
        "alpha", "hadrel/alpha/grid.hpp:2: #pragma pack(1) outside a push and pop of its kind: it would stay in "
                 "effect for the files after this one in the unit; put it between a push and its pop"),
    "a poisoned name": (
        {"hadrel/alpha/alpha.cpp": "#include <cstdio>\n#pragma GCC poison printf\n"},
        "alpha", "hadrel/alpha/alpha.cpp:2: #pragma GCC poison printf: it would stay in effect"),
    "a std specialisation for another type, in a header": (
        {"hadrel/alpha/grid.hpp": "#pragma once\n#include <functional>\n#include <utility>\n"
                                  "template <> struct std::hash<std::pair<int, int>> {\n"
                                  "  size_t operator()(const std::pair<int, int>& p) const { return p.first; }\n};\n",
         "hadrel/alpha/alpha.cpp": '#include "grid.hpp"\n'},
        "alpha", "hadrel/alpha/grid.hpp:4: `template < > struct std ::` specialises a template of namespace std "
                 "for a type outside namespace hadrel::alpha: another module could specialise it for the same type"),
    "a std specialisation for another module's type": (
        {"hadrel/alpha/alpha.cpp": "#include <functional>\nnamespace hadrel::beta { struct Cell {}; }\n"
                                   "namespace std {\ntemplate <> struct hash<hadrel::beta::Cell> {\n"
                                   "  size_t operator()(const hadrel::beta::Cell&) const { return 0; }\n};\n}\n"},
        "alpha", "hadrel/alpha/alpha.cpp:4: `template < > struct hash <` specialises a template of namespace std for "
                 "a type outside namespace hadrel::alpha"),
    "a using-directive in a header": (
        {"hadrel/alpha/grid.hpp": "#pragma once\n#include <string>\nusing namespace std;\n",
         "hadrel/alpha/alpha.cpp": '#include "grid.hpp"\nnamespace hadrel::alpha { string name; }\n'},
        "alpha", "hadrel/alpha/grid.hpp:3: `using namespace` at namespace scope: it would reach the files after this "
                 "one in the unit"),
    "a #define after a comment on its line": (
        {"hadrel/alpha/alpha.cpp": "namespace hadrel::alpha { int n = 0; }\n/* cells */ #define CELLS 4\n"},
        "alpha", "hadrel/alpha/alpha.cpp:2: macro CELLS stays defined after the file: it would reach the files after "
                 "this one in the unit; #undef it at the end of the file"),
    "a #define after a comment that began on an earlier line": (
        {"hadrel/alpha/alpha.cpp": "namespace hadrel::alpha { int n = 0; } /* the cells\n  of a grid */ #define CELLS 4\n"},
        "alpha", "hadrel/alpha/alpha.cpp:2: macro CELLS stays defined after the file"),
    "a #define after a comment continued by a line splice": (
        {"hadrel/alpha/alpha.cpp": "namespace hadrel::alpha { int n = 0; }\n// cells \\\n  of a grid\n"
                                   "\n/* a */ /* b */ #define CELLS 4\n"},
        "alpha", "hadrel/alpha/alpha.cpp:5: macro CELLS stays defined after the file"),
    "a system header's macro undefined in a header": (
        {"hadrel/alpha/grid.hpp": "#pragma once\n#include <cassert>\n#undef assert\n",
         "hadrel/alpha/alpha.cpp": '#include "grid.hpp"\n'},
        "alpha", "hadrel/alpha/grid.hpp:3: #undef assert, a macro that the file does not define: it would reach the "
                 "files after this one in the unit"),
    "a header's macro undefined": (
        {"hadrel/alpha/grid.hpp": "#pragma once\n#define CELLS 3\n",
         "hadrel/alpha/alpha.cpp": '#include "grid.hpp"\nnamespace hadrel::alpha { int n = CELLS; }\n#undef CELLS\n'},
        "alpha", "hadrel/alpha/alpha.cpp:3: #undef CELLS, a macro that the file does not define"),
}


@pytest.mark.parametrize(("files", "refused", "problem"), CLASHES.values(), ids=CLASHES.keys())
def test_what_two_modules_would_meet_in_a_unit_is_refused(tmp_path, files, refused, problem):
    source_root = write_tree(tmp_path, files)
    passed, errors = run_rule(source_root, f"hadrel::{refused}", module_files(files, refused))
    assert not passed
    assert f"{source_root}/{problem}" in errors
    assert errors.endswith("README.md, Adding a module.\n")


# Files and headers of hadrel.alpha that can meet no other module's file in a unit, whatever stands
# before or after them.
GRID = """\
    #pragma once
    #include <cstddef>
    namespace hadrel::alpha {
    struct Grid {
      int cells() const;
      Grid();
      ~Grid();
    };
    template <class T> struct Box { void fill(); };
    bool operator==(const Grid&, const Grid&);
    void reset();
    extern int counter;
    struct Twice { decltype(auto) cells() const; };
    enum class Shade : int;
    }  // namespace hadrel::alpha
    """
VALID = {
    "a std::hash specialisation for the module's type, at global scope": """\
        #include <functional>
        template <> struct std::hash<hadrel::alpha::Grid> {
          std::size_t operator()(const hadrel::alpha::Grid& grid) const noexcept { return grid.cells(); }
        };
        template <> struct ::std::hash<::hadrel::alpha::Box<int>> {
          std::size_t operator()(const hadrel::alpha::Box<int>&) const noexcept { return 0; }
        };
        """,
    "a std::hash specialisation for the module's type, in namespace std": """\
        #include <functional>
        namespace std {
        template <> struct hash<hadrel::alpha::Grid> {
          size_t operator()(const hadrel::alpha::Grid& grid) const noexcept { return grid.cells(); }
        };
        }  // namespace std
        """,
    "members and functions defined by their qualified names": """\
        int hadrel::alpha::Grid::cells() const { return 4; }
        hadrel::alpha::Grid::Grid() = default;
        hadrel::alpha::Grid::~Grid() {}
        template <class T> void hadrel::alpha::Box<T>::fill() {}
        bool hadrel::alpha::operator==(const Grid&, const Grid&) { return true; }
        void ::hadrel::alpha::reset() {}
        int hadrel::alpha::counter = 0;
        enum class hadrel::alpha::Shade : int { light, dark };
        decltype(auto) hadrel::alpha::Twice::cells() const { return 2; }
        """,
    "a system header's macro saved, undefined and restored": """\
        #include <cassert>
        #pragma push_macro("assert")
        #undef assert
        #define assert(condition) static_cast<void>(condition)
        namespace hadrel::alpha { void check(int n) { assert(n > 0); } }
        #undef assert
        #pragma pop_macro("assert")
        """,
    "a #define in text that is never compiled": """\
        #if 0
        #include "unused.hpp"
        #define CELLS 4
        #pragma pack(1)
        static int twice(int n) { return 2 * n; }
        #endif
        #if 1
        namespace hadrel::alpha { int n = 0; }
        #elif defined(__clang__)
        #define CELLS 5
        #else
        using namespace std;
        #endif
        """,
    "a static_assert at global scope": 'static_assert(sizeof(int) >= 4, "int holds the counts");\n',
    "balanced push and pop pragmas": """\
        #pragma GCC diagnostic push
        #pragma GCC diagnostic ignored "-Wshadow"
        #pragma clang diagnostic push
        #pragma clang diagnostic warning "-Wshadow"
        #pragma clang diagnostic pop
        #pragma GCC diagnostic pop
        #pragma pack(push, 1)
        namespace hadrel::alpha { struct Packed { char c; int n; }; }
        #pragma pack(pop)
        #pragma pack(push)
        #pragma pack(2)
        #pragma pack(pop)
        #pragma GCC visibility push(hidden)
        namespace hadrel::alpha { int hidden = 0; }
        #pragma GCC visibility pop
        _Pragma("GCC diagnostic push")
        _Pragma("GCC diagnostic ignored \\"-Wconversion\\"")
        _Pragma("GCC diagnostic pop")
        """,
    "the macros of the headers that the file includes": """\
        #include "hadrel/alpha/cells.hpp"
        namespace hadrel::alpha { int n = CELLS + TWICE_CELLS + KIT_CELLS; }
        #ifdef CELLS
        KIT_MODULE(alpha, m) { (void)m; }
        #endif
        """,
    "the kit's headers, which every unit holds first": """\
        #include "kit/kit.hpp"
        #include "not_there.hpp"
        namespace hadrel::alpha { int n = kit_helper(); }
        KIT_MODULE(alpha, m) { using namespace hadrel::alpha; (void)m; }
        """,
}


@pytest.mark.parametrize("text", VALID.values(), ids=VALID.keys())
def test_what_meets_no_other_modules_file_passes(tmp_path, text):
    files = {"hadrel/alpha/grid.hpp": GRID,
             # A header that leaves macros defined for its includers, one through another header.
             "hadrel/alpha/cells.hpp": '#pragma once\n#include "twice.hpp"\n#define CELLS 3\n',
             "hadrel/alpha/twice.hpp": "#pragma once\n#define TWICE_CELLS 6\n",
             # A header that no file includes, or only in text that is never compiled, is not judged.
             "hadrel/alpha/unused.hpp": "#pragma once\nusing namespace std;\nstatic int twice(int n) { return 2 * n; }\n",
             "hadrel/alpha/alpha.cpp": '#include "grid.hpp"\n' + textwrap.dedent(text)}
    source_root = write_tree(tmp_path, files)
    assert run_rule(source_root, "hadrel::alpha", ["hadrel/alpha/alpha.cpp"]) == (True, "")


# Declarations outside the owner's namespace that look like the valid forms, and pragmas out of
# their pairs: (the text of hadrel.alpha's file, its problem).
NEAR_MISSES = [
    ('#include "grid.hpp"\nhadrel::alpha::Grid helper();\n',
     "alpha.cpp:2: `hadrel :: alpha :: Grid helper` is declared in the global namespace, outside namespace "
     "hadrel::alpha"),
    ('#include "grid.hpp"\nstatic hadrel::alpha::Grid shared_grid;\n',
     "alpha.cpp:2: `static hadrel :: alpha :: Grid` is declared in the global namespace"),
    ('#include "grid.hpp"\nusing hadrel::alpha::Grid;\n',
     "alpha.cpp:2: `using hadrel :: alpha :: Grid` is declared in the global namespace"),
    ('#include "grid.hpp"\nint hadrel::alphabet::count() { return 0; }\n',
     "alpha.cpp:2: `int hadrel :: alphabet :: count` is declared in the global namespace"),
    ('#include <functional>\n#include "kit/kit.hpp"\nnamespace kit { struct Cell {}; }\n'
     "template <> struct std::hash<kit::Cell> {};\n",
     "alpha.cpp:3: `struct Cell` is declared in namespace kit"),
    ("#include <functional>\ntemplate <> struct std::hash<int*> {};\n",
     "alpha.cpp:2: `template < > struct std ::` specialises a template of namespace std for a type outside "
     "namespace hadrel::alpha"),
    ("#ifdef NDEBUG\n#define CELLS 4\n#endif\n", "alpha.cpp:2: macro CELLS stays defined after the file"),
    ("#if 0\n#else\n#define CELLS 4\n#endif\n", "alpha.cpp:3: macro CELLS stays defined after the file"),
    ("#pragma once\n", "alpha.cpp:1: #pragma once in a file that is not a header"),
    ('#pragma message("cells")\n', 'alpha.cpp:1: #pragma message("cells"): it would stay in effect'),
    ("#pragma GCC optimize(\"O0\")\n", "alpha.cpp:1: #pragma GCC optimize(\"O0\"): it would stay in effect"),
    ("#pragma GCC system_header\n", "alpha.cpp:1: #pragma GCC system_header: it would stay in effect"),
    ("#pragma cells\n", "alpha.cpp:1: #pragma cells: it would stay in effect"),
    ('_Pragma("pack(1)")\n', "alpha.cpp:1: #pragma pack(1) outside a push and pop of its kind"),
    ("#define PACKED _Pragma(\"GCC poison printf\")\n#undef PACKED\n",
     "alpha.cpp:1: #pragma GCC poison printf: it would stay in effect"),
    ("#pragma pack(push, 1)\n", "alpha.cpp:1: #pragma pack(push, 1) without its pop in the file"),
    ("#pragma GCC diagnostic pop\n", "alpha.cpp:1: #pragma GCC diagnostic pop without its push before it in the "
                                     "file: it would restore what another file saved"),
    ("#pragma GCC diagnostic push\n#pragma clang diagnostic pop\n",
     "alpha.cpp:2: #pragma clang diagnostic pop without its push before it in the file"),
    ('#pragma GCC diagnostic ignored "-Wshadow"\n',
     "alpha.cpp:1: #pragma GCC diagnostic ignored \"-Wshadow\" outside a push and pop of its kind"),
    ('#pragma push_macro("assert")\n#undef assert\n', 'alpha.cpp:1: #pragma push_macro("assert") without its pop'),
    ('#pragma pop_macro("assert")\n', 'alpha.cpp:1: #pragma pop_macro("assert") without its push before it'),
    ('#pragma push_macro("assert")\n#undef assert\n#pragma pop_macro("assert")\n#undef assert\n',
     "alpha.cpp:4: #undef assert, a macro that the file does not define"),
]


@pytest.mark.parametrize(("text", "problem"), NEAR_MISSES)
def test_forms_near_the_valid_ones_are_refused(tmp_path, text, problem):
    source_root = write_tree(tmp_path, {"hadrel/alpha/grid.hpp": GRID, "hadrel/alpha/alpha.cpp": text})
    passed, errors = run_rule(source_root, "hadrel::alpha", ["hadrel/alpha/alpha.cpp"])
    assert not passed
    assert f"{source_root}/hadrel/alpha/{problem}" in errors


# Headers are judged against their owner's namespace, whichever module's file reaches them.
OWNED_HEADERS = [
    # A header that no owner holds is owned by its own path.
    ("hadrel/streams.hpp", "#pragma once\nnamespace hadrel { int streams = 0; }\n",
     "hadrel/streams.hpp:2: `int streams = 0` is declared in namespace hadrel, outside namespace hadrel::streams"),
    ("hadrel/shared/text.hpp", "#pragma once\nnamespace hadrel::shared { int text = 0; }\n",
     "hadrel/shared/text.hpp:2: `int text = 0` is declared in namespace hadrel::shared, outside namespace "
     "hadrel::shared::text"),
    # Another module's header, included by the SOURCE_ROOT path, is judged against that module.
    ("hadrel/beta/cell.hpp", "#pragma once\nnamespace hadrel::alpha { int borrowed = 0; }\n",
     "hadrel/beta/cell.hpp:2: `int borrowed = 0` is declared in namespace hadrel::alpha, outside namespace "
     "hadrel::beta"),
    # A header reached through another one, and a KIT_MODULE in a header.
    ("hadrel/beta/deeper.hpp", "#pragma once\n#include \"hadrel/beta/deepest.hpp\"\n",
     "hadrel/beta/deepest.hpp:2: `KIT_MODULE ( beta , m )` is declared in the global namespace"),
]


@pytest.mark.parametrize(("header", "text", "problem"), OWNED_HEADERS)
def test_headers_are_judged_against_their_owners_namespace_at_their_own_lines(tmp_path, header, text, problem):
    files = {header: text, "hadrel/beta/deepest.hpp": "#pragma once\nKIT_MODULE(beta, m) {}\n",
             "hadrel/alpha/alpha.cpp": f'#include "kit/kit.hpp"\n#include "{header}"\n'}
    source_root = write_tree(tmp_path, files)
    passed, errors = run_rule(source_root, "hadrel::alpha", ["hadrel/alpha/alpha.cpp"])
    assert not passed
    assert errors.startswith(f"{source_root}/{problem}")
    assert len(errors.splitlines()) == 2  # the problem and the hint


def test_a_header_owned_by_a_shared_source_passes_in_its_namespace(tmp_path):
    files = {"hadrel/shared/text.hpp": "#pragma once\nnamespace hadrel::shared::text { int width = 0; }\n",
             "hadrel/shared/text.cpp": '#include "text.hpp"\nnamespace hadrel::shared::text { int height = 0; }\n',
             "hadrel/alpha/alpha.cpp": '#include "../shared/text.hpp"\nnamespace hadrel::alpha { int n = 0; }\n'}
    source_root = write_tree(tmp_path, files)
    assert run_rule(source_root, "hadrel::alpha", ["hadrel/alpha/alpha.cpp"]) == (True, "")
    assert run_rule(source_root, "hadrel::shared::text", ["hadrel/shared/text.cpp"]) == (True, "")


def test_a_header_reached_by_two_files_is_reported_once(tmp_path):
    files = {"hadrel/alpha/grid.hpp": "#pragma once\nusing namespace std;\n",
             "hadrel/alpha/one.cpp": '#include "grid.hpp"\n',
             "hadrel/alpha/two.cpp": '#include "hadrel/alpha/grid.hpp"\n'}
    source_root = write_tree(tmp_path, files)
    passed, errors = run_rule(source_root, "hadrel::alpha", ["hadrel/alpha/one.cpp", "hadrel/alpha/two.cpp"])
    assert not passed
    assert errors.count("grid.hpp:2: `using namespace`") == 1


@pytest.mark.skipif(not UTILS.is_file(), reason="needs the source tree's src/hadrel/utils/utils.cpp")
def test_a_module_made_from_a_copy_of_another_modules_file_is_refused(tmp_path):
    # Grouped with hadrel.utils, its helpers would be defined twice; the rule refuses it from
    # its own text, wherever the module is listed and whatever the other files' sizes.
    text = UTILS.read_text()
    source_root = tmp_path / "src"
    for module in ("utils", "utils_copy"):
        (source_root / "hadrel" / module).mkdir(parents=True)
        (source_root / "hadrel" / module / "utils.cpp").write_text(text)
    owners = "hadrel.utils,hadrel.utils_copy"
    assert run_rule(source_root, "hadrel::utils", ["hadrel/utils/utils.cpp"], owners) == (True, "")
    passed, errors = run_rule(source_root, "hadrel::utils_copy", ["hadrel/utils_copy/utils.cpp"], owners)
    assert not passed
    opened = text.splitlines().index("namespace {") + 1
    assert f"utils_copy/utils.cpp:{opened}: an anonymous namespace in namespace hadrel::utils, outside namespace " \
           "hadrel::utils_copy: open it inside that namespace" in errors
    assert "README.md, Adding a module" in errors


OWN_NAMESPACE_KEPT = [
    "namespace hadrel::alpha {\nnamespace {\nint f() { return 1; }\n}  // namespace\n}  // namespace hadrel::alpha\n",
    "namespace hadrel {\nnamespace alpha {\nnamespace detail {\nstatic int n = 0;\n}\n}\n}\n",
    "namespace hadrel::alpha {\nint twice(int n) {\n  using namespace std;\n  return 2 * n;\n}\n}\n",
    # Braces, namespaces and directives that literals and comments hold, digit separators, a raw string.
    "namespace hadrel::alpha {\nconst char* a = \"namespace { }\";\nconst char b = '}';\nint c = 1'000;\n"
    "const char* d = R\"doc(} namespace {\n#define X\n)\" } )doc\";\n// namespace {\n/* } namespace { */\n"
    "const char* e = \"#pragma pack(1)\";\n}\n",
    # The module's entry, at global scope, names its helpers through a directive of its own.
    "namespace hadrel::alpha {\nnamespace {\nint f() { return 1; }\n}\n}\n"
    "KIT_MODULE(alpha, m) {\n  using namespace hadrel::alpha;\n  (void)m;\n  f();\n}\n",
    "#define HADREL_X_DOC \"A doc.\"\nnamespace hadrel::alpha {\nconst char* doc = HADREL_X_DOC;\n}\n#undef HADREL_X_DOC\n",
    # A directive's definition that a splice continues onto the next line.
    "#define HADREL_X_DOC \\\n  \"A doc.\"\nnamespace hadrel::alpha {\nconst char* doc = HADREL_X_DOC;\n}\n"
    "#undef HADREL_X_DOC\n",
]


@pytest.mark.parametrize("text", OWN_NAMESPACE_KEPT)
def test_files_that_keep_to_their_modules_namespace_pass(tmp_path, text):
    source_root = write_tree(tmp_path, {"hadrel/alpha/alpha.cpp": text})
    assert run_rule(source_root, "hadrel::alpha", ["hadrel/alpha/alpha.cpp"]) == (True, "")


REFUSED = [
    ("namespace {\nint f() { return 1; }\n}\n",
     "alpha.cpp:1: an anonymous namespace in the global namespace, outside namespace hadrel::alpha"),
    ("static int counter = 0;\n",
     "alpha.cpp:1: `static int counter = 0` is declared in the global namespace, outside namespace hadrel::alpha"),
    # A namespace that several modules open, and one whose name only begins like the module's.
    ("namespace hadrel::external {\nconstexpr int kLimit = 3;\nstruct Options {};\n}\n",
     "alpha.cpp:2: `constexpr int kLimit = 3` is declared in namespace hadrel::external, outside namespace "
     "hadrel::alpha (and 1 more declaration there)"),
    ("namespace hadrel::alphabet {\nnamespace {\nint f() { return 1; }\n}\n}\n",
     "alpha.cpp:2: an anonymous namespace in namespace hadrel::alphabet, outside namespace hadrel::alpha"),
    ("extern \"C\" {\nint entry() { return 0; }\n}\n",
     "alpha.cpp:2: `int entry ( )` is declared in the global namespace, outside namespace hadrel::alpha"),
    ("namespace hadrel::alpha {\nusing namespace std;\n}\n",
     "alpha.cpp:2: `using namespace` at namespace scope: it would reach the files after this one in the unit"),
    ("namespace hadrel::alpha {\n#define HADREL_X_DOC \"A doc.\"\nconst char* doc = HADREL_X_DOC;\n}\n",
     "alpha.cpp:2: macro HADREL_X_DOC stays defined after the file: it would reach the files after this one"),
    ("#undef KIT_MODULE_NAME\n",
     "alpha.cpp:1: #undef KIT_MODULE_NAME, a macro that the file does not define"),
    # A line's numbers in the file stay its own after a spliced line.
    ("int a = \\\n  1;\nnamespace hadrel::alpha {}\nint b = 2;\n",
     "alpha.cpp:1: `int a = 1` is declared in the global namespace, outside namespace hadrel::alpha (and 1 more "),
]


@pytest.mark.parametrize(("text", "problem"), REFUSED)
def test_what_could_meet_another_modules_file_in_a_unit_is_refused(tmp_path, text, problem):
    files = {"hadrel/alpha/first.cpp": "namespace hadrel::alpha {}\n", "hadrel/alpha/alpha.cpp": text}
    source_root = write_tree(tmp_path, files)
    passed, errors = run_rule(source_root, "hadrel::alpha", ["hadrel/alpha/first.cpp", "hadrel/alpha/alpha.cpp"])
    assert not passed
    assert f"{source_root}/hadrel/alpha/{problem}" in errors
    assert "first.cpp" not in errors


# A module whose namespace holds another module's (hadrel.alpha and hadrel.alpha.inner): the outer
# one's files keep out of the inner one's namespace, where the inner module's files declare.
INSIDE_ANOTHER_MODULE = [
    ("namespace hadrel::alpha::inner {\nint helper() { return 1; }\n}\n",
     "alpha.cpp:2: `int helper ( )` is declared in namespace hadrel::alpha::inner, inside namespace "
     "hadrel::alpha::inner, which is the module hadrel.alpha.inner's: declare it inside namespace hadrel::alpha "
     "outside that one"),
    ("namespace hadrel::alpha::inner {\nnamespace {\nint helper() { return 1; }\n}\n}\n",
     "alpha.cpp:2: an anonymous namespace in namespace hadrel::alpha::inner, inside namespace "
     "hadrel::alpha::inner, which is the module hadrel.alpha.inner's: open it inside namespace hadrel::alpha "
     "outside that one"),
    ("#include <functional>\nnamespace hadrel::alpha::inner { struct Grid {}; }\n"
     "template <> struct std::hash<hadrel::alpha::inner::Grid> {};\n",
     "alpha.cpp:3: `template < > struct std ::` specialises a template of namespace std for a type outside "
     "namespace hadrel::alpha"),
]


@pytest.mark.parametrize(("text", "problem"), INSIDE_ANOTHER_MODULE)
def test_a_module_keeps_out_of_the_namespace_of_a_module_inside_its_own(tmp_path, text, problem):
    source_root = write_tree(tmp_path, {"hadrel/alpha/alpha.cpp": text, "hadrel/alpha/inner/inner.cpp": text})
    passed, errors = run_rule(source_root, "hadrel::alpha", ["hadrel/alpha/alpha.cpp"], f"{OWNERS},hadrel.alpha.inner")
    assert not passed
    assert f"{source_root}/hadrel/alpha/{problem}" in errors
    passed, errors = run_rule(source_root, "hadrel::alpha::inner", ["hadrel/alpha/inner/inner.cpp"],
                              f"{OWNERS},hadrel.alpha.inner")
    assert (passed, errors) == (True, "")


def project_modules():
    """The modules that CMakeLists.txt builds, and the shared sources, as dotted names."""
    if not CMAKE_LISTS.is_file():
        return []
    listed = re.search(r"set\(HADREL_MODULES\s([^)]*)\)", CMAKE_LISTS.read_text())
    return listed[1].split() + SHARED_SOURCES


@pytest.mark.skipif(not project_modules(), reason="needs the source tree's CMakeLists.txt")
@pytest.mark.parametrize("dotted", project_modules())
def test_every_module_of_the_project_passes(tmp_path, dotted):
    source_root = SOURCE_TREE / "src"
    folder = source_root.joinpath(*dotted.split("."))
    files = sorted(folder.glob("*.cpp")) if folder.is_dir() else [folder.with_suffix(".cpp")]
    assert files
    stamp = tmp_path / "checked"
    completed = child_process.run([sys.executable, str(RULE), dotted.replace(".", "::"), str(stamp), str(source_root),
                                   ",".join(project_modules()), *map(str, files)], capture_output=True, text=True)
    assert (completed.returncode, completed.stderr) == (0, "")
    assert stamp.exists()
