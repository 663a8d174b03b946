"""The rest of an app's frame model for the finite element program: every operation of the model's interfaces that
the main build path leaves out, each option of their enumerations, and the analysis with its result files, written
as the operations allow: numbers as int and as float, points as tuples and as lists, a factor mapping of any kind,
the optional arguments given and left out. The analysis runs on the platform's workers, so running it and reading
its results stand in a function that the checkers read and nothing calls."""
from io import BytesIO
from types import MappingProxyType
from typing import assert_type

from hadrel.core import File
from hadrel.external.axisvm import (AxisVMAnalysis, CircleArc, CrossSection, Domain, Line, LineSupport, Load,
                                    LoadCase, LoadCombination, Material, Member, Model, Node, Reference, Section)

model = Model()
catalog = [model.materials.add_from_catalog("C25/30", code) for code in Material.DesignCode]
concrete = model.materials.create_concrete_eurocode(e_x=33_000, nu_x=0.2, rho=2500, f_ck=30, gamma_c=1.5,
                                                    alpha_cc=1)
model.materials.create_concrete_eurocode(e_x=30e3, e_y=30_000, e_z=30e3, nu_x=0.2, nu_y=0.2, nu_z=0.25, alpha_x=1e-5,
                                         alpha_y=1e-5, alpha_z=1e-5, rho=2400.5, f_ck=25, gamma_c=1.5, alpha_cc=0.85,
                                         phi_t=2, material_code="C25/30", name="Concrete")
first_material: Material = model.materials[0]
material_name: str = concrete.name

n1, n2, n3, n4 = (model.nodes.create(0, 0, 0), model.nodes.create(5, 0, 0.0), model.nodes.create(5.5, 4, 0),
                  model.nodes.create(0, 4, 0))
coordinates: tuple[float, float, float] = (n1.x, n1.y, n1.z)
sections = [model.cross_sections.create_rectangular(0.3, 0.5, process=process) for process in CrossSection.Process]
model.cross_sections.create_rectangular(1, 2.5, name="Wall")
model.cross_sections.create_circular(0.25, name="Column")
cross_section_name: str = sections[0].name

straight = model.lines.create(n1, n2)
arc = model.lines.create(n2, n3, CircleArc((5, 2, 0), [0, 0, 1], 90))
model.lines.create(n3, n4, circle_arc=CircleArc([2.5, 4, 0.0], (0, 0, 1.5), 45.5))
closing = model.lines.create(n4, n1, None)
ends: tuple[Node, Node] = (straight.start_node, straight.end_node)
straight_line: Line = model.lines[0]

point = model.references.create_point(0, 0.5, 1)
vector = model.references.create_vector((0, 0, 0), [0, 0, 1])
axis = model.references.create_axis([0, 0, 0], (1.5, 0, 0))
plane = model.references.create_plane((0, 0, 0), (1, 0, 0), [0, 1, 0])
angle = model.references.create_angle(45)
model.references.create_angle(22.5)
references: list[Reference] = list(model.references)
reference_id: int = point.id

beam: Member = straight.define_as_beam(concrete, sections[0], sections[1], local_z_reference=vector)
model.lines.define_as_beam(arc, concrete, sections[2])
closing.define_as_beam(concrete, sections[3], local_z_reference=None)
closing.split_by_number(3)

domains = [model.domains.create([straight, arc, closing], surface_type=surface_type, thickness=0.2, material=concrete)
           for surface_type in Domain.SurfaceType]
slab = model.domains.create((straight, arc, closing), surface_type=Domain.SurfaceType.PLATE, thickness=1,
                            material=concrete)
for mesh_geometry in Domain.MeshGeometry:
    for mesh_type in Domain.MeshType:
        slab.generate_mesh(mesh_geometry, 0.5, mesh_type=mesh_type)
slab.generate_mesh(Domain.MeshGeometry.QUAD, 1, fit_to_point_loads=0.5, fit_to_line_loads=1, fit_to_surface_loads=0.25,
                   quad_mesh_quality=6)
model.domains.generate_mesh_on_domains(tuple(domains), Domain.MeshGeometry.MIXED, 0.75,
                                       mesh_type=Domain.MeshType.ADAPTIVE,
                                       fit_to_point_loads=1, fit_to_line_loads=0.5, fit_to_surface_loads=2,
                                       quad_mesh_quality=1)
slab.set_eccentricity(Domain.EccentricityType.CONSTANT, ecc_1=0.1)
slab.set_eccentricity(Domain.EccentricityType.ONE_WAY, ecc_1=0, ecc_2=0.25, p1=(0, 0, 0), p2=[5, 0, 0])
slab.set_eccentricity(Domain.EccentricityType.TWO_WAY, ecc_1=0.1, ecc_2=0.2, ecc_3=0.3, p1=[0, 0, 0], p2=(5, 0, 0),
                      p3=(0, 4, 0.0))
model.domains.set_eccentricity(slab, Domain.EccentricityType.TOP_ALIGNED)
model.domains.set_eccentricity(domains[0], Domain.EccentricityType.BOTTOM_ALIGNED, ecc_1=None, p1=None)

for non_linearity in LineSupport.NonLinearity:
    model.node_supports.create_relative_to_member(n3, stiffness_x=1, stiffness_y=2.5, stiffness_z=1e10,
                                                  stiffness_xx=0, stiffness_yy=1, stiffness_zz=1.5, resistance_x=1,
                                                  resistance_y=0.5, resistance_z=0, resistance_xx=1, resistance_yy=2,
                                                  resistance_zz=3.5, non_linearity_x=non_linearity,
                                                  non_linearity_y=non_linearity, non_linearity_z=non_linearity,
                                                  non_linearity_xx=non_linearity, non_linearity_yy=non_linearity,
                                                  non_linearity_zz=non_linearity)
    model.line_supports.create_on_member(beam, 1e6, 2.5e6, 1, non_linearity_x=non_linearity,
                                         non_linearity_y=non_linearity, non_linearity_z=non_linearity,
                                         resistance_fx=0, resistance_fy=1.5, resistance_fz=2)
model.node_supports.create_relative_to_member(n4)
supports = list(model.node_supports)

dead: LoadCase = model.load_cases.create("Dead")
live = model.load_cases.create(name="Live")
load_case_name: str = dead.name
for component in (Load.Axis.X, Load.Axis.Y, Load.Axis.Z):
    for distribution_type in Load.DistributionType:
        model.loads.create_domain_linear(live, slab, (-1, -2.5, -3), component=component, point_1=(0, 0, 0),
                                         point_2=[5, 0, 0], point_3=(0, 4.5, 0), distribution_type=distribution_type)
model.loads.create_domain_linear(dead, slab, [-1, -1, -1], component=Load.Axis.Z, point_1=[0, 0, 0],
                                 point_2=[1, 0, 0], point_3=[0, 1, 0], load_on_hole=True)
for surface_distribution in Load.SurfaceDistributionType:
    for system in Load.System:
        model.loads.create_domain_constant(live, slab, [0, 0, -2], distribution_type=surface_distribution,
                                           system=system)
loads: list[Load] = list(model.loads)

for combination_type in LoadCombination.Type:
    model.load_combinations.create(combination_type, {dead: 1.35, live: 1.5})
factors = MappingProxyType({dead: 1, live: 0.5})
frequent = model.load_combinations.create(LoadCombination.Type.SLS_2, factors, name="Frequent")
combination_name: str = frequent.name

cut: Section = model.sections.create([0, 2, 0], [5, 2, 0], [0, 1, 0])
model.sections.create((0, 1, 0), (5, 1.5, 0), (0, 1, 0), name="Cut 2")
section_name: str = cut.name
model.results.nodal_displacements((n1, n2), by_load_case=True)
model.results.nodal_support_forces()
model.results.nodal_support_forces([supports[0]], by_load_case=False)
model.results.line_forces()
model.results.line_forces((beam,), by_load_case=False)
model.results.section_surface_forces(None, [frequent])
model.results.section_surface_stresses([cut], (frequent,), chain_index=2)
print(len(model.materials), n1 in model.nodes, model.cross_sections[-1], len(model.lines), model.domains[0],
      model.line_supports[0], model.load_cases[1], model.load_combinations[0], model.sections[0], coordinates, ends,
      straight_line, references, reference_id, loads, axis, plane, angle, catalog, first_material, material_name,
      cross_section_name, load_case_name, combination_name, section_name)


def run_the_analysis(as_file: bool) -> None:
    analysis = AxisVMAnalysis(model, return_results=True, return_model=True, report_template=BytesIO(b"template"))
    AxisVMAnalysis(model, report_template=File.from_data(b"template"))
    AxisVMAnalysis(model, return_results=False, return_model=True, report_template=None)
    analysis.execute(timeout=600)
    results: dict[str, object] = analysis.get_results()
    assert_type(analysis.get_model_file(as_file=False), BytesIO | None)
    assert_type(analysis.get_model_file(as_file=True), File | None)
    assert_type(analysis.get_model_file(as_file=as_file), BytesIO | File | None)
    assert_type(analysis.get_result_file(as_file=False), BytesIO | None)
    assert_type(analysis.get_result_file(as_file=True), File | None)
    assert_type(analysis.get_result_file(as_file=as_file), BytesIO | File | None)
    print(results)
