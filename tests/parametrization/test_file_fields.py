"""Upload fields and the Autodesk file field: their definition entries and
evaluation, and the readers and writers of stored source ids and URLs."""
import pytest
from hadrel_test_files import StoredFile

from hadrel.external.autodesk import AutodeskFile
from hadrel.parametrization import AutodeskFileField, FileField, MultiFileField
from hadrel.platform_api import FileResource

OPENING = [("name", "p.f"), ("description", None), ("parametrization_path", "p.f"), ("ui_name", "Upload")]
CLOSING = [("visible", None), ("callback_exceptions", [])]

GOLDEN = [
    (lambda: FileField("Upload"),
     OPENING + [("flex", None), ("type", "file"), ("allowed_file_extensions", None), ("max_size_bytes", None)]
     + CLOSING),
    (lambda: MultiFileField("Upload", (".png", ".JPG"), max_size=0, flex=50),
     OPENING + [("flex", 50), ("type", "multi_file"), ("allowed_file_extensions", [".png", ".JPG"]),
                ("max_size_bytes", 0)] + CLOSING),
    (lambda: AutodeskFileField("Upload", "aps", file_types=(".rvt",)),
     OPENING + [("flex", None), ("type", "autodesk_file"), ("allowed_file_extensions", [".rvt"]),
                ("oauth2_integration", "aps")] + CLOSING),
]


@pytest.mark.parametrize("make, golden", GOLDEN, ids=[dict(golden)["type"] for _, golden in GOLDEN])
def test_definition_entry_and_evaluation(check_entries, make, golden):
    check_entries(make(), "p.f", golden)


@pytest.mark.parametrize("make", [lambda types: FileField("F", types), lambda types: MultiFileField("F", types),
                                  lambda types: AutodeskFileField("F", "aps", file_types=types)])
def test_extensions_are_always_a_new_list(make):
    types = [".a", ".b"]
    field = make(types)
    assert field._file_types == types and field._file_types is not types
    assert make(iter(types))._file_types == types and make([])._file_types == []


def test_size_limit_is_kept_unchanged():
    assert FileField("F", max_size=-1)._generate_entity_type("f")["max_size_bytes"] == -1


class TestFileReader:
    read = staticmethod(FileField._deserialize_param)

    @pytest.mark.parametrize("api", [None, "client"])
    def test_a_source_id_becomes_a_file_resource(self, api):
        resource = self.read(7, workspace_id=3, api=api, entity_id=1)
        assert type(resource) is FileResource
        assert (resource._workspace_id, resource._source_id, resource._api) == (3, 7, api)
        assert FileField._serialize_param(resource) == 7

    class Id(int):
        pass

    @pytest.mark.parametrize("value", [True, 7.0, "7", Id(7)])
    def test_only_an_int_is_a_source_id(self, value):
        with pytest.raises(TypeError, match="^FileResource cannot be instantiated from a non-integer source id.$"):
            self.read(value, workspace_id=3)

    @pytest.mark.parametrize("workspace_id", [None, 0])
    def test_a_workspace_is_needed(self, workspace_id):
        with pytest.raises(ValueError, match="^`workspace_id` is required if API is initiated outside of a HADREL"):
            self.read(7, workspace_id=workspace_id)
        assert self.read(None, workspace_id=workspace_id) is None

    def test_reader_of_a_list(self):
        resources = MultiFileField._deserialize_param((4, 9), workspace_id=3, api=None, entity_id=1)
        assert [(r._workspace_id, r._source_id) for r in resources] == [(3, 4), (3, 9)]
        assert MultiFileField._serialize_param(resources) == [4, 9]
        assert MultiFileField._deserialize_param([]) == []

    @pytest.mark.parametrize("value, error, message", [
        (None, TypeError, "Could not create a list of FileResource objects: value is not a sequence."),
        (4, TypeError, "Could not create a list of FileResource objects: value is not a sequence."),
        ([4, None], TypeError, "Could not create a list of FileResource objects: array value cannot be None."),
        ([4, "5"], TypeError, "FileResource cannot be instantiated from a non-integer source id."),
    ])
    def test_refused_lists(self, value, error, message):
        with pytest.raises(error) as raised:
            MultiFileField._deserialize_param(value, workspace_id=3)
        assert str(raised.value) == message and raised.value.__cause__ is None


def test_stored_files_are_read_without_a_request_until_one_is_used(in_a_job, rest, files):
    files.stored[(1, 40)] = StoredFile("soil.csv", b"depth;qc\n")
    files.stored[(1, 41)] = StoredFile("cpt.gef", b"#GEFID")
    single = FileField._deserialize_param(40, workspace_id=1, entity_id=2, api=None)
    several = MultiFileField._deserialize_param([40, 41], workspace_id=1, entity_id=2, api=None)
    assert rest.server.requests == []
    assert single.filename == "soil.csv"
    assert [r.path for r in rest.server.requests] == ["/api/workspaces/1/files/40/"]
    assert several[1].file.getvalue_binary() == b"#GEFID"
    assert rest.server.requests[-1].path == "/api/workspaces/1/files/41/download/"


class TestAutodeskFileReader:
    @pytest.mark.parametrize("url", ["", "https://acc.example/projects/b.1/items/urn:1?version=2"])
    def test_a_url_becomes_a_file_and_back(self, url):
        file = AutodeskFileField._deserialize_param(url, workspace_id=1, entity_id=2, api="client")
        assert type(file) is AutodeskFile and file.url == url
        assert AutodeskFileField._serialize_param(file) is url

    class Url(str):
        pass

    @pytest.mark.parametrize("value", [5, b"https://a", Url("https://a")])
    def test_only_text_is_a_url(self, value):
        with pytest.raises(TypeError, match="^AutodeskFile requires a string-type URL.$"):
            AutodeskFileField._deserialize_param(value)

    def test_none_is_none(self):
        assert AutodeskFileField._deserialize_param(value=None) is None
