"""The SDK's error types."""

class UserError(Exception):
    """An error whose text is meant for the user of an app."""

class ViewError(Exception):
    """A view could not be produced."""

class SummaryError(Exception):
    """A summary is declared wrongly."""

class ExecutionError(Exception):
    """An outside program failed while it ran on a worker."""

class LicenseError(Exception):
    """An outside program has no valid license on the worker."""

class WorkerSessionError(Exception):
    """A worker session could not be used."""

class ParsingError(Exception):
    """A file could not be parsed."""

class ModelError(Exception):
    """A model of an outside program holds invalid input."""

class InternalError(Exception):
    """The platform failed unexpectedly."""

class BadRequestError(Exception):
    """The platform refused a request as malformed."""

class PermissionDeniedError(Exception):
    """The platform refused a request for lack of rights."""

class ResourceNotFoundError(Exception):
    """A platform resource does not exist or cannot be reached."""

class PreconditionFailedError(Exception):
    """A precondition of a platform request failed."""

class ComputeError(Exception):
    """A platform computation failed or was cancelled."""

class EntityError(Exception):
    """Base of the errors about entities."""

class EntityNotFoundError(EntityError):
    """An entity does not exist or cannot be reached."""

class EntityCreateError(EntityError):
    """An entity could not be created."""

class EntityReviseError(EntityError):
    """An entity could not be revised or renamed."""

class EntityDeleteError(EntityError):
    """An entity could not be deleted."""

class GEFParsingError(ParsingError):
    """A GEF file could not be parsed."""

class GEFClassificationError(Exception):
    """A CPT could not be classified."""

class SciaParsingError(ParsingError):
    """A SCIA output file could not be parsed."""

class SpreadsheetError(Exception):
    """A spreadsheet could not be filled or evaluated."""

class WordFileError(Exception):
    """A Word template could not be filled."""

class _OldExcelWorkerError(Exception):
    """A result came from an Excel worker that is too old."""

# The older name of the GEF parsing error: the same class, so that either name raises and catches the other.
GEFParsingException = GEFParsingError

class _ParamNotFoundError(Exception):
    """A dotted parameter path that cannot be found; the path is kept in `_key`."""
    _key: str
    def __init__(self, key: str) -> None: ...
