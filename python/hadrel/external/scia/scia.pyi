"""SCIA on workers: the model builder, the analysis, its settings and the reader of its output XML."""

import xml.etree.ElementTree as ET
from enum import Enum
from io import BytesIO
from typing import Any, BinaryIO, ClassVar, Dict, Iterable, List, Literal, Mapping, Optional, Sequence, TextIO, Tuple, Union, overload

from hadrel.core import File as File
from hadrel.errors import ExecutionError as ExecutionError, InternalError as InternalError, LicenseError as LicenseError, SciaParsingError as SciaParsingError
from hadrel.external.program_job import ExternalProgram as ExternalProgram
from hadrel.external.scia.object import FreeLoad
# The module binds the object model next to its own classes: apps reach it through either module.
from hadrel.external.scia.object import (
    ArbitraryProfile as ArbitraryProfile,
    ArbitraryProfileSpan as ArbitraryProfileSpan,
    AveragingStrip as AveragingStrip,
    Beam as Beam,
    CircularComposedCrossSection as CircularComposedCrossSection,
    CircularCrossSection as CircularCrossSection,
    CircularHollowCrossSection as CircularHollowCrossSection,
    Concrete as Concrete,
    CrossLink as CrossLink,
    CrossSection as CrossSection,
    FreeLineLoad as FreeLineLoad,
    FreePointLoad as FreePointLoad,
    FreeSurfaceLoad as FreeSurfaceLoad,
    GeneralCrossSection as GeneralCrossSection,
    GeneralCrossSectionElement as GeneralCrossSectionElement,
    HingeOnBeam as HingeOnBeam,
    HingeOnPlane as HingeOnPlane,
    IntegrationStrip as IntegrationStrip,
    InternalEdge as InternalEdge,
    Layer as Layer,
    LibraryCrossSection as LibraryCrossSection,
    LineForceSurface as LineForceSurface,
    LineLoad as LineLoad,
    LineMomentOnBeam as LineMomentOnBeam,
    LineMomentOnPlane as LineMomentOnPlane,
    LineSupportLine as LineSupportLine,
    LineSupportSurface as LineSupportSurface,
    LoadCase as LoadCase,
    LoadCombination as LoadCombination,
    LoadGroup as LoadGroup,
    Material as Material,
    MeshSetup as MeshSetup,
    Node as Node,
    NonLinearFunction as NonLinearFunction,
    NonLinearLoadCombination as NonLinearLoadCombination,
    NumericalCrossSection as NumericalCrossSection,
    OpenSlab as OpenSlab,
    Orthotropy as Orthotropy,
    PermanentLoadCase as PermanentLoadCase,
    Plane as Plane,
    PointLoad as PointLoad,
    PointLoadNode as PointLoadNode,
    PointMomentNode as PointMomentNode,
    PointSupport as PointSupport,
    PointSupportLine as PointSupportLine,
    ProjectData as ProjectData,
    RectangularCrossSection as RectangularCrossSection,
    ResultClass as ResultClass,
    RigidArm as RigidArm,
    SciaObject as SciaObject,
    SectionOnBeam as SectionOnBeam,
    SectionOnPlane as SectionOnPlane,
    Selection as Selection,
    SolverSetup as SolverSetup,
    Subsoil as Subsoil,
    SurfaceLoad as SurfaceLoad,
    SurfaceSupportSurface as SurfaceSupportSurface,
    ThermalLoad as ThermalLoad,
    ThermalSurfaceLoad as ThermalSurfaceLoad,
    VariableLoadCase as VariableLoadCase,
)
from hadrel.geometry import Vector as Vector

__all__ = ['CalcSetting', 'Model', 'OutputFileParser', 'ResultType', 'SciaAnalysis']

class CalcSetting(Enum):
    """Enumeration of calculation settings:"""
    NONE = 'NONE'
    NOC = 'NOC'
    LIN = 'LIN'
    NEL = 'NEL'
    EIG = 'EIG'
    STB = 'STB'
    INF = 'INF'
    MOB = 'MOB'
    TDA = 'TDA'
    SLN = 'SLN'
    PHA = 'PHA'
    NPH = 'NPH'
    CSS = 'CSS'
    NST = 'NST'
    TID = 'TID'

class ResultType(Enum):
    """Enumeration of result types:"""
    NONE = 'XML'
    MODEL = 'MODEL'
    ENGINEERING_REPORT = 'ENGINEERING_REPORT'

class SciaAnalysis(ExternalProgram):
    """SCIA run on a worker of the platform. Make it from the input files, run it with execute(timeout) and fetch the output with the getters.

    Example::

        analysis = SciaAnalysis(input_xml, xml_def, esa_model, result_type=ResultType.NONE)
        analysis.execute(timeout=600)
        xml_output = analysis.get_xml_output_file()
        reactions = OutputFileParser.get_result(xml_output, "Reactions")
    """
    _multipart_job_content: ClassVar[bool]
    def __init__(self, input_file: Union[BytesIO, File], xml_def_file: Union[BytesIO, File], scia_model: Union[BytesIO, File], calculation_setting: CalcSetting = ..., xml_doc_name: str = 'output', *, result_type: ResultType = ..., output_document: str = '') -> None:
        """The analysis of the SCIA model `scia_model` (.esa) updated with the input XML `input_file` and its definition file `xml_def_file` (.def); each a File or BytesIO, read when the job runs.

        :param calculation_setting: the calculation that SCIA runs:

            - NONE: no recalculation
            - NOC: no calculation
            - LIN: linear calculation; results that already exist are deleted
            - NEL: nonlinear calculation
            - EIG: eigenfrequency calculation
            - STB: stability calculation
            - INF: influence-line calculation
            - MOB: mobile-load calculation
            - TDA: TDA calculation
            - SLN: Soilin calculation
            - PHA: phases calculation
            - NPH: nonlinear phases
            - CSS: recalculation of cross-sections
            - NST: nonlinear stability
            - TID: test of the input data (solver link only)

        :param xml_doc_name: name of the XML input/output document for export
        :param result_type: what is returned besides the output XML: nothing (NONE), the SCIA model as updated by the calculation (MODEL) or the engineering report named by `output_document` (ENGINEERING_REPORT)
        :param output_document: name of the report to return, exactly as defined in the .esa model; needed with ResultType.ENGINEERING_REPORT
        :raises ValueError: an engineering report is asked for without `output_document`
        """
    def _handle_execution_error(self, message: str) -> None: ...
    @staticmethod
    def get_xml_def_name(input_file: BinaryIO) -> str:
        """The name under which the definition file travels: the `uri` of the input XML's SCIA `def` element as a bare file name, or "" when it has none. The stream is read whole and left where it was.

        :raises xml.etree.ElementTree.ParseError: the input XML is not well-formed
        """
    def _write_job_content(self, w: TextIO) -> None: ...
    @overload
    def get_xml_output_file(self, as_file: Literal[False] = False) -> BytesIO | None:
        """The output XML of the last successful run: a BytesIO, or with `as_file` a new File.

        :raises ValueError: before a successful execute
        """
    @overload
    def get_xml_output_file(self, as_file: Literal[True]) -> File | None: ...
    @overload
    def get_xml_output_file(self, as_file: bool = False) -> BytesIO | File | None: ...
    @overload
    def get_updated_esa_model(self, as_file: Literal[False] = False) -> BytesIO | None:
        """The .esa model as the last successful run updated it: a BytesIO, or with `as_file` a new File.

        :raises ValueError: before a successful execute
        """
    @overload
    def get_updated_esa_model(self, as_file: Literal[True]) -> File | None: ...
    @overload
    def get_updated_esa_model(self, as_file: bool = False) -> BytesIO | File | None: ...
    @overload
    def get_engineering_report(self, as_file: Literal[False] = False) -> BytesIO | None:
        """The engineering report (.pdf) named by `output_document` of the last successful run: a BytesIO, or with `as_file` a new File.

        :raises ValueError: before a successful execute
        """
    @overload
    def get_engineering_report(self, as_file: Literal[True]) -> File | None: ...
    @overload
    def get_engineering_report(self, as_file: bool = False) -> BytesIO | File | None: ...

class Model:
    """The SCIA model as an app builds it: create its objects with the create_* operations, in the order in which they refer to each other, then obtain the input files with generate_xml_input.

    Example::

        model = Model()
        n1 = model.create_node('n1', 0, 0, 0)
        n2 = model.create_node('n2', 5, 0, 0)
        section = model.create_rectangular_cross_section('R', Material(1, 'C30/37'), 0.3, 0.5)
        model.create_beam(n1, n2, section)
        input_xml, input_def = model.generate_xml_input()
    """
    def __init__(self, *, mesh_setup: MeshSetup | None = None, solver_setup: SolverSetup | None = None, project_data: ProjectData | None = None) -> None:
        """An empty model. A setup object that is not given is made with its defaults, which leave the settings of the .esa model as they are."""
    @property
    def layers(self) -> Tuple[Layer, ...]:
        """The layers of the model, in creation order."""
    @property
    def cross_sections(self) -> Tuple[CrossSection, ...]:
        """The cross sections of the model, in creation order (a new tuple at each read)."""
    @property
    def concrete_materials(self) -> Tuple[Concrete, ...]:
        """The concrete materials of the model, in creation order (a new tuple at each read)."""
    @property
    def subsoils(self) -> Tuple[Subsoil, ...]:
        """The subsoils of the model, in creation order (a new tuple at each read)."""
    @property
    def nonlinear_functions(self) -> Tuple[NonLinearFunction, ...]:
        """The nonlinear functions of the model, in creation order (a new tuple at each read)."""
    @property
    def orthotropy_objects(self) -> Tuple[Orthotropy, ...]:
        """The orthotropy objects of the model, in creation order (a new tuple at each read)."""
    @property
    def selections(self) -> Tuple[Selection, ...]:
        """The selections of the model, in creation order (a new tuple at each read)."""
    @property
    def nodes(self) -> Tuple[Node, ...]:
        """The nodes of the model, in creation order (a new tuple at each read)."""
    @property
    def beams(self) -> Tuple[Beam, ...]:
        """The beams of the model, in creation order (a new tuple at each read)."""
    @property
    def cross_links(self) -> Tuple[CrossLink, ...]:
        """The cross links of the model, in creation order (a new tuple at each read)."""
    @property
    def arbitrary_profiles(self) -> Tuple[ArbitraryProfile, ...]:
        """The arbitrary profiles of the model, in creation order (a new tuple at each read)."""
    @property
    def hinges_on_beam(self) -> Tuple[HingeOnBeam, ...]:
        """The hinges on beam of the model, in creation order (a new tuple at each read)."""
    @property
    def hinges_on_plane(self) -> Tuple[HingeOnPlane, ...]:
        """The hinges on plane of the model, in creation order (a new tuple at each read)."""
    @property
    def sections_on_beam(self) -> Tuple[SectionOnBeam, ...]:
        """The sections on beam of the model, in creation order (a new tuple at each read)."""
    @property
    def planes(self) -> Tuple[Plane, ...]:
        """The planes of the model, in creation order (a new tuple at each read)."""
    @property
    def open_slabs(self) -> Tuple[OpenSlab, ...]:
        """The open slabs of the model, in creation order (a new tuple at each read)."""
    @property
    def internal_edges(self) -> Tuple[InternalEdge, ...]:
        """The internal edges of the model, in creation order (a new tuple at each read)."""
    @property
    def rigid_arms(self) -> Tuple[RigidArm, ...]:
        """The rigid arms of the model, in creation order (a new tuple at each read)."""
    @property
    def point_supports(self) -> Tuple[PointSupport, ...]:
        """The point supports of the model, in creation order (a new tuple at each read)."""
    @property
    def point_supports_line(self) -> Tuple[PointSupportLine, ...]:
        """The point supports line of the model, in creation order (a new tuple at each read)."""
    @property
    def line_supports_line(self) -> Tuple[LineSupportLine, ...]:
        """The line supports line of the model, in creation order (a new tuple at each read)."""
    @property
    def line_supports_surface(self) -> Tuple[LineSupportSurface, ...]:
        """The line supports surface of the model, in creation order (a new tuple at each read)."""
    @property
    def surface_supports(self) -> Tuple[SurfaceSupportSurface, ...]:
        """The surface supports of the model, in creation order (a new tuple at each read)."""
    @property
    def load_cases(self) -> Tuple[LoadCase, ...]:
        """The load cases of the model, in creation order (a new tuple at each read)."""
    @property
    def load_groups(self) -> Tuple[LoadGroup, ...]:
        """The load groups of the model, in creation order (a new tuple at each read)."""
    @property
    def load_combinations(self) -> Tuple[LoadCombination, ...]:
        """The load combinations of the model, in creation order (a new tuple at each read)."""
    @property
    def nonlinear_load_combinations(self) -> Tuple[NonLinearLoadCombination, ...]:
        """The nonlinear load combinations of the model, in creation order (a new tuple at each read)."""
    @property
    def result_classes(self) -> Tuple[ResultClass, ...]:
        """The result classes of the model, in creation order (a new tuple at each read)."""
    @property
    def point_loads(self) -> Tuple[PointLoad, ...]:
        """The point loads of the model, in creation order (a new tuple at each read)."""
    @property
    def point_loads_node(self) -> Tuple[PointLoadNode, ...]:
        """The point loads node of the model, in creation order (a new tuple at each read)."""
    @property
    def point_moments_node(self) -> Tuple[PointMomentNode, ...]:
        """The point moments node of the model, in creation order (a new tuple at each read)."""
    @property
    def line_loads(self) -> Tuple[LineLoad, ...]:
        """The line loads of the model, in creation order (a new tuple at each read)."""
    @property
    def line_moments_on_beam(self) -> Tuple[LineMomentOnBeam, ...]:
        """The line moments on beam of the model, in creation order (a new tuple at each read)."""
    @property
    def line_moments_on_plane(self) -> Tuple[LineMomentOnPlane, ...]:
        """The line moments on plane of the model, in creation order (a new tuple at each read)."""
    @property
    def line_force_surface_list(self) -> Tuple[LineForceSurface, ...]:
        """The line force surface list of the model, in creation order (a new tuple at each read)."""
    @property
    def surface_loads(self) -> Tuple[SurfaceLoad, ...]:
        """The surface loads of the model, in creation order (a new tuple at each read)."""
    @property
    def thermal_loads(self) -> Tuple[ThermalLoad, ...]:
        """The thermal loads of the model, in creation order (a new tuple at each read)."""
    @property
    def thermal_surface_loads(self) -> Tuple[ThermalSurfaceLoad, ...]:
        """The thermal surface loads of the model, in creation order (a new tuple at each read)."""
    @property
    def free_surface_loads(self) -> Tuple[FreeSurfaceLoad, ...]:
        """The free surface loads of the model, in creation order (a new tuple at each read)."""
    @property
    def free_line_loads(self) -> Tuple[FreeLineLoad, ...]:
        """The free line loads of the model, in creation order (a new tuple at each read)."""
    @property
    def free_point_loads(self) -> Tuple[FreePointLoad, ...]:
        """The free point loads of the model, in creation order (a new tuple at each read)."""
    @property
    def integration_strips(self) -> Tuple[IntegrationStrip, ...]:
        """The integration strips of the model, in creation order (a new tuple at each read)."""
    @property
    def averaging_strips(self) -> Tuple[AveragingStrip, ...]:
        """The averaging strips of the model, in creation order (a new tuple at each read)."""
    @property
    def sections_on_plane(self) -> Tuple[SectionOnPlane, ...]:
        """The sections on plane of the model, in creation order (a new tuple at each read)."""
    @property
    def mesh_setup(self) -> MeshSetup:
        """The setup object that the model writes (the very object, not a copy)."""
    @property
    def solver_setup(self) -> SolverSetup:
        """The setup object that the model writes (the very object, not a copy)."""
    @property
    def project_data(self) -> ProjectData:
        """The setup object that the model writes (the very object, not a copy)."""
    def _serialize(self) -> Dict[str, Any]:
        """The model's JSON document: plain data that shares nothing with the model."""
    @overload
    def generate_xml_input(self, as_file: Literal[False] = False) -> Tuple[BytesIO, BytesIO]:
        """The SCIA input XML and its .def file, which a platform job makes of the model's JSON document: two BytesIO, or with `as_file` two File.

        :raises Exception: the platform could not generate the files from this model
        :raises ValueError: with `as_file`, the reply lacks one of the files
        """
    @overload
    def generate_xml_input(self, as_file: Literal[True]) -> Tuple[File, File]: ...
    @overload
    def generate_xml_input(self, as_file: bool = False) -> Tuple[BytesIO, BytesIO] | Tuple[File, File]: ...
    def create_layer(self, name: str | None = None, *, comment: str | None = None, structural_model_only: bool | None = None, current_used_activity: bool | None = None) -> Layer:
        """A layer, named "Layer" and its number when it has no name.

        :param structural_model_only: the layer is not taken into account in the calculation (default false)
        :param current_used_activity: the layer is shown on screen (default true)
        :raises ValueError: the model already has a layer of that name
        """
    def update_concrete_material(self, object_id: int, name: str, part: Concrete.ECPart, thermal_expansion: float | None = None, unit_mass: float | None = None, wet_density: float | None = None, e_modulus: float | None = None, poisson: float | None = None, g_modulus: float | None = None, log_decrement: float | None = None, specific_heat: float | None = None, thermal_conductivity: float | None = None, *, fck: float | None = None) -> Concrete:
        """An update of the concrete material `object_id` of the .esa template; every call adds one.

        :param part: GENERAL for concrete to EN 1992-1-1, BRIDGES for concrete to EN 1992-2
        :param thermal_expansion: [m/mK]
        :param unit_mass: [kg/m3]
        :param wet_density: [kg/m3]
        :param e_modulus: Young's modulus [Pa]
        :param poisson: Poisson ratio
        :param g_modulus: shear modulus [Pa]
        :param specific_heat: [J/kgK]
        :param thermal_conductivity: [W/mK]
        :param fck: characteristic compressive cylinder strength [Pa]
        :raises ValueError: `part` is not a member of Concrete.ECPart
        """
    def create_nonlinear_function(self, name: str, function_type: NonLinearFunction.Type, positive_end: NonLinearFunction.Support, negative_end: NonLinearFunction.Support, impulse: Sequence[Tuple[float, float]]) -> NonLinearFunction:
        """A non-linear function.

        :param function_type: TRANSLATION, ROTATION or NONLINEAR_SUBSOIL
        :param positive_end: type of support at the positive end: RIGID, FREE or FLEXIBLE
        :param negative_end: type of support at the negative end: RIGID, FREE or FLEXIBLE
        :param impulse: (x, y) pairs: [m, N] for TRANSLATION, [rad, Nm] for ROTATION, [m, Pa] for NONLINEAR_SUBSOIL
        """
    def create_subsoil(self, name: str, *, stiffness: float, c1x: float | None = None, c1y: float | None = None, c1z: Subsoil.C1z | None = None, nonlinear_function: NonLinearFunction | None = None, c2x: float | None = None, c2y: float | None = None, is_drained: bool | None = None, water_air_in_clay_subgrade: bool | None = None, specific_weight: float | None = None, fi: float | None = None, sigma_oc: float | None = None, c: float | None = None, cu: float | None = None) -> Subsoil:
        """A subsoil. A setting left out keeps the value that the template job gives it.

        :param stiffness: stiffness c1z [N/m3]
        :param c1x: stiffness [N/m3] (default 50000000)
        :param c1y: stiffness [N/m3] (default 50000000)
        :param c1z: FLEXIBLE (default) or NONLINEAR_FUNCTION
        :param nonlinear_function: non-linear function of this model, with c1z NONLINEAR_FUNCTION
        :param c2x: stiffness [N/m]
        :param c2y: stiffness [N/m]
        :param is_drained: true drained, false undrained (default)
        :param water_air_in_clay_subgrade: (default false)
        :param specific_weight: [kg/m3] (default 0.0)
        :param fi: fi' [deg] (default 0.0)
        :param sigma_oc: [Pa] (default 0.0)
        :param c: c' [Pa] (default 0.0)
        :param cu: [Pa] (default 0.0)
        :raises ValueError: the non-linear function is not of this model
        """
    def create_orthotropy(self, name: str, material: Material, thickness: float, D11: float | None = None, D22: float | None = None, D12: float | None = None, D33: float | None = None, D44: float | None = None, D55: float | None = None, d11: float | None = None, d22: float | None = None, d12: float | None = None, d33: float | None = None, kxy: float | None = None, kyx: float | None = None) -> Orthotropy:
        """An orthotropy type.

        :param material: material of the .esa template
        :param thickness: thickness of the plate or wall [m]
        :param D11, D22, D12, D33: plate stiffness matrix [Nm]
        :param D44, D55: plate stiffness matrix [N/m]
        :param d11, d22, d12, d33: membrane stiffness matrix [N/m]
        :param kxy, kyx: stiffness coefficients [N/m]
        """
    def create_selection(self, name: str, objects: Iterable[SciaObject]) -> Selection:
        """A named selection of objects of this model, each described by its id, name and class name."""
    def create_rectangular_cross_section(self, name: str, material: Material, width: float, height: float) -> RectangularCrossSection:
        """A rectangular cross-section.

        :param width: [m]
        :param height: [m]
        """
    def create_circular_cross_section(self, name: str, material: Material, diameter: float) -> CircularCrossSection:
        """A circular cross-section.

        :param diameter: [m]
        """
    def create_circular_hollow_cross_section(self, name: str, material: Material, diameter: float, thickness: float) -> CircularHollowCrossSection:
        """A circular hollow cross-section.

        :param diameter: [m]
        :param thickness: [m]
        """
    def create_circular_composed_cross_section(self, name: str, material: Material, material_2: Material, diameter: float, thickness: float) -> CircularComposedCrossSection:
        """A circular cross-section of two materials.

        :param material: the outer material
        :param material_2: the inner material
        :param diameter: [m]
        :param thickness: [m]
        """
    def create_numerical_cross_section(self, name: str, material: Material, *, A: float | None = None, Ay: float | None = None, Az: float | None = None, AL: float | None = None, AD: float | None = None, cYUCS: float | None = None, cZUCS: float | None = None, alpha: float | None = None, Iy: float | None = None, Iz: float | None = None, Wely: float | None = None, Welz: float | None = None, Wply: float | None = None, Wplz: float | None = None, Mply_plus: float | None = None, Mply_min: float | None = None, Mplz_plus: float | None = None, Mplz_min: float | None = None, dy: float | None = None, dz: float | None = None, It: float | None = None, Iw: float | None = None, beta_y: float | None = None, beta_z: float | None = None) -> NumericalCrossSection:
        """A cross-section given by its properties.

        :param A: cross-sectional area [m2]
        :param Ay: shear area in y-direction [m2]
        :param Az: shear area in z-direction [m2]
        :param AL: circumference per unit length [m2/m]
        :param AD: drying surface per unit length [m2/m]
        :param cYUCS: centroid in y-direction of the input axis system [mm]
        :param cZUCS: centroid in z-direction of the input axis system [mm]
        :param alpha: rotation angle of the axis system [deg]
        :param Iy: moment of inertia about the y-axis [m4]
        :param Iz: moment of inertia about the z-axis [m4]
        :param Wely: elastic section modulus about the y-axis [m3]
        :param Welz: elastic section modulus about the z-axis [m3]
        :param Wply: plastic section modulus about the y-axis [m3]
        :param Wplz: plastic section modulus about the z-axis [m3]
        :param Mply_plus: plastic moment about the y-axis for a positive moment [Nm]
        :param Mply_min: plastic moment about the y-axis for a negative moment [Nm]
        :param Mplz_plus: plastic moment about the z-axis for a positive moment [Nm]
        :param Mplz_min: plastic moment about the z-axis for a negative moment [Nm]
        :param dy: shear centre coordinate in the y-axis, from the centroid [mm]
        :param dz: shear centre coordinate in the z-axis, from the centroid [mm]
        :param It: torsional constant [m4]
        :param Iw: warping constant [m6]
        :param beta_y: mono-symmetry constant about the y-axis [mm]
        :param beta_z: mono-symmetry constant about the z-axis [mm]
        """
    def create_library_cross_section(self, section: LibraryCrossSection.Section, profile: str, material: Material, *, name: str | None = None) -> LibraryCrossSection:
        """A cross-section of SCIA's profile library, named "CS" and its number when it has no name.

        :param profile: the profile name with its dimensions, e.g. "SHS30/30/2.0"
        """
    def create_general_cross_section_element(self, name: str, element_type: GeneralCrossSectionElement.Type, points: Sequence[Tuple[float, float]], *, material: Material | None = None) -> GeneralCrossSectionElement:
        """An outline element of a general cross-section: the polygon, which carries the material, or an opening.

        :param points: the (y, z) points of the outline
        """
    def create_general_cross_section(self, elements: Sequence[GeneralCrossSectionElement], *, name: str | None = None) -> GeneralCrossSection:
        """A cross-section outlined by elements of this model: one polygon and any number of openings; it takes the polygon's material and is named "CS" and its number when it has no name.

        :raises ValueError: an element is not of this model, or there is not exactly one polygon
        """
    def create_node(self, name: str, x: float, y: float, z: float) -> Node:
        """A node at (x, y, z) [m]."""
    def create_beam(self, begin_node: Node, end_node: Node, cross_section: CrossSection, *, name: str | None = None, ez: float | None = None, lcs_rotation: float | None = None, layer: Layer | None = None) -> Beam:
        """A beam between two nodes of this model, named "B" and its number when it has no name.

        :param ez: eccentricity in the Z direction from the beam's centre line [m] (default 0)
        :param lcs_rotation: rotation of the local coordinate system [deg] (default 0)
        :param layer: a layer of this model
        :raises ValueError: a node, the cross-section or the layer is not of this model
        """
    def create_cross_link(self, beam_1: Beam, beam_2: Beam, *, name: str | None = None) -> CrossLink:
        """A cross-link between two beams of this model, named "CL" and its number when it has no name."""
    def create_arbitrary_profile_span(self, length: float, type_of_css: ArbitraryProfileSpan.TypeOfCss, cross_section_start: CrossSection, cross_section_end: CrossSection, alignment: ArbitraryProfileSpan.Alignment) -> ArbitraryProfileSpan:
        """A span of an arbitrary profile, between two cross-sections of this model.

        :param length: length of the span
        """
    def create_arbitrary_profile(self, name: str, beam: Beam, c_def: ArbitraryProfile.CDef, cross_section: CrossSection, spans: Sequence[ArbitraryProfileSpan]) -> ArbitraryProfile:
        """An arbitrary profile along a beam of this model, made of spans of this model.

        :param c_def: coordinate definition: ABSOLUTE or RELATIVE
        """
    def create_hinge_on_beam(self, beam: Beam, position: HingeOnBeam.Position, *, name: str | None = None, freedom_ux: HingeOnBeam.Freedom = ..., freedom_uy: HingeOnBeam.Freedom = ..., freedom_uz: HingeOnBeam.Freedom = ..., freedom_fix: HingeOnBeam.Freedom = ..., freedom_fiy: HingeOnBeam.Freedom = ..., freedom_fiz: HingeOnBeam.Freedom = ..., stiffness_ux: float = 0, stiffness_uy: float = 0, stiffness_uz: float = 0, stiffness_fix: float = 0, stiffness_fiy: float = 0, stiffness_fiz: float = 0) -> HingeOnBeam:
        """A hinge at the begin, the end or both ends of a beam of this model, named "H" and its number when it has no name.

        :param freedom_ux: FREE, RIGID or FLEXIBLE; likewise uy, uz, fix, fiy, fiz
        :param stiffness_ux: [N/m], used with a FLEXIBLE freedom; likewise uy, uz
        :param stiffness_fix: [Nm/rad], used with a FLEXIBLE freedom; likewise fiy, fiz
        """
    def create_plane(self, corner_nodes: Sequence[Node], thickness: float, *, material: Material, name: str | None = None, plane_type: Plane.Type | None = None, layer: Layer | None = None, internal_nodes: Sequence[Node] | None = None, swap_orientation: bool | None = None, lcs_rotation: float | None = None, fem_model: Plane.FEMModel | None = None, orthotropy: Orthotropy | None = None) -> Plane:
        """A 2D member bounded by nodes of this model, in order around it; named "S" and its number when it has no name.

        :param thickness: [m]
        :param material: material of the plane
        :param plane_type: PLATE (default), WALL or SHELL
        :param layer: a layer of this model
        :param internal_nodes: nodes of this model inside the plane
        :param swap_orientation: the plate's orientation is swapped (default false)
        :param lcs_rotation: rotation of the local coordinate system [deg] (default 0)
        :param fem_model: ISOTROPIC (default) or ORTHOTROPIC
        :param orthotropy: an orthotropy of this model, needed with ORTHOTROPIC
        """
    def create_circular_plane(self, center_node: Node, diameter: float, thickness: float, *, material: Material, axis: Union[Vector, Tuple[float, float, float]] | None = None, name: str | None = None, plane_type: Plane.Type | None = None, layer: Layer | None = None, internal_nodes: Sequence[Node] | None = None, swap_orientation: bool | None = None, lcs_rotation: float | None = None, fem_model: Plane.FEMModel | None = None, orthotropy: Orthotropy | None = None) -> Plane:
        """A circular 2D member about a node of this model; named "S" and its number when it has no name. A node on its rim, named after the centre node with "_vertex", is added to the model with it.

        :param diameter: [m]
        :param thickness: [m]
        :param axis: direction of the plane's axis (default (0, 0, 1))
        :param material: material of the plane
        :param plane_type: PLATE (default), WALL or SHELL
        :param layer: a layer of this model
        :param internal_nodes: nodes of this model inside the plane
        :param swap_orientation: the plate's orientation is swapped (default false)
        :param lcs_rotation: rotation of the local coordinate system [deg] (default 0)
        :param fem_model: ISOTROPIC (default) or ORTHOTROPIC
        :param orthotropy: an orthotropy of this model, needed with ORTHOTROPIC
        """
    def create_open_slab(self, name: str, plane: Plane, corner_nodes: Sequence[Node]) -> OpenSlab:
        """An opening in a plane of this model, bounded by nodes of this model."""
    def create_internal_edge(self, plane: Plane, node_1: Node, node_2: Node, *, name: str | None = None) -> InternalEdge:
        """An edge inside a plane of this model between two of its corner or internal nodes, named "ES" and its number when it has no name."""
    def create_hinge_on_plane(self, edge: Union[Tuple[Plane, int], InternalEdge], *, name: str | None = None, ux: HingeOnPlane.Freedom | None = None, stiffness_ux: float | None = None, uy: HingeOnPlane.Freedom | None = None, stiffness_uy: float | None = None, uz: HingeOnPlane.Freedom | None = None, stiffness_uz: float | None = None, fix: HingeOnPlane.Freedom | None = None, stiffness_fix: float | None = None, c_def: HingeOnPlane.CDef | None = None, position_x1: float | None = None, position_x2: float | None = None, origin: HingeOnPlane.Origin | None = None) -> HingeOnPlane:
        """A hinge along a plane edge, named "L" and its number when it has no name.

        :param edge: (plane, n) for edge n of a plane of this model, between its corner nodes n and n + 1, or an internal edge of this model
        :param ux: FREE, RIGID (default) or FLEXIBLE; likewise uy, uz; fix defaults to FREE
        :param stiffness_ux: [N/m2], used with FLEXIBLE; likewise uy, uz (default 0.0)
        :param stiffness_fix: [Nm/m/rad], used with FLEXIBLE (default 0.0)
        :param c_def: ABSOLUTE (positions in m) or RELATIVE (default, positions from 0 to 1)
        :param position_x1: start along the edge (default 0.0)
        :param position_x2: end along the edge (default 1.0)
        :param origin: FROM_START (default) or FROM_END
        """
    def create_line_support_on_plane(self, edge: Union[Tuple[Plane, int], InternalEdge], *, name: str | None = None, x: LineSupportSurface.Freedom | None = None, stiffness_x: float | None = None, y: LineSupportSurface.Freedom | None = None, stiffness_y: float | None = None, z: LineSupportSurface.Freedom | None = None, stiffness_z: float | None = None, rx: LineSupportSurface.Freedom | None = None, stiffness_rx: float | None = None, ry: LineSupportSurface.Freedom | None = None, stiffness_ry: float | None = None, rz: LineSupportSurface.Freedom | None = None, stiffness_rz: float | None = None, c_sys: LineSupportSurface.CSys | None = None, c_def: LineSupportSurface.CDef | None = None, position_x1: float | None = None, position_x2: float | None = None, origin: LineSupportSurface.Origin | None = None) -> LineSupportSurface:
        """A line support along a plane edge, named "Sle" and its number when it has no name.

        :param edge: (plane, n) for edge n of a plane of this model, between its corner nodes n and n + 1, or an internal edge of this model
        :param x: freedom of the translation (default FREE); likewise y, z and the rotations rx, ry, rz
        :param stiffness_x: [N/m2], used with a flexible freedom; likewise y, z
        :param stiffness_rx: [Nm/m/rad], used with a flexible freedom; likewise ry, rz
        :param c_sys: GLOBAL (default) or LOCAL
        :param c_def: ABSOLUTE (positions in m) or RELATIVE (default, positions from 0 to 1)
        :param position_x1: start along the edge (default 0.0)
        :param position_x2: end along the edge (default 1.0)
        :param origin: FROM_START (default) or FROM_END
        """
    def create_line_load_on_plane(self, edge: Union[Tuple[Plane, int], InternalEdge], p1: float, p2: float | None = None, *, load_case: LoadCase, direction: LineForceSurface.Direction | None = None, name: str | None = None, location: LineForceSurface.Location | None = None, c_sys: LineForceSurface.CSys | None = None, c_def: LineForceSurface.CDef | None = None, position_x1: float | None = None, position_x2: float | None = None, origin: LineForceSurface.Origin | None = None) -> LineForceSurface:
        """A line force along a plane edge, named "LFS" and its number when it has no name.

        :param edge: (plane, n) for edge n of a plane of this model, between its corner nodes n and n + 1, or an internal edge of this model
        :param p1: the load at position 1 [N/m]
        :param p2: the load at position 2 [N/m] (default: a uniform load of p1)
        :param load_case: a load case of this model
        :param direction: X, Y or Z (default)
        :param location: LENGTH (default) or PROJECTION
        :param c_sys: GLOBAL or LOCAL (default)
        :param c_def: ABSOLUTE (positions in m) or RELATIVE (default, positions from 0 to 1)
        :param position_x1: start along the edge (default 0.0)
        :param position_x2: end along the edge (default 1.0)
        :param origin: FROM_START (default) or FROM_END
        """
    def create_line_moment_on_plane(self, edge: Union[Tuple[Plane, int], InternalEdge], m1: float, m2: float | None = None, *, load_case: LoadCase, name: str | None = None, direction: LineMomentOnPlane.Direction | None = None, c_def: LineMomentOnPlane.CDef | None = None, position_x1: float | None = None, position_x2: float | None = None, origin: LineMomentOnPlane.Origin | None = None) -> LineMomentOnPlane:
        """A line moment along a plane edge, named "LMS" and its number when it has no name.

        :param edge: (plane, n) for edge n of a plane of this model, between its corner nodes n and n + 1, or an internal edge of this model
        :param m1: the moment at position 1 [Nm/m]
        :param m2: the moment at position 2 [Nm/m] (default: a uniform moment of m1)
        :param load_case: a load case of this model
        :param direction: X, Y or Z (default)
        :param c_def: ABSOLUTE (positions in m) or RELATIVE (default, positions from 0 to 1)
        :param position_x1: start along the edge (default 0.0)
        :param position_x2: end along the edge (default 1.0)
        :param origin: FROM_START (default) or FROM_END
        """
    def create_surface_support(self, plane: Plane, subsoil: Subsoil, *, name: str | None = None) -> SurfaceSupportSurface:
        """A plane of this model bedded on a subsoil of this model, named "SS" and its number when it has no name."""
    def create_surface_load(self, name: str, load_case: LoadCase, plane: Plane, direction: SurfaceLoad.Direction, load_type: SurfaceLoad.Type, load_value: float, c_sys: SurfaceLoad.CSys, location: SurfaceLoad.Location) -> SurfaceLoad:
        """A load over a plane of this model in a load case of this model.

        :param direction: X, Y or Z
        :param load_type: FORCE or SELF_WEIGHT
        :param load_value: magnitude of the load
        :param c_sys: GLOBAL or LOCAL
        :param location: LENGTH or PROJECTION
        """
    def create_thermal_surface_load(self, name: str, load_case: LoadCase, plane: Plane, delta: float | None = None, top_delta: float | None = None, bottom_delta: float | None = None) -> ThermalSurfaceLoad:
        """A temperature load over a plane of this model in a load case of this model: constant with `delta`, else linear from `top_delta` to `bottom_delta`.

        :param delta: temperature difference of a constant distribution
        :param top_delta: temperature difference in the +Z direction
        :param bottom_delta: temperature difference in the -Z direction
        """
    def create_point_support(self, name: str, node: Node, spring_type: PointSupport.Type, freedom: Tuple[PointSupport.Freedom, PointSupport.Freedom, PointSupport.Freedom, PointSupport.Freedom, PointSupport.Freedom, PointSupport.Freedom], stiffness: Tuple[float, float, float, float, float, float], c_sys: PointSupport.CSys, default_size: float = 0.2, *, angle: Tuple[float, float, float] | None = None) -> PointSupport:
        """A support in a node of this model.

        :param spring_type: STANDARD, PAD_FOUNDATION or COLUMN
        :param freedom: FREE, RIGID or FLEXIBLE for X, Y, Z, Rx, Ry, Rz
        :param stiffness: the stiffness of each of the six components [N/m], used with a FLEXIBLE freedom
        :param c_sys: GLOBAL or LOCAL
        :param default_size: size of the support [m]
        :param angle: rotations about the global X, Y and Z axes [deg]
        :raises ValueError: the node is not of this model
        """
    def create_point_support_on_beam(self, beam: Beam, *, name: str | None = None, x: PointSupportLine.Freedom | None = None, stiffness_x: float | None = None, y: PointSupportLine.Freedom | None = None, stiffness_y: float | None = None, z: PointSupportLine.Freedom | None = None, stiffness_z: float | None = None, rx: PointSupportLine.Freedom | None = None, stiffness_rx: float | None = None, ry: PointSupportLine.Freedom | None = None, stiffness_ry: float | None = None, rz: PointSupportLine.Freedom | None = None, stiffness_rz: float | None = None, default_size: float | None = None, c_sys: PointSupportLine.CSys | None = None, c_def: PointSupportLine.CDef | None = None, position_x: float | None = None, origin: PointSupportLine.Origin | None = None, repeat: int | None = None, delta_x: float | None = None) -> PointSupportLine:
        """A support at a point of a beam of this model, optionally repeated along it, named "Sb" and its number when it has no name. An option left out keeps SCIA's value, given here.

        :param x: FREE, RIGID or FLEXIBLE (default RIGID); likewise y, z, rx, ry, rz
        :param stiffness_x: [N/m], needed with a FLEXIBLE freedom; likewise y, z
        :param stiffness_rx: [Nm/rad], needed with a FLEXIBLE freedom; likewise ry, rz
        :param default_size: size of the support [m] (default 0.2)
        :param c_sys: GLOBAL or LOCAL (default GLOBAL)
        :param c_def: ABSOLUTE, position in m, or RELATIVE, a fraction of the beam's length (default RELATIVE)
        :param position_x: position of the support from the origin (default 0)
        :param origin: FROM_START or FROM_END (default FROM_START)
        :param repeat: number of supports spread uniformly (default 1)
        :param delta_x: distance between repeated supports, needed when repeat is above 1
        :raises ValueError: the beam is not of this model, or a setting misses what it needs
        """
    def create_line_support_on_beam(self, beam: Beam, *, name: str | None = None, x: LineSupportLine.Freedom | None = None, stiffness_x: float | None = None, function_x: NonLinearFunction | None = None, y: LineSupportLine.Freedom | None = None, stiffness_y: float | None = None, function_y: NonLinearFunction | None = None, z: LineSupportLine.Freedom | None = None, stiffness_z: float | None = None, function_z: NonLinearFunction | None = None, rx: LineSupportLine.Freedom | None = None, stiffness_rx: float | None = None, function_rx: NonLinearFunction | None = None, ry: LineSupportLine.Freedom | None = None, stiffness_ry: float | None = None, function_ry: NonLinearFunction | None = None, rz: LineSupportLine.Freedom | None = None, stiffness_rz: float | None = None, function_rz: NonLinearFunction | None = None, c_sys: LineSupportLine.CSys | None = None, extent: LineSupportLine.Extent | None = None, c_def: LineSupportLine.CDef | None = None, position_x1: float | None = None, position_x2: float | None = None, origin: LineSupportLine.Origin | None = None) -> LineSupportLine:
        """A support along a beam of this model, named "Slb" and its number when it has no name. An option left out keeps SCIA's value, given here.

        :param x: FREE, RIGID, FLEXIBLE, RIGID_PRESS_ONLY, RIGID_TENSION_ONLY, FLEXIBLE_PRESS_ONLY, FLEXIBLE_TENSION_ONLY or NONLINEAR (default RIGID); likewise y, z
        :param rx: FREE, RIGID, FLEXIBLE or NONLINEAR (default RIGID); likewise ry, rz
        :param stiffness_x: [N/m2], needed with a flexible or NONLINEAR freedom; likewise y, z
        :param stiffness_rx: [Nm/m/rad], needed with a FLEXIBLE or NONLINEAR freedom; likewise ry, rz
        :param function_x: a non-linear function of this model, needed with a NONLINEAR freedom; likewise the other components
        :param c_sys: GLOBAL or LOCAL (default LOCAL)
        :param extent: FULL or SPAN (default FULL)
        :param c_def: ABSOLUTE, positions in m, or RELATIVE, fractions of the beam's length (default RELATIVE)
        :param position_x1: start of the support from the origin (default 0.0)
        :param position_x2: end of the support from the origin (default 1.0)
        :param origin: FROM_START or FROM_END (default FROM_START)
        :raises ValueError: the beam or a function is not of this model, or a freedom misses what it needs
        """
    def create_rigid_arm(self, name: str, master_node: Node, slave_node: Node, hinge_on_master: bool, hinge_on_slave: bool) -> RigidArm:
        """A rigid arm from a master node to a slave node of this model.

        :param hinge_on_master: True to insert a hinge on the master node
        :param hinge_on_slave: True to insert a hinge on the slave node
        :raises ValueError: a node is not of this model
        """
    def create_section_on_beam(self, name: str, beam: Beam, c_def: SectionOnBeam.CDef, position_x: float, origin: SectionOnBeam.Origin, repeat: int, delta_x: float) -> SectionOnBeam:
        """A section on a beam of this model at which results are read.

        :param c_def: ABSOLUTE, position in m, or RELATIVE, a fraction of the beam's length
        :param position_x: position of the section from the origin
        :param origin: FROM_START or FROM_END
        :param repeat: number of sections defined at once
        :param delta_x: distance between the sections when repeat is above 1
        :raises ValueError: the beam is not of this model
        """
    def create_section_on_plane(self, point_1: Tuple[float, float, float], point_2: Tuple[float, float, float], *, name: str | None, draw: SectionOnPlane.Draw | None = None, direction_of_cut: Tuple[float, float, float] | None = None) -> SectionOnPlane:
        """A section between two points [m] at which results on planes are read, named "SE" and its number when its name is None. An option left out keeps SCIA's value, given here.

        :param draw: UPRIGHT_TO_ELEMENT, ELEMENT_PLANE, X_DIRECTION, Y_DIRECTION or Z_DIRECTION, the plane in which the section is drawn (default Z_DIRECTION)
        :param direction_of_cut: in-plane vector that gives the direction of the cut [m] (default (0, 0, 1))
        """
    def create_integration_strip(self, plane: Plane, point_1: Tuple[float, float, float], point_2: Tuple[float, float, float], width: float) -> IntegrationStrip:
        """An integration strip of `width` [m] on a plane of this model between two points [m], named "CM" and its number.

        :raises ValueError: the plane is not of this model
        """
    def create_averaging_strip(self, plane: Plane, *, strip_type: AveragingStrip.Type, point_1: Tuple[float, float, float], width: float, length: float, angle: float, direction: AveragingStrip.Direction, name: str | None = None) -> AveragingStrip:
        """A strip on a plane of this model over which peak results are averaged, named "RS" and its number when it has no name.

        :param strip_type: POINT
        :param point_1: centre of the strip [m]
        :param width: width of the strip [m]
        :param length: length of the strip [m]
        :param angle: direction of the strip [deg]
        :param direction: LONGITUDINAL, PERPENDICULAR, BOTH or NONE, the direction of the averaging
        :raises ValueError: the plane is not of this model
        """
    def create_load_group(self, name: str, load_option: LoadGroup.LoadOption, relation: LoadGroup.RelationOption | None = None, load_type: LoadGroup.LoadTypeOption | None = None) -> LoadGroup:
        """A load group.

        :param load_option: PERMANENT, VARIABLE, ACCIDENTAL or SEISMIC
        :param relation: STANDARD, EXCLUSIVE or TOGETHER; needed for a VARIABLE or SEISMIC group
        :param load_type: load category; needed for a VARIABLE group
        :raises ValueError: the relation or the load type does not suit the load option
        """
    def create_permanent_load_case(self, name: str, description: str, load_group: LoadGroup, load_type: LoadCase.PermanentLoadType, direction: LoadCase.Direction | None = None, primary_effect: LoadCase | None = None) -> PermanentLoadCase:
        """A permanent load case in a load group of this model.

        :param load_type: SELF_WEIGHT, STANDARD or PRIMARY_EFFECT
        :param direction: direction of a SELF_WEIGHT load case (default NEG_Z)
        :param primary_effect: a load case of this model, for a PRIMARY_EFFECT load case
        :raises ValueError: the load group or the primary effect is not of this model, or a PRIMARY_EFFECT load case has none
        """
    def create_variable_load_case(self, name: str, description: str, load_group: LoadGroup, load_type: LoadCase.VariableLoadType, specification: LoadCase.Specification | None = None, duration: LoadCase.Duration | None = None, primary_effect: LoadCase | None = None) -> VariableLoadCase:
        """A variable load case in a load group of this model.

        :param load_type: STATIC or PRIMARY_EFFECT
        :param specification: needed for a STATIC load case; a PRIMARY_EFFECT one is STANDARD
        :param duration: needed for a STANDARD case
        :param primary_effect: a load case of this model, for a PRIMARY_EFFECT load case
        :raises ValueError: the load group or the primary effect is not of this model, or a setting that the load type needs is missing
        """
    def create_load_combination(self, name: str, load_type: LoadCombination.Type, load_cases: Mapping[LoadCase, float], *, description: str | None = None) -> LoadCombination:
        """A load combination of load cases of this model, each with its coefficient.

        :param load_type: the combination type
        :raises ValueError: a load case is not of this model
        """
    def create_nonlinear_load_combination(self, load_type: NonLinearLoadCombination.Type, load_cases: Mapping[LoadCase, float], *, name: str | None = None, description: str | None = None) -> NonLinearLoadCombination:
        """A non-linear load combination of load cases of this model, each with its coefficient, named "NC" and its number when it has no name.

        :param load_type: ULTIMATE or SERVICEABILITY
        :raises ValueError: a load case is not of this model
        """
    def create_result_class(self, name: str, combinations: Sequence[LoadCombination] | None = None, nonlinear_combinations: Sequence[NonLinearLoadCombination] | None = None) -> ResultClass:
        """A result class of load combinations and non-linear load combinations of this model.

        :raises ValueError: a combination is not of this model, the class has none, or it lists one twice
        """
    def create_point_load_node(self, node: Node, load_case: LoadCase, load: float, *, name: str | None = None, direction: PointLoadNode.Direction | None = None, c_sys: PointLoadNode.CSys | None = None, angle: Tuple[float, float, float] | None = None) -> PointLoadNode:
        """A force in a node of this model, named "F" and its number when it has no name.

        :param load: magnitude of the force [N]
        :param direction: X, Y or Z (default Z)
        :param c_sys: GLOBAL (default) or LOCAL
        :param angle: angles (Rx, Ry, Rz) of the force about the global X, Y and Z axes [deg]
        :raises ValueError: the load case or the node is not of this model
        """
    def create_point_load(self, name: str, load_case: LoadCase, beam: Beam, direction: PointLoad.Direction, load_type: PointLoad.Type, load_value: float, c_sys: PointLoad.CSys | None = None, c_def: PointLoad.CDef | None = None, position_x: float | None = None, origin: PointLoad.Origin | None = None, repeat: int | None = None, ey: float | None = None, ez: float | None = None, *, angle: Tuple[float, float, float] | None = None) -> PointLoad:
        """A force on a beam of this model.

        :param load_value: magnitude of the force [N]
        :param c_sys: GLOBAL (default) or LOCAL
        :param c_def: ABSOLUTE or RELATIVE (default) position_x
        :param position_x: position along the beam, measured from origin (default 0)
        :param origin: FROM_START (default) or FROM_END
        :param repeat: number of loads spread uniformly along the beam (default 1)
        :param ey: eccentricity in Y from the beam's centre line [m] (default 0)
        :param ez: eccentricity in Z from the beam's centre line [m] (default 0)
        :param angle: angles (Rx, Ry, Rz) of the force about the X, Y and Z axes [deg] (default 0)
        :raises ValueError: the load case or the beam is not of this model
        """
    def create_point_moment_node(self, node: Node, load_case: LoadCase, load: float, direction: PointMomentNode.Direction, name: str | None = None, c_sys: PointMomentNode.CSys = ...) -> PointMomentNode:
        """A moment in a node of this model, named "M" and its number when it has no name.

        :param load: magnitude of the moment [Nm]
        :param direction: X, Y or Z
        :raises ValueError: the node or the load case is not of this model
        """
    def create_line_load(self, name: str, load_case: LoadCase, beam: Beam, load_type: LineLoad.Type, distribution: LineLoad.Distribution, load_start: float, load_end: float, direction: LineLoad.Direction, position_start: float, position_end: float, c_def: LineLoad.CDef, c_sys: LineLoad.CSys, origin: LineLoad.Origin, ey: float, ez: float) -> LineLoad:
        """A force along a stretch of a beam of this model.

        :param distribution: UNIFORM or TRAPEZOIDAL
        :param load_start: magnitude at the start point [N]
        :param load_end: magnitude at the end point [N]
        :param position_start: position of the start point on the beam [m]
        :param position_end: position of the end point on the beam [m]
        :param ey: eccentricity in Y from the beam's centre line [m]
        :param ez: eccentricity in Z from the beam's centre line [m]
        :raises ValueError: the load case or the beam is not of this model
        """
    def create_line_moment_on_beam(self, beam: Beam, load_case: LoadCase, m1: float, m2: float | None = None, *, name: str | None = None, direction: LineMomentOnBeam.Direction | None = None, c_def: LineMomentOnBeam.CDef | None = None, position_x1: float | None = None, position_x2: float | None = None, origin: LineMomentOnBeam.Origin | None = None) -> LineMomentOnBeam:
        """A moment along a stretch of a beam of this model, named "LM" and its number when it has no name.

        :param m1: magnitude of the moment at point 1 [Nm/m]
        :param m2: magnitude at point 2 [Nm/m]; none gives a uniform moment of m1
        :param direction: X, Y or Z (default Z)
        :param c_def: ABSOLUTE or RELATIVE (default) positions
        :param position_x1: position of point 1 along the beam, from origin (default 0.0)
        :param position_x2: position of point 2 along the beam, from origin (default 1.0)
        :param origin: FROM_START (default) or FROM_END
        :raises ValueError: the load case or the beam is not of this model, or ABSOLUTE positions are missing
        """
    def create_thermal_load(self, name: str, load_case: LoadCase, beam: Beam, distribution: ThermalLoad.Distribution, delta: float, left_delta: float, right_delta: float, top_delta: float, bottom_delta: float, position_start: float, position_end: float, c_def: ThermalLoad.CDef, origin: ThermalLoad.Origin) -> ThermalLoad:
        """A temperature load along a stretch of a beam of this model.

        :param distribution: CONSTANT or LINEAR
        :param delta: temperature difference of a CONSTANT distribution
        :param left_delta: temperature difference in the +Y direction
        :param right_delta: temperature difference in the -Y direction
        :param top_delta: temperature difference in the +Z direction
        :param bottom_delta: temperature difference in the -Z direction
        :raises ValueError: the load case or the beam is not of this model
        """
    def create_free_surface_load(self, name: str, load_case: LoadCase, direction: FreeLoad.Direction, q1: float, q2: float | None = None, q3: float | None = None, points: Sequence[Tuple[float, float]] | None = None, *, distribution: FreeSurfaceLoad.Distribution | None = None, selection: Sequence[Plane] | None = None) -> FreeSurfaceLoad:
        """A load on a polygon of XY points. Note: can only be defined in XY-plane.

        :param q1: magnitude in the first point [N]
        :param q2: magnitude in the second point [N], with DIR_X, DIR_Y or POINTS
        :param q3: magnitude in the third point [N], with POINTS
        :param points: (x, y) corners of the polygon, at least three
        :param distribution: UNIFORM, DIR_X, DIR_Y or POINTS (default)
        :param selection: planes of this model that carry the load; SCIA selects them when none are given
        :raises ValueError: the load case or a plane is not of this model, or the polygon or a magnitude is missing
        """
    def create_free_line_load(self, name: str, load_case: LoadCase, point_1: Tuple[float, float], point_2: Tuple[float, float], direction: FreeLoad.Direction, magnitude_1: float, magnitude_2: float) -> FreeLineLoad:
        """A load along the line between two XY points.

        :param magnitude_1: magnitude in point_1 [N]
        :param magnitude_2: magnitude in point_2 [N]
        :raises ValueError: the load case is not of this model
        """
    def create_free_point_load(self, name: str, load_case: LoadCase, direction: FreeLoad.Direction, magnitude: float, position: Tuple[float, float]) -> FreePointLoad:
        """A force at an XY point.

        :param magnitude: magnitude of the force [N]
        :raises ValueError: the load case is not of this model
        """

class OutputFileParser:
    """Helper class to extract results from a SCIA output file (.xml).

    Tables are read by the name that the XML I/O document gives them, as a dictionary of results, each a dictionary of columns (lists of strings, one entry per row). Where the I/O document repeats a table once per table of the level above, name that `parent` table to read the occurrence that follows it.

    Example::

        xml_output = scia_analysis.get_xml_output_file()
        reactions = OutputFileParser.get_result(xml_output, "Reactions")
        forces = OutputFileParser.get_result(xml_output, "2D internal forces")

        xml_output_file = scia_analysis.get_xml_output_file(as_file=True)
        with xml_output_file.open_binary() as xml_output:
            reactions = OutputFileParser.get_result(xml_output, "Reactions")
            forces = OutputFileParser.get_result(xml_output, "2D internal forces", parent="Combi1")
    """
    _NS: ClassVar[Dict[str, str]]
    @classmethod
    def get_result(cls, file: BinaryIO, table_name: str, *, parent: str | None = None) -> Dict[str, Dict[str, List[Optional[str]]]]:
        """The table named `table_name` (the first one after the table named `parent`, when given), read from the start of the binary stream `file`, as {result name: {column title: values}}. The stream is left where it was.

        :raises SciaParsingError: no such table, or the table holds no results or headers, or repeats a result name or a column
        :raises xml.etree.ElementTree.ParseError: the document is not well-formed up to the table
        """
    @classmethod
    def _get_table_element(cls, file: BinaryIO, table_name: str, parent: str | None = None) -> ET.Element:
        """The element of the table, with its whole subtree, read from the stream's current position; reading stops at its end tag."""
    @classmethod
    def _result_element_to_dict(cls, element: ET.Element) -> Dict[str, List[Optional[str]]]:
        """The columns of one result element: {title: [value of each row]}, None where a row has no value."""
    @staticmethod
    def _tag_without_ns(elem: ET.Element) -> str:
        """The element's tag without its namespace."""
