"""Integrations of outside programs and services."""
