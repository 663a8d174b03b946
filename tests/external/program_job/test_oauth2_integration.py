import pytest

import hadrel.external
from hadrel.errors import ResourceNotFoundError
from hadrel.external.program_job import OAuth2Integration


def test_reached_through_the_package():
    assert hadrel.external.OAuth2Integration is OAuth2Integration


@pytest.mark.usefixtures("in_a_job")
def test_every_call_asks_the_platform_anew(rest):
    rest.add_integration("crm")
    integration = OAuth2Integration("crm")
    tokens = [integration.get_access_token(), integration.get_access_token()]
    assert tokens == rest.issued_access_tokens and tokens[0] != tokens[1]
    assert vars(integration) == {"_name": "crm"}


@pytest.mark.usefixtures("in_a_job")
def test_an_unknown_name_fails_when_the_token_is_asked_for(rest):
    integration = OAuth2Integration(name="my-oauth2-integration")
    assert rest.server.requests == []
    with pytest.raises(ResourceNotFoundError) as caught:
        integration.get_access_token()
    assert caught.value.args == ("Integration with name 'my-oauth2-integration' not found",)


def test_outside_a_job_without_a_host(monkeypatch, platform):
    for variable in ("HADREL_API_ENDPOINT", "API_HOST"):
        monkeypatch.delenv(variable, raising=False)
    with pytest.raises(EnvironmentError, match="^Environment is not set$"):
        OAuth2Integration("crm").get_access_token()
    assert platform.requests == []
