"""IDEA StatiCa RCS: models, their analysis on workers and the parsers of the result document."""

from hadrel.external.idea_rcs.idea_rcs import *  # noqa: F401,F403
from hadrel.external.idea_rcs.idea_rcs import __all__  # noqa: F401
