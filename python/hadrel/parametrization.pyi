"""Declarations of an app's input form: fields, buttons, layout groups and constraints."""

# The classes are declared as the runtime builds them: each abstract base declares `_type` as a read-only
# property that a concrete kind replaces by a class attribute holding its type name, some bases are abstract only
# through their own base, and the table is a field and an attribute store at once.
# pyright: reportIncompatibleMethodOverride=false, reportImplicitAbstractClass=false
# pyright: reportUnsafeMultipleInheritance=false

import datetime
import logging
from abc import ABC, abstractmethod
from hadrel.core import Color, _EntityTypeSettings, _OrderedClass
from hadrel.external.autodesk import AutodeskFile
from hadrel.geometry import GeoPoint, GeoPolygon, GeoPolyline
from hadrel.platform_api import ChatConversation, Entity, FileResource, _API
from hadrel.views import _VisibilityCallback
from munch import Munch  # type: ignore[import-untyped]
from typing import Any, Callable, ClassVar, Literal, Mapping, Optional, Protocol, Sequence, TypeAlias, TypeVar, Union, overload, type_check_only

__all__ = ['ActionButton', 'And', 'AutocompleteField', 'AutodeskFileField', 'BooleanField', 'BoolOperator', 'Chat', 'ChildEntityManager', 'ChildEntityMultiSelectField', 'ChildEntityOptionField', 'ColorField', 'DateField', 'DownloadButton', 'DynamicArray', 'DynamicArrayConstraint', 'EntityMultiSelectField', 'EntityOptionField', 'FileField', 'FunctionLookup', 'GeometryMultiSelectField', 'GeometrySelectField', 'GeoPointField', 'GeoPolygonField', 'GeoPolylineField', 'HiddenField', 'Image', 'IntegerField', 'Interaction', 'IsEqual', 'IsFalse', 'IsNotEqual', 'IsNotNone', 'IsTrue', 'LineBreak', 'Lookup', 'MapSelectInteraction', 'MultiFileField', 'MultiSelectField', 'Not', 'NumberField', 'OptimizationButton', 'OptionField', 'OptionListElement', 'Or', 'OutputField', 'Page', 'Parametrization', 'HadrelParametrization', 'RowLookup', 'Section', 'SetParamsButton', 'SiblingEntityOptionField', 'SiblingEntityMultiSelectField', 'Step', 'Tab', 'Table', 'Text', 'TextAreaField', 'TextField']

ISCLOSE_ATOL: float

logger: logging.Logger

_DATE_FORMAT: str

_PARAMS_BLACKLIST: set[str]

_FIELD_TYPE_MAPPING: dict[str, type[_Field]]

# A callback that a field, button, array, group or step takes is called with the request's `params`, entity and
# workspace, all by name, and the runtime refuses one whose signature does not show **kwargs when the form is declared.
# The protocol names the four keywords with **kwargs beside them, so that a callback that takes any of them by name
# fits, and one without **kwargs, or one that requires a keyword that is never passed, does not.
@type_check_only
class _Callback(Protocol):
    """A callback of the form, called as func(params=..., entity_id=..., entity_name=..., workspace_id=...)."""
    def __call__(self, *, params: Munch, entity_id: int, entity_name: str, workspace_id: int, **kwargs: Any) -> object: ...

# A step's `on_next` is called by the platform when the user moves on, with `params` and further keyword arguments of
# its choosing, so a callback may require one besides `params`; it is typed as a view's visibility callback is, which
# basedpyright refuses without **kwargs and mypy takes (see hadrel.views).
_StepCallback: TypeAlias = _VisibilityCallback

MinMaxType: TypeAlias = Union[float, Lookup, FunctionLookup, RowLookup, _Callback]

ValueType: TypeAlias = Union[float, str, bool, BoolOperator, Lookup, FunctionLookup, RowLookup, _Callback]

VisibleType: TypeAlias = Union[bool, BoolOperator, Lookup, FunctionLookup, DynamicArrayConstraint, RowLookup, _Callback]

# A list of one kind of option (a list[str] held in a variable) is accepted too, although list is invariant.
_OptionT = TypeVar("_OptionT", bound=Union[float, str, OptionListElement])

class _AttrGroup:
    """Keeps the attributes assigned to an instance in assignment order, in the mapping `_attrs`."""
    def __init__(self) -> None: ...
    def __getattr__(self, name: str) -> Any: ...
    def __setattr__(self, name: str, value: Any) -> None: ...

class Interaction(ABC):
    """A view interaction attached to a button: the view of the controller that the button works with and, optionally, the interaction groups within which the user may select."""
    @abstractmethod
    def __init__(self, view: str, selection: Sequence[str] | None = None) -> None:
        """view: method name of the view to be interacted with.
        selection: names of the interaction groups whose features or objects can be interacted with; None enables every feature or object that has an identifier, ignoring the interaction groups.
        """
    @property
    @abstractmethod
    def _type(self) -> str:
        """The type of interaction that the user interface requires."""
    @abstractmethod
    def _serialize(self) -> dict[str, Any]: ...

class MapSelectInteraction(Interaction):
    """Interaction for selecting one or more features in a map view."""
    _type: ClassVar[str]
    def __init__(self, view: str, *, selection: Sequence[str] | None = None, min_select: int = 1, max_select: int | None = None) -> None:
        """view: method name of the map view to be interacted with.
        selection: names of the interaction groups whose features can be selected; None for every feature that has an identifier.
        min_select: minimum number of features the user must select, at least 1.
        max_select: maximum number of features the user may select; None for no limit.
        """
    def _serialize(self) -> dict[str, Any]: ...

class _Field(ABC):
    """Abstract base class of a field or a button."""
    def __init__(self, ui_name: str, visible: VisibleType, flex: Optional[int], description: Optional[str]) -> None: ...
    @property
    @abstractmethod
    def _type(self) -> str: ...

class _ActionButton(_Field):
    """Base class of a button that invokes a job of the app's controller when the user presses it."""
    def __init__(self, ui_name: str, method: str, longpoll: bool, visible: VisibleType, always_available: bool, flex: Optional[int], description: Optional[str], interaction: Interaction | None = None) -> None:
        """ui_name: label shown in the user interface.
        method: name of the controller method that the button invokes.
        longpoll: set to True when the job that the button invokes cannot complete within the time-out limit.
        visible: visibility of the button: a boolean, or a constraint when it depends on other input fields.
        always_available: deprecated.
        flex: width of the button on a scale of 0 to 100 (standard width 33).
        description: tooltip text shown on hover, at most 200 characters.
        interaction: an interaction through which the button works with a selection in a view.
        """
    @property
    @abstractmethod
    def _type(self) -> str: ...
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int) -> dict[str, Any]: ...

class DownloadButton(_ActionButton):
    """Button whose controller method returns a result that is downloaded to a file."""
    _type: ClassVar[str]
    def __init__(self, ui_name: str, method: str, longpoll: bool = False, *, visible: VisibleType = True, always_available: bool = False, flex: int | None = None, description: str | None = None, interaction: Interaction | None = None) -> None:
        """ui_name: label shown in the user interface.
        method: name of the controller method that the button invokes.
        longpoll: set to True when the job that the button invokes cannot complete within the time-out limit.
        visible: visibility of the button: a boolean, or a constraint when it depends on other input fields.
        always_available: deprecated.
        flex: width of the button on a scale of 0 to 100 (standard width 33).
        description: tooltip text shown on hover, at most 200 characters.
        interaction: an interaction through which the button works with a selection in a view.
        """

class ActionButton(_ActionButton):
    """Button whose controller method performs a (heavy) calculation and returns no result."""
    _type: ClassVar[str]
    def __init__(self, ui_name: str, method: str, longpoll: bool = True, *, visible: VisibleType = True, always_available: bool = False, flex: int | None = None, description: str | None = None, interaction: Interaction | None = None) -> None:
        """ui_name: label shown in the user interface.
        method: name of the controller method that the button invokes.
        longpoll: set to True when the job that the button invokes cannot complete within the time-out limit.
        visible: visibility of the button: a boolean, or a constraint when it depends on other input fields.
        always_available: deprecated.
        flex: width of the button on a scale of 0 to 100 (standard width 33).
        description: tooltip text shown on hover, at most 200 characters.
        interaction: an interaction through which the button works with a selection in a view.
        """

AnalyseButton = ActionButton

class OptimizationButton(_ActionButton):
    """Button whose controller method performs an optimization routine and returns its result."""
    _type: ClassVar[str]
    def __init__(self, ui_name: str, method: str, longpoll: bool = True, *, visible: VisibleType = True, always_available: bool = False, flex: int | None = None, description: str | None = None, interaction: Interaction | None = None) -> None:
        """ui_name: label shown in the user interface.
        method: name of the controller method that the button invokes.
        longpoll: set to True when the job that the button invokes cannot complete within the time-out limit.
        visible: visibility of the button: a boolean, or a constraint when it depends on other input fields.
        always_available: deprecated.
        flex: width of the button on a scale of 0 to 100 (standard width 33).
        description: tooltip text shown on hover, at most 200 characters.
        interaction: an interaction through which the button works with a selection in a view.
        """

OptimiseButton = OptimizationButton

class SetParamsButton(_ActionButton):
    """Button whose controller method performs an analysis whose result overrides current input fields."""
    _type: ClassVar[str]
    def __init__(self, ui_name: str, method: str, longpoll: bool = True, *, visible: VisibleType = True, always_available: bool = False, flex: int | None = None, description: str | None = None, interaction: Interaction | None = None) -> None:
        """ui_name: label shown in the user interface.
        method: name of the controller method that the button invokes.
        longpoll: set to True when the job that the button invokes cannot complete within the time-out limit.
        visible: visibility of the button: a boolean, or a constraint when it depends on other input fields.
        always_available: deprecated.
        flex: width of the button on a scale of 0 to 100 (standard width 33).
        description: tooltip text shown on hover, at most 200 characters.
        interaction: an interaction through which the button works with a selection in a view.
        """

class Lookup:
    """The current value of another input field, named by its dotted path in the parameters.

    Use it for the visibility of a field (a field holding a boolean) or for the minimum or maximum of a number field.
    """
    def __init__(self, target: str) -> None: ...
    def __repr__(self) -> str: ...
    def _evaluate(self, params: Munch) -> Any: ...

class FunctionLookup:
    """A constraint whose value is a function of several input fields.

    The function is called with `func_args` in order; arguments that are a Lookup, a BoolOperator or a FunctionLookup stand for their value, all others are passed as they are. Trailing parameters that have defaults may be left out. Keyword arguments are ignored.
    """
    def __init__(self, func: Callable[..., Any], *func_args: Any, **kwargs: Any) -> None: ...
    def __repr__(self) -> str: ...
    def _evaluate(self, params: Munch) -> Any: ...

class RowLookup:
    """The current value of an input field within the same row of the dynamic array that holds the constrained field.

    Use it for the visibility, minimum or maximum of a field inside a dynamic array. For more complex constructions, use a callback function.
    """
    def __init__(self, target: str) -> None: ...
    def __repr__(self) -> str: ...
    def _evaluate(self, row_params: Munch) -> Any: ...

class BoolOperator(ABC):
    """Base class of the operators that constrain a field's visibility, minimum or maximum.

    Do not use it directly in an app; use And, Or, Not, IsEqual, IsNotEqual, IsTrue, IsFalse or IsNotNone.
    """
    @abstractmethod
    def _evaluate(self, params: Munch) -> bool:
        """Evaluate the operator."""

class And(BoolOperator):
    """True when all of its operands are true."""
    def __init__(self, *operands: Union[Lookup, BoolOperator, bool]) -> None: ...
    def _evaluate(self, params: Munch) -> bool: ...

class Or(BoolOperator):
    """True when at least one of its operands is true."""
    def __init__(self, *operands: Union[Lookup, BoolOperator, bool]) -> None: ...
    def _evaluate(self, params: Munch) -> bool: ...

class Not(BoolOperator):
    """True when its operand is false."""
    def __init__(self, operand: Union[Lookup, BoolOperator, bool]) -> None: ...
    def _evaluate(self, params: Munch) -> bool: ...

class IsEqual(BoolOperator):
    """True when its two operands are equal."""
    def __init__(self, operand1: Union[Lookup, BoolOperator, Any], operand2: Union[Lookup, BoolOperator, Any]) -> None: ...
    def _evaluate(self, params: Munch) -> bool: ...

def _check_string_in_params(params: Munch, *operands: Union[Lookup, BoolOperator, Any]) -> None: ...

class IsNotEqual(IsEqual):
    """True when its two operands are not equal."""
    def _evaluate(self, params: Munch) -> bool: ...

class IsTrue(IsEqual):
    """True when its operand is true."""
    def __init__(self, operand: Union[Lookup, BoolOperator, Any]) -> None: ...

class IsFalse(IsEqual):
    """True when its operand is false."""
    def __init__(self, operand: Union[Lookup, BoolOperator, Any]) -> None: ...

class IsNotNone(IsNotEqual):
    """True when its operand is not None."""
    def __init__(self, operand: Union[Lookup, BoolOperator, Any]) -> None: ...

class DynamicArrayConstraint:
    """Applies a constraint to every row of a dynamic array, for the visibility of the fields in it.

    Targets written "$row." followed by the name of one of the array's fields read that field in the row being evaluated; every other target reads the parameters of the form.
    """
    def __init__(self, dynamic_array_name: str, operand: Union[Lookup, BoolOperator, FunctionLookup]) -> None: ...
    def __repr__(self) -> str: ...
    def _evaluate(self, params: Munch) -> Union[list[bool], list[int], list[float], bool, int, float]: ...

class DynamicArray(_AttrGroup):
    """A form element whose value is a list of rows, one mapping per row from row-field name to value.

    The row fields are the fields assigned as attributes of the array. A dynamic array cannot be nested inside another dynamic array, nor inside a table; action buttons, ChildEntityManager, HiddenField, Image and Text cannot be row fields. The default rows fill the array when the editor is entered for the first time; with copylast, a row that the user adds copies the last row in place of the row fields' defaults. row_label, shown at each row followed by the row number, holds at most 30 characters.
    """
    _type: ClassVar[str]
    def __init__(self, ui_name: str, min: Union[int, Lookup, FunctionLookup, _Callback] | None = None, max: Union[int, Lookup, FunctionLookup, _Callback] | None = None, copylast: bool | None = None, visible: Union[bool, BoolOperator, Lookup, FunctionLookup, _Callback] = True, default: Sequence[dict[str, Any]] | None = None, *, name: str | None = None, description: str | None = None, row_label: str | None = None) -> None: ...
    def _generate_entity_type(self, name: str, *, view_methods: Mapping[str, Any] | None = None, settings: Optional[_EntityTypeSettings] = None) -> dict[str, Any]: ...
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int) -> dict[str, Any]: ...
    def _handle_min_max_constraint(self, params: Munch, *, origin: Literal['min', 'max'], entity_id: int, entity_name: str, workspace_id: int) -> tuple[Optional[float], Optional[dict[str, Any]]]: ...
    def _handle_min_constraint(self, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int) -> tuple[Optional[float], Optional[dict[str, Any]]]: ...
    def _handle_max_constraint(self, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int) -> tuple[Optional[float], Optional[dict[str, Any]]]: ...

class Field(_Field):
    """Base class of the input and display fields: a label, a storage name, a prefix and a suffix, a default value, a width, a visibility and a tooltip."""
    def __init__(self, *, ui_name: str, name: str | None = None, prefix: str | None = None, suffix: str | None = None, default: Any = None, flex: int | None = None, visible: VisibleType = True, description: str | None = None) -> None: ...
    @property
    @abstractmethod
    def _type(self) -> str: ...
    @classmethod
    def _handle_visible_constraint(cls, constraint: VisibleType, params: Munch, dynamic_array_name: str | None = None, *, entity_id: int, entity_name: str, workspace_id: int) -> tuple[Optional[Union[bool, list[bool]]], Optional[dict[str, Any]]]: ...
    @classmethod
    def _get_visibility(cls, visible: VisibleType, params: Munch, dynamic_array_name: Optional[str], *, entity_id: int, entity_name: str, workspace_id: int) -> Union[bool, list[bool]]: ...
    @staticmethod
    def _get_valid_visible_evaluation(operand: VisibleType, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int) -> Union[bool, list[bool]]: ...
    @classmethod
    def _get_min_max(cls, constraint: Optional[MinMaxType], params: Munch, dynamic_array_name: str | None = None, *, entity_id: int, entity_name: str, workspace_id: int) -> Optional[Union[float, list[Optional[float]]]]: ...
    @staticmethod
    def _get_valid_min_max_evaluation(operand: Union[Lookup, FunctionLookup, RowLookup, _Callback], params: Munch, *, entity_id: int, entity_name: str, workspace_id: int) -> Optional[float]: ...
    @abstractmethod
    def _generate_entity_type(self, name: str, *, view_methods: Mapping[str, Any] | None = None, settings: Optional[_EntityTypeSettings] = None) -> dict[str, Any]: ...
    @abstractmethod
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, dynamic_array_name: str | None = None) -> dict[str, Union[dict[str, Any], list[Any]]]: ...
    def _default_generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, dynamic_array_name: str | None = None) -> dict[str, Any]: ...

class ColorField(Field):
    """A colour input. Its parameter holds a Color, or None when empty."""
    _type: ClassVar[str]
    def __init__(self, ui_name: str, name: str | None = None, *, default: Color | None = None, flex: int | None = None, visible: VisibleType = True, description: str | None = None) -> None:
        """ui_name: label of the field shown in the user interface.
        name: position of the value in the stored parameters; 'name' and 'filename' are reserved.
        default: value filled in as the initial input.
        flex: width of the field on a scale of 0 to 100 (standard width 33).
        visible: a boolean, or a constraint when the visibility depends on other input fields.
        description: tooltip text shown on hover, at most 200 characters.
        """
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, dynamic_array_name: str | None = None) -> dict[str, Any]: ...
    @staticmethod
    def _serialize_param(value: Color) -> dict[str, int]:
        """The stored form of a colour: its components under "r", "g" and "b"."""
    @staticmethod
    def _deserialize_param(value: Any, **kwargs: Any) -> Optional[Color]:
        """The colour of a stored mapping of exactly "r", "g" and "b"; None for anything else, including components that make no colour."""

class DateField(Field):
    """A date input. Its parameter holds a datetime.date, or None when empty."""
    _type: ClassVar[str]
    def __init__(self, ui_name: str, name: str | None = None, *, default: datetime.date | None = None, flex: int | None = None, visible: VisibleType = True, description: str | None = None) -> None:
        """ui_name: label of the field shown in the user interface.
        name: position of the value in the stored parameters; 'name' and 'filename' are reserved.
        default: value filled in as the initial input.
        flex: width of the field on a scale of 0 to 100 (standard width 33).
        visible: a boolean, or a constraint when the visibility depends on other input fields.
        description: tooltip text shown on hover, at most 200 characters.
        """
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, dynamic_array_name: str | None = None) -> dict[str, Any]: ...
    @staticmethod
    def _serialize_param(value: datetime.date) -> str:
        """The stored form of a date: its ISO 8601 text."""
    @staticmethod
    def _deserialize_param(value: Any, **kwargs: Any) -> Optional[datetime.date]:
        """The date of a stored text of the form year-month-day; None for None and for text that is no date in that form."""

class NumberField(Field):
    """A numeric input with spinner buttons, optional bounds and number of decimals, shown as an input box or as a slider. Its parameter holds an integer or a float, or None when empty."""
    _type: ClassVar[str]
    def __init__(self, ui_name: str, name: str | None = None, prefix: str | None = None, *, suffix: str | None = None, default: float | None = None, step: float | None = None, min: MinMaxType | None = None, max: MinMaxType | None = None, num_decimals: int | None = None, visible: VisibleType = True, flex: int | None = None, variant: Literal['standard', 'slider'] | None = 'standard', description: str | None = None) -> None:
        """ui_name: label of the field shown in the user interface.
        name: position of the value in the stored parameters; 'name' and 'filename' are reserved.
        prefix: text in front of the label, such as a currency sign (not yet effective for input fields).
        suffix: text behind the label, such as a unit.
        default: value filled in as the initial input.
        flex: width of the field on a scale of 0 to 100 (standard width 33).
        visible: a boolean, or a constraint when the visibility depends on other input fields.
        description: tooltip text shown on hover, at most 200 characters.
        step: increment of the spinner buttons; with fixed bounds it must divide their range.
        min: lower bound: a number, a Lookup, FunctionLookup or RowLookup, or a callback.
        max: upper bound, of the same kinds as min.
        num_decimals: number of decimals shown.
        variant: 'standard' (an input box) or 'slider' (which needs fixed bounds).
        """
    def _validate_parameters(self) -> None: ...
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, dynamic_array_name: str | None = None) -> dict[str, Union[dict[str, Any], list[Any]]]: ...
    def _handle_min_max_constraint(self, params: Munch, dynamic_array_name: str | None = None, *, origin: Literal['min', 'max'], entity_id: int, entity_name: str, workspace_id: int) -> tuple[Optional[Union[float, list[Optional[float]]]], Optional[dict[str, Any]]]: ...
    def _handle_min_constraint(self, params: Munch, dynamic_array_name: str | None = None, *, entity_id: int, entity_name: str, workspace_id: int) -> tuple[Optional[Union[float, list[Optional[float]]]], Optional[dict[str, Any]]]: ...
    def _handle_max_constraint(self, params: Munch, dynamic_array_name: str | None = None, *, entity_id: int, entity_name: str, workspace_id: int) -> tuple[Optional[Union[float, list[Optional[float]]]], Optional[dict[str, Any]]]: ...

class IntegerField(NumberField):
    """A whole-number input. Its parameter holds an integer, or None when empty."""
    _type: ClassVar[str]
    def __init__(self, ui_name: str, name: str | None = None, prefix: str | None = None, *, suffix: str | None = None, default: int | None = None, step: int | None = None, min: MinMaxType | None = None, max: MinMaxType | None = None, visible: VisibleType = True, flex: int | None = None, description: str | None = None) -> None:
        """ui_name: label of the field shown in the user interface.
        name: position of the value in the stored parameters; 'name' and 'filename' are reserved.
        prefix: text in front of the label, such as a currency sign (not yet effective for input fields).
        suffix: text behind the label, such as a unit.
        default: value filled in as the initial input.
        flex: width of the field on a scale of 0 to 100 (standard width 33).
        visible: a boolean, or a constraint when the visibility depends on other input fields.
        description: tooltip text shown on hover, at most 200 characters.
        """

class TextField(Field):
    """A single-line text input. Its parameter holds a text, the empty text when empty."""
    _type: ClassVar[str]
    def __init__(self, ui_name: str, name: str | None = None, prefix: str | None = None, *, suffix: str | None = None, default: str | None = None, visible: VisibleType = True, flex: int | None = None, description: str | None = None) -> None:
        """ui_name: label of the field shown in the user interface.
        name: position of the value in the stored parameters; 'name' and 'filename' are reserved.
        prefix: text in front of the label, such as a currency sign (not yet effective for input fields).
        suffix: text behind the label, such as a unit.
        default: value filled in as the initial input.
        flex: width of the field on a scale of 0 to 100 (standard width 33).
        visible: a boolean, or a constraint when the visibility depends on other input fields.
        description: tooltip text shown on hover, at most 200 characters.
        """
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, dynamic_array_name: str | None = None) -> dict[str, Any]: ...

class OutputField:
    """A read-only field that presents a value: a constant, the value of another field through a Lookup, a FunctionLookup of several fields, or the result of a callback that receives the params and the request context as keyword arguments. Output fields are not present in the params."""
    _type: ClassVar[str]
    def __init__(self, ui_name: str, *, value: ValueType | None = None, prefix: str | None = None, suffix: str | None = None, visible: VisibleType = True, flex: int | None = None, description: str | None = None) -> None:
        """ui_name: label shown in the interface.
        value: the value presented: a constant, a Lookup, a FunctionLookup or a callback.
        prefix: text shown in front of the label, such as a currency sign.
        suffix: text shown behind the label, such as a unit.
        visible: whether the field is shown; may depend on other fields.
        flex: width of the field in the form, 0 to 100.
        description: tooltip text shown on hover, at most 200 characters.
        """
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, dynamic_array_name: str | None = None) -> dict[str, Any]: ...
    def _handle_value(self, params: Munch, dynamic_array_name: str | None = None, *, entity_id: int, entity_name: str, workspace_id: int) -> tuple[Any, Optional[dict[str, Any]]]: ...

class LineBreak:
    """Forces the fields that follow it onto the next row, to give the editor a cleaner look."""
    _type: ClassVar[str]
    def __init__(self) -> None: ...
    def _generate_entity_type(self, *args: Any, **kwargs: Any) -> dict[str, Any]: ...
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, dynamic_array_name: str | None = None) -> dict[str, Any]: ...

class BooleanField(Field):
    """An on/off toggle. Its parameter holds False or True."""
    _type: ClassVar[str]
    def __init__(self, ui_name: str, name: str | None = None, *, default: bool | None = None, visible: VisibleType = True, flex: int | None = None, always_available: bool = False, description: str | None = None) -> None:
        """ui_name: label of the field shown in the user interface.
        name: position of the value in the stored parameters; 'name' and 'filename' are reserved.
        default: value filled in as the initial input.
        flex: width of the field on a scale of 0 to 100 (standard width 33).
        visible: a boolean, or a constraint when the visibility depends on other input fields.
        description: tooltip text shown on hover, at most 200 characters.
        """
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, dynamic_array_name: str | None = None) -> dict[str, Any]: ...

ToggleButton = BooleanField

class _SelectField(Field, ABC):
    """Base-class for fields with distinct choices. """
    def __init__(self, *, ui_name: str, name: Optional[str], prefix: Optional[str], suffix: Optional[str], options: Union[list[Union[float, str, OptionListElement]], _Callback], default: Optional[Union[Sequence[Union[float, str]], float, str]], flex: Optional[int], visible: VisibleType, multiple: bool = True, description: str | None = None) -> None:
        """multiple: whether several options can be selected.
        The other parameters are those of the option fields.
        """
    @property
    @abstractmethod
    def _type(self) -> str:
        """The type name of the field as the interface needs it."""
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, dynamic_array_name: str | None = None) -> dict[str, Any]: ...
    @staticmethod
    def _sanitize_and_check_options(options: list[Union[float, str, OptionListElement]], field_name: str = '') -> list[OptionListElement]:
        """The options as OptionListElement objects. Of options with equal values only the first remains; the others, and options that cannot be elements, are dropped with a warning. Options that mix numbers and texts give a warning."""
    def _handle_options_constraint(self, params: Munch, dynamic_array_name: str | None = None, *, entity_id: int, entity_name: str, workspace_id: int) -> tuple[Union[list[dict[str, Any]], list[list[dict[str, Any]]]], Optional[dict[str, Any]]]: ...

class OptionField(_SelectField):
    """Presents a list of options from which the user selects one, as a dropdown list or as radio buttons. For a selection of several options use MultiSelectField; to store a value that differs from the label shown, give the options as OptionListElement objects.

    With autoselect_single_option the only option is selected automatically whenever exactly one is offered, for fixed and for dynamic options. With dynamic options that can shrink to one, the selected option may then change without the user being aware of it.
    """
    _type: ClassVar[str]
    @overload
    def __init__(self, ui_name: str, options: list[_OptionT], name: str | None = None, prefix: str | None = None, suffix: str | None = None, default: Union[float, str] | None = None, visible: VisibleType = True, flex: int | None = None, *, description: str | None = None, variant: Literal['standard', 'radio', 'radio-inline'] = 'standard', autoselect_single_option: bool = False) -> None:
        """ui_name: label shown in the interface.
        options: a list of numbers, texts or OptionListElement objects, or a callable that returns such a list for the current parameter values (dynamic options).
        name: position of the parameter in the stored params.
        prefix: text shown in front of the label, such as a currency sign.
        suffix: text shown behind the label, such as a unit.
        default: the selection when the form opens.
        visible: whether the field is shown; may depend on other fields.
        flex: width of the field in the form, 0 to 100.
        description: tooltip text shown on hover, at most 200 characters.
        variant: 'standard' (dropdown list), 'radio' (radio buttons one below the other) or 'radio-inline' (radio buttons side by side); the radio variants are ignored in a Table.
        autoselect_single_option: True to select the only option automatically whenever exactly one is offered.
        """
    @overload
    def __init__(self, ui_name: str, options: Union[list[Union[float, str, OptionListElement]], _Callback], name: str | None = None, prefix: str | None = None, suffix: str | None = None, default: Union[float, str] | None = None, visible: VisibleType = True, flex: int | None = None, *, description: str | None = None, variant: Literal['standard', 'radio', 'radio-inline'] = 'standard', autoselect_single_option: bool = False) -> None:
        """ui_name: label shown in the interface.
        options: a list of numbers, texts or OptionListElement objects, or a callable that returns such a list for the current parameter values (dynamic options).
        name: position of the parameter in the stored params.
        prefix: text shown in front of the label, such as a currency sign.
        suffix: text shown behind the label, such as a unit.
        default: the selection when the form opens.
        visible: whether the field is shown; may depend on other fields.
        flex: width of the field in the form, 0 to 100.
        description: tooltip text shown on hover, at most 200 characters.
        variant: 'standard' (dropdown list), 'radio' (radio buttons one below the other) or 'radio-inline' (radio buttons side by side); the radio variants are ignored in a Table.
        autoselect_single_option: True to select the only option automatically whenever exactly one is offered.
        """
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...

class MultiSelectField(_SelectField):
    """Presents a dropdown list in which several options can be selected; a single option is not selected automatically. Options given as OptionListElement objects store their values, not their labels. Its parameter holds the list of selected values."""
    _type: ClassVar[str]
    @overload
    def __init__(self, ui_name: str, options: list[_OptionT], name: str | None = None, prefix: str | None = None, suffix: str | None = None, default: Sequence[Union[float, str]] | None = None, visible: VisibleType = True, flex: int | None = None, *, description: str | None = None) -> None:
        """ui_name: label shown in the interface.
        options: a list of numbers, texts or OptionListElement objects, or a callable that returns such a list for the current parameter values (dynamic options).
        name: position of the parameter in the stored params.
        prefix: text shown in front of the label, such as a currency sign.
        suffix: text shown behind the label, such as a unit.
        default: the selection when the form opens.
        visible: whether the field is shown; may depend on other fields.
        flex: width of the field in the form, 0 to 100.
        description: tooltip text shown on hover, at most 200 characters.
        """
    @overload
    def __init__(self, ui_name: str, options: Union[list[Union[float, str, OptionListElement]], _Callback], name: str | None = None, prefix: str | None = None, suffix: str | None = None, default: Sequence[Union[float, str]] | None = None, visible: VisibleType = True, flex: int | None = None, *, description: str | None = None) -> None:
        """ui_name: label shown in the interface.
        options: a list of numbers, texts or OptionListElement objects, or a callable that returns such a list for the current parameter values (dynamic options).
        name: position of the parameter in the stored params.
        prefix: text shown in front of the label, such as a currency sign.
        suffix: text shown behind the label, such as a unit.
        default: the selection when the form opens.
        visible: whether the field is shown; may depend on other fields.
        flex: width of the field in the form, 0 to 100.
        description: tooltip text shown on hover, at most 200 characters.
        """

MultipleSelectField = MultiSelectField

class AutocompleteField(_SelectField):
    """Works as OptionField, except that the user can type to search for an option and that a single option is not preselected. Options given as OptionListElement objects store their values, not their labels."""
    _type: ClassVar[str]
    @overload
    def __init__(self, ui_name: str, options: list[_OptionT], name: str | None = None, prefix: str | None = None, suffix: str | None = None, default: Union[float, str] | None = None, visible: VisibleType = True, flex: int | None = None, *, description: str | None = None) -> None:
        """ui_name: label shown in the interface.
        options: a list of numbers, texts or OptionListElement objects, or a callable that returns such a list for the current parameter values (dynamic options).
        name: position of the parameter in the stored params.
        prefix: text shown in front of the label, such as a currency sign.
        suffix: text shown behind the label, such as a unit.
        default: the selection when the form opens.
        visible: whether the field is shown; may depend on other fields.
        flex: width of the field in the form, 0 to 100.
        description: tooltip text shown on hover, at most 200 characters.
        """
    @overload
    def __init__(self, ui_name: str, options: Union[list[Union[float, str, OptionListElement]], _Callback], name: str | None = None, prefix: str | None = None, suffix: str | None = None, default: Union[float, str] | None = None, visible: VisibleType = True, flex: int | None = None, *, description: str | None = None) -> None:
        """ui_name: label shown in the interface.
        options: a list of numbers, texts or OptionListElement objects, or a callable that returns such a list for the current parameter values (dynamic options).
        name: position of the parameter in the stored params.
        prefix: text shown in front of the label, such as a currency sign.
        suffix: text shown behind the label, such as a unit.
        default: the selection when the form opens.
        visible: whether the field is shown; may depend on other fields.
        flex: width of the field in the form, 0 to 100.
        description: tooltip text shown on hover, at most 200 characters.
        """

class _EntityField(Field, ABC):
    """Base class of the fields that select entities of the platform."""
    def __init__(self, *, ui_name: str, name: str | None = None, visible: VisibleType = True, flex: int | None = None, entity_type_names: Sequence[str] | None = None, description: str | None = None) -> None:
        """ui_name: label shown in the interface.
        entity_type_names: the user can select only entities of the types in this list.
        name: position of the parameter in the stored params.
        visible: whether the field is shown; may depend on other fields.
        flex: width of the field, 0 to 100.
        description: tooltip text, at most 200 characters.
        """
    @property
    @abstractmethod
    def _type(self) -> str:
        """Type of select field required for frontend."""
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, dynamic_array_name: str | None = None) -> dict[str, Any]: ...

class _EntitySelectField(_EntityField, ABC):
    """Base class of the fields whose value is one entity."""
    @property
    @abstractmethod
    def _type(self) -> str:
        """Type of select field required for frontend."""
    @staticmethod
    def _serialize_param(value: Entity) -> int:
        """The stored form of an entity: its id."""
    @staticmethod
    def _deserialize_param(value: Any, *, workspace_id: int | None = None, api: _API | None = None, **__: Any) -> Optional[Entity]:
        """The entity of a stored id, as a handle that requests nothing until it is used; None for None."""

class EntityOptionField(_EntitySelectField):
    """Field to select any entity of the given type or types; a single candidate is not selected automatically. Its parameter holds the selected Entity, or None."""
    _type: ClassVar[str]
    def __init__(self, ui_name: str, entity_type_names: Sequence[str], *, name: str | None = None, visible: VisibleType = True, flex: int | None = None, description: str | None = None) -> None:
        """ui_name: label shown in the interface.
        entity_type_names: the user can select only entities of the types in this list.
        name: position of the parameter in the stored params.
        visible: whether the field is shown; may depend on other fields.
        flex: width of the field, 0 to 100.
        description: tooltip text, at most 200 characters.
        """
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...

class _EntityOptionField(_EntitySelectField, ABC):
    """Base class of the child and sibling single-entity fields."""
    @property
    @abstractmethod
    def _type(self) -> str:
        """Type of select field required for frontend."""
    def __init__(self, ui_name: str, name: str | None = None, visible: VisibleType = True, flex: int | None = None, *, entity_type_names: Sequence[str] | None = None, description: str | None = None) -> None:
        """ui_name: label shown in the interface.
        entity_type_names: the user can select only entities of the types in this list.
        name: position of the parameter in the stored params.
        visible: whether the field is shown; may depend on other fields.
        flex: width of the field, 0 to 100.
        description: tooltip text, at most 200 characters.
        """
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...

class ChildEntityOptionField(_EntityOptionField):
    """Field to select a child entity of the given type or types (all types when none are given); a single candidate is not selected automatically. Its parameter holds the selected Entity, or None."""
    _type: ClassVar[str]

class SiblingEntityOptionField(_EntityOptionField):
    """Field to select a sibling entity of the given type or types (all types when none are given); a single candidate is not selected automatically. Its parameter holds the selected Entity, or None."""
    _type: ClassVar[str]

class _EntityMultiField(_EntityField, ABC):
    """Base class of the fields whose value is a list of entities."""
    @property
    @abstractmethod
    def _type(self) -> str:
        """Type of select field required for frontend."""
    @staticmethod
    def _serialize_param(value: Sequence[Entity]) -> list[int]:
        """The stored form of a list of entities: their ids, in order."""
    @staticmethod
    def _deserialize_param(value: Any, *, workspace_id: int | None = None, api: _API | None = None, **__: Any) -> list[Entity]:
        """The entities of a stored list of ids, in order, as handles that request nothing until they are used."""

class _EntityMultiSelectField(_EntityMultiField, ABC):
    """Base class of the child and sibling multi-entity fields."""
    @property
    @abstractmethod
    def _type(self) -> str:
        """Type of select field required for frontend."""
    def __init__(self, ui_name: str, name: str | None = None, visible: VisibleType = True, flex: int | None = None, *, entity_type_names: Sequence[str] | None = None, description: str | None = None) -> None:
        """ui_name: label shown in the interface.
        entity_type_names: the user can select only entities of the types in this list.
        name: position of the parameter in the stored params.
        visible: whether the field is shown; may depend on other fields.
        flex: width of the field, 0 to 100.
        description: tooltip text, at most 200 characters.
        """
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...

class EntityMultiSelectField(_EntityMultiField):
    """Field to select zero or more entities of the given type or types. Its parameter holds the list of selected Entity objects, an empty list when nothing is selected."""
    _type: ClassVar[str]
    def __init__(self, ui_name: str, entity_type_names: Sequence[str], *, name: str | None = None, visible: VisibleType = True, flex: int | None = None, description: str | None = None) -> None:
        """ui_name: label shown in the interface.
        entity_type_names: the user can select only entities of the types in this list.
        name: position of the parameter in the stored params.
        visible: whether the field is shown; may depend on other fields.
        flex: width of the field, 0 to 100.
        description: tooltip text, at most 200 characters.
        """
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...

class ChildEntityMultiSelectField(_EntityMultiSelectField):
    """Field to select zero or more child entities of the given type or types (all types when none are given); the interface shows at most 5000 entities. Its parameter holds the list of selected Entity objects, an empty list when nothing is selected."""
    _type: ClassVar[str]

class ChildEntityManager(Field):
    """A manager in which the user creates, inspects and deletes child entities of one specific type."""
    _type: ClassVar[str]
    def __init__(self, entity_type_name: str, *, visible: VisibleType = True) -> None:
        """entity_type_name: the user can manage only entities of this type.
        visible: whether the manager is shown; may depend on other fields.
        """
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, dynamic_array_name: str | None = None) -> dict[str, Any]: ...

class SiblingEntityMultiSelectField(_EntityMultiSelectField):
    """Field to select zero or more sibling entities of the given type or types (all types when none are given); the interface shows at most 5000 entities. Its parameter holds the list of selected Entity objects, an empty list when nothing is selected."""
    _type: ClassVar[str]

class _FileField(Field, ABC):
    """Base class of the upload fields."""
    def __init__(self, ui_name: str, file_types: Sequence[str] | None = None, *, max_size: int | None = None, name: str | None = None, visible: VisibleType = True, flex: int | None = None, description: str | None = None) -> None:
        """ui_name: label shown in the interface.
        file_types: optional restriction to these file extensions (each with its leading dot), compared without regard to case.
        max_size: optional largest file size in bytes.
        name: position of the parameter in the stored params.
        visible: whether the field is shown; may depend on other fields.
        flex: width of the field, 0 to 100.
        description: tooltip text, at most 200 characters.
        """
    @property
    @abstractmethod
    def _type(self) -> str:
        """The type name of the field as the interface needs it."""
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, dynamic_array_name: str | None = None) -> dict[str, Any]: ...

class FileField(_FileField):
    """Lets the user upload one file. Its parameter holds the uploaded file as a FileResource, or None."""
    _type: ClassVar[str]
    @staticmethod
    def _serialize_param(value: FileResource) -> int:
        """The stored form of an uploaded file: its source id."""
    @staticmethod
    def _deserialize_param(value: Any, *, workspace_id: int | None = None, api: _API | None = None, **__: Any) -> Optional[FileResource]:
        """The uploaded file of a stored source id, as a handle that fetches nothing until the file or its name is read; None for None."""

class MultiFileField(_FileField):
    """Lets the user upload several files. Its parameter holds a list of FileResource objects."""
    _type: ClassVar[str]
    @staticmethod
    def _serialize_param(value: Sequence[FileResource]) -> list[int]:
        """The stored form of uploaded files: their source ids, in order."""
    @staticmethod
    def _deserialize_param(value: Any, *, workspace_id: int | None = None, api: _API | None = None, **__: Any) -> list[FileResource]:
        """The uploaded files of a stored list of source ids, in order."""

class _GeometryField(Field, ABC):
    """Base class of the fields whose value is selected in a geometry or IFC view."""
    def __init__(self, ui_name: str, *, name: str | None = None, default: Union[str, Sequence[str]] | None = None, visible: VisibleType = True, flex: int | None = None, description: str | None = None, view: str | None = None) -> None:
        """ui_name: label shown in the interface.
        name: position of the parameter in the stored params.
        default: value filled in as the default selection.
        visible: whether the field is shown; may depend on other fields.
        flex: width of the field in the form, 0 to 100.
        description: tooltip text shown on hover, at most 200 characters.
        view: name of the controller's view method to which the field is connected; None connects it to the first GeometryView or IFCView of the controller.
        """
    @property
    @abstractmethod
    def _type(self) -> str:
        """The type of selection field that the front end requires."""
    def _validate(self, name: str, *, view_methods: Mapping[str, Any]) -> None:
        """Checks that the connected view, when one is named, is among the controller's view methods."""
    def _generate_entity_type(self, name: str, *, view_methods: Mapping[str, Any] | None = None, **__: Any) -> dict[str, Any]: ...
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, dynamic_array_name: str | None = None) -> dict[str, Any]: ...

class GeometrySelectField(_GeometryField):
    """Lets the user select one geometry object in a view. Its parameter holds the object's identifying text, or None when nothing is selected."""
    _type: ClassVar[str]

class GeometryMultiSelectField(_GeometryField):
    """Lets the user select several geometry objects in a view. Its parameter holds the list of the objects' identifying texts."""
    _type: ClassVar[str]
    def __init__(self, ui_name: str, *, name: str | None = None, default: Sequence[str] | None = None, visible: VisibleType = True, flex: int | None = None, description: str | None = None, view: str | None = None, min_select: int = 1, max_select: int | None = None) -> None:
        """ui_name: label shown in the interface.
        name: position of the parameter in the stored params.
        default: value filled in as the default selection.
        visible: whether the field is shown; may depend on other fields.
        flex: width of the field in the form, 0 to 100.
        description: tooltip text shown on hover, at most 200 characters.
        view: name of the controller's view method to which the field is connected; None connects it to the first GeometryView or IFCView of the controller.
        min_select: minimum number of objects that the user must select.
        max_select: maximum number of objects that the user may select; None sets no maximum.
        """
    def _generate_entity_type(self, name: str, *, view_methods: Mapping[str, Any] | None = None, **__: Any) -> dict[str, Any]: ...

class Table(Field, _AttrGroup):
    """An input field whose value is a list of rows over a fixed set of columns.

    The columns are the fields assigned as attributes of the table: TextField, NumberField (without minimum or maximum), IntegerField, BooleanField, OptionField and AutocompleteField. A field inside a table takes no default and no constraints. A table cannot be nested inside a table, and a dynamic array cannot be nested inside a table. The default content is a list of mappings, one per row, keyed by the column attribute names.
    """
    _type: ClassVar[str]
    _SUPPORTED_FIELDS: ClassVar[set[type[Field]]]
    def __init__(self, ui_name: str, name: str | None = None, *, default: Sequence[dict[str, Any]] | None = None, visible: VisibleType = True, description: str | None = None) -> None:
        """See the field base for the parameters. The table's value is a list of mappings, one per row, keyed by the column attribute names; the empty list when there are no rows. An empty cell holds the column field's empty value."""
    def _validate_column(self, field_name: str) -> None: ...
    def _generate_entity_type(self, name: str, *, view_methods: Mapping[str, Any] | None = None, settings: Optional[_EntityTypeSettings] = None) -> dict[str, Any]: ...
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, dynamic_array_name: str | None = None) -> dict[str, Any]: ...

TableInput = Table

class _GeoField(Field):
    """Base class of the geographic fields."""
    @abstractmethod
    def __init__(self, ui_name: str, *, name: str | None = None, default: Union[GeoPoint, GeoPolyline, GeoPolygon, Sequence[GeoPoint], Sequence[GeoPolyline], Sequence[GeoPolygon]] | None = None, visible: VisibleType = True, description: str | None = None) -> None:
        """ui_name: label shown in the interface.
        name: position of the parameter in the stored params.
        default: value filled in by default.
        visible: whether the field is shown; may depend on other fields.
        description: tooltip text shown on hover, at most 200 characters.
        """
    @property
    @abstractmethod
    def _type(self) -> str:
        """Type of select field required for frontend."""
    @staticmethod
    def _serialize_param(value: Any) -> Optional[Union[dict[str, Any], list[Any]]]: ...
    @staticmethod
    def _deserialize_param(value: Any, **__: Any) -> Any: ...
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, dynamic_array_name: str | None = None) -> dict[str, Any]: ...

class GeoPointField(_GeoField):
    """Lets the user select one geographical location on a map view or GeoJSON view."""
    _type: ClassVar[str]
    def __init__(self, ui_name: str, *, name: str | None = None, default: GeoPoint | None = None, visible: VisibleType = True, description: str | None = None) -> None:
        """ui_name: label shown in the interface.
        name: position of the parameter in the stored params.
        default: value filled in by default.
        visible: whether the field is shown; may depend on other fields.
        description: tooltip text shown on hover, at most 200 characters.
        """
    @staticmethod
    def _serialize_param(value: GeoPoint) -> dict[str, Any]:
        """The stored form of the value."""
    @staticmethod
    def _deserialize_param(value: Any, **__: Any) -> Optional[GeoPoint]:
        """The value of its stored form."""

class GeoPolylineField(_GeoField):
    """Lets the user draw one geographical (poly)line on a map view or GeoJSON view."""
    _type: ClassVar[str]
    def __init__(self, ui_name: str, *, name: str | None = None, default: GeoPolyline | None = None, visible: VisibleType = True, description: str | None = None) -> None:
        """ui_name: label shown in the interface.
        name: position of the parameter in the stored params.
        default: value filled in by default.
        visible: whether the field is shown; may depend on other fields.
        description: tooltip text shown on hover, at most 200 characters.
        """
    @staticmethod
    def _serialize_param(value: GeoPolyline) -> list[dict[str, Any]]:
        """The stored form of the value."""
    @staticmethod
    def _deserialize_param(value: Any, **__: Any) -> Optional[GeoPolyline]:
        """The value of its stored form."""

class GeoPolygonField(_GeoField):
    """Lets the user draw one geographical polygon on a map view or GeoJSON view."""
    _type: ClassVar[str]
    def __init__(self, ui_name: str, *, name: str | None = None, default: GeoPolygon | None = None, visible: VisibleType = True, description: str | None = None) -> None:
        """ui_name: label shown in the interface.
        name: position of the parameter in the stored params.
        default: value filled in by default.
        visible: whether the field is shown; may depend on other fields.
        description: tooltip text shown on hover, at most 200 characters.
        """
    @staticmethod
    def _serialize_param(value: GeoPolygon) -> list[dict[str, Any]]:
        """The stored form of the value."""
    @staticmethod
    def _deserialize_param(value: Any, **__: Any) -> Optional[GeoPolygon]:
        """The value of its stored form."""

class _GeoMultiField(_GeoField):
    """Base class of the geographic fields whose value is a list of shapes."""
    @abstractmethod
    def __init__(self, ui_name: str, *, name: str | None = None, default: Union[Sequence[GeoPoint], Sequence[GeoPolyline], Sequence[GeoPolygon]] | None = None, visible: VisibleType = True, description: str | None = None) -> None:
        """ui_name: label shown in the interface.
        name: position of the parameter in the stored params.
        default: value filled in by default.
        visible: whether the field is shown; may depend on other fields.
        description: tooltip text shown on hover, at most 200 characters.
        """
    @property
    @abstractmethod
    def _type(self) -> str:
        """Type of select field required for frontend."""

class _GeoMultiPointField(_GeoMultiField):
    """Lets the user select several geographical locations on a map view or GeoJSON view."""
    _type: ClassVar[str]
    def __init__(self, ui_name: str, *, name: str | None = None, default: Sequence[GeoPoint] | None = None, visible: VisibleType = True, description: str | None = None) -> None:
        """ui_name: label shown in the interface.
        name: position of the parameter in the stored params.
        default: value filled in by default.
        visible: whether the field is shown; may depend on other fields.
        description: tooltip text shown on hover, at most 200 characters.
        """
    @staticmethod
    def _serialize_param(value: Sequence[GeoPoint]) -> list[dict[str, Any]]:
        """The stored form of the value."""
    @staticmethod
    def _deserialize_param(value: Any, **__: Any) -> list[GeoPoint]:
        """The value of its stored form."""

class _GeoMultiPolylineField(_GeoMultiField):
    """Lets the user draw several (poly)lines on a map view or GeoJSON view."""
    _type: ClassVar[str]
    def __init__(self, ui_name: str, *, name: str | None = None, default: Sequence[GeoPolyline] | None = None, visible: VisibleType = True, description: str | None = None) -> None:
        """ui_name: label shown in the interface.
        name: position of the parameter in the stored params.
        default: value filled in by default.
        visible: whether the field is shown; may depend on other fields.
        description: tooltip text shown on hover, at most 200 characters.
        """
    @staticmethod
    def _serialize_param(value: Sequence[GeoPolyline]) -> list[list[dict[str, Any]]]:
        """The stored form of the value."""
    @staticmethod
    def _deserialize_param(value: Any, **__: Any) -> list[GeoPolyline]:
        """The value of its stored form."""

class _GeoMultiPolygonField(_GeoMultiField):
    """Lets the user draw several polygons on a map view or GeoJSON view."""
    _type: ClassVar[str]
    def __init__(self, ui_name: str, *, name: str | None = None, default: Sequence[GeoPolygon] | None = None, visible: VisibleType = True, description: str | None = None) -> None:
        """ui_name: label shown in the interface.
        name: position of the parameter in the stored params.
        default: value filled in by default.
        visible: whether the field is shown; may depend on other fields.
        description: tooltip text shown on hover, at most 200 characters.
        """
    @staticmethod
    def _serialize_param(value: Sequence[GeoPolygon]) -> list[list[dict[str, Any]]]:
        """The stored form of the value."""
    @staticmethod
    def _deserialize_param(value: Any, **__: Any) -> list[GeoPolygon]:
        """The value of its stored form."""

class TextAreaField(Field):
    """Multiple lines textual input. For one line use TextField."""
    _type: ClassVar[str]
    def __init__(self, ui_name: str, name: str | None = None, default: str | None = None, visible: VisibleType = True, flex: int = 100, *, description: str | None = None) -> None:
        """ui_name: label of the field shown in the user interface.
        name: position of the value in the stored parameters; 'name' and 'filename' are reserved.
        default: value filled in as the initial input.
        flex: width of the field on a scale of 0 to 100 (standard width 33).
        visible: a boolean, or a constraint when the visibility depends on other input fields.
        description: tooltip text shown on hover, at most 200 characters.
        """
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, dynamic_array_name: str | None = None) -> dict[str, Any]: ...

TextAreaInput = TextAreaField

class Text(Field):
    """Displays a static text of at most 1800 characters; the text is not included in the params."""
    _type: ClassVar[str]
    def __init__(self, value: str, *, visible: VisibleType = True, flex: int = 100) -> None:
        """value: the text to be shown, at most 1800 characters.
        visible: whether the text is shown; may depend on other fields.
        flex: width of the text in the form, 0 to 100.
        """
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, dynamic_array_name: str | None = None) -> dict[str, Any]: ...

class Image(Field):
    """Displays a static image from the app's assets directory."""
    _type: ClassVar[str]
    def __init__(self, path: str, *, align: Literal['left', 'center', 'right'] = 'center', caption: str | None = None, flex: int = 100, max_width: int | None = None, visible: VisibleType = True) -> None:
        """path: path of the image relative to the app's assets directory; the platform resolves it.
        align: alignment of the image: 'left', 'center' or 'right'.
        caption: caption under the image, at most 200 characters.
        flex: width of the image as a percentage of the width of the form.
        max_width: maximum width in pixels, so that a small image is not stretched until it looks pixelated.
        visible: whether the image is shown; may depend on other fields.
        """
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, dynamic_array_name: str | None = None) -> dict[str, Any]: ...

class Chat(_ActionButton):
    """A chat element in the form, for instance for a conversation with a large language model, whose controller method answers the conversation. The element's parameter holds a ChatConversation.

    This is a beta feature.
    """
    _type: ClassVar[str]
    def __init__(self, ui_name: str, method: str, *, first_message: str | None = None, placeholder: str | None = None, flex: int | None = None, visible: VisibleType = True) -> None:
        """ui_name: label shown in the user interface.
        method: name of the controller method that answers the chat.
        first_message: first message shown in the chat; None for the default message.
        placeholder: placeholder text of the prompt; None for the default text.
        flex: width as a percentage of the form, 0 to 100.
        visible: visibility of the element: a boolean, or a constraint when it depends on other input fields.
        """
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...
    @staticmethod
    def _serialize_param(value: ChatConversation) -> int:
        """The stored form of a conversation: the id of its latest exchange."""
    @staticmethod
    def _deserialize_param(value: Any, *, workspace_id: int | None = None, entity_id: int | None = None, api: _API | None = None) -> Optional[ChatConversation]:
        """The conversation of the entity whose latest exchange has the stored id, through `api` (a client of the running job when None); nothing is fetched until its messages are read."""

class AutodeskFileField(Field):
    """Lets the user choose a file in Autodesk cloud storage through an Autodesk OAuth2 integration of the app. Its parameter holds the chosen file as an AutodeskFile, or None."""
    _type: ClassVar[str]
    def __init__(self, ui_name: str, oauth2_integration: str, *, file_types: Sequence[str] | None = None, name: str | None = None, visible: VisibleType = True, flex: int | None = None, description: str | None = None) -> None:
        """ui_name: label shown in the interface.
        oauth2_integration: name of the Autodesk OAuth2 integration to which the field is linked.
        file_types: optional restriction to these file extensions, compared without regard to case.
        name: position of the parameter in the stored params.
        visible: whether the field is shown; may depend on other fields.
        flex: width of the field, 0 to 100.
        description: tooltip text, at most 200 characters.
        """
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int, dynamic_array_name: str | None = None) -> dict[str, Any]: ...
    @staticmethod
    def _serialize_param(value: AutodeskFile) -> str:
        """The stored form of a file: its URL."""
    @staticmethod
    def _deserialize_param(value: Any, **__: Any) -> Optional[AutodeskFile]:
        """The file of a stored URL; None for None. Nothing is requested."""

class HiddenField:
    """Stores data in the parameters without showing it in the form.

    Do not store large amounts of data in it when that is not necessary: that makes the app slow and possibly unstable.
    """
    _type: ClassVar[str]
    def __init__(self, ui_name: str, name: str | None = None) -> None:
        """ui_name: user-defined name of the field.
        name: position of the value in the stored parameters.
        """
    def _generate_entity_type(self, name: str, **__: Any) -> dict[str, Any]: ...
    def _generate(self, name: str, *args: Any, **kwargs: Any) -> dict[str, Any]: ...

class OptionListElement:
    """One option of an option field: the value stored in the params when it is chosen, the label shown to the user (the value as text when no label is given) and its visibility."""
    def __init__(self, value: Union[float, str], label: str | None = None, visible: Union[bool, BoolOperator, Lookup, FunctionLookup] = True) -> None:
        """value: the identifier stored in the params when this option is chosen.
        label: the text shown to the user; without a label the value is shown, as text.
        visible: whether the option is offered; mostly given as a constraint.
        """
    @property
    def label(self) -> str:
        """The label shown to the user."""
    @property
    def value(self) -> Union[float, str]:
        """The value stored in the params."""
    def _is_visible(self, params: Union[dict[str, Any], Munch], *, entity_id: int = 1, entity_name: str = 'entity', workspace_id: int = 1) -> bool:
        """Whether the option is offered for these params. A visibility callback receives the request's entity and workspace; without them it sees entity 1 named 'entity' in workspace 1."""
    def _serialize(self, params: Union[dict[str, Any], Munch], *, entity_id: int = 1, entity_name: str = 'entity', workspace_id: int = 1) -> dict[str, Any]: ...
    def __eq__(self, other: object) -> bool: ...
    __hash__: ClassVar[None]  # type: ignore[assignment]

class Parametrization(metaclass=_OrderedClass):
    """The root of an app's input form. An app derives its form class from it; every class attribute whose name does not begin with an underscore is one element of the form (a tab, section, page, step, field, button or other element), in the order of definition. Values that the declarations need but that are no form elements belong outside the class or under names that begin with an underscore. Layouts nest at most three levels (tab, section, field).

    The editor shows the form on its input side, by default 40 percent of its width; a field's flex is a share of that side.
    """
    def __init__(self, *, width: int | None = None) -> None:
        """width: width of the input side as a percentage of the editor, an integer from 20 to 80; None leaves the editor's default of 40. A page's or step's own width takes precedence."""
    @staticmethod
    def _validate_field_name(parametrization: list[dict[str, Any]]) -> None: ...
    @staticmethod
    def _validate_field_types(parametrization: list[dict[str, Any]]) -> None: ...
    def _generate_entity_type(self, *, view_methods: Mapping[str, Any] | None = None, settings: Optional[_EntityTypeSettings] = None) -> list[dict[str, Any]]: ...
    def _generate(self, params: Munch, entity_id: int, entity_name: str, workspace_id: int) -> tuple[list[dict[str, Any]], list[dict[str, Any]]]: ...
    __fields__: ClassVar[tuple[str, ...]]

HadrelParametrization = Parametrization

class _Group(_AttrGroup):
    """Base class of the layout groups: a title, a description and a visibility, and the form elements assigned to the group as attributes, in assignment order."""
    def __init__(self, title: str, description: str | None = None, visible: Union[bool, BoolOperator, Lookup, FunctionLookup, _Callback] = True) -> None:
        """title: title shown in the interface.
        description: tooltip shown on hover, at most 200 characters.
        visible: visibility of the group; a constraint or callback when it depends on other input fields.
        """
    @property
    @abstractmethod
    def _type(self) -> str: ...
    @abstractmethod
    def _validate(self, name: str, *, view_methods: Mapping[str, Any]) -> None: ...
    def _generate_entity_type(self, name: str, *, view_methods: Mapping[str, Any] | None = None, settings: Optional[_EntityTypeSettings] = None) -> dict[str, Any]: ...
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int) -> dict[str, Union[dict[str, Any], list[Any]]]: ...

class Page(_Group):
    """A page groups input fields with the result views of the app's controller shown beside it: none, one or several. Each page can set its own width."""
    _type: ClassVar[str]
    def __init__(self, title: str, *, views: Union[str, Sequence[str]] | None = None, description: str | None = None, visible: Union[bool, BoolOperator, Lookup, FunctionLookup, _Callback] = True, width: int | None = None) -> None:
        """title: title shown in the interface.
        views: name of the view method shown on this page, or a sequence of such names.
        description: tooltip shown on hover, at most 200 characters.
        visible: visibility of the page; a constraint or callback when it depends on other input fields.
        width: width of the input side of this page as a percentage of the editor, an integer from 20 to 80; takes precedence over the form's width.
        """
    def _validate(self, name: str, *, view_methods: Mapping[str, Any]) -> None: ...
    def _generate_entity_type(self, name: str, *, view_methods: Mapping[str, Any] | None = None, settings: Optional[_EntityTypeSettings] = None) -> dict[str, Any]: ...

class Step(Page):
    """A page within a fixed order of steps, browsed with a previous and a next button. A disabled step is skipped; a callback can run when the user moves on to the next step, for instance to check the step's input and raise UserError to stop the user."""
    _type: ClassVar[str]
    def __init__(self, title: str, *, views: Union[str, Sequence[str]] | None = None, description: str | None = None, enabled: Union[bool, BoolOperator, Lookup, FunctionLookup, _Callback] = True, previous_label: str | None = None, next_label: str | None = None, on_next: _StepCallback | None = None, width: int | None = None) -> None:
        """title: title shown in the interface.
        views: name of the view method shown in this step, or a sequence of such names.
        description: tooltip shown on hover, at most 200 characters.
        enabled: whether the step is enabled; a constraint or callback when it depends on other input fields. A disabled step is skipped.
        previous_label: text of the previous button, at most 30 characters; ignored for the first step.
        next_label: text of the next button, at most 30 characters; ignored for the last step.
        on_next: callback run when the user moves to the next step.
        width: width of the input side of this step as a percentage of the editor, an integer from 20 to 80; takes precedence over the form's width.
        """
    def _generate_entity_type(self, name: str, *, view_methods: Mapping[str, Any] | None = None, settings: Optional[_EntityTypeSettings] = None) -> dict[str, Any]: ...
    def _generate(self, name: str, params: Munch, *, entity_id: int, entity_name: str, workspace_id: int) -> dict[str, Union[dict[str, Any], list[Any]]]: ...
    @classmethod
    def _handle_step_enabled_constraint(cls, constraint: Union[bool, BoolOperator, Lookup, FunctionLookup, _Callback], params: Munch, *, entity_id: int, entity_name: str, workspace_id: int) -> tuple[Optional[bool], Optional[dict[str, Any]]]: ...
    @staticmethod
    def _get_step_enabled(operand: Union[bool, BoolOperator, Lookup, FunctionLookup, _Callback], params: Munch, *, entity_id: int, entity_name: str, workspace_id: int) -> bool: ...

class Tab(_Group):
    """A tab of the form."""
    _type: ClassVar[str]
    def __init__(self, title: str, *, description: str | None = None, visible: Union[bool, BoolOperator, Lookup, FunctionLookup, _Callback] = True) -> None:
        """title: title shown in the interface.
        description: tooltip shown on hover, at most 200 characters.
        visible: visibility of the tab; a constraint or callback when it depends on other input fields.
        """
    def _validate(self, name: str, **__: Any) -> None: ...

class Section(_Group):
    """A collapsible section of the form."""
    _type: ClassVar[str]
    def __init__(self, title: str, *, description: str | None = None, initially_expanded: Optional[bool] = None, visible: Union[bool, BoolOperator, Lookup, FunctionLookup, _Callback] = True) -> None:
        """title: title shown in the interface.
        description: tooltip shown on hover, at most 200 characters.
        initially_expanded: whether the section is expanded when the editor is entered; None: the section sets no expansion of its own.
        visible: visibility of the section; a constraint or callback when it depends on other input fields.
        """
    def _validate(self, name: str, **__: Any) -> None: ...
    def _generate_entity_type(self, name: str, *, view_methods: Mapping[str, Any] | None = None, settings: Optional[_EntityTypeSettings] = None) -> dict[str, Any]: ...

def _get_key_recursive(params: Union[dict[str, Any], Munch], key: str) -> Any: ...

def _set_key_recursive(params: Union[dict[str, Any], Munch], key: str, value: Any) -> None: ...

def _add_key_recursive(dictionary: dict[str, Any], keys: Union[str, Sequence[str]], value: Any) -> dict[str, Any]: ...

def _serialize_params(params: Union[dict[str, Any], Munch]) -> dict[str, Any]: ...

def _deserialize_params(param_types: Optional[dict[str, Any]], params: Union[dict[str, Any], Munch], *, workspace_id: int | None = None, entity_id: int | None = None, api: _API | None = None) -> Munch: ...

def _deserialize_summary(summary: dict[str, Any]) -> Munch: ...
