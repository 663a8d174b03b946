"""IDEA StatiCa RCS: models, their input generation, the analysis on a worker and the parsers of the result document."""

import json.encoder
import xml.etree.ElementTree as ET
from abc import ABC, abstractmethod
from hadrel.core import File
from hadrel.external.idea_rcs.objects import BarSurface, CalculationSetup, CheckMember, CheckMember1D, CheckSection, CheckSectionExtreme, CodeSettings, ConcAggregateType, ConcCementClass, ConcDependentParams, ConcDiagramType, ConcreteMaterial, CrossSection, CrossSectionComponent, CrossSectionParameter, CrossSectionType, ExposureClassesDataEc2, FatigueLoading, LoadingSLS, LoadingULS, MatConcrete, MatConcreteEc2, MatReinforcement, MatReinforcementEc2, MemberType, ProjectData, ReinfClass, ReinfDiagramType, ReinfFabrication, ReinfType, ReinforcedBar, ReinforcedCrossSection, ReinforcementMaterial, StandardCheckSection, Stirrup, ThermalState, TwoWaySlabType
from hadrel.external.program_job import ExternalProgram, _JobContent
from io import BytesIO, StringIO
from typing import Any, BinaryIO, Dict, Iterator, List, Literal, Optional, Sequence, Tuple, Union, overload

__all__ = ['Beam', 'CompressionMember', 'GeneralShape', 'IdeaRcsAnalysis', 'Model', 'OneWaySlab', 'OpenModel', 'OutputFileParser', 'RcsOutputFileParser', 'RectSection', 'SectionPrototype1D']

class _EnumEncoder(json.encoder.JSONEncoder):
    def default(self, o: Any) -> Any: ...

class _Model:
    """The container of an IDEA StatiCa RCS open model: it creates the model's objects, numbers them per list from 1, links them by reference and writes the model as one JSON document. """
    def __init__(self, project_data: ProjectData | None = None, code_settings: CodeSettings | None = None) -> None: ...
    @property
    def project_data(self) -> ProjectData:
        """The model's project data."""
    @property
    def code_settings(self) -> CodeSettings:
        """The model's code and calculation settings."""
    def _create_matconcrete_ec2(self, base_material: ConcreteMaterial, name: str | None = None, e_modulus: float = 32800, g_modulus: float = 13667, poisson: float = 0.2, unit_mass: float = 2500, specific_heat: float = 0.6, thermal_expansion: float = 1e-05, thermal_conductivity: float = 45, is_default: bool = False, order_in_code: int = 1, thermal_state: ThermalState | None = None, fck_28: float | None = None, stone_diameter: float = 0.016, cement_class: ConcCementClass = ..., aggregate_type: ConcAggregateType = ..., diagram_type: ConcDiagramType = ..., silica_fume: bool = False, plain_concrete_diagram: bool = False, dep_params: ConcDependentParams | None = None) -> MatConcreteEc2: ...
    def _create_matreinforcement_ec2(self, base_material: ReinforcementMaterial, name: str | None = None, e_modulus: float = 200000, g_modulus: float = 83333, poisson: float = 0.2, unit_mass: float = 7850, specific_heat: float = 0.6, thermal_expansion: float = 1e-05, thermal_conductivity: float = 45, is_default: bool = False, order_in_code: int = 1, thermal_state: ThermalState | None = None, bar_surface: BarSurface = ..., fyk: float | None = None, ftk_by_fyk: float | None = None, epsuk: float | None = None, ftk: float | None = None, class_: ReinfClass = ..., type_: ReinfType = ..., fabrication: ReinfFabrication = ..., diagram_type: ReinfDiagramType = ...) -> MatReinforcementEc2: ...
    def _create_cross_section_parameter(self, cross_section_type: CrossSectionType, material: MatConcrete, name: str | None = None, **parameters: Any) -> CrossSectionParameter: ...
    def _create_cross_section_component(self, name: str | None = None) -> CrossSectionComponent: ...
    def _create_reinforced_cross_section(self, cross_section: CrossSection, name: str | None = None) -> ReinforcedCrossSection: ...
    def _create_check_member1d(self, name: str | None = None) -> CheckMember1D: ...
    def _add_check_section(self, check_member: CheckMember, reinf_section: ReinforcedCrossSection, description: str | None = None) -> StandardCheckSection: ...
    def _add_member_data_ec2(self, member: CheckMember, member_type: MemberType, two_way_slab_type: TwoWaySlabType, calculation_setup: CalculationSetup | None = None, coeff_kx_for_wmax: float | None = None, exposure_class_data: ExposureClassesDataEc2 | None = None, creep_coefficient: float | None = None, relative_humidity: float | None = None) -> None: ...
    def _serialize(self) -> dict[str, Any]: ...
    @overload
    def generate_xml_input(self, *, as_file: Literal[False] = False) -> BytesIO:
        """The model as the input XML of IDEA StatiCa RCS, made by the platform: a BytesIO, or with `as_file` a File.

        The model gives no guarantee that the input describes a valid model: that depends on the combination of its values, so validate the result by hand before relying on it.

        :raises Exception: the platform could not make the input file of this model
        """
    @overload
    def generate_xml_input(self, *, as_file: Literal[True]) -> File: ...
    @overload
    def generate_xml_input(self, *, as_file: bool = False) -> BytesIO | File: ...

class OpenModel(_Model):
    """An IDEA StatiCa RCS model built object by object, as the program's open model has them: materials, cross-sections, reinforced cross-sections with bars and stirrups, check members, check sections with their extremes, and member data. Then `generate_xml_input` makes the input file of an IdeaRcsAnalysis.

    The model checks no combination of values: whether the input describes a valid model depends on that combination, so validate models by hand before using them in an automated way. 
    """
    def __init__(self, *, project_data: ProjectData | None = None, code_settings: CodeSettings | None = None) -> None: ...
    def create_matconcrete_ec2(self, base_material: ConcreteMaterial, name: str | None = None, *, e_modulus: float = 32800, g_modulus: float = 13667, poisson: float = 0.2, unit_mass: float = 2500, specific_heat: float = 0.6, thermal_expansion: float = 1e-05, thermal_conductivity: float = 45, is_default: bool = False, order_in_code: int = 1, thermal_state: ThermalState | None = None, fck_28: float | None = None, stone_diameter: float = 0.016, cement_class: ConcCementClass = ..., aggregate_type: ConcAggregateType = ..., diagram_type: ConcDiagramType = ..., silica_fume: bool = False, plain_concrete_diagram: bool = False, dep_params: ConcDependentParams | None = None) -> MatConcreteEc2:
        """Create a concrete material (Eurocode 2) from the grade `base_material`.

        :param base_material: the grade to start from.
        :param name: name of the material (default: the grade's name).
        :param e_modulus: Young's modulus [MPa].
        :param g_modulus: shear modulus [MPa].
        :param poisson: Poisson's ratio [-].
        :param unit_mass: unit mass [kg/m3].
        :param specific_heat: specific heat capacity.
        :param thermal_expansion: thermal expansion [1/K].
        :param thermal_conductivity: thermal conductivity.
        :param is_default: whether the material is the default material of the code.
        :param order_in_code: order of the material in the code.
        :param thermal_state: thermal states (default: a new ThermalState).
        :param fck_28: characteristic compressive cylinder strength at 28 days [MPa] (default: the grade's).
        :param stone_diameter: aggregate size [m].
        :param cement_class: cement class.
        :param aggregate_type: aggregate type.
        :param diagram_type: stress-strain diagram of the ULS calculation.
        :param silica_fume: the concrete contains silica fume (EN 1992-2 only).
        :param plain_concrete_diagram: stress-strain diagram with a tension part.
        :param dep_params: dependent parameters (default: derived from fck by IDEA StatiCa RCS).
        """
    def create_matreinforcement_ec2(self, base_material: ReinforcementMaterial, name: str | None = None, *, e_modulus: float = 200000, g_modulus: float = 83333, poisson: float = 0.2, unit_mass: float = 7850, specific_heat: float = 0.6, thermal_expansion: float = 1e-05, thermal_conductivity: float = 45, is_default: bool = False, order_in_code: int = 1, thermal_state: ThermalState | None = None, bar_surface: BarSurface = ..., fyk: float | None = None, ftk_by_fyk: float | None = None, epsuk: float | None = None, ftk: float | None = None, class_: ReinfClass = ..., type_: ReinfType = ..., fabrication: ReinfFabrication = ..., diagram_type: ReinfDiagramType = ...) -> MatReinforcementEc2:
        """Create a reinforcement material (Eurocode 2) from the grade `base_material`.

        :param base_material: the grade to start from.
        :param name: name of the material (default: the grade's name).
        :param e_modulus: Young's modulus [MPa].
        :param g_modulus: shear modulus [MPa].
        :param poisson: Poisson's ratio [-].
        :param unit_mass: unit mass [kg/m3].
        :param specific_heat: specific heat capacity.
        :param thermal_expansion: thermal expansion [1/K].
        :param thermal_conductivity: thermal conductivity.
        :param is_default: whether the material is the default material of the code.
        :param order_in_code: order of the material in the code.
        :param thermal_state: thermal states (default: a new ThermalState).
        :param bar_surface: bar surface.
        :param fyk: characteristic yield strength [MPa] (default: the grade's).
        :param ftk_by_fyk: factor k = ftk / fyk [-] (default: the grade's).
        :param epsuk: characteristic strain at maximum load [1e-4] (default: the grade's).
        :param ftk: characteristic tensile strength [MPa] (default: k * fyk).
        :param class_: class of reinforcement.
        :param type_: type of reinforcement.
        :param fabrication: fabrication.
        :param diagram_type: material diagram.
        """
    def create_cross_section_parameter(self, cross_section_type: CrossSectionType, material: MatConcrete, name: str | None = None, **parameters: Any) -> CrossSectionParameter:
        """Create a cross-section of a parametric shape.

        :param cross_section_type: the shape.
        :param material: concrete material of the cross-section.
        :param name: name of the cross-section (default: empty).
        :param parameters: the shape's dimensions [m], named as IDEA StatiCa RCS names them:

            - O: D
            - RECT: Width, Height
            - TRAPEZOID: H, Bb, Bt
            - IGN: H, Bh, Bs, Ts, Th, Tw
            - IGH: H, Bh, Bs, Ts, Th, Tw, Bfh, Tfh
            - BEAM_SHAPE_I_HAUNCH_CHAMFER: Bbf, Hbf, Hbfh, Bw, H, Htfh, Htf, Btf, Bwh
            - TG, TGREV: Height, Width, TopFlangeWidth, WallWidth
            - TTFH, TTFHREV: Height, Width, TopFlangeWidth, WallWidth, TopFlangeHaunch
            - TCHAMFER_1: Height, Width, TopFlangeWidth, WallWidth, TopFlangeHaunch2, WallHaunch2
            - TCHAMFER_2: Height, Width, TopFlangeWidth, WallWidth, TopFlangeHaunch2, WallHaunch1, WallHaunch2
            - TWH, TWHREV: Height, Width, TopFlangeWidth, WallWidth, WallHaunch

            They are passed on unchecked.
        """
    def create_cross_section_component(self, name: str | None = None) -> CrossSectionComponent:
        """Create an empty cross-section, to which components are added with `create_component`.

        :param name: name of the cross-section (default: empty).
        """
    def create_reinforced_cross_section(self, cross_section: CrossSection, name: str | None = None) -> ReinforcedCrossSection:
        """Create a reinforced cross-section, to which bars and stirrups are added.

        :param cross_section: the cross-section it reinforces.
        :param name: name of the reinforced cross-section (default: R followed by its number).
        """
    def create_check_member1d(self, name: str | None = None) -> CheckMember1D:
        """Create a 1D check member.

        :param name: name of the member (default: M, a blank and its number).
        """
    def add_check_section(self, check_member: CheckMember, reinf_section: ReinforcedCrossSection, description: str | None = None) -> StandardCheckSection:
        """Add a section check on `check_member` with the reinforcement `reinf_section`; extremes are added on the returned section with `create_extreme`.

        :param check_member: the member checked.
        :param reinf_section: the reinforced cross-section checked.
        :param description: description of the section (default: S followed by its number).
        """
    def add_member_data_ec2(self, member: CheckMember, member_type: MemberType, two_way_slab_type: TwoWaySlabType, *, calculation_setup: CalculationSetup | None = None, coeff_kx_for_wmax: float | None = None, exposure_class_data: ExposureClassesDataEc2 | None = None, creep_coefficient: float | None = None, relative_humidity: float | None = None) -> None:
        """Add the member data (Eurocode 2) of `member`, after its check section.

        :param member: the check member.
        :param member_type: structural type of the member; it must suit the member's reinforced cross-section.
        :param two_way_slab_type: two-way slab type; it must suit that cross-section too.
        :param calculation_setup: the checks to run (default: capacity N-M(-M), shear, interaction, stress limitation, crack width and detailing).
        :param coeff_kx_for_wmax: Dutch national annex only: coefficient kx that increases the limited crack width (default 1.0).
        :param exposure_class_data: exposure classes (default: no corrosion).
        :param creep_coefficient: final value of the creep coefficient (default: calculated by IDEA StatiCa RCS).
        :param relative_humidity: relative humidity [%] (default 65).
        """

class _SectionPrototype(ABC):
    """Abstract base class of all section prototypes. """
    @abstractmethod
    def __init__(self) -> None: ...
    @property
    @abstractmethod
    def _type(self) -> CrossSectionType: ...
    @property
    @abstractmethod
    def _parameters(self) -> dict[str, Any]: ...

class SectionPrototype1D(_SectionPrototype):
    """Abstract base class of all 1D (beam-like) section prototypes. """
    @abstractmethod
    def __init__(self) -> None: ...
    @property
    @abstractmethod
    def _type(self) -> CrossSectionType: ...
    @property
    @abstractmethod
    def _parameters(self) -> dict[str, Any]: ...

class RectSection(SectionPrototype1D):
    """A rectangular section, its origin at the centroid of the rectangle: bars and stirrups are placed relative to its centre."""
    def __init__(self, width: float, height: float) -> None:
        """:param width: width of the rectangle [m].
        :param height: height of the rectangle [m].
        """
    @property
    def _type(self) -> CrossSectionType: ...
    @property
    def _parameters(self) -> dict[str, Any]: ...

class GeneralShape(SectionPrototype1D):
    """A section of any polygonal shape, with optional openings. Polygons are given open: the first vertex is not repeated at the end."""
    def __init__(self, outline: Sequence[Tuple[float, float]], *, openings: Sequence[Sequence[Tuple[float, float]]] | None = None) -> None:
        """:param outline: vertices (Y, Z) [m] of the outline, at least three.
        :param openings: openings, each a list of at least three vertices (Y, Z) [m].
        """
    @property
    def _type(self) -> CrossSectionType: ...
    @property
    def _parameters(self) -> dict[str, Any]: ...

class _SectionPrototype2D(_SectionPrototype):
    """Abstract base class of all 2D (plate-like) section prototypes. """
    @abstractmethod
    def __init__(self, thickness: float) -> None: ...
    @property
    @abstractmethod
    def _type(self) -> CrossSectionType: ...
    @property
    @abstractmethod
    def _parameters(self) -> dict[str, Any]: ...

class Member:
    """Base class of all member types. """
    def __init__(self, rcs: ReinforcedCrossSection, check_section: CheckSection) -> None: ...
    @property
    def bars(self) -> List[ReinforcedBar]:
        """The member's bars, in order of creation."""
    @property
    def stirrups(self) -> List[Stirrup]:
        """The member's stirrups, in order of creation."""
    @property
    def extremes(self) -> List[CheckSectionExtreme]:
        """The member's extremes, in order of creation."""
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

class Beam(Member):
    """Do not use this __init__ directly, but create the object by :meth:`Model.create_beam`."""

class CompressionMember(Member):
    """Do not use this __init__ directly, but create the object by :meth:`Model.create_compression_member`."""

class OneWaySlab(Member):
    """Do not use this __init__ directly, but create the object by :meth:`Model.create_one_way_slab`."""

class Model(_Model):
    """An IDEA StatiCa RCS model built from members: make the materials from a grade, a member from a section prototype and a concrete material, place bars and stirrups on the member and add its extremes, then make the input file with `generate_xml_input`.

    Example::

        model = Model()
        concrete = model.create_concrete_material(ConcreteMaterial.C12_15)
        steel = model.create_reinforcement_material(ReinforcementMaterial.B_400A)
        beam = model.create_beam(RectSection(0.5, 1.0), concrete)
        for coordinates in [(-0.101, -0.175), (0.101, -0.175), (0.101, 0.175), (-0.101, 0.175)]:
            beam.create_bar(coordinates, 0.016, steel)
        beam.create_extreme(frequent=LoadingSLS(ResultOfInternalForces(N=-100000, My=210000)),
                            fundamental=LoadingULS(ResultOfInternalForces(N=-99999, My=200000)))
        input_xml = model.generate_xml_input()

    The model gives no guarantee that the input describes a valid model: that depends on the combination of the values, so validate the result by hand. 
    """
    def __init__(self, *, project_data: ProjectData | None = None, code_settings: CodeSettings | None = None) -> None: ...
    def create_concrete_material(self, base_material: ConcreteMaterial, name: str | None = None, *, unit_mass: float = 2500, fck: float | None = None, stone_diameter: float = 0.016, cement_class: ConcCementClass = ..., aggregate_type: ConcAggregateType = ..., diagram_type: ConcDiagramType = ..., silica_fume: bool = False, plain_concrete_diagram: bool = False, dep_params: ConcDependentParams | None = None) -> MatConcreteEc2:
        """Create a concrete material from the grade `base_material`.

        :param base_material: the grade to start from.
        :param name: name of the material (default: the grade's name, such as "C30/37").
        :param unit_mass: unit mass [kg/m3].
        :param fck: characteristic cylinder strength at 28 days [MPa] (default: the grade's).
        :param stone_diameter: aggregate size [m].
        :param cement_class: cement class.
        :param aggregate_type: aggregate type.
        :param diagram_type: stress-strain diagram of the ULS calculation.
        :param silica_fume: the concrete contains silica fume.
        :param plain_concrete_diagram: stress-strain diagram with a tension part.
        :param dep_params: dependent parameters (default: derived from fck).
        """
    def create_reinforcement_material(self, base_material: ReinforcementMaterial, name: str | None = None, *, unit_mass: float = 7850, e_modulus: float = 200000, fyk: float | None = None, ftk_by_fyk: float | None = None, epsuk: float | None = None, type_: ReinfType = ..., bar_surface: BarSurface = ..., class_: ReinfClass = ..., fabrication: ReinfFabrication = ..., diagram_type: ReinfDiagramType = ...) -> MatReinforcementEc2:
        """Create a reinforcement material from the grade `base_material`.

        :param base_material: the grade to start from.
        :param name: name of the material (default: the grade's name, such as "B 500B").
        :param unit_mass: unit mass [kg/m3].
        :param e_modulus: Young's modulus [MPa].
        :param fyk: characteristic yield strength [MPa] (default: the grade's).
        :param ftk_by_fyk: ratio k = ftk / fyk [-] (default: the grade's); ftk is k * fyk.
        :param epsuk: characteristic strain at maximum load [1e-4], so 500 is 5 % (default: the grade's).
        :param type_: type of reinforcement.
        :param bar_surface: bar surface.
        :param class_: class of reinforcement.
        :param fabrication: fabrication.
        :param diagram_type: material diagram.
        """
    def _create_1d_section(self, member_type: MemberType, cs: SectionPrototype1D, material: MatConcrete, calculation_control: CalculationSetup | None = None, name: str | None = None, rcs_name: str | None = None, exposure_classes: ExposureClassesDataEc2 | None = None, coeff_kx: float | None = None, creep_coefficient: float | None = None, relative_humidity: float | None = None, *, design_member_name: str | None = None) -> Tuple[ReinforcedCrossSection, CheckSection]: ...
    def create_beam(self, cs: SectionPrototype1D, material: MatConcrete, *, calculation_control: CalculationSetup | None = None, name: str | None = None, rcs_name: str | None = None, design_member_name: str | None = None, exposure_classes: ExposureClassesDataEc2 | None = None, coeff_kx: float | None = None, creep_coefficient: float | None = None, relative_humidity: float | None = None) -> Beam:
        """Create a beam with the section `cs`.

        :param cs: the member's section.
        :param material: concrete material of the section.
        :param calculation_control: the checks to run (default: capacity N-M(-M), shear, interaction, stress limitation, crack width and detailing).
        :param name: name of the check section (default: S followed by its number).
        :param rcs_name: name of the reinforced cross-section (default: R followed by its number).
        :param design_member_name: name of the design member (default: M, a blank and its number).
        :param exposure_classes: exposure classes (default: no corrosion).
        :param coeff_kx: Dutch national annex only: coefficient kx (clause 7.3.1) that increases the limited crack width (default 1.0).
        :param creep_coefficient: final value of the creep coefficient (default: calculated by IDEA StatiCa RCS).
        :param relative_humidity: relative humidity [%] (default 65).

        A member that cannot be made leaves no part of itself in the model.
        """
    def create_compression_member(self, cs: SectionPrototype1D, material: MatConcrete, *, calculation_control: CalculationSetup | None = None, name: str | None = None, rcs_name: str | None = None, design_member_name: str | None = None, exposure_classes: ExposureClassesDataEc2 | None = None, coeff_kx: float | None = None, creep_coefficient: float | None = None, relative_humidity: float | None = None) -> CompressionMember:
        """Create a compression member with the section `cs`.

        :param cs: the member's section.
        :param material: concrete material of the section.
        :param calculation_control: the checks to run (default: capacity N-M(-M), shear, interaction, stress limitation, crack width and detailing).
        :param name: name of the check section (default: S followed by its number).
        :param rcs_name: name of the reinforced cross-section (default: R followed by its number).
        :param design_member_name: name of the design member (default: M, a blank and its number).
        :param exposure_classes: exposure classes (default: no corrosion).
        :param coeff_kx: Dutch national annex only: coefficient kx (clause 7.3.1) that increases the limited crack width (default 1.0).
        :param creep_coefficient: final value of the creep coefficient (default: calculated by IDEA StatiCa RCS).
        :param relative_humidity: relative humidity [%] (default 65).

        A member that cannot be made leaves no part of itself in the model.
        """
    def create_one_way_slab(self, cs: SectionPrototype1D, material: MatConcrete, *, calculation_control: CalculationSetup | None = None, name: str | None = None, rcs_name: str | None = None, design_member_name: str | None = None, exposure_classes: ExposureClassesDataEc2 | None = None, coeff_kx: float | None = None, creep_coefficient: float | None = None, relative_humidity: float | None = None) -> OneWaySlab:
        """Create a one-way slab with the section `cs`.

        :param cs: the member's section.
        :param material: concrete material of the section.
        :param calculation_control: the checks to run (default: capacity N-M(-M), shear, interaction, stress limitation, crack width and detailing).
        :param name: name of the check section (default: S followed by its number).
        :param rcs_name: name of the reinforced cross-section (default: R followed by its number).
        :param design_member_name: name of the design member (default: M, a blank and its number).
        :param exposure_classes: exposure classes (default: no corrosion).
        :param coeff_kx: Dutch national annex only: coefficient kx (clause 7.3.1) that increases the limited crack width (default 1.0).
        :param creep_coefficient: final value of the creep coefficient (default: calculated by IDEA StatiCa RCS).
        :param relative_humidity: relative humidity [%] (default 65).

        A member that cannot be made leaves no part of itself in the model.
        """

class IdeaRcsAnalysis(ExternalProgram):
    """IDEA StatiCa RCS run on a worker of the platform, from the input XML of a model (for example the file that `generate_xml_input` of a model gives). Run it with execute(timeout) and fetch the results with the getters.

    Example::

        analysis = IdeaRcsAnalysis(model.generate_xml_input(), return_rcs_file=True)
        analysis.execute(timeout=300)
        result_xml = analysis.get_output_file()
        rcs_file = analysis.get_idea_rcs_file()
    """
    def __init__(self, input_file: Union[BytesIO, File], *, return_result_xml: bool | None = None, return_rcs_file: bool | None = None) -> None:
        """:param input_file: the IDEA StatiCa RCS input XML, read when the job runs.
        :param return_result_xml: return the result XML (default True).
        :param return_rcs_file: return the IDEA StatiCa RCS project file (.ideaRcs) converted from the input (default False).
        """
    def _handle_execution_error(self, message: str) -> None: ...
    def _generate_job_content(self) -> _JobContent: ...
    @overload
    def get_output_file(self, *, as_file: Literal[False] = False) -> BytesIO | None:
        """The result XML of the last successful run, UTF-16 encoded: a BytesIO, or with `as_file` a new File (decoded piece by piece, never whole in memory).

        :raises ValueError: when the analysis was made with return_result_xml=False, or before a successful execute
        """
    @overload
    def get_output_file(self, *, as_file: Literal[True]) -> File | None: ...
    @overload
    def get_output_file(self, *, as_file: bool = False) -> BytesIO | File | None: ...
    @overload
    def get_idea_rcs_file(self, *, as_file: Literal[False] = False) -> BytesIO | None:
        """The IDEA StatiCa RCS project file (.ideaRcs) of the last successful run: a BytesIO, or with `as_file` a new File.

        :raises ValueError: when the analysis was made without return_rcs_file=True, or before a successful execute
        """
    @overload
    def get_idea_rcs_file(self, *, as_file: Literal[True]) -> File | None: ...
    @overload
    def get_idea_rcs_file(self, *, as_file: bool = False) -> BytesIO | File | None: ...

class OutputFileParser:
    """Reads a whole IDEA RCS result document into memory and gives the results of a section by its id. For very large result files use RcsOutputFileParser, which holds one section at a time.

    Example::

        parser = OutputFileParser(analysis.get_output_file())
        for section_id in parser.section_ids:
            print(parser.capacity_results(section_id))
    """
    def __init__(self, xml_file: StringIO) -> None:
        """:raises ParsingError: the document is not well-formed XML"""
    @property
    def section_ids(self) -> List[int]:
        """The ids of all sections, in document order."""
    @classmethod
    def _element_to_dict(cls, e: ET.Element) -> dict[str, Any]:
        """The element and its subtree as {tag: [children...]}, or {tag: text} for an element without children."""
    def raw_results(self) -> dict[str, Any]:
        """The whole document as nested mappings and lists of texts."""
    def _section_element(self, section_id: int) -> ET.Element: ...
    def capacity_results(self, section_id: int) -> List[Optional[Dict[str, Any]]]:
        """The results of this check kind per extreme of the section with id `section_id`.

        :raises ParsingError: no section has that id
        """
    def shear_results(self, section_id: int) -> List[Optional[Dict[str, Any]]]:
        """The results of this check kind per extreme of the section with id `section_id`.

        :raises ParsingError: no section has that id
        """
    def crack_width_results(self, section_id: int) -> List[Optional[Dict[str, Optional[Dict[str, Any]]]]]:
        """The results of this check kind per extreme of the section with id `section_id`.

        :raises ParsingError: no section has that id
        """
    def detailing_results(self, section_id: int) -> List[Optional[Dict[str, Optional[float]]]]:
        """The results of this check kind per extreme of the section with id `section_id`.

        :raises ParsingError: no section has that id
        """
    def stress_limitation_results(self, section_id: int) -> List[Optional[Dict[str, Optional[float]]]]:
        """The results of this check kind per extreme of the section with id `section_id`.

        :raises ParsingError: no section has that id
        """
    def fatigue_results(self, section_id: int) -> List[Optional[dict[str, Any]]]:
        """The results of this check kind per extreme of the section with id `section_id`.

        :raises ParsingError: no section has that id
        """

class RcsOutputFileParser:
    """Reads an IDEA RCS result document from a binary stream one section at a time, so that very large result files can be read: each section's subtree is released once the next section is asked for, so read a section's results inside the loop.

    Example::

        parser = RcsOutputFileParser(analysis.get_output_file())
        for section in parser.section_results():
            print(section.id_, section.extremes())
    """
    def __init__(self, xml_file: BinaryIO) -> None: ...
    def _reset_file(self) -> None: ...
    def section_result(self, id_: int) -> 'RcsOutputFileParser.SectionResult':
        """The first section whose id is `id_`; its subtree is kept.

        :raises ParsingError: no section has that id
        """
    def section_results(self) -> Iterator['RcsOutputFileParser.SectionResult']:
        """The sections in document order, read as they are asked for. A section holds its results only until the next one is asked for."""
    class SectionResult:
        """One section of an IDEA RCS result document, as the parsers hand it out; not made by apps."""
        def __init__(self, id_: int, element: ET.Element) -> None: ...
        @property
        def id_(self) -> int:
            """The section id."""
        def extremes(self) -> List[dict[str, Any]]:
            """All check results per extreme: one dictionary per extreme with the entries of `capacity`, `shear`, `torsion`, `interaction`, `crack_width`, `detailing`, `stress_limitation` and `fatigue`."""
        def _iter_extreme_results(self) -> Iterator[ET.Element]:
            """The extreme elements of the section, in document order."""
        def capacity(self) -> List[Optional[dict[str, Any]]]:
            """Capacity check per extreme: `Fu`, `Fu1`, `Fu2` (internal forces by component, or None), `CheckValue` and `Result`; None for an extreme without it."""
        def shear(self) -> List[Optional[dict[str, Any]]]:
            """Shear check per extreme: `Ved`, `Vrd`, `Vrdc`, `Vrdmax`, `Vrdr`, `Vrds`, `CheckValue` and `Result`; None for an extreme without it."""
        def torsion(self) -> List[Optional[dict[str, Any]]]:
            """Torsion check per extreme: `Ted`, `Trdc`, `Trdmax`, `Trds`, `Trd`, `CheckValue` and `Result`; None for an extreme without it."""
        def interaction(self) -> List[Optional[dict[str, Any]]]:
            """Interaction check per extreme: `Ned`, `Medy`, `Medz`, `Ved`, `Ted`, `CheckValue`, `CheckValueShearAndTorsion`, `CheckValueShearTorsionAndBending` and `Result`; None for an extreme without it."""
        def crack_width(self) -> List[Optional[dict[str, Any]]]:
            """Crack width per extreme: `short` and `long`, each with `N`, `My`, `Mz`, `W`, `Wlim`, `CheckValue` and `Result` (or None); None for an extreme without it."""
        def detailing(self) -> List[Optional[dict[str, Any]]]:
            """Detailing per extreme: `longitudinal`, `shear`, `CheckValue`, `CheckValueLongReinf`, `CheckValueShearReinf` and `Result`; None for an extreme without it."""
        def stress_limitation(self) -> List[Optional[dict[str, Any]]]:
            """Stress limitation per extreme: the stresses of each term (`short`, `long`) by check, and for each of the six stress limitation checks its `Stress`, `CheckValue` and `Result` per term; None for an extreme without it."""
        def fatigue(self) -> List[Optional[dict[str, Any]]]:
            """Fatigue per extreme: `fatigue` (`CheckValue`, `DecisionMethod`, `Result`) and `shear`, the shear checks made for the maximum (`max`) and minimum (`min`) internal forces; None for an extreme without it."""
