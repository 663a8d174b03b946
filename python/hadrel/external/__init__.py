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


def _names_of_submodule_on_first_use(names, submodule_name):
    """The module `__getattr__` and `__dir__` of a package whose names are those of
    its submodule `submodule_name`, bound in the package's `names` when the first of
    them is asked for. Importing the submodule from the package's body would hold the
    package's import lock while it waits for the submodule's, and a thread that
    imports the submodule first takes the two the other way round."""

    def __getattr__(name):
        if "__all__" not in names:
            import importlib

            submodule = importlib.import_module(submodule_name)
            names.update({each: getattr(submodule, each) for each in submodule.__all__}, __all__=submodule.__all__)
        if name in names:  # also a submodule, which its import sets on the package
            return names[name]
        raise AttributeError(f"module {names['__name__']!r} has no attribute {name!r}")

    def __dir__():
        __getattr__("__all__")
        # The package's names, as its users see them: not the two hooks that bind them.
        return sorted(set(names) - {"__getattr__", "__dir__"})

    return __getattr__, __dir__
