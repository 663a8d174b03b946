"""What the entity resource classes share: their place in the module, their
plain-class shape, their documentation and their annotations."""

import inspect

import pytest

import hadrel.platform_api as platform_api
from hadrel.platform_api import _PRIVILEGED_PARAM_DESCRIPTION, Entity

CATALOGUE = ["EntityType", "_ResolvedEntity", "EntityRevision", "Entity", "EntityList", "EntityRevisionList",
             "EntityTypeList", "WorkspaceList"]
WARNING = ".. warning:: Do not instantiate this class directly, it is created by the API."


def test_declared_in_catalogue_order_before_the_client():
    declared = [name for name, value in vars(platform_api).items()
                if isinstance(value, type) and value.__module__ == "hadrel.platform_api"]
    assert declared == ["FileResource", "_FileResource", "User", "Label", "App", "AppVersion", *CATALOGUE[:4],
                        "Workspace", *CATALOGUE[4:], "Job", "_ConversationExchange", "ChatConversation", "_API",
                        "API"]


@pytest.mark.parametrize("name", CATALOGUE)
def test_plain_classes_with_operations_only(name):
    cls = getattr(platform_api, name)
    assert cls.__bases__ == (object,) and type(cls) is type
    assert cls.__module__ == "hadrel.platform_api"
    for member, value in vars(cls).items():
        # copyreg caches __slotnames__ on a class once one of its instances was copied.
        if member in ("__module__", "__qualname__", "__doc__", "__dict__", "__weakref__", "__slotnames__"):
            continue
        if member == "__hash__":  # set to None by defining __eq__
            assert value is None and name == "EntityType"
            continue
        assert isinstance(value, (property, classmethod)) or inspect.isfunction(value), member
        if isinstance(value, property):
            assert value.fset is None and value.fdel is None


@pytest.mark.parametrize("name", [name for name in CATALOGUE if not name.startswith("_")])
def test_public_classes_warn_against_construction(name):
    assert WARNING in getattr(platform_api, name).__doc__


@pytest.mark.parametrize("name", ["EntityTypeList", "WorkspaceList"])
def test_version_marker_opens_the_documentation(name):
    assert getattr(platform_api, name).__doc__.startswith(" ::version(v14.9.0)\n")


def test_resolved_entity_documentation():
    assert platform_api._ResolvedEntity.__doc__ == (
        " Entity that has been resolved through a get-request. Can be done both with or without params. ")


def test_parent_documentation_is_its_head_and_the_privileged_paragraph():
    assert len(_PRIVILEGED_PARAM_DESCRIPTION) == 847
    assert Entity.parent.__doc__ == " Get the parent of the entity.\n" + _PRIVILEGED_PARAM_DESCRIPTION + "\n"
    assert len(Entity.parent.__doc__) == 879


@pytest.mark.parametrize("method, head", [
    ("children", " Get the child entities.\n\n:param include_params: True to include the parameters of the child"),
    ("siblings", " Get the sibling entities.\n\n:param include_params: True to include the parameters of the"),
    ("create_child", " Create a child entity with given name and type.\n\n.. warning:: It is currently not"),
    ("delete", " Delete the entity.\n\n\n:param privileged:"),
    ("set_params", " Create a new revision of the entity, storing given params.\n\n.. warning::"),
    ("rename", " Rename the entity (creates a revision).\n\n.. warning::"),
])
def test_privileged_methods_end_with_the_paragraph(method, head):
    doc = getattr(Entity, method).__doc__
    assert doc.startswith(head)
    assert doc.endswith(_PRIVILEGED_PARAM_DESCRIPTION + "\n")


def test_other_method_and_property_documentation():
    assert Entity.revisions.__doc__ == " Get all revisions of the entity. "
    assert Entity.compute.__doc__.startswith(" ::version(v14.12.0)\n")
    assert _PRIVILEGED_PARAM_DESCRIPTION not in Entity.get_file.__doc__ + Entity.compute.__doc__
    assert Entity.id.__doc__ == "id of the entity."
    assert Entity.last_saved_params.__doc__ == " Get the params of the last saved entity revision. "


def test_annotations_are_text_and_the_client_a_forward_reference():
    assert Entity.__init__.__annotations__ == {"api": "'_API'", "workspace_id": "int", "origin_id": "int",
                                               "operations": "List[Tuple[str, bool]]",
                                               "resolved": "_ResolvedEntity"}
    assert inspect.signature(Entity.parent).return_annotation == "'Entity'"
