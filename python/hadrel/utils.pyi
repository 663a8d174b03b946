"""Helpers shared by the integrations."""


def _validate_jinja_identifier(identifier: str) -> bool:
    """Whether a template may use `identifier` as a tag name: identifiers (a letter or underscore, then letters, digits or underscores) joined by dots."""
