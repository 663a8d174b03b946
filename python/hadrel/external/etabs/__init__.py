"""ETABS on workers: script analyses, the live connection and the ETABS enumerations."""

from hadrel.external import _names_of_submodule_on_first_use

__getattr__, __dir__ = _names_of_submodule_on_first_use(globals(), "hadrel.external.etabs.etabs")
del _names_of_submodule_on_first_use
