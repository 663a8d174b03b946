import gc
import sys
import textwrap

import pytest
import hadrel_test_child_process as child_process
import requests
from hadrel_test_platform import Response
from hadrel_test_rest import APP_TOKEN

from hadrel.core import _Context
from hadrel.platform_api import API, _API

SECRET = "s3cr3t-9f2c"


class TestHostAndToken:
    @pytest.mark.parametrize(
        "environment, environ, host",
        [
            ("name/", {"HADREL_API_ENDPOINT": "https://x/api"}, "https://name/api/"),
            ("a/b", {}, "https://ab/api/"),
            ("https://site", {}, "https://https:site/api/"),
            (None, {"HADREL_API_ENDPOINT": "https://x/api", "API_HOST": "https://y/api/"}, "https://x/api/"),
            (None, {"HADREL_API_ENDPOINT": "", "API_HOST": "https://y/api/"}, "/"),
            ("", {"API_HOST": "https://y/api"}, "https://y/api/"),
        ],
    )
    def test_host(self, monkeypatch, environment, environ, host):
        monkeypatch.delenv("HADREL_API_ENDPOINT", raising=False)
        monkeypatch.delenv("API_HOST", raising=False)
        for name, value in environ.items():
            monkeypatch.setenv(name, value)
        assert API(environment=environment, token="t").host == host

    def test_no_host_is_reported_before_a_missing_token(self, monkeypatch):
        monkeypatch.delenv("HADREL_API_ENDPOINT", raising=False)
        monkeypatch.delenv("API_HOST", raising=False)
        with pytest.raises(EnvironmentError, match="^Environment is not set$") as caught:
            API()
        assert isinstance(caught.value.__cause__, KeyError)

    def test_token_from_the_argument_or_the_job(self, rest, monkeypatch):
        with pytest.raises(EnvironmentError, match="^Token is not set$"):
            API()
        monkeypatch.setattr(_Context, "job_token", "job")
        assert API()._token == "job"
        assert API(token="")._token == "job"
        assert API(token="mine")._token == "mine"
        monkeypatch.setattr(_Context, "job_token", "")
        assert API()._token == ""

    @pytest.mark.parametrize("token, kind", [("hdrl_abc", "hdrl_access_token"), ("hdrl", "hdrl_access_token"),
                                             ("HDRL_abc", "app_token"), ("x_hdrl", "app_token"), ("", "app_token")])
    def test_token_type(self, token, kind):
        assert _API(token, "https://x/api/")._token_type == kind

    def test_fields_and_headers(self):
        api = _API("tok", "https://x/api/")
        assert list(vars(api)) == ["_headers", "host", "_token"]
        assert api._headers["Authorization"] == "Bearer tok"


class TestRequestFrame:
    @pytest.mark.parametrize("token", [SECRET + "\n", SECRET + "\r\nX-Injected: yes", SECRET + "\x00",
                                       "\u2028" + SECRET])
    @pytest.mark.parametrize("call", [
        lambda api, entity: api.get_entity(entity, workspace_id=1).name,
        lambda api, entity: api._get_file_by_source_id(workspace_id=1, source_id=5),
    ])
    def test_a_token_a_header_cannot_carry_is_refused_without_showing_it(self, rest, shown_texts, token, call):
        entity = rest.add_entity(1, "Bridge 1", rest.add_entity_type(1, "Bridge"))
        api = API(token=token)  # taken as it is
        with pytest.raises(requests.exceptions.InvalidHeader,
                           match="^The token holds characters that an HTTP header cannot carry") as caught:
            call(api, entity)
        assert caught.value.__context__ is None and caught.value.__cause__ is None
        assert not [text for text in shown_texts(caught.value) if SECRET in text]
        assert rest.server.requests == []

    def test_retry_after_is_not_obeyed(self, rest, api, retry_sleeps):
        entity = rest.add_entity(1, "Bridge 1", rest.add_entity_type(1, "Bridge"))
        rest.server.fail_next("GET", f"/api/workspaces/1/entities/{entity}/",
                              Response(503, headers={"Retry-After": "3600"}))
        assert api.get_entity(entity, workspace_id=1).name == "Bridge 1"
        assert retry_sleeps == [] and len(rest.requests_to(f"workspaces/1/entities/{entity}/")) == 2


class QueryNotingAPI(API):
    """A client that notes each query mapping it builds."""

    def _entity_query_params(self, **arguments):
        self.queries.append("entity")
        return super()._entity_query_params(**arguments)

    def _privileged_query_params(self, privileged):
        self.queries.append("privileged")
        return super()._privileged_query_params(privileged)


UNUSABLE = ".."
PAGE = dict(include_params=True, privileged=False, limit=10, offset=0)


@pytest.mark.parametrize("call", [
    lambda api: api._request_entity(workspace_id=1, entity_id=UNUSABLE, include_params=True, privileged=False),
    lambda api: api._request_parent_entity(workspace_id=1, entity_id=UNUSABLE, include_params=True, privileged=False),
    lambda api: api._request_children_entities(workspace_id=1, entity_id=UNUSABLE, entity_type_names=None, **PAGE),
    lambda api: api._request_sibling_entities(workspace_id=1, entity_id=UNUSABLE, entity_type_names=None, **PAGE),
    lambda api: api._request_root_entities(workspace_id=UNUSABLE, entity_type_names=None, **PAGE),
    lambda api: api._request_entities_by_type(workspace_id=UNUSABLE, entity_type_id=3, **PAGE),
    lambda api: api.create_child_entity(UNUSABLE, "Bridge", "Bridge 2", workspace_id=1),
    lambda api: api.delete_entity(UNUSABLE, workspace_id=1),
    lambda api: api.set_entity_params(UNUSABLE, {}, workspace_id=1),
    lambda api: api.rename_entity(UNUSABLE, "Bridge 2", workspace_id=1),
    lambda api: api.get_entity_file(5, workspace_id=UNUSABLE),
], ids=["entity", "parent", "children", "siblings", "roots", "by type", "create", "delete", "revise", "rename",
        "file"])
def test_the_path_is_made_before_the_query_as_python_reads_them(rest, call):
    rest.add_entity_type(1, "Bridge")
    api = QueryNotingAPI(token=APP_TOKEN)
    api.queries = []
    with pytest.raises(ValueError, match="^Not a usable id in a request path"):
        call(api)
    assert api.queries == []


class TestDestructor:
    def test_outside_a_job_discarding_a_client_empties_the_cache(self):
        _Context.api_local_cache["key"] = "value"
        api = _API("t", "https://x/api/")
        del api
        gc.collect()
        assert len(_Context.api_local_cache) == 0

    def test_inside_a_job_the_cache_stays(self, monkeypatch):
        monkeypatch.setattr(_Context, "job_token", "job")
        _Context.api_local_cache["key"] = "value"
        api = _API("t", "https://x/api/")
        del api
        gc.collect()
        assert dict(_Context.api_local_cache) == {"key": "value"}

    def test_clients_discarded_at_exit_print_nothing(self, tmp_path):
        # The interpreter empties the client module's namespace before it discards the clients
        # that the test doubles keep, one that a module emptied later holds, and a cycle that a
        # collection frees once that module is emptied too.
        script = tmp_path / "app_test.py"
        script.write_text(textwrap.dedent("""\
            import gc, io, os
            from hadrel.core import HadrelController, _Context
            from hadrel.platform_api import API, _API
            from hadrel.testing import MockedEntity, mock_API, mock_View
            from hadrel.views import DataGroup, DataItem, DataResult, DataView

            class Controller(HadrelController):
                @DataView("Data")
                def data_view(self, params, **kwargs):
                    return DataResult(DataGroup(DataItem("Width", 2)))

            mock_View(Controller)(lambda: Controller().data_view(params={}))()
            assert mock_API(get_entity=MockedEntity(entity_id=7))(lambda: API().get_entity(3).id)() == 7

            class CollectsWhenEmptied:
                def __del__(self, collect=gc.collect):
                    collect()

            os.held_client = _API("t", "https://x/api/")
            cyclic = _API("t", "https://x/api/")
            cyclic.itself = cyclic
            os.cyclic_client = cyclic
            io.collector = CollectsWhenEmptied()  # io is emptied after os
            del cyclic
            _Context.api_local_cache["key"] = "value"
            _API("t", "https://x/api/")
            print(len(_Context.api_local_cache))
        """))
        run = child_process.run([sys.executable, str(script)], capture_output=True, text=True)
        assert (run.returncode, run.stderr, run.stdout) == (0, "", "0\n")


def test_loading_sends_nothing_and_needs_no_setting():
    code = (
        "import warnings, sys\n"
        "import hadrel.core\n"  # requests sets filters of its own when it loads
        "warnings.simplefilter('error')\n"
        "before = list(warnings.filters)\n"
        "import hadrel.platform_api as p\n"
        "assert warnings.filters == before\n"
        "assert p._DEFAULT_PAGINATION_LIMIT == 100 and type(p._REQUEST_TIMEOUT) is int\n"
        "assert p.logger.name == 'hadrel.platform_api'\n"
        "assert 'hadrel.parametrization' not in sys.modules\n"
    )
    env = {"PATH": "/usr/bin:/bin", "HOME": "/nonexistent"}
    child_process.run([sys.executable, "-c", code], check=True, env=env)


def test_privileged_paragraph():
    from hadrel.platform_api import _PRIVILEGED_PARAM_DESCRIPTION as text

    lines = text.split("\n")
    assert len(text) == 847 and text.startswith("\n:param privileged:") and text.endswith("workspace.\n")
    assert lines[9].endswith("hadrel.config.toml. ")
    assert [len(line) - len(line.lstrip(" ")) for line in lines[1:12]] == [0, 0, 4, 6, 0, 6, 6, 0, 4, 4, 4]
