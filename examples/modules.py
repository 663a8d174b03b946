"""Imports every compiled module of hadrel and prints what it offers."""

import importlib
import pkgutil

import hadrel


def main() -> None:
    for info in sorted(pkgutil.walk_packages(hadrel.__path__, "hadrel."), key=lambda i: i.name):
        if info.name.startswith("hadrel._"):
            continue
        module = importlib.import_module(info.name)
        names = sorted(name for name in vars(module) if not name.startswith("__"))
        print(f"{info.name} ({module.__file__.rsplit('/', 1)[-1]}): {', '.join(names)}")


if __name__ == "__main__":
    main()
