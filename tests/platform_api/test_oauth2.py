import pytest

from hadrel.errors import InternalError, PermissionDeniedError, PreconditionFailedError, ResourceNotFoundError
from hadrel.platform_api import API
from hadrel_test_platform import Response
from hadrel_test_rest import APP_TOKEN


@pytest.fixture
def api(rest):
    return API(token=APP_TOKEN)


@pytest.mark.usefixtures("in_a_job")
def test_every_call_rotates_anew(rest, api):
    rest.add_integration("my-oauth2-integration")
    first = api._oauth2_integration_rotate_access_token("my-oauth2-integration")
    second = api._oauth2_integration_rotate_access_token(integration_name="my-oauth2-integration")
    assert [first, second] == rest.issued_access_tokens and first != second
    requests = rest.requests_to("integrations/oauth2/my-oauth2-integration/rotate_access_token/", "POST")
    assert len(requests) == 2 and requests[0].body == b""
    assert requests[0].headers["Authorization"] == "Bearer " + APP_TOKEN


@pytest.mark.parametrize("name, state, error, message", [
    ("my-oauth2-integration", None, ResourceNotFoundError,
     "Integration with name 'my-oauth2-integration' not found"),
    ("crm", "needs_login", PermissionDeniedError, "Integration with name 'crm' needs login from user"),
    ("it's", "unassigned", PreconditionFailedError,
     "Integration with name \"it's\" not assigned to this app. "
     "Did you add the integration to the hadrel.config.toml file?"),
])
def test_refusals(rest, api, name, state, error, message):
    if state:
        rest.add_integration(name, state)
    with pytest.raises(error) as caught:
        api._oauth2_integration_rotate_access_token(name)
    assert caught.value.args == (message,)


def test_other_status_is_a_bare_internal_error(rest, api):
    rest.server.route("POST", "/api/integrations/oauth2/{name}/rotate_access_token/", Response(500))
    with pytest.raises(InternalError) as caught:
        api._oauth2_integration_rotate_access_token("crm")
    assert caught.value.args == ()


def test_the_name_stays_one_path_segment(rest, api):
    rest.add_integration("crm/../other?x=1")
    assert api._oauth2_integration_rotate_access_token("crm/../other?x=1") == rest.issued_access_tokens[0]
    assert rest.server.requests[0].path == "/api/integrations/oauth2/crm%2F..%2Fother%3Fx%3D1/rotate_access_token/"


def test_a_reply_without_a_token_fails(rest, api):
    rest.server.route("POST", "/api/integrations/oauth2/{name}/rotate_access_token/", Response.json({}))
    with pytest.raises(KeyError):
        api._oauth2_integration_rotate_access_token("crm")
