"""The form module's frame and its catalogue of 76 classes: bases, type names,
aliases, abstractness and constructor signatures, the export list, the type
aliases, the constants and the field-type registry."""
import abc
import inspect
import typing
from typing import NamedTuple

import pytest

import hadrel.parametrization as form

ABSTRACT = "abstract"
NO_TYPE = None

VISIBLE = "VisibleType = True"
GROUP_VISIBILITY = "Union[bool, BoolOperator, Lookup, FunctionLookup, Callable]"
OPTIONS = "Union[list[Union[float, str, 'OptionListElement']], Callable]"
BUTTON = ("(self, ui_name: str, method: str, longpoll: bool = {}, *, visible: VisibleType = True, "
          "always_available: bool = False, flex: int = None, description: str = None, "
          "interaction: Interaction = None)")
SELECTED_AMONG_TYPES = ("(self, ui_name: str, entity_type_names: list[str], *, name: str = None, "
                        f"visible: {VISIBLE}, flex: int = None, description: str = None)")
SELECTED_AMONG_RELATIVES = (f"(self, ui_name: str, name: str = None, visible: {VISIBLE}, flex: int = None, *, "
                            "entity_type_names: list[str] = None, description: str = None)")
UPLOAD = ("(self, ui_name: str, file_types: Sequence[str] = None, *, max_size: int = None, name: str = None, "
          f"visible: {VISIBLE}, flex: int = None, description: str = None)")
GEOMETRY_SELECTION = ("(self, ui_name: str, *, name: str = None, default: {} = None, "
                      f"visible: {VISIBLE}, flex: int = None, description: str = None, view: str = None{{}})")
GEOGRAPHIC = f"(self, ui_name: str, *, name: str = None, default: {{}} = None, visible: {VISIBLE}, description: str = None)"
OPERAND = "Union[Lookup, BoolOperator, Any]"


class Row(NamedTuple):
    name: str
    bases: tuple
    type: typing.Optional[str]
    aliases: tuple = ()
    abstract: bool = False
    signature: typing.Optional[str] = None  # the constructor as callers see it; None: object's
    inherits: bool = False  # the class declares no constructor of its own


CATALOGUE = [
    Row("_AttrGroup", (), NO_TYPE, signature="(self) -> None"),
    Row("Interaction", ("ABC",), ABSTRACT, abstract=True, signature="(self, view: str, selection: Sequence[str] = None)"),
    Row("MapSelectInteraction", ("Interaction",), "map_select",
        signature="(self, view: str, *, selection: Sequence[str] = None, min_select: int = 1, max_select: int = None)"),
    Row("_Field", ("ABC",), ABSTRACT, abstract=True,
        signature="(self, ui_name: str, visible: VisibleType, flex: Optional[int], description: Optional[str])"),
    Row("_ActionButton", ("_Field",), ABSTRACT, abstract=True,
        signature="(self, ui_name: str, method: str, longpoll: bool, visible: VisibleType, always_available: bool, "
                  "flex: Optional[int], description: Optional[str], interaction: Interaction = None)"),
    Row("DownloadButton", ("_ActionButton",), "download-button", signature=BUTTON.format("False")),
    Row("ActionButton", ("_ActionButton",), "analyse-button", ("AnalyseButton",), signature=BUTTON.format("True")),
    Row("OptimizationButton", ("_ActionButton",), "optimise-button", ("OptimiseButton",),
        signature=BUTTON.format("True")),
    Row("SetParamsButton", ("_ActionButton",), "set-params-button", signature=BUTTON.format("True")),
    Row("Lookup", (), NO_TYPE, signature="(self, target: str)"),
    Row("FunctionLookup", (), NO_TYPE, signature="(self, func: Callable, *func_args: Any, **kwargs: Any)"),
    Row("RowLookup", (), NO_TYPE, signature="(self, target: str)"),
    Row("BoolOperator", ("ABC",), NO_TYPE, abstract=True, inherits=True),
    Row("And", ("BoolOperator",), NO_TYPE, signature="(self, *operands: Union[Lookup, BoolOperator, bool])"),
    Row("Or", ("BoolOperator",), NO_TYPE, signature="(self, *operands: Union[Lookup, BoolOperator, bool])"),
    Row("Not", ("BoolOperator",), NO_TYPE, signature="(self, operand: Union[Lookup, BoolOperator, bool])"),
    Row("IsEqual", ("BoolOperator",), NO_TYPE, signature=f"(self, operand1: {OPERAND}, operand2: {OPERAND})"),
    Row("IsNotEqual", ("IsEqual",), NO_TYPE, signature=f"(self, operand1: {OPERAND}, operand2: {OPERAND})", inherits=True),
    Row("IsTrue", ("IsEqual",), NO_TYPE, signature=f"(self, operand: {OPERAND})"),
    Row("IsFalse", ("IsEqual",), NO_TYPE, signature=f"(self, operand: {OPERAND})"),
    Row("IsNotNone", ("IsNotEqual",), NO_TYPE, signature=f"(self, operand: {OPERAND})"),
    Row("DynamicArrayConstraint", (), NO_TYPE,
        signature="(self, dynamic_array_name: str, operand: Union[Lookup, BoolOperator, FunctionLookup])"),
    Row("DynamicArray", ("_AttrGroup",), "DynamicArray",
        signature="(self, ui_name: str, min: Union[int, Lookup, FunctionLookup, Callable] = None, "
                  "max: Union[int, Lookup, FunctionLookup, Callable] = None, copylast: bool = None, "
                  f"visible: {GROUP_VISIBILITY} = True, default: list[dict] = None, *, name: str = None, "
                  "description: str = None, row_label: str = None)"),
    Row("Field", ("_Field",), ABSTRACT, abstract=True,
        signature="(self, *, ui_name: str, name: str = None, prefix: str = None, suffix: str = None, "
                  f"default: Any = None, flex: int = None, visible: {VISIBLE}, description: str = None)"),
    Row("ColorField", ("Field",), "color",
        signature=f"(self, ui_name: str, name: str = None, *, default: Color = None, flex: int = None, "
                  f"visible: {VISIBLE}, description: str = None)"),
    Row("DateField", ("Field",), "date",
        signature=f"(self, ui_name: str, name: str = None, *, default: datetime.date = None, flex: int = None, "
                  f"visible: {VISIBLE}, description: str = None)"),
    Row("NumberField", ("Field",), "number",
        signature="(self, ui_name: str, name: str = None, prefix: str = None, *, suffix: str = None, "
                  "default: float = None, step: float = None, min: MinMaxType = None, max: MinMaxType = None, "
                  f"num_decimals: int = None, visible: {VISIBLE}, flex: int = None, variant: str = 'standard', "
                  "description: str = None)"),
    Row("IntegerField", ("NumberField",), "integer",
        signature="(self, ui_name: str, name: str = None, prefix: str = None, *, suffix: str = None, "
                  "default: int = None, step: int = None, min: MinMaxType = None, max: MinMaxType = None, "
                  f"visible: {VISIBLE}, flex: int = None, description: str = None)"),
    Row("TextField", ("Field",), "text",
        signature="(self, ui_name: str, name: str = None, prefix: str = None, *, suffix: str = None, "
                  f"default: str = None, visible: {VISIBLE}, flex: int = None, description: str = None)"),
    Row("OutputField", (), "output",
        signature="(self, ui_name: str, *, value: ValueType = None, prefix: str = None, suffix: str = None, "
                  f"visible: {VISIBLE}, flex: int = None, description: str = None)"),
    Row("LineBreak", (), "lineBreak", signature="(self) -> None"),
    Row("BooleanField", ("Field",), "toggle", ("ToggleButton",),
        signature=f"(self, ui_name: str, name: str = None, *, default: bool = None, visible: {VISIBLE}, "
                  "flex: int = None, always_available: bool = False, description: str = None)"),
    Row("_SelectField", ("Field", "ABC"), ABSTRACT, abstract=True,
        signature="(self, *, ui_name: str, name: Optional[str], prefix: Optional[str], suffix: Optional[str], "
                  f"options: {OPTIONS}, default: Optional[Union[list[Union[float, str]], float, str]], "
                  "flex: Optional[int], visible: VisibleType, multiple: bool = True, description: str = None)"),
    Row("OptionField", ("_SelectField",), "select",
        signature=f"(self, ui_name: str, options: {OPTIONS}, name: str = None, prefix: str = None, "
                  f"suffix: str = None, default: Union[float, str] = None, visible: {VISIBLE}, flex: int = None, "
                  "*, description: str = None, variant: str = 'standard', autoselect_single_option: bool = False)"),
    Row("MultiSelectField", ("_SelectField",), "select", ("MultipleSelectField",),
        signature=f"(self, ui_name: str, options: {OPTIONS}, name: str = None, prefix: str = None, "
                  f"suffix: str = None, default: list[Union[float, str]] = None, visible: {VISIBLE}, "
                  "flex: int = None, *, description: str = None)"),
    Row("AutocompleteField", ("_SelectField",), "autocomplete",
        signature=f"(self, ui_name: str, options: {OPTIONS}, name: str = None, prefix: str = None, "
                  f"suffix: str = None, default: Union[float, str] = None, visible: {VISIBLE}, flex: int = None, "
                  "*, description: str = None)"),
    Row("_EntityField", ("Field", "ABC"), ABSTRACT, abstract=True,
        signature=f"(self, *, ui_name: str, name: str = None, visible: {VISIBLE}, flex: int = None, "
                  "entity_type_names: list[str] = None, description: str = None)"),
    Row("_EntitySelectField", ("_EntityField", "ABC"), ABSTRACT, abstract=True, inherits=True,
        signature=f"(self, *, ui_name: str, name: str = None, visible: {VISIBLE}, flex: int = None, "
                  "entity_type_names: list[str] = None, description: str = None)"),
    Row("EntityOptionField", ("_EntitySelectField",), "generic_entity", signature=SELECTED_AMONG_TYPES),
    Row("_EntityOptionField", ("_EntitySelectField", "ABC"), ABSTRACT, abstract=True,
        signature=SELECTED_AMONG_RELATIVES),
    Row("ChildEntityOptionField", ("_EntityOptionField",), "child_entity", signature=SELECTED_AMONG_RELATIVES,
        inherits=True),
    Row("SiblingEntityOptionField", ("_EntityOptionField",), "sibling_entity", signature=SELECTED_AMONG_RELATIVES,
        inherits=True),
    Row("_EntityMultiField", ("_EntityField", "ABC"), ABSTRACT, abstract=True, inherits=True,
        signature=f"(self, *, ui_name: str, name: str = None, visible: {VISIBLE}, flex: int = None, "
                  "entity_type_names: list[str] = None, description: str = None)"),
    Row("_EntityMultiSelectField", ("_EntityMultiField", "ABC"), ABSTRACT, abstract=True,
        signature=SELECTED_AMONG_RELATIVES),
    Row("EntityMultiSelectField", ("_EntityMultiField",), "multi_generic_entity", signature=SELECTED_AMONG_TYPES),
    Row("ChildEntityMultiSelectField", ("_EntityMultiSelectField",), "multi_child_entity",
        signature=SELECTED_AMONG_RELATIVES, inherits=True),
    Row("ChildEntityManager", ("Field",), "child_entity_manager",
        signature=f"(self, entity_type_name: str, *, visible: {VISIBLE})"),
    Row("SiblingEntityMultiSelectField", ("_EntityMultiSelectField",), "multi_sibling_entity",
        signature=SELECTED_AMONG_RELATIVES, inherits=True),
    Row("_FileField", ("Field", "ABC"), ABSTRACT, abstract=True, signature=UPLOAD),
    Row("FileField", ("_FileField",), "file", signature=UPLOAD, inherits=True),
    Row("MultiFileField", ("_FileField",), "multi_file", signature=UPLOAD, inherits=True),
    Row("_GeometryField", ("Field", "ABC"), ABSTRACT, abstract=True,
        signature=GEOMETRY_SELECTION.format("Union[str, list[str]]", "")),
    Row("GeometrySelectField", ("_GeometryField",), "geometry_select",
        signature=GEOMETRY_SELECTION.format("Union[str, list[str]]", ""), inherits=True),
    Row("GeometryMultiSelectField", ("_GeometryField",), "geometry_multi_select",
        signature=GEOMETRY_SELECTION.format("list[str]", ", min_select: int = 1, max_select: int = None")),
    Row("Table", ("Field", "_AttrGroup"), "table", ("TableInput",),
        signature=f"(self, ui_name: str, name: str = None, *, default: list[dict] = None, visible: {VISIBLE}, "
                  "description: str = None)"),
    Row("_GeoField", ("Field",), ABSTRACT, abstract=True,
        signature=GEOGRAPHIC.format("Union['GeoPoint', 'GeoPolyline', 'GeoPolygon', list['GeoPoint'], "
                                    "list['GeoPolyline'], list['GeoPolygon']]")),
    Row("GeoPointField", ("_GeoField",), "geo_point", signature=GEOGRAPHIC.format("'GeoPoint'")),
    Row("GeoPolylineField", ("_GeoField",), "geo_polyline", signature=GEOGRAPHIC.format("'GeoPolyline'")),
    Row("GeoPolygonField", ("_GeoField",), "geo_polygon", signature=GEOGRAPHIC.format("'GeoPolygon'")),
    Row("_GeoMultiField", ("_GeoField",), ABSTRACT, abstract=True,
        signature=GEOGRAPHIC.format("Union[list['GeoPoint'], list['GeoPolyline'], list['GeoPolygon']]")),
    Row("_GeoMultiPointField", ("_GeoMultiField",), "geo_multi_point",
        signature=GEOGRAPHIC.format("list['GeoPoint']")),
    Row("_GeoMultiPolylineField", ("_GeoMultiField",), "geo_multi_polyline",
        signature=GEOGRAPHIC.format("list['GeoPolyline']")),
    Row("_GeoMultiPolygonField", ("_GeoMultiField",), "geo_multi_polygon",
        signature=GEOGRAPHIC.format("list['GeoPolygon']")),
    Row("TextAreaField", ("Field",), "textarea", ("TextAreaInput",),
        signature=f"(self, ui_name: str, name: str = None, default: str = None, visible: {VISIBLE}, "
                  "flex: int = 100, *, description: str = None)"),
    Row("Text", ("Field",), "text_output", signature=f"(self, value: str, *, visible: {VISIBLE}, flex: int = 100)"),
    Row("Image", ("Field",), "image_output",
        signature="(self, path: str, *, align: Literal['left', 'center', 'right'] = 'center', caption: str = None, "
                  f"flex: int = 100, max_width: int = None, visible: {VISIBLE})"),
    Row("Chat", ("_ActionButton",), "chat-button",
        signature="(self, ui_name: str, method: str, *, first_message: str = None, placeholder: str = None, "
                  f"flex: int = None, visible: {VISIBLE})"),
    Row("AutodeskFileField", ("Field",), "autodesk_file",
        signature="(self, ui_name: str, oauth2_integration: str, *, file_types: Sequence[str] = None, "
                  f"name: str = None, visible: {VISIBLE}, flex: int = None, description: str = None)"),
    Row("HiddenField", (), "hidden", signature="(self, ui_name: str, name: str = None)"),
    Row("OptionListElement", (), NO_TYPE,
        signature="(self, value: Union[float, str], label: str = None, "
                  "visible: Union[bool, 'BoolOperator', 'Lookup', 'FunctionLookup'] = True)"),
    Row("Parametrization", (), NO_TYPE, ("HadrelParametrization",), signature="(self, *, width: int = None)"),
    Row("_Group", ("_AttrGroup",), ABSTRACT,
        signature=f"(self, title: str, description: str = None, visible: {GROUP_VISIBILITY} = True)"),
    Row("Page", ("_Group",), "page",
        signature="(self, title: str, *, views: Union[str, Sequence[str]] = None, description: str = None, "
                  f"visible: {GROUP_VISIBILITY} = True, width: int = None)"),
    Row("Step", ("Page",), "step",
        signature="(self, title: str, *, views: Union[str, Sequence[str]] = None, description: str = None, "
                  f"enabled: {GROUP_VISIBILITY} = True, previous_label: str = None, next_label: str = None, "
                  "on_next: Callable = None, width: int = None)"),
    Row("Tab", ("_Group",), "tab",
        signature=f"(self, title: str, *, description: str = None, visible: {GROUP_VISIBILITY} = True)"),
    Row("Section", ("_Group",), "section",
        signature="(self, title: str, *, description: str = None, initially_expanded: Optional[bool] = None, "
                  f"visible: {GROUP_VISIBILITY} = True)"),
]

ROW_IDS = [row.name for row in CATALOGUE]


def declared(row):
    """The class of a catalogue row: a public class missing from the module is a failure."""
    assert hasattr(form, row.name), f"{row.name} is missing from the module"
    return getattr(form, row.name)


def resolve(base_name):
    return abc.ABC if base_name == "ABC" else getattr(form, base_name)


def python_signature(text):
    """The signature that a Python `def` with this parameter list has in a module whose annotations are kept
    as text, as the form module keeps them."""
    namespace = {}
    exec(f"from __future__ import annotations\ndef __init__{text}:\n    pass\n", namespace)
    return str(inspect.signature(namespace["__init__"]))


def test_catalogue_has_76_classes_in_load_order_with_aliases_right_after_them():
    assert len(CATALOGUE) == 76 and len(set(ROW_IDS)) == 76
    names = list(vars(form))
    catalogued = [name for name in names if name in ROW_IDS]
    assert catalogued == [name for name in ROW_IDS if name in catalogued]
    for row in CATALOGUE:
        if row.aliases and row.name in names:
            after = names.index(row.name) + 1
            assert names[after:after + len(row.aliases)] == list(row.aliases)


@pytest.mark.parametrize("row", CATALOGUE, ids=ROW_IDS)
def test_class_declaration(row):
    cls = declared(row)
    assert isinstance(cls, type)
    assert cls.__name__ == cls.__qualname__ == row.name
    assert cls.__module__ == "hadrel.parametrization"
    assert repr(cls) == f"<class 'hadrel.parametrization.{row.name}'>"
    assert cls.__bases__ == (tuple(resolve(base) for base in row.bases) or (object,))
    for alias in row.aliases:
        assert getattr(form, alias) is cls


@pytest.mark.parametrize("row", CATALOGUE, ids=ROW_IDS)
def test_type_name(row):
    cls = declared(row)
    if row.type is NO_TYPE:
        assert not hasattr(cls, "_type")
    elif row.type is ABSTRACT:
        declaration = vars(cls)["_type"]
        assert isinstance(declaration, property) and declaration.fget.__isabstractmethod__
    else:
        assert vars(cls)["_type"] == row.type and type(vars(cls)["_type"]) is str


@pytest.mark.parametrize("row", CATALOGUE, ids=ROW_IDS)
def test_abstractness(row):
    cls = declared(row)
    assert inspect.isabstract(cls) is row.abstract
    if row.abstract:
        with pytest.raises(TypeError, match=f"Can't instantiate abstract class {row.name}"):
            cls.__new__(cls)
    else:
        assert type(cls.__new__(cls)) is cls


@pytest.mark.parametrize("row", [row for row in CATALOGUE if row.signature], ids=lambda row: row.name)
def test_constructor_signature(row):
    cls = declared(row)
    assert str(inspect.signature(cls.__init__)) == python_signature(row.signature)


@pytest.mark.parametrize("row", CATALOGUE, ids=ROW_IDS)
def test_constructor_is_declared_where_the_class_body_declares_it(row):
    cls = declared(row)
    assert ("__init__" in vars(cls)) is not row.inherits


def test_export_list():
    assert form.__all__ == [
        "ActionButton", "And", "AutocompleteField", "AutodeskFileField", "BooleanField", "BoolOperator", "Chat",
        "ChildEntityManager", "ChildEntityMultiSelectField", "ChildEntityOptionField", "ColorField", "DateField",
        "DownloadButton", "DynamicArray", "DynamicArrayConstraint", "EntityMultiSelectField", "EntityOptionField",
        "FileField", "FunctionLookup", "GeometryMultiSelectField", "GeometrySelectField", "GeoPointField",
        "GeoPolygonField", "GeoPolylineField", "HiddenField", "Image", "IntegerField", "Interaction", "IsEqual",
        "IsFalse", "IsNotEqual", "IsNotNone", "IsTrue", "LineBreak", "Lookup", "MapSelectInteraction",
        "MultiFileField", "MultiSelectField", "Not", "NumberField", "OptimizationButton", "OptionField",
        "OptionListElement", "Or", "OutputField", "Page", "Parametrization", "HadrelParametrization", "RowLookup",
        "Section", "SetParamsButton", "SiblingEntityOptionField", "SiblingEntityMultiSelectField", "Step", "Tab",
        "Table", "Text", "TextAreaField", "TextField"]
    public_classes = {row.name for row in CATALOGUE if not row.name.startswith("_")} - {"Field"}
    assert set(form.__all__) == public_classes | {"HadrelParametrization"}


@pytest.mark.parametrize("alias, members", [
    ("MinMaxType", (float, "Lookup", "FunctionLookup", "RowLookup", typing.Callable)),
    ("ValueType", (float, str, bool, "BoolOperator", "Lookup", "FunctionLookup", "RowLookup", typing.Callable)),
    ("VisibleType", (bool, "BoolOperator", "Lookup", "FunctionLookup", "DynamicArrayConstraint", "RowLookup",
                     typing.Callable)),
])
def test_type_alias_members_in_order(alias, members):
    union = getattr(form, alias)
    assert typing.get_origin(union) is typing.Union
    assert typing.get_args(union) == tuple(
        typing.ForwardRef(member) if isinstance(member, str) else member for member in members)
    for member in members:
        if isinstance(member, str) and hasattr(form, member):
            assert member in ROW_IDS


def test_constants_and_logger():
    assert form._DATE_FORMAT == "%Y-%m-%d"
    assert type(form._PARAMS_BLACKLIST) is set and form._PARAMS_BLACKLIST == {"name", "filename"}
    assert form.logger.name == "hadrel.parametrization"


def test_field_type_registry():
    expected = [
        ("geo_point", "GeoPointField"), ("geo_polyline", "GeoPolylineField"), ("geo_polygon", "GeoPolygonField"),
        ("geo_multi_point", "_GeoMultiPointField"), ("geo_multi_polyline", "_GeoMultiPolylineField"),
        ("geo_multi_polygon", "_GeoMultiPolygonField"), ("color", "ColorField"), ("date", "DateField"),
        ("generic_entity", "EntityOptionField"), ("child_entity", "ChildEntityOptionField"),
        ("sibling_entity", "SiblingEntityOptionField"), ("multi_generic_entity", "EntityMultiSelectField"),
        ("multi_child_entity", "ChildEntityMultiSelectField"), ("multi_sibling_entity", "SiblingEntityMultiSelectField"),
        ("file", "FileField"), ("multi_file", "MultiFileField"), ("chat-button", "Chat"),
        ("autodesk_file", "AutodeskFileField")]
    registry = form._FIELD_TYPE_MAPPING
    assert type(registry) is dict
    assert [(key, cls.__name__) for key, cls in registry.items()] == expected
    assert all(registry[key] is getattr(form, name) and registry[key]._type == key for key, name in expected)
    names = list(vars(form))
    assert names.index("_FIELD_TYPE_MAPPING") > max(names.index(name) for name in ROW_IDS if name in names)
