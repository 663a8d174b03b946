"""Integrations of outside programs and services."""

from hadrel.external.generic import GenericAnalysis as GenericAnalysis
from hadrel.external.program_job import OAuth2Integration as OAuth2Integration

__all__ = ['GenericAnalysis', 'OAuth2Integration']
