"""The rest of an app's structural model for the frame analysis program: every factory of the model that the main
build path leaves out, each kind of option of the model's objects, the model's settings and its stores, written as
the operations allow: numbers as int and as float, tuples and lists where any sequence is taken, the optional
arguments given and left out. Reading results needs the program's output, so it stands in a function that the
checkers read and nothing calls."""
from io import BytesIO

from hadrel.core import File
from hadrel.external.scia.object import (ArbitraryProfile, ArbitraryProfileSpan, AveragingStrip, Concrete,
                                         FreeLoad, FreeSurfaceLoad, GeneralCrossSectionElement, HingeOnBeam,
                                         HingeOnPlane, LibraryCrossSection, LineForceSurface, LineMomentOnBeam,
                                         LineMomentOnPlane, LineSupportLine, LineSupportSurface, LoadCase,
                                         LoadCombination, LoadGroup, Material, MeshSetup, NonLinearFunction,
                                         NonLinearLoadCombination, Plane, PointLoad, PointMomentNode, PointSupport,
                                         PointSupportLine, ProjectData, SectionOnPlane, SolverSetup, Subsoil,
                                         ThermalLoad)
from hadrel.external.scia.scia import CalcSetting, Model, OutputFileParser, ResultType, SciaAnalysis

model = Model(mesh_setup=MeshSetup(average_1d=0.5, average_2d=1, division_2d_1d=20),
              solver_setup=SolverSetup(neglect_shear_force_deformation=True, bending_theory="mindlin",
                                       solver_type="direct", number_of_sections=10, reinforcement_coefficient=1.5),
              project_data=ProjectData(name="Hall", part="Roof", description="Steel roof", author="Engineer",
                                       date="2026-01-01"))
Model(mesh_setup=MeshSetup(), solver_setup=SolverSetup(bending_theory="kirchhoff", solver_type="iterative",
                                                       number_of_sections=2.5),
      project_data=ProjectData())
SolverSetup(bending_theory="", solver_type="")  # an empty text is written as it is
Model()
steel = Material(1, "S355")
concrete = Material(2, "C30/37")
for part in Concrete.ECPart:
    model.update_concrete_material(1, "C30/37", part)
model.update_concrete_material(2, "C35/45", Concrete.ECPart.GENERAL, 1e-5, 2500, 2600.5, 34_000, 0.2, 14_000.5, 0.15,
                               880, 1.6, fck=35)
model.update_concrete_material(3, "C20/25", Concrete.ECPart.BRIDGES, unit_mass=2400, fck=20.5)

functions = [model.create_nonlinear_function(f"F{index}", function_type, support, support, [(0, 0), (0.5, 10.5)])
             for index, (function_type, support) in enumerate(zip(NonLinearFunction.Type, NonLinearFunction.Support))]
model.create_subsoil("Clay", stiffness=20_000.5, c1z=Subsoil.C1z.FLEXIBLE, water_air_in_clay_subgrade=False,
                     specific_weight=18, fi=27.5, sigma_oc=100, c=5, cu=25.5)
model.create_subsoil("Rock", stiffness=1e6)
plain = model.create_orthotropy("Plain", concrete, 1)
model.create_orthotropy("Full", concrete, 0.3, 1, 2, 3, 4, 5, 6, 7.5, 8, 9, 10, 0.1, 0.2)

rectangle = model.create_rectangular_cross_section("R", steel, 0.2, 0.4)
libraries = [model.create_library_cross_section(section, "SHS30/30/2.0", steel)
             for section in LibraryCrossSection.Section]
model.create_library_cross_section(LibraryCrossSection.Section.I, "HEA200", steel, name="Column")
model.create_numerical_cross_section("N", steel, A=1, Ay=0.5, Az=0.5, AL=1, AD=1, cYUCS=0, cZUCS=0.1, alpha=0,
                                     Iy=1e-4, Iz=2, Wely=1, Welz=1, Wply=1, Wplz=1, Mply_plus=1, Mply_min=1,
                                     Mplz_plus=1, Mplz_min=1.5, dy=0, dz=0, It=1, Iw=1, beta_y=1, beta_z=0.5)
model.create_numerical_cross_section("Empty", concrete)
outline = model.create_general_cross_section_element("Outline", GeneralCrossSectionElement.Type.POLYGON,
                                                     ((0, 0), (1, 0), (1, 0.5), (0.0, 0.5)), material=concrete)
hole = model.create_general_cross_section_element("Hole", GeneralCrossSectionElement.Type.OPENING,
                                                  [(0.25, 0.1), (0.75, 0.1), (0.5, 0.4)])
model.create_general_cross_section((outline, hole), name="Box")
model.create_general_cross_section([outline])

n1, n2, n3, n4 = (model.create_node("N1", 0, 0, 0), model.create_node("N2", 6.5, 0, 0),
                  model.create_node("N3", 6.5, 4, 0), model.create_node("N4", 0.0, 4, 3.5))
beam = model.create_beam(n1, n2, rectangle)
column = model.create_beam(n2, n3, libraries[0], name="C1", ez=0, lcs_rotation=0.5)
spans = [model.create_arbitrary_profile_span(length, type_of_css, rectangle, libraries[1], alignment)
         for length, type_of_css, alignment in zip((1, 0.5, 2.5), ArbitraryProfileSpan.TypeOfCss,
                                                   ArbitraryProfileSpan.Alignment)]
for profile_c_def in ArbitraryProfile.CDef:
    model.create_arbitrary_profile(f"AP {profile_c_def.name}", beam, profile_c_def, rectangle, spans)
model.create_arbitrary_profile("AP tuple", column, ArbitraryProfile.CDef.RELATIVE, rectangle, tuple(spans[:1]))
for position in HingeOnBeam.Position:
    model.create_hinge_on_beam(column, position, freedom_uy=HingeOnBeam.Freedom.RIGID,
                               freedom_uz=HingeOnBeam.Freedom.FLEXIBLE, freedom_fix=HingeOnBeam.Freedom.FREE,
                               freedom_fiy=HingeOnBeam.Freedom.RIGID, freedom_fiz=HingeOnBeam.Freedom.FLEXIBLE,
                               stiffness_uz=1.5, stiffness_fix=1, stiffness_fiy=0, stiffness_fiz=2.5)

planes = [model.create_plane([n1, n2, n3, n4], 0.25, material=concrete, plane_type=plane_type, fem_model=fem_model,
                               orthotropy=plain)
          for plane_type, fem_model in zip(Plane.Type, (*Plane.FEMModel, Plane.FEMModel.ISOTROPIC))]
plane = planes[0]
model.create_circular_plane(n1, 2, 0.2, material=concrete)
model.create_circular_plane(n4, 1.5, 1, material=steel, axis=(0, 0, 1.5), name="Disk", plane_type=Plane.Type.SHELL,
                            internal_nodes=(n2,), swap_orientation=True, lcs_rotation=90,
                            fem_model=Plane.FEMModel.ISOTROPIC)
model.create_open_slab("Opening", plane, (n1, n2, n3))
model.create_open_slab("Opening 2", plane, [n1, n3, n4])
edge = model.create_internal_edge(plane, n1, n3)
model.create_selection("Everything", [n1, beam, plane])
model.create_selection("Nodes", (n2, n3))
model.create_selection("Generated", (node for node in (n1, n4)))

for hinge_freedom in HingeOnPlane.Freedom:
    model.create_hinge_on_plane(edge, ux=hinge_freedom, uy=hinge_freedom, uz=hinge_freedom, fix=hinge_freedom,
                                stiffness_ux=1,
                                stiffness_uy=2.5, stiffness_uz=0, stiffness_fix=1.5)
for hinge_c_def, hinge_origin in zip(HingeOnPlane.CDef, HingeOnPlane.Origin):
    model.create_hinge_on_plane((plane, 1), name="Edge hinge", c_def=hinge_c_def, position_x1=0, position_x2=0.5,
                                origin=hinge_origin)
# A support on a plane's edge takes no non-linear function, so it is never non-linear.
for edge_freedom in (freedom for freedom in LineSupportSurface.Freedom
                     if freedom is not LineSupportSurface.Freedom.NONLINEAR):
    model.create_line_support_on_plane((plane, 2), x=edge_freedom, y=edge_freedom, z=edge_freedom, stiffness_x=1e6,
                                       stiffness_y=1, stiffness_z=2.5)
for edge_rotation in (LineSupportSurface.Freedom.FREE, LineSupportSurface.Freedom.RIGID,
                      LineSupportSurface.Freedom.FLEXIBLE):
    model.create_line_support_on_plane(edge, rx=edge_rotation, ry=edge_rotation, rz=edge_rotation, stiffness_rx=0,
                                       stiffness_ry=1, stiffness_rz=1.5)
for support_c_sys, support_c_def, support_origin in zip(LineSupportSurface.CSys, LineSupportSurface.CDef,
                                                        LineSupportSurface.Origin):
    model.create_line_support_on_plane(edge, name="Edge support", c_sys=support_c_sys, c_def=support_c_def,
                                       position_x1=0.25, position_x2=1, origin=support_origin)

permanent = model.create_load_group("G", LoadGroup.LoadOption.PERMANENT)
for relation in LoadGroup.RelationOption:
    for load_type in LoadGroup.LoadTypeOption:
        model.create_load_group(f"Q {relation.name} {load_type.name}", LoadGroup.LoadOption.VARIABLE, relation,
                                load_type)
model.create_load_group("A", LoadGroup.LoadOption.ACCIDENTAL)
model.create_load_group("E", LoadGroup.LoadOption.SEISMIC, LoadGroup.RelationOption.EXCLUSIVE)
model.create_load_group("E2", LoadGroup.LoadOption.SEISMIC, relation=LoadGroup.RelationOption.TOGETHER)
variable = model.create_load_group("Q", LoadGroup.LoadOption.VARIABLE, LoadGroup.RelationOption.STANDARD,
                                   LoadGroup.LoadTypeOption.CAT_B)
dead = model.create_permanent_load_case("LC1", "dead", permanent, LoadCase.PermanentLoadType.SELF_WEIGHT)
for direction in LoadCase.Direction:
    model.create_permanent_load_case(f"Dead {direction.name}", "", permanent, LoadCase.PermanentLoadType.STANDARD,
                                     direction)
model.create_permanent_load_case("Effect", "", permanent, LoadCase.PermanentLoadType.PRIMARY_EFFECT,
                                 primary_effect=dead)
live = model.create_variable_load_case("LC2", "live", variable, LoadCase.VariableLoadType.STATIC,
                                       LoadCase.Specification.STANDARD, LoadCase.Duration.LONG)
for load_kind in LoadCase.Specification:
    for duration in LoadCase.Duration:
        model.create_variable_load_case(f"Q {load_kind.name} {duration.name}", "", variable,
                                        LoadCase.VariableLoadType.STATIC, load_kind, duration)
model.create_variable_load_case("Q effect", "", variable, LoadCase.VariableLoadType.PRIMARY_EFFECT,
                                primary_effect=live)
combinations = [model.create_load_combination(f"C {load_type.name}", load_type, {dead: 1.35, live: 1})
                for load_type in LoadCombination.Type]
nonlinear = [model.create_nonlinear_load_combination(load_type, {dead: 1, live: 1.5}, name="NL", description="NL")
             for load_type in NonLinearLoadCombination.Type]
model.create_nonlinear_load_combination(NonLinearLoadCombination.Type.ULTIMATE, {dead: 1})
model.create_result_class("All", combinations, nonlinear)
model.create_result_class("Nonlinear", nonlinear_combinations=tuple(nonlinear))

for edge_load_direction in LineForceSurface.Direction:
    model.create_line_load_on_plane(edge, -1, load_case=live, direction=edge_load_direction)
# A projected edge load is given in global axes; one along the edge's length may use either.
for location, edge_c_sys, edge_c_def, edge_origin in zip(LineForceSurface.Location,
                                                         (LineForceSurface.CSys.LOCAL, LineForceSurface.CSys.GLOBAL),
                                                         LineForceSurface.CDef, LineForceSurface.Origin):
    model.create_line_load_on_plane((plane, 3), -1.5, -2, load_case=dead, name="Edge load", location=location,
                                    c_sys=edge_c_sys, c_def=edge_c_def, position_x1=0, position_x2=0.5,
                                    origin=edge_origin)
for plane_moment_direction in LineMomentOnPlane.Direction:
    model.create_line_moment_on_plane(edge, 1, load_case=live, direction=plane_moment_direction)
for plane_moment_c_def, plane_moment_origin in zip(LineMomentOnPlane.CDef, LineMomentOnPlane.Origin):
    model.create_line_moment_on_plane((plane, 4), 1.5, 2, load_case=dead, name="Edge moment", c_def=plane_moment_c_def,
                                      position_x1=0.0, position_x2=1, origin=plane_moment_origin)
model.create_thermal_surface_load("T1", live, plane, 10)
model.create_thermal_surface_load("T2", live, plane, top_delta=5.5, bottom_delta=-5)

RIGID, FLEXIBLE = PointSupport.Freedom.RIGID, PointSupport.Freedom.FLEXIBLE
for spring_type, point_support_c_sys in zip(PointSupport.Type, (*PointSupport.CSys, PointSupport.CSys.GLOBAL)):
    model.create_point_support(f"S {spring_type.name}", n2, spring_type,
                               (FLEXIBLE, FLEXIBLE, FLEXIBLE, FLEXIBLE, FLEXIBLE, FLEXIBLE), (1e6, 1e6, 1, 0, 0, 2.5),
                               point_support_c_sys)
model.create_point_support("S default size", n3, PointSupport.Type.STANDARD, (RIGID, RIGID, RIGID, RIGID, RIGID, RIGID),
                           (0, 0, 0, 0, 0, 0), PointSupport.CSys.LOCAL, 1, angle=(0, 90, 0.5))
for on_beam_freedom in PointSupportLine.Freedom:
    model.create_point_support_on_beam(beam, x=on_beam_freedom, y=on_beam_freedom, z=on_beam_freedom,
                                       rx=on_beam_freedom, ry=on_beam_freedom, rz=on_beam_freedom,
                                       stiffness_x=1, stiffness_y=1.5, stiffness_z=0, stiffness_rx=1, stiffness_ry=1,
                                       stiffness_rz=1)
for on_beam_c_sys, on_beam_c_def, on_beam_origin in zip(PointSupportLine.CSys, PointSupportLine.CDef,
                                                        PointSupportLine.Origin):
    model.create_point_support_on_beam(beam, name="Beam support", default_size=0.2, c_sys=on_beam_c_sys,
                                       c_def=on_beam_c_def,
                                       position_x=0.5, origin=on_beam_origin, repeat=2, delta_x=1)
model.create_point_support_on_beam(column)
for beam_freedom in LineSupportLine.Freedom:
    function = functions[0] if beam_freedom is LineSupportLine.Freedom.NONLINEAR else None
    model.create_line_support_on_beam(beam, x=beam_freedom, y=beam_freedom, z=beam_freedom, stiffness_x=1,
                                      stiffness_y=1.5, stiffness_z=0, function_x=function, function_y=function,
                                      function_z=function)
for beam_rotation in (LineSupportLine.Freedom.FREE, LineSupportLine.Freedom.RIGID, LineSupportLine.Freedom.FLEXIBLE,
                      LineSupportLine.Freedom.NONLINEAR):
    function = functions[1] if beam_rotation is LineSupportLine.Freedom.NONLINEAR else None
    model.create_line_support_on_beam(column, rx=beam_rotation, ry=beam_rotation, rz=beam_rotation, stiffness_rx=1,
                                      stiffness_ry=1, stiffness_rz=2.5, function_rx=function, function_ry=function,
                                      function_rz=function)
for beam_c_sys, extent, beam_c_def, beam_origin in zip(LineSupportLine.CSys, LineSupportLine.Extent,
                                                       LineSupportLine.CDef, LineSupportLine.Origin):
    model.create_line_support_on_beam(column, name="Column support", c_sys=beam_c_sys, extent=extent, c_def=beam_c_def,
                                      position_x1=0, position_x2=0.75, origin=beam_origin)
model.create_rigid_arm("Arm", n1, n4, True, False)
model.create_section_on_plane((0, 0, 0), (6.5, 0.0, 0), name=None)
for draw in SectionOnPlane.Draw:
    model.create_section_on_plane((0, 1, 0), (6.5, 1, 0.5), name=f"Cut {draw.name}", draw=draw,
                                  direction_of_cut=(0, 0, 1))
for strip_type in AveragingStrip.Type:
    for strip_direction in AveragingStrip.Direction:
        model.create_averaging_strip(plane, strip_type=strip_type, point_1=(1, 1, 0), width=0.5, length=2,
                                     angle=45, direction=strip_direction)
model.create_averaging_strip(plane, strip_type=AveragingStrip.Type.POINT, point_1=(1.5, 1.5, 0.0), width=1,
                             length=1.5, angle=0.5, direction=AveragingStrip.Direction.NONE, name="Peak")

for point_load_direction, point_load_c_sys in zip(PointLoad.Direction,
                                                   (*PointLoad.CSys, PointLoad.CSys.GLOBAL)):
    model.create_point_load(f"P {point_load_direction.name}", live, beam, point_load_direction, PointLoad.Type.FORCE,
                            -10, point_load_c_sys)
for point_c_def, point_origin in zip(PointLoad.CDef, PointLoad.Origin):
    model.create_point_load("P placed", live, beam, PointLoad.Direction.Z, PointLoad.Type.FORCE, -2.5,
                            PointLoad.CSys.LOCAL, point_c_def, 0.5, point_origin, 3, 0, 0.1, angle=(0, 0, 15.5))
for moment_direction in PointMomentNode.Direction:
    for moment_c_sys in PointMomentNode.CSys:
        model.create_point_moment_node(n3, live, 5, moment_direction, c_sys=moment_c_sys)
model.create_point_moment_node(n4, dead, 1.5, PointMomentNode.Direction.X, "M named")
for moment_on_beam_direction in LineMomentOnBeam.Direction:
    model.create_line_moment_on_beam(beam, live, 1, direction=moment_on_beam_direction)
for moment_c_def, moment_origin in zip(LineMomentOnBeam.CDef, LineMomentOnBeam.Origin):
    model.create_line_moment_on_beam(column, dead, 1.5, 2, name="LM placed", c_def=moment_c_def, position_x1=0,
                                     position_x2=0.5, origin=moment_origin)
for distribution, thermal_c_def, thermal_origin in zip(ThermalLoad.Distribution, ThermalLoad.CDef,
                                                       ThermalLoad.Origin):
    model.create_thermal_load(f"T {distribution.name}", live, beam, distribution, 10, 5.5, -5, 2, -2.5, 0, 1,
                              thermal_c_def, thermal_origin)
for free_direction in FreeLoad.Direction:
    model.create_free_point_load(f"FP {free_direction.name}", live, free_direction, -1.5, (0.5, 1))
    model.create_free_line_load(f"FL {free_direction.name}", live, (0, 0.5), (2, 1), free_direction, -1, -2)
for surface_distribution in FreeSurfaceLoad.Distribution:
    model.create_free_surface_load(f"FS {surface_distribution.name}", live, FreeLoad.Direction.Z, -1, -1.5, -2,
                                   [(0, 0), (2, 0), (2.5, 1.5)], distribution=surface_distribution, selection=planes)
model.create_free_surface_load("FS tuple", dead, FreeLoad.Direction.Y, 1, points=((0, 0), (1, 0), (1, 1)),
                               distribution=FreeSurfaceLoad.Distribution.UNIFORM, selection=(plane,))
model.create_free_surface_load("FS points", dead, FreeLoad.Direction.X, 1, 2.5, 3, [(0, 0), (1, 0), (1, 1)])
print(model.layers, model.cross_sections, model.concrete_materials, model.subsoils, model.nonlinear_functions,
      model.orthotropy_objects, model.selections, model.nodes, model.beams, model.cross_links,
      model.arbitrary_profiles, model.hinges_on_beam, model.hinges_on_plane, model.sections_on_beam, model.planes,
      model.open_slabs, model.internal_edges, model.rigid_arms, model.point_supports, model.point_supports_line,
      model.line_supports_line, model.line_supports_surface, model.surface_supports, model.load_cases,
      model.load_groups, model.load_combinations, model.nonlinear_load_combinations, model.result_classes,
      model.point_loads, model.point_loads_node, model.point_moments_node, model.line_loads,
      model.line_moments_on_beam, model.line_moments_on_plane, model.line_force_surface_list, model.surface_loads,
      model.thermal_loads, model.thermal_surface_loads, model.free_surface_loads, model.free_line_loads,
      model.free_point_loads, model.integration_strips, model.averaging_strips, model.sections_on_plane,
      model.mesh_setup, model.solver_setup, model.project_data)


def run_every_calculation() -> None:
    input_file, definition = model.generate_xml_input()
    for setting in CalcSetting:
        analysis = SciaAnalysis(input_file, definition, File.from_data(b"esa"), setting, "output",
                                result_type=ResultType.MODEL)
        analysis.execute(600)
    report = SciaAnalysis(input_file, definition, BytesIO(b"esa"), result_type=ResultType.ENGINEERING_REPORT,
                          output_document="report")
    report.execute(timeout=600)
    report_file: File | None = report.get_engineering_report(as_file=True)
    report_stream: BytesIO | None = report.get_engineering_report(False)
    updated: BytesIO | None = report.get_updated_esa_model()
    SciaAnalysis(input_file, definition, BytesIO(b"esa"), result_type=ResultType.NONE)
    output = report.get_xml_output_file()
    if output is not None:
        table = OutputFileParser.get_result(output, "Displacement of nodes", parent="Linear calculation")
        forces = OutputFileParser.get_result(output, "Internal forces on beam")
        print(table["N1"], forces)
    print(report_file, report_stream, updated)
