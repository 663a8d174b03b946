"""Grasshopper definitions run on workers, their input values sent as data trees."""

from collections.abc import Mapping, Sequence
from hadrel.core import File
from hadrel.external.program_job import ExternalProgram, _JobContent
from typing import Any

__all__ = ['GrasshopperAnalysis']

class _DataTree:
    """The data tree of one input parameter: its name and its branches of items."""
    data: dict[str, Any]
    def __init__(self, name: str) -> None: ...
    def append(self, path: Sequence[int], items: Sequence[Any]) -> None:
        """Adds the branch at `path` (a sequence of indices) holding `items`, or replaces it."""

def _index_of_branch(branch_input: str) -> list[int]:
    """The indices written in a branch name: every run of digits, so "{0;1;1}" gives [0, 1, 1]."""

def _convert_dict_to_gh_trees(d: Mapping[str, Any]) -> list[_DataTree]:
    """One data tree per input value: a mapping value gives one branch per entry, a list one branch of its items, any other value one branch of one item."""

class GrasshopperAnalysis(ExternalProgram):
    """Runs a Grasshopper definition on a worker.

    `script` is the definition (.gh) as a File; `input_parameters` maps the names of its Hops input parameters to their values. Each value is sent as a data tree: a mapping of branch names to lists gives one branch per entry, a list one branch of its items, a boolean one boolean item, and any other value one item holding its text.

    Example::

        input_parameters = {
            "my_int": 1,
            "my_bool": True,
            "my_string": "test",
            "my_list": [1, 2, 3],
            "my_dict": {"{0;0;0}": [1], "{0;1;1}": [1, 2, 3]},
        }
        script = File.from_path(Path(__file__).parent / "definition.gh")
        analysis = GrasshopperAnalysis(script=script, input_parameters=input_parameters)
        analysis.execute(timeout=60)  # seconds; choose what suits the definition
        output = analysis.get_output()

    :raises ExecutionError: when the calculation fails on the worker; its message tells more
    """
    script: File
    _input_trees: list[_DataTree]
    def __init__(self, *, script: File, input_parameters: Mapping[str, Any] | None = None) -> None: ...
    def get_output(self) -> dict[str, Any]:
        """The worker's solve reply of the last successful run: a mapping with "absolutetolerance", "angletolerance", "modelunits", "algo", "pointer", "cachesolve", "recursionlevel", "values" (the output data trees), "warnings" and "errors".

        :raises ValueError: before a successful execute
        """
    def _generate_job_content(self) -> _JobContent: ...
