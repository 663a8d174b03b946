"""A stand-in for the form module `hadrel.parametrization`, the only double left in
these tests: the module's parameter conversions are not written yet.

The resource classes import the conversions from the stored form when a read
carries parameters or a summary, and the client imports the conversion to the
stored form (and the reserved parameter names) when it writes parameters.
`FormModuleStandIn` records each conversion from the stored form and returns a
new Munch of what it got; its conversion to the stored form copies the mapping.
"""

from __future__ import annotations

import types
from typing import NamedTuple

from munch import Munch


class Call(NamedTuple):
    operation: str
    args: tuple
    kwargs: dict


class FormModuleStandIn(types.ModuleType):
    """Stands in for hadrel.parametrization: records the conversions asked of it."""

    _PARAMS_BLACKLIST = ["name", "filename"]

    def __init__(self) -> None:
        super().__init__("hadrel.parametrization")
        self.conversions: list[Call] = []

    @staticmethod
    def _serialize_params(params):
        return {key: value for key, value in params.items()}

    def _deserialize_params(self, param_types, params, *, workspace_id=None, entity_id=None, api=None):
        self.conversions.append(Call("_deserialize_params", (param_types, params),
                                     {"workspace_id": workspace_id, "entity_id": entity_id, "api": api}))
        return Munch.fromDict(params)

    def _deserialize_summary(self, summary):
        self.conversions.append(Call("_deserialize_summary", (summary,), {}))
        return Munch({key: {"value": item["value"]} if "value" in item else {} for key, item in summary.items()})
