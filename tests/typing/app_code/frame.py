"""An app's frame model for a finite-element program, built through the model's interfaces as they allow: numbers
as int and as float, tuples where any sequence is taken, the optional arguments given and left out. The analysis
runs on the platform's workers, so running it stands in a function that the checkers read and nothing calls."""
from io import BytesIO

from hadrel.core import File
from hadrel.external.axisvm import AxisVMAnalysis, CircleArc, CrossSection, Domain, LoadCombination, Material, Model

model = Model()
concrete = model.materials.add_from_catalog("C30/37", Material.DesignCode.EURO_CODE)
n1, n2, n3, n4 = (model.nodes.create(0, 0, 0), model.nodes.create(6.5, 0, 0), model.nodes.create(6.5, 4, 0),
                  model.nodes.create(0, 4, 0.0))
rectangle = model.cross_sections.create_rectangular(0.3, 0.6, process=CrossSection.Process.OTHER, name="R300x600")
circle = model.cross_sections.create_circular(0.4)
l1, l2, l3, l4 = (model.lines.create(n1, n2), model.lines.create(n2, n3), model.lines.create(n3, n4),
                  model.lines.create(n4, n1))
upwards = model.references.create_vector((0, 0, 0), (0, 0, 1.5))
beam = model.lines.define_as_beam(l1, concrete, rectangle, circle, local_z_reference=upwards)
l2.define_as_beam(concrete, circle)
model.lines.split_by_number(l3, 2)
slab = model.domains.create((l1, l2, l3, l4), surface_type=Domain.SurfaceType.PLATE, thickness=0.25, material=concrete)
model.domains.generate_mesh_on_domains([slab], Domain.MeshGeometry.QUAD, 0.5, mesh_type=Domain.MeshType.UNIFORM)
support = model.node_supports.create_relative_to_member(n1, stiffness_x=1e10, stiffness_y=1e10, stiffness_z=1e10)
model.line_supports.create_on_member(beam, 1e6, 1e6, 1e7)
dead = model.load_cases.create("Dead")
live = model.load_cases.create()
model.loads.create_domain_constant(dead, slab, (0, 0, -5.5))
model.loads.create_domain_self_weight(dead, slab)
model.loads.create_beam_self_weight(dead, beam)
combination = model.load_combinations.create(LoadCombination.Type.OTHER, {dead: 1.35, live: 1}, name="ULS")
section = model.sections.create((0, 2, 0), (6.5, 2.0, 0), (0, 1, 0), name="Cut")
model.results.nodal_displacements([n3], by_load_case=False)
model.results.nodal_displacements()
model.results.nodal_support_forces((support,))
model.results.line_forces([beam], by_load_case=True)
model.results.section_surface_forces([section], (combination,), 2)
model.results.section_surface_stresses(None, [combination])
model.references.create_point(0, 0.5, 10)
model.references.create_axis((0, 0, 0), (0, 0, 1))
model.references.create_plane((0, 0, 0), (1, 0, 0), (0, 1.5, 0))
model.references.create_angle(45)
print(CircleArc, n1.x, l1.start_node)


def run_the_analysis() -> None:
    analysis = AxisVMAnalysis(model, return_results=True, return_model=True, report_template=BytesIO(b"template"))
    AxisVMAnalysis(model, report_template=File.from_data(b"template"))
    AxisVMAnalysis(model)
    analysis.execute(timeout=600)
    model_file: File | None = analysis.get_model_file(as_file=True)
    result: BytesIO | None = analysis.get_result_file()
    print(analysis.get_results(), model_file, result)
