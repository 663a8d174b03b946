import copy
import pickle

import pytest

import hadrel.errors as errors

PUBLIC_ERRORS = [
    "UserError", "ViewError", "SummaryError", "ExecutionError", "LicenseError",
    "WorkerSessionError", "ParsingError", "ModelError", "InternalError", "BadRequestError",
    "PermissionDeniedError", "ResourceNotFoundError", "PreconditionFailedError", "ComputeError",
    "EntityNotFoundError", "EntityCreateError", "EntityReviseError", "EntityDeleteError",
    "GEFParsingError", "GEFClassificationError", "SciaParsingError", "SpreadsheetError",
    "WordFileError", "_OldExcelWorkerError",
]


def test_module_is_compiled():
    assert errors.__file__.endswith(".so")


@pytest.mark.parametrize("name", PUBLIC_ERRORS)
def test_error_type_carries_its_message_and_can_be_raised_bare(name):
    cls = getattr(errors, name)
    assert cls.__module__ == "hadrel.errors"
    assert issubclass(cls, Exception) and not issubclass(cls, TypeError)
    with pytest.raises(cls, match="^something failed$"):
        raise cls("something failed")
    assert str(cls()) == ""
    restored = pickle.loads(pickle.dumps(cls("kept")))
    assert type(restored) is cls and restored.args == ("kept",)


def test_error_types_are_distinct():
    classes = [getattr(errors, name) for name in PUBLIC_ERRORS]
    for cls in classes:
        others = [other for other in classes if other is not cls]
        assert not any(issubclass(cls, other) for other in others if other is not errors.ParsingError)
    assert not issubclass(errors._OldExcelWorkerError, (ValueError, RuntimeError, errors.ExecutionError))


def test_gef_parsing_exception_is_an_alias():
    assert errors.GEFParsingException is errors.GEFParsingError


def test_param_not_found_keeps_its_path():
    error = errors._ParamNotFoundError("section.array.0.length")
    assert error._key == "section.array.0.length"
    assert str(error) == "section.array.0.length"
    assert not isinstance(error, TypeError)
    assert copy.deepcopy(error)._key == "section.array.0.length"
    assert pickle.loads(pickle.dumps(error))._key == "section.array.0.length"
    with pytest.raises(TypeError, match=r"missing 1 required positional argument: 'key'"):
        errors._ParamNotFoundError()


def test_user_error_subclass_is_caught_as_user_error():
    class MyError(errors.UserError):
        pass

    with pytest.raises(errors.UserError):
        raise MyError("for the user")
