"""A stand-in for the parameter conversions of the form module `hadrel.parametrization`,
the only double left in these tests.

The resource classes read the conversions from the stored form when a read
carries parameters or a summary, and the client reads the conversion to the
stored form (and the reserved parameter names) when it writes parameters.
`FormModuleStandIn` records each conversion from the stored form and returns a
new Munch of what it got; its conversion to the stored form copies the mapping.
"""

from __future__ import annotations

from typing import NamedTuple

from munch import Munch


class Call(NamedTuple):
    operation: str
    args: tuple
    kwargs: dict


# The names of the form module that the stand-in takes the place of.
STOOD_IN = ("_PARAMS_BLACKLIST", "_serialize_params", "_deserialize_params", "_deserialize_summary")


class FormModuleStandIn:
    """Stands in for hadrel.parametrization's conversions: records those asked of it."""

    _PARAMS_BLACKLIST = ["name", "filename"]

    def __init__(self) -> None:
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
