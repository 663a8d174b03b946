"""The live connection to a CSI program on a worker, one job per call."""

from hadrel.external._worker import _RemoteProxy, _SessionProxy
from typing import Any

class _CSIConnection(_SessionProxy):
    """The live connection to a CSI program on a bound worker. Attribute chains name members of the program's model object and `application` those of the program itself; each call is sent as one job and returns the call's output parameters followed by its return value as one list, or the return value alone when the call has no output parameters."""
    def __getattr__(self, name: str) -> _RemoteProxy:
        """The first member of a call chain on the program's model."""
    def _dispatch_call(self, path: str, args: tuple[Any, ...]) -> Any:
        """Sends one call to the worker and shapes its reply."""
    @property
    def application(self) -> _RemoteProxy:
        """The program's application object, e.g. ``sap.application.Hide()`` or ``sap.application.GetOAPIVersionNumber()``."""
