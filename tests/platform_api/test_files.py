import locale

import pytest
from hadrel_test_files import StoredFile
from hadrel_test_platform import Response
from hadrel_test_rest import APP_TOKEN, PERSONAL_TOKEN

from hadrel.core import File, _Context
from hadrel.platform_api import API, FileResource, _FileResource


@pytest.fixture
def api(rest, files):
    files.stored[(3, 40)] = StoredFile("report.txt", "héllo".encode(), scope="entity", entity_id=7)
    return API(token=APP_TOKEN)


class TestFileResource:
    def test_file_and_name_are_read_on_demand(self, api, rest):
        resource = FileResource(3, 40, api)
        assert rest.server.requests == []
        first, second = resource.file, resource.file
        assert isinstance(first, File) and first is not second
        assert rest.server.requests == []
        assert resource.filename == "report.txt" and resource.filename == "report.txt"
        assert len(rest.requests_to("workspaces/3/files/40/")) == 1  # the second read is memoized
        with resource.open_binary() as stream:
            assert stream.read() == "héllo".encode()
        with resource.open(encoding="utf-8") as text:
            assert text.read() == "héllo"

    def test_open_without_an_encoding_reads_as_open_does(self, api, files):
        files.stored[(3, 42)] = StoredFile("notes.txt", "größe\r\nmaß".encode(locale.getpreferredencoding(False)))
        with FileResource(3, 42, api).open() as text:
            assert text.read() == "größe\nmaß"

    def test_without_a_client_each_access_makes_a_default_one(self, rest, files, monkeypatch):
        files.stored[(3, 41)] = StoredFile("a.bin", b"\x00")
        monkeypatch.setattr(_Context, "job_token", APP_TOKEN)
        resource = FileResource(workspace_id=3, source_id=41)
        assert resource.file.getvalue_binary() == b"\x00"
        assert resource._api is None

    def test_outside_a_job_without_a_client(self, monkeypatch):
        monkeypatch.delenv("HADREL_API_ENDPOINT", raising=False)
        monkeypatch.delenv("API_HOST", raising=False)
        with pytest.raises(EnvironmentError, match="Environment is not set"):
            FileResource(3, 41).filename

    def test_identity(self, api):
        assert FileResource(3, 40, api) != FileResource(3, 40, api)

    def test_missing_record(self, api):
        with pytest.raises(FileNotFoundError, match=r"^Could not retrieve file\.$"):
            FileResource(3, 99, api).filename


def test_file_record_from_json():
    class Record(_FileResource):
        pass

    made = Record._from_json(5, {"scope": "workspace", "entity_id": None, "filename": "a.txt", "size": 1})
    assert type(made) is Record
    assert (made.source_id, made.scope, made.entity_id, made.filename) == (5, "workspace", None, "a.txt")
    with pytest.raises(KeyError):
        _FileResource._from_json(5, {"scope": "workspace", "entity_id": None})


class TestStoredFileDownloads:
    def test_file_by_source_id_carries_the_client_credentials(self, api, rest):
        file = api._get_file_by_source_id(workspace_id=3, source_id=40)
        assert rest.server.requests == []
        assert file.getvalue_binary() == "héllo".encode()
        request = rest.requests_to("workspaces/3/files/40/download/")[0]
        assert request.headers["Authorization"] == api._headers["Authorization"]
        with pytest.raises(TypeError):
            api._get_file_by_source_id(3, 40)

    def test_entity_file_uses_the_temporary_link_alone(self, api, rest, files):
        entity_type = rest.add_entity_type(3, "Document")
        entity = rest.add_entity(3, "doc", entity_type)
        files.entity_files[entity] = b"pdf bytes"
        file = api.get_entity_file(entity, workspace_id=3)
        assert file.getvalue_binary() == b"pdf bytes"
        assert rest.requests_to(f"workspaces/3/entities/{entity}/download/")[0].query == {"privileged": ["false"]}
        download = [r for r in rest.server.requests if r.path.startswith("/storage/entity-files/")][0]
        assert "Authorization" not in download.headers

    @pytest.mark.parametrize("status", [403, 404, 500])
    def test_entity_without_a_file(self, api, rest, status):
        rest.server.route("GET", "/api/workspaces/{w}/entities/{e}/download/", Response(status))
        with pytest.raises(ValueError, match=r"^Entity with id 12 does not have a file\.$"):
            api.get_entity_file(12, workspace_id=3)

    def test_checks_come_before_any_request_in_order(self, rest, files):
        api = API(token=PERSONAL_TOKEN)
        with pytest.raises(ValueError, match="`workspace_id` is required"):
            api.get_entity_file("12", privileged=True)
        with pytest.raises(ValueError, match="privileged=True"):
            api.get_entity_file("12", privileged=True, workspace_id=3)
        for bad in ("12", True, 12.0):
            with pytest.raises(TypeError, match=r"^Incorrect entity id '.*' \(must be integer\)$"):
                api.get_entity_file(bad, workspace_id=3)
        assert rest.server.requests == []

    def test_signature_binds_as_documented(self, api):
        import inspect

        signature = inspect.signature(API.get_entity_file)
        assert str(signature) == "(self, entity_id: 'int', *, privileged: 'bool' = False, workspace_id: 'int' = None) -> 'File'"
        assert API.get_entity_file.__doc__.count(":param privileged:") == 1
