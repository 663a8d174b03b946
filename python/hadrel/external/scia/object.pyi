"""The objects of a SCIA Engineer model: materials, cross-sections, members, supports, loads and setup."""

from abc import ABC, ABCMeta, abstractmethod
from enum import Enum
from typing import Any, Dict, List, Literal, Mapping, Optional, Sequence, Tuple, Union

__all__ = ['ArbitraryProfile', 'ArbitraryProfileSpan', 'AveragingStrip', 'Beam', 'CircularComposedCrossSection', 'CircularCrossSection', 'CircularHollowCrossSection', 'ComposedCrossSection', 'Concrete', 'CrossLink', 'CrossSection', 'FreeLineLoad', 'FreeLoad', 'FreePointLoad', 'FreeSurfaceLoad', 'GeneralCrossSection', 'GeneralCrossSectionElement', 'HingeOnBeam', 'HingeOnPlane', 'IntegrationStrip', 'InternalEdge', 'Layer', 'LibraryCrossSection', 'LineForceSurface', 'LineLoad', 'LineMomentOnBeam', 'LineMomentOnPlane', 'LineSupport', 'LineSupportLine', 'LineSupportSurface', 'LoadCase', 'LoadCombination', 'LoadGroup', 'Material', 'MeshSetup', 'Node', 'NonLinearFunction', 'NonLinearLoadCombination', 'NumericalCrossSection', 'OpenSlab', 'Orthotropy', 'PermanentLoadCase', 'Plane', 'PointLoad', 'PointLoadNode', 'PointMomentNode', 'PointSupport', 'PointSupportLine', 'ProjectData', 'RectangularCrossSection', 'ResultClass', 'RigidArm', 'SciaObject', 'SectionOnBeam', 'SectionOnPlane', 'Selection', 'SolverSetup', 'Subsoil', 'SurfaceLoad', 'SurfaceSupportSurface', 'ThermalLoad', 'ThermalSurfaceLoad', 'VariableLoadCase']

class SciaObject(ABC):
    """Base of every numbered SCIA object: its id and name in SCIA and its JSON entry."""
    def __init__(self, object_id: int, name: str) -> None: ...
    @property
    def object_id(self) -> int:
        """ID of the object in SCIA."""
    @property
    def name(self) -> str:
        """Name of the object in SCIA."""
    @abstractmethod
    def _serialize_properties(self) -> Dict[str, Any]: ...
    def _serialize(self) -> Dict[str, Any]: ...

class Layer(SciaObject):
    """A layer of the model, with a comment, a structural-model-only flag and a visibility flag."""
    def __init__(self, object_id: int, name: str, comment: str | None = None, structural_model_only: bool | None = None, current_used_activity: bool | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_layer`"""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class Material:
    """Reference to an existing material in the .esa template file in which the xml input file will be loaded."""
    object_id: int
    name: str
    def __init__(self, object_id: int, name: str) -> None: ...
    def _serialize(self) -> Dict[str, Any]: ...

class NonLinearFunction(SciaObject):
    """A non-linear function (translation, rotation or non-linear subsoil) with the support types at its two ends and its impulse table."""
    function_type: NonLinearFunction.Type
    positive_end: NonLinearFunction.Support
    negative_end: NonLinearFunction.Support
    def __init__(self, object_id: int, name: str, function_type: NonLinearFunction.Type, positive_end: NonLinearFunction.Support, negative_end: NonLinearFunction.Support, impulse: Sequence[Tuple[float, float]]) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_nonlinear_function`"""
    @property
    def impulse(self) -> List[Tuple[float, float]]:
        """The impulse table as X-Y pairs."""
    def _serialize_properties(self) -> Dict[str, Any]: ...
    class Type(Enum):
        """Kind of non-linear function."""
        TRANSLATION = 0
        ROTATION = 1
        NONLINEAR_SUBSOIL = 2
    class Support(Enum):
        """Type of support at an end of the function."""
        RIGID = 0
        FREE = 1
        FLEXIBLE = 2

class Subsoil(SciaObject):
    """A subsoil for surface supports: stiffnesses c1x, c1y, c1z, c2x, c2y and soil parameters."""
    stiffness: float
    c1x: float | None
    c1y: float | None
    c1z: Subsoil.C1z | None
    c2x: float | None
    c2y: float | None
    is_drained: bool | None
    water_air_in_clay_subgrade: bool | None
    specific_weight: float | None
    fi: float | None
    sigma_oc: float | None
    c: float | None
    cu: float | None
    def __init__(self, object_id: int, name: str, stiffness: float, c1x: float | None = None, c1y: float | None = None, c1z: Subsoil.C1z | None = None, nonlinear_function: NonLinearFunction | None = None, c2x: float | None = None, c2y: float | None = None, is_drained: bool | None = None, water_air_in_clay_subgrade: bool | None = None, specific_weight: float | None = None, fi: float | None = None, sigma_oc: float | None = None, c: float | None = None, cu: float | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_subsoil`"""
    @property
    def nonlinear_function(self) -> Optional[NonLinearFunction]:
        """The non-linear function of c1z, if any."""
    def _serialize_properties(self) -> Dict[str, Any]: ...
    class C1z(Enum):
        """Kind of the C1z stiffness."""
        FLEXIBLE = 0
        NONLINEAR_FUNCTION = 1

class Orthotropy(SciaObject):
    """A type of orthotropy of plates and walls: material, thickness and stiffness matrix parameters."""
    thickness: float
    D11: float | None
    D22: float | None
    D12: float | None
    D33: float | None
    D44: float | None
    D55: float | None
    d11: float | None
    d22: float | None
    d12: float | None
    d33: float | None
    kxy: float | None
    kyx: float | None
    class _Type(Enum):
        STANDARD = 3
    def __init__(self, object_id: int, name: str, material: Material, thickness: float, D11: float | None = None, D22: float | None = None, D12: float | None = None, D33: float | None = None, D44: float | None = None, D55: float | None = None, d11: float | None = None, d22: float | None = None, d12: float | None = None, d33: float | None = None, kxy: float | None = None, kyx: float | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_orthotropy`"""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class Selection(SciaObject):
    """A named selection of objects of the model."""
    def __init__(self, object_id: int, name: str, objects: Sequence[Dict[str, Any]]) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_selection`"""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class CrossSection(SciaObject, metaclass=ABCMeta):
    """Abstract base class of all cross sections."""
    material: Material
    @abstractmethod
    def __init__(self, object_id: int, name: str, material: Material) -> None: ...

class RectangularCrossSection(CrossSection):
    """Rectangular cross-section given by width and height."""
    width: float
    height: float
    def __init__(self, object_id: int, name: str, material: Material, width: float, height: float) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_rectangular_cross_section`"""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class CircularCrossSection(CrossSection):
    """Circular cross-section given by its diameter."""
    diameter: float
    def __init__(self, object_id: int, name: str, material: Material, diameter: float) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_circular_cross_section`"""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class CircularHollowCrossSection(CrossSection):
    """Circular hollow cross-section given by diameter and wall thickness."""
    diameter: float
    thickness: float
    def __init__(self, object_id: int, name: str, material: Material, diameter: float, thickness: float) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_circular_hollow_cross_section`"""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class ComposedCrossSection(CrossSection, metaclass=ABCMeta):
    """Abstract base class of all cross sections, composed of two materials."""
    material_2: Material
    @abstractmethod
    def __init__(self, object_id: int, name: str, material: Material, material_2: Material) -> None: ...

class CircularComposedCrossSection(ComposedCrossSection):
    """Circular cross-section of an outer and an inner material."""
    diameter: float
    thickness: float
    def __init__(self, object_id: int, name: str, material: Material, material_2: Material, diameter: float, thickness: float) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_circular_composed_cross_section`"""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class NumericalCrossSection(CrossSection):
    """Cross-section given by up to 24 numerical section properties."""
    A: float | None
    Ay: float | None
    Az: float | None
    AL: float | None
    AD: float | None
    cYUCS: float | None
    cZUCS: float | None
    alpha: float | None
    Iy: float | None
    Iz: float | None
    Wely: float | None
    Welz: float | None
    Wply: float | None
    Wplz: float | None
    Mply_plus: float | None
    Mply_min: float | None
    Mplz_plus: float | None
    Mplz_min: float | None
    dy: float | None
    dz: float | None
    It: float | None
    Iw: float | None
    beta_y: float | None
    beta_z: float | None
    def __init__(self, object_id: int, name: str, material: Material, *, A: float | None = None, Ay: float | None = None, Az: float | None = None, AL: float | None = None, AD: float | None = None, cYUCS: float | None = None, cZUCS: float | None = None, alpha: float | None = None, Iy: float | None = None, Iz: float | None = None, Wely: float | None = None, Welz: float | None = None, Wply: float | None = None, Wplz: float | None = None, Mply_plus: float | None = None, Mply_min: float | None = None, Mplz_plus: float | None = None, Mplz_min: float | None = None, dy: float | None = None, dz: float | None = None, It: float | None = None, Iw: float | None = None, beta_y: float | None = None, beta_z: float | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_numerical_cross_section`"""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class LibraryCrossSection(CrossSection):
    """Cross-section from SCIA's cross-section library, chosen by section kind and profile name."""
    section: LibraryCrossSection.Section
    profile: str
    def __init__(self, object_id: int, name: str, material: Material, section: LibraryCrossSection.Section, profile: str) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_library_cross_section`"""
    def _serialize_properties(self) -> Dict[str, Any]: ...
    class Section(Enum):
        """Section kind of the cross-section library; the profile name then selects the profile within the kind."""
        I = 1
        RECTANGULAR_HOLLOW = 2
        CIRCULAR_HOLLOW = 3
        L = 4
        CHANNEL = 5
        T = 6
        FULL_RECTANGULAR = 7
        FULL_CIRCULAR = 11
        ASYMMETRIC_I = 101
        ROLLED_Z = 102
        GENERAL_COLD_FORMED = 110
        COLD_FORMED_ANGLE = 111
        COLD_FORMED_CHANNEL = 112
        COLD_FORMED_Z = 113
        COLD_FORMED_C = 114
        COLD_FORMED_OMEGA = 115
        COLD_FORMED_C_EAVES_BEAM = 116
        COLD_FORMED_C_PLUS = 117
        COLD_FORMED_ZED = 118
        COLD_FORMED_ZED_ASYMMETRIC_LIPS = 119
        COLD_FORMED_ZED_INCLINED_LIP = 120
        COLD_FORMED_SIGMA = 121
        COLD_FORMED_SIGMA_STIFFENED = 122
        COLD_FORMED_SIGMA_PLUS = 123
        COLD_FORMED_SIGMA_EAVES_BEAM = 124
        COLD_FORMED_SIGMA_PLUS_EAVES_BEAM = 125
        COLD_FORMED_ZED_BOTH_LIPS_INCLINED = 126
        COLD_FORMED_I_PLUS = 127
        COLD_FORMED_IS_PLUS = 128
        COLD_FORMED_SIGMA_ASYMMETRIC = 129
        COLD_FORMED_2C = 130
        RAIL_TYPE_KA = 150
        RAIL_TYPE_KF = 151
        RAIL_TYPE_KG = 152
        SFB = 153
        IFBA = 154
        IFBB = 155
        THQ = 156
        VIRTUAL_JOIST = 160
        MINUS_L = 1002

class GeneralCrossSectionElement:
    """One outline of a general cross-section: a polygon (with a material) or an opening (without)."""
    def __init__(self, name: str, element_type: GeneralCrossSectionElement.Type, points: Sequence[Tuple[float, float]], *, material: Material | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_general_cross_section_element`"""
    def _serialize(self) -> Dict[str, Any]: ...
    class Type(Enum):
        """Kind of outline: the polygon, which carries the material, or an opening."""
        POLYGON = 0
        OPENING = 1

class GeneralCrossSection(CrossSection):
    """General cross-section built from its elements: one polygon and any openings."""
    def __init__(self, object_id: int, name: str, material: Material, elements: Sequence[GeneralCrossSectionElement]) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_general_cross_section`"""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class Node(SciaObject):
    """A node of the structure at the coordinates x, y, z."""
    x: float
    y: float
    z: float
    def __init__(self, object_id: int, name: str, x: float, y: float, z: float) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_node`"""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class Beam(SciaObject):
    """A beam (1D member) from a begin node to an end node, with a cross-section, an eccentricity, a rotation of its local coordinate system and a layer."""
    lcs_rotation: float | None
    def __init__(self, object_id: int, name: str, begin_node: Node, end_node: Node, cross_section: CrossSection, ez: float | None = None, lcs_rotation: float | None = None, layer: Layer | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_beam`"""
    @property
    def begin_node(self) -> Node:
        """The node at the start of the beam."""
    @property
    def end_node(self) -> Node:
        """The node at the end of the beam."""
    @property
    def cross_section(self) -> CrossSection:
        """The beam's cross-section."""
    def _serialize_properties(self) -> Dict[str, Any]: ...
    @property
    def ez(self) -> float:
        """The eccentricity in the Z direction [m], 0.0 when none was given."""

class CrossLink(SciaObject):
    """A cross-link, connecting two beams."""
    beam_1: Beam
    beam_2: Beam
    def __init__(self, object_id: int, name: str, beam_1: Beam, beam_2: Beam) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_cross_link`"""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class ArbitraryProfileSpan:
    """One span of an arbitrary profile: its length, how its cross-section varies, its start and end cross-sections and its alignment."""
    length: float
    type_of_css: ArbitraryProfileSpan.TypeOfCss
    alignment: ArbitraryProfileSpan.Alignment
    def __init__(self, length: float, type_of_css: ArbitraryProfileSpan.TypeOfCss, cross_section_start: CrossSection, cross_section_end: CrossSection, alignment: ArbitraryProfileSpan.Alignment) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_arbitrary_profile_span`"""
    @property
    def cross_section_start(self) -> CrossSection:
        """The cross-section at the start point of the span."""
    @property
    def cross_section_end(self) -> CrossSection:
        """The cross-section at the end point of the span."""
    def _serialize(self) -> Dict[str, Any]: ...
    class TypeOfCss(Enum):
        """How the cross-section varies over the span."""
        PRISMATIC = 0
        PARAM_HAUNCH = 1
        TWO_CSS = 2
    class Alignment(Enum):
        """Alignment of a haunched span."""
        DEFAULT = 0
        CENTER_LINE = 1
        TOP_SURFACE = 2
        BOTTOM_SURFACE = 3
        LEFT_SURFACE = 4
        RIGHT_SURFACE = 5
        TOP_LEFT = 6
        TOP_RIGHT = 7
        BOTTOM_LEFT = 8
        BOTTOM_RIGHT = 9

class ArbitraryProfile(SciaObject):
    """An arbitrary profile of a beam: a cross-section that varies span by span along the beam."""
    c_def: ArbitraryProfile.CDef
    def __init__(self, object_id: int, name: str, beam: Beam, c_def: ArbitraryProfile.CDef, cross_section: CrossSection, spans: Sequence[ArbitraryProfileSpan]) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_arbitrary_profile`"""
    @property
    def beam(self) -> Beam:
        """The beam that gets the profile."""
    @property
    def cross_section(self) -> CrossSection:
        """The profile's cross-section."""
    @property
    def spans(self) -> List[ArbitraryProfileSpan]:
        """A new list of the spans of the profile."""
    def _serialize_properties(self) -> Dict[str, Any]: ...
    class CDef(Enum):
        """Coordinate definition."""
        ABSOLUTE = 0
        RELATIVE = 1

class HingeOnBeam(SciaObject):
    """A hinge at the beginning, the end or both ends of a beam, with a freedom and a stiffness for each of its six degrees of freedom."""
    position: HingeOnBeam.Position
    class Position(Enum):
        """Position of appliance on the beam."""
        BEGIN = 0
        END = 1
        BOTH = 2
    class Freedom(Enum):
        """Behaviour in one degree of freedom."""
        FREE = 0
        RIGID = 1
        FLEXIBLE = 2
    def __init__(self, object_id: int, name: str, beam: Beam, position: HingeOnBeam.Position, freedom_ux: HingeOnBeam.Freedom = ..., freedom_uy: HingeOnBeam.Freedom = ..., freedom_uz: HingeOnBeam.Freedom = ..., freedom_fix: HingeOnBeam.Freedom = ..., freedom_fiy: HingeOnBeam.Freedom = ..., freedom_fiz: HingeOnBeam.Freedom = ..., stiffness_ux: float = 0, stiffness_uy: float = 0, stiffness_uz: float = 0, stiffness_fix: float = 0, stiffness_fiy: float = 0, stiffness_fiz: float = 0) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_hinge_on_beam`"""
    @property
    def beam(self) -> Beam:
        """The beam of appliance."""
    @property
    def freedom(self) -> Tuple[HingeOnBeam.Freedom, HingeOnBeam.Freedom, HingeOnBeam.Freedom, HingeOnBeam.Freedom, HingeOnBeam.Freedom, HingeOnBeam.Freedom]:
        """ux, uy, uz, fix, fiy, fiz"""
    @property
    def stiffness(self) -> Tuple[float, float, float, float, float, float]:
        """ux, uy, uz, fix, fiy, fiz"""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class HingeOnPlane(SciaObject):
    """A hinge on a plane edge or on an internal edge, with a freedom and a stiffness for ux, uy, uz and fix, over a stretch of the edge."""
    class CDef(Enum):
        """Coordinate definition of the positions along the edge."""
        ABSOLUTE = 0
        RELATIVE = 1
    class Freedom(Enum):
        """Behaviour in one degree of freedom."""
        FREE = 0
        RIGID = 1
        FLEXIBLE = 2
    class Origin(Enum):
        """Reference of the positions along the edge."""
        FROM_START = 0
        FROM_END = 1
    def __init__(self, object_id: int, name: str, edge: Union[Tuple[Plane, int], InternalEdge], ux: HingeOnPlane.Freedom | None = None, stiffness_ux: float | None = None, uy: HingeOnPlane.Freedom | None = None, stiffness_uy: float | None = None, uz: HingeOnPlane.Freedom | None = None, stiffness_uz: float | None = None, fix: HingeOnPlane.Freedom | None = None, stiffness_fix: float | None = None, c_def: HingeOnPlane.CDef | None = None, position_x1: float | None = None, position_x2: float | None = None, origin: HingeOnPlane.Origin | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_hinge_on_plane`"""
    @property
    def plane(self) -> Plane:
        """The plane of the edge: the plane of the pair, or the plane of the internal edge."""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class Plane(SciaObject):
    """A 2D member (plate, wall or shell), either bounded by corner nodes or circular (centre node, vertex node, axis), with its thickness, material and FEM model."""
    thickness: float
    material: Material
    plane_type: Plane.Type | None
    class FEMModel(Enum):
        """FEM model used in the calculation."""
        ISOTROPIC = 0
        ORTHOTROPIC = 1
    class Type(Enum):
        """Kind of 2D member."""
        PLATE = 0
        WALL = 1
        SHELL = 2
    def __init__(self, object_id: int, name: str, thickness: float, material: Material, *, plane_type: Plane.Type | None = None, layer: Layer | None = None, corner_nodes: Sequence[Node] | None = None, internal_nodes: Sequence[Node] | None = None, swap_orientation: bool | None = None, lcs_rotation: float | None = None, fem_model: Plane.FEMModel | None = None, orthotropy: Orthotropy | None = None, center_node: Node | None = None, vertex_node: Node | None = None, axis: Tuple[float, float, float] | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_plane`"""
    @property
    def corner_nodes(self) -> List[Node]:
        """A new list of the corner nodes, empty when none were given."""
    @property
    def internal_nodes(self) -> List[Node]:
        """A new list of the internal nodes, empty when none were given."""
    @property
    def swap_orientation(self) -> bool:
        """The swap flag of the plate orientation, False when none was given."""
    @property
    def lcs_rotation(self) -> float:
        """The rotation of the local coordinate system [deg], 0.0 when none was given."""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class LineSupport(SciaObject, metaclass=ABCMeta):
    """Abstract base class of all line supports. """
    c_sys: LineSupport.CSys | None
    c_def: LineSupport.CDef | None
    position_x1: float | None
    position_x2: float | None
    origin: LineSupport.Origin | None
    class Constraint(Enum):
        """Constraint preset of a line support."""
        FIXED = 0
        HINGED = 1
        SLIDING = 2
        CUSTOM = 3
    class Type(Enum):
        """Kind of line support."""
        LINE = 0
        FOUNDATION_STRIP = 1
        WALL = 2
    class Freedom(Enum):
        """Constraint type in one direction."""
        FREE = 0
        RIGID = 1
        FLEXIBLE = 2
        RIGID_PRESS_ONLY = 3
        RIGID_TENSION_ONLY = 4
        FLEXIBLE_PRESS_ONLY = 5
        FLEXIBLE_TENSION_ONLY = 6
        NONLINEAR = 7
    class CSys(Enum):
        """Coordinate system of the support."""
        GLOBAL = 0
        LOCAL = 1
    class CDef(Enum):
        """Coordinate definition of the two positions."""
        ABSOLUTE = 0
        RELATIVE = 1
    class Extent(Enum):
        """Extension of the support: the full length or a span."""
        FULL = 0
        SPAN = 1
    class Origin(Enum):
        """Reference of the two positions."""
        FROM_START = 0
        FROM_END = 1
    @abstractmethod
    def __init__(self, object_id: int, name: str, x: LineSupport.Freedom | None = None, stiffness_x: float | None = None, function_x: NonLinearFunction | None = None, y: LineSupport.Freedom | None = None, stiffness_y: float | None = None, function_y: NonLinearFunction | None = None, z: LineSupport.Freedom | None = None, stiffness_z: float | None = None, function_z: NonLinearFunction | None = None, rx: LineSupport.Freedom | None = None, stiffness_rx: float | None = None, function_rx: NonLinearFunction | None = None, ry: LineSupport.Freedom | None = None, stiffness_ry: float | None = None, function_ry: NonLinearFunction | None = None, rz: LineSupport.Freedom | None = None, stiffness_rz: float | None = None, function_rz: NonLinearFunction | None = None, c_sys: LineSupport.CSys | None = None, c_def: LineSupport.CDef | None = None, position_x1: float | None = None, position_x2: float | None = None, origin: LineSupport.Origin | None = None) -> None: ...
    @property
    def constraint(self) -> LineSupport.Constraint:
        """Always CUSTOM, whatever the six constraint types."""
    @property
    def freedom(self) -> Tuple[LineSupport.Freedom, LineSupport.Freedom, LineSupport.Freedom, LineSupport.Freedom, LineSupport.Freedom, LineSupport.Freedom]:
        """The six constraint types in the order x, y, z, rx, ry, rz; a direction given none reads as RIGID."""
    @property
    def stiffness(self) -> Tuple[Optional[float], Optional[float], Optional[float], Optional[float], Optional[float], Optional[float]]:
        """The six stiffnesses in the order x, y, z, rx, ry, rz, None where none was given."""
    @property
    def function_x(self) -> Optional[NonLinearFunction]:
        """The non-linear function in X-direction, if any."""
    @property
    def function_y(self) -> Optional[NonLinearFunction]:
        """The non-linear function in Y-direction, if any."""
    @property
    def function_z(self) -> Optional[NonLinearFunction]:
        """The non-linear function in Z-direction, if any."""
    @property
    def function_rx(self) -> Optional[NonLinearFunction]:
        """The non-linear function in X-rotation, if any."""
    @property
    def function_ry(self) -> Optional[NonLinearFunction]:
        """The non-linear function in Y-rotation, if any."""
    @property
    def function_rz(self) -> Optional[NonLinearFunction]:
        """The non-linear function in Z-rotation, if any."""

class LineSupportLine(LineSupport):
    """Line support on a beam, over the full beam or over a span of it."""
    extent: LineSupport.Extent | None
    def __init__(self, object_id: int, name: str, beam: Beam, x: LineSupport.Freedom | None = None, stiffness_x: float | None = None, function_x: NonLinearFunction | None = None, y: LineSupport.Freedom | None = None, stiffness_y: float | None = None, function_y: NonLinearFunction | None = None, z: LineSupport.Freedom | None = None, stiffness_z: float | None = None, function_z: NonLinearFunction | None = None, rx: LineSupport.Freedom | None = None, stiffness_rx: float | None = None, function_rx: NonLinearFunction | None = None, ry: LineSupport.Freedom | None = None, stiffness_ry: float | None = None, function_ry: NonLinearFunction | None = None, rz: LineSupport.Freedom | None = None, stiffness_rz: float | None = None, function_rz: NonLinearFunction | None = None, c_sys: LineSupport.CSys | None = None, extent: LineSupport.Extent | None = None, c_def: LineSupport.CDef | None = None, position_x1: float | None = None, position_x2: float | None = None, origin: LineSupport.Origin | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_line_support_on_beam`"""
    @property
    def beam(self) -> Beam:
        """The beam that carries the support."""
    @property
    def spring_type(self) -> LineSupport.Type:
        """Always LINE."""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class LineSupportSurface(LineSupport):
    """Line support on an edge of a plane (a plane with an edge number) or on an internal edge."""
    def __init__(self, object_id: int, name: str, edge: Union[Tuple[Plane, int], InternalEdge], x: LineSupport.Freedom | None = None, stiffness_x: float | None = None, y: LineSupport.Freedom | None = None, stiffness_y: float | None = None, z: LineSupport.Freedom | None = None, stiffness_z: float | None = None, rx: LineSupport.Freedom | None = None, stiffness_rx: float | None = None, ry: LineSupport.Freedom | None = None, stiffness_ry: float | None = None, rz: LineSupport.Freedom | None = None, stiffness_rz: float | None = None, c_sys: LineSupport.CSys | None = None, c_def: LineSupport.CDef | None = None, position_x1: float | None = None, position_x2: float | None = None, origin: LineSupport.Origin | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_line_support_on_plane`"""
    @property
    def plane(self) -> Plane:
        """The plane of the edge: the plane of the pair, or the plane of the internal edge."""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class SurfaceSupportSurface(SciaObject):
    """Surface support: a plane bedded on a subsoil."""
    def __init__(self, object_id: int, name: str, plane: Plane, subsoil: Subsoil) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_surface_support`"""
    @property
    def plane(self) -> Plane:
        """The plane to which the support is attached."""
    @property
    def subsoil(self) -> Subsoil:
        """The subsoil that represents the support."""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class OpenSlab(SciaObject):
    """Opening (open slab) in a plane, bounded by corner nodes."""
    def __init__(self, object_id: int, name: str, plane: Plane, corner_nodes: Sequence[Node]) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_open_slab`"""
    @property
    def plane(self) -> Plane:
        """The plane in which the opening lies."""
    @property
    def corner_nodes(self) -> List[Node]:
        """A new list of the corner nodes of the opening."""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class InternalEdge(SciaObject):
    """Internal edge in a plane between two of its nodes."""
    def __init__(self, object_id: int, name: str, plane: Plane, node_1: Node, node_2: Node) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_internal_edge`"""
    @property
    def plane(self) -> Plane:
        """The plane that contains the edge."""
    @property
    def node_1(self) -> Node:
        """The node at the start of the edge."""
    @property
    def node_2(self) -> Node:
        """The node at the end of the edge."""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class PointSupport(SciaObject):
    """Point support in a node, with a spring type and a constraint and stiffness for each of the six components."""
    spring_type: PointSupport.Type
    freedom: Tuple[PointSupport.Freedom, PointSupport.Freedom, PointSupport.Freedom, PointSupport.Freedom, PointSupport.Freedom, PointSupport.Freedom]
    stiffness: Tuple[float, float, float, float, float, float]
    c_sys: PointSupport.CSys
    default_size: float
    class Constraint(Enum):
        """Constraint preset of a point support."""
        FIXED = 0
        HINGED = 1
        SLIDING = 2
        CUSTOM = 3
    class Type(Enum):
        """Spring type of the support."""
        STANDARD = 0
        PAD_FOUNDATION = 1
        COLUMN = 2
    class Freedom(Enum):
        """Constraint of one component."""
        FREE = 0
        RIGID = 1
        FLEXIBLE = 2
    class CSys(Enum):
        """Coordinate system."""
        GLOBAL = 0
        LOCAL = 1
    def __init__(self, object_id: int, name: str, node: Node, spring_type: PointSupport.Type, freedom: Tuple[PointSupport.Freedom, PointSupport.Freedom, PointSupport.Freedom, PointSupport.Freedom, PointSupport.Freedom, PointSupport.Freedom], stiffness: Tuple[float, float, float, float, float, float], c_sys: PointSupport.CSys, default_size: float = 0.2, angle: Tuple[float, float, float] | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_point_support`"""
    @property
    def node(self) -> Node:
        """The node to which the support is attached."""
    @property
    def constraint(self) -> PointSupport.Constraint:
        """Always CUSTOM."""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class PointSupportLine(SciaObject):
    """Point support on a beam at a position, optionally repeated at equal distances."""
    class Freedom(Enum):
        """Constraint of one component."""
        FREE = 0
        RIGID = 1
        FLEXIBLE = 2
    class CSys(Enum):
        """Coordinate system."""
        GLOBAL = 0
        LOCAL = 1
    class CDef(Enum):
        """Coordinate definition of positions along the beam."""
        ABSOLUTE = 0
        RELATIVE = 1
    class Origin(Enum):
        """Reference of positions along the beam."""
        FROM_START = 0
        FROM_END = 1
    def __init__(self, object_id: int, name: str, beam: Beam, x: PointSupportLine.Freedom | None = None, stiffness_x: float | None = None, y: PointSupportLine.Freedom | None = None, stiffness_y: float | None = None, z: PointSupportLine.Freedom | None = None, stiffness_z: float | None = None, rx: PointSupportLine.Freedom | None = None, stiffness_rx: float | None = None, ry: PointSupportLine.Freedom | None = None, stiffness_ry: float | None = None, rz: PointSupportLine.Freedom | None = None, stiffness_rz: float | None = None, default_size: float | None = None, c_sys: PointSupportLine.CSys | None = None, c_def: PointSupportLine.CDef | None = None, position_x: float | None = None, origin: PointSupportLine.Origin | None = None, repeat: int | None = None, delta_x: float | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_point_support_on_beam`"""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class RigidArm(SciaObject):
    """Rigid arm from a master node to a slave node, optionally with a hinge at either end."""
    hinge_on_master: bool
    hinge_on_slave: bool
    @property
    def master_node(self) -> Node:
        """The master node."""
    @property
    def slave_node(self) -> Node:
        """The slave node."""
    def _serialize_properties(self) -> Dict[str, Any]: ...
    def __init__(self, object_id: int, name: str, master_node: Node, slave_node: Node, hinge_on_master: bool, hinge_on_slave: bool) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_rigid_arm`"""

class SectionOnBeam(SciaObject):
    """Section on a beam at which calculation results are received, optionally repeated."""
    c_def: SectionOnBeam.CDef
    position_x: float
    origin: SectionOnBeam.Origin
    repeat: int
    delta_x: float
    def __init__(self, object_id: int, name: str, beam: Beam, c_def: SectionOnBeam.CDef, position_x: float, origin: SectionOnBeam.Origin, repeat: int, delta_x: float) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_section_on_beam`"""
    @property
    def beam(self) -> Beam:
        """The beam that carries the section."""
    def _serialize_properties(self) -> Dict[str, Any]: ...
    class CDef(Enum):
        """Coordinate definition of positions along the beam."""
        ABSOLUTE = 0
        RELATIVE = 1
    class Origin(Enum):
        """Reference of positions along the beam."""
        FROM_START = 0
        FROM_END = 1

class LoadGroup(SciaObject):
    """A load group: its load option, its relation type and its load category."""
    load_option: LoadGroup.LoadOption
    def __init__(self, object_id: int, name: str, load_option: LoadGroup.LoadOption, relation: LoadGroup.RelationOption | None = None, load_type: LoadGroup.LoadTypeOption | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_load_group`"""
    @property
    def relation(self) -> Optional[LoadGroup.RelationOption]:
        """The relation type of the group, if any."""
    @property
    def load_type(self) -> Optional[LoadGroup.LoadTypeOption]:
        """The load category of the group, if any."""
    class LoadOption(Enum):
        """Load option of the group."""
        PERMANENT = 0
        VARIABLE = 1
        ACCIDENTAL = 2
        SEISMIC = 3
    class RelationOption(Enum):
        """Relation type of the group."""
        STANDARD = 0
        EXCLUSIVE = 1
        TOGETHER = 2
    class LoadTypeOption(Enum):
        """- **CAT_A** - Domestic
        - **CAT_B** - Offices
        - **CAT_C** - Congregation
        - **CAT_D** - Shopping
        - **CAT_E** - Storage
        - **CAT_F** - Vehicle <30kN
        - **CAT_G** - Vehicle >30kN
        - **CAT_H** - Roofs
        - **SNOW** - Snow
        - **WIND** - Wind
        - **TEMPERATURE** - Temperature
        - **RAIN_WATER** - Rain water
        - **CONSTRUCTION_LOADS** - Construction loads
        """
        CAT_A = 0
        CAT_B = 1
        CAT_C = 2
        CAT_D = 3
        CAT_E = 4
        CAT_F = 5
        CAT_G = 6
        CAT_H = 7
        SNOW = 8
        WIND = 11
        TEMPERATURE = 12
        RAIN_WATER = 20
        CONSTRUCTION_LOADS = 21
    def _serialize_properties(self) -> Dict[str, Any]: ...

class LoadCase(SciaObject, metaclass=ABCMeta):
    """Abstract base class of all load cases. """
    description: str
    action_type: LoadCase.ActionType
    class ActionType(Enum):
        """Kind of action of the load case."""
        PERMANENT = 0
        VARIABLE = 1
    class PermanentLoadType(Enum):
        """Load type of a permanent load case."""
        SELF_WEIGHT = 0
        STANDARD = 1
        PRIMARY_EFFECT = 2
    class VariableLoadType(Enum):
        """Load type of a variable load case."""
        STATIC = 0
        PRIMARY_EFFECT = 1
    class Specification(Enum):
        """What a variable load case carries: standard, temperature, static wind, earthquake or snow load."""
        STANDARD = 100
        TEMPERATURE = 101
        STATIC_WIND = 102
        EARTHQUAKE = 103
        SNOW = 104
    class Duration(Enum):
        """Duration of a variable load case."""
        LONG = 0
        MEDIUM = 1
        SHORT = 2
        INSTANTANEOUS = 3
    class Direction(Enum):
        """- **NEG_Z** - -Z
        - **POS_Z** - +Z
        - **NEG_Y** - -Y
        - **POS_Y** - +Y
        - **NEG_X** - -X
        - **POS_X** - +X
        """
        NEG_Z = 0
        POS_Z = 1
        NEG_Y = 2
        POS_Y = 3
        NEG_X = 4
        POS_X = 5
    @abstractmethod
    def __init__(self, object_id: int, name: str, description: str, action_type: LoadCase.ActionType, load_group: LoadGroup) -> None: ...
    @property
    def load_group(self) -> LoadGroup:
        """The load group in which the load case is placed."""
    @property
    @abstractmethod
    def load_type(self) -> Union[LoadCase.PermanentLoadType, LoadCase.VariableLoadType]:
        """The load type of the load case."""
    @property
    @abstractmethod
    def direction(self) -> Optional[LoadCase.Direction]:
        """The self-weight direction, where the kind has one."""
    @property
    @abstractmethod
    def specification(self) -> Optional[LoadCase.Specification]:
        """What the load case carries (standard, temperature, ...), where its load type has one."""
    @property
    @abstractmethod
    def duration(self) -> Optional[LoadCase.Duration]:
        """The duration, where the kind has one."""
    @property
    @abstractmethod
    def master(self) -> Optional[str]:
        """The master reference, where the kind has one."""
    @property
    @abstractmethod
    def primary_effect(self) -> Optional[LoadCase]:
        """The load case that is the primary effect of this one, if any."""

class PermanentLoadCase(LoadCase):
    """A permanent load case: self weight, standard or primary effect."""
    def __init__(self, object_id: int, name: str, description: str, load_group: LoadGroup, load_type: LoadCase.PermanentLoadType, direction: LoadCase.Direction | None = None, primary_effect: LoadCase | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_permanent_load_case`"""
    @property
    def load_type(self) -> LoadCase.PermanentLoadType:
        """The permanent load type."""
    @property
    def direction(self) -> Optional[LoadCase.Direction]:
        """The self-weight direction, if any."""
    @property
    def specification(self) -> None:
        """Always None."""
    @property
    def duration(self) -> None:
        """Always None."""
    @property
    def master(self) -> None:
        """Always None."""
    @property
    def primary_effect(self) -> Optional[LoadCase]:
        """The load case that is the primary effect of this one, if any."""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class VariableLoadCase(LoadCase):
    """A variable load case: static or primary effect, with what it carries and its duration."""
    def __init__(self, object_id: int, name: str, description: str, load_group: LoadGroup, load_type: LoadCase.VariableLoadType, specification: LoadCase.Specification | None = None, duration: LoadCase.Duration | None = None, primary_effect: LoadCase | None = None, master: str | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_variable_load_case`"""
    @property
    def load_type(self) -> LoadCase.VariableLoadType:
        """The variable load type."""
    @property
    def master(self) -> Optional[str]:
        """The master reference, if any."""
    @property
    def specification(self) -> Optional[LoadCase.Specification]:
        """What the load case carries (standard, temperature, ...), if set."""
    @property
    def duration(self) -> Optional[LoadCase.Duration]:
        """The duration, if any."""
    @property
    def direction(self) -> None:
        """Always None."""
    @property
    def primary_effect(self) -> Optional[LoadCase]:
        """The load case that is the primary effect of this one, if any."""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class LoadCombination(SciaObject):
    """A load combination: load cases with their coefficients, and the combination type."""
    combination_type: LoadCombination.Type
    class Type(Enum):
        """- **ENVELOPE_ULTIMATE** - Envelope - ultimate
        - **ENVELOPE_SERVICEABILITY** - Envelope - serviceability
        - **LINEAR_ULTIMATE** - Linear - ultimate
        - **LINEAR_SERVICEABILITY** - Linear - serviceability
        - **EN_ULS_SET_B** - EN-ULS (STR/GEO) Set B
        - **EN_ACC_ONE** - EN-Accidental 1
        - **EN_ACC_TWO** - EN-Accidental 2
        - **EN_SEISMIC** - EN-Seismic
        - **EN_SLS_CHAR** - EN-SLS Characteristic
        - **EN_SLS_FREQ** - EN-SLS Frequent
        - **EN_SLS_QUASI** - EN-SLS Quasi-permanent
        - **EN_ULS_SET_C** - EN-ULS (STR/GEO) Set C
        """
        ENVELOPE_ULTIMATE = 0
        ENVELOPE_SERVICEABILITY = 1
        LINEAR_ULTIMATE = 2
        LINEAR_SERVICEABILITY = 3
        EN_ULS_SET_B = 4
        EN_ACC_ONE = 5
        EN_ACC_TWO = 6
        EN_SEISMIC = 7
        EN_SLS_CHAR = 8
        EN_SLS_FREQ = 9
        EN_SLS_QUASI = 10
        EN_ULS_SET_C = 11
    def __init__(self, object_id: int, name: str, combination_type: LoadCombination.Type, load_cases: Mapping[LoadCase, float], *, description: str | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_load_combination`"""
    @property
    def load_cases(self) -> Dict[LoadCase, float]:
        """A new dictionary of the load cases and their coefficients."""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class NonLinearLoadCombination(SciaObject):
    """A non-linear load combination: load cases with their coefficients, ultimate or serviceability."""
    combination_type: NonLinearLoadCombination.Type
    class Type(Enum):
        """Type of a non-linear combination."""
        ULTIMATE = 0
        SERVICEABILITY = 1
    def __init__(self, object_id: int, name: str, combination_type: NonLinearLoadCombination.Type, load_cases: Mapping[LoadCase, float], *, description: str | None = None) -> None:
        """
        Do not use this __init__ directly, but create the object by
         :meth:`~.scia.Model.create_nonlinear_load_combination`
        """
    @property
    def load_cases(self) -> Dict[LoadCase, float]:
        """A new dictionary of the load cases and their coefficients."""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class ResultClass(SciaObject):
    """A result class: a list of load combinations and a list of non-linear load combinations."""
    def __init__(self, object_id: int, name: str, combinations: Sequence[LoadCombination], nonlinear_combinations: Sequence[NonLinearLoadCombination]) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_result_class`"""
    @property
    def combinations(self) -> List[LoadCombination]:
        """A new list of the load combinations of the class."""
    @property
    def nonlinear_combinations(self) -> List[NonLinearLoadCombination]:
        """A new list of the non-linear load combinations of the class."""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class IntegrationStrip(SciaObject):
    """Integration strip on a plane between two points with a width, at which calculation results are received."""
    point_1: Tuple[float, float, float]
    point_2: Tuple[float, float, float]
    width: float
    class _EffectiveWidthGeometry(Enum):
        CONSTANT_SYMMETRIC = 0
        CONSTANT_ASYMMETRIC = 1
    class _EffectiveWidthDefinition(Enum):
        WIDTH = 0
        NUMBER_OF_THICKNESS = 1
    def __init__(self, object_id: int, name: str, plane: Plane, point_1: Tuple[float, float, float], point_2: Tuple[float, float, float], width: float, effective_width_geometry: IntegrationStrip._EffectiveWidthGeometry = ..., effective_width_definition: IntegrationStrip._EffectiveWidthDefinition = ...) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_integration_strip`"""
    @property
    def plane(self) -> Plane:
        """The plane that carries the strip."""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class AveragingStrip(SciaObject):
    """Averaging strip on a plane for the automatic averaging of peak results."""
    point_1: Tuple[float, float, float]
    width: float
    length: float
    angle: float
    direction: AveragingStrip.Direction
    def __init__(self, object_id: int, name: str, plane: Plane, strip_type: AveragingStrip.Type, point_1: Tuple[float, float, float], width: float, length: float, angle: float, direction: AveragingStrip.Direction) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_averaging_strip`"""
    @property
    def plane(self) -> Plane:
        """The plane that carries the strip."""
    def _serialize_properties(self) -> Dict[str, Any]: ...
    class Type(Enum):
        """Kind of strip."""
        POINT = 1
    class Direction(Enum):
        """Direction in which the averaging is calculated."""
        LONGITUDINAL = 0
        PERPENDICULAR = 1
        BOTH = 2
        NONE = 3

class SectionOnPlane(SciaObject):
    """Section on a plane, placed between two points, at which calculation results are received."""
    point_1: Tuple[float, float, float]
    point_2: Tuple[float, float, float]
    def __init__(self, object_id: int, name: str, point_1: Tuple[float, float, float], point_2: Tuple[float, float, float], draw: SectionOnPlane.Draw | None = None, direction_of_cut: Tuple[float, float, float] | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_section_on_plane`"""
    def _serialize_properties(self) -> Dict[str, Any]: ...
    class Draw(Enum):
        """Plane in which the section is drawn."""
        UPRIGHT_TO_ELEMENT = 0
        ELEMENT_PLANE = 1
        X_DIRECTION = 2
        Y_DIRECTION = 3
        Z_DIRECTION = 4

class ProjectData(SciaObject):
    """Basic project data. A setting left at None keeps the value of the .esa model."""
    name_: str | None
    part: str | None
    description: str | None
    author: str | None
    date: str | None
    def __init__(self, *, name: str | None = None, part: str | None = None, description: str | None = None, author: str | None = None, date: str | None = None) -> None: ...
    def _serialize_properties(self) -> Dict[str, Any]: ...

class MeshSetup(SciaObject):
    """Mesh settings: the average sizes of 1D and 2D elements [m] and the division for the 2D-1D upgrade."""
    average_1d: float
    average_2d: float
    division_2d_1d: int
    def __init__(self, *, average_1d: float = 1.0, average_2d: float = 1.0, division_2d_1d: int = 50) -> None: ...
    def _serialize_properties(self) -> Dict[str, Any]: ...

class SolverSetup(SciaObject):
    """Solver settings. A setting left at None keeps the value of the .esa model; `bending_theory` is 'mindlin' or 'kirchhoff', `solver_type` 'direct' or 'iterative'."""
    neglect_shear_force_deformation: bool | None
    bending_theory: str | None
    solver_type: str | None
    number_of_sections: float | None
    reinforcement_coefficient: float | None
    def __init__(self, *, neglect_shear_force_deformation: bool | None = None, bending_theory: Literal['mindlin', 'kirchhoff', ''] | None = None, solver_type: Literal['direct', 'iterative', ''] | None = None, number_of_sections: float | None = None, reinforcement_coefficient: float | None = None) -> None: ...
    def _serialize_properties(self) -> Dict[str, Any]: ...

class Concrete(SciaObject):
    """Update of specific properties of a concrete material that already exists in the .esa model, identified by its SCIA id."""
    thermal_expansion: float | None
    unit_mass: float | None
    wet_density: float | None
    e_modulus: float | None
    poisson: float | None
    g_modulus: float | None
    log_decrement: float | None
    specific_heat: float | None
    thermal_conductivity: float | None
    fck: float | None
    def __init__(self, object_id: int, name: str, part: Concrete.ECPart, thermal_expansion: float | None = None, unit_mass: float | None = None, wet_density: float | None = None, e_modulus: float | None = None, poisson: float | None = None, g_modulus: float | None = None, log_decrement: float | None = None, specific_heat: float | None = None, thermal_conductivity: float | None = None, *, fck: float | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.update_concrete_material`"""
    @property
    def ec_part(self) -> Concrete.ECPart:
        """The part of the concrete code given at construction."""
    def _serialize_properties(self) -> Dict[str, Any]: ...
    class ECPart(Enum):
        """Part of the concrete code: EN 1992-1-1 (GENERAL) or EN 1992-2 (BRIDGES)."""
        GENERAL = 0
        BRIDGES = 1

class FreeLoad(SciaObject, metaclass=ABCMeta):
    """Abstract base class of all free loads. """
    direction: FreeLoad.Direction
    class Direction(Enum):
        """Direction of the load."""
        X = 0
        Y = 1
        Z = 2
    class Select(Enum):
        """How the planes that carry the load are chosen."""
        AUTO = 0
        SELECT = 1
    class Type(Enum):
        """Kind of load."""
        FORCE = 0
    class Validity(Enum):
        """Validity of the load."""
        ALL = 0
        NEG_Z = 1
        POS_Z = 2
        FROM_TO = 3
        ZERO_Z = 4
        NEG_Z_INCL_ZERO = 5
        POS_Z_INCL_ZERO = 6
    class CSys(Enum):
        """Coordinate system of the load."""
        GLOBAL = 0
        MEMBER_LCS = 1
        LOAD_LCS = 2
    class Location(Enum):
        """Length to which the load refers."""
        LENGTH = 0
        PROJECTION = 1
    @abstractmethod
    def __init__(self, object_id: int, name: str, load_case: LoadCase, direction: FreeLoad.Direction, select: FreeLoad.Select, validity: FreeLoad.Validity | None = None, load_type: FreeLoad.Type | None = None, c_sys: FreeLoad.CSys | None = None) -> None:
        """
        Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_free_point_load`,
         :meth:`~.scia.Model.create_free_line_load` or :meth:`~.scia.Model.create_free_surface_load`
        """
    @property
    def load_case(self) -> LoadCase:
        """The load case in which the load is placed."""

class FreeLineLoad(FreeLoad):
    """A free line load between two XY points, with a magnitude at each."""
    point_1: Tuple[float, float]
    point_2: Tuple[float, float]
    magnitude_1: float
    magnitude_2: float
    class Distribution(Enum):
        """Variation of the magnitude along the line."""
        UNIFORM = 0
        TRAPEZOIDAL = 1
    def __init__(self, object_id: int, name: str, load_case: LoadCase, point_1: Tuple[float, float], point_2: Tuple[float, float], direction: FreeLoad.Direction, magnitude_1: float, magnitude_2: float, distribution: FreeLineLoad.Distribution = ..., validity: FreeLoad.Validity = ..., load_type: FreeLoad.Type = ..., select: FreeLoad.Select = ..., system: FreeLoad.CSys = ..., location: FreeLoad.Location = ...) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_free_line_load`"""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class FreePointLoad(FreeLoad):
    """A free point load at an XY position."""
    magnitude: float
    position: Tuple[float, float]
    def __init__(self, object_id: int, name: str, load_case: LoadCase, direction: FreeLoad.Direction, magnitude: float, position: Tuple[float, float], load_type: FreeLoad.Type = ..., validity: FreeLoad.Validity = ..., select: FreeLoad.Select = ..., system: FreeLoad.CSys = ...) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_free_point_load`"""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class FreeSurfaceLoad(FreeLoad):
    """A free surface load on a polygon of XY points, with up to three magnitudes."""
    q1: float
    class Distribution(Enum):
        """How the magnitudes are spread over the polygon."""
        UNIFORM = 0
        DIR_X = 1
        DIR_Y = 2
        POINTS = 3
    def __init__(self, object_id: int, name: str, load_case: LoadCase, direction: FreeLoad.Direction, q1: float, q2: float | None = None, q3: float | None = None, points: Sequence[Tuple[float, float]] | None = None, distribution: FreeSurfaceLoad.Distribution | None = None, load_type: FreeLoad.Type | None = None, validity: FreeLoad.Validity | None = None, system: FreeLoad.CSys | None = None, location: FreeLoad.Location | None = None, selection: Sequence[Plane] | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_free_surface_load`"""
    @property
    def q2(self) -> Optional[float]:
        """The magnitude of the load in the second point [N], if any."""
    @property
    def q3(self) -> Optional[float]:
        """The magnitude of the load in the third point [N], if any."""
    @property
    def points(self) -> Optional[List[Tuple[float, float]]]:
        """A new list of the XY points of the polygon, empty when none are stored."""
    @property
    def distribution(self) -> FreeSurfaceLoad.Distribution:
        """The distribution of the load, POINTS when none was given."""
    @property
    def selection(self) -> Optional[List[Plane]]:
        """A new list of the planes that carry the load, empty when none are stored."""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class LineLoad(SciaObject):
    """A line load (force) on a beam."""
    load_type: LineLoad.Type
    distribution: LineLoad.Distribution
    load_start: float
    load_end: float
    direction: LineLoad.Direction
    c_sys: LineLoad.CSys
    position_start: float
    position_end: float
    c_def: LineLoad.CDef
    origin: LineLoad.Origin
    ey: float
    ez: float
    def __init__(self, object_id: int, name: str, load_case: LoadCase, beam: Beam, load_type: LineLoad.Type, distribution: LineLoad.Distribution, load_start: float, load_end: float, direction: LineLoad.Direction, c_sys: LineLoad.CSys, position_start: float, position_end: float, c_def: LineLoad.CDef, origin: LineLoad.Origin, ey: float, ez: float) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_line_load`"""
    @property
    def beam(self) -> Beam:
        """The beam that carries the load."""
    @property
    def load_case(self) -> LoadCase:
        """The load case in which the load is placed."""
    def _serialize_properties(self) -> Dict[str, Any]: ...
    class CSys(Enum):
        """Coordinate system."""
        GLOBAL = 0
        LOCAL = 1
    class CDef(Enum):
        """- **ABSOLUTE** - absolute, where the coordinate must lie between 0 and the length of the beam
        - **RELATIVE** - relative, where the coordinate must lie between 0 and 1
        """
        ABSOLUTE = 0
        RELATIVE = 1
    class Direction(Enum):
        """Direction of the load."""
        X = 0
        Y = 1
        Z = 2
    class Distribution(Enum):
        """Variation of the magnitude along the line."""
        UNIFORM = 0
        TRAPEZOIDAL = 1
    class Origin(Enum):
        """- **FROM_START** - position is measured from the beginning of the beam
        - **FROM_END** - position is measured from the end of the beam
        """
        FROM_START = 0
        FROM_END = 1
    class Type(Enum):
        """Kind of line load."""
        FORCE = 0
        SELF_WEIGHT = 1

class LineMomentOnBeam(SciaObject):
    """A line moment on a beam."""
    m1: float
    m2: float | None
    def __init__(self, object_id: int, name: str, beam: Beam, load_case: LoadCase, m1: float, m2: float | None = None, direction: LineMomentOnBeam.Direction | None = None, c_def: LineMomentOnBeam.CDef | None = None, position_x1: float | None = None, position_x2: float | None = None, origin: LineMomentOnBeam.Origin | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_line_moment_on_beam`."""
    def _serialize_properties(self) -> Dict[str, Any]: ...
    class CDef(Enum):
        """- **ABSOLUTE** - absolute, where the coordinate must lie between 0 and the length of the beam
        - **RELATIVE** - relative, where the coordinate must lie between 0 and 1
        """
        ABSOLUTE = 0
        RELATIVE = 1
    class Direction(Enum):
        """Direction of the moment."""
        X = 0
        Y = 1
        Z = 2
    class Origin(Enum):
        """- **FROM_START** - position is measured from the beginning of the beam
        - **FROM_END** - position is measured from the end of the beam
        """
        FROM_START = 0
        FROM_END = 1

class LineMomentOnPlane(SciaObject):
    """A line moment on a plane edge or internal edge."""
    m1: float
    m2: float | None
    def __init__(self, object_id: int, name: str, edge: Union[Tuple[Plane, int], InternalEdge], load_case: LoadCase, m1: float, m2: float | None = None, direction: LineMomentOnPlane.Direction | None = None, c_def: LineMomentOnPlane.CDef | None = None, position_x1: float | None = None, position_x2: float | None = None, origin: LineMomentOnPlane.Origin | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_line_moment_on_plane`."""
    class CDef(Enum):
        """- **ABSOLUTE** - absolute, where the coordinate must lie between 0 and the length of the plane edge
        - **RELATIVE** - relative, where the coordinate must lie between 0 and 1
        """
        ABSOLUTE = 0
        RELATIVE = 1
    class Direction(Enum):
        """Direction of the moment."""
        X = 0
        Y = 1
        Z = 2
    class Origin(Enum):
        """- **FROM_START** - position is measured from the beginning of the plane edge
        - **FROM_END** - position is measured from the end of the plane edge
        """
        FROM_START = 0
        FROM_END = 1
    @property
    def plane(self) -> Plane:
        """The plane that carries the edge."""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class LineForceSurface(SciaObject):
    """A line load (force) on a plane edge or internal edge."""
    direction: LineForceSurface.Direction | None
    p1: float
    p2: float | None
    def __init__(self, object_id: int, name: str, edge: Union[Tuple[Plane, int], InternalEdge], load_case: LoadCase, p1: float, p2: float | None = None, direction: LineForceSurface.Direction | None = None, location: LineForceSurface.Location | None = None, c_sys: LineForceSurface.CSys | None = None, c_def: LineForceSurface.CDef | None = None, position_x1: float | None = None, position_x2: float | None = None, origin: LineForceSurface.Origin | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_line_load_on_plane`"""
    class CSys(Enum):
        """Coordinate system."""
        GLOBAL = 0
        LOCAL = 1
    class Direction(Enum):
        """Direction of the load."""
        X = 0
        Y = 1
        Z = 2
    class Distribution(Enum):
        """Variation of the magnitude along the line."""
        UNIFORM = 0
        TRAPEZOIDAL = 1
    class Location(Enum):
        """Location type."""
        LENGTH = 0
        PROJECTION = 1
    class CDef(Enum):
        """- **ABSOLUTE** - absolute, where the coordinate must lie between 0 and the length of the plane edge
        - **RELATIVE** - relative, where the coordinate must lie between 0 and 1
        """
        ABSOLUTE = 0
        RELATIVE = 1
    class Origin(Enum):
        """- **FROM_START** - position is measured from the beginning of the plane edge
        - **FROM_END** - position is measured from the end of the plane edge
        """
        FROM_START = 0
        FROM_END = 1
    @property
    def plane(self) -> Plane:
        """The plane that carries the edge."""
    @property
    def load_case(self) -> LoadCase:
        """The load case in which the load is placed."""
    @property
    def c_sys(self) -> LineForceSurface.CSys:
        """The coordinate system, LOCAL when none was given."""
    @property
    def location(self) -> LineForceSurface.Location:
        """The location, LENGTH when none was given."""
    @property
    def distribution(self) -> LineForceSurface.Distribution:
        """UNIFORM when p2 is None, otherwise TRAPEZOIDAL."""
    @property
    def c_def(self) -> LineForceSurface.CDef:
        """The coordinate definition, RELATIVE when none was given."""
    @property
    def position_x1(self) -> Optional[float]:
        """The position of point 1, None when none was given."""
    @property
    def position_x2(self) -> Optional[float]:
        """The position of point 2, None when none was given."""
    @property
    def origin(self) -> LineForceSurface.Origin:
        """The origin of the positions, FROM_START when none was given."""
    def _serialize_properties(self) -> Dict[str, Any]: ...

class PointLoadNode(SciaObject):
    """A point load (force) in a node."""
    load: float
    direction: PointLoadNode.Direction | None
    c_sys: PointLoadNode.CSys | None
    angle: Tuple[float, float, float] | None
    def __init__(self, object_id: int, name: str, node: Node, load_case: LoadCase, load: float, direction: PointLoadNode.Direction | None = None, c_sys: PointLoadNode.CSys | None = None, angle: Tuple[float, float, float] | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_point_load_node`"""
    @property
    def node(self) -> Node:
        """The node on which the load acts."""
    @property
    def load_case(self) -> LoadCase:
        """The load case in which the load is placed."""
    def _serialize_properties(self) -> Dict[str, Any]: ...
    class CSys(Enum):
        """Coordinate system."""
        GLOBAL = 0
        LOCAL = 1
    class Direction(Enum):
        """Direction of the load."""
        X = 0
        Y = 1
        Z = 2

class PointLoad(SciaObject):
    """A point load (force) on a beam."""
    direction: PointLoad.Direction
    load_type: PointLoad.Type
    load_value: float
    c_sys: PointLoad.CSys | None
    c_def: PointLoad.CDef | None
    position_x: float | None
    origin: PointLoad.Origin | None
    repeat: int | None
    ey: float | None
    ez: float | None
    angle: Tuple[float, float, float] | None
    def __init__(self, object_id: int, name: str, load_case: LoadCase, beam: Beam, direction: PointLoad.Direction, load_type: PointLoad.Type, load_value: float, c_sys: PointLoad.CSys | None = None, c_def: PointLoad.CDef | None = None, position_x: float | None = None, origin: PointLoad.Origin | None = None, repeat: int | None = None, ey: float | None = None, ez: float | None = None, *, angle: Tuple[float, float, float] | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_point_load`"""
    @property
    def beam(self) -> Beam:
        """The beam on which the load acts."""
    @property
    def load_case(self) -> LoadCase:
        """The load case in which the load is placed."""
    def _serialize_properties(self) -> Dict[str, Any]: ...
    class CSys(Enum):
        """Coordinate system."""
        GLOBAL = 0
        LOCAL = 1
    class CDef(Enum):
        """- **ABSOLUTE** - absolute, where the coordinate must lie between 0 and the length of the beam
        - **RELATIVE** - relative, where the coordinate must lie between 0 and 1
        """
        ABSOLUTE = 0
        RELATIVE = 1
    class Direction(Enum):
        """Direction of the load."""
        X = 0
        Y = 1
        Z = 2
    class Distribution(Enum):
        """Variation of the magnitude."""
        UNIFORM = 0
        TRAPEZOIDAL = 1
    class Origin(Enum):
        """- **FROM_START** - position is measured from the beginning of the beam
        - **FROM_END** - position is measured from the end of the beam
        """
        FROM_START = 0
        FROM_END = 1
    class Type(Enum):
        """Kind of point load."""
        FORCE = 0

class PointMomentNode(SciaObject):
    """A point moment on an existing node."""
    load: float
    direction: PointMomentNode.Direction
    c_sys: PointMomentNode.CSys
    def __init__(self, object_id: int, name: str, node: Node, load_case: LoadCase, load: float, direction: PointMomentNode.Direction, c_sys: PointMomentNode.CSys) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_point_moment_node`."""
    @property
    def node(self) -> Node:
        """The node on which the moment acts."""
    @property
    def load_case(self) -> LoadCase:
        """The load case in which the moment is placed."""
    def _serialize_properties(self) -> Dict[str, Any]: ...
    class CSys(Enum):
        """Coordinate system."""
        GLOBAL = 0
        LOCAL = 1
    class Direction(Enum):
        """Direction of the moment."""
        X = 0
        Y = 1
        Z = 2

class SurfaceLoad(SciaObject):
    """A surface load on a plane."""
    direction: SurfaceLoad.Direction
    load_type: SurfaceLoad.Type
    load_value: float
    c_sys: SurfaceLoad.CSys
    location: SurfaceLoad.Location
    def __init__(self, object_id: int, name: str, load_case: LoadCase, plane: Plane, direction: SurfaceLoad.Direction, load_type: SurfaceLoad.Type, load_value: float, c_sys: SurfaceLoad.CSys, location: SurfaceLoad.Location) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_surface_load`"""
    @property
    def plane(self) -> Plane:
        """The plane that carries the load."""
    @property
    def load_case(self) -> LoadCase:
        """The load case in which the load is placed."""
    def _serialize_properties(self) -> Dict[str, Any]: ...
    class Direction(Enum):
        """Direction of the load."""
        X = 0
        Y = 1
        Z = 2
    class Type(Enum):
        """Kind of surface load."""
        FORCE = 0
        SELF_WEIGHT = 1
    class CSys(Enum):
        """Coordinate system."""
        GLOBAL = 0
        LOCAL = 1
    class Location(Enum):
        """Location type."""
        LENGTH = 0
        PROJECTION = 1

class ThermalLoad(SciaObject):
    """A temperature load on a beam."""
    distribution: ThermalLoad.Distribution
    delta: float
    left_delta: float
    right_delta: float
    top_delta: float
    bottom_delta: float
    position_start: float
    position_end: float
    c_def: ThermalLoad.CDef
    origin: ThermalLoad.Origin
    def __init__(self, object_id: int, name: str, load_case: LoadCase, beam: Beam, distribution: ThermalLoad.Distribution, delta: float, left_delta: float, right_delta: float, top_delta: float, bottom_delta: float, position_start: float, position_end: float, c_def: ThermalLoad.CDef, origin: ThermalLoad.Origin) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_thermal_load`"""
    @property
    def beam(self) -> Beam:
        """The beam that carries the load."""
    @property
    def load_case(self) -> LoadCase:
        """The load case in which the load is placed."""
    def _serialize_properties(self) -> Dict[str, Any]: ...
    class Distribution(Enum):
        """Distribution of the temperature."""
        CONSTANT = 0
        LINEAR = 1
    class CDef(Enum):
        """- **ABSOLUTE** - absolute, where the coordinate must lie between 0 and the length of the beam
        - **RELATIVE** - relative, where the coordinate must lie between 0 and 1
        """
        ABSOLUTE = 0
        RELATIVE = 1
    class Origin(Enum):
        """- **FROM_START** - position is measured from the beginning of the beam
        - **FROM_END** - position is measured from the end of the beam
        """
        FROM_START = 0
        FROM_END = 1

class ThermalSurfaceLoad(SciaObject):
    """A temperature load on a plane."""
    delta: float | None
    top_delta: float | None
    bottom_delta: float | None
    def __init__(self, object_id: int, name: str, load_case: LoadCase, plane: Plane, delta: float | None = None, top_delta: float | None = None, bottom_delta: float | None = None) -> None:
        """Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.create_thermal_surface_load`"""
    def _serialize_properties(self) -> Dict[str, Any]: ...
    class Distribution(Enum):
        """Distribution of the temperature."""
        CONSTANT = 0
        LINEAR = 1
