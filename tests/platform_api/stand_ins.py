"""Stand-ins for the entity classes of hadrel.platform_api.

The REST client reaches the resource classes through their names in
hadrel.platform_api when an operation runs. Until the entity classes are in the
package, the client's tests install these instead (fixture `resource_stand_ins`
of conftest.py). Each class keeps what it was made from under the attribute
names of the class it stands for, and does nothing else: resolving handles and
paging lists are the resource model's own business.
"""

import datetime

from munch import Munch


class EntityType:
    def __init__(self, api, id_, class_name, **_kwargs):
        self._api = api
        self.id = id_
        self.name = class_name

    @classmethod
    def _from_json(cls, api, response_json):
        id_ = response_json.pop("id")
        return cls(api, id_=id_, **response_json)


class _ResolvedEntity:
    def __init__(self, api, name, id_, entity_type, params=None, summary=None):
        self._api = api
        self.name = name
        self.id = id_
        self.entity_type = entity_type
        self._last_saved_params = params
        self._last_saved_summary = summary

    @classmethod
    def from_json(cls, response_json, *, api, workspace_id):
        entity_type = EntityType(api, response_json["entity_type"], response_json["entity_type_name"])
        params = Munch(response_json["properties"]) if response_json.get("properties") else None
        return cls(api, response_json["name"], response_json["id"], entity_type, params, response_json.get("summary"))


class EntityRevision:
    def __init__(self, api, workspace_id, entity_id, id_, created_at, params, previous_revision_id):
        self._api = api
        self._workspace_id = workspace_id
        self._entity_id = entity_id
        self.id = id_
        self.created_at = created_at
        self._params = params
        self.previous_revision_id = previous_revision_id

    @classmethod
    def _from_json(cls, response_json, *, api, workspace_id, entity_id):
        created_at = datetime.datetime.strptime(response_json["created_at"], "%Y-%m-%dT%H:%M:%S.%fZ")
        return cls(api, workspace_id, entity_id, response_json["id"], created_at, response_json.get("properties"),
                   response_json.get("previous_revision_id"))


class Entity:
    def __init__(self, api, workspace_id, origin_id, operations, resolved=None):
        self._api = api
        self._workspace_id = workspace_id
        self._origin_id = origin_id
        self._operations = operations
        self._resolved = resolved

    @classmethod
    def _from_resolved(cls, resolved, *, workspace_id):
        return cls(resolved._api, workspace_id, resolved.id, [("origin", False)], resolved)

    def parent(self, *, privileged=False):
        return Entity(self._api, self._workspace_id, self._origin_id, self._operations + [("parent", privileged)])

    def children(self, *, include_params=True, entity_type_names=None, privileged=False):
        return EntityList(api=self._api, workspace_id=self._workspace_id, relation="children", origin=self,
                          entity_type_names=entity_type_names, include_params=include_params, privileged=privileged)

    def siblings(self, *, include_params=True, entity_type_names=None, privileged=False):
        return EntityList(api=self._api, workspace_id=self._workspace_id, relation="siblings", origin=self,
                          entity_type_names=entity_type_names, include_params=include_params, privileged=privileged)

    def revisions(self):
        return EntityRevisionList(self._api, entity=self, privileged=self._operations[-1][1])


class EntityList:
    def __init__(self, api, workspace_id, relation, origin, entity_type_names, include_params, *, privileged=False):
        self._api = api
        self._workspace_id = workspace_id
        self._relation = relation
        self._origin = origin
        self._include_params = include_params
        self._entity_type_names = entity_type_names
        self._privileged = privileged


class EntityRevisionList:
    def __init__(self, api, entity, *, privileged=False):
        self._api = api
        self._entity = entity
        self._privileged = privileged


class EntityTypeList:
    def __init__(self, api, workspace_id):
        self._api = api
        self._workspace_id = workspace_id


RESOURCE_CLASSES = (EntityType, _ResolvedEntity, EntityRevision, Entity, EntityList, EntityRevisionList,
                    EntityTypeList)

