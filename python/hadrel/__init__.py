"""hadrel: the SDK of the hadrel engineering-application platform."""

# The standard library's importlib package is loaded whole here, and every module of the package waits for this
# start-up before it executes, also one that another thread imports meanwhile (the import system waits for a parent
# package only when it imports that package itself). The package's modules import inspect and munch, which import
# importlib's submodules. The first import of importlib registers its _bootstrap only as its body runs: a second
# thread that imports importlib.machinery meanwhile makes a second, unset copy of the import system's code, and every
# later import_module in the process then fails.
import importlib as _importlib

del _importlib
