"""An AxisVM model built from recorded instructions, and its analysis on a worker of the platform."""

from abc import ABC, abstractmethod
from enum import Enum
from hadrel.core import File
from hadrel.external.program_job import ExternalProgram, _JobContent
from io import BytesIO
from typing import Any, ClassVar, Iterable, Iterator, Literal, Mapping, Optional, Sequence, Tuple, Union, overload

__all__ = ['AxisVMAnalysis', 'CircleArc', 'CrossSection', 'CrossSectionInterface', 'Domain', 'DomainInterface', 'Line', 'LineInterface', 'LineSupport', 'LineSupportInterface', 'Load', 'LoadCase', 'LoadCaseInterface', 'LoadCombination', 'LoadCombinationInterface', 'LoadInterface', 'Material', 'MaterialInterface', 'Member', 'Model', 'Node', 'NodeInterface', 'NodeSupport', 'NodeSupportInterface', 'Object', 'Reference', 'ReferenceInterface', 'ResultInterface', 'Section', 'SectionInterface']

class AxisVMAnalysis(ExternalProgram):
    """Runs an AxisVM model on a worker: builds it from the recorded instructions and, as asked, analyses it and returns the requested results and the result file (.axe), returns the model file (.axs), or both.

    Example::

        model.results.nodal_displacements()
        analysis = AxisVMAnalysis(model, return_model=True)
        analysis.execute(timeout=300)
        displacements = analysis.get_results()['Displacements']
        model_file = analysis.get_model_file()
    """
    def __init__(self, model: Model, *, return_results: bool = True, return_model: bool = False, report_template: Union[BytesIO, File] | None = None) -> None:
        """:param model: the model to run
        :param return_results: run the analysis and return its results and result file
        :param return_model: return the model file
        :param report_template: a report template that the worker adds to the AxisVM file
        """
    def _generate_job_content(self) -> _JobContent: ...
    def get_results(self) -> dict[str, Any]:
        """The results of the last successful run, without the model and result files.

        :raises ValueError: before a successful execute
        """
    @overload
    def get_model_file(self, *, as_file: Literal[False] = False) -> BytesIO | None:
        """The AxisVM model file (.axs) of the last successful run, as a new stream or with `as_file` a new File; None when the worker sent none.

        :raises ValueError: when the analysis was made with return_model=False, or before a successful execute
        """
    @overload
    def get_model_file(self, *, as_file: Literal[True]) -> File | None: ...
    @overload
    def get_model_file(self, *, as_file: bool = False) -> BytesIO | File | None: ...
    @overload
    def get_result_file(self, *, as_file: Literal[False] = False) -> BytesIO | None:
        """The AxisVM result file (.axe) of the last successful run, as a new stream or with `as_file` a new File; None when the worker sent none.

        :raises ValueError: when the analysis was made with return_results=False, or before a successful execute
        """
    @overload
    def get_result_file(self, *, as_file: Literal[True]) -> File | None: ...
    @overload
    def get_result_file(self, *, as_file: bool = False) -> BytesIO | File | None: ...

class _Point3D:
    """A point or vector written into an instruction as {"x", "y", "z"}."""
    def __init__(self, x: float, y: float, z: float) -> None: ...
    def serialize(self) -> dict[str, Any]: ...
    @classmethod
    def from_tuple(cls, xyz: Sequence[float]) -> '_Point3D': ...

class CircleArc:
    """A circular arc that bends a line between its two nodes: its centre, the normal vector of its plane and its signed angle."""
    def __init__(self, center: Sequence[float], normal_vector: Sequence[float], alpha: float) -> None:
        """:param center: (x, y, z) position of the arc's centre point [m]
        :param normal_vector: (x, y, z) components of the normal vector of the arc's plane [m]
        :param alpha: signed angle of the arc [rad]; positive is counterclockwise, measured from the start point
        """
    def _serialize(self) -> dict[str, Any]: ...

class _InstructionList:
    """The AxisVM method calls and property assignments of one interface, in recording order."""
    def __init__(self) -> None: ...
    def add_function(self, name: str, parameters: dict[str, Any]) -> None: ...
    def add_property(self, name: str, value: Any) -> None: ...
    def serialize(self) -> dict[str, Any]: ...

class Object(ABC):
    """Abstract base class of all AxisVM objects. Do not use this __init__ directly."""
    def __init__(self, id_: int) -> None: ...
    @property
    def id(self) -> int: ...

class Reference(Object, ABC):
    """A reference point, vector, axis, plane or angle. Do not use this __init__ directly, but create the object from :class:`Model`"""
    class _Type(Enum):
        POINT = 1
        VECTOR = 2
        AXIS = 3
        PLANE = 4
        ANGLE = 5
    @abstractmethod
    def _serialize(self) -> dict[str, Any]: ...

class _ReferencePoint(Reference):
    def __init__(self, id_: int, x: float, y: float, z: float) -> None: ...
    def _serialize(self) -> dict[str, Any]: ...

class _ReferenceVector(Reference):
    def __init__(self, id_: int, point_1: Tuple[float, float, float], point_2: Tuple[float, float, float]) -> None: ...
    def _serialize(self) -> dict[str, Any]: ...

class _ReferenceAxis(Reference):
    def __init__(self, id_: int, point_1: Tuple[float, float, float], point_2: Tuple[float, float, float]) -> None: ...
    def _serialize(self) -> dict[str, Any]: ...

class _ReferencePlane(Reference):
    def __init__(self, id_: int, point_1: Tuple[float, float, float], point_2: Tuple[float, float, float], point_3: Tuple[float, float, float]) -> None: ...
    def _serialize(self) -> dict[str, Any]: ...

class _ReferenceAngle(Reference):
    def __init__(self, id_: int, angle: float) -> None: ...
    def _serialize(self) -> dict[str, Any]: ...

class _ReferenceData:
    """The reference-data block of AxisVM's reference "Add" call: one reference of each kind, a zero reference standing in for each absent one."""
    def __init__(self, point: _ReferencePoint | None = None, vector: _ReferenceVector | None = None, axis: _ReferenceAxis | None = None, plane: _ReferencePlane | None = None, angle: _ReferenceAngle | None = None) -> None: ...
    def serialize(self) -> dict[str, Any]: ...

class Material(Object):
    """Do not use this __init__ directly, but create the object from :class:`Model`"""
    def __init__(self, id_: int, name: str) -> None: ...
    @property
    def name(self) -> str: ...
    class DesignCode(Enum):
        """National design code."""
        OTHER = 0
        HUNGARIAN_MSZ = 1
        EURO_CODE = 2
        ROMANIAN_STAS = 4
        DUTCH_NEN = 5
        GERMAN_DIN1045_1 = 6
        SWISS_SIA26X = 7
        EURO_CODE_GER = 8
        ITALIAN = 9
        EURO_CODE_AUSTRIAN = 10
        EURO_CODE_UK = 11
        EURO_CODE_NL = 12
        EURO_CODE_FIN = 13
        EURO_CODE_RO = 14
        EURO_CODE_HU = 15
        EURO_CODE_CZ = 16
        EURO_CODE_B = 17
        EURO_CODE_PL = 18
        EURO_CODE_DK = 19
        EURO_CODE_S = 20
        US = 21
        CA_NBCC = 22
        CA_ONTARIO = 23
        CA_BRIDGE = 24
        EURO_CODE_SK = 25

class Node(Object):
    """Do not use this __init__ directly, but create the object from :class:`Model`"""
    def __init__(self, id_: int, x: float, y: float, z: float) -> None: ...
    @property
    def x(self) -> float: ...
    @property
    def y(self) -> float: ...
    @property
    def z(self) -> float: ...

class CrossSection(Object):
    """Do not use this __init__ directly, but create the object from :class:`Model`"""
    def __init__(self, id_: int, name: str) -> None: ...
    @property
    def name(self) -> str: ...
    class Process(Enum):
        """Manufacturing process."""
        OTHER = 0
        ROLLED = 1
        WELDED = 2
        COLD_FORMED = 3

class Line(Object):
    """Do not use this __init__ directly, but create the object from :class:`Model`"""
    def __init__(self, id_: int, interface: LineInterface, node1: Node, node2: Node) -> None: ...
    class _GeomType(Enum):
        STRAIGHT_LINE = 0
        CIRCLE_ARC = 1
    def define_as_beam(self, material: Material, css_start: CrossSection, css_end: CrossSection | None = None, *, local_z_reference: Reference | None = None) -> Member:
        """Defines the line as a beam.

        :param material: material of the beam
        :param css_start: cross-section at the start node
        :param css_end: cross-section at the end node (default: the same as css_start)
        :param local_z_reference: a reference vector for the beam's local z axis (default: AxisVM chooses it)
        """
    def split_by_number(self, n: int) -> None:
        """Splits the line into `n` equal parts."""
    @property
    def start_node(self) -> Node: ...
    @property
    def end_node(self) -> Node: ...

class Member(Object):
    """Do not use this __init__ directly, but create the object from :class:`Model`"""
    class _Type(Enum):
        BEAM = 1
        RIB = 2
    def __init__(self, line: Line, type_: Member._Type) -> None: ...

class Domain(Object):
    """Do not use this __init__ directly, but create the object from :class:`Model`"""
    def __init__(self, id_: int, interface: DomainInterface) -> None: ...
    class SurfaceType(Enum):
        """Finite element type."""
        HOLE = 0
        MEMBRANE_STRESS = 1
        MEMBRANE_STRAIN = 2
        PLATE = 3
        SHELL = 4
    class MeshType(Enum):
        """Contour division method."""
        ADAPTIVE = 0
        UNIFORM = 1
    class MeshGeometry(Enum):
        """Mesh geometry type."""
        TRIANGLE = 0
        QUAD = 1
        MIXED = 2
    class EccentricityType(Enum):
        """Type of eccentricity."""
        CONSTANT = 1
        ONE_WAY = 2
        TWO_WAY = 3
        TOP_ALIGNED = 4
        BOTTOM_ALIGNED = 5
    def generate_mesh(self, mesh_geometry: Domain.MeshGeometry, mesh_size: float, *, mesh_type: Domain.MeshType = ..., fit_to_point_loads: float | None = None, fit_to_line_loads: float | None = None, fit_to_surface_loads: float | None = None, quad_mesh_quality: int = 2) -> None:
        """Generates the finite-element mesh on this domain.

        :param mesh_geometry: mesh geometry type
        :param mesh_size: average mesh size [m]
        :param mesh_type: contour division method
        :param fit_to_point_loads: fit the mesh to point loads (None: no fitting)
        :param fit_to_line_loads: fit the mesh to line loads (None: no fitting)
        :param fit_to_surface_loads: fit the mesh to surface loads (None: no fitting)
        :param quad_mesh_quality: smoothing quality, 1 to 6
        """
    def set_eccentricity(self, eccentricity_type: Domain.EccentricityType, *, ecc_1: float | None = None, ecc_2: float | None = None, ecc_3: float | None = None, p1: Sequence[float] | None = None, p2: Sequence[float] | None = None, p3: Sequence[float] | None = None) -> None:
        """Sets the eccentricity of the domain's mid-surface.

        :param eccentricity_type: type of eccentricity
        :param ecc_1: eccentricity [m] at reference point 1 (likewise ecc_2, ecc_3)
        :param p1: (x, y, z) position [m] of reference point 1 (likewise p2, p3)
        """

class NodeSupport(Object):
    """Do not use this __init__ directly, but create the object from :class:`Model`"""

class LineSupport(Object):
    """Do not use this __init__ directly, but create the object from :class:`Model`"""
    class NonLinearity(Enum):
        """Type of non-linear behavior."""
        LINEAR = 0
        TENSION_ONLY = 1
        COMPRESSION_ONLY = 2

class LoadCase(Object):
    """Do not use this __init__ directly, but create the object from :class:`Model`"""
    def __init__(self, id_: int, name: str) -> None: ...
    @property
    def name(self) -> str: ...
    class _Type(Enum):
        STANDARD = 0

class Load(Object):
    """Do not use this __init__ directly, but create the object from :class:`Model`"""
    class DistributionType(Enum):
        """How a line or domain load is distributed: in the global system, the local one or projected."""
        GLOBAL = 0
        LOCAL = 1
        PROJECTED = 2
    class SurfaceDistributionType(Enum):
        """How a surface load is distributed: on the surface or projected."""
        SURFACE = 0
        PROJECTED = 1
    class System(Enum):
        """The coordinate system of a load: global, local or a reference's."""
        GLOBAL = 0
        LOCAL = 1
        REFERENCE = 2
    class _LoadDistributionType(Enum):
        CONSTANT = 0
        LINEAR = 1
    class Axis(Enum):
        """The direction of a load component: along or about an axis."""
        X = 0
        Y = 1
        Z = 2
        XX = 3
        YY = 4
        ZZ = 5

class LoadCombination(Object):
    """Do not use this __init__ directly, but create the object from :class:`Model`"""
    def __init__(self, id_: int, name: str) -> None: ...
    @property
    def name(self) -> str: ...
    class Type(Enum):
        """The kind of a load combination: its limit state and combination rule."""
        OTHER = 0
        SLS_1 = 1
        SLS_CHAR = SLS_1
        SLS_2 = 2
        SLS_FREQ = SLS_2
        SLS_3 = 3
        SLS_QUASI = SLS_3
        ULS_1 = 4
        ULS = ULS_1
        ULS_2 = 5
        ULS_SEISMIC = ULS_2
        ULS_3 = 6
        ULS_EXCEPTIONAL = ULS_3
        ULS_ALL = 7
        ULS_AB = 8
        ULS_A = 9
        ULS_B = 10
        ULS_ALL_AB = 11
        ULS_A1 = 12
        ULS_A2 = 13
        ULS_A3 = 14
        ULS_A4 = 15
        ULS_A5 = 16
        ULS_A6 = 17
        ULS_A7 = 18
        ULS_A8 = 19

class _Calculation(Object):
    """Do not use this __init__ directly, but create the object from :class:`Model`"""
    class UserInteraction(Enum):
        USER_INTERACTION = 0
        AUTO_CORRECT = 1
        NO_AUTO_CORRECT = 2
        AUTO_CORRECT_NO_SHOW = 3
        NO_AUTO_CORRECT_NO_SHOW = 4

class Section(Object):
    """Do not use this __init__ directly, but create the object from :class:`Model`"""
    def __init__(self, id_: int, interface: SectionInterface, name: str) -> None: ...
    @property
    def name(self) -> str: ...
    class _Type(Enum):
        PLANE = 0
        SEGMENT = 1

class _Interface(ABC):
    def __init__(self) -> None: ...
    @abstractmethod
    def __contains__(self, o: object) -> bool: ...
    @abstractmethod
    def __getitem__(self, i: int) -> Object: ...
    @abstractmethod
    def __iter__(self) -> Iterator[Object]: ...
    @abstractmethod
    def __len__(self) -> int: ...
    def _serialize(self) -> dict[str, Any]: ...

class ReferenceInterface(_Interface):
    """Do not use this __init__ directly, but use :attr:`Model.references`"""
    def __contains__(self, o: object) -> bool: ...
    def __getitem__(self, i: int) -> Reference: ...
    def __iter__(self) -> Iterator[Reference]: ...
    def __len__(self) -> int: ...
    def create_point(self, x: float, y: float, z: float) -> Reference:
        """Creates a reference point at (x, y, z) [m]."""
    def create_vector(self, point_1: Sequence[float], point_2: Sequence[float]) -> Reference:
        """Creates a reference vector from point_1 to point_2 [m]."""
    def create_axis(self, point_1: Sequence[float], point_2: Sequence[float]) -> Reference:
        """Creates a reference axis from point_1 to point_2 [m]."""
    def create_plane(self, point_1: Sequence[float], point_2: Sequence[float], point_3: Sequence[float]) -> Reference:
        """Creates a reference plane through three points [m]."""
    def create_angle(self, angle: float) -> Reference:
        """Creates a reference angle [rad]."""
    def _add_reference(self, reference: Reference) -> None: ...

class MaterialInterface(_Interface):
    """Do not use this __init__ directly, but use :attr:`Model.materials`"""
    def __contains__(self, o: object) -> bool: ...
    def __getitem__(self, i: int) -> Material: ...
    def __iter__(self) -> Iterator[Material]: ...
    def __len__(self) -> int: ...
    def create_concrete_eurocode(self, *, e_x: float, e_y: float | None = None, e_z: float | None = None, nu_x: float, nu_y: float | None = None, nu_z: float | None = None, alpha_x: float = 0.0, alpha_y: float | None = None, alpha_z: float | None = None, rho: float, f_ck: float, gamma_c: float, alpha_cc: float, phi_t: float = 0.0, material_code: str | None = None, name: str | None = None) -> Material:
        """Creates a concrete material from its Eurocode parameters.

        :param e_x: Young's modulus of elasticity [kN/m2] in the local x direction (e_y, e_z default to e_x)
        :param nu_x: Poisson's ratio [-] in the local x direction, 0 to 0.5 (nu_y, nu_z default to nu_x)
        :param alpha_x: thermal expansion coefficient [1/C] in the local x direction (alpha_y, alpha_z default to alpha_x)
        :param rho: density [kg/m3]
        :param f_ck: characteristic compressive cylinder strength [kN/m2] at 28 days
        :param gamma_c: safety factor [-]
        :param alpha_cc: concrete strength-reduction factor for sustained loading [-]
        :param phi_t: creeping factor [-]
        :param material_code: material code name, as AxisVM shows it (automatic when not given)
        :param name: material name, as AxisVM shows it (automatic when not given)
        """
    def add_from_catalog(self, name: str, national_design_code: Material.DesignCode) -> Material:
        """Adds a material from the catalogue of a national design code.

        :param name: name of a material in the catalogue of the given national design code
        :param national_design_code: the national design code whose catalogue holds the material
        """

class NodeInterface(_Interface):
    """Do not use this __init__ directly, but use :attr:`Model.nodes`"""
    def __contains__(self, o: object) -> bool: ...
    def __getitem__(self, i: int) -> Node: ...
    def __iter__(self) -> Iterator[Node]: ...
    def __len__(self) -> int: ...
    def create(self, x: float, y: float, z: float) -> Node:
        """Creates a node.

        :param x: x coordinate [m]
        :param y: y coordinate [m]
        :param z: z coordinate [m]
        """

class CrossSectionInterface(_Interface):
    """Do not use this __init__ directly, but use :attr:`Model.cross_sections`"""
    def __contains__(self, o: object) -> bool: ...
    def __getitem__(self, i: int) -> CrossSection: ...
    def __iter__(self) -> Iterator[CrossSection]: ...
    def __len__(self) -> int: ...
    def create_rectangular(self, width: float, height: float, *, process: CrossSection.Process = ..., name: str | None = None) -> CrossSection:
        """Creates a rectangular cross-section.

        :param width: width [m]
        :param height: height [m]
        :param process: manufacturing process
        :param name: name of the cross-section; must be unique (automatic when not given)
        """
    def create_circular(self, diameter: float, *, name: str | None = None) -> CrossSection:
        """Creates a circular cross-section.

        :param diameter: diameter [m]
        :param name: name of the cross-section; must be unique (automatic when not given)
        """

class LineInterface(_Interface):
    """Do not use this __init__ directly, but use :attr:`Model.lines`"""
    def __contains__(self, o: object) -> bool: ...
    def __getitem__(self, i: int) -> Line: ...
    def __iter__(self) -> Iterator[Line]: ...
    def __len__(self) -> int: ...
    def __init__(self) -> None: ...
    def create(self, start_node: Node, end_node: Node, circle_arc: CircleArc | None = None) -> Line:
        """Creates a line between two nodes.

        :param start_node: start node
        :param end_node: end node
        :param circle_arc: the arc along which the line runs (default: a straight line)
        """
    def define_as_beam(self, line: Line, material: Material, css_start: CrossSection, css_end: CrossSection | None = None, *, local_z_reference: Reference | None = None) -> Member:
        """Defines a line as a beam.

        :param line: the line
        :param material: material of the beam
        :param css_start: cross-section at the start node
        :param css_end: cross-section at the end node (default: the same as css_start)
        :param local_z_reference: a reference vector for the beam's local z axis (default: AxisVM chooses it)
        """
    def split_by_number(self, line: Line, n: int) -> None:
        """Splits a line into `n` equal parts."""
    def _set_reference(self, line: Line, reference: Reference) -> None: ...

class DomainInterface(_Interface):
    """Do not use this __init__ directly, but use :attr:`Model.domains`"""
    def __contains__(self, o: object) -> bool: ...
    def __getitem__(self, i: int) -> Domain: ...
    def __iter__(self) -> Iterator[Domain]: ...
    def __len__(self) -> int: ...
    def create(self, lines: Sequence[Line], *, surface_type: Domain.SurfaceType, thickness: float, material: Material) -> Domain:
        """Creates a domain.

        :param lines: the lines that bound the domain; they must form a closed loop
        :param surface_type: finite element surface type
        :param thickness: thickness [m] of the surface
        :param material: material of the surface
        """
    def generate_mesh_on_domains(self, domains: Sequence[Domain], mesh_geometry: Domain.MeshGeometry, mesh_size: float, *, mesh_type: Domain.MeshType = ..., fit_to_point_loads: float | None = None, fit_to_line_loads: float | None = None, fit_to_surface_loads: float | None = None, quad_mesh_quality: int = 2) -> None:
        """Generates the finite-element mesh on the given domains.

        :param domains: the domains to generate the mesh on
        :param mesh_geometry: mesh geometry type
        :param mesh_size: average mesh size [m]
        :param mesh_type: contour division method
        :param fit_to_point_loads: fit the mesh to point loads (None: no fitting)
        :param fit_to_line_loads: fit the mesh to line loads (None: no fitting)
        :param fit_to_surface_loads: fit the mesh to surface loads (None: no fitting)
        :param quad_mesh_quality: smoothing quality, 1 to 6
        """
    def set_eccentricity(self, domain: Domain, eccentricity_type: Domain.EccentricityType, *, ecc_1: float | None = None, ecc_2: float | None = None, ecc_3: float | None = None, p1: Sequence[float] | None = None, p2: Sequence[float] | None = None, p3: Sequence[float] | None = None) -> None:
        """Sets the eccentricity of a domain's mid-surface.

        :param domain: the domain whose eccentricity is set
        :param eccentricity_type: type of eccentricity
        :param ecc_1: eccentricity [m] at reference point 1 (likewise ecc_2, ecc_3)
        :param p1: (x, y, z) position [m] of reference point 1 (likewise p2, p3)
        """

class NodeSupportInterface(_Interface):
    """Do not use this __init__ directly, but use :attr:`Model.node_supports`"""
    def __contains__(self, o: object) -> bool: ...
    def __getitem__(self, i: int) -> NodeSupport: ...
    def __iter__(self) -> Iterator[NodeSupport]: ...
    def __len__(self) -> int: ...
    def __init__(self, lines: LineInterface) -> None: ...
    def create_relative_to_member(self, node: Node, *, stiffness_x: float = 0.0, stiffness_y: float = 0.0, stiffness_z: float = 0.0, stiffness_xx: float = 0.0, stiffness_yy: float = 0.0, stiffness_zz: float = 0.0, resistance_x: float = 0.0, resistance_y: float = 0.0, resistance_z: float = 0.0, resistance_xx: float = 0.0, resistance_yy: float = 0.0, resistance_zz: float = 0.0, non_linearity_x: LineSupport.NonLinearity = ..., non_linearity_y: LineSupport.NonLinearity = ..., non_linearity_z: LineSupport.NonLinearity = ..., non_linearity_xx: LineSupport.NonLinearity = ..., non_linearity_yy: LineSupport.NonLinearity = ..., non_linearity_zz: LineSupport.NonLinearity = ...) -> NodeSupport:
        """Creates a nodal support relative to the one member that the node ends, in the member's local axes.

        :param node: an end node of exactly one member
        :param stiffness_x: translational stiffness [kN/m] along the local x axis (likewise y, z)
        :param stiffness_xx: rotational stiffness [kNm/rad] about the local x axis (likewise yy, zz)
        :param resistance_x: translational resistance along the local x axis (likewise y, z)
        :param resistance_xx: rotational resistance about the local x axis (likewise yy, zz)
        :param non_linearity_x: non-linear behaviour along the local x axis (likewise the others)
        """
    def _find_node_member(self, node: Node) -> Member: ...

class LineSupportInterface(_Interface):
    """Do not use this __init__ directly, but use :attr:`Model.line_supports`"""
    def __contains__(self, o: object) -> bool: ...
    def __getitem__(self, i: int) -> LineSupport: ...
    def __iter__(self) -> Iterator[LineSupport]: ...
    def __len__(self) -> int: ...
    def create_on_member(self, member: Member, k_x: float, k_y: float, k_z: float, *, non_linearity_x: LineSupport.NonLinearity = ..., non_linearity_y: LineSupport.NonLinearity = ..., non_linearity_z: LineSupport.NonLinearity = ..., resistance_fx: float = 0.0, resistance_fy: float = 0.0, resistance_fz: float = 0.0) -> LineSupport:
        """Creates an elastic foundation along a beam member, in the member's local axes.

        :param member: a member of type beam
        :param k_x: stiffness [kN/m/m] in the local x direction (likewise k_y, k_z)
        :param non_linearity_x: non-linear behaviour in the local x direction (likewise y, z)
        :param resistance_fx: resistance [kN/m] in the local x direction (likewise fy, fz)
        """

class LoadCaseInterface(_Interface):
    """Do not use this __init__ directly, but use :attr:`Model.load_cases`"""
    def __contains__(self, o: object) -> bool: ...
    def __getitem__(self, i: int) -> LoadCase: ...
    def __iter__(self) -> Iterator[LoadCase]: ...
    def __len__(self) -> int: ...
    def create(self, name: str | None = None) -> LoadCase:
        """Creates a load case.

        :param name: name of the load case; must be unique (automatic when not given)
        """

class LoadInterface(_Interface):
    """Do not use this __init__ directly, but use :attr:`Model.loads`"""
    def __contains__(self, o: object) -> bool: ...
    def __getitem__(self, i: int) -> Load: ...
    def __iter__(self) -> Iterator[Load]: ...
    def __len__(self) -> int: ...
    def create_domain_linear(self, load_case: LoadCase, domain: Domain, load: Sequence[float], *, component: Load.Axis, point_1: Sequence[float], point_2: Sequence[float], point_3: Sequence[float], distribution_type: Load.DistributionType = ..., load_on_hole: bool = False) -> Load:
        """Creates a linearly varying distributed load on a domain.

        :param load_case: the load case of the load
        :param domain: the loaded domain
        :param load: magnitudes [kN] at point_1, point_2 and point_3
        :param component: direction of the load (X, Y or Z only)
        :param point_1: (x, y, z) position [m] of the first magnitude (likewise point_2, point_3)
        :param distribution_type: how the load is distributed
        :param load_on_hole: False: the load disappears over holes of the domain
        """
    def create_domain_constant(self, load_case: LoadCase, domain: Domain, load: Sequence[float], *, distribution_type: Load.SurfaceDistributionType = ..., system: Load.System = ...) -> Load:
        """Creates a constant distributed load on a domain.

        :param load_case: the load case of the load
        :param domain: the loaded domain
        :param load: magnitude (x, y, z) [kN]
        :param distribution_type: how the load is distributed
        :param system: coordinate system of the load
        """
    def create_domain_self_weight(self, load_case: LoadCase, domain: Domain) -> Load:
        """Creates the self-weight load of a domain."""
    def create_beam_self_weight(self, load_case: LoadCase, member: Member) -> Load:
        """Creates the self-weight load of a beam member."""

class LoadCombinationInterface(_Interface):
    """Do not use this __init__ directly, but use :attr:`Model.load_combinations`"""
    def __contains__(self, o: object) -> bool: ...
    def __getitem__(self, i: int) -> LoadCombination: ...
    def __iter__(self) -> Iterator[LoadCombination]: ...
    def __len__(self) -> int: ...
    def create(self, combination_type: LoadCombination.Type, load_case_factors: Mapping[LoadCase, float], *, name: str | None = None) -> LoadCombination:
        """Creates a load combination.

        :param combination_type: type of the combination
        :param load_case_factors: the factor of each load case
        :param name: name of the load combination; must be unique (automatic when not given)
        """

class SectionInterface(_Interface):
    """Do not use this __init__ directly, but use :attr:`Model.sections`"""
    def __contains__(self, o: object) -> bool: ...
    def __getitem__(self, i: int) -> Section: ...
    def __iter__(self) -> Iterator[Section]: ...
    def __len__(self) -> int: ...
    def create(self, start_point: Sequence[float], end_point: Sequence[float], normal_vector: Sequence[float], *, name: str | None = None) -> Section:
        """Creates a section, a straight segment along which results can be obtained.

        :param start_point: (x, y, z) position [m] of the start point
        :param end_point: (x, y, z) position [m] of the end point
        :param normal_vector: (x, y, z) components [m] of the normal vector of the section plane
        :param name: name of the section; must be unique (automatic when not given)
        """

class ResultInterface:
    """Do not use this __init__ directly, but use :attr:`Model.results`"""
    def __init__(self, nodes: NodeInterface, node_supports: NodeSupportInterface, lines: LineInterface, sections: SectionInterface) -> None: ...
    def nodal_displacements(self, nodes: Iterable[Node] | None = None, *, by_load_case: bool = True) -> None:
        """Requests the displacements of nodes.

        :param nodes: the nodes (default: every node of the model at this moment)
        :param by_load_case: True: for every load case; False: for every load combination
        """
    def nodal_support_forces(self, node_supports: Iterable[NodeSupport] | None = None, *, by_load_case: bool = True) -> None:
        """Requests the forces of nodal supports.

        :param node_supports: the supports (default: every nodal support of the model at this moment)
        :param by_load_case: True: for every load case; False: for every load combination
        """
    def line_forces(self, members: Iterable[Member] | None = None, *, by_load_case: bool = True) -> None:
        """Requests the line forces of members.

        :param members: the members (default: every member of the model at this moment)
        :param by_load_case: True: for every load case; False: for every load combination
        """
    def section_surface_forces(self, sections: Optional[Iterable[Section]], cases: Iterable[LoadCombination], chain_index: int = 1) -> None:
        """Requests the surface forces along the segment chain of sections, per load combination.

        :param sections: the sections (None: every section of the model at this moment)
        :param cases: the load combinations
        :param chain_index: index of the segment chain
        """
    def section_surface_stresses(self, sections: Optional[Iterable[Section]], cases: Iterable[LoadCombination], chain_index: int = 1) -> None:
        """Requests the surface stresses along the segment chain of sections, per load combination.

        :param sections: the sections (None: every section of the model at this moment)
        :param cases: the load combinations
        :param chain_index: index of the segment chain
        """
    def _serialize(self) -> dict[str, Any]: ...

class _CalculationInterface:
    """Records the instruction that makes AxisVM run a linear analysis."""
    def __init__(self) -> None: ...
    def create_linear_analysis(self) -> None: ...
    def _serialize(self) -> dict[str, Any]: ...

class Model:
    """An AxisVM model, described through its interfaces; each records the AxisVM instructions that build what it creates.

    Example::

        model = Model()
        n1 = model.nodes.create(0, 0, 0)
        n2 = model.nodes.create(5, 0, 0)
        line = model.lines.create(n1, n2)
    """
    def __init__(self) -> None: ...
    @property
    def references(self) -> ReferenceInterface: ...
    @property
    def materials(self) -> MaterialInterface: ...
    @property
    def nodes(self) -> NodeInterface: ...
    @property
    def cross_sections(self) -> CrossSectionInterface: ...
    @property
    def lines(self) -> LineInterface: ...
    @property
    def domains(self) -> DomainInterface: ...
    @property
    def node_supports(self) -> NodeSupportInterface: ...
    @property
    def line_supports(self) -> LineSupportInterface: ...
    @property
    def load_cases(self) -> LoadCaseInterface: ...
    @property
    def loads(self) -> LoadInterface: ...
    @property
    def load_combinations(self) -> LoadCombinationInterface: ...
    @property
    def sections(self) -> SectionInterface: ...
    @property
    def results(self) -> ResultInterface: ...
    def _serialize(self, *, linear_analysis: bool = True) -> dict[str, Any]:
        """The model block of a job: each interface's instruction list under its AxisVM key, and the linear analysis unless `linear_analysis` is false."""
