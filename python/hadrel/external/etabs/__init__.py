"""ETABS on workers: script analyses, the live connection and the ETABS enumerations."""

from hadrel.external.etabs.etabs import *  # noqa: F401,F403
from hadrel.external.etabs.etabs import __all__  # noqa: F401
