"""Test doubles for the tests of the resource classes.

`ScriptedClient` plays the REST client's entity operations for the tests of the
resource classes, so that each call a resource object makes is seen as it was
made: nothing is memoized and no platform is involved. It is a real `_API`
whose entity, listing, revision, type, workspace and write operations answer
from an in-memory store, with the arguments, results and errors of the
client's operations: results are built with the readers of the resource
classes (`_ResolvedEntity.from_json`, `EntityType._from_json`,
`EntityRevision._from_json`, `Entity._from_resolved`). Every call of these
operations is recorded in `calls`. The store is filled with the same methods as
the loopback platform's REST store (`add_entity_type`, `add_entity`,
`add_revision`), so that the tests can move to the real client over that server.
"""

from __future__ import annotations

import functools
import itertools
from dataclasses import dataclass, field
from typing import Any, NamedTuple

from hadrel.core import File, _Context
from hadrel.errors import (EntityCreateError, EntityDeleteError, EntityNotFoundError, EntityReviseError,
                           PermissionDeniedError)
from hadrel.platform_api import (_API, Entity, EntityList, EntityRevision, EntityType, _iter_paginated_response,
                                 _ResolvedEntity)

APP_TOKEN = "app-job-token"
PERSONAL_TOKEN = "hdrl_personal-token"


class Call(NamedTuple):
    operation: str
    args: tuple
    kwargs: dict


@dataclass
class StoredEntity:
    id: int
    workspace_id: int
    name: str
    entity_type: int
    parent: int | None
    properties: dict | None = None
    param_types: dict | None = None
    summary: dict | None = None
    restricted: bool = False
    file_url: str | None = None
    revisions: list[dict] = field(default_factory=list)


def recorded(operation):
    @functools.wraps(operation)
    def record(self, *args, **kwargs):
        self.calls.append(Call(operation.__name__, args, kwargs))
        return operation(self, *args, **kwargs)

    return record


def _page(items: list, limit: int, offset: int) -> tuple[int, list]:
    return len(items), items[offset:offset + limit]


class ScriptedClient(_API):
    def __init__(self, token: str = APP_TOKEN) -> None:
        # Never contacted: the operations below answer from the store.
        super().__init__(token, "http://127.0.0.1:9/api/")
        self.calls: list[Call] = []
        self.entity_types: dict[int, dict[int, dict[str, Any]]] = {}
        self.entities: dict[int, StoredEntity] = {}
        self.workspaces: list[dict[str, Any]] = []
        self.apps: dict[str, int] = {}
        self.compute_result = object()
        self._ids = itertools.count(1)

    def calls_to(self, operation: str) -> list[Call]:
        return [call for call in self.calls if call.operation == operation]

    # ---- the store -----------------------------------------------------------------

    def add_entity_type(self, workspace_id: int, class_name: str, **extra: Any) -> int:
        type_id = next(self._ids)
        self.entity_types.setdefault(workspace_id, {})[type_id] = {"id": type_id, "class_name": class_name, **extra}
        return type_id

    def add_entity(self, workspace_id: int, name: str, entity_type: int, parent: int | None = None,
                   **fields: Any) -> int:
        entity_id = next(self._ids)
        self.entities[entity_id] = StoredEntity(entity_id, workspace_id, name, entity_type, parent, **fields)
        return entity_id

    def add_revision(self, entity_id: int, created_at: str, properties: dict | None = None,
                     param_types: dict | None = None) -> int:
        entity = self.entities[entity_id]
        revision_id = next(self._ids)
        previous = entity.revisions[0]["id"] if entity.revisions else None
        entity.revisions.insert(0, {"id": revision_id, "created_at": created_at, "properties": properties,
                                    "param_types": param_types, "previous_revision_id": previous})
        return revision_id

    def add_workspace(self, name: str, app: str | None = None, archived: bool = False) -> int:
        workspace_id = next(self._ids)
        if app is not None:
            self.apps.setdefault(app, next(self._ids))
        self.workspaces.append({"id": workspace_id, "name": name, "app": self.apps.get(app), "archived": archived})
        return workspace_id

    # ---- the client's rules ----------------------------------------------------------

    def _check_privileged(self, privileged: bool) -> None:
        if privileged and self._token_type != "app_token":
            raise ValueError("Can only use `privileged=True` within the context of the app.")

    @staticmethod
    def _workspace(workspace_id: int | None) -> int:
        workspace_id = workspace_id or _Context.workspace_id
        if not workspace_id:
            raise ValueError("`workspace_id` is required if API is initiated outside of a HADREL app.")
        return workspace_id

    def _stored(self, workspace_id: int, entity_id: int) -> StoredEntity | None:
        entity = self.entities.get(entity_id)
        return entity if entity is not None and entity.workspace_id == workspace_id else None

    def _visible(self, entity: StoredEntity, privileged: bool) -> bool:
        return not entity.restricted or (privileged and self._token_type == "app_token")

    def _entity_json(self, entity: StoredEntity, include_params: bool) -> dict:
        data = {"id": entity.id, "name": entity.name, "entity_type": entity.entity_type,
                "entity_type_name": self.entity_types[entity.workspace_id][entity.entity_type]["class_name"]}
        if include_params:
            data["properties"] = entity.properties
            data["param_types"] = entity.param_types
        if entity.summary is not None:
            data["summary"] = entity.summary
        return data

    def _resolved(self, entity: StoredEntity, include_params: bool, workspace_id: int) -> _ResolvedEntity:
        return _ResolvedEntity.from_json(self._entity_json(entity, include_params), api=self,
                                         workspace_id=workspace_id)

    def _listing(self, workspace_id, entities, entity_type_names, include_params, privileged, limit, offset):
        self._check_privileged(privileged)
        if entity_type_names is not None and not entity_type_names:
            return 0, []
        types_ = self.entity_types.get(workspace_id, {})
        chosen = [e for e in entities if self._visible(e, privileged) and
                  (entity_type_names is None or types_[e.entity_type]["class_name"] in entity_type_names)]
        count, page = _page(chosen, limit, offset)
        return count, [self._resolved(e, include_params, workspace_id) for e in page]

    # ---- entity reads ----------------------------------------------------------------

    @recorded
    def _request_entity(self, *, workspace_id, entity_id, include_params, privileged):
        self._check_privileged(privileged)
        entity = self._stored(workspace_id, entity_id)
        if entity is None or not self._visible(entity, privileged):
            raise EntityNotFoundError(f"Could not find entity with id {entity_id}, or you do not have permission "
                                      "to access")
        return self._resolved(entity, include_params, workspace_id)

    @recorded
    def _request_parent_entity(self, *, workspace_id, entity_id, include_params, privileged):
        self._check_privileged(privileged)
        entity = self._stored(workspace_id, entity_id)
        if entity is None:
            raise EntityNotFoundError(f"Entity {entity_id} not found")
        if entity.parent is None:
            raise EntityNotFoundError(f"Entity {entity_id} has no parent")
        parent = self.entities[entity.parent]
        if not self._visible(parent, privileged):
            raise EntityNotFoundError(f"Not permitted to access parent of entity with id {entity_id}")
        return self._resolved(parent, include_params, workspace_id)

    @recorded
    def get_entity(self, id_, *, privileged=False, workspace_id=None):
        return Entity(api=self, workspace_id=self._workspace(workspace_id), origin_id=id_,
                      operations=[("origin", privileged)])

    @recorded
    def get_root_entities(self, *, include_params=True, entity_type_names=None, privileged=False,
                          workspace_id=None):
        return EntityList(api=self, workspace_id=self._workspace(workspace_id), relation="root", origin=None,
                          entity_type_names=entity_type_names, include_params=include_params, privileged=privileged)

    @recorded
    def _request_children_entities(self, *, workspace_id, entity_id, entity_type_names, include_params, privileged,
                                   limit, offset):
        entity = self._stored(workspace_id, entity_id)
        if entity is None:
            raise EntityNotFoundError(f"Could not find children of entity with id {entity_id}, or you do not have "
                                      "permission to access")
        children = [e for e in self.entities.values() if e.parent == entity_id]
        return self._listing(workspace_id, children, entity_type_names, include_params, privileged, limit, offset)

    @recorded
    def _request_sibling_entities(self, *, workspace_id, entity_id, entity_type_names, include_params, privileged,
                                  limit, offset):
        entity = self._stored(workspace_id, entity_id)
        if entity is None:
            raise EntityNotFoundError(f"Could not find siblings of entity with id {entity_id}, or you do not have "
                                      "permission to access")
        siblings = [e for e in self.entities.values()
                    if e.parent == entity.parent and e.id != entity_id and e.workspace_id == workspace_id]
        return self._listing(workspace_id, siblings, entity_type_names, include_params, privileged, limit, offset)

    @recorded
    def _request_root_entities(self, *, workspace_id, entity_type_names, include_params, privileged, limit, offset):
        roots = [e for e in self.entities.values() if e.parent is None and e.workspace_id == workspace_id]
        return self._listing(workspace_id, roots, entity_type_names, include_params, privileged, limit, offset)

    @recorded
    def _request_entity_type_id(self, workspace_id, entity_type_name):
        for entity_type in _iter_paginated_response(self._request_entity_types, workspace_id=workspace_id):
            if entity_type.name == entity_type_name:
                return entity_type.id
        raise ValueError(f"Entity type '{entity_type_name}' does not exist")

    @recorded
    def _request_entities_by_type(self, *, workspace_id, entity_type_id, include_params, privileged, limit, offset):
        of_type = [e for e in self.entities.values()
                   if e.workspace_id == workspace_id and e.entity_type == entity_type_id]
        return self._listing(workspace_id, of_type, None, include_params, privileged, limit, offset)

    @recorded
    def _request_entity_revisions(self, *, workspace_id, entity_id, include_params, privileged, limit, offset):
        self._check_privileged(privileged)
        entity = self._stored(workspace_id, entity_id)
        if entity is None or not self._visible(entity, privileged):
            raise EntityNotFoundError(f"Could not obtain revisions of entity with id {entity_id}, or you do not "
                                      "have permission to access")
        count, page = _page(entity.revisions, limit, offset)
        return count, [EntityRevision._from_json(dict(revision), api=self, workspace_id=workspace_id,
                                                 entity_id=entity_id) for revision in page]

    @recorded
    def get_entity_file(self, entity_id, *, privileged=False, workspace_id=None):
        workspace_id = self._workspace(workspace_id)
        self._check_privileged(privileged)
        entity = self._stored(workspace_id, entity_id)
        if entity is None or entity.file_url is None or not self._visible(entity, privileged):
            raise ValueError(f"Entity with id {entity_id} does not have a file.")
        return File.from_url(entity.file_url)

    # ---- entity writes: each returns a new, resolved handle ------------------------------

    def _written(self, entity: StoredEntity, workspace_id: int) -> Entity:
        return Entity._from_resolved(self._resolved(entity, True, workspace_id), workspace_id=workspace_id)

    @recorded
    def create_child_entity(self, parent_entity_id, entity_type_name, name, *, params=None, privileged=False,
                            workspace_id=None, **kwargs):
        workspace_id = self._workspace(workspace_id)
        self._check_privileged(privileged)
        if self._stored(workspace_id, parent_entity_id) is None:
            raise EntityCreateError("Could not create entity, or you do not have permission")
        type_id = self._request_entity_type_id(workspace_id, entity_type_name)
        child = self.add_entity(workspace_id, name, type_id, parent_entity_id, properties=dict(params or {}))
        return self._written(self.entities[child], workspace_id)

    @recorded
    def set_entity_params(self, entity_id, params, *, privileged=False, workspace_id=None):
        workspace_id = self._workspace(workspace_id)
        self._check_privileged(privileged)
        entity = self._stored(workspace_id, entity_id)
        if entity is None:
            raise EntityReviseError(f"Could not create a new revision for entity with id {entity_id}, or you do "
                                    "not have permission")
        entity.properties = dict(params)
        return self._written(entity, workspace_id)

    @recorded
    def rename_entity(self, entity_id, name, *, privileged=False, workspace_id=None):
        workspace_id = self._workspace(workspace_id)
        self._check_privileged(privileged)
        entity = self._stored(workspace_id, entity_id)
        if entity is None:
            raise EntityReviseError(f"Could not rename entity with id {entity_id}, or you do not have permission")
        entity.name = name
        return self._written(entity, workspace_id)

    @recorded
    def delete_entity(self, entity_id, *, privileged=False, workspace_id=None):
        workspace_id = self._workspace(workspace_id)
        self._check_privileged(privileged)
        if self._stored(workspace_id, entity_id) is None:
            raise EntityDeleteError(f"Could not delete entity with id {entity_id}, or you do not have permission")
        del self.entities[entity_id]

    @recorded
    def entity_compute(self, *, workspace_id, entity_id, method_name, params, timeout=None):
        return self.compute_result

    # ---- entity types and workspaces -------------------------------------------------------

    @recorded
    def _request_entity_types(self, *, workspace_id, limit, offset):
        stored = list(self.entity_types.get(workspace_id, {}).values())
        count, page = _page(stored, limit, offset)
        return count, [EntityType._from_json(self, dict(entity_type)) for entity_type in page]

    @recorded
    def _request_workspaces(self, *, limit, offset, include_archived, app_name):
        # The Workspace class is not part of the module yet: the listing hands
        # back the platform's workspace objects themselves.
        if self._token_type != "hdrl_access_token":
            raise PermissionDeniedError("Cannot retrieve workspace(s) without a token. Please initialize the API "
                                        "class with a token argument.")
        if app_name and app_name not in self.apps:
            raise ValueError(f"App '{app_name}' does not exist")
        chosen = [w for w in self.workspaces if (include_archived or not w["archived"]) and
                  (not app_name or w["app"] == self.apps[app_name])]
        return _page(chosen, limit, offset)

