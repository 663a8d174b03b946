"""mock_Storage, mock_View and mock_ParamsFromFile."""
import importlib.util
import inspect
import os
import pathlib
import sys
from unittest import mock

import pytest

import hadrel.testing
from hadrel.core import File, Storage
from hadrel.testing import mock_ParamsFromFile, mock_Storage, mock_View
from hadrel.views import DataResult


def _load_app():
    """The app module of the controller, loaded under a name of its own, as the platform loads an app."""
    spec = importlib.util.spec_from_file_location("hadrel_test_declared_app",
                                                  pathlib.Path(__file__).with_name("declared_app.py"))
    module = sys.modules[spec.name] = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


declared_app = _load_app()


def storage_message(operation, argument, count):
    return (f"Testing method invokes Storage().{operation}(...) more often than the amount of items passed as "
            f"'{argument}' argument in mock_Storage ({count} items).")


# ---- mock_Storage --------------------------------------------------------------------------

def test_without_files_set_and_delete_pass_and_get_is_used_up_at_once():
    def test():
        assert Storage().set("key", File.from_data("x"), scope="workspace") is None
        assert Storage().delete("key") is None
        Storage().get("key")

    with pytest.raises(ValueError) as raised:
        mock_Storage()(test)()
    assert str(raised.value) == storage_message("get", "get", 0) and raised.value.__suppress_context__


def test_get_returns_the_given_files_in_order_whatever_the_key():
    a, b = File.from_data("a"), File.from_data("b")

    def test():
        assert Storage().get("first") is a
        assert Storage().get("other", scope="entity") is b
        Storage().get("first")

    with pytest.raises(ValueError, match=r"\(2 items\)\.$"):
        mock_Storage(get=[a, b])(test)()


def test_list_names_its_argument_list_underscore_in_the_message():
    listing = {"a": File.from_data("a")}
    decorated = mock_Storage(list=[listing])(lambda: Storage().list())
    assert decorated() is listing
    with pytest.raises(ValueError) as raised:
        decorated()
    assert str(raised.value) == storage_message("list", "list_", 1)


def test_the_scope_check_wraps_set_delete_get_and_list_in_this_order(monkeypatch):
    wrapped = []
    monkeypatch.setattr(hadrel.testing, "_validate_storage_scope",
                        lambda operation: wrapped.append(operation.__name__) or operation)
    mock_Storage()
    assert wrapped == ["mock_set", "mock_delete", "mock_get", "mock_list"]


def test_the_scope_is_checked_by_the_core_as_on_the_platform():
    with pytest.raises(ValueError, match="scope"):
        mock_Storage()(lambda: Storage().set("key", File.from_data("x"), scope="app"))()


def test_the_installer_gets_the_test_arguments_and_its_result_is_returned():
    @mock_Storage()
    def test(case, *, flag):
        return case, flag

    assert test("case", flag=True) == ("case", True)
    assert mock_Storage()(lambda: None)() is None


def test_storage_is_the_platform_s_again_after_the_test():
    with pytest.raises(KeyError):
        mock_Storage()(lambda: (_ for _ in ()).throw(KeyError("app")))()
    with pytest.raises(RuntimeError):
        Storage().get("key")


# ---- mock_View and mock_ParamsFromFile ----------------------------------------------------

def test_view_methods_are_plain_methods_while_the_test_runs():
    controller = declared_app.Controller()

    @mock_View(declared_app.Controller)
    def test():
        result = controller.data_view(params={"width": 2}, entity_id=4)
        inherited = controller.inherited_view(params={})
        return result, inherited

    result, inherited = test()
    assert isinstance(result, DataResult) and isinstance(inherited, DataResult)
    assert declared_app.calls[-1] == (controller, {"width": 2}, {"entity_id": 4})
    # Afterwards the platform's way of calling holds again.
    assert isinstance(declared_app.Controller.data_view(controller, params={"width": 3}), DataResult)


def test_params_from_file_methods_return_the_app_s_own_result():
    controller = declared_app.Controller()

    @mock_ParamsFromFile(declared_app.Controller)
    def test():
        return controller.process_file(file=File.from_data("2.5"))

    assert test() == {"width": 2.5}
    assert declared_app.Controller.process_file(controller, file=File.from_data("2.5")) == {"width": 2.5}


@pytest.mark.parametrize("factory", [mock_View, mock_ParamsFromFile])
def test_the_installer_receives_the_controller_module_and_the_calling_module(factory, monkeypatch):
    received = []
    monkeypatch.setattr(hadrel.testing, f"_{factory.__name__}", lambda *args: received.append(args) or "done")
    decorated = factory(controller=declared_app.Controller)(lambda case: case)
    assert decorated("case") == "done"
    func, args, kwargs, controller_module, testing_module = received[0]
    assert (args, kwargs) == (("case",), {})
    assert controller_module is sys.modules["hadrel_test_declared_app"]
    assert testing_module is sys.modules[__name__]


def test_a_controller_of_an_unloaded_module_is_a_key_error():
    class Stray:
        __module__ = "no_such_module"

    with pytest.raises(KeyError):
        mock_View(Stray)


def test_a_decorator_applied_where_no_module_is_found_is_an_assertion_error():
    with pytest.raises(AssertionError):
        exec("mock_View(Controller)", {"mock_View": mock_View, "Controller": declared_app.Controller})


# ---- Under pytest: the wrapper shows the test's parameters, so pytest hands it fixtures and
# parametrized arguments ------------------------------------------------------------------------

WIDTHS = [2, 3]
STORED = File.from_data("stored")


@pytest.mark.parametrize("width", WIDTHS)
@mock_Storage(get=[STORED] * len(WIDTHS))
def test_mock_storage_under_pytest(width, tmp_path):
    (tmp_path / "width.txt").write_text(str(width))
    assert Storage().set("width", File.from_path(tmp_path / "width.txt"), scope="entity") is None
    assert Storage().get("width", scope="entity") is STORED


@pytest.mark.parametrize("width", WIDTHS)
@mock_View(declared_app.Controller)
def test_mock_view_under_pytest(width, tmp_path):
    result = declared_app.Controller().data_view(params={"width": width})
    assert isinstance(result, DataResult) and declared_app.calls[-1][1] == {"width": width}
    assert tmp_path.is_dir()


@pytest.mark.parametrize("width", WIDTHS)
@mock_ParamsFromFile(declared_app.Controller)
def test_mock_params_from_file_under_pytest(width, tmp_path):
    (tmp_path / "width.txt").write_text(str(width))
    assert declared_app.Controller().process_file(file=File.from_path(tmp_path / "width.txt")) == {"width": width}


# A patch and a mark below the double reach pytest as well.

@pytest.mark.parametrize("width", WIDTHS)
@mock_Storage(get=[STORED] * len(WIDTHS))
@mock.patch("os.getcwd", return_value="/app")
@pytest.mark.parametrize("scope", ["entity"])
def test_mock_storage_over_a_patch_and_a_mark(fake_getcwd, width, scope, tmp_path):
    assert fake_getcwd is os.getcwd and os.getcwd() == "/app"
    (tmp_path / "width.txt").write_text(str(width))
    assert Storage().set("width", File.from_path(tmp_path / "width.txt"), scope=scope) is None
    assert Storage().get("width", scope=scope) is STORED


@pytest.mark.parametrize("width", WIDTHS)
@mock_View(declared_app.Controller)
@mock.patch("os.getcwd", return_value="/app")
@pytest.mark.parametrize("depth", [5])
def test_mock_view_over_a_patch_and_a_mark(fake_getcwd, width, depth, tmp_path):
    assert fake_getcwd is os.getcwd and os.getcwd() == "/app"
    result = declared_app.Controller().data_view(params={"width": width * depth})
    assert isinstance(result, DataResult) and declared_app.calls[-1][1] == {"width": width * depth}
    assert tmp_path.is_dir()


@pytest.mark.parametrize("width", WIDTHS)
@mock_ParamsFromFile(declared_app.Controller)
@mock.patch("os.getcwd", return_value="/app")
@pytest.mark.parametrize("depth", [5])
def test_mock_params_from_file_over_a_patch_and_a_mark(fake_getcwd, width, depth, tmp_path):
    assert fake_getcwd is os.getcwd and os.getcwd() == "/app"
    (tmp_path / "width.txt").write_text(str(width * depth))
    assert declared_app.Controller().process_file(file=File.from_path(tmp_path / "width.txt")) == \
        {"width": width * depth}


DECORATORS = {
    "mock_Storage": lambda: mock_Storage(),
    "mock_View": lambda: mock_View(declared_app.Controller),
    "mock_ParamsFromFile": lambda: mock_ParamsFromFile(declared_app.Controller),
}


@pytest.mark.parametrize("factory", DECORATORS)
def test_the_wrapper_keeps_its_own_name_and_takes_the_test_s_signature_and_attributes(factory):
    def undecorated(self, case: int, *, tmp_path):
        """What it checks."""

    def test_something(self, case: int, *, tmp_path):
        """What it checks."""

    # As a decorator below the double leaves it: the wrapper still refers to the test itself.
    test_something.label, test_something.__wrapped__ = "kept", undecorated
    wrapper = DECORATORS[factory]()(test_something)
    assert (wrapper.__name__, wrapper.__qualname__, wrapper.__doc__, wrapper.__wrapped__, wrapper.label) == (
        "wrapper", f"{factory}.<locals>.decorator.<locals>.wrapper", None, test_something, "kept")
    assert inspect.signature(wrapper) == inspect.signature(test_something)

    class Case:
        method = wrapper

    assert str(inspect.signature(Case().method)) == "(case: int, *, tmp_path)"
