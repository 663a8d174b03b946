"""Integrations of outside programs and services."""

__all__ = ["GenericAnalysis", "OAuth2Integration"]

# Where each re-exported name lives. They are imported on first use, so that
# importing one integration does not load the job machinery of the others.
_EXPORTS = {
    "GenericAnalysis": "hadrel.external.generic",
    "OAuth2Integration": "hadrel.external.program_job",
}


def __getattr__(name):
    if name not in _EXPORTS:
        raise AttributeError(f"module {__name__!r} has no attribute {name!r}")
    import importlib

    value = getattr(importlib.import_module(_EXPORTS[name]), name)
    globals()[name] = value
    return value


def __dir__():
    return sorted(set(globals()) | set(__all__))
