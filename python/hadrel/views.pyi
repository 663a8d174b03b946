"""View declarations, the building blocks of view content, and view results."""

import collections
import logging
import os
import pandas as pd  # type: ignore[import-untyped]
from abc import ABC, abstractmethod
from datetime import date, datetime
from enum import Enum
from hadrel.core import Color, File, _Result
from hadrel.external.autodesk import AutodeskFile
from hadrel.geometry import GeoPoint, GeoPolygon, GeoPolyline, Point, TransformableObject
from hadrel.platform_api import FileResource, _API
from io import BytesIO, StringIO
from munch import Munch  # type: ignore[import-untyped]
from pandas.io.formats.style import Styler  # type: ignore[import-untyped]
from typing import Any, ClassVar, Dict, Generic, Iterable, List, Literal, Mapping, Optional, Protocol, Sequence, Tuple, Type, TypeAlias, TypeVar, Union, overload, type_check_only
from typing import Self

_PathType: TypeAlias = Union[str, bytes, os.PathLike[str], os.PathLike[bytes]]
_GeometryInput: TypeAlias = Union[TransformableObject, Sequence[TransformableObject], File, FileResource]
_ImageInput: TypeAlias = Union[File, FileResource, StringIO, BytesIO]
_InteractionGroups: TypeAlias = Mapping[str, Sequence[Union[int, str, 'MapFeature']]]

@type_check_only
class _PlotlyFigure(Protocol):
    """A figure object that writes itself as JSON text, as Plotly's figures do."""
    def to_json(self) -> object: ...

_FigureInput: TypeAlias = Union[str, Dict[str, Any], _PlotlyFigure]

logger: logging.Logger

__all__ = ['AutodeskResult', 'AutodeskView', 'DataGroup', 'DataItem', 'DataResult', 'DataStatus', 'DataView', 'GeoJSONAndDataResult', 'GeoJSONAndDataView', 'GeoJSONResult', 'GeoJSONView', 'GeometryAndDataResult', 'GeometryAndDataView', 'GeometryResult', 'GeometryView', 'IFCAndDataResult', 'IFCAndDataView', 'IFCResult', 'IFCView', 'ImageAndDataResult', 'ImageAndDataView', 'ImageResult', 'ImageView', 'InteractionEvent', 'Label', 'MapAndDataResult', 'MapAndDataView', 'MapCircle', 'MapEntityLink', 'MapFeature', 'MapLabel', 'MapLegend', 'MapLine', 'MapPoint', 'MapPolygon', 'MapPolyline', 'MapResult', 'MapView', 'PDFResult', 'PDFView', 'PlotlyAndDataResult', 'PlotlyAndDataView', 'PlotlyResult', 'PlotlyView', 'Summary', 'SummaryItem', 'TableCell', 'TableHeader', 'TableResult', 'TableView', 'WebAndDataResult', 'WebAndDataView', 'WebResult', 'WebView']

class DataStatus(Enum):
    """Status of a data item; the viewer shows its status message in black (INFO), green (SUCCESS), orange (WARNING) or red (ERROR)."""
    INFO = 'info'
    SUCCESS = 'success'
    WARNING = 'warning'
    ERROR = 'error'

class DataItem:
    """One entry of a data view: a label, a value with its display text, an optional prefix and suffix, a status with its message, an explanation and a group of child items."""
    label: str
    value: Union[str, float, bool, None]
    prefix: str
    suffix: str
    status: DataStatus
    status_message: str
    explanation_label: str
    _subgroup: DataGroup
    _display_value: str
    def __init__(self, label: str, value: Union[str, float, bool] | None = None, subgroup: DataGroup | None = None, *, prefix: str = '', suffix: str = '', number_of_decimals: int | None = None, status: DataStatus = ..., status_message: str = '', explanation_label: str = '') -> None:
        """label: description of the entry.
        value: the value shown.
        subgroup: a DataGroup of child items.
        prefix, suffix: texts shown before and after the value, such as a currency or a unit.
        number_of_decimals: digits after the decimal point in the display text of a numeric value.
        status: colours the status message.
        status_message: text shown below the value.
        explanation_label: text between the label and the value.
        """
    @property
    def subgroup(self) -> DataGroup:
        """The DataGroup of child items."""
    def _serialize(self) -> Dict[str, Any]:
        """The item as the data viewer reads it."""
    @staticmethod
    def _construct_display_value(value: object, number_of_decimals: int | None) -> str:
        """The value as displayed: fixed-point with `number_of_decimals` digits for a number when given, else its text; the empty text for None."""
    def _validate(self, summary_item: SummaryItem, summary_item_key: str) -> None:
        """Checks this item against the summary item that names it: equal prefixes and suffixes, and a value of the summary item's type."""

class DataGroup(Dict[str, DataItem]):
    """An ordered group of at most 100 data items: items given by position are stored under the keys pos0, pos1, ...; items given by keyword under that keyword, which a summary can name."""
    def __init__(self, *args: DataItem, **kwargs: DataItem) -> None: ...
    def add(self, *items: DataItem) -> None:
        """Appends the items under new positional keys."""
    @classmethod
    def from_data_groups(cls, groups: Iterable[Mapping[str, DataItem]]) -> Self:
        """A new group of this class holding the items of all `groups`: positional items numbered anew in order, then the keyword items; a keyword present in two groups raises KeyError."""
    def _serialize(self) -> List[Dict[str, Any]]:
        """The group as the data viewer reads it: each item's mapping with its key added as "key"."""


class MapEntityLink:
    """A link from a map feature to an entity, offered when the feature is clicked."""
    def __init__(self, label: str, entity_id: int) -> None:
        """label: text shown for the link.
        entity_id: id of the linked entity.
        """
    def _serialize(self) -> Dict[str, Any]: ...

def _validate_opacity(value: float | None, name: str) -> None:
    """Refuses an opacity outside 0.0 to 1.0 with a ValueError naming `name`; None passes."""

def _validate_non_negative(value: float | None, name: str) -> None:
    """Refuses a negative or non-finite number with a ValueError naming `name`; None passes."""

def _geojson_style_properties(*, stroke_opacity: float | None = None, stroke_width: float | None = None, fill_opacity: float | None = None, dash_size: float | None = None, gap_size: float | None = None) -> Dict[str, Any]:
    """The style properties that are set (not None), in the order stroke-opacity, stroke-width, fill-opacity, dash-size, gap-size."""

class MapFeature(ABC):
    """A shape on a map, emitted as a GeoJSON Feature. Its title and description are shown when it is clicked, with links to entities; its identifier lets a map interaction select it."""
    def __init__(self, *, title: str | None = None, description: str | None = None, color: Color = ..., entity_links: Iterable[MapEntityLink] | None = None, identifier: Union[int, str] | None = None) -> None:
        """title: title shown when the feature is clicked.
        description: description shown when the feature is clicked.
        color: colour of the feature.
        entity_links: links to entities shown when the feature is clicked.
        identifier: identifier of the feature, an integer or a text.
        """
    @property
    @abstractmethod
    def _geojson_properties(self) -> Dict[str, Any]:
        """The feature's style properties, in their order."""
    @property
    @abstractmethod
    def _geojson_geometry(self) -> Dict[str, Any]:
        """The feature's GeoJSON geometry."""
    @property
    def _geojson(self) -> Dict[str, Any]:
        """The feature as a GeoJSON Feature, built anew on every read."""

class MapPoint(MapFeature):
    """A marker at a latitude and longitude in degrees; also the vertex of polylines, lines and polygons and the centre of circles.

    Marker icons: arrow-down, arrow-left, arrow-right, arrow-up, chevron-down, chevron-left, chevron-right, chevron-up, circle, circle-filled, cross, diamond, diamond-horizontal, drop, exclamation-circle, exclamation-circle-filled, hadrel, message, minus, minus-circle, minus-circle-filled, pin, pin-add, pin-edit, plus, plus-circle, plus-circle-filled, plus-thick, question-circle, question-circle-filled, square, square-filled, star, triangle, triangle-down, triangle-down-filled, triangle-filled, triangle-left, triangle-left-filled, triangle-right, triangle-right-filled, warning, warning-filled, wye. 'pin' is the default marker.
    """
    def __init__(self, lat: float, lon: float, alt: float = 0, *, icon: str | None = None, size: Literal['small', 'medium', 'large'] = 'medium', title: str | None = None, description: str | None = None, color: Color = ..., entity_links: Iterable[MapEntityLink] | None = None, identifier: Union[int, str] | None = None) -> None:
        """lat: latitude in degrees.
        lon: longitude in degrees.
        alt: altitude; kept, not shown.
        icon: name of the marker's icon (see the class docstring); another name warns and shows 'pin'.
        size: 'small', 'medium' or 'large'.
        kwargs: title, description, color, entity_links and identifier of the feature.
        """
    @classmethod
    def from_geo_point(cls, point: GeoPoint, *, icon: str | None = None, size: Literal['small', 'medium', 'large'] = 'medium', alt: float = ..., title: str | None = None, description: str | None = None, color: Color = ..., entity_links: Iterable[MapEntityLink] | None = None, identifier: Union[int, str] | None = None) -> Self:
        """A map point of this class at a geographic point; further keywords go to the constructor."""
    @property
    def lat(self) -> float:
        """Latitude in degrees."""
    @property
    def lon(self) -> float:
        """Longitude in degrees."""
    @property
    def alt(self) -> float:
        """Altitude."""
    @property
    def _geojson_properties(self) -> Dict[str, Any]:
        """The marker's colour, size and icon."""
    @property
    def _geojson_geometry(self) -> Dict[str, Any]:
        """A GeoJSON Point at [longitude, latitude]."""

class MapPolyline(MapFeature):
    """An open line through two or more map points, given one by one."""
    def __init__(self, *points: MapPoint, stroke_opacity: float | None = None, stroke_width: float | None = None, dash_size: float | None = None, gap_size: float | None = None, title: str | None = None, description: str | None = None, color: Color = ..., entity_links: Iterable[MapEntityLink] | None = None, identifier: Union[int, str] | None = None) -> None:
        """points: the map points, in order, at least two.
        stroke_opacity: opacity of the line, 0.0 to 1.0.
        stroke_width: width of the line, at least 0.
        dash_size, gap_size: lengths of the dashes and gaps of a dashed line, relative to its width.
        kwargs: title, description, color, entity_links and identifier of the feature.
        """
    @classmethod
    def from_geo_polyline(cls, polyline: GeoPolyline, *, stroke_opacity: float | None = None, stroke_width: float | None = None, dash_size: float | None = None, gap_size: float | None = None, title: str | None = None, description: str | None = None, color: Color = ..., entity_links: Iterable[MapEntityLink] | None = None, identifier: Union[int, str] | None = None) -> Self:
        """A polyline of this class through the points of a geographic polyline; keywords go to the constructor."""
    @property
    def points(self) -> List[MapPoint]:
        """A new list of the points, in order."""
    @property
    def _geojson_properties(self) -> Dict[str, Any]:
        """The line's colour, then the style values that are set."""
    @property
    def _geojson_geometry(self) -> Dict[str, Any]:
        """A GeoJSON LineString through the points."""

class MapLine(MapPolyline):
    """A straight map line from a start point to an end point."""
    def __init__(self, start_point: MapPoint, end_point: MapPoint, *, stroke_opacity: float | None = None, stroke_width: float | None = None, dash_size: float | None = None, gap_size: float | None = None, title: str | None = None, description: str | None = None, color: Color = ..., entity_links: Iterable[MapEntityLink] | None = None, identifier: Union[int, str] | None = None) -> None:
        """start_point, end_point: the map points at the ends of the line.
        kwargs: the style arguments of MapPolyline and the arguments of MapFeature.
        """
    @property
    def start_point(self) -> MapPoint:
        """The first point."""
    @property
    def end_point(self) -> MapPoint:
        """The last point."""

class MapPolygon(MapFeature):
    """An area outlined by three or more map points, with optional holes; the outline is closed on output."""
    def __init__(self, points: Sequence[MapPoint], *, holes: Sequence['MapPolygon'] | None = None, fill_opacity: float | None = None, stroke_opacity: float | None = None, stroke_width: float | None = None, dash_size: float | None = None, gap_size: float | None = None, title: str | None = None, description: str | None = None, color: Color = ..., entity_links: Iterable[MapEntityLink] | None = None, identifier: Union[int, str] | None = None) -> None:
        """points: the outline, a list of at least three map points; it is closed on output.
        holes: polygons whose outlines are cut out of this one.
        fill_opacity: opacity of the interior, 0.0 to 1.0.
        stroke_opacity: opacity of the border, 0.0 to 1.0.
        stroke_width: width of the border, at least 0.
        dash_size, gap_size: lengths of the dashes and gaps of a dashed border, relative to its width.
        kwargs: title, description, color, entity_links and identifier of the feature.
        """
    @classmethod
    def from_geo_polygon(cls, polygon: GeoPolygon, *, holes: Sequence['MapPolygon'] | None = None, fill_opacity: float | None = None, stroke_opacity: float | None = None, stroke_width: float | None = None, dash_size: float | None = None, gap_size: float | None = None, title: str | None = None, description: str | None = None, color: Color = ..., entity_links: Iterable[MapEntityLink] | None = None, identifier: Union[int, str] | None = None) -> Self:
        """A polygon of this class outlined by the points of a geographic polygon; keywords go to the constructor."""
    @property
    def points(self) -> List[MapPoint]:
        """A new list of the outline's points, in order, not closed."""
    @property
    def holes(self) -> List['MapPolygon']:
        """A new list of the holes, in order."""
    @property
    def _geojson_properties(self) -> Dict[str, Any]:
        """Border and fill colour, then the style values that are set."""
    @property
    def _geojson_geometry(self) -> Dict[str, Any]:
        """A GeoJSON Polygon: the outline's ring, then one ring per hole."""

class MapCircle(MapFeature):
    """A circle of a radius in metres around a map point, shown as a polygon of `num_edges` edges."""
    center: MapPoint
    radius: float
    def __init__(self, center: MapPoint, radius: float, *, num_edges: int = 64, fill_opacity: float | None = None, stroke_opacity: float | None = None, stroke_width: float | None = None, dash_size: float | None = None, gap_size: float | None = None, title: str | None = None, description: str | None = None, color: Color = ..., entity_links: Iterable[MapEntityLink] | None = None, identifier: Union[int, str] | None = None) -> None:
        """center: the map point at the centre.
        radius: radius in metres, larger than 0.
        num_edges: number of edges of the polygon, at least 3.
        fill_opacity: opacity of the interior, 0.0 to 1.0.
        stroke_opacity: opacity of the border, 0.0 to 1.0.
        stroke_width: width of the border, at least 0.
        dash_size, gap_size: lengths of the dashes and gaps of a dashed border, relative to its width.
        kwargs: title, description, color, entity_links and identifier of the feature.
        """
    @property
    def _geojson_properties(self) -> Dict[str, Any]:
        """Border and fill colour, then the style values that are set."""
    @property
    def _geojson_geometry(self) -> Dict[str, Any]:
        """A GeoJSON Polygon of one closed ring, starting due north and running clockwise."""

class MapLegend:
    """The legend of a map: colour swatches with their labels, in order."""
    def __init__(self, entries: Sequence[Tuple[Color, str]]) -> None:
        """entries: (colour, label) pairs, in display order."""
    def _serialize(self) -> List[Dict[str, Any]]:
        """The legend's JSON: one {"color", "label"} object per entry."""
    @classmethod
    def _from_data(cls, data: Iterable[Mapping[str, Any]]) -> Self:
        """A legend of this class rebuilt from its JSON."""

class MapLabel:
    """A text on a map at a latitude and longitude."""
    def __init__(self, lat: float, lon: float, text: str, scale: float, *, fixed_size: bool = False) -> None:
        """lat, lon: position of the text in degrees.
        text: the text shown.
        scale: size of the text on an exponential scale: 0 to 5 about countries, 6 to 10 cities, 11 to 15 neighbourhoods and streets, 16 to 18 houses.
        fixed_size: keep the text's size at every zoom level.
        """
    def _serialize(self) -> Dict[str, Any]:
        """The label's JSON."""
    @classmethod
    def _from_data(cls, data: Mapping[str, Any]) -> Self:
        """A label of this class rebuilt from its JSON."""

class Label:
    """Lines of text at a point of a geometry view, each line shown on a line of its own."""
    size_factor: float
    color: Color
    def __init__(self, point: Point, *text: str, size_factor: float = 1, color: Color = ...) -> None:
        """point: position of the label.
        text: the lines of text, one argument each.
        size_factor: factor on the viewer's font size, 0 < size_factor <= 10.
        color: colour of the text.
        """
    @property
    def point(self) -> Point:
        """The position of the label."""
    @property
    def text(self) -> Union[str, Tuple[str, ...]]:
        """The label's one line of text, or all its lines as a tuple."""
    def serialize(self) -> Dict[str, Any]:
        """The label as the geometry viewer reads it; its lines joined by ", " are also given as "html"."""
    @staticmethod
    def _deserialize(data: Mapping[str, Any]) -> Label:
        """A Label rebuilt from its JSON."""

TableCellValue: TypeAlias = Union[str, float, int, bool, datetime, date, None]

class TableCell:
    """A value of a table view with its text colour, background colour and text style."""
    value: TableCellValue
    text_color: Color | None
    background_color: Color | None
    _text_style: Literal['bold', 'italic', ''] | None
    def __init__(self, value: TableCellValue, *, text_color: Color | None = None, background_color: Color | None = None, text_style: Literal['bold', 'italic'] | None = None) -> None:
        """value: the cell's value: text, number, boolean, date, date-time or None.
        text_color: colour of the text.
        background_color: colour of the cell background.
        text_style: 'bold' or 'italic'.
        """
    def _get_inferred_type(self) -> Optional[TableHeader._TYPE]:
        """The data type of the value, a member of TableHeader._TYPE; None for None."""
    def _serialize(self) -> Dict[str, Any]:
        """The cell's JSON; a date or date-time value as its ISO 8601 text."""

class TableHeader:
    """The header of a table row or column: a title, the alignment and decimals of its values and, for a column, a fixed width or a share of the width with minimum and maximum widths."""
    class _TYPE(Enum):
        """Data type of a table column."""
        STRING = 'string'
        NUMBER = 'number'
        BOOLEAN = 'boolean'
        DATE = 'date'
        MIXED = 'mixed'
    class _ALIGN(Enum):
        """Alignment of the values of a row or column."""
        CENTER = 'center'
        LEFT = 'left'
        RIGHT = 'right'
    _conflicting_props: ClassVar[Dict[str, str]]
    _dimension_attrs: ClassVar[Dict[str, str]]
    title: str
    _data_type: TableHeader._TYPE | None
    _num_decimals: int | None
    _align: str | None
    _width: int | None
    _flex: float | None
    _min_width: int | None
    _max_width: int | None
    def __init__(self, title: str, *, align: Literal['center', 'left', 'right'] | TableHeader._ALIGN | None = None, num_decimals: int | None = None, width: int | None = None, flex: float | None = None, min_width: int | None = None, max_width: int | None = None) -> None:
        """title: title shown in the header.
        align: 'center', 'left' or 'right'.
        num_decimals: decimals shown for the numeric values.
        width: fixed column width in pixels; excludes flex.
        flex: share of the width, as a ratio to the other columns that use flex; excludes width.
        min_width, max_width: minimum and maximum column width in pixels.
        """
    def _serialize(self, *, column_index: Optional[int]) -> Dict[str, Any]:
        """The header's JSON; `column_index`, the column's position, gives it a stable "id" (None leaves it out)."""
    def _serialize_dimensions(self) -> Dict[str, Any]:
        """The column sizing properties that are set, under their public names."""

class _SubResult(_Result, ABC):
    """One kind of content of a view result, emitted under its `_type`."""
    _type: ClassVar[str]
    def _validate(self, summary: Summary | None, method_name: str) -> None:
        """Checks the sub-result against the entity type's summary; most kinds have nothing to check."""
    @abstractmethod
    def _serialize(self) -> Union[Dict[str, Any], List[Any]]:
        """The sub-result's payload, JSON-ready."""
    @staticmethod
    @abstractmethod
    def _deserialize(data: Any, *, api: _API, workspace_id: int) -> Any:
        """The values a stored payload stands for."""

class _DataSubResult(_SubResult):
    """The data of a view: a group of data items."""
    _type: ClassVar[str]
    data: DataGroup
    def __init__(self, data: DataGroup) -> None: ...
    @staticmethod
    def _get_maximum_data_depth(data_group: DataGroup, current_depth: int = 1, max_depth: int = 1) -> int:
        """The depth of the data tree below `data_group`: the highest level of a non-empty group."""
    def _serialize(self) -> List[Dict[str, Any]]:
        """The data group's JSON; a tree deeper than three levels is refused."""
    def _validate(self, summary: Summary | None, method_name: str) -> None:
        """Checks that every summary item of this view method finds its data item, with a matching prefix, suffix and type."""
    @staticmethod
    def _deserialize(data: List[Dict[str, Any]], *, api: _API, workspace_id: int) -> List[Dict[str, Any]]:
        """The stored data, as stored."""

class _GeometrySubResult(_SubResult):
    """The geometry of a view."""
    _type: ClassVar[str]
    geometry: _GeometryInput
    geometry_type: str
    labels: Sequence[Label] | None
    def __init__(self, geometry: _GeometryInput, labels: Sequence[Label] | None = None, *, geometry_type: str = 'gltf') -> None: ...
    def _serialize(self) -> Dict[str, Any]:
        """Converts and uploads the geometry; its temporary URL, the loader and the labels' JSON."""
    @staticmethod
    def _deserialize(data: Dict[str, Any], *, api: _API, workspace_id: int) -> Dict[str, Any]:
        """The stored payload with a File of the geometry's URL and the labels rebuilt; changed in place."""

class _ImageSubResult(_SubResult):
    """The image of a view."""
    _type: ClassVar[str]
    image: File
    _image_type: Optional[str]
    def __init__(self, image: _ImageInput, image_type: Optional[str]) -> None: ...
    def _validate_type(self) -> str:
        """The image's type, recognised from its content and checked against the supported and expected types."""
    def _serialize(self) -> Dict[str, Any]:
        """The image's type and its bytes as base64 text."""
    @staticmethod
    def _deserialize(data: Dict[str, Any], *, api: _API, workspace_id: int) -> Dict[str, Any]:
        """The stored payload with a File of the image's bytes under "data"; changed in place."""

class _GeoJSONSubResult(_SubResult):
    """The GeoJSON of a map view."""
    _type: ClassVar[str]
    geojson: Dict[str, Any]
    labels: Sequence[MapLabel] | None
    legend: MapLegend | None
    interaction_groups: _InteractionGroups | None
    def __init__(self, geojson: Dict[str, Any], labels: Sequence[MapLabel] | None = None, legend: MapLegend | None = None, interaction_groups: _InteractionGroups | None = None) -> None: ...
    def _serialize(self) -> Dict[str, Any]:
        """The GeoJSON with the labels', the legend's and the interaction groups' JSON."""
    @staticmethod
    def _deserialize(data: Dict[str, Any], *, api: _API, workspace_id: int) -> Dict[str, Any]:
        """The stored payload with the labels and the legend rebuilt; changed in place."""

class _WebSubResult(_SubResult):
    """The web page of a view."""
    _type: ClassVar[str]
    html: File | None
    url: str | None
    def __init__(self, *, html: File | None = None, url: str | None = None) -> None: ...
    def _serialize(self) -> Dict[str, Any]:
        """The page's URL: `url` when given, else the temporary URL of the uploaded page."""
    @staticmethod
    def _deserialize(data: Dict[str, Any], *, api: _API, workspace_id: int) -> File:
        """A File of the stored URL."""

class _PlotlySubResult(_SubResult):
    """The Plotly figure of a view."""
    _type: ClassVar[str]
    figure: _FigureInput
    def __init__(self, figure: _FigureInput) -> None: ...
    def _serialize(self) -> Dict[str, Any]:
        """The figure as JSON text."""
    @staticmethod
    def _deserialize(data: Dict[str, Any], *, api: _API, workspace_id: int) -> Dict[str, Any]:
        """The stored payload, as stored."""

class _PDFSubResult(_SubResult):
    """The PDF document of a view."""
    _type: ClassVar[str]
    file: Union[File, FileResource] | None
    url: str | None
    def __init__(self, *, file: Union[File, FileResource] | None = None, url: str | None = None) -> None: ...
    def _serialize(self) -> Dict[str, Any]:
        """The document's URL: `url` when given, else the temporary URL of the uploaded file."""
    @staticmethod
    def _deserialize(data: Dict[str, Any], *, api: _API, workspace_id: int) -> File:
        """A File of the stored URL."""

class _IFCSubResult(_SubResult):
    """The IFC model of a view."""
    _type: ClassVar[str]
    ifc: Union[File, FileResource]
    def __init__(self, ifc: Union[File, FileResource]) -> None: ...
    def _serialize(self) -> Dict[str, Any]:
        """The model's temporary URL, or the source identifier of the stored file."""
    @staticmethod
    def _deserialize(data: Dict[str, Any], *, api: _API, workspace_id: int) -> Union[File, FileResource]:
        """A File of the stored URL, or the stored file of the workspace."""

class _TableSubResult(_SubResult):
    """The table of a view."""
    _type: ClassVar[str]
    data: Sequence[Sequence[Union[TableCellValue, TableCell]]]
    column_headers: Optional[Sequence[Union[str, TableHeader]]]
    row_headers: Optional[Sequence[Union[str, TableHeader]]]
    enable_sorting_and_filtering: Optional[bool]
    enable_column_autosizing: bool
    show_index: bool
    index_header: Optional[TableHeader]
    def __init__(
self, data: Sequence[Sequence[Union[TableCellValue, TableCell]]], column_headers: Optional[Sequence[Union[str, TableHeader]]], row_headers: Optional[Sequence[Union[str, TableHeader]]], enable_sorting_and_filtering: Optional[bool], enable_column_autosizing: bool, show_index: bool, index_header: Optional[TableHeader]) -> None: ...
    def _serialize(self) -> Dict[str, Any]:
        """The table's JSON: cells, column and row headers with their inferred data types, and the view options."""
    @staticmethod
    def _deserialize(data: Dict[str, Any], *, api: _API, workspace_id: int) -> Dict[str, Any]:
        """The stored payload, as stored."""

class _ViewResult(ABC):
    """The result of a view method: the sub-results that make up what the view shows."""
    _version: int
    def __init__(self, version: int) -> None: ...
    @property
    @abstractmethod
    def _view_type_name(self) -> str:
        """The platform's view type that shows this result; a class attribute of every result."""
    @property
    @abstractmethod
    def _sub_results(self) -> List[_SubResult]:
        """The sub-results that make up the result, in order; new ones on every access."""
    def _validate(self, summary: Summary | None, method_name: str) -> None:
        """Checks each sub-result against the entity type's summary."""
    def _serialize(self) -> Dict[str, Any]:
        """The view result JSON: each sub-result's payload under its `_type`, in order."""

class GeometryResult(_ViewResult):
    """The result of a geometry view."""
    _view_type_name: ClassVar[str]  # pyright: ignore[reportIncompatibleMethodOverride]
    geometry: _GeometryInput
    geometry_type: str
    labels: Sequence[Label] | None
    def __init__(self, geometry: _GeometryInput, labels: Sequence[Label] | None = None, *, geometry_type: str = 'gltf') -> None:
        """geometry: a geometry object, a list or tuple of them (converted to glTF together), or a File or FileResource holding a model that the loader reads.
        labels: 3-D text labels.
        geometry_type: the loader: 'gltf' (glTF/GLB 2.0) or '3dm'; also the uploaded file's extension.
        """
    @property
    def _sub_results(self) -> List[_SubResult]:
        """The geometry sub-result."""

class GeometryAndDataResult(_ViewResult):
    """The result of a geometry-and-data view."""
    _view_type_name: ClassVar[str]  # pyright: ignore[reportIncompatibleMethodOverride]
    geometry: _GeometryInput
    geometry_type: str
    labels: Sequence[Label] | None
    data: DataGroup
    def __init__(self, geometry: _GeometryInput, data: DataGroup, labels: Sequence[Label] | None = None, *, geometry_type: str = 'gltf') -> None:
        """geometry: a geometry object, a list or tuple of them (converted to glTF together), or a File or FileResource holding a model that the loader reads.
        labels: 3-D text labels.
        geometry_type: the loader: 'gltf' (glTF/GLB 2.0) or '3dm'; also the uploaded file's extension.
        """
    @property
    def _sub_results(self) -> List[_SubResult]:
        """The geometry sub-result, then the data sub-result."""

class DataResult(_ViewResult):
    """The result of a data view."""
    _view_type_name: ClassVar[str]  # pyright: ignore[reportIncompatibleMethodOverride]
    data: DataGroup
    def __init__(self, data: DataGroup) -> None:
        """data: the data items to show."""
    @property
    def _sub_results(self) -> List[_SubResult]:
        """The data sub-result."""

class ImageResult(_ViewResult):
    """The result of an image view."""
    _view_type_name: ClassVar[str]  # pyright: ignore[reportIncompatibleMethodOverride]
    image: _ImageInput
    def __init__(self, image: _ImageInput) -> None:
        """image: the image as a File, a FileResource, a StringIO (SVG text) or a BytesIO; its type, SVG, JPEG, PNG or GIF, is recognised from its content."""
    @classmethod
    def from_path(cls, file_path: _PathType) -> Self:
        """The image in the local file at `file_path`."""
    @property
    def _sub_results(self) -> List[_SubResult]:
        """The image sub-result."""

class ImageAndDataResult(_ViewResult):
    """The result of an image-and-data view."""
    _view_type_name: ClassVar[str]  # pyright: ignore[reportIncompatibleMethodOverride]
    image: _ImageInput
    data: DataGroup
    def __init__(self, image: _ImageInput, data: DataGroup) -> None:
        """image: the image as a File, a FileResource, a StringIO (SVG text) or a BytesIO; its type, SVG, JPEG, PNG or GIF, is recognised from its content."""
    @property
    def _sub_results(self) -> List[_SubResult]:
        """The image sub-result, then the data sub-result."""

class GeoJSONResult(_ViewResult):
    """The result of a GeoJSON view."""
    _view_type_name: ClassVar[str]  # pyright: ignore[reportIncompatibleMethodOverride]
    _geojson: Dict[str, Any]
    labels: Sequence[MapLabel] | None
    legend: MapLegend | None
    interaction_groups: _InteractionGroups | None
    def __init__(self, geojson: Dict[str, Any], labels: Sequence[MapLabel] | None = None, legend: MapLegend | None = None, *, interaction_groups: _InteractionGroups | None = None) -> None:
        """geojson: a GeoJSON object, as a rule a FeatureCollection. A feature's properties "icon" (points only), "marker-color", "description", "stroke" and "fill" style it on the map; colours are '#rgb' or '#rrggbb' text; a feature's "id" is its identifier for interaction.
        labels: texts placed on the map.
        legend: the map's legend.
        interaction_groups: named groups of features (identifiers or MapFeature objects with an identifier) that a map-select interaction can offer for selection.
        """
    @property
    def geojson(self) -> Dict[str, Any]:
        """The GeoJSON object."""
    @geojson.setter
    def geojson(self, value: Dict[str, Any]) -> None: ...
    @property
    def _sub_results(self) -> List[_SubResult]:
        """The GeoJSON sub-result."""

class GeoJSONAndDataResult(_ViewResult):
    """The result of a GeoJSON-and-data view."""
    _view_type_name: ClassVar[str]  # pyright: ignore[reportIncompatibleMethodOverride]
    _geojson: Dict[str, Any]
    labels: Sequence[MapLabel] | None
    legend: MapLegend | None
    interaction_groups: _InteractionGroups | None
    data: DataGroup
    def __init__(self, geojson: Dict[str, Any], data: DataGroup, labels: Sequence[MapLabel] | None = None, legend: MapLegend | None = None, *, interaction_groups: _InteractionGroups | None = None) -> None:
        """geojson: a GeoJSON object, as a rule a FeatureCollection. A feature's properties "icon" (points only), "marker-color", "description", "stroke" and "fill" style it on the map; colours are '#rgb' or '#rrggbb' text; a feature's "id" is its identifier for interaction.
        labels: texts placed on the map.
        legend: the map's legend.
        interaction_groups: named groups of features (identifiers or MapFeature objects with an identifier) that a map-select interaction can offer for selection.
        data: the data items to show beside the map.
        """
    @property
    def geojson(self) -> Dict[str, Any]:
        """The GeoJSON object."""
    @geojson.setter
    def geojson(self, value: Dict[str, Any]) -> None: ...
    @property
    def _sub_results(self) -> List[_SubResult]:
        """The GeoJSON sub-result, then the data sub-result."""

class MapResult(GeoJSONResult):
    """The result of a map view; to the platform a GeoJSON result."""
    _features: Sequence[MapFeature]
    def __init__(self, features: Sequence[MapFeature], labels: Sequence[MapLabel] | None = None, legend: MapLegend | None = None, *, interaction_groups: _InteractionGroups | None = None) -> None:
        """features: the map features: points, polylines, lines, polygons and circles.
        labels: texts placed on the map.
        legend: the map's legend.
        interaction_groups: named groups of features (MapFeature objects with an identifier, or identifiers) that a map-select interaction can offer for selection.
        """
    @staticmethod
    def _features_to_geojson(features: Sequence[MapFeature]) -> Dict[str, Any]:
        """A FeatureCollection of the features' GeoJSON, in order."""
    @property
    def features(self) -> Sequence[MapFeature]:
        """The map features; assigning a list rebuilds the GeoJSON from it."""
    @features.setter
    def features(self, value: Sequence[MapFeature]) -> None: ...
    @property
    def geojson(self) -> Dict[str, Any]:
        """The FeatureCollection of the features; it changes only through `features`."""
    @geojson.setter
    def geojson(self, value: Dict[str, Any]) -> None: ...

class MapAndDataResult(GeoJSONAndDataResult):
    """The result of a map-and-data view; to the platform a GeoJSON-and-data result."""
    _features: Sequence[MapFeature]
    def __init__(self, features: Sequence[MapFeature], data: DataGroup, labels: Sequence[MapLabel] | None = None, legend: MapLegend | None = None, *, interaction_groups: _InteractionGroups | None = None) -> None:
        """features: the map features: points, polylines, lines, polygons and circles.
        labels: texts placed on the map.
        legend: the map's legend.
        interaction_groups: named groups of features (MapFeature objects with an identifier, or identifiers) that a map-select interaction can offer for selection.
        data: the data items to show beside the map.
        """
    @property
    def features(self) -> Sequence[MapFeature]:
        """The map features; assigning a list rebuilds the GeoJSON from it."""
    @features.setter
    def features(self, value: Sequence[MapFeature]) -> None: ...
    @property
    def geojson(self) -> Dict[str, Any]:
        """The FeatureCollection of the features; it changes only through `features`."""
    @geojson.setter
    def geojson(self, value: Dict[str, Any]) -> None: ...

class WebResult(_ViewResult):
    """The result of a web view."""
    _view_type_name: ClassVar[str]  # pyright: ignore[reportIncompatibleMethodOverride]
    html: Union[str, StringIO, File] | None
    url: str | None
    def __init__(self, *, html: Union[str, StringIO, File] | None = None, url: str | None = None) -> None:
        """html: the page as text, a StringIO or a File, uploaded when the result is serialized.
        url: a URL of the page, shown directly; it wins over `html`.
        """
    @classmethod
    def from_path(cls, file_path: _PathType) -> Self:
        """The page in the local HTML file at `file_path`."""
    @property
    def _sub_results(self) -> List[_SubResult]:
        """The web sub-result."""

class WebAndDataResult(_ViewResult):
    """The result of a web-and-data view."""
    _view_type_name: ClassVar[str]  # pyright: ignore[reportIncompatibleMethodOverride]
    html: Union[str, StringIO, File] | None
    url: str | None
    data: DataGroup | None
    def __init__(self, *, html: Union[str, StringIO, File] | None = None, url: str | None = None, data: DataGroup | None = None) -> None:
        """html: the page as text, a StringIO or a File, uploaded when the result is serialized.
        url: a URL of the page, shown directly; it wins over `html`.
        data: the data items to show beside the page.
        """
    @property
    def _sub_results(self) -> List[_SubResult]:
        """The web sub-result, then the data sub-result (of an empty group when there is no data)."""

class PlotlyResult(_ViewResult):
    """The result of a Plotly view."""
    _view_type_name: ClassVar[str]  # pyright: ignore[reportIncompatibleMethodOverride]
    figure: _FigureInput
    def __init__(self, figure: _FigureInput) -> None:
        """figure: the figure as JSON text, as a mapping of its JSON structure, or as a figure object with a to_json() method."""
    @property
    def _sub_results(self) -> List[_SubResult]:
        """The Plotly sub-result."""

class PlotlyAndDataResult(_ViewResult):
    """The result of a Plotly-and-data view."""
    _view_type_name: ClassVar[str]  # pyright: ignore[reportIncompatibleMethodOverride]
    figure: _FigureInput
    data: DataGroup
    def __init__(self, figure: _FigureInput, data: DataGroup) -> None:
        """figure: the figure as JSON text, as a mapping of its JSON structure, or as a figure object with a to_json() method."""
    @property
    def _sub_results(self) -> List[_SubResult]:
        """The Plotly sub-result, then the data sub-result."""

class PDFResult(_ViewResult):
    """The result of a PDF view."""
    _view_type_name: ClassVar[str]  # pyright: ignore[reportIncompatibleMethodOverride]
    file: Union[File, FileResource] | None
    url: str | None
    def __init__(self, *, file: Union[File, FileResource] | None = None, url: str | None = None) -> None:
        """file: the document as a File or FileResource, uploaded when the result is serialized.
        url: a URL of the document, shown directly; its host must allow loading from another site. It wins over `file`.
        """
    @classmethod
    def from_path(cls, file_path: _PathType) -> Self:
        """The document in the local file at `file_path`."""
    @property
    def _sub_results(self) -> List[_SubResult]:
        """The PDF sub-result."""

class IFCResult(_ViewResult):
    """The result of an IFC view."""
    _view_type_name: ClassVar[str]  # pyright: ignore[reportIncompatibleMethodOverride]
    ifc: Union[File, FileResource]
    def __init__(self, ifc: Union[File, FileResource]) -> None:
        """ifc: the model as a File, uploaded when the result is serialized, or as a FileResource (the value of a file field), passed by reference without being downloaded."""
    @property
    def _sub_results(self) -> List[_SubResult]:
        """The IFC sub-result."""

class IFCAndDataResult(_ViewResult):
    """The result of an IFC-and-data view."""
    _view_type_name: ClassVar[str]  # pyright: ignore[reportIncompatibleMethodOverride]
    ifc: Union[File, FileResource]
    data: DataGroup
    def __init__(self, ifc: Union[File, FileResource], data: DataGroup) -> None:
        """ifc: the model as a File, uploaded when the result is serialized, or as a FileResource (the value of a file field), passed by reference without being downloaded."""
    @property
    def _sub_results(self) -> List[_SubResult]:
        """The IFC sub-result, then the data sub-result."""

class TableResult(_ViewResult):
    """The result of a table view."""
    _view_type_name: ClassVar[str]  # pyright: ignore[reportIncompatibleMethodOverride]
    data: Sequence[Sequence[Union[TableCellValue, TableCell]]]
    column_headers: Optional[Sequence[Union[str, TableHeader]]]
    row_headers: Optional[Sequence[Union[str, TableHeader]]]
    enable_sorting_and_filtering: Optional[bool]
    enable_column_autosizing: bool
    show_index: bool
    index_header: Optional[TableHeader]
    def __init__(self, data: Union[Sequence[Sequence[Union[TableCellValue, TableCell]]], 'pd.DataFrame', 'Styler'], *, column_headers: Optional[Sequence[Union[str, TableHeader]]] = None, row_headers: Optional[Sequence[Union[str, TableHeader]]] = None, enable_sorting_and_filtering: Optional[bool] = None, enable_column_autosizing: bool = False, show_index: bool = True, index_header: Optional[TableHeader] = None) -> None:
        """data: the rows, each a sequence of values (text, number, boolean, date, date-time or None) and TableCell objects; or a pandas DataFrame, or a Styler whose cell colours, bold or italic text and shared alignments are kept. A frame's labels give the headers that are not given.
        column_headers, row_headers: titles or TableHeader objects, one per column or row.
        enable_sorting_and_filtering: None: on when each column holds values of one kind; True: required, so a column that mixes kinds is an error; False: off.
        enable_column_autosizing: fit the columns to their content.
        show_index: show the generated index on an axis without headers.
        index_header: sizes the index column; only its width, flex, min_width and max_width are used.
        """
    @staticmethod
    def _convert_from_pandas_styler(styler: 'Styler') -> Tuple[List[List[TableCellValue]], List[TableHeader], List[TableHeader]]:
        """The rows, column headers and row headers of a styled frame."""
    @property
    def _sub_results(self) -> List[_SubResult]:
        """The table sub-result."""

class AutodeskResult(_ViewResult):
    """The result of an Autodesk view; to the platform a web result."""
    _view_type_name: ClassVar[str]  # pyright: ignore[reportIncompatibleMethodOverride]
    _autodesk_file: Union[AutodeskFile, str]
    _access_token: str
    def __init__(self, autodesk_file: Union[AutodeskFile, str], *, access_token: str) -> None:
        """autodesk_file: the file (the value of an Autodesk-file field), or the URN of a file version.
        access_token: an Autodesk Platform Services token that may read the file; the page hands it to the viewer in the user's browser.
        """
    @property
    def _sub_results(self) -> List[_SubResult]:
        """The web sub-result of the viewer page, built anew on every access."""

class SummaryItem:
    """One value of an entity's summary: a parameter (source 'parametrization') or a data item of a view method's data result, named by its dotted path."""
    _label: str
    _item_type: Literal['str', 'number']
    _source: str
    _value_path: str
    _suffix: str
    _prefix: str
    def __init__(self, label: str, item_type: Union[Type[str], Type[float]], source: str, value_path: str, *, suffix: str = '', prefix: str = '') -> None:
        """label: text shown beside the value.
        item_type: str for a text, float for a number (int is taken as float, with a warning).
        source: 'parametrization', or the name of the view method whose data result holds the value.
        value_path: dotted path of the value in the parameters or in the view's data.
        suffix: text put behind the value, such as a unit.
        prefix: text put in front of the value, such as a currency sign.
        """
    def _validate(self, key: str, existing_view_methods: Mapping[str, Any]) -> None:
        """Checks that the item's source is 'parametrization' or one of the controller's view methods."""
    def _serialize(self) -> Dict[str, Any]:
        """The item's part of the summary definition."""

class Summary(collections.OrderedDict[str, SummaryItem]):
    """The summary of an entity: at most 6 summary items under keys of the app's choosing, in order."""
    def __init__(self, **items: SummaryItem) -> None:
        """items: the summary items, each under its key."""
    def _validate(self, existing_view_methods: Mapping[str, Any]) -> None:
        """Checks every item against the names of the controller's view methods, in order."""
    def _serialize(self) -> List[Dict[str, Any]]:
        """The summary definition: per item, its key followed by the item's own entries."""

# A view kind is typed by the result class its method must return. View.__call__ has one overload per result class, on
# `self: View[<result class>]`, so that a kind's result is checked however the kind is typed: as one of the package's
# kinds, as a subclass of one, or through the base, as `View[DataResult]` (a function of the app's that makes its
# declarations, say). Each takes a method whose result is that class or a subclass of it and hands back the method's
# own type, so that its callers see the result it declares. mypy's refusal names the type variable but not its bound,
# so each is named by the result that it wants (`_MethodReturningTableResult`). The method must also take **kwargs:
# the platform calls it with the controller, `params` and further keyword arguments of its choosing, and the runtime
# refuses a method without them at each call. The three view method protocols are the ways in which such a method
# takes the controller and `params`; a visibility callback takes `params` and the further keyword arguments by name.
#
# The two checkers part on a method or callback that requires a parameter besides these (`entity_id`, say), which is
# valid, since the platform chooses what it passes. basedpyright lets the further keyword arguments stand for such a
# parameter, so it finds the method fit for a protocol, and it refuses one without **kwargs. mypy holds that they need
# not hold the parameter, so it refuses the method against every protocol; it takes such a method only as a call of
# any arguments at all, which a method without **kwargs fits too, so mypy cannot refuse that one without refusing a
# valid method. Hence `_CallOfAnyArguments[Any, ...]` beside the protocols: mypy puts Any in before it reads the call,
# and reads *args and **kwargs of Any as any arguments, so that it holds the method to its result alone; basedpyright
# tells a call of any arguments by its declaration, where their type is a type parameter, so it reads the call as
# written, one with further positional and keyword arguments, which only a method that takes both *args and **kwargs
# fits. A view method or a visibility callback without **kwargs is thus refused by basedpyright and taken by mypy.
#
# Neither checker refuses a `functools.partial` without **kwargs as a view method or a visibility callback; the runtime
# refuses it. mypy takes it as it takes any method or callback without them. basedpyright's verdict on it depends on
# what else it has read: once it has taken a partial of a result, it takes every later partial of that result; before,
# it takes one made in the call that declares a view method (`DataView("Pile")(partial(pile_checks, pile=1))`) and
# refuses the others.
_KindResult = TypeVar("_KindResult", bound=_ViewResult)
_MethodResult = TypeVar("_MethodResult", bound=_ViewResult, covariant=True)
_Argument = TypeVar("_Argument", contravariant=True)
_CallResult = TypeVar("_CallResult", covariant=True)

@type_check_only
class _ControllerByNameViewMethod(Protocol[_MethodResult]):
    """A view method given the controller as `self`, `params` and further keyword arguments, all by name."""
    def __call__(_method, *, self: Any, params: Any, **kwargs: Any) -> _MethodResult: ...

@type_check_only
class _ControllerFirstViewMethod(Protocol[_MethodResult]):
    """A view method given the controller first, then `params` and further keyword arguments by name."""
    def __call__(self, controller: Any, /, *, params: Any, **kwargs: Any) -> _MethodResult: ...

@type_check_only
class _PositionalViewMethod(Protocol[_MethodResult]):
    """A view method given the controller and `params` in this order, then further keyword arguments by name."""
    def __call__(self, controller: Any, params: Any, /, **kwargs: Any) -> _MethodResult: ...

@type_check_only
class _CallOfAnyArguments(Protocol[_Argument, _CallResult]):
    """A call of any positional and keyword arguments of the given type."""
    def __call__(self, *args: _Argument, **kwargs: _Argument) -> _CallResult: ...

_ViewMethod: TypeAlias = Union[_ControllerByNameViewMethod[_MethodResult], _ControllerFirstViewMethod[_MethodResult], _PositionalViewMethod[_MethodResult], _CallOfAnyArguments[Any, _MethodResult]]

@type_check_only
class _VisibilityCallbackByName(Protocol):
    """A visibility callback: called with `params` and further keyword arguments, all by name, as func(params, **kwargs)."""
    def __call__(self, *, params: Any, **kwargs: Any) -> object: ...

_VisibilityCallback: TypeAlias = Union[_VisibilityCallbackByName, _CallOfAnyArguments[Any, object]]

_MethodReturningGeometryResult = TypeVar("_MethodReturningGeometryResult", bound=_ViewMethod[GeometryResult])
_MethodReturningDataResult = TypeVar("_MethodReturningDataResult", bound=_ViewMethod[DataResult])
_MethodReturningGeometryAndDataResult = TypeVar("_MethodReturningGeometryAndDataResult", bound=_ViewMethod[GeometryAndDataResult])
_MethodReturningGeoJSONResult = TypeVar("_MethodReturningGeoJSONResult", bound=_ViewMethod[GeoJSONResult])
_MethodReturningGeoJSONAndDataResult = TypeVar("_MethodReturningGeoJSONAndDataResult", bound=_ViewMethod[GeoJSONAndDataResult])
_MethodReturningMapResult = TypeVar("_MethodReturningMapResult", bound=_ViewMethod[MapResult])
_MethodReturningMapAndDataResult = TypeVar("_MethodReturningMapAndDataResult", bound=_ViewMethod[MapAndDataResult])
_MethodReturningImageResult = TypeVar("_MethodReturningImageResult", bound=_ViewMethod[ImageResult])
_MethodReturningImageAndDataResult = TypeVar("_MethodReturningImageAndDataResult", bound=_ViewMethod[ImageAndDataResult])
_MethodReturningWebResult = TypeVar("_MethodReturningWebResult", bound=_ViewMethod[WebResult])
_MethodReturningWebAndDataResult = TypeVar("_MethodReturningWebAndDataResult", bound=_ViewMethod[WebAndDataResult])
_MethodReturningPlotlyResult = TypeVar("_MethodReturningPlotlyResult", bound=_ViewMethod[PlotlyResult])
_MethodReturningPlotlyAndDataResult = TypeVar("_MethodReturningPlotlyAndDataResult", bound=_ViewMethod[PlotlyAndDataResult])
_MethodReturningPDFResult = TypeVar("_MethodReturningPDFResult", bound=_ViewMethod[PDFResult])
_MethodReturningIFCResult = TypeVar("_MethodReturningIFCResult", bound=_ViewMethod[IFCResult])
_MethodReturningIFCAndDataResult = TypeVar("_MethodReturningIFCAndDataResult", bound=_ViewMethod[IFCAndDataResult])
_MethodReturningTableResult = TypeVar("_MethodReturningTableResult", bound=_ViewMethod[TableResult])
_MethodReturningAutodeskResult = TypeVar("_MethodReturningAutodeskResult", bound=_ViewMethod[AutodeskResult])

class View(ABC, Generic[_KindResult]):
    """The declaration of a view method of a controller, applied to the method as a decorator. Every view kind names the result class that its method must return."""
    def __init__(self, label: str, duration_guess: int | None = None, *, description: str | None = None, update_label: str | None = None, visible: Union[bool, _VisibilityCallback] = True, **kwargs: Any) -> None:
        """label: name on the view's tab.
        duration_guess: estimated computation time in seconds; slow views get an update button.
        description: tooltip text, at most 200 characters.
        update_label: caption of the update button, at most 30 characters.
        visible: whether the view is shown: a boolean, or a callback func(params, **kwargs) returning one.
        kwargs: settings of the view, passed on unchanged.
        """
    @overload
    def __call__(self: View[GeometryResult], view_function: _MethodReturningGeometryResult) -> _MethodReturningGeometryResult:
        """Applies the declaration to the view method: returns the checking wrapper that stands in its place."""
    @overload
    def __call__(self: View[DataResult], view_function: _MethodReturningDataResult) -> _MethodReturningDataResult: ...
    @overload
    def __call__(self: View[GeometryAndDataResult], view_function: _MethodReturningGeometryAndDataResult) -> _MethodReturningGeometryAndDataResult: ...
    @overload
    def __call__(self: View[GeoJSONResult], view_function: _MethodReturningGeoJSONResult) -> _MethodReturningGeoJSONResult: ...
    @overload
    def __call__(self: View[GeoJSONAndDataResult], view_function: _MethodReturningGeoJSONAndDataResult) -> _MethodReturningGeoJSONAndDataResult: ...
    @overload
    def __call__(self: View[MapResult], view_function: _MethodReturningMapResult) -> _MethodReturningMapResult: ...
    @overload
    def __call__(self: View[MapAndDataResult], view_function: _MethodReturningMapAndDataResult) -> _MethodReturningMapAndDataResult: ...
    @overload
    def __call__(self: View[ImageResult], view_function: _MethodReturningImageResult) -> _MethodReturningImageResult: ...
    @overload
    def __call__(self: View[ImageAndDataResult], view_function: _MethodReturningImageAndDataResult) -> _MethodReturningImageAndDataResult: ...
    @overload
    def __call__(self: View[WebResult], view_function: _MethodReturningWebResult) -> _MethodReturningWebResult: ...
    @overload
    def __call__(self: View[WebAndDataResult], view_function: _MethodReturningWebAndDataResult) -> _MethodReturningWebAndDataResult: ...
    @overload
    def __call__(self: View[PlotlyResult], view_function: _MethodReturningPlotlyResult) -> _MethodReturningPlotlyResult: ...
    @overload
    def __call__(self: View[PlotlyAndDataResult], view_function: _MethodReturningPlotlyAndDataResult) -> _MethodReturningPlotlyAndDataResult: ...
    @overload
    def __call__(self: View[PDFResult], view_function: _MethodReturningPDFResult) -> _MethodReturningPDFResult: ...
    @overload
    def __call__(self: View[IFCResult], view_function: _MethodReturningIFCResult) -> _MethodReturningIFCResult: ...
    @overload
    def __call__(self: View[IFCAndDataResult], view_function: _MethodReturningIFCAndDataResult) -> _MethodReturningIFCAndDataResult: ...
    @overload
    def __call__(self: View[TableResult], view_function: _MethodReturningTableResult) -> _MethodReturningTableResult: ...
    @overload
    def __call__(self: View[AutodeskResult], view_function: _MethodReturningAutodeskResult) -> _MethodReturningAutodeskResult: ...
    @property
    @abstractmethod
    def _result_type(self) -> Type[_KindResult]:
        """The result class that the view method must return."""
    def _wrapper(self, *args: Any, **kwargs: Any) -> _KindResult:
        """Calls the view method and returns its result, after checking the method's signature and before checking the result's class."""
    def _serialize(self) -> Dict[str, Any]:
        """The view definition."""
    def _evaluate_visible(self, params: Munch, **kwargs: Any) -> Tuple[Optional[bool], Optional[Exception]]:
        """The view's visibility for `params`, and the error of a visibility callback that failed (which is logged; the visibility is then None)."""

class GeometryView(View[GeometryResult]):
    """A view of 2-D or 3-D geometry."""
    _result_type: ClassVar[type[GeometryResult]]  # pyright: ignore[reportIncompatibleMethodOverride]
    def __init__(self, label: str, duration_guess: int | None = None, *, description: str | None = None, update_label: str | None = None, view_mode: Literal['2D', '3D'] = '3D', default_shadow: bool = False, up_axis: Literal['Y', 'Z'] = 'Z', x_axis_to_right: bool | None = None, visible: Union[bool, _VisibilityCallback] = True) -> None:
        """label: name on the view's tab.
        duration_guess: estimated computation time in seconds; slow views get an update button.
        description: tooltip text, at most 200 characters.
        update_label: caption of the update button, at most 30 characters.
        view_mode: '3D' (free camera, orthographic or perspective) or '2D' (camera fixed on the xy-plane, orthographic).
        default_shadow: show shadow when the view opens.
        up_axis: 'Z' or 'Y', the axis that points upwards; 'Y' only in 3-D.
        x_axis_to_right: whether the x-axis points to the right in the initial view.
        visible: whether the view is shown: a boolean, or a callback func(params, **kwargs) returning one.
        """

class DataView(View[DataResult]):
    """A view of calculation results as data."""
    _result_type: ClassVar[type[DataResult]]  # pyright: ignore[reportIncompatibleMethodOverride]

class GeometryAndDataView(View[GeometryAndDataResult]):
    """A view of geometry beside data."""
    _result_type: ClassVar[type[GeometryAndDataResult]]  # pyright: ignore[reportIncompatibleMethodOverride]
    def __init__(self, label: str, duration_guess: int | None = None, *, description: str | None = None, update_label: str | None = None, view_mode: Literal['2D', '3D'] = '3D', default_shadow: bool = False, up_axis: Literal['Y', 'Z'] = 'Z', x_axis_to_right: bool | None = None, visible: Union[bool, _VisibilityCallback] = True) -> None:
        """label: name on the view's tab.
        duration_guess: estimated computation time in seconds; slow views get an update button.
        description: tooltip text, at most 200 characters.
        update_label: caption of the update button, at most 30 characters.
        view_mode: '3D' (free camera, orthographic or perspective) or '2D' (camera fixed on the xy-plane, orthographic).
        default_shadow: show shadow when the view opens.
        up_axis: 'Z' or 'Y', the axis that points upwards; 'Y' only in 3-D.
        x_axis_to_right: whether the x-axis points to the right in the initial view.
        visible: whether the view is shown: a boolean, or a callback func(params, **kwargs) returning one.
        """

class GeoJSONView(View[GeoJSONResult]):
    """A view of geographic data given as GeoJSON."""
    _result_type: ClassVar[type[GeoJSONResult]]  # pyright: ignore[reportIncompatibleMethodOverride]

class GeoJSONAndDataView(View[GeoJSONAndDataResult]):
    """A view of GeoJSON beside data."""
    _result_type: ClassVar[type[GeoJSONAndDataResult]]  # pyright: ignore[reportIncompatibleMethodOverride]

class MapView(View[MapResult]):
    """A view of geographic data given as map features; to the platform a GeoJSON view."""
    _result_type: ClassVar[type[MapResult]]  # pyright: ignore[reportIncompatibleMethodOverride]

class MapAndDataView(View[MapAndDataResult]):
    """A view of map features beside data; to the platform a GeoJSON-and-data view."""
    _result_type: ClassVar[type[MapAndDataResult]]  # pyright: ignore[reportIncompatibleMethodOverride]

class ImageView(View[ImageResult]):
    """A view of an image."""
    _result_type: ClassVar[type[ImageResult]]  # pyright: ignore[reportIncompatibleMethodOverride]

class ImageAndDataView(View[ImageAndDataResult]):
    """A view of an image beside data."""
    _result_type: ClassVar[type[ImageAndDataResult]]  # pyright: ignore[reportIncompatibleMethodOverride]

class WebView(View[WebResult]):
    """A view of web content."""
    _result_type: ClassVar[type[WebResult]]  # pyright: ignore[reportIncompatibleMethodOverride]

class WebAndDataView(View[WebAndDataResult]):
    """A view of web content beside data."""
    _result_type: ClassVar[type[WebAndDataResult]]  # pyright: ignore[reportIncompatibleMethodOverride]

class PlotlyView(View[PlotlyResult]):
    """A view of a Plotly figure."""
    _result_type: ClassVar[type[PlotlyResult]]  # pyright: ignore[reportIncompatibleMethodOverride]

class PlotlyAndDataView(View[PlotlyAndDataResult]):
    """A view of a Plotly figure beside data."""
    _result_type: ClassVar[type[PlotlyAndDataResult]]  # pyright: ignore[reportIncompatibleMethodOverride]

class PDFView(View[PDFResult]):
    """A view of a PDF document."""
    _result_type: ClassVar[type[PDFResult]]  # pyright: ignore[reportIncompatibleMethodOverride]

class IFCView(View[IFCResult]):
    """A view of an IFC building model."""
    _result_type: ClassVar[type[IFCResult]]  # pyright: ignore[reportIncompatibleMethodOverride]

class IFCAndDataView(View[IFCAndDataResult]):
    """A view of an IFC building model beside data."""
    _result_type: ClassVar[type[IFCAndDataResult]]  # pyright: ignore[reportIncompatibleMethodOverride]

class TableView(View[TableResult]):
    """A view of a table."""
    _result_type: ClassVar[type[TableResult]]  # pyright: ignore[reportIncompatibleMethodOverride]

class InteractionEvent:
    """What the user gave in an interaction with a view, handed to the button's method as `event`: its `type` ("map_select" for a selection on a map view) and its `value` (for "map_select" the identifiers of the selected features)."""
    type: str
    value: Any
    def __init__(self, event_type: str, value: Any) -> None: ...
    @classmethod
    def _from_dict(cls, event: Mapping[str, Any]) -> Self:
        """An event of this class made from the platform's event mapping, with the keys "type" and "value"."""

class AutodeskView(View[AutodeskResult]):
    """A view of a file in Autodesk cloud storage in Autodesk's viewer; to the platform a web view."""
    _result_type: ClassVar[type[AutodeskResult]]  # pyright: ignore[reportIncompatibleMethodOverride]
