"""Files in Autodesk cloud storage: latest versions, hubs, element groups and downloads."""

from dataclasses import dataclass
from hadrel.core import File
from typing import Any, ClassVar

@dataclass
class AutodeskFileVersion:
    """One version of a file in Autodesk cloud storage, made by AutodeskFile.get_latest_version."""
    _access_token: str
    _data: dict[str, Any]
    @property
    def urn(self) -> str:
        """The version's URN."""
    @property
    def attributes(self) -> dict[str, Any]:
        """The version's attributes, as the data service gives them."""
    @property
    def storage_url(self) -> str | None:
        """The URL of the stored content of the version, or None."""
    def get_file(self) -> File:
        """The version's content as a File behind a short-lived download link; the link is asked for anew on every call."""

class AutodeskFile:
    """A file in Autodesk cloud storage, known by its URL.

    Every lookup takes an access token that the app supplies; what a lookup finds (latest version, hub, element group) is kept on the object and served again without a request.
    """
    _url: str
    _latest_version: AutodeskFileVersion | None
    _hub: dict[str, Any] | None
    _aec_data_model_element_group: dict[str, Any] | None
    def __init__(self, url: str) -> None: ...
    @property
    def url(self) -> str:
        """The file's URL."""
    @property
    def urn(self) -> str:
        """The file's URN: the item id in its URL."""
    @property
    def project_id(self) -> str:
        """The project id in the file's URL."""
    def get_hub_id(self, access_token: str) -> str:
        """The id of the hub that holds the file."""
    def get_region(self, access_token: str) -> str:
        """The region of the hub that holds the file."""
    def get_latest_version(self, access_token: str) -> AutodeskFileVersion:
        """The file's latest version; fetched once, then kept."""
    def get_aec_data_model_element_group_id(self, access_token: str) -> str:
        """The id of the file's element group in the AEC data model; looked up once, then kept."""
    def _get_hub(self, access_token: str) -> dict[str, Any]:
        """The hub object, from the project service's hub list, whose hub holds the file's project."""

class _DataManagementAPI:
    """Requests to the project, data and object storage services, and the ids in their URLs."""
    PROJECT_BASE_URL: ClassVar[str]
    DATA_BASE_URL: ClassVar[str]
    OSS_BASE_URL: ClassVar[str]
    @staticmethod
    def _extract_element_id_from_url(*, url: str, element_category: str) -> str | None:
        """The first run of characters other than '/' and '?' after '/<element_category>/' in the URL, or None."""
    @classmethod
    def extract_project_id_from_url(cls, url: str) -> str | None:
        """The project id of a data-service URL, or None."""
    @classmethod
    def extract_item_id_from_url(cls, url: str) -> str | None:
        """The item id (the URN) of a data-service URL, or None."""
    @classmethod
    def extract_bucket_key_from_url(cls, url: str) -> str | None:
        """The bucket key of a storage URL, or None."""
    @classmethod
    def extract_object_key_from_url(cls, url: str) -> str | None:
        """The object key of a storage URL, or None."""
    @classmethod
    def get_item_tip(cls, *, project_id: str, item_id: str, access_token: str) -> dict[str, Any]:
        """The item's latest version, as the data service describes it."""
    @classmethod
    def get_signed_s3_url(cls, *, bucket_key: str, object_key: str, access_token: str) -> dict[str, Any]:
        """A short-lived download link of a stored object, under 'url'."""
    @classmethod
    def get_hubs(cls, *, access_token: str) -> dict[str, Any]:
        """The hubs that the token can reach."""
    @classmethod
    def get_hub(cls, *, hub_id: str, access_token: str) -> dict[str, Any]:
        """One hub."""
    @classmethod
    def get_project(cls, *, hub_id: str, project_id: str, access_token: str) -> dict[str, Any]:
        """One project of a hub; an error status when the project is not in that hub."""

class _AECDataModelAPI:
    """Requests to the GraphQL endpoint of the AEC data model service."""
    GRAPHQL_URL: ClassVar[str]
    @classmethod
    def _send_request(cls, query: str, region: str, access_token: str, variables: dict[str, Any] | None = None) -> dict[str, Any]:
        """Posts a GraphQL document with its variables; the reply is returned whole, GraphQL errors included."""
    @classmethod
    def get_hubs(cls, *, region: str, access_token: str, limit: int | None = None, cursor: str | None = None) -> dict[str, Any]:
        """One page of the hubs that the token can reach."""
    @classmethod
    def get_element_groups_by_hub(cls, *, hub_id: str, region: str, access_token: str, file_urn: str | None = None, limit: int | None = None, cursor: str | None = None) -> dict[str, Any]:
        """One page of the element groups of a hub, optionally only those of one file."""
    @staticmethod
    def _get_pagination_variable(*, limit: int | None = None, cursor: str | None = None) -> dict[str, Any]:
        """The GraphQL pagination input: 'cursor' and 'limit' when given (a zero limit and an empty cursor count as not given)."""
