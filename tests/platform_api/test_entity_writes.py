import datetime

import pytest
from munch import Munch

import hadrel.parametrization
from hadrel.core import _Context
from hadrel.errors import EntityCreateError, EntityDeleteError, EntityReviseError, InternalError
from hadrel.platform_api import _API, _PRIVILEGED_PARAM_DESCRIPTION, API
from hadrel_test_platform import Response
from hadrel_test_rest import APP_TOKEN, PERSONAL_TOKEN

pytestmark = pytest.mark.usefixtures("serialized")

WORKSPACE = 1


@pytest.fixture
def serialized(form_module, monkeypatch):
    """The parameters that the form module was asked to serialize; dates become ISO text, as there."""
    calls = []

    def _serialize_params(params):
        calls.append(params)
        return {key: value.isoformat() if isinstance(value, datetime.date) else value
                for key, value in params.items()}

    monkeypatch.setattr(hadrel.parametrization, "_serialize_params", _serialize_params)
    return calls


@pytest.fixture
def store(rest):
    project = rest.add_entity_type(WORKSPACE, "Project")
    span = rest.add_entity_type(WORKSPACE, "Span")
    parent = rest.add_entity(WORKSPACE, "Bridge A", project)
    child = rest.add_entity(WORKSPACE, "Span 1", span, parent, properties={"length": 3})
    hidden = rest.add_entity(WORKSPACE, "Hidden", span, parent, restricted=True)
    return {"project": project, "span": span, "parent": parent, "child": child, "hidden": hidden}


# Each write with the route that answers it; `target` is the entity written to.
WRITES = {
    "create_child_entity": ("POST", "workspaces/{w}/entities/{e}/entities/",
                            lambda api, target, **kw: api.create_child_entity(target, "Span", "New", **kw)),
    "set_entity_params": ("PATCH", "workspaces/{w}/entities/{e}/",
                          lambda api, target, **kw: api.set_entity_params(target, {"length": 4}, **kw)),
    "rename_entity": ("POST", "workspaces/{w}/entities/{e}/rename/",
                      lambda api, target, **kw: api.rename_entity(target, "Renamed", **kw)),
    "delete_entity": ("DELETE", "workspaces/{w}/entities/{e}/",
                      lambda api, target, **kw: api.delete_entity(target, **kw)),
    "generate_upload_url": ("POST", "workspaces/{w}/entity_types/{t}/upload/",
                            lambda api, target, **kw: api.generate_upload_url("Span", **kw)),
}


def writes_sent(rest):
    return [r for r in rest.server.requests if r.method != "GET"]


class TestCreateChild:
    def test_creates_and_returns_a_resolved_handle(self, rest, api, store):
        entity = api.create_child_entity(store["parent"], "Span", "Span 2",
                                         params=Munch(length=5, built=datetime.date(2024, 5, 1)), workspace_id=1)
        request = writes_sent(rest)[0]
        assert request.path == f"/api/workspaces/1/entities/{store['parent']}/entities/"
        assert request.query == {"privileged": ["false"]}
        assert list(request.json().items()) == [("name", "Span 2"), ("entity_type", store["span"]),
                                                ("properties", {"length": 5, "built": "2024-05-01"})]
        stored = rest.entities[entity.id]
        assert (stored.name, stored.parent, stored.properties) == ("Span 2", store["parent"], request.json()["properties"])
        assert entity._operations == [("origin", False)] and entity._workspace_id == 1
        # The handle answers from the write's reply: nothing more is read.
        assert (entity.name, entity.entity_type.name, entity.last_saved_params) == (
            "Span 2", "Span", {"length": 5, "built": "2024-05-01"})
        assert entity._resolved._api is api
        assert [r.path for r in rest.server.requests if r.method == "GET"] == ["/api/workspaces/1/entity_types/"]

    @pytest.mark.parametrize("params", [None, {}, Munch()])
    def test_no_params_sends_an_empty_object(self, rest, api, store, params):
        api.create_child_entity(store["parent"], "Span", "Empty", params=params, workspace_id=1)
        assert writes_sent(rest)[0].json()["properties"] == {}

    @pytest.mark.parametrize("extra, sent", [({}, None), ({"filename": ""}, None), ({"filename": "deck.ifc"}, "deck.ifc"),
                                             ({"filename": "deck.ifc", "colour": "red"}, "deck.ifc")])
    def test_filename_is_sent_only_when_given(self, rest, api, store, extra, sent):
        api.create_child_entity(store["parent"], "Span", "File", workspace_id=1, **extra)
        body = writes_sent(rest)[0].json()
        assert body.get("filename") == sent and list(body)[-1] == ("filename" if sent else "properties")
        assert "colour" not in body

    @pytest.mark.parametrize("key", ["name", "filename"])
    def test_reserved_names_are_refused_before_anything_is_sent(self, rest, api, store, key):
        with pytest.raises(EntityCreateError, match=f"^Not allowed to use '{key}' as param on an entity.$"):
            api.create_child_entity(store["parent"], "Span", "New", params={key: "x", "length": 1}, workspace_id=1)
        assert rest.server.requests == []

    def test_falsy_reserved_values_pass(self, rest, api, store):
        api.create_child_entity(store["parent"], "Span", "New", params={"name": "", "filename": None}, workspace_id=1)
        assert writes_sent(rest)[0].json()["properties"] == {"name": "", "filename": None}

    def test_params_are_keyword_only(self, api, store):
        with pytest.raises(TypeError):
            api.create_child_entity(store["parent"], "Span", "New", {"length": 1})


class TestRevise:
    def test_set_params_stores_a_revision(self, rest, api, store, serialized):
        entity = api.set_entity_params(store["child"], {"length": 9, "name": ""}, workspace_id=1)
        request = writes_sent(rest)[0]
        assert (request.method, request.path) == ("PATCH", f"/api/workspaces/1/entities/{store['child']}/")
        assert request.json() == {"properties": {"length": 9, "name": ""}}
        assert rest.entities[store["child"]].properties == {"length": 9, "name": ""}
        assert len(rest.entities[store["child"]].revisions) == 1
        assert entity.last_saved_params == {"length": 9, "name": ""}
        assert serialized == [{"length": 9, "name": ""}]
        assert len(rest.server.requests) == 1

    def test_set_params_refuses_a_filename(self, rest, api, store):
        with pytest.raises(EntityReviseError, match="^Not allowed to use 'filename' as param on an entity.$"):
            api.set_entity_params(store["child"], {"filename": "a.txt"}, workspace_id=1)
        assert rest.server.requests == []

    def test_set_params_needs_a_mapping(self, rest, api, store):
        with pytest.raises(AttributeError):
            api.set_entity_params(store["child"], None, workspace_id=1)
        assert rest.server.requests == []

    @pytest.mark.usefixtures("in_a_job")
    def test_rename_returns_the_new_name_while_an_earlier_read_keeps_the_old(self, rest, api, store):
        before = api._request_entity(workspace_id=1, entity_id=store["child"], include_params=False, privileged=False)
        renamed = api.rename_entity(store["child"], "Span one")
        assert writes_sent(rest)[0].json() == {"name": "Span one"}
        assert renamed.name == "Span one"
        again = api._request_entity(workspace_id=1, entity_id=store["child"], include_params=False, privileged=False)
        assert again is before and again.name == "Span 1"


class TestDelete:
    def test_deletes_the_entity(self, rest, api, store):
        assert api.delete_entity(store["parent"], workspace_id=1) is None
        assert store["parent"] not in rest.entities and store["child"] not in rest.entities

    def test_200_is_success_too(self, rest, api, store):
        rest.server.route("DELETE", "/api/workspaces/{w}/entities/{e}/", Response(200))
        assert api.delete_entity(store["child"], workspace_id=1) is None


class TestUploadUrl:
    def test_returns_the_reply_as_sent(self, rest, api, store):
        reply = api.generate_upload_url("Span", workspace_id=1)
        assert set(reply) == {"url", "fields"} and reply["fields"]["key"]
        request = writes_sent(rest)[0]
        assert request.path == f"/api/workspaces/1/entity_types/{store['span']}/upload/"
        assert request.query == {"privileged": ["false"]}


@pytest.mark.parametrize("call", [
    lambda api, parent: api.create_child_entity(parent, "span", "New", workspace_id=1),
    lambda api, parent: api.generate_upload_url("span", workspace_id=1),
], ids=["create_child_entity", "generate_upload_url"])
def test_an_unknown_type_name_sends_no_write(rest, api, store, call):
    with pytest.raises(ValueError, match="^Entity type 'span' does not exist$"):
        call(api, store["parent"])
    assert writes_sent(rest) == []


@pytest.mark.parametrize("operation", WRITES)
def test_workspace_and_privilege_are_checked_before_anything_is_sent(rest, store, operation):
    call = WRITES[operation][2]
    with pytest.raises(ValueError, match="^`workspace_id` is required if API is initiated outside of a HADREL app.$"):
        call(API(token=APP_TOKEN), store["child"])
    with pytest.raises(ValueError, match="^Can only use `privileged=True` within the context of the app.$"):
        call(API(token=PERSONAL_TOKEN), store["child"], privileged=True, workspace_id=1)
    assert rest.server.requests == []


@pytest.mark.usefixtures("in_a_job")
@pytest.mark.parametrize("operation", WRITES)
def test_privileged_writes_reach_restricted_entities(rest, api, store, operation):
    method, _, call = WRITES[operation]
    call(api, store["hidden"], privileged=True, workspace_id=0)
    write = writes_sent(rest)[0]
    assert write.method == method and write.query == {"privileged": ["true"]}
    assert write.path.startswith("/api/workspaces/1/")


@pytest.mark.parametrize("operation, status, error, message", [
    ("create_child_entity", 403, EntityCreateError, "Could not create entity, or you do not have permission"),
    ("create_child_entity", 404, EntityCreateError, "Could not create entity, or you do not have permission"),
    ("create_child_entity", 201, InternalError, None),
    ("set_entity_params", 404, EntityReviseError,
     "Could not create a new revision for entity with id {id}, or you do not have permission"),
    ("set_entity_params", 400, InternalError, None),
    ("rename_entity", 403, EntityReviseError, "Could not rename entity with id {id}, or you do not have permission"),
    ("rename_entity", 500, InternalError, None),
    ("delete_entity", 404, EntityDeleteError, "Could not delete entity with id {id}, or you do not have permission"),
    ("delete_entity", 202, InternalError, None),
    ("generate_upload_url", 403, InternalError, None),
    ("generate_upload_url", 404, InternalError, None),
])
def test_statuses(rest, api, store, operation, status, error, message):
    method, path, call = WRITES[operation]
    rest.server.route(method, "/api/" + path, Response(status))
    with pytest.raises(error) as caught:
        call(api, store["child"], workspace_id=1)
    assert type(caught.value) is error
    assert caught.value.args == ((message.format(id=store["child"]),) if message else ())


@pytest.mark.usefixtures("in_a_job")
@pytest.mark.parametrize("operation, session", [
    ("create_child_entity", "session"),
    ("set_entity_params", "session_with_retries"),
    ("rename_entity", "session_with_retries"),
    ("delete_entity", "session_with_retries"),
    ("generate_upload_url", "session_with_retries"),
])
def test_only_repeatable_writes_are_retried(rest, api, store, monkeypatch, operation, session):
    used = []

    class Recording:
        def __init__(self, label, wrapped):
            self.label, self.wrapped = label, wrapped

        def __getattr__(self, method):
            def send(url, **options):
                used.append((self.label, method))
                return getattr(self.wrapped, method)(url, **options)

            return send

    for label in ("session", "session_with_retries"):
        monkeypatch.setattr(_Context, label, Recording(label, getattr(_Context, label)))
    WRITES[operation][2](api, store["child"])
    assert [entry for entry in used if entry[1] != "get"] == [(session, WRITES[operation][0].lower())]


@pytest.mark.parametrize("operation", WRITES)
def test_documentation_ends_with_the_privileged_paragraph(operation):
    assert getattr(_API, operation).__doc__.endswith(_PRIVILEGED_PARAM_DESCRIPTION + "\n")
