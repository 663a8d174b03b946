"""An app's handling of the SDK's error types, written as the error module allows: each type raised with its message
and caught by its own class or by a base class, the internal error also raised bare, a missing parameter path kept
with the error, and the check of template tag names."""
from hadrel.errors import (BadRequestError, ComputeError, EntityCreateError, EntityDeleteError, EntityError,
                           EntityNotFoundError, EntityReviseError, ExecutionError, GEFClassificationError,
                           GEFParsingError, GEFParsingException, InternalError, LicenseError, ModelError,
                           ParsingError, PermissionDeniedError, PreconditionFailedError, ResourceNotFoundError,
                           SciaParsingError, SpreadsheetError, SummaryError, UserError, ViewError, WordFileError,
                           WorkerSessionError, _ParamNotFoundError)
from hadrel.utils import _validate_jinja_identifier

ERROR_TYPES: tuple[type[Exception], ...] = (
    UserError, ViewError, SummaryError, ExecutionError, LicenseError, WorkerSessionError, ParsingError, ModelError,
    InternalError, BadRequestError, PermissionDeniedError, ResourceNotFoundError, PreconditionFailedError,
    ComputeError, EntityNotFoundError, EntityCreateError, EntityReviseError, EntityDeleteError, GEFParsingError,
    GEFClassificationError, SciaParsingError, SpreadsheetError, WordFileError)


def check_the_wall(height: float) -> float:
    if height <= 0:
        raise UserError("The wall needs a height above zero")
    return height


try:
    check_the_wall(-1)
except UserError as error:
    message: str = str(error)
    assert message == "The wall needs a height above zero"

for error_type in ERROR_TYPES:
    try:
        raise error_type("Could not finish")
    except Exception as caught:
        assert isinstance(caught, error_type) and str(caught) == "Could not finish"

try:
    raise InternalError
except InternalError as bare:
    assert str(bare) == ""

# The entity errors share a base, and the GEF parsing error is a parsing error under both of its names, so that an
# app can catch a family of failures at once.
for entity_error in (EntityNotFoundError("gone"), EntityCreateError("refused"), EntityReviseError("refused"),
                     EntityDeleteError("refused")):
    try:
        raise entity_error
    except EntityError as caught_entity_error:
        assert caught_entity_error is entity_error
# The older name is the same class, so either name raises and catches the other.
gef_error_type: type[GEFParsingError] = GEFParsingException
assert gef_error_type is GEFParsingError
try:
    raise GEFParsingException("header missing")
except GEFParsingError as gef_error:
    parsing_error: ParsingError = gef_error
    assert str(parsing_error) == "header missing"
try:
    raise SciaParsingError("no table")
except ParsingError as scia_error:
    assert isinstance(scia_error, SciaParsingError)
try:
    raise ModelError("too many piles")
except ModelError as model_error:
    assert model_error.args == ("too many piles",)

missing = _ParamNotFoundError("section.wall.height")
key: str = missing._key
assert key == "section.wall.height"
try:
    raise missing
except _ParamNotFoundError as not_found:
    assert not_found._key == "section.wall.height"

accepted: bool = _validate_jinja_identifier("wall.height_1")
assert accepted and _validate_jinja_identifier("_name")
assert not _validate_jinja_identifier("1wall")
