"""ETABS on workers: script analyses, the live connection and the ETABS enumerations."""

# The names of the submodule are bound here when the first of them is asked for. Importing
# the submodule from this body would hold this package's import lock while it waits for the
# submodule's, and a thread that imports the submodule first takes the two the other way round.


def __getattr__(name):
    names = globals()
    if "__all__" not in names:
        import importlib

        submodule = importlib.import_module("hadrel.external.etabs.etabs")
        names.update({each: getattr(submodule, each) for each in submodule.__all__}, __all__=submodule.__all__)
    if name in names:  # also a submodule, which its import sets on the package
        return names[name]
    raise AttributeError(f"module {__name__!r} has no attribute {name!r}")


def __dir__():
    __getattr__("__all__")
    # The package's names, as its users see them: not the two hooks that bind them.
    return sorted(set(globals()) - {"__getattr__", "__dir__"})
