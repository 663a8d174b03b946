import sys

import pytest
import hadrel_test_child_process as child_process
from hadrel_test_workers import Reply, Worker

from hadrel.errors import ExecutionError, LicenseError
from hadrel.external._csi import _CSIConnection
from hadrel.external._worker import _RemoteProxy, _SessionProxy, _WorkerSession
from hadrel.external.etabs import ETABSConnection, connect, eUnits
from hadrel.external.etabs import enums

NOT_OPEN = "^Worker session is not open; call open\\(\\) first.$"


def model_program(content: dict, worker: Worker) -> Reply:
    """A worker that keeps a model between calls: frames added and read back."""
    frames = worker.state.setdefault("frames", {})
    path, args = content["path"], content["args"]
    if path == "FrameObj.AddByCoord":
        name = str(len(frames) + 1)
        frames[name] = args
        return Reply(result={"out": [name], "ret": 0})
    if path == "FrameObj.GetPoints":
        return Reply(result={"out": [f"{args[0]}i", f"{args[0]}j"], "ret": 0} if args[0] in frames else {"ret": 1})
    return Reply(result={"ret": 0})


@pytest.fixture
def etabs(worker_api, in_a_job, worker_clock):
    """One worker of kind "etabsconnect" online, answering with `model_program`."""
    worker_api.add_workers("etabsconnect")
    worker_api.programs["etabsconnect"] = model_program
    return worker_api


def test_the_documented_example(etabs):
    worker, = etabs.workers["etabsconnect"]
    with connect() as sap:
        assert sap.InitializeNewModel(eUnits.kN_m_C) == 0
        frame, ret = sap.FrameObj.AddByCoord(0, 0, 0, 6, 0, 0, "", "Default", "Beam", "Global")
        assert sap.FrameObj.GetPoints(frame, "", "") == ["1i", "1j", 0]
        assert sap.File.Save("model.edb") == 0
    assert (frame, ret) == ("1", 0)
    assert worker.contents[1] == {"path": "FrameObj.AddByCoord",
                                  "args": [0, 0, 0, 6, 0, 0, "", "Default", "Beam", "Global"],
                                  "kind": "call", "version": 1, "execution_timeout": 60}
    assert list(worker.contents[1]) == ["path", "args", "kind", "version", "execution_timeout"]
    assert [c["path"] for c in worker.contents] == [
        "InitializeNewModel", "FrameObj.AddByCoord", "FrameObj.GetPoints", "File.Save"]
    assert worker.contents[0]["args"] == [6]
    session, = etabs.sessions.values()
    assert session.status == "closed" and {job.session.id for job in etabs.jobs.values()} == {session.id}


@pytest.mark.parametrize("result, shaped", [
    ({"ret": 0, "out": ["F1"]}, ["F1", 0]),
    ({"ret": 0}, 0),
    ({"ret": 0, "out": []}, 0),
    ({"ret": 0, "out": None}, 0),
    ({}, None),
    ({"out": ["a", "b"]}, ["a", "b", None]),
    ({"ret": 2, "out": [[1.5, 2.5], "x"], "other": 1}, [[1.5, 2.5], "x", 2]),
])
@pytest.mark.parametrize("by_pointer", [False, True])
def test_replies_are_shaped_as_the_program_returns_them(etabs, result, shaped, by_pointer):
    etabs.programs.clear()
    etabs.replies.append(Reply(result=result, running_polls=1, by_pointer=by_pointer))
    with connect() as sap:
        assert sap.FrameObj.GetNameList() == shaped


@pytest.mark.parametrize("call, path, args", [
    (lambda sap: sap.application.GetOAPIVersionNumber(), "__root__.GetOAPIVersionNumber", []),
    (lambda sap: sap.application.Hide(), "__root__.Hide", []),
    (lambda sap: sap.InitializeNewModel(), "InitializeNewModel", []),
    (lambda sap: sap.InitializeNewModel(eUnits.kip_in_F), "InitializeNewModel", [3]),
    (lambda sap: sap.SelectObj.Group("ALL", False, [1, 2]), "SelectObj.Group", ["ALL", False, [1, 2]]),
])
def test_the_call_message(etabs, call, path, args):
    with connect(timeout=5) as sap:
        call(sap)
    content = etabs.job.content
    assert (content["path"], content["args"], content["kind"], content["execution_timeout"]) == (path, args, "call", 5)


def test_the_connection_owns_its_lifecycle_names(etabs, rest):
    sap = connect()
    assert isinstance(sap, ETABSConnection) and isinstance(sap, _CSIConnection) and isinstance(sap, _SessionProxy)
    assert isinstance(sap.application, _RemoteProxy) and sap.application._path == ("__root__",)
    assert sap.application is not sap.application
    for name in ("_private", "__deepcopy__", "_dispatch"):
        with pytest.raises(AttributeError) as caught:
            getattr(sap, name)
        assert caught.value.args == (name,)
    session_id = sap.open()
    assert sap.id == session_id
    sap.close()
    sap.close()
    assert etabs.jobs == {}


def test_connect_makes_a_session_that_is_not_open(etabs, rest):
    sap = connect()
    session = sap._session
    assert type(session) is _WorkerSession
    assert (session._worker_kind, session._timeout, session._content_version) == ("etabsconnect", 60, 1)
    assert connect(timeout=5)._session._timeout == 5
    assert rest.server.requests == []


def test_calls_that_send_nothing(etabs):
    sap = connect()
    with pytest.raises(ValueError, match=NOT_OPEN):
        sap.FrameObj.Count()
    with sap:
        with pytest.raises(TypeError, match="^worker job content must be JSON-serializable: Object of type set"):
            sap.FrameObj.Delete({"1"})
        with pytest.raises(TypeError, match="unexpected keyword argument 'name'"):
            sap.FrameObj.Delete(name="1")
    with pytest.raises(ValueError, match=NOT_OPEN):
        sap.FrameObj.Count()
    assert etabs.jobs == {}


def test_state_carries_from_call_to_call_and_a_failed_call_keeps_the_session(etabs):
    with connect() as sap:
        name, _ = sap.FrameObj.AddByCoord(0, 0, 0, 1, 0, 0, "", "Default", "B", "Global")
        etabs.programs.clear()
        etabs.replies += [Reply(status="failed", error={"type": "script_error", "message": "COM call failed"}),
                          Reply(status="failed", error={"type": "error_license"})]
        with pytest.raises(ExecutionError, match="^COM call failed$"):
            sap.FrameObj.Delete(name)
        with pytest.raises(LicenseError, match="^No license available.$"):
            sap.FrameObj.Delete(name)
        etabs.programs["etabsconnect"] = model_program
        assert sap.FrameObj.GetPoints(name, "", "") == ["1i", "1j", 0]


def test_a_with_block_that_raises_closes_the_connection(etabs):
    sap = connect()
    with pytest.raises(KeyError):
        with sap as entered:
            assert entered is sap
            raise KeyError("x")
    session, = etabs.sessions.values()
    assert session.status == "closed" and sap._session._session_id is None


def test_opening_fails_when_the_platform_refuses_the_kind(etabs):
    etabs.not_allowed.add("etabsconnect")
    with pytest.raises(ConnectionError, match=r"^Worker kind not available \(worker_kind_not_allowed\).$"):
        with connect():
            pass


def test_the_names_of_the_module():
    import hadrel.external.etabs.etabs as module

    assert module.__all__ == ["ETABSAnalysis", "ETABSConnection", "connect", *enums.__all__]
    assert module._enum_names == enums.__all__
    assert all(getattr(module, name) is getattr(enums, name) for name in enums.__all__)


def test_the_names_with_no_enumerations():
    code = ("import sys, types\n"
            "enums = types.ModuleType('hadrel.external.etabs.enums')\n"
            "enums.__all__ = []\n"
            "sys.modules['hadrel.external.etabs.enums'] = enums\n"
            "import hadrel.external.etabs.etabs as module\n"
            "print(module.__all__, hasattr(module, 'eUnits'))\n")
    run = child_process.run([sys.executable, "-c", code], capture_output=True, text=True, check=True)
    assert run.stdout == "['ETABSAnalysis', 'ETABSConnection', 'connect'] False\n"
