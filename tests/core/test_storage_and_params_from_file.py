"""The app storage outside the platform, its scope check, and the params-from-file declaration."""
import datetime
import inspect

import pytest

from hadrel.core import File, HadrelController, ParamsFromFile, Storage, _validate_storage_scope


@pytest.mark.parametrize("call", [
    lambda storage: storage.get("key"),
    lambda storage: storage.list(prefix="k"),
    lambda storage: storage.set("key", File.from_data("x"), scope="workspace"),
    lambda storage: storage.delete("key"),
], ids=["get", "list", "set", "delete"])
def test_storage_is_only_reached_on_the_platform(call):
    with pytest.raises(RuntimeError, match="only while the app runs on the platform"):
        call(Storage())


def test_the_scope_check_refuses_an_unknown_scope_before_the_operation_runs():
    ran = []
    checked = _validate_storage_scope(lambda *args, **kwargs: ran.append((args, kwargs)))
    checked("key", scope="entity")
    checked("key", scope="workspace")
    checked("key")
    with pytest.raises(ValueError, match=r"^The storage scope must be 'entity' or 'workspace', not 'app'\.$"):
        checked("key", scope="app")
    assert len(ran) == 3


def test_storage_operations_keep_their_signatures():
    assert str(inspect.signature(Storage.get)) == "(self, key: 'str', *, scope: 'str' = 'entity') -> 'File'"


class Controller(HadrelController):
    @ParamsFromFile(file_types=[".txt"], max_size=100)
    def process_file(self, file, **kwargs):
        return {"width": float(file.getvalue()), "checked_on": datetime.date(2024, 3, 6)}

    @ParamsFromFile()
    def wrong(self, file, **kwargs):
        return [1]


def test_the_platform_gets_the_params_of_the_file_in_their_stored_form():
    controller = Controller()
    assert Controller.process_file(controller, file=File.from_data("2.5")) == {"width": 2.5,
                                                                               "checked_on": "2024-03-06"}


def test_a_method_that_returns_no_dict_is_refused():
    with pytest.raises(TypeError, match=r"^The params-from-file method 'wrong' should return a dict, not 'list'\.$"):
        Controller.wrong(Controller(), file=File.from_data(""))
