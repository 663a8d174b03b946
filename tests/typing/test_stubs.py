"""The package's typed face: a stub beside every compiled module, true to the runtime and complete."""
import ast
import importlib
import inspect
import pathlib
import pytest

import hadrel

PACKAGE = pathlib.Path(hadrel.__file__).parent
ALLOWLIST = pathlib.Path(__file__).parent / "stubtest-allowlist.txt"
pytestmark = pytest.mark.xdist_group("type checkers")  # each checker runs once, for every test of its report


ALLOWED = {line for line in ALLOWLIST.read_text().splitlines() if line and not line.startswith("#")}


def stub_files():
    return sorted(PACKAGE.rglob("*.pyi"))


def module_name(stub):
    parts = stub.relative_to(PACKAGE.parent).with_suffix("").parts
    return ".".join(parts[:-1] if parts[-1] == "__init__" else parts)


def test_the_package_is_marked_typed_and_every_compiled_module_has_its_stub():
    assert (PACKAGE / "py.typed").is_file()
    compiled = {path.parent / (path.name.split(".")[0] + ".pyi") for path in PACKAGE.rglob("*.so")}
    assert sorted(compiled - set(stub_files())) == []


def test_stubtest_finds_the_stubs_true_to_the_runtime(checker_run):
    run = checker_run("stubtest")
    assert run.returncode == 0, run.stdout + run.stderr


def test_verifytypes_finds_the_public_names_typed(verifytypes_report):
    report = verifytypes_report
    unknown = [symbol["name"] for symbol in report["typeCompleteness"]["symbols"]
               if symbol["isExported"] and not symbol["isTypeKnown"]]
    assert report["typeCompleteness"]["completenessScore"] >= 0.98, unknown


def test_the_stubs_compile_under_basedpyright(check):
    assert check("basedpyright", "stubs") == {}


def documented(tree, prefix=""):
    """(qualified name, docstring or None, whether it is a property) of each class, function and property a stub
    declares."""
    overloads = {}
    for node in tree.body:
        if isinstance(node, ast.FunctionDef) and "overload" in map(ast.unparse, node.decorator_list):
            overloads.setdefault(node.name, []).append(node)
    for node in tree.body:
        if isinstance(node, (ast.ClassDef, ast.FunctionDef)):
            decorators = {ast.unparse(decorator) for decorator in node.decorator_list}
            if any(decorator.endswith((".setter", ".deleter")) for decorator in decorators):
                continue
            name = prefix + node.name
            if node.name in overloads:
                # An overloaded function is documented once, on the first signature that carries the text.
                if node is not overloads[node.name][0]:
                    continue
                docstrings = [ast.get_docstring(each) for each in overloads[node.name]]
                yield name, next(filter(None, docstrings), None), False
                continue
            yield name, ast.get_docstring(node), "property" in decorators
            if isinstance(node, ast.ClassDef):
                yield from documented(node, name + ".")


def runtime_object(module, qualified_name):
    owner = module
    for part in qualified_name.split("."):
        owner = inspect.getattr_static(owner, part)
    return owner


@pytest.mark.parametrize("stub", stub_files(), ids=module_name)
def test_each_public_name_carries_the_runtimes_docstring(stub):
    module = importlib.import_module(module_name(stub))
    # A private module's names are the package's own, not an app's: held to the runtime's docstrings only.
    private_module = any(part.startswith("_") for part in module.__name__.split("."))
    tree = ast.parse(stub.read_text())
    wrong, undocumented = [], []
    for name, docstring, is_property in documented(tree):
        if any(part.startswith("_") and not part.startswith("__") for part in name.split(".")):
            continue
        if f"{module.__name__}.{name}" in ALLOWED:  # what stubtest cannot read has no runtime docstring either
            continue
        value = runtime_object(module, name)
        if isinstance(value, (staticmethod, classmethod)):
            value = value.__func__
        runtime = value.__dict__.get("__doc__") if isinstance(value, type) else value.__doc__
        if runtime and docstring != inspect.cleandoc(runtime):
            wrong.append(name)
        elif not (docstring or is_property or private_module or name.split(".")[-1].startswith("__")):
            undocumented.append(name)
    assert (wrong, undocumented) == ([], [])
