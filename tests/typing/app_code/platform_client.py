"""An app's calls of the platform's REST client and resources, written as their declarations allow: tuples where
any sequence is taken, the optional arguments given and left out. The calls need the platform, so they stand in a
function that the checkers read and nothing calls."""
from hadrel.core import File
from hadrel.platform_api import (API, ChatConversation, Entity, EntityList, EntityRevision, EntityType, FileResource,
                                 Job, User, Workspace)
from hadrel.result import ChatResult


def use_the_platform() -> None:
    api = API()
    API(token="hdrl_access_token_1", environment="cloud.example.com")
    API("cloud.example.com", "token")
    entity: Entity = api.get_entity(7)
    api.get_entity(7, privileged=True, workspace_id=3)
    identifier: int = entity.id
    name: str = entity.name + entity.entity_type.name
    height = entity.last_saved_params.geometry.height + entity.last_saved_summary.height.value
    parent: Entity = entity.parent(privileged=True)
    children: EntityList = entity.children(include_params=False, entity_type_names=("Anchor", "Pile"), privileged=True)
    siblings: EntityList = entity.siblings(entity_type_names=["Wall"])
    # The list that the client hands back, made as the client makes it, for each relation it lists.
    EntityList(api, 3, "children", entity, None, False)
    EntityList(api, 3, "siblings", entity, ["Wall"], True, privileged=True)
    EntityList(api, 3, "root", None, None, False)
    EntityList(api, 3, relation="types", origin=None, entity_type_names=["Wall"], include_params=False)
    for child in children:
        child.rename("Anchor 2", privileged=False).set_params({"force": 12.5}, privileged=True)
    first: Entity = siblings[0]
    revisions: list[EntityRevision] = list(entity.revisions())
    stored: File = entity.get_file()
    new = entity.create_child("Anchor", "Anchor 3", params={"force": 10}, privileged=True)
    entity.create_child("Survey", "Survey 1", workspace_id=3, filename="survey.csv")
    new.delete(privileged=True)
    result: dict[str, object] = entity.compute("data_view", params={"height": 4}, timeout=60)
    api.get_root_entities(include_params=True, entity_type_names=("Wall",), privileged=False, workspace_id=3)
    api.get_entity_parent(7, privileged=True, workspace_id=3)
    api.get_entity_children(7, include_params=False, entity_type_names=["Anchor"], privileged=True, workspace_id=3)
    api.get_entity_siblings(7, entity_type_names=("Wall",))
    api.get_entity_revisions(7, privileged=True, workspace_id=3)
    api.get_entities_by_type("Wall", include_params=False, privileged=True, workspace_id=3)
    api.create_child_entity(7, "Anchor", "Anchor 4", params={"force": 1.5}, privileged=True, workspace_id=3,
                            filename="anchor.csv")
    api.delete_entity(8, privileged=True, workspace_id=3)
    api.set_entity_params(7, {"height": 4.5}, privileged=True, workspace_id=3)
    api.rename_entity(7, "Wall 7b", privileged=True, workspace_id=3)
    upload: dict[str, object] = api.generate_upload_url("Anchor", privileged=True, workspace_id=3)
    entity_type: EntityType = api.get_entity_type(2, workspace_id=3)
    types = api.get_entity_types(workspace_id=3)
    user: User = api.get_current_user()
    full_name: str = user.full_name
    workspaces = api.get_workspaces(app_name="walls", include_archived=True)
    workspace: Workspace = api.get_workspace(3)
    workspace.get_root_entities(include_params=False, entity_type_names=("Wall",), privileged=True)
    workspace.get_entity(7, True)
    workspace.get_entity_types()
    workspace.get_entity_type(2)
    workspace.entity_compute(entity_id=7, method_name="data_view", params={}, timeout=30)
    file: File = api.get_entity_file(7, privileged=True, workspace_id=3)
    api.entity_compute(workspace_id=3, entity_id=7, method_name="data_view", params={"height": 4}, timeout=30)
    print(identifier, name, height, parent, first, revisions, stored, result, upload, entity_type, types, full_name,
          workspaces, file, len(types), [each.name for each in workspaces])


def answer(resource: FileResource, conversation: ChatConversation, job: Job) -> ChatResult:
    text: str = resource.open(encoding="utf-8").read() + resource.filename + resource.file.getvalue()
    resource.open_binary().read()
    job.get_result(timeout=30)
    messages: list[dict[str, str]] = conversation.get_messages()
    ChatResult(conversation, (part for part in ("Hello", text)))
    ChatResult(conversation, ["Hello", "again"])
    return ChatResult(conversation, f"{len(messages)} messages")
