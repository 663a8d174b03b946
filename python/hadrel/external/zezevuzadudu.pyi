"""The pile program: its codes, input-file metadata and calculation options, the bearing-piles and tension-piles models that make its input file, its run on a worker and the reader of its output file (.fod)."""

import pandas as pd  # type: ignore[import-untyped]
import re
from abc import ABC, abstractmethod
from datetime import datetime
from enum import Enum
from hadrel.core import Color, File
from hadrel.external.program_job import ExternalProgram
from hadrel.geo import GEFData
from io import BytesIO
from collections.abc import Sequence
from typing import Any, ClassVar, Literal, Protocol, Self, TextIO, overload

__all__ = ['BearingPilesCalculationOptions', 'BearingPilesModel', 'CPTRule', 'CalculationType', 'ConstructionSequence', 'ZEzevuzaduduAnalysis', 'DrivenBasePile', 'HShapedPile', 'HollowOpenPile', 'HollowPile', 'LostTipPile', 'MaxConeResistType', 'Metadata', 'OutputFileParser', 'PileLoadSettlementCurve', 'PileMaterial', 'PileSlipLayer', 'PileType', 'PileTypeClayLoamPeat', 'ProfileLayer', 'RectEnlPile', 'RectPile', 'RoundEnlPile', 'RoundPile', 'SectionPile', 'SoilType', 'TaperPile', 'TensionPilesCalculationOptions', 'TensionPilesModel', 'UserPile']

class _TextSource(Protocol):
    """A text stream, or any object whose getvalue() gives the whole text."""
    def getvalue(self) -> str: ...

class SoilType(Enum):
    """Soil type of a material."""
    GRAVEL = 0
    SAND = 1
    LOAM = 2
    CLAY = 3
    PEAT = 4

class MaxConeResistType(Enum):
    """How the maximum cone resistance of a material is set."""
    STANDARD = 0
    MANUAL = 1

class CPTRule(Enum):
    """CPT interpretation rule of a profile."""
    NEN = 0
    NEN_STRESS = NEN
    CUR = 1
    TYPE_3 = 2
    QC_ONLY = 3

class ConstructionSequence(Enum):
    """Order in which the CPT, the excavation and the pile installation take place."""
    CPT_EXCAVATION_INSTALL = 1
    INSTALL_CPT_EXCAVATION = 2
    EXCAVATION_CPT_INSTALL = 3
    EXCAVATION_INSTALL_CPT = 4
    INSTALL_EXCAVATION_CPT = 5
    CPT_INSTALL_EXCAVATION = 6
    EXCAVATION_CPT_BOTH_BEFORE_AND_AFTER_INSTALL = 7

class _MainCalculationType(Enum):
    """Main calculation type, written beside the calculation type."""
    PRELIMINARY_DESIGN = 0
    VERIFICATION = 1

class CalculationType(Enum):
    """The calculation to run."""
    DESIGN_CALCULATION = 0
    COMPLETE_CALCULATION = 1
    INDICATION_BEARING_CAPACITY = 2
    BEARING_CAPACITY_AT_FIXED_PILE_TIP_LEVEL = 3
    PILE_TIP_LEVEL_AND_NET_BEARING_CAPACITY = 4

class _ReductionConeResistance(Enum):
    """Method by which the cone resistance is reduced for an excavation."""
    SAFE = 0
    BEGEMANN = 1
    MANUAL = 2

class PileType(Enum):
    """The pile types of the program."""
    PREFAB_CONCRETE = 0
    CLOSED_STEEL = 1
    DRIVEN_TUBE_BACK_DRIVING = 2
    DRIVEN_TUBE_BACK_VIBRATION = 3
    TAPERED_TIMBER = 4
    STRAIGHT_TIMBER = 5
    SCREW_LOST_TIP = 6
    SCREW_WITH_GROUT = 7
    PREFAB_WITH_GROUT = 8
    PREFAB_WITHOUT_GROUT = 9
    STEEL = 10
    CONTINUOUS_FLIGHT_AUGER = 11
    BORED_DRILLING = 12
    BORED_SHELLING = 13
    OPEN_STEEL = 14
    MV = 15
    MICRO_DOUBLE_EXTORTED = 16
    MICRO_DOUBLE_NOT_EXTORTED = 17
    MICRO_SINGLE_EXTORTED = 18
    MICRO_SINGLE_NOT_EXTORTED = 19
    MICRO_ANCHOR_BORED = 20
    MICRO_ANCHOR_SCREWED = 21
    MICRO_VIBRATED = 22
    GROUTED_STEEL_PROFILE = 23
    GROUTED_STEEL_PIPE = 24
    USER_DEFINED_VIBRATING = 25
    USER_DEFINED_LOW_VIBRATING = 26
    USER_DEFINED = 27

class PileTypeClayLoamPeat(Enum):
    """The pile-type choice behind the alpha factor for clay, loam and peat."""
    ACCORDING_TO_STANDARD = 0
    USER_DEFINED = 1

class PileLoadSettlementCurve(Enum):
    """The load-settlement curve of a bearing pile type."""
    ONE = 0
    TWO = 1
    THREE = 2

class PileMaterial(Enum):
    """Material of a pile type."""
    CONCRETE = 0
    STEEL = 1
    TIMBER = 2
    WOOD = TIMBER
    USER_DEFINED = 3

class PileSlipLayer(Enum):
    """Slip layer of a bearing pile type."""
    NONE = 0
    SYNTHETIC = 1
    BENTONITE = 2
    BITUMEN = 3
    USER_DEFINED = 4

class _PileShape(ABC):
    """The shape of a pile: its kind and its dimensions, as the program reads them."""
    class _Shape(Enum):
        """The program's shape kinds: each value is the pair of its code and its label."""
        ROUND = ...
        RECT = ...
        ROUND_ENL = ...
        RECT_ENL = ...
        TAPER = ...
        HOLLOW = ...
        LOST_TIP = ...
        DRIVEN = ...
        SECTION = ...
        HOL_OPEN = ...
        H = ...
        USER_DEFINED = ...
    @property
    @abstractmethod
    def _shape(self) -> _PileShape._Shape:
        """The shape's kind."""
    @property
    @abstractmethod
    def _data(self) -> list[tuple[float, str]]:
        """The dimensions with their labels."""
    def _serialize(self) -> dict[str, Any]:
        """The shape as the input document holds it: its code, label and dimensions."""

class RectPile(_PileShape):
    """A rectangular pile: width and length [m]."""
    width: float
    length: float
    def __init__(self, width: float, length: float) -> None: ...
    @property
    def _shape(self) -> _PileShape._Shape: ...
    @property
    def _data(self) -> list[tuple[float, str]]: ...

class RectEnlPile(_PileShape):
    """A rectangular pile with an enlarged base [m]; the shaft is narrower and shorter than the base.

    :raises ModelError: when it is not
    """
    base_width: float
    base_length: float
    base_height: float
    shaft_width: float
    shaft_length: float
    def __init__(self, base_width: float, base_length: float, base_height: float, shaft_width: float, shaft_length: float) -> None: ...
    @property
    def _shape(self) -> _PileShape._Shape: ...
    @property
    def _data(self) -> list[tuple[float, str]]: ...

class SectionPile(RectPile):
    """A steel section, given by width and length [m]."""
    @property
    def _shape(self) -> _PileShape._Shape: ...

class UserPile(_PileShape):
    """A pile of any shape: circumference [m] and cross-section area [m²]."""
    circumference: float
    cross_section: float
    def __init__(self, circumference: float, cross_section: float) -> None: ...
    @property
    def _shape(self) -> _PileShape._Shape: ...
    @property
    def _data(self) -> list[tuple[float, str]]: ...

class RoundPile(_PileShape):
    """A round pile: diameter [m]."""
    diameter: float
    def __init__(self, diameter: float) -> None: ...
    @property
    def _shape(self) -> _PileShape._Shape: ...
    @property
    def _data(self) -> list[tuple[float, str]]: ...

class TaperPile(_PileShape):
    """A round tapered pile: the diameter at the tip [m] and its increase [m/m']."""
    diameter_tip: float
    increase: float
    def __init__(self, diameter_tip: float, increase: float) -> None: ...
    @property
    def _shape(self) -> _PileShape._Shape: ...
    @property
    def _data(self) -> list[tuple[float, str]]: ...

class HollowPile(_PileShape):
    """A round hollow pile with a closed base: external diameter [m] and wall thickness [mm].

    :raises ModelError: when the wall is not thinner than half the diameter
    """
    external_diameter: float
    wall_thickness: float
    def __init__(self, external_diameter: float, wall_thickness: float) -> None: ...
    @property
    def _shape(self) -> _PileShape._Shape: ...
    @property
    def _data(self) -> list[tuple[float, str]]: ...
    @property
    def internal_diameter(self) -> float:
        """External diameter less twice the wall thickness [m]."""

class HollowOpenPile(_PileShape):
    """A round open-ended hollow pile: external diameter [m] and wall thickness [mm].

    :raises ModelError: when the wall is not thinner than half the diameter
    """
    external_diameter: float
    wall_thickness: float
    def __init__(self, external_diameter: float, wall_thickness: float) -> None: ...
    @property
    def _shape(self) -> _PileShape._Shape: ...
    @property
    def _data(self) -> list[tuple[float, str]]: ...
    @property
    def internal_diameter(self) -> float:
        """External diameter less twice the wall thickness [m]."""

class LostTipPile(_PileShape):
    """A round pile with a lost tip: base and pile diameter [m].

    :raises ModelError: when the pile is not narrower than its base
    """
    base_diameter: float
    pile_diameter: float
    def __init__(self, base_diameter: float, pile_diameter: float) -> None: ...
    @property
    def _shape(self) -> _PileShape._Shape: ...
    @property
    def _data(self) -> list[tuple[float, str]]: ...

class RoundEnlPile(LostTipPile):
    """A round pile with an enlarged base: base and pile diameter and base height [m].

    :raises ModelError: when the pile is not narrower than its base
    """
    base_height: float
    def __init__(self, base_diameter: float, pile_diameter: float, base_height: float) -> None: ...
    @property
    def _shape(self) -> _PileShape._Shape: ...
    @property
    def _data(self) -> list[tuple[float, str]]: ...

class DrivenBasePile(RoundEnlPile):
    """A round pile with a base formed in situ: base and pile diameter and base height [m]."""
    @property
    def _shape(self) -> _PileShape._Shape: ...

class HShapedPile(_PileShape):
    """An H-shaped profile: height and width [m], web and flange thickness [mm].

    :raises ModelError: when the web is not thinner than the width or the flange not thinner than half the height
    """
    height: float
    width: float
    thickness_web: float
    thickness_flange: float
    def __init__(self, height: float, width: float, thickness_web: float, thickness_flange: float) -> None: ...
    @property
    def _shape(self) -> _PileShape._Shape: ...
    @property
    def _data(self) -> list[tuple[float, str]]: ...

class _PileTypeConfig(ABC):
    """The settings of a pile type beside its shape, checked against each other and against the shape."""
    _VALID_TYPES: ClassVar[dict[type[_PileShape], list[PileType]]]
    def __init__(self, type_sand_gravel: PileType | None = None, type_clay_loam_peat: PileTypeClayLoamPeat | None = None, material: PileMaterial | None = None, factor_sand_gravel: float | None = None, factor_clay_loam_peat: float | None = None, material_property: float | None = None) -> None: ...
    @property
    @abstractmethod
    def _type_clay_naming(self) -> dict[PileTypeClayLoamPeat, str]:
        """Display texts of the clay/loam/peat choices."""
    @abstractmethod
    def validate(self, shape: type[_PileShape]) -> None:
        """Checks that the shape class suits this pile type.

        :raises ModelError: when it does not
        """
    def serialize(self) -> dict[str, Any]:
        """The configuration as the input document holds it."""

class _BearingPileTypeConfig(_PileTypeConfig):
    """The pile type settings of the bearing-piles model.

    :raises ModelError: at the first setting that is missing, out of range or not valid for the model
    """
    def __init__(self, pile_type: PileType, slip_layer: PileSlipLayer, type_sand_gravel: PileType | None = None, type_clay_loam_peat: PileTypeClayLoamPeat | None = None, type_p: PileType | None = None, load_settlement_curve: PileLoadSettlementCurve | None = None, material: PileMaterial | None = None, factor_sand_gravel: float | None = None, factor_clay_loam_peat: float | None = None, factor_pile_class: float | None = None, e_modulus_material: float | None = None, slip_layer_adhesion: float | None = None, use_pre_2016: bool = False, as_prefab: bool = False, qciii_reduction: float | None = None, overrule_tip_section_factor: float | None = None, overrule_tip_shape_factor: float | None = None) -> None: ...
    @property
    def _type_clay_naming(self) -> dict[PileTypeClayLoamPeat, str]: ...
    def validate(self, shape: type[_PileShape]) -> None: ...
    def serialize(self) -> dict[str, Any]:
        """The configuration as the input document holds it."""

class _TensionPileTypeConfig(_PileTypeConfig):
    """The pile type settings of the tension-piles model.

    :raises ModelError: at the first setting that is missing or out of range
    """
    def __init__(self, type_sand_gravel: PileType, type_clay_loam_peat: PileTypeClayLoamPeat, material: PileMaterial, factor_sand_gravel: float | None = None, factor_clay_loam_peat: float | None = None, unit_weight_material: float | None = None) -> None: ...
    @property
    def _type_clay_naming(self) -> dict[PileTypeClayLoamPeat, str]: ...
    def validate(self, shape: type[_PileShape]) -> None: ...

class Metadata:
    """The header of an input file: file name, company, two titles (at most 50 characters each), the parties, the project id (at most 20 characters), the location, and whether the header shows the current date and time.

    :raises ModelError: when a title or the project id is too long
    """
    def __init__(self, file_name: str = '-', company: str = '-', title_1: str = '-', title_2: str = '-', geotechnical_consultant: str = '', design_engineer: str = '', principal: str = '', project_id: str = '', location: str = '', current_date: bool = False, current_time: bool = False) -> None: ...
    def _serialize(self) -> dict[str, Any]:
        """The header as the input document holds it; the date and time are those of this call when they are asked for."""

class _CalculationOptions:
    """The options of a pile calculation, checked for what the calculation type needs."""
    def __init__(self, calculation_type: CalculationType, rigid: bool, *, unit_weight_water: float | None = None, surcharge: float | None = None, max_allowed_settlement_str_geo: int | None = None, max_allowed_relative_rotation_str_geo: int | None = None, max_allowed_settlement_sls: int | None = None, max_allowed_relative_rotation_sls: int | None = None, xi3: float | None = None, xi4: float | None = None, gamma_b: float | None = None, gamma_s: float | None = None, gamma_fnk: float | None = None, gamma_m_var_qc: float | None = None, gamma_st: float | None = None, gamma_gamma: float | None = None, area: float | None = None, e_ea_gem: float | None = None, write_intermediate_results: bool = False, use_pile_group: bool = True, overrule_excavation: bool = False, suppress_qciii_reduction: bool = False, use_almere_rules: bool = False, use_extra_almere_rules: bool = False, use_compaction: bool = False, overrule_excess_pore_pressure: bool = True, trajectory_begin_end_interval: tuple[float, float, float] | None = None, net_bearing_capacity: int | None = None, cpt_test_level: float | None = None) -> None: ...
    @property
    def calculation_type(self) -> CalculationType:
        """The calculation type."""
    @property
    def _main_calculation_type(self) -> _MainCalculationType:
        """VERIFICATION for a design or complete calculation, else PRELIMINARY_DESIGN."""
    def _serialize(self) -> dict[str, Any]:
        """The options as the input document holds them."""

class BearingPilesCalculationOptions(_CalculationOptions):
    """Calculation options of the bearing-piles model.

    :raises ModelError: when the calculation type lacks a trajectory, net bearing capacity or CPT test level it needs, or the trajectory is not a positive step of at most 150 intervals
    """
    def __init__(self, calculation_type: CalculationType, rigid: bool, max_allowed_settlement_str_geo: int = 150, max_allowed_settlement_sls: int = 150, max_allowed_relative_rotation_str_geo: int = 100, max_allowed_relative_rotation_sls: int = 300, *, xi3: float | None = None, xi4: float | None = None, gamma_b: float | None = None, gamma_s: float | None = None, gamma_fnk: float | None = None, area: float | None = None, e_ea_gem: float | None = None, write_intermediate_results: bool = False, use_pile_group: bool = True, overrule_excavation: bool = False, suppress_qciii_reduction: bool = False, use_almere_rules: bool = False, use_extra_almere_rules: bool = False, trajectory_begin_end_interval: tuple[float, float, float] | None = None, net_bearing_capacity: int | None = None, cpt_test_level: float | None = None) -> None: ...

class TensionPilesCalculationOptions(_CalculationOptions):
    """Calculation options of the tension-piles model, which runs the three preliminary-design calculation types.

    :raises ModelError: for another calculation type, and as the bearing options do
    """
    _VALID_CALCULATION_TYPES: ClassVar[tuple[CalculationType, ...]]
    def __init__(self, calculation_type: CalculationType, rigid: bool, unit_weight_water: float = 9.81, surcharge: float = 0.0, *, xi3: float | None = None, xi4: float | None = None, gamma_m_var_qc: float | None = None, gamma_st: float | None = None, gamma_gamma: float | None = None, use_compaction: bool = False, overrule_excavation: bool = False, overrule_excess_pore_pressure: bool = True, trajectory_begin_end_interval: tuple[float, float, float] | None = None, net_bearing_capacity: int | None = None) -> None: ...

class ZEzevuzaduduAnalysis(ExternalProgram):
    """Runs the pile program on a worker with its input file (.foi, a BytesIO or File), streamed to the worker. The worker returns the output files .fod (the dump file that OutputFileParser reads), .fos, .error.log and .err, read by extension with get_output_file.

    Example::

        analysis = ZEzevuzaduduAnalysis(input_file)
        analysis.execute(timeout=300)
        parser = OutputFileParser(analysis.get_output_file(as_file=True))
    """
    input_file: BytesIO | File
    def __init__(self, input_file: BytesIO | File) -> None: ...
    @overload
    def get_output_file(self, extension: str = '.fod', *, as_file: Literal[False] = False) -> BytesIO | None:
        """The output file with `extension` (its leading dot included, letter case as returned) of the last successful run: a BytesIO at its start, or a File with `as_file`; None, with an error logged, when the worker returned no such file.

        :raises ValueError: before a successful execute
        """
    @overload
    def get_output_file(self, extension: str = '.fod', *, as_file: Literal[True]) -> File | None:
        """The output file with `extension` (its leading dot included, letter case as returned) of the last successful run: a BytesIO at its start, or a File with `as_file`; None, with an error logged, when the worker returned no such file.

        :raises ValueError: before a successful execute
        """
    @overload
    def get_output_file(self, extension: str = '.fod', *, as_file: bool = False) -> BytesIO | File | None:
        """The output file with `extension` (its leading dot included, letter case as returned) of the last successful run: a BytesIO at its start, or a File with `as_file`; None, with an error logged, when the worker returned no such file.

        :raises ValueError: before a successful execute
        """
    def _handle_execution_error(self, message: str) -> None: ...
    _multipart_job_content: ClassVar[bool]
    def _write_job_content(self, w: TextIO) -> None: ...

class OutputFileParser:
    """Reads an output file (.fod) of the pile program.

    Constructing it from the file's text stream reads the kernel version, the model type and the main calculation type in the file and gives the parser of that kind of output, which offers calculation_parameters and results(as_pandas). The parser reads text: ZEzevuzaduduAnalysis.get_output_file() gives the file's bytes, which are UTF-8 text; take get_output_file(as_file=True), a File whose getvalue() gives that text, or decode the bytes yourself.

    Example::

        fod = analysis.get_output_file(as_file=True)
        parser = OutputFileParser(fod)  # or OutputFileParser(StringIO(stream.getvalue().decode()))
        tables = parser.results()

    :raises ParsingError: when a header block or the dump section is missing, or that kind of output is not read
    """
    _VERSION_PATTERN: ClassVar[re.Pattern[str]]
    _MODEL_PATTERN: ClassVar[re.Pattern[str]]
    _CALCULATION_TYPE_PATTERN: ClassVar[re.Pattern[str]]
    _OUTPUT_PATTERN: ClassVar[re.Pattern[str]]
    def __new__(cls, fod_file: _TextSource) -> Self: ...
    def __init__(self, fod_file: _TextSource) -> None: ...
    @property
    def raw_results(self) -> str:
        """The dump section of the output file, as text."""
    # Abstract at runtime, though the class does not enforce it: its constructor gives the concrete parser of the
    # file, so checkers must not refuse that call as the instantiation of an abstract class.
    @property
    def calculation_parameters(self) -> dict[str, float | bool]:
        """Calculation parameters."""
    def results(self, as_pandas: bool = True) -> dict[str, pd.DataFrame | dict[str, Any]]:
        """:param as_pandas: True to return the results as a dictionary of pandas DataFrame objects. False for dicts."""

def _to_numeric(x: Any) -> Any:
    """pandas' to_numeric of `x`, or `x` itself when it does not convert."""

class _ParserV19:
    """Parses data frames automatically for version 19."""
    _DATAFRAME_PATTERN: ClassVar[re.Pattern[str]]
    @classmethod
    def _parse_tables(cls, string: str, as_pandas: bool = True) -> dict[str, pd.DataFrame | dict[str, Any]]:
        """Every table of `string` by name, as a DataFrame, or as its to_dict() when `as_pandas` is false.

        :raises ParsingError: for a table whose header stands in the text and whose body cannot be read
        :raises ValueError: for a row with an open quote, or rows as wide as no column list
        """

class _PreliminaryBearingParserV17(OutputFileParser):
    _CALCULATION_PARAMETERS_PATTERN: ClassVar[re.Pattern[str]]
    @property
    def calculation_parameters(self) -> dict[str, float | bool]:
        """Calculation parameters."""
    def results(self, as_pandas: bool = True) -> dict[str, pd.DataFrame | dict[str, Any]]: ...

class _VerificationParserV17(OutputFileParser):
    def __init__(self, fod_file: _TextSource) -> None: ...
    @property
    def calculation_parameters(self) -> dict[str, float | bool]:
        """Calculation parameters."""
    def results(self, as_pandas: bool = True) -> dict[str, pd.DataFrame | dict[str, Any]]: ...

class _PreliminaryBearingParserV19(OutputFileParser, _ParserV19):
    def __init__(self, fod_file: _TextSource) -> None: ...
    @property
    def calculation_parameters(self) -> dict[str, float | bool]:
        """Calculation parameters."""
    def results(self, as_pandas: bool = True) -> dict[str, pd.DataFrame | dict[str, Any]]: ...

class _VerificationParserV19(OutputFileParser, _ParserV19):
    _CALCULATION_PARAMETERS_PATTERN: ClassVar[re.Pattern[str]]
    @property
    def calculation_parameters(self) -> dict[str, float | bool]:
        """Calculation parameters."""
    def results(self, as_pandas: bool = True) -> dict[str, pd.DataFrame | dict[str, Any]]: ...

class _PreliminaryTensionParserV17(OutputFileParser):
    """Z-Ezevuzadudu parser for Tension Piles (EC7-NL) model
    Currently supports only Eurocode 7 Design Results
    """
    _DATA_PATTERN: ClassVar[re.Pattern[str]]
    _RESULTS_PATTERN: ClassVar[re.Pattern[str]]
    _CALCULATION_PARAMETERS_PATTERN: ClassVar[re.Pattern[str]]
    @property
    def calculation_parameters(self) -> dict[str, float]:
        """Calculation parameters."""
    def results(self, as_pandas: bool = True) -> dict[str, pd.DataFrame | dict[str, Any]]:
        """{"pile_groups": the pile numbers of group n at place n - 1 (None for a group the file does not list), "data": block name to pile type (or CPT name, then pile type) to the list of that pile type's tables}.

        :raises ParsingError: for a pile group numbered 0
        """

class _PreliminaryTensionParserV19(_PreliminaryTensionParserV17, _ParserV19):
    def results(self, as_pandas: bool = True) -> dict[str, pd.DataFrame | dict[str, Any]]: ...

class _Material:
    """A soil material: soil type, dry and wet unit weights [kN/m³], colour, and the soil parameters of the program (d50 [mm], void ratios, cohesion, friction angle [°], cu, maximum cone resistance [MPa], whether it takes tension, ca, cc)."""
    def __init__(self, soil_type: SoilType, gam_dry: float, gam_wet: float, color: Color | None = None, *, e0: float = 0.001001, diameter_d50: float = 0.2, min_void_ratio: float = 0.4, max_void_ratio: float = 0.8, cohesion: float = 0.0, phi: float = 20.0, cu: float = 0.0, max_cone_resist_type: MaxConeResistType = ..., max_cone_resist: float = 0.0, use_tension: bool = True, ca: float = 1.0, cc: float = 1.0) -> None: ...
    @property
    def color(self) -> Color:
        """The material's colour; white when none was given."""
    def serialize(self) -> dict[str, Any]:
        """The material as the input document holds it."""

class _CPT:
    """The CPT of a profile: measurement rows (level [m], qc [MPa], ...), ground level [m], interpretation rule, minimum layer thickness [m] and the data of its file.

    :raises ModelError: for more than 5000 rows
    """
    def __init__(self, measurements: Sequence[Sequence[float]], ground_level: float, rule: CPTRule = ..., min_layer_thickness: float = 0.1, *, imported: bool, project_name: str = 'Unknown', project_id: str = '', client_name: str = 'Unknown', file_date: datetime | None = None, gef_version: str = 'Unknown', x: float = 987000000.0, y: float = 987000000.0, excavation_depth: float = 0.0) -> None: ...
    def serialize(self) -> dict[str, Any]:
        """The record as the input document holds it; the file date as YYYY-MM-DD."""

class ProfileLayer:
    """A layer of a profile: the level of its top [m] and the name of its material; the pore pressures at its top and bottom [kN/m²] and its over-consolidation ratio serve the tension-piles model only."""
    def __init__(self, top_level: float, material: str, ad_pore_pressure_at_top: float = 0.0, ad_pore_pressure_at_bottom: float = 0.0, ocr: float = 1.0) -> None: ...
    @property
    def material(self) -> str:
        """The name of the layer's material."""
    def _serialize(self) -> dict[str, Any]: ...

class _Profile:
    """A soil profile: its CPT, its layers, its position [m], phreatic level [m] and the levels and ratios of the calculation there.

    :raises ModelError: for more than 100 layers
    """
    def __init__(self, cpt: _CPT, layers: Sequence[ProfileLayer], x: float, y: float, phreatic_level: float, *, pile_tip_level: float | None = None, overconsolidation_ratio: float | None = None, top_positive_skin_friction: float | None = None, bottom_negative_skin_friction: float | None = None, expected_ground_level_settlement: float | None = None, top_tension_zone: float | None = None) -> None: ...
    @property
    def layers(self) -> list[ProfileLayer]:
        """The profile's layers, in order, as a new list."""
    def serialize(self, name: str) -> dict[str, Any]:
        """The profile as the input document holds it, under `name`."""

class _PileType:
    """A pile type: a pile shape and the settings of its model kind.

    :raises ModelError: when the settings do not suit the shape
    """
    def __init__(self, shape: _PileShape, config: _PileTypeConfig) -> None: ...
    def serialize(self, name: str) -> dict[str, Any]:
        """The pile type as the input document holds it, under `name`."""

class _Pile:
    """A pile: its position [m], head level [m], and its loads: surcharge [kN/m²] and the STR/GEO and serviceability loads [kN] of a bearing pile, the alternating (maximum, minimum) loads [kN] of a tension pile."""
    def __init__(self, x: float, y: float, *, pile_head_level: float = 0.0, surcharge: float = 0.0, limit_state_str_geo: float = 0.0, serviceability_limit_state: float = 0.0, load_max_min: tuple[float, float] | None = None) -> None: ...
    def serialize(self, name: str) -> dict[str, Any]:
        """The pile as the input document holds it, under `name`."""

class _Model(ABC):
    """The base of the pile models: the model's settings and its named materials, profiles, pile types and piles, held within the program's limits."""
    def __init__(self, construction_sequence: ConstructionSequence, calculation_options: _CalculationOptions, excavation_level: float, reduction_cone_resistance: float | None = None, *, create_default_materials: bool = True) -> None: ...
    @property
    def materials(self) -> dict[str, dict[str, Any]]:
        """The materials' documents by name, in a new mapping."""
    @property
    def profiles(self) -> list[dict[str, Any]]:
        """The profiles' documents, in a new list."""
    @property
    def pile_types(self) -> list[dict[str, Any]]:
        """The pile types' documents, in a new list."""
    @property
    def piles(self) -> list[dict[str, Any]]:
        """The piles' documents, in a new list."""
    @property
    @abstractmethod
    def _default_materials(self) -> list[tuple[Any, ...]]:
        """The rows of the model's default materials."""
    @property
    def _cone_resistance_reduction_type(self) -> _ReductionConeResistance:
        """How the cone resistance is reduced for the excavation."""
    @overload
    def generate_input_file(self, metadata: Metadata | None = None, *, as_file: Literal[False] = False) -> BytesIO:
        """The model's input file, made by the platform: a BytesIO, or a File when `as_file` is set.

        :raises ModelError: when the model is incomplete or holds a number that is not finite
        """
    @overload
    def generate_input_file(self, metadata: Metadata | None = None, *, as_file: Literal[True]) -> File:
        """The model's input file, made by the platform: a BytesIO, or a File when `as_file` is set.

        :raises ModelError: when the model is incomplete or holds a number that is not finite
        """
    @overload
    def generate_input_file(self, metadata: Metadata | None = None, *, as_file: bool = False) -> BytesIO | File:
        """The model's input file, made by the platform: a BytesIO, or a File when `as_file` is set.

        :raises ModelError: when the model is incomplete or holds a number that is not finite
        """
    def _generate_input(self, metadata: Metadata | None = None) -> dict[str, Any]:
        """The model's document, with `metadata` or the default header last."""
    def _validate(self) -> None:
        """:raises ModelError: when the model has no profile, pile type or pile"""
    def _create_material(self, name: str, material: _Material) -> None: ...
    def _create_default_materials(self) -> None: ...
    def _create_profile(self, name: str, profile: _Profile) -> None: ...
    @staticmethod
    def _cpt_from_gef_data(gef_data: GEFData, manual_ground_level: float | None = None, *, cpt_rule: CPTRule = ..., min_layer_thickness: float = 0.1) -> tuple[str, _CPT]:
        """The name of the parsed CPT and its record; levels come in mm, friction ratios as fractions.

        :raises ModelError: when no ground level is given or found
        """
    def _create_pile_type(self, name: str, pile_type: _PileType) -> None: ...
    def _create_pile(self, name: str, pile: _Pile) -> None: ...
    @abstractmethod
    def _serialize(self) -> dict[str, Any]:
        """The model's document without its metadata."""
    def _serialize_materials(self) -> dict[str, dict[str, Any]]: ...
    def _serialize_profiles(self) -> list[dict[str, Any]]: ...
    def _serialize_pile_types(self) -> list[dict[str, Any]]: ...
    def _serialize_piles(self) -> list[dict[str, Any]]: ...

class BearingPilesModel(_Model):
    """The input of a Bearing Piles (EC7-NL) calculation: soil materials (the program's defaults unless asked otherwise), profiles, pile types and piles, turned into an input file by the platform."""
    def __init__(self, construction_sequence: ConstructionSequence, calculation_options: BearingPilesCalculationOptions, excavation_level: float, reduction_cone_resistance: float | None = None, *, create_default_materials: bool = True) -> None: ...
    def create_material(self, name: str, soil_type: SoilType, gamma_unsat: float, gamma_sat: float, friction_angle: float, diameter_d50: float = 0.2, color: Color | None = None) -> None:
        """Adds a soil material: unit weights [kN/m³], friction angle [°], d50 [mm]; white without a colour.

        :raises ModelError: for a name that is taken or longer than 25 characters
        """
    def create_profile(self, name: str, layers: Sequence[ProfileLayer], x: float, y: float, measurements: Sequence[tuple[float, float]], phreatic_level: float, pile_tip_level: float, overconsolidation_ratio: float, top_positive_skin_friction: float, bottom_negative_skin_friction: float, expected_ground_level_settlement: float, *, cpt_rule: CPTRule = ..., min_layer_thickness: float = 0.1) -> None:
        """Adds a profile whose CPT rows (level [m], qc [MPa]) are given; the first row's level is the ground level.

        :raises ModelError: at the first limit that the profile breaks
        """
    def import_profile(self, cpt: GEFData, layers: Sequence[ProfileLayer], x: float, y: float, phreatic_level: float, pile_tip_level: float, overconsolidation_ratio: float, top_positive_skin_friction: float, bottom_negative_skin_friction: float, expected_ground_level_settlement: float, name: str | None = None, manual_ground_level: float | None = None, *, cpt_rule: CPTRule = ..., min_layer_thickness: float = 0.1) -> None:
        """Adds a profile made from parsed CPT data, under `name` or else the CPT's name.

        :raises ModelError: without a ground level, or at the first limit that the profile breaks
        """
    def _create_pile_type(self, name: str, pile_type: _PileType) -> None: ...
    def create_pile_type(self, name: str, shape: _PileShape, pile_type: PileType, slip_layer: PileSlipLayer, type_sand_gravel: PileType | None = None, type_clay_loam_peat: PileTypeClayLoamPeat | None = None, type_p: PileType | None = None, load_settlement_curve: PileLoadSettlementCurve | None = None, material: PileMaterial | None = None, factor_sand_gravel: float | None = None, factor_clay_loam_peat: float | None = None, factor_pile_class: float | None = None, e_modulus: float | None = None, slip_layer_adhesion: float | None = None, *, use_pre_2016: bool = False, as_prefab: bool = False, qciii_reduction: float | None = None, overrule_tip_section_factor: float | None = None, overrule_tip_shape_factor: float | None = None) -> None:
        """Adds a pile type of `shape` with its bearing settings.

        :raises ModelError: when the settings are incomplete, out of range or do not suit the shape, or a verification would get a second pile type
        """
    def create_pile(self, name: str, x: float, y: float, pile_head_level: float, surcharge: float, limit_state_str_geo: float, serviceability_limit_state: float) -> None:
        """Adds a pile: position [m], head level [m], surcharge [kN/m²] and loads [kN].

        :raises ModelError: for a name that is taken or longer than 10 characters, or a 201st pile
        """
    @property
    def _default_materials(self) -> list[tuple[Any, ...]]:
        """The rows of the program's default soils for bearing piles, new on every read."""
    def _serialize(self) -> dict[str, Any]: ...

class TensionPilesModel(_Model):
    """The input of a Tension Piles (EC7-NL) calculation: soil materials (the program's defaults unless asked otherwise), profiles, pile types and piles, turned into an input file by the platform."""
    def __init__(self, construction_sequence: ConstructionSequence, calculation_options: TensionPilesCalculationOptions, excavation_level: float, reduction_cone_resistance: float | None = None, *, create_default_materials: bool = True) -> None: ...
    def create_material(self, name: str, soil_type: SoilType, gamma_unsat: float, gamma_sat: float, friction_angle: float, diameter_d50: float = 0.2, max_cone_resist_type: MaxConeResistType = ..., max_cone_resist: float = 0.0, apply_tension: bool = True, min_void_ratio: float = 0.4, max_void_ratio: float = 0.8, color: Color | None = None) -> None:
        """Adds a soil material: unit weights [kN/m³], friction angle [°], d50 [mm], maximum cone resistance [MPa], whether tension applies, void ratios; white without a colour.

        :raises ModelError: for a name that is taken or longer than 25 characters
        """
    def create_profile(self, name: str, layers: Sequence[ProfileLayer], x: float, y: float, measurements: Sequence[tuple[float, float]], phreatic_level: float, pile_tip_level: float, top_tension_zone: float, *, cpt_rule: CPTRule = ..., min_layer_thickness: float = 0.1) -> None:
        """Adds a profile whose CPT rows (level [m], qc [MPa]) are given; the first row's level is the ground level.

        :raises ModelError: at the first limit that the profile breaks
        """
    def import_profile(self, cpt: GEFData, layers: Sequence[ProfileLayer], x: float, y: float, phreatic_level: float, pile_tip_level: float, top_tension_zone: float, name: str | None = None, manual_ground_level: float | None = None, *, cpt_rule: CPTRule = ..., min_layer_thickness: float = 0.1) -> None:
        """Adds a profile made from parsed CPT data, under `name` or else the CPT's name.

        :raises ModelError: without a ground level, or at the first limit that the profile breaks
        """
    def create_pile_type(self, name: str, shape: _PileShape, type_sand_gravel: PileType, type_clay_loam_peat: PileTypeClayLoamPeat, material: PileMaterial, factor_sand_gravel: float | None = None, factor_clay_loam_peat: float | None = None, unit_weight_material: float | None = None) -> None:
        """Adds a pile type of `shape` with its tension settings.

        :raises ModelError: when the settings are incomplete, out of range or do not suit the shape
        """
    def create_pile(self, name: str, x: float, y: float, pile_head_level: float, load_max_min: tuple[float, float] | None = None) -> None:
        """Adds a pile: position [m], head level [m] and the alternating (maximum, minimum) loads [kN].

        :raises ModelError: for a name that is taken or longer than 10 characters, or a 201st pile
        """
    @property
    def _default_materials(self) -> list[tuple[Any, ...]]:
        """The rows of the program's default soils for tension piles, new on every read."""
    def _serialize(self) -> dict[str, Any]: ...
