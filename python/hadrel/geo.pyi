"""Geotechnical tools: soils and soil layouts, CPT data and its classification, and their charts."""

import os
import pandas as pd  # type: ignore[import-untyped]
from abc import ABC, abstractmethod
from collections.abc import Iterable, Mapping, Sequence
from hadrel.core import Color, File
from hadrel.geometry import Group, Line, Material, Point, Polygon, Polyline
from hadrel.views import Label
from io import BytesIO, StringIO
from matplotlib.axes import Axes
from munch import Munch  # type: ignore[import-untyped]
from typing import Any, ClassVar, Literal, Self, overload

ISCLOSE_RTOL: float

ISCLOSE_ATOL: float

class _ClassificationMethod(ABC):
    """Abstract class to allow new classification methods to be added"""
    @abstractmethod
    def get_method_params(self) -> dict[str, Any]:
        """The method's parameters as the classification service receives them."""

class RobertsonMethod(_ClassificationMethod):
    """Classification by the soil behaviour type zones of the Robertson chart. Each element of soil_properties names a zone ("Robertson zone unknown", "Robertson zone 1" to "Robertson zone 9") under "name"; its other keys are the app's own properties of that zone."""
    soil_properties: Sequence[dict[str, Any]]
    def __init__(self, soil_properties: Sequence[dict[str, Any]]) -> None: ...
    def get_method_params(self) -> dict[str, Any]:
        """The method's parameters as the classification service receives them."""

class TableMethod(_ClassificationMethod):
    """Classification by a qualification table: one row per soil with "name", "color" ("r,g,b") and the bounds "qc_min", "qc_max", "qc_norm_min", "qc_norm_max", "rf_min", "rf_max", "gamma_dry_min", "gamma_dry_max", "gamma_wet_min" and "gamma_wet_max" (None for an open bound); ground_water_level decides per measurement whether the dry or the wet unit weight applies."""
    qualification_table: Sequence[dict[str, Any]]
    ground_water_level: float
    def __init__(self, qualification_table: Sequence[dict[str, Any]], ground_water_level: float) -> None: ...
    def get_method_params(self) -> dict[str, Any]:
        """The method's parameters as the classification service receives them."""
    @overload
    def get_qualification_table_plot(self, fileformat: Literal["pdf", "png"]) -> BytesIO:
        """The qualification table drawn as a figure, "pdf", "png" or "svg": a byte stream (pdf, png) or a text stream (svg), positioned at its end."""
    @overload
    def get_qualification_table_plot(self, fileformat: Literal["svg"]) -> StringIO:
        """The qualification table drawn as a figure, "pdf", "png" or "svg": a byte stream (pdf, png) or a text stream (svg), positioned at its end."""
    @overload
    def get_qualification_table_plot(self, fileformat: Literal["pdf", "png", "svg"]) -> BytesIO | StringIO:
        """The qualification table drawn as a figure, "pdf", "png" or "svg": a byte stream (pdf, png) or a text stream (svg), positioned at its end."""

class NormalizedSoilBehaviourTypeIndexMethod(_ClassificationMethod):
    """Classification by the normalized soil behaviour type index Ic: ic_table gives the Ic range of each soil ("name", "ic_min", "ic_max", "color", "cone_factor"); specific_weight_soil (kN/m3) gives the effective vertical stress; resolution is the classification step in metres, None for every measurement."""
    ic_table: Sequence[dict[str, Any]]
    ground_water_level: float
    specific_weight_soil: float
    resolution: float | None
    def __init__(self, ic_table: Sequence[dict[str, Any]], ground_water_level: float, specific_weight_soil: float, resolution: float | None = None) -> None: ...
    def get_method_params(self) -> dict[str, Any]:
        """The method's parameters as the classification service receives them."""

class _QualificationTablePlot:
    """The plot of a qualification table: each row a numbered, coloured rectangle of its Rf and qc bounds, and of its Rf and qc_norm bounds in a second panel when any row bounds qc_norm."""
    filename: str
    qualification_table: Sequence[dict[str, Any]]
    def __init__(self, filename: str, qualification_table: Sequence[dict[str, Any]]) -> None: ...
    @property
    def body(self) -> bytes:
        """The figure as the bytes of a PDF document."""
    def _get_ticks_and_labels(self, parameter: str, lowerbound_parameter: float, upperbound_parameter: float) -> tuple[list[float], list[float | str]]:
        """The tick positions of a parameter's axis, each bound value of the table once, and their labels; a tick added at the lower bound reads "0", one added at the upper bound "∞"."""
    @staticmethod
    def _get_plot_values_parameter_in_row(material_entry: Mapping[str, Any], variable: str, lower_bound: float, upper_bound: float) -> tuple[float, float]:
        """The row's extent (low, high) for the parameter; an open end reaches the bound given."""
    def _plot_rf_qc_of_choice_classification_table(self, qc_choice: str, mpl_axes_object: Axes, lowerbound_rf: float, upperbound_rf: float, lowerbound_qc_of_choice: float, upperbound_qc_of_choice: float) -> None:
        """Draws every row that bounds qc_choice as its numbered rectangle into the axes."""
    def _get_values_column_parameter(self, parameter: str, min_or_max: str) -> list[float]:
        """The values of the column, for example "qc_min", of the rows that give one, in table order."""
    def _get_bounds_for_parameter(self, parameter: str) -> tuple[float, float] | tuple[None, None]:
        """The axis range (lower, upper) of the parameter over the whole table: (None, None) for a qc_norm that no row bounds. A row open downwards makes the lower bound 0; a row open upwards makes the upper bound twice the largest value, or 999 without any upper value."""
    def _get_visualization(self, fileformat: Literal["pdf", "png", "svg"]) -> BytesIO | StringIO:
        """The figure in the format "pdf", "png" or "svg": a byte stream (pdf, png) or a text stream (svg), positioned at the end of what was written."""

class GEFFile:
    """The complete text of one GEF file; parse() has the platform read it."""
    file_content: str
    def __init__(self, file_content: str) -> None: ...
    @classmethod
    def from_file(cls, file_path: str | bytes | os.PathLike[str] | os.PathLike[bytes], encoding: str = 'ISO-8859-1') -> Self:
        """The GEF file at the path, read whole as text with the given encoding; line ends become "\\n"."""
    @overload
    def parse(self, additional_columns: list[str] | None = None, verbose: bool = True, return_gef_data_obj: Literal[True] = True) -> GEFData:
        """Has the platform parse the GEF text and returns the sounding: a GEFData when return_gef_data_obj is True, else the mapping {"headers", "measurement_data"}. The measurement data keeps "elevation", "qc", "Rf" and the additional_columns asked for. verbose has no effect."""
    @overload
    def parse(self, additional_columns: list[str] | None, verbose: bool, return_gef_data_obj: Literal[False]) -> dict[str, Any]:
        """Has the platform parse the GEF text and returns the sounding: a GEFData when return_gef_data_obj is True, else the mapping {"headers", "measurement_data"}. The measurement data keeps "elevation", "qc", "Rf" and the additional_columns asked for. verbose has no effect."""
    @overload
    def parse(self, additional_columns: list[str] | None = None, verbose: bool = True, *, return_gef_data_obj: Literal[False]) -> dict[str, Any]:
        """Has the platform parse the GEF text and returns the sounding: a GEFData when return_gef_data_obj is True, else the mapping {"headers", "measurement_data"}. The measurement data keeps "elevation", "qc", "Rf" and the additional_columns asked for. verbose has no effect."""
    @overload
    def parse(self, additional_columns: list[str] | None = None, verbose: bool = True, return_gef_data_obj: bool = True) -> GEFData | dict[str, Any]:
        """Has the platform parse the GEF text and returns the sounding: a GEFData when return_gef_data_obj is True, else the mapping {"headers", "measurement_data"}. The measurement data keeps "elevation", "qc", "Rf" and the additional_columns asked for. verbose has no effect."""

class GEFData:
    """One CPT sounding: every header field and measurement column becomes an attribute. "elevation" and the levels are millimetres relative to the datum of the height system, "qc" and "u2" MPa, and "Rf" the friction ratio as a ratio (not a percentage)."""
    classification_data: dict[str, Any]
    name: str
    Rf: list[float]
    qc: list[float]
    elevation: list[float]
    num_of_measurements: int
    max_measurement_depth_wrt_reference: float | None
    ground_level_wrt_reference: float | None
    height_system: str | None
    def __init__(self, gef_dict: dict[str, Any]) -> None: ...
    def __getattr__(self, name: str) -> Any:
        """A header field or measurement column of the sounding that the parsing service delivered."""
    @overload
    def classify(self, method: _ClassificationMethod, return_soil_layout_obj: Literal[True] = True) -> SoilLayout:
        """Has the platform classify the sounding with the given method (RobertsonMethod, TableMethod or NormalizedSoilBehaviourTypeIndexMethod) and returns the soil layout: a SoilLayout when return_soil_layout_obj is True, else its serialized mapping. Robertson classification needs the columns corrected_depth and fs."""
    @overload
    def classify(self, method: _ClassificationMethod, return_soil_layout_obj: Literal[False]) -> dict[str, Any]:
        """Has the platform classify the sounding with the given method (RobertsonMethod, TableMethod or NormalizedSoilBehaviourTypeIndexMethod) and returns the soil layout: a SoilLayout when return_soil_layout_obj is True, else its serialized mapping. Robertson classification needs the columns corrected_depth and fs."""
    @overload
    def classify(self, method: _ClassificationMethod, return_soil_layout_obj: bool = True) -> SoilLayout | dict[str, Any]:
        """Has the platform classify the sounding with the given method (RobertsonMethod, TableMethod or NormalizedSoilBehaviourTypeIndexMethod) and returns the soil layout: a SoilLayout when return_soil_layout_obj is True, else its serialized mapping. Robertson classification needs the columns corrected_depth and fs."""
    def serialize(self) -> dict[str, Any]:
        """The mapping the sounding was made from, itself: {"headers", "measurement_data"}."""
    def get_cone_visualization(self, axes: Axes) -> None:
        """Draws the cone resistance qc (MPa) against depth into the matplotlib axes, with the pore pressure u2 on a second x-axis at the top when the sounding has that column. Needs the header fields max_measurement_depth_wrt_reference, ground_level_wrt_reference and height_system."""
    def get_resistance_visualization(self, axes: Axes) -> None:
        """Draws the friction ratio Rf (as percent) against depth into the matplotlib axes, on an x-axis running from 10 at the left to 0 at the right. Needs the header fields max_measurement_depth_wrt_reference and ground_level_wrt_reference."""
    def get_plotted_denotation_large_qc_values(self, axes: Axes, x_loc_text: float) -> None:
        """Labels every run of consecutive measurements whose qc exceeds 30 MPa (the cone chart's edge) with the run's highest qc, rounded to 0.1, at x_loc_text and the run's mean depth. A drop of more than 0.04 m between two such measurements ends a run."""

class Soil:
    """The material of a soil layer: a name, which is also its identity, a colour for charts and extra properties, reachable by key and as attributes."""
    name: str
    properties: Munch
    def __init__(self, name: str, color: Color, properties: Mapping[str, Any] | None = None) -> None: ...
    @classmethod
    def from_dict(cls, d: Mapping[str, Any]) -> Self:
        """The soil that serialize() wrote; a missing "properties" gives empty properties."""
    def __eq__(self, other: object) -> bool: ...
    __hash__: ClassVar[None]  # type: ignore[assignment]  # pyright: ignore[reportIncompatibleMethodOverride]
    @property
    def color(self) -> Color:
        """The colour given at construction."""
    def update_properties(self, properties: Mapping[str, Any]) -> None:
        """Replaces the properties wholesale by the given mapping."""
    def serialize(self) -> dict[str, Any]:
        """The soil as {"name", "color" (red, green, blue), "properties"}."""

class UndefinedSoil(Soil):
    """The soil of a layer whose soil is undefined: black, without properties."""
    def __init__(self) -> None: ...

class PiezoLine(Polyline):
    """A piezometric line: a polyline whose flag `phreatic` marks the phreatic line."""
    phreatic: bool
    def __init__(self, points: Sequence[Point], phreatic: bool = False) -> None: ...
    # The line's form nests the polyline's point list beside its flag, so it is a mapping where the base's form is a
    # list: a PiezoLine cannot stand for a Polyline where that list is read.
    def serialize(self) -> dict[str, Any]:  # type: ignore[override]  # pyright: ignore[reportIncompatibleMethodOverride]
        """The line as {"points": the polyline's own form, "phreatic": the flag}."""
    @classmethod
    def from_dict(cls, piezo_line_dict: Mapping[str, Any]) -> Self:
        """The line that serialize() wrote; both keys are required."""
    @classmethod
    def from_lines(cls, lines: Iterable[Line | Polyline], phreatic: bool = False) -> Self:
        """The line through the start point of the first line and the end point of every line, which must each start where the previous one ends."""

class SoilLayer:
    """One layer of a 1-D soil profile: a soil between a top and a bottom level, with properties of its own. Levels are stored as given; nothing is checked."""
    soil: Soil
    top_of_layer: float
    bottom_of_layer: float
    properties: Munch
    def __init__(self, soil: Soil, top_of_layer: float, bottom_of_layer: float, properties: Mapping[str, Any] | None = None) -> None: ...
    @classmethod
    def from_dict(cls, soil_layer_dict: Mapping[str, Any]) -> Self:
        """The layer that serialize() wrote; every key is required."""
    @property
    def thickness(self) -> float:
        """The absolute difference of the top and bottom levels."""
    def serialize(self) -> dict[str, Any]:
        """The layer as {"soil", "top_of_layer", "bottom_of_layer", "properties"}."""
    def update_soil_properties(self, properties: Mapping[str, Any]) -> None:
        """Replaces the properties of the layer's soil, as every layer holding that soil sees them."""
    def update_properties(self, properties: Mapping[str, Any]) -> None:
        """Replaces the layer's own properties wholesale by the given mapping."""

class SoilLayout:
    """A 1-D soil profile: its layers from the top down, held in the list given (not a copy)."""
    layers: list[SoilLayer]
    def __init__(self, soil_layers: list[SoilLayer]) -> None: ...
    @classmethod
    def from_dict(cls, soil_layout_dict: Mapping[str, Any]) -> Self:
        """The layout that serialize() wrote."""
    def update_soil_properties(self, df: pd.DataFrame) -> None:
        """Replaces the properties of each layer's soil by the first row of the table whose "name" is the soil's name; soils without a row keep theirs."""
    def serialize(self) -> dict[str, Any]:
        """The layout as {"layers": [...]}, each layer as its own serialize() gives it."""
    def get_visualization(self, axes: Axes) -> None:
        """Draws the layout into the matplotlib axes as one column of bars from its last layer's bottom to its first layer's top, coloured and labelled by soil; levels are divided by 1000."""
    @property
    def top(self) -> float:
        """The top level of the first layer."""
    @property
    def bottom(self) -> float:
        """The bottom level of the last layer."""
    @property
    def number_of_layers(self) -> int:
        """The number of layers."""
    def update_layers(self) -> None:
        """Merges adjacent layers of the same soil, then re-chains the levels so that every layer ends where the next one begins."""
    def _update_bottom_depth(self) -> None:
        """Sets the bottom of every layer but the last to the top of the layer below it, unless the two are already close."""
    def _merge_adjacent_same_soil_layers(self) -> None:
        """Joins every run of adjacent layers of equal soil into its top layer; numeric properties become thickness-weighted means, booleans and texts must agree."""
    def append(self, layer: SoilLayer) -> None:
        """Adds a layer at the bottom."""
    def filter_layers_on_thickness(self, min_layer_thickness: float, merge_adjacent_same_soil_layers: bool = False) -> Self:
        """Removes every layer thinner than min_layer_thickness, in place, without opening gaps, and returns the layout. A run of thin layers whose span reaches the minimum becomes one layer of its dominant soil; a shorter run disappears under a neighbouring layer stretched over it, unless the run is the whole layout. With merge_adjacent_same_soil_layers True, adjacent layers of the same soil are merged afterwards."""
    def filter_unique_soils(self) -> list[Soil]:
        """Each distinct soil once (soils of equal names are one), in order of first appearance from the top, as the soil objects of the first layers that carry them."""

class PositionalSoilLayout(SoilLayout):
    """A subclass of SoilLayout that adds an x location."""
    x: float
    def __init__(self, x: float, soil_layers: list[SoilLayer]) -> None: ...
    # The argument is named for this class, unlike the base's: a call that names the base's argument fails here.
    @classmethod
    def from_dict(cls, positional_soil_layout_dict: Mapping[str, Any]) -> Self:  # pyright: ignore[reportIncompatibleMethodOverride]
        """The positional layout that serialize() wrote. The "x" entry is taken out of the given mapping."""
    def serialize(self) -> dict[str, Any]:
        """The layout as {"layers": [...], "x": x}."""

def _get_replacement_dict_from_soil_layer_block(block: Sequence[SoilLayer], layers: Sequence[SoilLayer], min_layer_thickness: float, replacements_so_far: list[dict[str, Any]]) -> dict[str, Any]:
    """The replacement record {"start_index", "end_index", "new_layer"} of one block of consecutive thin layers of `layers`. When the block only extends the last record of `replacements_so_far`, that record is removed there: the new one takes its place."""

@overload
def gef_visualization(gef_data: GEFData, soil_layout_original: SoilLayout, soil_layout_user: SoilLayout, *, as_file: Literal[False] = False) -> str:
    """The standard figure of a CPT sounding on an A4 page as SVG text, or as a File when as_file is true: cone resistance, friction ratio, and the soil layout as classified and as interpreted by the user, on one depth axis, with one legend of the soils. It switches on the style "seaborn-v0_8-whitegrid" and font size 11 for the process's later figures too."""
@overload
def gef_visualization(gef_data: GEFData, soil_layout_original: SoilLayout, soil_layout_user: SoilLayout, *, as_file: Literal[True]) -> File:
    """The standard figure of a CPT sounding on an A4 page as SVG text, or as a File when as_file is true: cone resistance, friction ratio, and the soil layout as classified and as interpreted by the user, on one depth axis, with one legend of the soils. It switches on the style "seaborn-v0_8-whitegrid" and font size 11 for the process's later figures too."""
@overload
def gef_visualization(gef_data: GEFData, soil_layout_original: SoilLayout, soil_layout_user: SoilLayout, *, as_file: bool = False) -> str | File:
    """The standard figure of a CPT sounding on an A4 page as SVG text, or as a File when as_file is true: cone resistance, friction ratio, and the soil layout as classified and as interpreted by the user, on one depth axis, with one legend of the soils. It switches on the style "seaborn-v0_8-whitegrid" and font size 11 for the process's later figures too."""

class SoilLayer2D:
    """One layer of a 2-D soil cross-section: the region between a top and a bottom profile, filled with one soil, with optional piezometric lines at its top and bottom."""
    soil: Soil
    top_profile: Polyline
    bottom_profile: Polyline
    piezo_line_top: PiezoLine | None
    piezo_line_bottom: PiezoLine | None
    properties: Munch
    def __init__(self, soil: Soil, top_profile: Polyline, bottom_profile: Polyline, properties: Mapping[str, Any] | None = None, piezo_line_top: PiezoLine | None = None, piezo_line_bottom: PiezoLine | None = None) -> None: ...
    def serialize(self) -> dict[str, Any]:
        """The layer as {"soil", "top_profile", "bottom_profile", "properties"}, with "piezo_line_top" and "piezo_line_bottom" only for the lines it has."""
    @classmethod
    def from_dict(cls, soil_layer_dict: Mapping[str, Any]) -> Self:
        """The layer that serialize() wrote; its checks run again."""
    @property
    def left_boundary(self) -> float:
        """x of the start of the bottom profile."""
    @property
    def right_boundary(self) -> float:
        """x of the end of the bottom profile."""
    def update_soil_properties(self, properties: Mapping[str, Any]) -> None:
        """Replaces the properties of the layer's soil, as every layer holding that soil sees them."""
    def update_properties(self, properties: Mapping[str, Any]) -> None:
        """Replaces the layer's own properties wholesale by the given mapping."""
    def polygons(self) -> list[Polygon]:
        """One polygon for every stretch where the layer has thickness, from left to right."""
    def visualize_geometry(self, visualize_border: bool = False, opacity: float = 1, material: Material | None = None) -> tuple[Group, list[Label]]:
        """A group of the layer's polygons (each followed by its border tubes when asked) and one label with the soil's name per polygon."""
    def height_at_x(self, x: float) -> float:
        """The thickness of the layer at x."""
    def top_y_coordinate(self, x: float) -> float:
        """y of the top profile at x; at a vertical section the first point met along it."""
    def bottom_y_coordinate(self, x: float) -> float:
        """y of the bottom profile at x; at a vertical section the last point met along it."""

class SoilLayout2D:
    """A 2-D soil cross-section: layers from the bottom up that span the same x range and fit onto each other, and the piezometric lines that run through it."""
    left_boundary: float
    right_boundary: float
    piezo_lines: list[PiezoLine]
    layers: list[SoilLayer2D]
    def __init__(self, soil_layers: list[SoilLayer2D], piezo_lines: list[PiezoLine] | None = None) -> None: ...
    @classmethod
    def from_positional_soil_layouts(cls, positional_soil_layouts: Sequence[PositionalSoilLayout], top_profile: Polyline, piezo_lines: list[PiezoLine] | None = None) -> SoilLayout2D:
        """A layout whose layer boundaries run straight between the 1-D layouts' levels, capped by the ground profile; the top layer reaches up to the ground profile. Every 1-D layout lists its layers bottom first, each one on top of the one before it; a layout listed top first, as GEFData.classify returns it, is refused with a ValueError."""
    @classmethod
    def from_single_soil_layout(cls, soil_layout: SoilLayout, left_boundary: float, right_boundary: float, top_profile: Polyline, piezo_lines: list[PiezoLine] | None = None) -> SoilLayout2D:
        """A layout of the 1-D layout's layers, level from the left to the right boundary, capped by the ground profile. The 1-D layout lists its layers bottom first, each one on top of the one before it; a layout listed top first, as GEFData.classify returns it, is refused with a ValueError."""
    @classmethod
    def combine_soil_layouts_2d(cls, *soil_layouts_2d: SoilLayout2D) -> SoilLayout2D:
        """One layout of layouts that each meet the ones before them along one seam; every layer is continued with zero thickness to the new boundaries."""
    @classmethod
    def from_dict(cls, soil_layout_2d_dict: Mapping[str, Any]) -> Self:
        """The layout that serialize() wrote, without piezometric lines; its checks run again."""
    def serialize(self) -> dict[str, Any]:
        """The layout as {"layers": the mapping of each layer, bottom first}; piezometric lines are not written."""
    @property
    def top_profile(self) -> Polyline:
        """The top profile of the top layer."""
    @property
    def bottom_profile(self) -> Polyline:
        """The bottom profile of the bottom layer."""
    def visualize_geometry(self, visualize_border: bool = False, opacity: float = 1) -> tuple[Group, list[Label]]:
        """A group of one group per layer, bottom to top, and all their labels in that order."""
    @classmethod
    def _combine_top_bottom_layouts(cls, top_soil_layout: SoilLayout2D, bottom_soil_layout: SoilLayout2D) -> SoilLayout2D:
        """The layout of the bottom layout's layers and then the top layout's, joined along their one seam."""
    def split(self, *split_lines: Polyline) -> list[SoilLayout2D]:
        """The layouts that the lines cut this one into, each cut part replaced by its part below and then its part above the line; a layout that a line cannot cut stays whole. Without lines: this layout."""
    def _split_into_top_and_bottom(self, polyline: Polyline) -> tuple[SoilLayout2D, SoilLayout2D]:
        """The part of the layout below the line and the part above it."""
    def get_left_boundary_polyline(self) -> Polyline:
        """The left side from the bottom corner up, with a point at every layer boundary."""
    def get_right_boundary_polyline(self) -> Polyline:
        """The right side from the bottom corner up, with a point at every layer boundary."""

def _check_soil_layouts(soil_layouts: Sequence[PositionalSoilLayout]) -> None:
    """Raises ValueError unless the layouts can make one 2-D layout: at least two, at ascending x, each listed from the bottom up without gaps, with the same layers everywhere."""

def _loop_through_bottom_layout(bottom_soil_layout: SoilLayout2D, top_soil_layout: SoilLayout2D, seem: Polyline) -> list[SoilLayer2D]:
    """The new layers of the bottom layout, continued along the top layout's bottom to the new boundaries."""

def _loop_through_top_layout(bottom_soil_layout: SoilLayout2D, top_soil_layout: SoilLayout2D, seem: Polyline) -> list[SoilLayer2D]:
    """The new layers of the top layout, continued along the bottom layout's top to the new boundaries."""

def _follow_left_portion_of_top_profile(bottom_left_boundary: Polyline, top_soil_layout: SoilLayout2D, layer: SoilLayer2D, seem: Polyline) -> tuple[Polyline, Polyline]:
    """The left extensions of a layer of the bottom layout along the top layout's bottom profile."""

def _follow_right_portion_of_top_profile(bottom_right_boundary: Polyline, top_soil_layout: SoilLayout2D, layer: SoilLayer2D, seem: Polyline) -> tuple[Polyline, Polyline]:
    """The right extensions of a layer of the bottom layout along the top layout's bottom profile."""

def _follow_left_portion_of_bottom_profile(top_left_boundary: Polyline, bottom_soil_layout: SoilLayout2D, layer: SoilLayer2D, seem: Polyline) -> tuple[Polyline, Polyline]:
    """The left extensions of a layer of the top layout along the bottom layout's top profile."""

def _follow_right_portion_of_bottom_profile(top_right_boundary: Polyline, bottom_soil_layout: SoilLayout2D, layer: SoilLayer2D, seem: Polyline) -> tuple[Polyline, Polyline]:
    """The right extensions of a layer of the top layout along the bottom layout's top profile."""

def _follow_old_layer_profiles(layer: SoilLayer2D, seem: Polyline) -> tuple[Polyline, Polyline]:
    """The layer's bottom and top profile, each combined with the one stretch where it runs along the seam."""
