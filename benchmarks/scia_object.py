"""Import time of the SCIA object module against Python declaring the same classes,
and the writing of entries against json.dumps of what they hold.

Run: python benchmarks/scia_object.py
The import figure is the module's own share of its import (its self time, best of
five fresh processes) against exec'ing Python source that declares the same
classes, signatures and nested enumerations, measured the same way in this run.
Prints figures only; it never fails.
"""
import enum
import inspect
import re
import subprocess
import sys

import hadrel.external.scia.object as scia

import timing

REPEATS = 7
OBJECTS = 10000


class Source:
    """A default that the twin writes as the source text that declares it."""

    def __init__(self, text):
        self.text = text

    def __repr__(self):
        return self.text


def default_source(default, cls):
    """`default` as `cls`'s body declares it: an enumeration member by its qualified
    name (its bare enumeration name inside the class that nests the enumeration)."""
    if not isinstance(default, enum.Enum):
        return default
    owner, _, name = type(default).__qualname__.rpartition(".")
    return Source(f"{name if owner == cls.__qualname__ else type(default).__qualname__}.{default.name}")


def python_twin():
    """Source of a Python module that declares the module's classes as plain Python does."""
    lines = ["from abc import ABC, abstractmethod", "from enum import Enum",
             "from typing import Dict, Tuple, List, Union, Any, Optional, Sequence"]
    # In the module's order of declaration, so that a base or an enumeration is declared before its use.
    classes = [value for name, value in vars(scia).items() if isinstance(value, type) and name in scia.__all__]
    for cls in classes:
        bases = ", ".join(base.__name__ for base in cls.__bases__ if base is not object)
        lines.append(f"class {cls.__name__}({bases}):")
        for name, value in vars(cls).items():
            if isinstance(value, type) and issubclass(value, enum.Enum):
                lines.append(f"    class {name}(Enum):")
                lines += [f"        {member.name} = {member.value}" for member in value]
        signature = inspect.signature(cls)
        parameters = str(signature.replace(parameters=[
            parameter.replace(default=default_source(parameter.default, cls))
            for parameter in signature.parameters.values()]))
        arguments = ", ".join(signature.parameters)
        lines.append(f"    def __init__(self, {parameters[1:]}:\n        self._values = ({arguments},)")
        for name, value in vars(cls).items():
            if isinstance(value, property):
                lines.append(f"    @property\n    def {name}(self):\n        return self._values")
        lines.append("    def _serialize_properties(self) -> dict:\n        return {}")
    return "\n".join(lines) + "\n"


def own_import_ms(code):
    """Self time of importing `code`'s module in a fresh process, best of five."""
    shares = []
    for _ in range(5):
        run = subprocess.run([sys.executable, "-X", "importtime", "-c", code], capture_output=True, text=True,
                             check=True)
        for line in run.stderr.splitlines():
            found = re.match(r"import time:\s+(\d+) \|\s+(\d+) \|\s+(\S+)$", line)
            if found and found.group(3) in ("hadrel.external.scia.object", "scia_twin"):
                shares.append(int(found.group(1)) / 1e3)
    return min(shares)


def twin_import_ms(directory):
    source = python_twin()
    path = f"{directory}/scia_twin.py"
    with open(path, "w") as file:
        file.write(source)
    # The first import compiles the source to a .pyc; the timed ones load it, as an installed module does.
    subprocess.run([sys.executable, "-c", f"import sys; sys.path.insert(0, {directory!r}); import scia_twin"],
                   check=True)
    return own_import_ms(f"import sys; sys.path.insert(0, {directory!r}); import scia_twin")


def structure():
    concrete = scia.Material(1, "C30/37")
    section = scia.RectangularCrossSection(1, "R", concrete, 0.3, 0.5)
    layer = scia.Layer(1, "Beams")
    nodes = [scia.Node(i, f"n{i}", float(i), 0.0, 0.0) for i in range(OBJECTS + 1)]
    beams = [scia.Beam(i, f"b{i}", nodes[i], nodes[i + 1], section, 0.1, None, layer) for i in range(OBJECTS)]
    return nodes, beams


def main():
    import tempfile

    classes = len(scia.__all__)
    enums = sum(isinstance(value, type) and issubclass(value, enum.Enum)
                for name in scia.__all__ for value in vars(getattr(scia, name)).values())
    own = own_import_ms("import hadrel.external.scia.object")
    with tempfile.TemporaryDirectory() as directory:
        twin = twin_import_ms(directory)
    print(f"import of {classes} classes and {enums} enumerations, own share: {own:.2f} ms; "
          f"the same declared in Python (.pyc): {twin:.2f} ms; ratio {own / twin:.2f}")

    nodes, beams = structure()
    timing.ratio(f"{OBJECTS} node entries", lambda: [node._serialize() for node in nodes], REPEATS)
    timing.ratio(f"{OBJECTS} beam entries", lambda: [beam._serialize() for beam in beams], REPEATS)


if __name__ == "__main__":
    main()
