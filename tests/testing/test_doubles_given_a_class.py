"""Every double of hadrel.testing decorates a test function or method. Given a test class it is
refused when the decorator is applied: the one function it would make in the class's place holds
no test that a runner collects, so the class's tests would silently never run."""
import functools
import re
import sys
from unittest import mock

import pytest
import hadrel_test_child_process as child_process

import hadrel.testing
from hadrel.core import File, HadrelController, Storage
from hadrel.external.dsettlement import DSettlementAnalysis
from hadrel.testing import mock_DSettlementAnalysis, mock_Storage


class Controller(HadrelController):
    pass


DOUBLES = sorted(name for name in vars(hadrel.testing) if name.startswith("mock_") and name != "mock_params")
TAKE_A_CONTROLLER = ("mock_View", "mock_ParamsFromFile")


class CaseWithDoubles:
    def test_never_runs(self):
        raise AssertionError("never runs")


class Meta(type):
    pass


@pytest.mark.parametrize("name", DOUBLES)
def test_each_double_refuses_a_class_when_it_is_applied(name):
    factory = getattr(hadrel.testing, name)
    decorator = factory(Controller) if name in TAKE_A_CONTROLLER else factory()
    for cls in (CaseWithDoubles, Meta("CaseOfAMetaclass", (), {})):
        with pytest.raises(TypeError) as refused:
            decorator(cls)
        assert str(refused.value) == f"{name} decorates a test function or method, not a class"


def test_a_family_builder_given_an_installer_of_its_own_names_itself():
    with pytest.raises(TypeError, match="^_mock_GenericTypeAnalysis decorates a test function or method, not a class$"):
        hadrel.testing._mock_GenericTypeAnalysis(lambda *args: None)(CaseWithDoubles)


# ---- Whatever else decorated before still does ----------------------------------------------

STORED = File.from_data("stored")


def read_storage():
    return Storage().get("key")


def read_settlement():
    analysis = DSettlementAnalysis(File.from_data("input"))
    analysis.execute(timeout=5)
    return analysis.get_output_file(".sld", as_file=True)


def run(body, factor):
    return body(), factor


class Runner:
    def __call__(self, body, factor):
        return body(), factor

    def method(self, body, factor):
        return body(), factor


AT_WORK = {  # a double, and what a test reads under it
    "mock_Storage": (lambda: mock_Storage(get=[STORED]), read_storage),
    "mock_DSettlementAnalysis": (lambda: mock_DSettlementAnalysis(get_output_file={".sld": STORED}),
                                 read_settlement),
}


@pytest.mark.parametrize("double", AT_WORK)
@pytest.mark.parametrize("test", [
    pytest.param(run, id="function"),
    pytest.param(functools.partial(run), id="partial"),
    pytest.param(mock.patch("os.getcwd", new=lambda: "/app")(run), id="patched function"),
    pytest.param(staticmethod(run), id="staticmethod"),
    pytest.param(Runner(), id="callable instance"),
    pytest.param(Runner().method, id="bound method"),
])
def test_callables_that_are_no_class_run_under_the_double(outside_a_job, double, test):
    make, body = AT_WORK[double]
    assert make()(test)(body, factor=2) == (STORED, 2)


@pytest.mark.parametrize("double", AT_WORK)
def test_a_classmethod_object_is_no_class(double):
    assert callable(AT_WORK[double][0]()(classmethod(run)))


# ---- Under pytest ----------------------------------------------------------------------------

CLASS_DECORATED = '''
from hadrel.core import File
from hadrel.testing import mock_Storage


def test_elsewhere_in_the_module():
    pass


@mock_Storage(get=[File.from_data("a")])
class TestWithStorage:
    def test_never_runs(self):
        raise AssertionError("never runs")
'''

METHODS_DECORATED = '''
from hadrel.core import File, Storage
from hadrel.testing import mock_SciaAnalysis, mock_Storage

STORED = File.from_data("a")


class TestWithStorage:
    @mock_Storage(get=[STORED])
    def test_reads_the_storage(self):
        assert Storage().get("key") is STORED

    @mock_SciaAnalysis()
    @mock_Storage(get=[STORED])
    def test_under_two_doubles(self):
        assert Storage().get("key") is STORED
'''


def run_pytest(folder, source):
    (folder / "test_app.py").write_text(source)
    return child_process.run([sys.executable, "-m", "pytest", "-v", "-p", "no:cacheprovider", "test_app.py"],
                             cwd=folder, capture_output=True, text=True)


def test_a_decorated_test_class_is_an_error_of_the_run_not_a_silent_pass(tmp_path):
    run = run_pytest(tmp_path, CLASS_DECORATED)
    assert run.returncode == pytest.ExitCode.INTERRUPTED, run.stdout
    assert "TypeError: mock_Storage decorates a test function or method, not a class" in run.stdout
    assert re.search(r"\b1 error\b", run.stdout), run.stdout


def test_decorated_methods_of_a_test_class_run(tmp_path):
    run = run_pytest(tmp_path, METHODS_DECORATED)
    outcomes = dict(re.findall(r"::TestWithStorage::(test_\w+) ([A-Z]+)", run.stdout))
    assert outcomes == {"test_reads_the_storage": "PASSED", "test_under_two_doubles": "PASSED"}, run.stdout
