import copy
import pickle

import pytest
from hadrel_test_workers import Reply

from hadrel.external._worker import _RemoteProxy, _SessionProxy, _WorkerSession


class Recorder:
    """A dispatcher that records each call it is handed."""

    def __init__(self) -> None:
        self.calls: list[tuple] = []

    def _dispatch_call(self, path, args):
        self.calls.append((path, args))
        return len(self.calls)


class Probe(_SessionProxy):
    """A remote program whose calls run as jobs of kind "probe"."""

    def __getattr__(self, name):
        if name.startswith("_"):
            raise AttributeError(name)
        return _RemoteProxy(self, (name,))

    def _dispatch_call(self, path, args):
        return self._session._execute({"call": path, "args": list(args)})


class TestRemoteProxy:
    def test_a_chain_dispatches_once_when_called(self):
        recorder = Recorder()
        chain = _RemoteProxy(recorder).Model.Frames.Add
        assert recorder.calls == []
        assert chain(1, "two") == 1
        assert chain() == 2
        assert recorder.calls == [("Model.Frames.Add", (1, "two")), ("Model.Frames.Add", ())]
        _RemoteProxy(recorder)()
        assert recorder.calls[-1] == ("", ())

    def test_a_shared_prefix_keeps_its_own_path(self):
        recorder = Recorder()
        prefix = _RemoteProxy(recorder, ("Model",))
        prefix.Points.Count()
        prefix.Frames.Count()
        assert prefix._path == ("Model",)
        assert [path for path, _ in recorder.calls] == ["Model.Points.Count", "Model.Frames.Count"]

    def test_a_subclass_stays_along_the_chain(self):
        class Traced(_RemoteProxy):
            pass

        proxy = Traced(Recorder()).a.b
        assert type(proxy) is Traced and proxy._path == ("a", "b")

    @pytest.mark.parametrize("name", ["_private", "__len__", "__deepcopy__", "_"])
    def test_names_that_begin_with_an_underscore(self, name):
        proxy = _RemoteProxy(Recorder()).Model
        with pytest.raises(AttributeError) as caught:
            getattr(proxy, name)
        assert caught.value.args == (name,)
        assert not hasattr(proxy, name)

    def test_copies_and_pickles_build_no_path(self):
        proxy = _RemoteProxy(Recorder(), ("Model",))
        for duplicate in (copy.copy(proxy), copy.deepcopy(proxy), pickle.loads(pickle.dumps(proxy))):
            assert type(duplicate) is _RemoteProxy and duplicate._path == ("Model",)

    def test_keywords_are_refused_before_dispatch(self):
        recorder = Recorder()
        with pytest.raises(TypeError, match="unexpected keyword argument 'units'"):
            _RemoteProxy(recorder).Init(1, units=2)
        assert recorder.calls == []

    def test_a_dispatcher_without_dispatch(self):
        with pytest.raises(AttributeError, match="_dispatch_call"):
            _RemoteProxy(object()).Model()


def test_a_remote_call_round_trip_over_a_session(online, rest):
    online.replies.append(Reply(result={"value": 42}, running_polls=1))
    root = Probe(_WorkerSession("probe"))
    with root as entered:
        assert entered is root
        session_id = root.id
        assert root.Model.Compute(1, [2]) == {"value": 42}
    assert online.job.content == {"call": "Model.Compute", "args": [1, [2]], "version": 1, "execution_timeout": 25}
    assert online.job.session.id == session_id and online.job.session.status == "closed"
    with pytest.raises(ValueError, match="^Worker session is not open; call open\\(\\) first.$"):
        root.id


def test_a_root_never_opened_closes_quietly(online, rest):
    Probe(_WorkerSession("probe")).close()
    assert rest.server.requests == []


def test_the_root_honours_its_subclass_open_and_close(online):
    events = []

    class Counted(Probe):
        def open(self):
            events.append("open")
            return super().open()

        def close(self):
            events.append("close")
            super().close()

    with Counted(_WorkerSession("probe")):
        pass
    assert events == ["open", "close"]
