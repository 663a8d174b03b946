"""The result mocks of the worker integrations, used as an app author uses them: app code
creates an analysis, executes it and reads its results while the decorated test runs, with
no platform, host or token."""
import importlib
import inspect
import io
import os
import re
from unittest import mock
from unittest.mock import Mock

import pytest

import hadrel.testing as testing
from hadrel.core import File


@pytest.fixture(autouse=True)
def no_platform(outside_a_job, monkeypatch):
    for variable in ("HADREL_API_ENDPOINT", "API_HOST"):
        monkeypatch.delenv(variable, raising=False)


def analysis_class(module: str, name: str):
    return getattr(importlib.import_module(module), name)


def input_file() -> File:
    return File.from_data("input")


F1, F2 = File.from_data("first"), File.from_data("second")


def make(module: str, name: str, *args, **kwargs):
    return lambda: analysis_class(module, name)(*args, **kwargs)


def executed(new):
    analysis = new()
    analysis.execute(timeout=5)
    return analysis


D_SERIES = {
    "DSettlementAnalysis": (make("hadrel.external.dsettlement", "DSettlementAnalysis", input_file()),
                            ".sld", [".sld", ".slo", ".error.log", ".err"]),
    "DSheetPilingAnalysis": (make("hadrel.external.dsheetpiling", "DSheetPilingAnalysis", input_file()),
                             ".shd", [".shd", ".shl", ".shs", ".sho", ".error.log", ".err"]),
    "DGeoStabilityAnalysis": (make("hadrel.external.dgeostability", "DGeoStabilityAnalysis", input_file()),
                              ".sto", [".sto", ".error.log", ".err"]),
    "ZEzevuzaduduAnalysis": (make("hadrel.external.zezevuzadudu", "ZEzevuzaduduAnalysis", input_file()),
                             ".fod", [".fod", ".fos", ".error.log", ".err"]),
}
GENERIC = {
    "GenericAnalysis": make("hadrel.external.generic", "GenericAnalysis", executable_key="run"),
    "MatlabAnalysis": make("hadrel.external.matlab", "MatlabAnalysis"),
    "DynamoAnalysis": make("hadrel.external.dynamo", "DynamoAnalysis"),
}
SCRIPTS = {
    "PythonAnalysis": make("hadrel.external.python", "PythonAnalysis", script=input_file()),
    "ETABSAnalysis": make("hadrel.external.etabs", "ETABSAnalysis", script=input_file()),
    "PlaxisAnalysis": make("hadrel.external.plaxis", "PlaxisAnalysis", script=input_file()),
    "RevitAnalysis": make("hadrel.external.revit", "RevitAnalysis", script=input_file()),
    "SAP2000Analysis": make("hadrel.external.sap2000", "SAP2000Analysis", script=input_file()),
    "TeklaAnalysis": make("hadrel.external.tekla", "TeklaAnalysis", script=input_file()),
}


def run(decorator, body):
    """Runs `body` as a test decorated with `decorator` and returns what it returned."""
    return decorator(body)()


def exhausted(analysis: str, getter: str, count: int, named: str = None) -> str:
    return (f"Testing method invokes {analysis}().{getter}(...) more often than the amount of items passed "
            f"as '{getter}' argument in {named or analysis} ({count} items).")


def mismatch(getter: str, answer, expected: str, as_file: bool) -> str:
    return (f"Mocked '{getter}' returns object of type {type(answer)}, whereas code expects type "
            f"'{expected}' ({getter}(as_file={as_file}))")


def is_empty_bytes(answer) -> bool:
    return type(answer) is io.BytesIO and answer.getvalue() == b""


def is_empty_file(answer) -> bool:
    return isinstance(answer, File) and answer.getvalue_binary() == b""


# ---- Every integration: the prepared results reach app code, and the class is whole afterwards

def _axisvm():
    from hadrel.external.axisvm import AxisVMAnalysis, Model
    return AxisVMAnalysis(Model())


def _excel():
    from hadrel.external.excel import Excel
    return Excel(template=input_file())


APP_RUNS = [
    ("mock_DSettlementAnalysis", D_SERIES["DSettlementAnalysis"][0],
     dict(get_output_file={".slo": F1}, get_sld_file=io.StringIO("sld")),
     lambda a, p: [(a.get_output_file(".slo", as_file=True), F1), (a.get_sld_file(), p["get_sld_file"])]),
    ("mock_DSheetPilingAnalysis", D_SERIES["DSheetPilingAnalysis"][0], dict(get_output_file={".shd": F1}),
     lambda a, p: [(a.get_output_file(".shd", as_file=True), F1)]),
    ("mock_DStabilityAnalysis", make("hadrel.external.dstability", "DStabilityAnalysis", input_file()),
     dict(get_output_file={".stix": F1}), lambda a, p: [(a.get_output_file(".stix"), F1)]),
    ("mock_DGeoStabilityAnalysis", D_SERIES["DGeoStabilityAnalysis"][0], dict(get_output_file={".sto": F1}),
     lambda a, p: [(a.get_output_file(".sto", as_file=True), F1)]),
    ("mock_ZEzevuzaduduAnalysis", D_SERIES["ZEzevuzaduduAnalysis"][0], dict(get_output_file={".fos": F1}),
     lambda a, p: [(a.get_output_file(".fos", as_file=True), F1)]),
    ("mock_GRLWeapAnalysis", make("hadrel.external.grlweap", "GRLWeapAnalysis", input_file()),
     dict(get_output_file=F1), lambda a, p: [(a.get_output_file(as_file=True), F1)]),
    ("mock_SciaAnalysis", make("hadrel.external.scia.scia", "SciaAnalysis", input_file(), input_file(), input_file()),
     dict(get_engineering_report=F1, get_updated_esa_model=F2, get_xml_output_file=io.BytesIO(b"<xml/>")),
     lambda a, p: [(a.get_engineering_report(as_file=True), F1), (a.get_updated_esa_model(as_file=True), F2),
                   (a.get_xml_output_file(), p["get_xml_output_file"])]),
    ("mock_IdeaRcsAnalysis", make("hadrel.external.idea_rcs.idea_rcs", "IdeaRcsAnalysis", input_file()),
     dict(get_output_file=F1, get_idea_rcs_file=io.BytesIO(b"rcs")),
     lambda a, p: [(a.get_output_file(as_file=True), F1), (a.get_idea_rcs_file(), p["get_idea_rcs_file"])]),
    ("mock_AxisVMAnalysis", lambda: _axisvm(),
     dict(get_model_file=F1, get_result_file=io.BytesIO(b"result"), get_results={"displacement": 0.01}),
     lambda a, p: [(a.get_model_file(as_file=True), F1), (a.get_result_file(), p["get_result_file"]),
                   (a.get_results(), p["get_results"])]),
    *[(f"mock_{name}", new, dict(get_output_file={"out.txt": F1}),
       lambda a, p: [(a.get_output_file("out.txt", as_file=True), F1)]) for name, new in GENERIC.items()],
    *[(f"mock_{name}", new, dict(get_output_file={"out.json": F1}),
       lambda a, p: [(a.get_output_file("out.json"), F1)]) for name, new in SCRIPTS.items()],
    ("mock_Excel", _excel,
     dict(get_named_cell_result={"area": 5.5}, get_direct_cell_result={("Sheet1", "A", 5): "steel"},
          get_filled_template=F1),
     lambda a, p: [(a.get_named_cell_result("area"), 5.5), (a.get_direct_cell_result("Sheet1", "A", 5), "steel"),
                   (a.get_filled_template(), F1)]),
    ("mock_RobotAnalysis", make("hadrel.external.robot", "RobotAnalysis", input_file()),
     dict(get_model_file=F1, get_results={"bar_forces": {}}),
     lambda a, p: [(a.get_model_file(), F1), (a.get_results(), p["get_results"])]),
    ("mock_RFEMAnalysis", make("hadrel.external.rfem", "RFEMAnalysis", input_file(), []),
     dict(get_model=io.BytesIO(b"model"), get_result={3: F1}),
     lambda a, p: [(a.get_model(), p["get_model"]), (a.get_result(3, as_file=True), F1)]),
]


@pytest.mark.parametrize("factory, new, prepared, reads", APP_RUNS, ids=[row[0] for row in APP_RUNS])
def test_app_code_reads_the_prepared_results_without_a_platform(factory, new, prepared, reads):
    cls = type(new())
    originals = {name: cls.__dict__.get(name) for name in ("execute", *[k for k in prepared])}

    def test_app():
        return reads(executed(new), prepared)

    for answer, expected in run(getattr(testing, factory)(**prepared), test_app):
        assert answer is expected or (answer == expected and not isinstance(expected, (File, io.IOBase)))
    assert {name: cls.__dict__.get(name) for name in originals} == originals


@pytest.mark.parametrize("factory", sorted({row[0] for row in APP_RUNS} - {"mock_SciaAnalysis"}
                                           | {"mock_ETABSConnection"}))
def test_the_decorated_test_keeps_its_name_documentation_and_signature(factory):
    def test_something(self, value: int = 3):
        """What it checks."""

    wrapper = getattr(testing, factory)()(test_something)
    assert (wrapper.__name__, wrapper.__doc__, wrapper.__wrapped__) == ("test_something", "What it checks.",
                                                                         test_something)
    assert str(inspect.signature(wrapper)) == "(self, value: int = 3)"


# The mocks whose getters take as_file: their example names a call that the prepared file answers.
AS_FILE_MOCKS = ["mock_DSettlementAnalysis", "mock_DSheetPilingAnalysis", "mock_DGeoStabilityAnalysis",
                 "mock_ZEzevuzaduduAnalysis", "mock_GRLWeapAnalysis", "mock_SciaAnalysis", "mock_IdeaRcsAnalysis",
                 "mock_AxisVMAnalysis", "mock_GenericAnalysis", "mock_MatlabAnalysis", "mock_DynamoAnalysis",
                 "mock_RFEMAnalysis"]


@pytest.mark.parametrize("factory", AS_FILE_MOCKS)
def test_the_documented_example_answers_the_call_it_names(factory, tmp_path, monkeypatch):
    arguments, call, answer = re.search(r"    @(.*?)\n    def test_my_app\(self\):\n"
                                        r"        # app code that calls (.*) gets (\S+)\n",
                                        getattr(testing, factory).__doc__, re.S).groups()
    for name in re.findall(r"File\.from_path\('([^']+)'\)", arguments):
        (tmp_path / name).write_text(f"content of {name}")
    monkeypatch.chdir(tmp_path)
    decorator = eval(arguments, {factory: getattr(testing, factory), "File": File})
    new = {row[0]: row[1] for row in APP_RUNS}[factory]
    read = run(decorator, lambda: eval(f"analysis.{call}", {"analysis": executed(new)}))
    assert read.getvalue() == f"content of {answer}"


# ---- Per output extension: the D-series scheme

@pytest.mark.parametrize("analysis", D_SERIES)
def test_unprepared_extensions_answer_new_empty_output_without_end(analysis):
    new, default, extensions = D_SERIES[analysis]

    def test_app():
        a = new()
        return ([a.get_output_file(ext) for ext in extensions for _ in range(2)], a.get_output_file(),
                [a.get_output_file(ext, as_file=True) for ext in extensions])

    streams, by_default, files = run(getattr(testing, f"mock_{analysis}")(), test_app)
    assert all(map(is_empty_bytes, streams + [by_default])) and all(map(is_empty_file, files))
    assert len({id(stream) for stream in streams}) == len(streams)


@pytest.mark.parametrize("analysis", D_SERIES)
def test_a_sequence_answers_in_order_then_fails_counting_its_items_every_time(analysis):
    new, default, extensions = D_SERIES[analysis]
    decorator = getattr(testing, f"mock_{analysis}")({default: [F1, F2]})
    first = run(decorator, lambda: new().get_output_file(default, as_file=True))
    second = run(decorator, lambda: new().get_output_file(as_file=True))  # consumed across runs
    assert (first, second) == (F1, F2)
    for _ in range(2):
        with pytest.raises(ValueError) as error:
            run(decorator, lambda: new().get_output_file(default, as_file=True))
        assert str(error.value) == exhausted(analysis, "get_output_file", 2)
        assert error.value.__suppress_context__ and error.value.__cause__ is None
    # the other defaults stay
    assert is_empty_bytes(run(decorator, lambda: new().get_output_file(extensions[-1])))


@pytest.mark.parametrize("prepared, as_file, expected", [(F1, False, "BytesIO"), (io.BytesIO(b"x"), True, "File")])
def test_an_answer_that_does_not_fit_as_file_is_refused(prepared, as_file, expected):
    new = D_SERIES["ZEzevuzaduduAnalysis"][0]
    decorator = testing.mock_ZEzevuzaduduAnalysis({".fod": prepared})
    with pytest.raises(TypeError) as error:
        run(decorator, lambda: new().get_output_file(as_file=as_file))
    assert str(error.value) == mismatch("get_output_file", prepared, expected, as_file)
    assert error.value.__cause__ is None
    assert run(decorator, lambda: new().get_output_file(as_file=not as_file)) is prepared  # the same object


def test_keys_are_exact_and_other_values_follow_the_mock_side_effect_rules():
    new = D_SERIES["DSettlementAnalysis"][0]
    prepared = {"sld": F1, ".txt": "ab", ".slo": None, ".err": ValueError("prepared")}
    decorator = testing.mock_DSettlementAnalysis(prepared)

    def test_app():
        a = new()
        child = a.get_output_file(".slo")
        return a.get_output_file("sld", as_file=True), a.get_output_file(".sld"), a.get_output_file(".txt"), \
            a.get_output_file(".txt"), child, a.get_output_file(".slo")

    no_dot, default, a_, b_, child, child_again = run(decorator, test_app)
    assert (no_dot, a_, b_) == (F1, "a", "b") and is_empty_bytes(default)
    assert isinstance(child, Mock) and child is child_again
    with pytest.raises(ValueError, match=r"\(2 items\)"):
        run(decorator, lambda: new().get_output_file(".txt"))
    with pytest.raises(TypeError, match="expects type 'File'"):
        run(decorator, lambda: new().get_output_file(".slo", as_file=True))
    with pytest.raises(ValueError, match="^prepared$"):
        run(decorator, lambda: new().get_output_file(".err"))
    with pytest.raises(KeyError) as missing:
        run(decorator, lambda: new().get_output_file(".SLD"))
    assert missing.value.args == (".SLD",)


def test_the_sld_file_is_a_text_stream():
    new = D_SERIES["DSettlementAnalysis"][0]
    run_empty = run(testing.mock_DSettlementAnalysis(),
                    lambda: (new().get_sld_file(), new().get_sld_file(), new().get_sld_file(as_file=True)))
    assert [type(answer) for answer in run_empty[:2]] == [io.StringIO, io.StringIO]
    assert run_empty[0] is not run_empty[1] and is_empty_file(run_empty[2])
    lines = io.BytesIO(b"one\ntwo\n")
    decorator = testing.mock_DSettlementAnalysis(get_sld_file=lines)
    assert run(decorator, lambda: [new().get_sld_file(), new().get_sld_file()]) == [b"one\n", b"two\n"]
    with pytest.raises(TypeError, match=r"expects type 'StringIO' \(get_sld_file\(as_file=False\)\)"):
        run(testing.mock_DSettlementAnalysis(get_sld_file=F1), lambda: new().get_sld_file())
    with pytest.raises(TypeError):
        run(testing.mock_DSettlementAnalysis(), lambda: new().get_sld_file(encoding="utf-8"))


def test_wrong_uses_of_a_factory_fail_when_the_decorator_is_applied():
    with pytest.raises(AttributeError):
        testing.mock_DSheetPilingAnalysis([F1])

    with pytest.raises(AttributeError):
        @testing.mock_ZEzevuzaduduAnalysis
        def test_forgot_the_call():
            pass

    with pytest.raises(TypeError):
        testing.mock_DSheetPilingAnalysis({}, {})


def test_a_generator_has_no_length_to_count():
    new = D_SERIES["DGeoStabilityAnalysis"][0]
    decorator = testing.mock_DGeoStabilityAnalysis({".sto": (f for f in [F1])})
    assert run(decorator, lambda: new().get_output_file(as_file=True)) is F1
    with pytest.raises(TypeError, match="has no len"):
        run(decorator, lambda: new().get_output_file(as_file=True))


def test_d_stability_answers_one_empty_file_and_checks_nothing():
    new = make("hadrel.external.dstability", "DStabilityAnalysis", input_file())
    files = run(testing.mock_DStabilityAnalysis(),
                lambda: [new().get_output_file(), new().get_output_file(".stix", as_file=True)])
    assert files[0] is files[1] and is_empty_file(files[0])
    stream = io.BytesIO(b"x")
    decorator = testing.mock_DStabilityAnalysis({".stix": [stream]})
    assert run(decorator, lambda: new().get_output_file(as_file=True)) is stream
    assert run(testing.mock_DStabilityAnalysis({".stix": lambda: "called bare"}),
               lambda: new().get_output_file()) == "called bare"
    with pytest.raises(KeyError):
        run(decorator, lambda: new().get_output_file(".sto"))


def test_grlweap_has_one_output_and_no_extension():
    new = make("hadrel.external.grlweap", "GRLWeapAnalysis", input_file())
    with pytest.raises(ValueError) as error:
        run(testing.mock_GRLWeapAnalysis([]), lambda: new().get_output_file())
    assert str(error.value) == exhausted("GRLWeapAnalysis", "get_output_file", 0)
    empty = run(testing.mock_GRLWeapAnalysis(), lambda: [new().get_output_file(), new().get_output_file()])
    assert all(map(is_empty_bytes, empty)) and empty[0] is not empty[1]
    with pytest.raises(TypeError):
        run(testing.mock_GRLWeapAnalysis(), lambda: new().get_output_file(".gwo"))


def test_idea_rcs_getters_each_have_their_own_supply():
    new = make("hadrel.external.idea_rcs.idea_rcs", "IdeaRcsAnalysis", input_file())
    decorator = testing.mock_IdeaRcsAnalysis(get_output_file=[F1, F2])
    answers = run(decorator, lambda: [new().get_output_file(as_file=True), new().get_output_file(as_file=True),
                                      new().get_idea_rcs_file(), new().get_idea_rcs_file(as_file=True)])
    assert answers[:2] == [F1, F2] and is_empty_bytes(answers[2]) and is_empty_file(answers[3])
    with pytest.raises(ValueError) as error:
        run(decorator, lambda: new().get_output_file(as_file=True))
    assert str(error.value) == exhausted("IdeaRcsAnalysis", "get_output_file", 2)
    lines = run(testing.mock_IdeaRcsAnalysis(get_idea_rcs_file=io.StringIO("a\nb\n")),
                lambda: [new().get_idea_rcs_file(), new().get_idea_rcs_file()])
    assert lines == ["a\n", "b\n"]
    with pytest.raises(TypeError):
        run(decorator, lambda: new().get_idea_rcs_file(True))


def test_axisvm_files_and_results_have_their_own_defaults():
    def test_app():
        a = _axisvm()
        results = a.get_results()
        results["added"] = 1
        return [a.get_model_file(), a.get_result_file(), a.get_result_file(as_file=True), results, a.get_results()]

    model, result, result_file, results, results_again = run(testing.mock_AxisVMAnalysis(), test_app)
    assert is_empty_bytes(model) and is_empty_bytes(result) and is_empty_file(result_file)
    assert results is results_again == {"added": 1}
    decorator = testing.mock_AxisVMAnalysis(get_model_file=[F1], get_results=[{"a": 1}, {"b": 2}])
    assert run(decorator, lambda: [_axisvm().get_model_file(as_file=True), _axisvm().get_results(),
                                   _axisvm().get_results()]) == [F1, {"a": 1}, {"b": 2}]
    with pytest.raises(ValueError) as error:
        run(decorator, lambda: _axisvm().get_model_file())
    assert str(error.value) == exhausted("AxisVMAnalysis", "get_model_file", 1)
    with pytest.raises(TypeError) as error:
        run(testing.mock_AxisVMAnalysis(get_result_file=F1), lambda: _axisvm().get_result_file())
    assert str(error.value) == mismatch("get_result_file", F1, "BytesIO", False)


# ---- SCIA: supplies without mock objects

SCIA = make("hadrel.external.scia.scia", "SciaAnalysis", input_file(), input_file(), input_file())


def test_scia_answers_defaults_and_sequences_and_names_the_mock_when_used_up():
    defaults = run(testing.mock_SciaAnalysis(), lambda: [SCIA().get_xml_output_file(), SCIA().get_xml_output_file(),
                                                          SCIA().get_updated_esa_model(as_file=True)])
    assert defaults[0] is not defaults[1] and all(map(is_empty_bytes, defaults[:2])) and is_empty_file(defaults[2])
    decorator = testing.mock_SciaAnalysis(get_engineering_report=[F1, F2], get_xml_output_file=[])
    assert run(decorator, lambda: [SCIA().get_engineering_report(as_file=True) for _ in range(2)]) == [F1, F2]
    for getter, count in (("get_engineering_report", 2), ("get_xml_output_file", 0)):
        with pytest.raises(ValueError) as error:
            run(decorator, lambda: getattr(SCIA(), getter)(as_file=True))
        assert str(error.value) == exhausted("SciaAnalysis", getter, count, named="mock_SciaAnalysis")


def test_scia_answers_values_as_they_are_and_checks_only_true_and_false():
    stream = io.BytesIO(b"x")
    decorator = testing.mock_SciaAnalysis(get_engineering_report=[stream, F1], get_updated_esa_model=[None],
                                          get_xml_output_file=io.StringIO("line\n"))
    assert run(decorator, lambda: SCIA().get_engineering_report()) is stream
    with pytest.raises(TypeError) as error:
        run(decorator, lambda: SCIA().get_engineering_report(as_file=False))
    assert str(error.value) == mismatch("get_engineering_report", F1, "BytesIO", False)
    with pytest.raises(ValueError):  # the refused item was used up
        run(decorator, lambda: SCIA().get_engineering_report())
    with pytest.raises(TypeError, match="NoneType"):
        run(decorator, lambda: SCIA().get_updated_esa_model(as_file=True))
    assert run(decorator, lambda: SCIA().get_xml_output_file(as_file=1)) == "line\n"  # not checked
    assert is_empty_file(run(testing.mock_SciaAnalysis(), lambda: SCIA().get_xml_output_file(as_file=1)))
    made_by = lambda as_file: F1  # noqa: E731
    with pytest.raises(TypeError, match="function"):  # a callable is an answer, never called
        run(testing.mock_SciaAnalysis(made_by), lambda: SCIA().get_engineering_report(as_file=True))


def test_scia_wrapper_is_its_own_function_showing_the_test_s_signature():
    def test_something(self, case: int, *, tmp_path):
        """Docs."""

    wrapper = testing.mock_SciaAnalysis()(test_something)
    assert (wrapper.__name__, wrapper.__qualname__, wrapper.__doc__) == \
        ("wrapper", "mock_SciaAnalysis.<locals>.decorator.<locals>.wrapper", None)
    assert wrapper.__wrapped__ is test_something
    assert inspect.signature(wrapper) == inspect.signature(test_something)


REPORT = File.from_data("report")


@pytest.mark.parametrize("getter", ["get_updated_esa_model", "get_xml_output_file"])
@testing.mock_SciaAnalysis(get_engineering_report=REPORT)
def test_pytest_hands_fixtures_and_parametrized_arguments_through_the_scia_wrapper(getter, tmp_path):
    (tmp_path / "model.xml").write_text("<model/>")
    model = File.from_path(tmp_path / "model.xml")
    analysis = executed(make("hadrel.external.scia.scia", "SciaAnalysis", model, model, model))
    assert analysis.get_engineering_report(as_file=True) is REPORT
    assert getattr(analysis, getter)().getvalue() == b""


@pytest.mark.parametrize("width", [2, 3])
@testing.mock_SciaAnalysis(get_engineering_report=REPORT)
@mock.patch("os.getcwd", return_value="/app")
@pytest.mark.parametrize("getter", ["get_xml_output_file"])
def test_a_patch_and_a_mark_below_the_scia_wrapper_reach_pytest(fake_getcwd, width, getter, tmp_path):
    assert fake_getcwd is os.getcwd and os.getcwd() == "/app"
    (tmp_path / "model.xml").write_text(f"<model width='{width}'/>")
    model = File.from_path(tmp_path / "model.xml")
    analysis = executed(make("hadrel.external.scia.scia", "SciaAnalysis", model, model, model))
    assert analysis.get_engineering_report(as_file=True) is REPORT
    assert getattr(analysis, getter)().getvalue() == b""


# ---- Files by name: the generic and the script analyses

@pytest.mark.parametrize("analysis", GENERIC)
def test_generic_outputs_by_name_answer_empty_output_unless_prepared(analysis):
    new = GENERIC[analysis]
    decorator = getattr(testing, f"mock_{analysis}")({"result.txt": [F1, F2]})
    answers = run(decorator, lambda: [new().get_output_file("other.txt"), new().get_output_file("x", as_file=True),
                                      new().get_output_file("result.txt", as_file=True),
                                      new().get_output_file("result.txt", as_file=True, unused=1)])
    assert is_empty_bytes(answers[0]) and is_empty_file(answers[1]) and answers[2:] == [F1, F2]
    with pytest.raises(ValueError) as error:
        run(decorator, lambda: new().get_output_file("result.txt"))
    assert str(error.value) == exhausted("GenericAnalysis", "get_output_file", 2)
    with pytest.raises(TypeError):
        run(decorator, lambda: new().get_output_file("x", True))


def test_a_generic_callable_is_called_with_as_file_and_its_answer_checked():
    new = GENERIC["GenericAnalysis"]
    decorator = testing.mock_GenericAnalysis({"a": lambda as_file: F1 if as_file else io.BytesIO()})
    assert run(decorator, lambda: new().get_output_file("a", as_file=True)) is F1
    with pytest.raises(TypeError, match="expects type 'File'"):
        run(testing.mock_GenericAnalysis({"a": "text"}), lambda: new().get_output_file("a", as_file=True))


@pytest.mark.parametrize("analysis", SCRIPTS)
def test_script_outputs_by_name_are_files_and_never_checked(analysis):
    new = SCRIPTS[analysis]
    lines = io.BytesIO(b"one\ntwo\n")
    decorator = getattr(testing, f"mock_{analysis}")({"lines.txt": lines, "made": lambda: "unchecked"})
    answers = run(decorator, lambda: [new().get_output_file("x"), new().get_output_file("x", as_file=False),
                                      new().get_output_file("lines.txt", as_file=True),
                                      new().get_output_file("lines.txt"), new().get_output_file("made")])
    assert is_empty_file(answers[0]) and is_empty_file(answers[1]) and answers[0] is not answers[1]
    assert answers[2:] == [b"one\n", b"two\n", "unchecked"]
    with pytest.raises(TypeError, match="has no len"):  # a stream has no item count
        run(decorator, lambda: new().get_output_file("lines.txt"))
    with pytest.raises(ValueError) as error:
        decorator = getattr(testing, f"mock_{analysis}")({"a": [F1]})
        run(decorator, lambda: [new().get_output_file("a"), new().get_output_file("a")])
    assert str(error.value) == exhausted("PythonAnalysis", "get_output_file", 1)


# ---- Excel, Robot and RFEM

def test_excel_cells_answer_whole_values_by_exact_key_and_none_unprepared():
    decorator = testing.mock_Excel(get_named_cell_result={"text": "whole", "series": [1.5, [2, 3]]},
                                   get_direct_cell_result={("Sheet1", "A", 5): True})
    answers = run(decorator, lambda: [
        _excel().get_named_cell_result("text"), _excel().get_named_cell_result("text"),
        _excel().get_named_cell_result("series"), _excel().get_named_cell_result("series"),
        _excel().get_named_cell_result("other"), _excel().get_direct_cell_result("Sheet1", "A", 5),
        _excel().get_direct_cell_result("Sheet1", "A", "5"), _excel().get_direct_cell_result("Sheet1", "a", 5)])
    assert answers == ["whole", "whole", 1.5, [2, 3], None, True, None, None]
    with pytest.raises(ValueError) as error:
        run(decorator, lambda: _excel().get_named_cell_result("series"))
    assert str(error.value) == exhausted("Excel", "get_named_cell_result", 2)
    with pytest.raises(AttributeError):
        testing.mock_Excel(get_named_cell_result=[{"a": 1}])


def test_excel_template_is_one_empty_file_unless_prepared():
    templates = run(testing.mock_Excel(), lambda: [_excel().get_filled_template() for _ in range(2)])
    assert templates[0] is templates[1] and is_empty_file(templates[0])
    with pytest.raises(ValueError) as error:
        run(testing.mock_Excel(get_filled_template=[]), lambda: _excel().get_filled_template())
    assert str(error.value) == exhausted("Excel", "get_filled_template", 0)


class Results(dict):
    pass


def test_robot_defaults_are_kept_objects_and_a_dict_is_one_value():
    new = make("hadrel.external.robot", "RobotAnalysis", input_file())

    def test_app():
        first = new().get_results()
        first["added"] = 1
        return new().get_model_file(), new().get_model_file(), first, new().get_results()

    model, model_again, results, results_again = run(testing.mock_RobotAnalysis(), test_app)
    assert model is model_again and is_empty_file(model) and results is results_again == {"added": 1}
    subclass = Results(a=1)
    decorator = testing.mock_RobotAnalysis(get_results=subclass, get_model_file=[F1])
    assert run(decorator, lambda: [new().get_results(), new().get_results(), new().get_model_file()]) == \
        [subclass, subclass, F1]
    with pytest.raises(ValueError) as error:
        run(decorator, lambda: new().get_model_file())
    assert str(error.value) == exhausted("RobotAnalysis", "get_model_file", 1)
    assert run(testing.mock_RobotAnalysis(get_results=[{"a": 1}, {"b": 2}]),
               lambda: [new().get_results(), new().get_results()]) == [{"a": 1}, {"b": 2}]


def test_rfem_results_are_kept_by_load_case():
    new = make("hadrel.external.rfem", "RFEMAnalysis", input_file(), [])
    streams = [io.BytesIO(b"a"), io.BytesIO(b"b")]
    decorator = testing.mock_RFEMAnalysis(get_model=F1, get_result={3: F2, 5: streams, 9: None})
    answers = run(decorator, lambda: [
        new().get_result(3, as_file=True), new().get_result(3, as_file=True), new().get_result(5),
        new().get_result(5), new().get_result(7), new().get_result(7, as_file=True), new().get_result(9),
        new().get_model(True, as_file=True)])
    assert answers[:4] == [F2, F2, *streams] and is_empty_bytes(answers[4]) and is_empty_file(answers[5])
    assert isinstance(answers[6], Mock) and answers[7] is F1
    with pytest.raises(ValueError) as error:
        run(decorator, lambda: new().get_result(5))
    assert str(error.value) == exhausted("RFEMAnalysis", "get_result", 2)
    with pytest.raises(TypeError) as error:
        run(decorator, lambda: new().get_model())
    assert str(error.value) == mismatch("get_model", F1, "BytesIO", False)
    with pytest.raises(TypeError):
        run(decorator, lambda: new().get_result(3, True))
    assert is_empty_bytes(run(testing.mock_RFEMAnalysis(), lambda: new().get_model(True)))


# ---- The live ETABS connection

@pytest.mark.parametrize("results, expected", [
    (None, [0, 0]),
    ({}, [0, 0]),
    ({"FrameObj.GetPoints": ["1", "2", 0]}, [0, ["1", "2", 0]]),
    (lambda path, args: [path, args, 0], [["File.NewBlank", [], 0], ["FrameObj.GetPoints", ["B1", "", ""], 0]]),
])
def test_the_etabs_connection_answers_from_the_prepared_results(results, expected):
    from hadrel.external.etabs import ETABSConnection, connect

    dispatch = ETABSConnection.__dict__.get("_dispatch_call")

    def test_app():
        with connect(timeout=5) as sap:
            return [sap.File.NewBlank(), sap.FrameObj.GetPoints("B1", "", "")]

    assert run(testing.mock_ETABSConnection(results), test_app) == expected
    assert ETABSConnection.__dict__.get("_dispatch_call") is dispatch


def test_the_etabs_results_are_handed_on_as_given():
    installer = Mock(return_value="ran")
    results = {}
    decorated = testing.mock_ETABSConnection(results)(lambda *args, **kwargs: None)
    original = testing._mock_ETABSConnection
    testing._mock_ETABSConnection = installer
    try:
        assert decorated(1, key=2) == "ran"
    finally:
        testing._mock_ETABSConnection = original
    (func, args, kwargs, handed), _ = installer.call_args
    assert (args, kwargs) == ((1,), {"key": 2}) and handed is results
