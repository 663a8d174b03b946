"""Cost of making kit functions, as a module import does, against exec'd Python defs;
and what importing every module of the package costs in a new interpreter.

Run: python benchmarks/kit_import.py
Prints figures only; it never fails.
"""
import importlib
import inspect
import pathlib
import sys
import time

import hadrel
import timing

COUNT = 1000

# Signatures as the SDK's modules declare them; most repeat across classes.
COMMON = [
    "(self)",
    "(self) -> str",
    "(self, value)",
    "(self, key, default=None)",
    "(self, *args, **kwargs)",
    "(self, *, ui_name, name=None, visible=True)",
    "(self, *, ui_name, name=None, default=None, visible=True, flex=None, description=None)",
    "(cls, data, /, **kwargs)",
    "(self, entity_id: int, *, timeout: float = 30.0) -> dict",
    "(self, x=0.0, y=0.0, z=0.0)",
    "(self, file, /, *, encoding='utf-8', errors='strict')",
    "(params, entity_id, **kwargs)",
    "(self, name: str, value: 'Any' = None, *, replace: bool = False) -> None",
    "(self, other)",
    "(self, points, *, closed=False, color=None, label=None)",
]


def name_signature_pairs():
    """COUNT (name, signature) pairs: common signatures, and one new shape in ten."""
    made = []
    for i in range(COUNT):
        if i % 10 == 9:
            signature = f"(self, field_{i}, *, option_{i}=False)"
        else:
            signature = COMMON[i % len(COMMON)]
        made.append((f"function_{i}", signature))
    return made


def python_source(name, signature):
    namespace = {}
    exec(f"def {name}{signature}:\n    pass\n", namespace)
    arguments = ", ".join(inspect.signature(namespace[name]).parameters)
    return f"def {name}{signature}:\n    return ({arguments},)\n"


def timed(make):
    start = time.perf_counter()
    make()
    return time.perf_counter() - start


def report(label, seconds):
    print(f"{label:<38} {seconds * 1e3:8.2f} ms total {seconds * 1e6 / COUNT:8.2f} us per function")


def main():
    import hadrel._kit as probe

    pairs = name_signature_pairs()
    sources = [python_source(name, signature) for name, signature in pairs]

    compiled = [compile(source, "<defs>", "exec") for source in sources]

    def python_defs(codes):
        namespace = {}
        for code in codes:
            exec(code, namespace)

    kit_first = timed(lambda: probe.functions(pairs))
    kit_again = timed(lambda: probe.functions(pairs))
    python = timed(lambda: python_defs(sources))
    python_precompiled = timed(lambda: python_defs(compiled))

    print(f"{COUNT} functions, {len(set(signature for _, signature in pairs))} distinct signatures")
    report("kit, first time (shapes compiled)", kit_first)
    report("kit, again (shapes cached)", kit_again)
    report("Python defs via exec", python)
    report("Python defs, precompiled (as a .pyc)", python_precompiled)
    print(f"kit first time / exec: {kit_first / python:.2f}x; kit again / exec: {kit_again / python:.2f}x; "
          f"kit again / precompiled defs: {kit_again / python_precompiled:.2f}x")


PROCESSES = 15


def package_modules():
    """The dotted names of the package's extension modules, as installed."""
    root = pathlib.Path(hadrel.__file__).parent
    return sorted("hadrel." + ".".join(path.relative_to(root).parts).split(".cpython")[0]
                  for path in root.rglob("*.so"))


def child(what, *libraries):
    """In a new interpreter: with `what` "libraries", the names of the other modules that importing
    the package's modules loads; with "import", the seconds of importing every module of the
    package, `libraries` loaded before."""
    modules = package_modules()
    if what == "libraries":
        before = set(sys.modules)
        for name in modules:
            importlib.import_module(name)
        print(*(name for name, module in sys.modules.items() if name not in before
                and not name.startswith("hadrel") and getattr(module, "__spec__", None)))
        return
    for name in libraries:
        importlib.import_module(name)
    # Processor time: the machine's other work moves the wall-clock time far more than the imports do.
    start = time.process_time()
    for name in modules:
        importlib.import_module(name)
    print(time.process_time() - start)


def package_import():
    """The fastest and the median of PROCESSES new interpreters' imports of every module of the package, and
    what a module's wait for the package's start-up costs once the package is whole: an import of it."""
    libraries = timing.in_fresh_process(__file__, "libraries")
    seconds = sorted(float(timing.in_fresh_process(__file__, "import", *libraries)[0]) for _ in range(PROCESSES))
    print(f"every module of the package ({len(package_modules())}), their libraries loaded before, "
          f"{PROCESSES} new interpreters: fastest {seconds[0] * 1e3:.1f} ms, median {seconds[PROCESSES // 2] * 1e3:.1f} ms "
          "of processor time")
    waits, _ = timing.best(lambda: [__import__("hadrel", None, None, ["__doc__"]) for _ in range(COUNT)], 5)
    print(f"import of the whole package, as each module's wait makes it: {waits * 1e6 / COUNT:.2f} us")


if __name__ == "__main__":
    if sys.argv[1:2] == ["--child"]:
        child(*sys.argv[2:])
    else:
        main()
        package_import()
