"""IDEA StatiCa RCS: models, their analysis on workers and the parsers of the result document."""

from hadrel.external.idea_rcs.idea_rcs import Beam as Beam
from hadrel.external.idea_rcs.idea_rcs import CompressionMember as CompressionMember
from hadrel.external.idea_rcs.idea_rcs import GeneralShape as GeneralShape
from hadrel.external.idea_rcs.idea_rcs import IdeaRcsAnalysis as IdeaRcsAnalysis
from hadrel.external.idea_rcs.idea_rcs import Model as Model
from hadrel.external.idea_rcs.idea_rcs import OneWaySlab as OneWaySlab
from hadrel.external.idea_rcs.idea_rcs import OpenModel as OpenModel
from hadrel.external.idea_rcs.idea_rcs import OutputFileParser as OutputFileParser
from hadrel.external.idea_rcs.idea_rcs import RcsOutputFileParser as RcsOutputFileParser
from hadrel.external.idea_rcs.idea_rcs import RectSection as RectSection
from hadrel.external.idea_rcs.idea_rcs import SectionPrototype1D as SectionPrototype1D

__all__ = [
    "Beam",
    "CompressionMember",
    "GeneralShape",
    "IdeaRcsAnalysis",
    "Model",
    "OneWaySlab",
    "OpenModel",
    "OutputFileParser",
    "RcsOutputFileParser",
    "RectSection",
    "SectionPrototype1D",
]
