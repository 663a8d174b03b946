"""The check that the build runs on each module's files before it compiles them into shared units
(cmake/unit_rules.py): run here as the build runs it, on files in a temporary folder, without a
compiler. It needs the source tree, which a copy of the tests outside it lacks."""
import pathlib
import sys

import pytest
import hadrel_test_child_process as child_process

SOURCE_TREE = pathlib.Path(__file__).resolve().parents[2]
CHECK = SOURCE_TREE / "cmake" / "unit_rules.py"
UTILS = SOURCE_TREE / "src" / "hadrel" / "utils" / "utils.cpp"

pytestmark = pytest.mark.skipif(not CHECK.is_file(), reason="needs the source tree's cmake/unit_rules.py")


def run_check(folder, namespace, **files):
    """Runs the check on the files (name -> text) as the build does; its stamp and its stderr."""
    paths = []
    for name, text in files.items():
        path = folder / name
        path.write_text(text)
        paths.append(str(path))
    stamp = folder / "stamp" / "module.checked"
    completed = child_process.run([sys.executable, str(CHECK), namespace, str(stamp), *paths],
                                  capture_output=True, text=True)
    assert (completed.returncode == 0) == stamp.exists(), completed.stderr
    return stamp.exists(), completed.stderr


@pytest.mark.skipif(not UTILS.is_file(), reason="needs the source tree's src/hadrel/utils/utils.cpp")
def test_a_module_made_from_a_copy_of_another_modules_file_is_refused(tmp_path):
    # Grouped with hadrel.utils, its helpers would be defined twice; the check refuses it from
    # its own text, wherever the module is listed and whatever the other files' sizes.
    text = UTILS.read_text()
    assert run_check(tmp_path, "hadrel::utils", **{"utils.cpp": text}) == (True, "")
    passed, errors = run_check(tmp_path, "hadrel::utils_copy", **{"utils.cpp": text})
    assert not passed
    opened = text.splitlines().index("namespace {") + 1
    assert f"utils.cpp:{opened}: an anonymous namespace in namespace hadrel::utils, outside namespace " \
           "hadrel::utils_copy: open it inside that namespace" in errors
    assert "README.md, Adding a module" in errors


OWN_NAMESPACE_KEPT = [
    "namespace hadrel::x {\nnamespace {\nint f() { return 1; }\n}  // namespace\n}  // namespace hadrel::x\n",
    "namespace hadrel {\nnamespace x {\nnamespace detail {\nstatic int n = 0;\n}\n}\n}\n",
    "namespace hadrel::x {\nint twice(int n) {\n  using namespace std;\n  return 2 * n;\n}\n}\n",
    # Braces and namespaces that literals and comments hold, digit separators, a raw string.
    "namespace hadrel::x {\nconst char* a = \"namespace { }\";\nconst char b = '}';\nint c = 1'000;\n"
    "const char* d = R\"doc(} namespace {\n)\" } )doc\";\n// namespace {\n/* } namespace { */\n}\n",
    # The module's entry, at global scope, names its helpers through a directive of its own.
    "namespace hadrel::x {\nnamespace {\nint f() { return 1; }\n}\n}\n"
    "KIT_MODULE(x, m) {\n  using namespace hadrel::x;\n  m.attr(\"f\") = f();\n}\n",
    "#define HADREL_X_DOC \"A doc.\"\nnamespace hadrel::x {\nconst char* doc = HADREL_X_DOC;\n}\n#undef HADREL_X_DOC\n",
]


@pytest.mark.parametrize("text", OWN_NAMESPACE_KEPT)
def test_files_that_keep_to_their_modules_namespace_pass(tmp_path, text):
    assert run_check(tmp_path, "hadrel::x", **{"x.cpp": text}) == (True, "")


REFUSED = [
    ("namespace {\nint f() { return 1; }\n}\n",
     "x.cpp:1: an anonymous namespace in the global namespace, outside namespace hadrel::x"),
    ("static int counter = 0;\n",
     "x.cpp:1: `static int counter = 0` is declared in the global namespace, outside namespace hadrel::x"),
    # A namespace that several modules open, and one whose name only begins like the module's.
    ("namespace hadrel::external {\nconstexpr int kLimit = 3;\nstruct Options {};\n}\n",
     "x.cpp:2: `constexpr int kLimit = 3` is declared in namespace hadrel::external, outside namespace "
     "hadrel::x (and 1 more declaration there)"),
    ("namespace hadrel::xy {\nnamespace {\nint f() { return 1; }\n}\n}\n",
     "x.cpp:2: an anonymous namespace in namespace hadrel::xy, outside namespace hadrel::x"),
    ("extern \"C\" {\nint entry() { return 0; }\n}\n",
     "x.cpp:2: `int entry ( )` is declared in the global namespace, outside namespace hadrel::x"),
    ("namespace hadrel::x {\nusing namespace std;\n}\n",
     "x.cpp:2: `using namespace` at namespace scope: it would reach the files after this one in the unit"),
    ("namespace hadrel::x {\n#define HADREL_X_DOC \"A doc.\"\nconst char* doc = HADREL_X_DOC;\n}\n",
     "x.cpp:2: macro HADREL_X_DOC stays defined after the file: it would reach the files after this one"),
    ("#undef KIT_MODULE_NAME\n",
     "x.cpp:1: #undef KIT_MODULE_NAME, a macro that the file does not define"),
]


@pytest.mark.parametrize(("text", "problem"), REFUSED)
def test_what_could_meet_another_modules_file_in_a_unit_is_refused(tmp_path, text, problem):
    passed, errors = run_check(tmp_path, "hadrel::x", **{"first.cpp": "namespace hadrel::x {}\n", "x.cpp": text})
    assert not passed
    assert f"{tmp_path}/{problem}" in errors
    assert "first.cpp" not in errors
