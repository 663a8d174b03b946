"""The objects of an IDEA StatiCa RCS open model, their enumerations and the material grade tables."""

from abc import ABC, abstractmethod
import datetime
from enum import Enum
from typing import Any, List, Optional, Sequence, Tuple, Union

__all__ = ['BarSurface', 'CalculationSetup', 'CheckMember', 'CheckMember1D', 'CheckSection', 'CheckSectionExtreme', 'CodeSettings', 'ConcAggregateType', 'ConcCementClass', 'ConcDependentParams', 'ConcDiagramType', 'ConcreteMaterial', 'ConcreteMemberDataEc2', 'CrossSection', 'CrossSectionComponent', 'CrossSectionParameter', 'CrossSectionType', 'EvaluationInteractionDiagram', 'ExposureClassEc2Carbonation', 'ExposureClassEc2ChemicalAttack', 'ExposureClassEc2Chlorides', 'ExposureClassEc2ChloridesFromSea', 'ExposureClassEc2FreezeAttack', 'ExposureClassesDataEc2', 'FatigueLoading', 'LoadingSLS', 'LoadingULS', 'MatConcrete', 'MatConcreteEc2', 'MatReinforcement', 'MatReinforcementEc2', 'MemberType', 'NationalAnnex', 'NoResistanceConcreteTension1d', 'ProjectData', 'ReinfClass', 'ReinfDiagramType', 'ReinfFabrication', 'ReinfType', 'ReinforcedBar', 'ReinforcedCrossSection', 'ReinforcementMaterial', 'ResultOfInternalForces', 'StandardCheckSection', 'StandardCheckSectionExtreme', 'Stirrup', 'ThermalState', 'ThermalStateType', 'TwoWaySlabType', 'TypeSLSCalculation']

class NationalAnnex(Enum):
    """The national annex of the code: none (the plain EN), Dutch or Belgian; its values are text."""
    NO_ANNEX = 'NoAnnex'
    DUTCH = 'Dutch'
    BELGIUM = 'Belgian'

class EvaluationInteractionDiagram(Enum):
    """How the interaction diagram is evaluated."""
    NU_MU_MU = 0
    NU_M_M = 1
    N_MU_MU = 2

class NoResistanceConcreteTension1d(Enum):
    """Neglects the tensile resistance of concrete in 1-D members per extreme, per section or always."""
    EXTREME = 0
    SECTION = 1
    ALWAYS = 2

class TypeSLSCalculation(Enum):
    """Which serviceability calculation is run: short-term, long-term or both."""
    BOTH = 0
    SHORT_TERM = 1
    LONG_TERM = 2

class ThermalStateType(Enum):
    """The state of a thermal curve of a material: none, from the code or the user's."""
    NONE = 0
    CODE = 1
    USER = 5

class ReinfClass(Enum):
    """The ductility class of reinforcement: A, B or C."""
    A = 0
    B = 1
    C = 2

class ReinfType(Enum):
    """The product form of reinforcement."""
    BARS = 0
    DECOILED_RODS = 1
    WIRE_FABRICS = 2
    LATTICE_GIRDERS = 3

class BarSurface(Enum):
    """The surface of reinforcing bars: smooth or ribbed."""
    SMOOTH = 0
    RIBBED = 1

class ReinfDiagramType(Enum):
    """The design stress-strain diagram of reinforcement."""
    BILINEAR_INCLINED = 0
    BILINEAR_NOT_INCLINED = 1
    USER = 2

class ReinfFabrication(Enum):
    """How reinforcement is made: hot rolled or cold worked."""
    HOT_ROLLED = 0
    COLD_WORKED = 1

class ConcDiagramType(Enum):
    """The stress-strain diagram of concrete for the ultimate-limit-state calculation."""
    BILINEAR = 0
    PARABOLIC = 1
    USER = 2

class ConcAggregateType(Enum):
    """The aggregate of concrete."""
    QUARTZITE = 0
    LIMESTONE = 1
    SANDSTONE = 2
    BASALT = 3

class ConcCementClass(Enum):
    """The cement class of concrete: S, R or N."""
    S = 0
    R = 1
    N = 2

class CrossSectionType(Enum):
    """The kind of a cross-section: its shape or the family of rolled, welded or composed sections it belongs to."""
    ONE_COMPONENT_CSS = 0
    ROLLED_I = 1
    ROLLED_ANGLE = 2
    ROLLED_T = 3
    ROLLED_U = 4
    ROLLED_CHS = 5
    ROLLED_RHS = 6
    ROLLED_DOUBLE_UO = 7
    ROLLED_DOUBLE_UC = 8
    ROLLED_DOUBLE_LT = 10
    ROLLED_DOUBLE_LU = 11
    ROLLED_TI = 12
    ROLLED_I_PAR = 13
    ROLLED_U_PAR = 14
    ROLLED_L_PAR = 15
    BOX_FL = 16
    BOX_WEB = 17
    BOX_2I = 18
    BOX_2U = 19
    BOX_2U_2PI = 20
    BOX_2L = 21
    BOX_4L = 22
    IW = 23
    IWN = 24
    TW = 25
    O = 26
    RECT = 27
    IGN = 28
    IGH = 29
    TG = 30
    LG = 31
    LG_MIRRORED = 32
    UG = 33
    CHS_G = 34
    ZG = 35
    RHS_G = 36
    OVAL = 37
    GENERAL = 38
    ROLLED_2I = 39
    TRAPEZOID = 40
    TTFH = 41
    TWH = 42
    TGREV = 43
    TTFHREV = 44
    TWHREV = 45
    TCHAMFER_1 = 46
    TCHAMFER_2 = 47
    TT = 48
    TT1 = 49
    SG = 50
    GENERAL_STEEL = 51
    GENERAL_CONCRETE = 52
    COMPOSITE_BEAM_BOX = 53
    COMPOSITE_BEAM_BOX_1 = 54
    COMPOSITE_BEAM_IGEN_T = 55
    COMPOSITE_BEAM_L_LEFT = 56
    COMPOSITE_BEAM_PLATE = 57
    COMPOSITE_BEAM_R_RES_T = 58
    COMPOSITE_BEAM_R_RES_T_1 = 59
    COMPOSITE_BEAM_R_T = 60
    COMPOSITE_BEAM_SHAPE_CHAMF = 61
    COMPOSITE_BEAM_SHAPE_CHAMF_ASYM = 62
    COMPOSITE_BEAM_SHAPE_IGEN = 63
    COMPOSITE_BEAM_SHAPE_I_T = 64
    COMPOSITE_BEAM_SHAPE_I_T_ASYM = 65
    COMPOSITE_BEAM_T_LEFT = 66
    COMPOSITE_BEAM_TRAPEZOID = 67
    COMPOSITE_BEAM_TRES_T = 68
    COMPOSITE_BEAM_TREV = 69
    COMPOSITE_BEAM_TREV_RES_I = 70
    COMPOSITE_BEAM_TREV_RES_I_1 = 71
    COMPOSITE_BEAM_TREV_RES_R = 72
    COMPOSITE_BEAM_TREV_RES_R_1 = 73
    COMPOSITE_BEAM_TREV_T = 74
    COMPOSITE_BEAM_SHAPE_T_T = 75
    BEAM_SHAPE_I_HAUNCH_CHAMFER = 76
    BEAM_SHAPE_I_HAUNCH_CHAMFER_ASYM = 77
    BEAM_SHAPE_REV_U = 78
    BEAM_SHAPE_BOX = 79
    BEAM_SHAPE_BOX_1 = 80
    BEAM_SHAPE_TREV_CHAMFER_HAUNCH_S = 81
    BEAM_SHAPE_TREV_CHAMFER_HAUNCH_D = 82
    BEAM_SHAPE_IREV_DEGEN = 83
    BEAM_SHAPE_IREV_DEGEN_ADD = 84
    BEAM_SHAPE_TREV_DEGEN = 85
    BEAM_SHAPE_TREV_DEGEN_ADD = 86
    BEAM_SHAPE_Z_DEGEN = 87
    BEAM_SHAPE_I_Z_DEGEN = 88
    BEAM_SHAPE_L_DEGEN = 89
    CHS_PAR = 101
    UNIQUE_NAME = 1001

class MemberType(Enum):
    """The kind of a concrete member."""
    UNDEFINED = 0
    BEAM = 1
    COLUMN = 2
    BEAM_SLAB = 4
    HOLLOW_CORE_SLAB = 8
    TWO_WAY_SLAB = 16
    PLATE = 32
    WALL = 64

class TwoWaySlabType(Enum):
    """How a two-way member is calculated."""
    SLAB = 0
    WALL = 1
    DEEP_BEAM = 2
    SHELL_AS_PLATE = 3
    SHELL_AS_WALL = 4

class ExposureClassEc2Carbonation(Enum):
    """Exposure class for corrosion induced by carbonation."""
    XC1 = 1
    XC2 = 2
    XC3 = 3
    XC4 = 4

class ExposureClassEc2Chlorides(Enum):
    """Exposure class for corrosion induced by chlorides."""
    XD1 = 1
    XD2 = 2
    XD3 = 3

class ExposureClassEc2ChloridesFromSea(Enum):
    """Exposure class for corrosion induced by chlorides from sea water."""
    XS1 = 1
    XS2 = 2
    XS3 = 3

class ExposureClassEc2FreezeAttack(Enum):
    """Exposure class for freeze/thaw attack."""
    XF1 = 1
    XF2 = 2
    XF3 = 3
    XF4 = 4

class ExposureClassEc2ChemicalAttack(Enum):
    """Exposure class for chemical attack."""
    XA1 = 1
    XA2 = 2
    XA3 = 3

class ConcreteMaterial(Enum):
    """A concrete grade, whose name and properties the material builders take when they are not given."""
    C12_15 = 1
    C16_20 = 2
    C20_25 = 3
    C25_30 = 4
    C30_37 = 5
    C35_45 = 6
    C40_50 = 7
    C45_55 = 8
    C50_60 = 9
    C55_67 = 10
    C60_75 = 11
    C70_85 = 12
    C80_95 = 13
    C90_105 = 14
    C100_115 = 15

class ReinforcementMaterial(Enum):
    """A reinforcement grade, whose name and properties the material builders take when they are not given."""
    B_400A = 1
    B_500A = 2
    B_600A = 3
    B_400B = 4
    B_500B = 5
    B_600B = 6
    B_400C = 7
    B_500C = 8
    B_600C = 9
    B_550A = 10
    B_550B = 11

class _OpenObject(ABC):
    """Abstract base class of all IDEA OpenModel objects. """
    @abstractmethod
    def __init__(self) -> None: ...
    @abstractmethod
    def _serialize(self) -> dict[str, Any]: ...

class _OpenElementId(ABC):
    def __init__(self, id_: int) -> None: ...
    @property
    def id(self) -> int: ...
    def _serialize(self) -> dict[str, Any]: ...

class _ReferenceElement:
    def __init__(self, id_: int, type_name: str) -> None: ...
    @property
    def id(self) -> int: ...
    def _serialize(self) -> dict[str, Any]: ...

class ThermalState(_OpenObject):
    """The states of a material's five thermal curves."""
    def __init__(self, expansion: ThermalStateType = ..., conductivity: ThermalStateType = ..., specific_heat: ThermalStateType = ..., stress_strain: ThermalStateType = ..., strain: ThermalStateType = ...) -> None: ...
    def _serialize(self) -> dict[str, Any]: ...

class ConcDependentParams(_OpenObject):
    """The twelve strength- and strain-dependent parameters of a concrete, given by the user."""
    def __init__(self, E_cm: float, eps_c1: float, eps_c2: float, eps_c3: float, eps_cu1: float, eps_cu2: float, eps_cu3: float, F_ctm: float, F_ctk_0_05: float, F_ctk_0_95: float, n_factor: float, F_cm: float) -> None: ...
    def _serialize(self) -> dict[str, Any]: ...

class _Material(_OpenElementId):
    """Abstract base class of all materials. """
    @abstractmethod
    def __init__(self, id_: int, name: str, e_modulus: float, g_modulus: float, poisson: float, unit_mass: float, specific_heat: float, thermal_expansion: float, thermal_conductivity: float, is_default: bool, order_in_code: int, thermal_state: ThermalState) -> None: ...
    def _serialize(self) -> dict[str, Any]: ...

class MatReinforcement(_Material):
    """Abstract base class of all material reinforcements. """
    @abstractmethod
    def __init__(self, id_: int, name: str, e_modulus: float, g_modulus: float, poisson: float, unit_mass: float, specific_heat: float, thermal_expansion: float, thermal_conductivity: float, is_default: bool, order_in_code: int, thermal_state: ThermalState, bar_surface: BarSurface) -> None: ...
    def _serialize(self) -> dict[str, Any]: ...

class MatReinforcementEc2(MatReinforcement):
    """A reinforcement material to EN 1992-1-1: its strength, ductility, product form and design diagram."""
    def __init__(self, id_: int, name: str, e_modulus: float, g_modulus: float, poisson: float, unit_mass: float, specific_heat: float, thermal_expansion: float, thermal_conductivity: float, is_default: bool, order_in_code: int, thermal_state: ThermalState, bar_surface: BarSurface, fyk: float, ftk_by_fyk: float, epsuk: float, ftk: float, class_: ReinfClass, type_: ReinfType, fabrication: ReinfFabrication, diagram_type: ReinfDiagramType) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.idea_rcs.OpenModel.create_matreinforcement_ec2`."""
    def _serialize(self) -> dict[str, Any]: ...

class MatConcrete(_Material):
    """Abstract base class of all concrete materials. """
    @abstractmethod
    def __init__(self, id_: int, name: str, e_modulus: float, g_modulus: float, poisson: float, unit_mass: float, specific_heat: float, thermal_expansion: float, thermal_conductivity: float, is_default: bool, order_in_code: int, thermal_state: ThermalState) -> None: ...

class MatConcreteEc2(MatConcrete):
    """A concrete material to EN 1992-1-1: its strength, stone size, cement, aggregate and diagram."""
    def __init__(self, id_: int, name: str, e_modulus: float, g_modulus: float, poisson: float, unit_mass: float, specific_heat: float, thermal_expansion: float, thermal_conductivity: float, is_default: bool, order_in_code: int, thermal_state: ThermalState, fck: float, stone_diameter: float, cement_class: ConcCementClass, aggregate_type: ConcAggregateType, diagram_type: ConcDiagramType, silica_fume: bool, plain_concrete_diagram: bool, dep_params: ConcDependentParams | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.idea_rcs.OpenModel.create_matconcrete_ec2`."""
    def _serialize(self) -> dict[str, Any]: ...

class CrossSection(_OpenElementId):
    """Abstract base class of all cross-sections. """
    @abstractmethod
    def __init__(self, id_: int, name: str) -> None: ...
    def _serialize(self) -> dict[str, Any]: ...

class CrossSectionParameter(CrossSection):
    """A cross-section given by its type and named parameters (its dimensions)."""
    def __init__(self, id_: int, name: str, cross_section_type: CrossSectionType, material: _ReferenceElement, **kwargs: Any) -> None: ...
    def _serialize(self) -> dict[str, Any]: ...

class CrossSectionComponent(CrossSection):
    """A cross-section composed of components, each an outline of one material."""
    def __init__(self, id_: int, name: str) -> None: ...
    def _serialize(self) -> dict[str, Any]: ...
    def create_component(self, outline: Sequence[Tuple[float, float]], material: MatConcrete, *, openings: Sequence[Sequence[Tuple[float, float]]] | None = None) -> None:
        """Add a component to the cross-section.

        :param outline: vertices (Y, Z) [m] of the component's outline, at least three.
        :param material: concrete material of the component.
        :param openings: openings in the component, each a list of at least three vertices (Y, Z) [m].
        """

class _CssComponent(_OpenElementId):
    def __init__(self, id_: int, material: _ReferenceElement, outline: Sequence[Tuple[float, float]], openings: Optional[Sequence[Sequence[Tuple[float, float]]]]) -> None: ...
    def _serialize(self) -> dict[str, Any]: ...

class ReinforcedBar(_OpenObject):
    """One longitudinal bar: its position, diameter and material."""
    def __init__(self, coordinates: Tuple[float, float], diameter: float, material: _ReferenceElement) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.objects.ReinforcedCrossSection.create_bar` or :meth:`~.objects.ReinforcedCrossSection.create_bar_layer`."""
    @property
    def coordinates(self) -> Tuple[float, float]: ...
    @property
    def diameter(self) -> float: ...
    def _serialize(self) -> dict[str, Any]: ...
    @property
    def material_id(self) -> int: ...

class Stirrup(_OpenObject):
    """One stirrup: its outline of vertices and arc segments, diameter, material, spacing and detailing values."""
    def __init__(self, points: Sequence[Union[Tuple[float, float], Tuple[Tuple[float, float], Tuple[float, float]]]], diameter: float, material: _ReferenceElement, distance: float, shear_check: bool | None = None, torsion_check: bool | None = None, mandrel_diameter_factor: float | None = None, anchorage_length: float | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.objects.ReinforcedCrossSection.create_stirrup`."""
    @property
    def points(self) -> List[Union[Tuple[float, float], Tuple[Tuple[float, float], Tuple[float, float]]]]: ...
    def _serialize(self) -> dict[str, Any]: ...
    @property
    def material_id(self) -> int: ...
    @property
    def shear_check(self) -> bool: ...
    @property
    def torsion_check(self) -> bool: ...
    @property
    def mandrel_diameter_factor(self) -> float: ...
    @property
    def anchorage_length(self) -> float: ...

class ReinforcedCrossSection(_OpenElementId):
    """A cross-section with the bars and stirrups placed in it."""
    def __init__(self, id_: int, name: str, cross_section: _ReferenceElement, bars: Sequence[ReinforcedBar] | None = None, stirrups: Sequence[Stirrup] | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.idea_rcs.OpenModel.create_reinforced_cross_section`."""
    @property
    def bars(self) -> List[ReinforcedBar]: ...
    @property
    def stirrups(self) -> List[Stirrup]: ...
    def _serialize(self) -> dict[str, Any]: ...
    def create_bar(self, coordinates: Tuple[float, float], diameter: float, material: MatReinforcement) -> None:
        """Add a bar to the section.

        :param coordinates: position (X, Y) of the bar [m].
        :param diameter: diameter of the bar [m].
        :param material: reinforcement material of the bar.
        """
    def create_bar_layer(self, *, origin: Tuple[float, float], diameter: float, material: MatReinforcement, number_of_bars: int, delta_y: float | None = None, delta_z: float | None = None) -> None:
        """Add a straight layer of equally spaced bars to the section.

        :param origin: position (Y, Z) of the first bar [m].
        :param diameter: diameter of the bars [m].
        :param material: reinforcement material of the bars.
        :param number_of_bars: number of bars in the layer, at least 2.
        :param delta_y: distance in Y from the first to the last bar [m].
        :param delta_z: distance in Z from the first to the last bar [m]; at least one of the two deltas must be given.
        """
    def create_stirrup(self, points: Sequence[Union[Tuple[float, float], Tuple[Tuple[float, float], Tuple[float, float]]]], diameter: float, material: MatReinforcement, distance: float, shear_check: bool | None = None, torsion_check: bool | None = None, mandrel_diameter_factor: float | None = None, anchorage_length: float | None = None) -> None:
        """Add a stirrup to the section.

        :param points: the stirrup's outline: a start point (X, Y) [m], then points, each joined to the one before by a straight line, or arc segments ((X, Y) end point, (X, Y) point on the arc) [m].
        :param diameter: diameter of the stirrup [m].
        :param material: reinforcement material of the stirrup.
        :param distance: longitudinal distance between stirrups [m].
        :param shear_check: take the stirrup into account in the shear check (default False).
        :param torsion_check: take the stirrup into account in the torsion check (default False).
        :param mandrel_diameter_factor: inner diameter of the mandrel as a multiple of the stirrup diameter [-] (default 1.0).
        :param anchorage_length: anchorage length [m] (default 0.0).
        """

class ProjectData(_OpenObject):
    """The project's data: national annex, fatigue check, name, number, description, author, date and design working life."""
    def __init__(self, *, national_annex: NationalAnnex | None = None, fatigue_check: bool = False, name: str | None = None, number: str | None = None, description: str | None = None, author: str | None = None, date: datetime.date | None = None, design_working_life: int | None = None) -> None:
        """:param national_annex: national annex of the code (default: no national annex).
        :param fatigue_check: use the fatigue functionality (default False).
        :param name: project name.
        :param number: project number.
        :param description: project description.
        :param author: author.
        :param date: project date (default: today).
        :param design_working_life: design working life in years: 50, 75 or 100 (default 50).
        """
    def _serialize(self) -> dict[str, Any]: ...

class CodeSettings(_OpenObject):
    """The code settings of the calculation."""
    def __init__(self, *, evaluation_interaction_diagram: EvaluationInteractionDiagram | None = None, theta: float | None = None, theta_min: float | None = None, theta_max: float | None = None, n_cycles_fatigue: float | None = None, no_resistance_concrete_tension_1d: NoResistanceConcreteTension1d | None = None, type_sls_calculation: TypeSLSCalculation | None = None) -> None:
        """:param evaluation_interaction_diagram: evaluation of the interaction diagram (default NU_MU_MU).
        :param theta: angle between the concrete compression strut and the beam axis perpendicular to the shear force [deg] (default: set by the program).
        :param theta_min: minimum of that angle [deg] (default: set by the program).
        :param theta_max: maximum of that angle [deg] (default: set by the program).
        :param n_cycles_fatigue: number of fatigue cycles [millions] (default: set by the program).
        :param no_resistance_concrete_tension_1d: no resistance of concrete in tension for 1D members (default EXTREME).
        :param type_sls_calculation: type of SLS calculation (default BOTH).
        """
    def _serialize(self) -> dict[str, Any]: ...

class CheckMember(_OpenElementId):
    """Abstract base of the members that are checked."""
    @abstractmethod
    def __init__(self, id_: int) -> None: ...

class CheckMember1D(CheckMember):
    """A 1-D member that is checked, with its name."""
    def __init__(self, id_: int, name: str) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.idea_rcs.OpenModel.create_check_member1d`."""
    def _serialize(self) -> dict[str, Any]: ...

class ResultOfInternalForces(_OpenObject):
    """Internal forces at a point: N, Qy, Qz, Mx, My, Mz."""
    def __init__(self, N: float = 0.0, Qy: float = 0.0, Qz: float = 0.0, Mx: float = 0.0, My: float = 0.0, Mz: float = 0.0) -> None:
        """:param N: normal force.
        :param Qy: shear force in y direction.
        :param Qz: shear force in z direction.
        :param Mx: moment about the x-axis.
        :param My: bending moment about the y-axis.
        :param Mz: bending moment about the z-axis.
        """
    def _serialize(self) -> dict[str, Any]: ...

class LoadingULS(_OpenObject):
    """The internal forces of an ultimate-limit-state load case."""
    def __init__(self, internal_forces: ResultOfInternalForces, internal_forces_second_order: ResultOfInternalForces | None = None, internal_forces_begin: ResultOfInternalForces | None = None, internal_forces_end: ResultOfInternalForces | None = None, internal_forces_imperfection: ResultOfInternalForces | None = None) -> None:
        """:param internal_forces: internal forces in the section.
        :param internal_forces_second_order: internal forces of the 2nd-order effect.
        :param internal_forces_begin: internal forces at the beginning.
        :param internal_forces_end: internal forces at the end.
        :param internal_forces_imperfection: internal forces of the imperfection effect.
        """
    def _serialize(self) -> dict[str, Any]: ...

class LoadingSLS(_OpenObject):
    """The internal forces of a serviceability-limit-state load case."""
    def __init__(self, internal_forces: ResultOfInternalForces, internal_forces_imperfection: ResultOfInternalForces | None = None) -> None:
        """:param internal_forces: internal forces in the section.
        :param internal_forces_imperfection: internal forces of the imperfection effect.
        """
    def _serialize(self) -> dict[str, Any]: ...

class FatigueLoading(_OpenObject):
    """The fatigue loading: the loading at its maximum and at its minimum."""
    def __init__(self, max_loading: LoadingULS, min_loading: LoadingULS) -> None:
        """:param max_loading: maximum cyclic loading.
        :param min_loading: minimum cyclic loading.
        """
    def _serialize(self) -> dict[str, Any]: ...

class CheckSectionExtreme(_OpenObject):
    """Abstract base of an extreme of a checked section: its loadings per combination kind."""
    @abstractmethod
    def __init__(self, accidental: LoadingULS | None = None, fatigue: FatigueLoading | None = None, frequent: LoadingSLS | None = None, fundamental: LoadingULS | None = None, characteristic: LoadingSLS | None = None, quasi_permanent: LoadingSLS | None = None, *, description: str) -> None: ...
    def _serialize(self) -> dict[str, Any]: ...

class StandardCheckSectionExtreme(CheckSectionExtreme):
    """An extreme of a checked section: its loadings per combination kind."""
    def __init__(self, *, accidental: LoadingULS | None = None, frequent: LoadingSLS | None = None, fundamental: LoadingULS | None = None, characteristic: LoadingSLS | None = None, quasi_permanent: LoadingSLS | None = None, fatigue: FatigueLoading | None = None, description: str) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.objects.CheckSection.create_extreme`."""

class CheckSection(_OpenElementId):
    """Abstract base of a checked section: a section of a member with its reinforced cross-section and extremes."""
    @abstractmethod
    def __init__(self, id_: int, description: str, check_member: _ReferenceElement, reinf_section: _ReferenceElement, extremes: Sequence[CheckSectionExtreme] | None = None) -> None: ...
    @property
    def extremes(self) -> List[CheckSectionExtreme]: ...
    def _serialize(self) -> dict[str, Any]: ...
    def create_extreme(self, *, description: str | None = None, accidental: LoadingULS | None = None, fatigue: FatigueLoading | None = None, frequent: LoadingSLS | None = None, fundamental: LoadingULS | None = None, characteristic: LoadingSLS | None = None, quasi_permanent: LoadingSLS | None = None) -> None:
        """Add an extreme (one design situation) to the section.

        :param description: description of the extreme (default: the section's description followed by ' - E ' and the extreme's number).
        :param accidental: accidental loading.
        :param fatigue: fatigue loading.
        :param frequent: frequent loading.
        :param fundamental: fundamental loading.
        :param characteristic: characteristic loading.
        :param quasi_permanent: quasi-permanent loading.
        """

class StandardCheckSection(CheckSection):
    """A section of a member that is checked, with its reinforced cross-section and extremes."""
    def __init__(self, id_: int, description: str, check_member: _ReferenceElement, reinf_section: _ReferenceElement, extremes: Sequence[CheckSectionExtreme] | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.idea_rcs.OpenModel.add_check_section`."""

class CalculationSetup(_OpenObject):
    """Which checks the calculation runs."""
    def __init__(self, *, uls_response: bool | None = None, uls_diagram: bool | None = None, uls_shear: bool | None = None, uls_torsion: bool | None = None, uls_interaction: bool | None = None, sls_crack: bool | None = None, sls_stress_limitation: bool | None = None, sls_stiffnesses: bool | None = None, detailing: bool | None = None, m_n_kappa_diagram: bool | None = None, fatigue: bool | None = None, cross_section_characteristics: bool | None = None) -> None:
        """:param uls_response: ULS: response N-M(-M) (default False).
        :param uls_diagram: ULS: capacity N-M(-M) (default True).
        :param uls_shear: ULS: shear (default True).
        :param uls_torsion: ULS: torsion (default True).
        :param uls_interaction: ULS: interaction (default True).
        :param sls_crack: SLS: crack width (default True).
        :param sls_stress_limitation: SLS: stress limitation (default True).
        :param sls_stiffnesses: SLS: stiffnesses (default False).
        :param detailing: detailing (default True).
        :param m_n_kappa_diagram: M-N-kappa diagram (default False).
        :param fatigue: fatigue (default True).
        :param cross_section_characteristics: cross-section characteristics (default: IDEA StatiCa RCS default).
        """
    def _serialize(self) -> dict[str, Any]: ...

class ExposureClassesDataEc2(_OpenObject):
    """The exposure classes of a concrete member."""
    def __init__(self, *, carbonation: ExposureClassEc2Carbonation | None = None, chlorides: ExposureClassEc2Chlorides | None = None, chlorides_from_sea: ExposureClassEc2ChloridesFromSea | None = None, freeze_attack: ExposureClassEc2FreezeAttack | None = None, chemical_attack: ExposureClassEc2ChemicalAttack | None = None) -> None:
        """:param carbonation: corrosion induced by carbonation.
        :param chlorides: corrosion induced by chlorides.
        :param chlorides_from_sea: corrosion induced by chlorides from sea water.
        :param freeze_attack: freeze/thaw attack.
        :param chemical_attack: chemical attack.
        """
    def _serialize(self) -> dict[str, Any]: ...

class ConcreteMemberData(_OpenObject):
    """Abstract base class of all concrete member data. """
    @abstractmethod
    def __init__(self, element: _ReferenceElement, member_type: MemberType, two_way_slab_type: TwoWaySlabType, calculation_setup: CalculationSetup | None = None) -> None: ...
    def _serialize(self) -> dict[str, Any]: ...

class ConcreteMemberDataEc2(ConcreteMemberData):
    """The concrete data of a checked member: its kind, calculation setup, exposure classes, creep and humidity."""
    def __init__(self, element: _ReferenceElement, member_type: MemberType, two_way_slab_type: TwoWaySlabType, calculation_setup: CalculationSetup | None = None, coeff_kx_for_wmax: float | None = None, exposure_class_data: ExposureClassesDataEc2 | None = None, creep_coefficient: float | None = None, relative_humidity: float | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.idea_rcs.OpenModel.add_member_data_ec2`."""
    def _serialize(self) -> dict[str, Any]: ...
