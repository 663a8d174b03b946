"""ETABS on workers: script analyses, the live connection and the ETABS enumerations."""

from hadrel.external.etabs.etabs import ETABSAnalysis as ETABSAnalysis
from hadrel.external.etabs.etabs import ETABSConnection as ETABSConnection
from hadrel.external.etabs.etabs import connect as connect
from hadrel.external.etabs.enums import eItemType as eItemType
from hadrel.external.etabs.enums import eMatType as eMatType
from hadrel.external.etabs.enums import eUnits as eUnits

__all__ = ['ETABSAnalysis', 'ETABSConnection', 'connect', 'eUnits', 'eItemType', 'eMatType']
