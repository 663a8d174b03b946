"""mock_API: supplies per client method, the check against the real client, defaults and exhaustion."""
import datetime
import inspect
import os
import re
from unittest import mock

import pytest
import requests
from hadrel_test_pile_models import small_bearing_model

from hadrel.errors import EntityCreateError, EntityNotFoundError, EntityReviseError
from hadrel.platform_api import API, Entity, EntityList, _API
from hadrel.testing import (_DEFAULT_FILE, MockedEntity, MockedEntityList, MockedEntityRevision, MockedUser,
                            mock_API)


def run(decorator, body):
    """Runs `body(api)` under `decorator`, with the client an app makes without a token."""
    return decorator(lambda: body(API()))()


def exhaustion(entry, count):
    return (f"Testing method invokes API().{entry}(...) more often than the amount of items passed as "
            f"'{entry}' argument in mock_API ({count} items).")


@pytest.fixture(autouse=True)
def _no_token(outside_a_job, monkeypatch):
    monkeypatch.delenv("HADREL_API_ENDPOINT", raising=False)
    monkeypatch.delenv("API_HOST", raising=False)


# ---- The frame: decorator, wrapper and the installer --------------------------------------

def test_the_wrapper_runs_the_test_with_its_arguments_and_returns_its_result():
    def test(first, *, second):
        return first, second, isinstance(API().get_entity(3), Entity)

    wrapped = mock_API()(test)
    assert wrapped.__name__ == "wrapper" and wrapped.__doc__ is None
    # Test runners read the test's parameters through the wrapper.
    assert wrapped.__wrapped__ is test and inspect.signature(wrapped) == inspect.signature(test)
    assert wrapped(1, second=2) == (1, 2, True)


@pytest.mark.parametrize("width", [2, 3])
@mock_API(get_entity=MockedEntity(entity_id=7, last_saved_params={"height": 4}))
def test_pytest_hands_fixtures_and_parametrized_arguments_through_the_wrapper(width, tmp_path):
    entity = API().get_entity(width)
    (tmp_path / "height.txt").write_text(str(entity.last_saved_params["height"] * width))
    assert entity.id == 7 and (tmp_path / "height.txt").read_text() == str(4 * width)


@pytest.mark.parametrize("width", [2, 3])
@mock_API(get_entity=MockedEntity(entity_id=7))
@mock.patch("os.getcwd", return_value="/app")
@pytest.mark.parametrize("depth", [5])
def test_a_patch_and_a_mark_below_the_wrapper_reach_pytest(fake_getcwd, width, depth, tmp_path):
    assert fake_getcwd is os.getcwd and os.getcwd() == "/app"
    assert (API().get_entity(width).id, depth, tmp_path.is_dir()) == (7, 5, True)


def test_the_client_methods_are_restored_after_the_test_also_when_it_fails():
    real = _API.__dict__["get_entity"], _API.__dict__["get_workspaces"], API.__dict__["__init__"]

    @mock_API()
    def failing():
        raise KeyError("app error")

    with pytest.raises(KeyError, match="app error"):
        failing()
    assert (_API.__dict__["get_entity"], _API.__dict__["get_workspaces"], API.__dict__["__init__"]) == real
    with pytest.raises(EnvironmentError):
        API()


def test_mock_api_takes_keywords_only():
    with pytest.raises(TypeError):
        mock_API([MockedEntity()])
    with pytest.raises(TypeError):
        mock_API(get_entities=[])


def test_one_frame_is_shared_by_every_run_and_every_decorated_function():
    decorator = mock_API(get_entity=[MockedEntity(entity_id=1)])
    first = decorator(lambda: API().get_entity(5).id)
    second = decorator(lambda: API().get_entity(5)._invalid)
    assert first() == 1
    assert second() is True


# ---- Calls that no double answers --------------------------------------------------------

@pytest.fixture
def attempts(monkeypatch):
    """Every request that an HTTP session is asked to make while the test runs, as (method, url)."""
    made = []
    request = requests.Session.request
    monkeypatch.setattr(requests.Session, "request",
                        lambda session, method, url, *args, **kwargs:
                        made.append((method, url)) or request(session, method, url, *args, **kwargs))
    return made


def unanswered(method):
    return (f"The test doubles of mock_API do not answer API().{method}(...); no request was sent. "
            "Patch this call in the test to give its result.")


def test_an_app_call_that_needs_the_platform_fails_naming_the_call_and_sends_nothing(template_jobs, in_a_job,
                                                                                       attempts, rest):
    template_jobs.serve("fillzezevuzadudutemplate/v2/jobs/", "links", b"input file")
    with pytest.raises(NotImplementedError) as raised:
        run(mock_API(), lambda api: small_bearing_model().generate_input_file())
    assert str(raised.value) == unanswered("_upload_temporary_file")
    assert attempts == [] and rest.server.requests == [] and template_jobs.requests == []


UNANSWERED = {
    "get_workspaces": lambda api: api.get_workspaces(),
    "get_entity_types": lambda api: api.get_entity_types(workspace_id=1),
    "entity_compute": lambda api: api.entity_compute(workspace_id=1, entity_id=2, method_name="run", params={}),
    "_generate_temporary_file_urls": lambda api: api._generate_temporary_file_urls(),
    "_request_entity": lambda api: api._request_entity(workspace_id=1, entity_id=2, include_params=True,
                                                       privileged=False),
}


@pytest.mark.parametrize("method", UNANSWERED)
def test_a_client_method_that_no_double_answers_fails_naming_itself(method, attempts):
    with pytest.raises(NotImplementedError) as raised:
        run(mock_API(), UNANSWERED[method])
    assert str(raised.value) == unanswered(method) and attempts == []


APP_PATCHES = {
    "autospec": dict(autospec=True, return_value="workspace 3"),
    "new function": dict(new=lambda api, id_: f"workspace {id_}"),
    "MagicMock": dict(return_value="workspace 3"),
}


@pytest.mark.parametrize("patching", APP_PATCHES)
def test_an_app_s_own_patch_of_an_unanswered_method_is_left_in_place(patching, attempts):
    own = _API.__dict__["get_workspace"]
    with mock.patch.object(_API, "get_workspace", **APP_PATCHES[patching]):
        patched = _API.__dict__["get_workspace"]
        assert run(mock_API(), lambda api: api.get_workspace(3)) == "workspace 3"
        assert _API.__dict__["get_workspace"] is patched
        # The client's own methods beside it are still refused.
        with pytest.raises(NotImplementedError):
            run(mock_API(), lambda api: api.get_workspaces())
    assert _API.__dict__["get_workspace"] is own and attempts == []


@mock.patch.object(_API, "get_workspace", autospec=True, return_value="workspace")
@mock_API()
def test_an_app_s_patch_made_above_the_double_answers_under_it(fake_get_workspace):
    assert API().get_workspace(3) == "workspace"
    fake_get_workspace.assert_called_once_with(mock.ANY, 3)


def test_the_documentation_names_exactly_the_client_methods_that_answer():
    named = re.search(r"The doubles answer (.*?); every other", mock_API.__doc__, re.S).group(1)
    named = set(re.findall(r"\b[a-z_]+_[a-z_]+\b", named))
    public = [method for method in vars(_API) if not method.startswith("_") and callable(vars(_API)[method])]

    def refused(method):
        try:
            run(mock_API(), lambda api: getattr(api, method)())
        except NotImplementedError:
            return True
        except TypeError:  # a double checks the call against the client's signature
            pass
        return False

    assert named == {method for method in public if not refused(method)}


# ---- The supplies ------------------------------------------------------------------------

def test_a_single_entity_is_supplied_at_every_call():
    entity = MockedEntity(entity_id=7)
    assert run(mock_API(get_entity=entity), lambda api: [api.get_entity(i) for i in range(3)]) == [entity] * 3


def test_a_list_is_supplied_item_by_item_and_then_reads_an_invalid_entity():
    e1, e2 = MockedEntity(entity_id=1), MockedEntity(entity_id=2)
    first, second, third = run(mock_API(get_entity=[e1, e2]), lambda api: [api.get_entity(7) for _ in range(3)])
    assert (first, second) == (e1, e2)
    with pytest.raises(EntityNotFoundError):
        third.id


def test_a_refused_call_consumes_nothing():
    e1 = MockedEntity(entity_id=1)

    def body(api):
        with pytest.raises(TypeError):
            api.get_entity(5, 6)
        with pytest.raises(TypeError):
            api.get_entity(5, colour="red")
        return api.get_entity(5, workspace_id=3), api.get_entity(id_=5)

    first, second = run(mock_API(get_entity=[e1]), body)
    assert first is e1 and second._invalid


@pytest.mark.parametrize("urls, expected", [
    ({"url": "u", "fields": {}}, [{"url": "u", "fields": {}}] * 2),
    ([{"url": "a"}, {"url": "b"}], [{"url": "a"}, {"url": "b"}]),
])
def test_a_dict_is_one_upload_url_and_a_list_of_dicts_one_per_call(urls, expected):
    assert run(mock_API(generate_upload_url=urls),
               lambda api: [api.generate_upload_url("Beam") for _ in range(2)]) == expected


def test_an_empty_list_for_a_single_result_is_used_up_at_the_first_call():
    with pytest.raises(ValueError) as raised:
        run(mock_API(get_current_user=[]), lambda api: api.get_current_user())
    assert str(raised.value) == exhaustion("get_current_user", 0)
    assert raised.value.__cause__ is None and raised.value.__suppress_context__


def test_a_used_up_supply_stays_used_up_in_the_next_run():
    decorated = mock_API(get_current_user=[MockedUser(user_id=4)])(lambda: API().get_current_user().id)
    assert decorated() == 4
    with pytest.raises(ValueError, match=r"\(1 items\)\.$"):
        decorated()


# ---- List reads ------------------------------------------------------------------------------

@pytest.mark.parametrize("read", [
    lambda api: api.get_entity_children(5),
    lambda api: api.get_entity_siblings(5),
    lambda api: api.get_entities_by_type("Beam"),
    lambda api: api.get_root_entities(),
])
def test_with_nothing_given_a_list_read_is_an_empty_mocked_list(read):
    listed = run(mock_API(), read)
    assert isinstance(listed, EntityList) and type(listed) is MockedEntityList
    assert len(listed) == 0 and list(listed) == []


@pytest.mark.parametrize("read", [
    lambda api: api.get_root_entities(5),
    lambda api: api.get_entity_children(),
    lambda api: api.get_current_user(1),
    lambda api: api.delete_entity(),
    lambda api: api.rename_entity(4),
])
def test_calls_the_real_client_refuses_raise_type_error(read):
    with pytest.raises(TypeError):
        run(mock_API(), read)


def test_a_children_read_takes_every_keyword_the_real_one_does():
    listed = run(mock_API(), lambda api: api.get_entity_children(5, entity_type_names=["Beam"], workspace_id=3,
                                                                   include_params=False, privileged=True))
    assert len(listed) == 0


def test_a_list_of_lists_gives_one_list_per_call_then_a_list_that_fails_when_used():
    a, b, c = (MockedEntity(entity_id=i) for i in (1, 2, 3))
    first, second, third = run(mock_API(get_entity_children=[[a], [b, c]]),
                               lambda api: [api.get_entity_children(5) for _ in range(3)])
    assert list(first) == [a] and list(second) == [b, c]
    with pytest.raises(EntityNotFoundError):
        len(third)


def test_a_used_up_entities_by_type_supply_gives_a_list_raising_value_error():
    lists = run(mock_API(get_entities_by_type=[[MockedEntity()]]),
                lambda api: [api.get_entities_by_type("Beam") for _ in range(2)])
    with pytest.raises(ValueError) as raised:
        iter(lists[1])
    assert raised.value.args == ()


def test_a_plain_list_of_entities_is_the_answer_of_every_call_and_filters_nothing():
    a, b = MockedEntity(entity_id=1), MockedEntity(entity_id=2)
    answers = run(mock_API(get_entity_children=[a, b]),
                  lambda api: [api.get_entity_children(5, entity_type_names=["Column"]) for _ in range(3)])
    assert [list(answer) for answer in answers] == [[a, b]] * 3


@pytest.mark.parametrize("entry", ["get_entity_children", "get_entity_siblings", "get_root_entities",
                                   "get_entities_by_type", "get_entity_revisions"])
def test_an_empty_list_for_a_list_read_is_a_supply_of_no_results(entry):
    read = {"get_entity_children": lambda api: api.get_entity_children(1),
            "get_entity_siblings": lambda api: api.get_entity_siblings(1),
            "get_root_entities": lambda api: api.get_root_entities(),
            "get_entities_by_type": lambda api: api.get_entities_by_type("Beam"),
            "get_entity_revisions": lambda api: api.get_entity_revisions(1)}[entry]
    answers = run(mock_API(**{entry: []}), lambda api: [read(api) for _ in range(3)])
    assert [list(answer) for answer in answers] == [[], [], []]


# ---- Entity reads and writes -------------------------------------------------------------

def test_with_nothing_given_a_parent_read_lists_the_requested_entity_among_its_children():
    parent = run(mock_API(), lambda api: api.get_entity_parent(7))
    assert parent.id == 1 and [child.id for child in parent.children()] == [7]


def test_a_used_up_parent_supply_reads_an_invalid_entity():
    parents = run(mock_API(get_entity_parent=[MockedEntity(entity_id=3)]),
                  lambda api: [api.get_entity_parent(7) for _ in range(2)])
    assert parents[0].id == 3
    with pytest.raises(EntityNotFoundError):
        parents[1].id


def test_revisions_by_default_and_from_a_supply():
    default = run(mock_API(), lambda api: api.get_entity_revisions(3))
    assert [(revision.id, revision.created_date) for revision in default] == [(1, datetime.datetime(2000, 1, 1))]

    revisions = [MockedEntityRevision(entity_revision_id=1), MockedEntityRevision(entity_revision_id=2)]

    def body(api):
        assert api.get_entity_revisions(3) is revisions
        api.get_entity_revisions(3)

    with pytest.raises(EntityNotFoundError) as raised:
        run(mock_API(get_entity_revisions=[revisions]), body)
    assert str(raised.value.__cause__) == exhaustion("get_entity_revisions", 1)


def test_the_entity_file_by_default_and_when_its_supply_is_used_up():
    assert run(mock_API(), lambda api: [api.get_entity_file(3) for _ in range(2)]) == [_DEFAULT_FILE] * 2

    with pytest.raises(ValueError) as raised:
        run(mock_API(get_entity_file=[_DEFAULT_FILE]), lambda api: [api.get_entity_file(3) for _ in range(2)])
    assert raised.value.args == ()
    assert str(raised.value.__cause__) == exhaustion("get_entity_file", 1)


def test_create_child_by_default_with_reserved_names_and_from_a_supply():
    def body(api):
        child = api.create_child_entity(1, "Beam", "B1", params={"width": 2, "name": ""}, colour="red")
        assert (child.name, child.entity_type.name, child.last_saved_params) == ("B1", "Beam", {"width": 2, "name": ""})
        with pytest.raises(AttributeError):
            api.create_child_entity(1, "Beam", "B2").last_saved_params
        for reserved in ({"name": "x"}, {"filename": "f.txt"}):
            with pytest.raises(EntityCreateError):
                api.create_child_entity(1, "Beam", "B3", params=reserved)
        with pytest.raises(TypeError):
            api.create_child_entity(1, "Beam", "B4", {})

    run(mock_API(), body)

    c1 = MockedEntity(entity_id=11)
    with pytest.raises(EntityCreateError) as raised:
        run(mock_API(create_child_entity=[c1]),
            lambda api: [api.create_child_entity(1, "Beam", "B1") for _ in range(2)])
    assert raised.value.args == ()
    assert str(raised.value.__cause__) == exhaustion("create_child_entity", 1)


def test_rename_by_default_and_from_a_constant_supply():
    renamed = run(mock_API(), lambda api: api.rename_entity(4, "B2"))
    assert (renamed.id, renamed.name) == (4, "B2")
    own = MockedEntity(name="Own")
    assert run(mock_API(rename_entity=own), lambda api: [api.rename_entity(4, "B2").name for _ in range(2)]) == \
        ["Own", "Own"]


def test_set_params_refuses_reserved_names_before_taking_from_its_supply():
    m = MockedEntity(entity_id=8)

    def body(api):
        with pytest.raises(EntityReviseError):
            api.set_entity_params(4, {"filename": "a.txt"})
        assert api.set_entity_params(4, {"name": ""}) is m
        api.set_entity_params(4, {})

    with pytest.raises(EntityReviseError) as raised:
        run(mock_API(set_entity_params=[m]), body)
    assert str(raised.value.__cause__) == exhaustion("set_entity_params", 1)

    updated = run(mock_API(), lambda api: api.set_entity_params(4, {"width": 2}))
    assert (updated.id, updated.last_saved_params.width) == (4, 2)


def test_delete_returns_none_and_checks_its_call():
    assert run(mock_API(), lambda api: (api.delete_entity(4), api.delete_entity(4, privileged=True))) == (None, None)


def test_two_upload_url_defaults_are_distinct_dicts():
    first, second = run(mock_API(), lambda api: [api.generate_upload_url("Beam") for _ in range(2)])
    assert first == second == {} and first is not second


def test_the_check_uses_the_real_signature_even_while_another_double_is_installed():
    inner = mock_API()(lambda: API().get_entity(5, colour="red"))
    with pytest.raises(TypeError):
        mock_API()(inner)()
