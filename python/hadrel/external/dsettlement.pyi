"""The settlement program: its 1-D and 2-D models and the input file made of them, its run on a worker and the reader of its output file (.sld)."""

import re
from abc import ABC, abstractmethod
from enum import Enum
from hadrel.core import Color, File
from hadrel.external.program_job import ExternalProgram, _JobContent
from io import BytesIO, StringIO
from collections.abc import Sequence
from typing import Any, ClassVar, Literal, Protocol, overload

__all__ = ['CalculationModel', 'ConsolidationModel', 'DSettlementAnalysis', 'DrainGrid', 'DrainType', 'DrainageSimpleMode', 'Metadata', 'Model1D', 'Model2D', 'OutputFileParser', 'VerticalDrain']

class _TextSource(Protocol):
    """A text stream, or any object whose getvalue() gives the whole text."""
    def getvalue(self) -> str: ...

class CalculationModel(Enum):
    """The settlement calculation model."""
    NEN_KOPPEJAN = 0
    NEN_BJERRUM = 1
    ISOTACHE = 2

class ConsolidationModel(Enum):
    """The consolidation model."""
    DARCY = 0
    TERZAGHI = 1

class DrainType(Enum):
    """The type of a vertical drain."""
    STRIP = 0
    COLUMN = 1
    SAND_WALL = 2

class DrainGrid(Enum):
    """The grid pattern of strip and column drains."""
    TRIANGULAR = 0
    RECTANGULAR = 1
    UNDETERMINED = 2

class _Material:
    """A soil material of a settlement model; the model keeps it under its name."""
    def __init__(self, gam_dry: float, gam_wet: float, color: Color | None = None, **kwargs: Any) -> None: ...
    @property
    def color(self) -> Color:
        """The colour in which the program draws the material."""
    def _serialize(self, name: str) -> dict[str, Any]: ...

class _Vertical:
    """A vertical line of the model at which the program computes its results."""
    def __init__(self, x: float) -> None: ...
    @property
    def x(self) -> float:
        """The horizontal position [m]."""
    def _serialize(self) -> dict[str, Any]: ...

class DrainageSimpleMode:
    """A simple drainage schedule of vertical drains: the begin and end of the drainage [days], the underpressure [kPa] and the water head [m] (a sand wall's tube pressure [kPa])."""
    begin_time: float
    end_time: float
    underpressure: float
    dewatering_head_or_pressure: float
    def __init__(self, begin_time: float, end_time: float, underpressure: float, dewatering_head_or_pressure: float) -> None: ...

class VerticalDrain:
    """The vertical drains of a model and their drainage schedule."""
    def __init__(self, drain_type: DrainType, range_from: float, range_to: float, bottom_position: float, center_to_center: float, width_diameter: float, thickness: float | None = None, position_drain: float | None = None, grid: DrainGrid | None = None, start_of_drainage: float | None = None, phreatic_level_in_drain: float | None = None, schedule: DrainageSimpleMode | Sequence[tuple[float, float, float]] | None = None) -> None:
        """The vertical drains of a model: their type, the horizontal range [m] over which they drain, the level of their bottom [m], their centre-to-centre distance and width (diameter of a column) [m], a strip's thickness, the drain position, the grid, the start of drainage [days], the phreatic level in the drains [m] and a schedule: none, a DrainageSimpleMode, or a detailed list of (time [days], underpressure [kPa], water head [m] or a sand wall's tube pressure [kPa]) entries.

        :raises ModelError: when an option is missing or out of its range
        """
    @property
    def position_drain(self) -> float | None:
        """The drain position [m], or None."""
    def _serialize(self) -> dict[str, Any]: ...

class _Load(ABC):
    """A load of a settlement model."""
    @abstractmethod
    def _serialize(self, name: str) -> dict[str, Any]: ...

class _OtherLoad(_Load, ABC):
    """A load kept among the model's other loads."""
    @abstractmethod
    def _serialize(self, name: str) -> dict[str, Any]: ...

class _UniformLoad(_OtherLoad):
    """A load spread evenly over the surface: laid down at `time` [days] (-1 for an initial load), of `unit_weight` [kN/m3] and `height` [m], applied at the level `y_application` [m]."""
    def __init__(self, time: int, unit_weight: float, height: float, y_application: float) -> None: ...
    def _serialize(self, name: str) -> dict[str, Any]: ...

class _NonUniformLoad(_Load):
    """A load of soil self weight whose outline is given by (x, y) points [m], x not decreasing; laid down at `time` and, when `temporary`, removed at `end_time` [days]."""
    def __init__(self, name: str, points: Sequence[tuple[float, float]], time: int = 0, end_time: int = 0, gamma_dry: float = 10.0, gamma_wet: float = 10.0, temporary: bool = False) -> None: ...
    @property
    def points(self) -> list[tuple[float, float]]:
        """The outline: the list given, itself."""
    def _serialize(self, name: str) -> dict[str, Any]: ...

class Metadata:
    """The identification data written at the head of an input file."""
    def __init__(self, file_name: str = '-', company: str = '-', created_by: str = '-', title_1: str = '-', title_2: str = '-', title_3: str = '-', write_date: bool = False, write_time: bool = False) -> None:
        """The identification data of an input file: its file name, the company, the author, three titles of at most 50 characters each, and whether the current date and time are written instead of placeholders.

        :raises ModelError: when a title is longer than 50 characters
        """
    def _serialize(self) -> dict[str, Any]: ...

class _Model(ABC):
    """The base of the settlement models: their settings, materials, verticals, loads and calculation times, and the input file made of them."""
    _DEFAULT_MATERIALS: ClassVar[dict[str, Any]]
    _DEFAULT_VERTICAL_DRAIN: ClassVar[VerticalDrain]
    @abstractmethod
    def __init__(self, calculation_model: CalculationModel, consolidation_model: ConsolidationModel, create_default_materials: bool = True, *, natural_strain: bool = False, reliability_analysis: bool = False, fit_for_settlement_plate: bool = False, horizontal_displacements: bool = False, limits: tuple[float, float] = ..., water_unit_weight: float = 9.81, verticals_discretization: int = 100, verticals_z_coordinate: float = 0.0, maintain_profile: bool = False, profile_time: int = 0, profile_unit_weight_above_phreatic_level: float = 10.0, profile_unit_weight_below_phreatic_level: float = 10.0, end_of_settlement_calculation: int = 10000, stress_distribution_loads: bool = False, vertical_drain: VerticalDrain | None = None) -> None: ...
    @abstractmethod
    def _serialize(self) -> dict[str, Any]: ...
    @property
    @abstractmethod
    def _min_vertical_drains(self) -> float:
        """The lowest level at which vertical drains may lie [m]."""
    @property
    @abstractmethod
    def _max_vertical_drains(self) -> float:
        """The highest level at which vertical drains may lie [m]."""
    @property
    def verticals(self) -> list[_Vertical]:
        """A new list of the model's verticals."""
    def create_material(self, name: str, gam_dry: float, gam_wet: float, color: Color | None = None, *, initial_void_ratio: float = 0.0, cohesion: float = 0.0, phi: float = 0.0, precon_isotache_type: int = 0, precon_koppejan_type: int = 0, use_equivalent_age: int = 0, equivalent_age: float = 0.0, pc: float = 0.0, ocr: float = 1.0, pop: float = 0.0, limit_stress: float = 1.0, drained: int = 0, ap_as_approximation_by_cp_cs: int = 0, cv: float = 10.0, permeability_ver: float = 0.05, permeability_hor_factor: float = 1.0, storage_type: int = 0, permeability_strain_modulus: float = 1000000000000000.0, use_prob_defaults: int = 1, std_gam_dry: float = 0.0, std_gam_wet: float = 0.0, std_cv: float = 0.0, std_pc: float = 0.0, std_pri_comp_index: float = 0.0, std_sec_comp_index: float = 0.0, std_sec_comp_rate: float = 0.0, std_ocr: float = 0.0, std_permeability_ver: float = 0.0, std_pop: float = 0.0, std_permeability_hor_factor: float = 0.0, std_initial_void_ratio: float = 0.0, std_permeability_strain_modulus: float = 0.0, std_limit_stress: float = 0.0, std_cp: float = 0.0, std_cp1: float = 0.0, std_cs: float = 0.0, std_cs1: float = 0.0, std_ap: float = 0.0, std_asec: float = 0.0, std_car: float = 0.0, std_ca: float = 0.0, std_r_ratio: float = 0.0, std_c_ratio: float = 0.0, std_s_ratio: float = 0.0, std_cr_index: float = 0.0, std_cc_index: float = 0.0, std_csw_index: float = 0.0, dist_gam_dry: int = 2, dist_gam_wet: int = 2, dist_cv: int = 2, dist_pc: int = 2, dist_pri_comp_index: int = 2, dist_sec_comp_index: int = 2, dist_sec_comp_rate: int = 2, dist_ocr: int = 2, dist_permeability_ver: int = 2, dist_pop: int = 2, dist_permeability_hor_factor: int = 2, dist_initial_void_ratio: int = 2, dist_permeability_strain_modulus: int = 2, dist_limit_stress: int = 2, dist_cp: int = 2, dist_cp1: int = 2, dist_cs: int = 2, dist_cs1: int = 2, dist_ap: int = 2, dist_asec: int = 2, dist_car: int = 2, dist_ca: int = 2, dist_r_ratio: int = 2, dist_c_ratio: int = 2, dist_s_ratio: int = 2, dist_cr_index: int = 2, dist_cc_index: int = 2, dist_csw_index: int = 2, cor_cp_cp1: float = 0.0, cor_cs_cp1: float = 0.0, cor_cs1_cp1: float = 0.0, cor_ap_cp1: float = 0.0, cor_asec_cp1: float = 0.0, cor_cr_index_cc_index: float = 0.0, cor_r_ratio_c_ratio: float = 0.0, cor_ca_cc_index_or_c_ratio: float = 0.0, cor_pri_comp_index_sec_comp_index: float = 0.0, cor_sec_comp_rate_sec_comp_index: float = 0.0, cp: float = 1.0, cp1: float = 1.0, cs: float = 1.0, cs1: float = 1.0, ap: float = 1.0, asec: float = 1.0, car: float = 0.0, ca: float = 1.0, comp_ratio: int = 1, r_ratio: float = 1.0, c_ratio: float = 1.0, s_ratio: float = 0.0, cr_index: float = 1.0, cc_index: float = 1.0, csw_index: float = 0.0, pri_comp_index: float = 0.01, sec_comp_index: float = 0.1, sec_comp_rate: float = 0.005, horizontal_behaviour_type: int = 2, elasticity: float = 1000.0, default_elasticity: int = 1) -> None:
        """Creates a soil material under `name` (at most 25 characters, unique in the model) with its unit weights above (`gam_dry`) and below (`gam_wet`) the phreatic level [kN/m3], a `color` (a random one when none is given) and the program's further soil parameters.

        :raises ModelError: when the name is taken or too long
        """
    @property
    def materials(self) -> dict[str, _Material]:
        """A new mapping of the model's material names to their materials, in creation order."""
    def _serialize_materials(self) -> list[dict[str, Any]]: ...
    def create_uniform_load(self, name: str, time: int, unit_weight: float, height: float, y_application: float) -> None:
        """Adds a uniform load under `name`: laid down at `time` [days] (-1 for an initial load), of `unit_weight` [kN/m3] and `height` [m], applied at the level `y_application` [m].

        :raises ModelError: when a uniform load of that name exists
        """
    def _add_other_load(self, name: str, load: _OtherLoad) -> None: ...
    def set_calculation_times(self, *time: int) -> None:
        """Sets the times [days] at which results are wanted, replacing earlier ones; each unique and between 0 and the end of the settlement calculation.

        :raises ModelError: when a time repeats or lies outside that range
        """
    def _validate(self) -> None: ...
    def _serialize_verticals(self) -> list[dict[str, Any]]: ...
    def _serialize_non_uniform_loads(self) -> list[dict[str, Any]]: ...
    def _serialize_other_loads(self) -> list[dict[str, Any]]: ...
    def _generate_input(self, metadata: Metadata | None = None, dissipation_calculation: _Vertical | None = None) -> dict[str, Any]: ...
    @overload
    def generate_input_file(self, metadata: Metadata | None = None, *, dissipation_calculation: _Vertical | None = None, as_file: Literal[False] = False) -> BytesIO:
        """The input file of the model, made by the platform from the validated model, its `metadata` (the placeholders when none is given) and the vertical chosen for a dissipation calculation: a BytesIO of its text, or a File with `as_file`.

        :raises ModelError: when the model is not complete or holds a number that is not finite
        :raises Exception: when the platform cannot make the input file of the model
        """
    @overload
    def generate_input_file(self, metadata: Metadata | None = None, *, dissipation_calculation: _Vertical | None = None, as_file: Literal[True]) -> File:
        """The input file of the model, made by the platform from the validated model, its `metadata` (the placeholders when none is given) and the vertical chosen for a dissipation calculation: a BytesIO of its text, or a File with `as_file`.

        :raises ModelError: when the model is not complete or holds a number that is not finite
        :raises Exception: when the platform cannot make the input file of the model
        """
    @overload
    def generate_input_file(self, metadata: Metadata | None = None, *, dissipation_calculation: _Vertical | None = None, as_file: bool = False) -> BytesIO | File:
        """The input file of the model, made by the platform from the validated model, its `metadata` (the placeholders when none is given) and the vertical chosen for a dissipation calculation: a BytesIO of its text, or a File with `as_file`.

        :raises ModelError: when the model is not complete or holds a number that is not finite
        :raises Exception: when the platform cannot make the input file of the model
        """

class _Geometry1D:
    """A soil column: layers given by their top level [m] and material name from the top down, the level of the bottom of the lowest layer and an optional phreatic level [m]."""
    def __init__(self, bottom_level: float, layers: Sequence[tuple[float, str]], phreatic_level: float | None = None) -> None: ...
    @property
    def bottom_level(self) -> float:
        """The bottom level of the bottom-most layer [m]."""
    @property
    def layers(self) -> list[tuple[float, str]]:
        """A new list of the (top level [m], material name) pairs, top layer first."""
    def _serialize(self) -> dict[str, Any]: ...
    @property
    def top_level(self) -> float:
        """The top level of the top layer [m]."""

class Model1D(_Model):
    """Model for a 1D D-Settlement analysis."""
    def __init__(self, calculation_model: CalculationModel, consolidation_model: ConsolidationModel, create_default_materials: bool = True, *, natural_strain: bool = False, water_unit_weight: float = 9.81, verticals_discretization: int = 100, verticals_z_coordinate: float = 0.0, maintain_profile: bool = False, profile_unit_weight_above_phreatic_level: float = 10.0, profile_unit_weight_below_phreatic_level: float = 10.0, end_of_settlement_calculation: int = 10000, vertical_drain: VerticalDrain | None = None) -> None: ...
    def _serialize(self) -> dict[str, Any]: ...
    @property
    def _min_vertical_drains(self) -> float:
        """The bottom level of the column [m]."""
    @property
    def _max_vertical_drains(self) -> float:
        """The top level of the column [m]."""
    @property
    def bottom_level(self) -> float:
        """The bottom level of the column [m]."""
    @property
    def top_level(self) -> float:
        """The top level of the column [m]."""
    @property
    def layers(self) -> list[tuple[float, str]]:
        """A new list of the (top level [m], material name) pairs of the column, top layer first."""
    @property
    def phreatic_level(self) -> float | None:
        """The phreatic level of the column [m], or None."""
    def update_geometry(self, bottom_level: float, layers: Sequence[tuple[float, str]], phreatic_level: float | None = None) -> None:
        """Replaces the soil column: `layers` are (top level [m], material name) pairs from the top down, each top below the one above and the last above `bottom_level` [m]; `phreatic_level` [m] is optional.

        :raises ModelError: when a material is missing or the levels are out of order
        """

class _Point:
    """A point (x, y) [m] of a 2-D cross-section."""
    def __init__(self, x: float, y: float) -> None: ...
    @property
    def x(self) -> float:
        """The horizontal coordinate [m]."""
    @property
    def y(self) -> float:
        """The vertical coordinate [m]."""
    def __eq__(self, other: object) -> bool: ...
    def __hash__(self) -> int: ...

class _Curve:
    """A straight curve between two different points, held from left to right."""
    def __init__(self, p1: _Point, p2: _Point) -> None: ...
    @property
    def p1(self) -> _Point:
        """The left end point."""
    @property
    def p2(self) -> _Point:
        """The right end point."""
    def __eq__(self, other: object) -> bool: ...
    def __hash__(self) -> int: ...

class _CurveList:
    """A chain of connected curves from left to right: each curve ends where the next begins."""
    def __init__(self, curves: Sequence[_Curve]) -> None: ...
    @property
    def curves(self) -> list[_Curve]:
        """A new list of the curves, left to right."""
    @property
    def points(self) -> list[_Point]:
        """A new list of the points of the chain, left to right."""
    def area_above_horizontal(self, y: float = 0.0) -> float:
        """The signed area [m2] between the chain and the horizontal line at height `y` [m]: positive where the chain lies above the line."""
    def __eq__(self, other: object) -> bool: ...
    def __hash__(self) -> int: ...

class _Boundary(_CurveList):
    """A boundary under or between soil layers."""

class _PlLine(_CurveList):
    """A piezometric level line."""

class _Layer:
    """A soil layer of a 2-D model between two of its boundaries."""
    def __init__(self, boundary_top: _Boundary, boundary_bottom: _Boundary, material: str, pl_line_top: _PlLine | int, pl_line_bottom: _PlLine | int) -> None: ...
    @property
    def boundary_top(self) -> _Boundary:
        """The boundary at the top of the layer."""
    @property
    def boundary_bottom(self) -> _Boundary:
        """The boundary at the bottom of the layer."""
    @property
    def material(self) -> str:
        """The name of the layer's material."""
    @property
    def pl_line_top(self) -> _PlLine | int:
        """The PL-line at the top, or 0 (no pressure) or 99 (interpolation)."""
    @property
    def pl_line_bottom(self) -> _PlLine | int:
        """The PL-line at the bottom, or 0 (no pressure) or 99 (interpolation)."""

class Model2D(_Model):
    """Model for a 2D D-Settlement analysis."""
    def __init__(self, calculation_model: CalculationModel, consolidation_model: ConsolidationModel, boundary_bottom: Sequence[tuple[float, float]], create_default_materials: bool = True, *, natural_strain: bool = False, limits: tuple[float, float] = ..., water_unit_weight: float = 9.81, verticals_discretization: int = 100, verticals_z_coordinate: float = 0.0, maintain_profile: bool = False, profile_time: int = 0, profile_unit_weight_above_phreatic_level: float = 10.0, profile_unit_weight_below_phreatic_level: float = 10.0, end_of_settlement_calculation: int = 10000, stress_distribution_loads: bool = False, vertical_drain: VerticalDrain | None = None) -> None: ...
    @property
    def _curves(self) -> list[_Curve]:
        """A new list of the curves of every boundary, then of every PL-line, each left to right."""
    def create_point(self, x: float, y: float) -> _Point:
        """Creates a point (x, y) [m] of the cross-section; equal coordinates give a further point."""
    def create_pl_line(self, points: Sequence[_Point], is_phreatic: bool = False) -> _PlLine:
        """Creates a PL-line through `points` of the model, from the left to the right limit with x never decreasing, or returns the equal PL-line that the model holds; `is_phreatic` marks a new one as the phreatic line.

        :raises ModelError: when the points do not span the model in order, a phreatic line is set already, or the model holds 98 PL-lines
        """
    def _create_curves(self, points: Sequence[_Point]) -> list[_Curve]: ...
    def _create_curve(self, p1: _Point, p2: _Point) -> _Curve: ...
    def _create_boundary(self, points: Sequence[_Point]) -> _Boundary: ...
    def create_layer(self, boundary_top: Sequence[_Point], material: str, pl_line_top: _PlLine | int, pl_line_bottom: _PlLine | int) -> _Layer:
        """Creates the next layer up: its top boundary runs through `boundary_top`, points of the model from the left to the right limit, and its bottom is the top of the layer below (the lowest boundary for the first layer); `material` names a material of the model, and `pl_line_top` and `pl_line_bottom` are PL-lines of the model or the codes 0 (no pressure) and 99 (interpolation, not at the bottom of the first layer).

        :raises ModelError: when a setting or the top boundary is wrong; the model is then unchanged
        """
    def create_vertical(self, x: float) -> _Vertical:
        """The vertical at `x` [m] between the model's limits: the one the model holds, or a new one.

        :raises ModelError: when x lies outside the limits
        """
    def create_non_uniform_load(self, name: str, points: Sequence[tuple[float, float]], time: int = 0, end_time: int = 0, gamma_dry: float = 10.0, gamma_wet: float = 10.0, temporary: bool = False) -> _NonUniformLoad:
        """Adds a non-uniform load of soil self weight under `name` (at most 25 characters) with the outline `points`, (x, y) pairs [m] with x not decreasing, whose first and last points lie on a point of a boundary or of an earlier non-uniform load; unit weights above (`gamma_dry`) and below (`gamma_wet`) the phreatic level [kN/m3]; laid down at `time` and, when `temporary`, removed at `end_time` [days].

        :raises ModelError: when the name, an end point, the times or the order of the points is wrong
        """
    def _validate(self) -> None: ...
    def _serialize(self) -> dict[str, Any]: ...
    def _serialize_points(self) -> list[tuple[float, float, float]]: ...
    def _serialize_curves(self) -> list[tuple[int, int]]: ...
    def _serialize_boundaries(self) -> list[list[int]]: ...
    def _serialize_pl_lines(self) -> list[list[int]]: ...
    def _serialize_layers(self) -> list[dict[str, Any]]: ...
    @property
    def _min_vertical_drains(self) -> float:
        """The highest point of the bottom boundary of the lowest layer [m]."""
    @property
    def _max_vertical_drains(self) -> float:
        """The highest point of the top boundary of the highest layer [m]."""

class DSettlementAnalysis(ExternalProgram):
    """Runs D-Settlement on a worker with its input file (.sli, a BytesIO or File). The worker returns the output files .sld (results), .slo, .error.log and .err, read by extension with get_output_file; get_sld_file gives the results as text for OutputFileParser.

    Example::

        analysis = DSettlementAnalysis(input_file)
        analysis.execute(timeout=300)
        parser = OutputFileParser(analysis.get_sld_file())
    """
    input_file: BytesIO | File
    def __init__(self, input_file: BytesIO | File) -> None: ...
    @overload
    def get_output_file(self, extension: str = '.sld', *, as_file: Literal[False] = False) -> BytesIO | None:
        """The output file with `extension` (its leading dot included, letter case as returned) of the last successful run: a BytesIO at its start, or a File with `as_file`; None, with an error logged, when the worker returned no such file.

        :raises ValueError: before a successful execute
        """
    @overload
    def get_output_file(self, extension: str = '.sld', *, as_file: Literal[True]) -> File | None:
        """The output file with `extension` (its leading dot included, letter case as returned) of the last successful run: a BytesIO at its start, or a File with `as_file`; None, with an error logged, when the worker returned no such file.

        :raises ValueError: before a successful execute
        """
    @overload
    def get_output_file(self, extension: str = '.sld', *, as_file: bool = False) -> BytesIO | File | None:
        """The output file with `extension` (its leading dot included, letter case as returned) of the last successful run: a BytesIO at its start, or a File with `as_file`; None, with an error logged, when the worker returned no such file.

        :raises ValueError: before a successful execute
        """
    def _handle_execution_error(self, message: str) -> None: ...
    def _generate_job_content(self) -> _JobContent: ...
    @overload
    def get_sld_file(self, *, as_file: Literal[False] = False) -> StringIO:
        """The results file (.sld) of the last successful run as text: a StringIO of its UTF-8 bytes decoded, or with `as_file` the File of get_output_file.

        :raises ValueError: before a successful execute, or when the run returned no .sld file
        """
    @overload
    def get_sld_file(self, *, as_file: Literal[True]) -> File:
        """The results file (.sld) of the last successful run as text: a StringIO of its UTF-8 bytes decoded, or with `as_file` the File of get_output_file.

        :raises ValueError: before a successful execute, or when the run returned no .sld file
        """
    @overload
    def get_sld_file(self, *, as_file: bool = False) -> StringIO | File:
        """The results file (.sld) of the last successful run as text: a StringIO of its UTF-8 bytes decoded, or with `as_file` the File of get_output_file.

        :raises ValueError: before a successful execute, or when the run returned no .sld file
        """

class OutputFileParser:
    """Helper class to extract results from a D-Settlement output file (.sld).

    The parser reads text: DSettlementAnalysis.get_sld_file() gives it (the .sld bytes decoded as UTF-8), and so does a File from get_sld_file(as_file=True), whose getvalue() decodes them.

    Example::

        parser = OutputFileParser(analysis.get_sld_file())
        verticals = parser.vertical_results
        residual = parser.residual_times

    :raises ParsingError: when the file holds no [Results] section
    """
    _FILE_NAME_PATTERN: ClassVar[re.Pattern[str]]
    _RESULTS_PATTERN: ClassVar[re.Pattern[str]]
    _VERTICAL_PATTERN: ClassVar[re.Pattern[str]]
    _COORDINATE_PATTERN: ClassVar[re.Pattern[str]]
    _DEPTHS_PATTERN: ClassVar[re.Pattern[str]]
    _LEAKAGES_PATTERN: ClassVar[re.Pattern[str]]
    _DRAINED_LAYERS_PATTERN: ClassVar[re.Pattern[str]]
    _STRESSES_PATTERN: ClassVar[re.Pattern[str]]
    _TIME_SETTLEMENT_PER_LOAD_PATTERN: ClassVar[re.Pattern[str]]
    _TIME_DEPENDENT_DATA_PATTERN: ClassVar[re.Pattern[str]]
    _VERTICAL_DATA_AT_TIME: ClassVar[re.Pattern[str]]
    _RESIDUAL_SETTLEMENTS_PATTERN: ClassVar[re.Pattern[str]]
    def __init__(self, sld_file: _TextSource) -> None: ...
    @property
    def raw_results(self) -> str:
        """Raw result data. For convenience, specific data can also be extracted using available methods."""
    @property
    def vertical_results(self) -> dict[int, dict[str, Any]]:
        """Returns results for all verticals.

        {vertical number (from 1, in file order): {"coordinates": {"x": ..., "z": ...}, "depths": [...], "leakages": [...], "drained_layers": [...], "stresses": {column: [...]}, "time_settlement_per_load": {"load_step_count": n, "time_step_count": n, "time": [days], "load_1": [kPa], ...}, "vertical_data": {time in days: {column: [...]}}}}

        Leakages, drained layers and stresses are empty for some calculation models.
        """
    @property
    def residual_times(self) -> dict[int, dict[str, list[float]]]:
        """Returns the residual times.

        {vertical number: {"Time": [...], "Settlement": [...], ...}}
        """
    @classmethod
    def _parse_results(cls, sld_file: str) -> str: ...
    @classmethod
    def _parse_verticals(cls, results: str) -> dict[int, dict[str, Any]]: ...
    @classmethod
    def _parse_vertical(cls, vertical: str) -> dict[str, Any]: ...
    @classmethod
    def _parse_residual_settlements(cls, results: str) -> dict[int, dict[str, list[float]]]: ...
