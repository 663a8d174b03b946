"""The rest of an app's reinforced-concrete section check: the open model built object by object, every option of
the simplified model's members and materials, and each kind of the objects' settings, written as the operations
allow: numbers as int and as float, outlines as tuples and lists, the optional arguments given and left out. The
check runs on the platform's workers, so running it stands in a function that the checkers read and nothing
calls."""
import datetime
from io import BytesIO
from typing import assert_type

from hadrel.core import File
from hadrel.external.idea_rcs import (Beam, CompressionMember, GeneralShape, IdeaRcsAnalysis, Model, OneWaySlab,
                                      OpenModel, RectSection, SectionPrototype1D)
from hadrel.external.idea_rcs.objects import (BarSurface, CalculationSetup, CheckSectionExtreme, CodeSettings,
                                              ConcAggregateType, ConcCementClass, ConcDependentParams,
                                              ConcDiagramType, ConcreteMaterial, CrossSectionType,
                                              EvaluationInteractionDiagram, ExposureClassEc2Carbonation,
                                              ExposureClassEc2ChemicalAttack, ExposureClassEc2Chlorides,
                                              ExposureClassEc2ChloridesFromSea, ExposureClassEc2FreezeAttack,
                                              ExposureClassesDataEc2, FatigueLoading, LoadingSLS, LoadingULS,
                                              MatConcreteEc2, MatReinforcementEc2, MemberType, NationalAnnex,
                                              NoResistanceConcreteTension1d, ProjectData, ReinfClass,
                                              ReinfDiagramType, ReinfFabrication, ReinforcementMaterial, ReinfType,
                                              ResultOfInternalForces, StandardCheckSectionExtreme, ThermalState,
                                              ThermalStateType, TwoWaySlabType, TypeSLSCalculation)

projects = [ProjectData(national_annex=annex, fatigue_check=True, name="Bridge", number="12", description="Deck",
                        author="Engineer", date=datetime.date(2026, 1, 1), design_working_life=100)
            for annex in NationalAnnex]
settings = [CodeSettings(evaluation_interaction_diagram=diagram, theta=45, theta_min=21.8, theta_max=45,
                         n_cycles_fatigue=2e6, no_resistance_concrete_tension_1d=tension, type_sls_calculation=sls)
            for diagram, tension, sls in zip(EvaluationInteractionDiagram, NoResistanceConcreteTension1d,
                                             TypeSLSCalculation)]
thermal_states = [ThermalState(expansion=state, conductivity=state, specific_heat=state, stress_strain=state,
                               strain=state) for state in ThermalStateType]
dependent = ConcDependentParams(33_000, 0.002, 0.002, 0.00175, 0.0035, 0.0035, 0.0035, 2.9, 2, 3.8, 2, 38)
setup = CalculationSetup(uls_response=True, uls_diagram=True, uls_shear=False, uls_torsion=None, uls_interaction=True,
                         sls_crack=True, sls_stress_limitation=False, sls_stiffnesses=True, detailing=True,
                         m_n_kappa_diagram=False, fatigue=True, cross_section_characteristics=True)
exposures = [ExposureClassesDataEc2(carbonation=carbonation, chlorides=chlorides, chlorides_from_sea=from_sea,
                                    freeze_attack=freeze, chemical_attack=chemical)
             for carbonation, chlorides, from_sea, freeze, chemical in zip(
                 ExposureClassEc2Carbonation, ExposureClassEc2Chlorides, ExposureClassEc2ChloridesFromSea,
                 ExposureClassEc2FreezeAttack, ExposureClassEc2ChemicalAttack)]
ExposureClassesDataEc2()
uls = LoadingULS(ResultOfInternalForces(-100, 1, 2.5, 0, 10, 0), ResultOfInternalForces(N=-110),
                 ResultOfInternalForces(), ResultOfInternalForces(My=5), ResultOfInternalForces(Mz=1.5))
sls = LoadingSLS(ResultOfInternalForces(N=-50, Qy=1, Qz=2, Mx=0.5, My=5, Mz=0), ResultOfInternalForces(My=0.5))
extreme: CheckSectionExtreme = StandardCheckSectionExtreme(accidental=uls, frequent=sls, fundamental=uls,
                                                           characteristic=sls, quasi_permanent=sls,
                                                           fatigue=FatigueLoading(uls, uls), description="All")
StandardCheckSectionExtreme(description="Empty")

open_model = OpenModel(project_data=projects[0], code_settings=settings[0])
OpenModel()
concretes: list[MatConcreteEc2] = [open_model.create_matconcrete_ec2(grade) for grade in ConcreteMaterial]
concrete = open_model.create_matconcrete_ec2(
    ConcreteMaterial.C30_37, "Deck concrete", e_modulus=33_000.5, g_modulus=13_750, poisson=0.2, unit_mass=2500,
    specific_heat=0.6, thermal_expansion=1e-5, thermal_conductivity=45, is_default=True, order_in_code=2,
    thermal_state=thermal_states[1], fck_28=30, stone_diameter=0.02, cement_class=ConcCementClass.N,
    aggregate_type=ConcAggregateType.BASALT, diagram_type=ConcDiagramType.PARABOLIC, silica_fume=True,
    plain_concrete_diagram=True, dep_params=dependent)
for cement_class, aggregate_type, concrete_diagram in zip(ConcCementClass, ConcAggregateType, ConcDiagramType):
    open_model.create_matconcrete_ec2(ConcreteMaterial.C20_25, cement_class=cement_class,
                                      aggregate_type=aggregate_type, diagram_type=concrete_diagram)
rebars: list[MatReinforcementEc2] = [open_model.create_matreinforcement_ec2(grade) for grade in ReinforcementMaterial]
rebar = open_model.create_matreinforcement_ec2(
    ReinforcementMaterial.B_500B, "Rebar", e_modulus=200_000, g_modulus=83_333.5, poisson=0.3, unit_mass=7850,
    specific_heat=0.6, thermal_expansion=1.2e-5, thermal_conductivity=50, is_default=False, order_in_code=1,
    thermal_state=ThermalState(), bar_surface=BarSurface.SMOOTH, fyk=500, ftk_by_fyk=1.08, epsuk=0.025, ftk=540,
    class_=ReinfClass.B, type_=ReinfType.BARS, fabrication=ReinfFabrication.COLD_WORKED,
    diagram_type=ReinfDiagramType.BILINEAR_INCLINED)
for reinf_class, reinf_type, fabrication, reinf_diagram in zip(ReinfClass, ReinfType, ReinfFabrication,
                                                               ReinfDiagramType):
    open_model.create_matreinforcement_ec2(ReinforcementMaterial.B_400A, class_=reinf_class, type_=reinf_type,
                                           fabrication=fabrication, diagram_type=reinf_diagram)
for bar_surface in BarSurface:
    open_model.create_matreinforcement_ec2(ReinforcementMaterial.B_600C, bar_surface=bar_surface)

rectangle = open_model.create_cross_section_parameter(CrossSectionType.RECT, concrete, "R", Width=0.5, Height=1)
open_model.create_cross_section_parameter(CrossSectionType.RECT, concrete, Width=0.3, Height=0.6)
component = open_model.create_cross_section_component("Deck")
component.create_component(((0, 0), (2, 0), (2, 0.25), (0.0, 0.25)), concrete,
                           openings=[[(0.5, 0.1), (1, 0.1), (0.75, 0.2)]])
component.create_component([(0, 0.25), (0.5, 0.25), (0.5, 1)], concretes[0], openings=None)
open_model.create_cross_section_component()
reinforced = open_model.create_reinforced_cross_section(rectangle, "RCS")
open_model.create_reinforced_cross_section(component)
reinforced.create_bar((0.05, 0.05), 0.016, rebar)
reinforced.create_bar((-0.2, 0.45), 0.02, rebars[0])
reinforced.create_bar_layer(origin=(0.05, 0.95), diameter=0.012, material=rebar, number_of_bars=3, delta_y=0.2)
reinforced.create_bar_layer(origin=(0, 0.9), diameter=0.01, material=rebar, number_of_bars=2, delta_z=-0.1)
reinforced.create_stirrup([(0.03, 0.03), ((0.47, 0.03), (0.4, 0.01)), (0.47, 0.97), (0.03, 0.97)], 0.008, rebar,
                          0.2, True, False, 4, 0.3)
reinforced.create_stirrup(((0.03, 0.03), (0.47, 0.03), (0.47, 0.97)), 0.01, rebar, 0.15, shear_check=None,
                          torsion_check=True, mandrel_diameter_factor=2.5, anchorage_length=0)
member = open_model.create_check_member1d("Member 1")
open_model.create_check_member1d()
check_section = open_model.add_check_section(member, reinforced, "Mid span")
open_model.add_check_section(member, reinforced)
check_section.create_extreme(description="ULS", accidental=uls, fatigue=FatigueLoading(uls, uls), frequent=sls,
                             fundamental=uls, characteristic=sls, quasi_permanent=sls)
check_section.create_extreme()
for member_type, slab_type in zip(MemberType, (*TwoWaySlabType, TwoWaySlabType.SLAB, TwoWaySlabType.SLAB,
                                               TwoWaySlabType.SLAB)):
    open_model.add_member_data_ec2(member, member_type, slab_type)
open_model.add_member_data_ec2(member, MemberType.BEAM, TwoWaySlabType.SLAB, calculation_setup=setup,
                               coeff_kx_for_wmax=1, exposure_class_data=exposures[0], creep_coefficient=2.5,
                               relative_humidity=80)
print(len(reinforced.bars), len(reinforced.stirrups), check_section.extremes, extreme)

model = Model(project_data=projects[-1], code_settings=settings[-1])
for cement_class, aggregate_type, concrete_diagram in zip(ConcCementClass, ConcAggregateType, ConcDiagramType):
    model.create_concrete_material(ConcreteMaterial.C45_55, "C45", unit_mass=2450.5, fck=45, stone_diameter=0.032,
                                   cement_class=cement_class, aggregate_type=aggregate_type,
                                   diagram_type=concrete_diagram, silica_fume=False, plain_concrete_diagram=True,
                                   dep_params=dependent)
simple_concrete = model.create_concrete_material(ConcreteMaterial.C25_30)
for reinf_class, reinf_type, fabrication, reinf_diagram, bar_surface in zip(
        ReinfClass, ReinfType, ReinfFabrication, ReinfDiagramType, BarSurface):
    model.create_reinforcement_material(ReinforcementMaterial.B_550B, "B550", unit_mass=7850, e_modulus=210_000.5,
                                        fyk=550, ftk_by_fyk=1.1, epsuk=0.05, type_=reinf_type,
                                        bar_surface=bar_surface, class_=reinf_class, fabrication=fabrication,
                                        diagram_type=reinf_diagram)
simple_rebar = model.create_reinforcement_material(ReinforcementMaterial.B_500A)
prototypes: tuple[SectionPrototype1D, ...] = (RectSection(0.3, 0.5), RectSection(width=1, height=0.25),
                                              GeneralShape([(0, 0), (1, 0), (1, 1)]),
                                              GeneralShape(((0, 0), (1, 0.5), (0, 1)), openings=None))
members: list[Beam | CompressionMember | OneWaySlab] = []
for prototype, exposure in zip(prototypes, exposures):
    members.append(model.create_beam(prototype, simple_concrete, calculation_control=setup, name="B", rcs_name="RCS",
                                     design_member_name="Beam", exposure_classes=exposure, coeff_kx=0.5,
                                     creep_coefficient=2, relative_humidity=65.5))
    members.append(model.create_compression_member(prototype, simple_concrete, calculation_control=setup,
                                                   name="C", rcs_name="RCS", design_member_name="Column",
                                                   exposure_classes=exposure, coeff_kx=1, creep_coefficient=1.5,
                                                   relative_humidity=50))
    members.append(model.create_one_way_slab(prototype, simple_concrete, calculation_control=None, name="S",
                                             rcs_name=None, design_member_name=None, exposure_classes=None,
                                             coeff_kx=None, creep_coefficient=None, relative_humidity=None))
for simple_member in members:
    simple_member.create_bar((0.05, 0.05), 0.016, simple_rebar)
    simple_member.create_stirrup(((0.03, 0.03), (0.27, 0.03), (0.27, 0.47)), 0.008, simple_rebar, 0.2, True, True,
                                 4, 0.25)
    simple_member.create_extreme(description="SLS", frequent=sls, characteristic=sls, quasi_permanent=sls)


def run_the_open_model_check() -> None:
    stream: BytesIO = open_model.generate_xml_input()
    file: File = open_model.generate_xml_input(as_file=True)
    either = assert_type(model.generate_xml_input(as_file=bool(stream)), BytesIO | File)
    analysis = IdeaRcsAnalysis(file, return_result_xml=False, return_rcs_file=True)
    analysis.execute(timeout=300)
    rcs_stream: BytesIO | None = analysis.get_idea_rcs_file()
    rcs_file: File | None = analysis.get_idea_rcs_file(as_file=True)
    output: BytesIO | File | None = analysis.get_output_file(as_file=bool(rcs_stream))
    print(either, rcs_file, output)
