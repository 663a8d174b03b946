"""IDEA StatiCa RCS: models, their analysis on workers and the parsers of the result document."""

from hadrel.external import _names_of_submodule_on_first_use

__getattr__, __dir__ = _names_of_submodule_on_first_use(globals(), "hadrel.external.idea_rcs.idea_rcs")
del _names_of_submodule_on_first_use
