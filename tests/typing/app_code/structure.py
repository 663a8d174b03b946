"""An app's structural model for a frame analysis program, built as the model's operations allow: numbers as int and
as float, tuples where any sequence is taken, the optional arguments given and left out. The analysis runs on the
platform's workers, so running it and reading its results stand in a function that the checkers read and nothing
calls."""
from io import BytesIO
from typing import Dict, List, Optional, Tuple, assert_type

from hadrel.core import File
from hadrel.external.scia.object import (FreeLoad, FreeSurfaceLoad, HingeOnBeam, LineForceSurface, LineLoad,
                                         LineSupportLine, LoadCase, LoadCombination, LoadGroup, Material,
                                         NonLinearFunction, Plane, PointLoadNode, PointSupport, SectionOnBeam,
                                         Subsoil, SurfaceLoad)
from hadrel.external.scia.scia import Model, OutputFileParser, SciaAnalysis

model = Model()
layer = model.create_layer("Columns", comment="steel", structural_model_only=True, current_used_activity=False)
model.create_layer()
concrete = Material(1, "C30/37")
steel = Material(2, "S235")
function = model.create_nonlinear_function("Spring", NonLinearFunction.Type.TRANSLATION,
                                           NonLinearFunction.Support.RIGID, NonLinearFunction.Support.FLEXIBLE,
                                           ((0, 0), (0.01, 100.5), (1, 200)))
subsoil = model.create_subsoil("Sand", stiffness=50_000, c1x=10, c1y=12.5, c1z=Subsoil.C1z.NONLINEAR_FUNCTION,
                               nonlinear_function=function, c2x=1, c2y=1.5, is_drained=True)
orthotropy = model.create_orthotropy("Ribbed", concrete, 0.25, D11=1, D22=2.5)
rectangle = model.create_rectangular_cross_section("R1", concrete, 0.3, 1)
circle = model.create_circular_cross_section("C1", steel, 0.5)
hollow = model.create_circular_hollow_cross_section("C2", steel, 1, 0.05)
composed = model.create_circular_composed_cross_section("C3", steel, concrete, 0.6, 0.01)
numerical = model.create_numerical_cross_section("N1", steel, A=0.01, Iy=2, Iz=1.5e-4)
n1 = model.create_node("N1", 0, 0, 0)
n2 = model.create_node("N2", 5.5, 0, 0)
n3 = model.create_node("N3", 5.5, 5, 0.0)
n4 = model.create_node("N4", 0, 5, 0)
beam = model.create_beam(n1, n2, rectangle, name="B1", ez=0.1, lcs_rotation=90, layer=layer)
other = model.create_beam(n2, n3, circle)
model.create_cross_link(beam, other, name="X1")
model.create_hinge_on_beam(beam, HingeOnBeam.Position.BEGIN, name="H1", freedom_ux=HingeOnBeam.Freedom.FREE,
                           stiffness_ux=1, stiffness_uy=2.5)
plane = model.create_plane((n1, n2, n3, n4), 0.2, material=concrete, name="Slab", plane_type=Plane.Type.PLATE,
                           layer=layer, internal_nodes=[], swap_orientation=False, lcs_rotation=0.5,
                           fem_model=Plane.FEMModel.ORTHOTROPIC, orthotropy=orthotropy)
model.create_plane([n1, n2, n3], 1, material=steel)
edge = model.create_internal_edge(plane, n1, n3, name="E1")
model.create_surface_support(plane, subsoil, name="Bed")
RIGID, FREE = PointSupport.Freedom.RIGID, PointSupport.Freedom.FREE
model.create_point_support("S1", n1, PointSupport.Type.STANDARD, (RIGID, RIGID, RIGID, FREE, FREE, FREE),
                           (0, 0, 0, 0.5, 1, 2), PointSupport.CSys.GLOBAL, 0.3, angle=(0, 0, 45.5))
model.create_section_on_beam("Cut", beam, SectionOnBeam.CDef.RELATIVE, 0.5, SectionOnBeam.Origin.FROM_START, 2, 0.25)
model.create_integration_strip(plane, (0, 0, 0), (5.5, 0.0, 0), 1)
group = model.create_load_group("LG1", LoadGroup.LoadOption.PERMANENT)
variable_group = model.create_load_group("LG2", LoadGroup.LoadOption.VARIABLE, LoadGroup.RelationOption.STANDARD,
                                         LoadGroup.LoadTypeOption.CAT_A)
dead = model.create_permanent_load_case("LC1", "dead", group, LoadCase.PermanentLoadType.SELF_WEIGHT,
                                        LoadCase.Direction.NEG_Z)
live = model.create_variable_load_case("LC2", "live", variable_group, LoadCase.VariableLoadType.STATIC,
                                       LoadCase.Specification.STANDARD, LoadCase.Duration.SHORT)
combination = model.create_load_combination("C1", LoadCombination.Type.ENVELOPE_ULTIMATE, {dead: 1.35, live: 1},
                                            description="ULS")
model.create_result_class("RC1", [combination])
model.create_result_class("RC2", combinations=(combination,))
model.create_point_load_node(n3, live, -10, name="F1", direction=PointLoadNode.Direction.Z,
                             c_sys=PointLoadNode.CSys.GLOBAL, angle=(0, 0, 0))
model.create_line_load("Q1", live, beam, LineLoad.Type.FORCE, LineLoad.Distribution.UNIFORM, -5, -5.5,
                       LineLoad.Direction.Z, 0, 1, LineLoad.CDef.RELATIVE, LineLoad.CSys.GLOBAL,
                       LineLoad.Origin.FROM_START, 0, 0.1)
model.create_surface_load("S1", live, plane, SurfaceLoad.Direction.Z, SurfaceLoad.Type.FORCE, -2.5,
                          SurfaceLoad.CSys.GLOBAL, SurfaceLoad.Location.LENGTH)
model.create_free_line_load("L1", live, (0, 0), (5.5, 0.0), FreeLoad.Direction.Z, -1, -2.5)
model.create_free_point_load("P1", live, FreeLoad.Direction.Z, -3, (1, 2.5))
surface_load = model.create_free_surface_load("A1", live, FreeLoad.Direction.Z, -1, -1.5, 0,
                                              points=((0, 0), (1, 0), (1, 1.5)), selection=(plane,))
model.create_free_surface_load("A2", dead, FreeLoad.Direction.Z, -1, -2, points=[(0, 0), (1, 0), (1, 1)],
                               distribution=FreeSurfaceLoad.Distribution.DIR_X, selection=[plane])
beam_support = model.create_line_support_on_beam(beam, x=LineSupportLine.Freedom.FLEXIBLE, stiffness_x=1e6,
                                                 y=LineSupportLine.Freedom.NONLINEAR, stiffness_y=1,
                                                 function_y=function)
edge_load = model.create_line_load_on_plane((plane, 1), -1, -2.5, load_case=live, c_def=LineForceSurface.CDef.ABSOLUTE,
                                            position_x1=0.5, position_x2=1)
print(edge, hollow, composed, numerical)

# What a model object holds only when the app gave it reads as optional.
assert_type(subsoil.nonlinear_function, Optional[NonLinearFunction])
assert_type(beam_support.stiffness, Tuple[Optional[float], Optional[float], Optional[float], Optional[float],
                                          Optional[float], Optional[float]])
assert_type(beam_support.function_x, Optional[NonLinearFunction])
assert_type(beam_support.function_y, Optional[NonLinearFunction])
assert_type(beam_support.function_z, Optional[NonLinearFunction])
assert_type(beam_support.function_rx, Optional[NonLinearFunction])
assert_type(beam_support.function_ry, Optional[NonLinearFunction])
assert_type(beam_support.function_rz, Optional[NonLinearFunction])
assert_type(variable_group.relation, Optional[LoadGroup.RelationOption])
assert_type(variable_group.load_type, Optional[LoadGroup.LoadTypeOption])
assert_type(dead.direction, Optional[LoadCase.Direction])
assert_type(dead.primary_effect, Optional[LoadCase])
assert_type(live.master, Optional[str])
assert_type(live.specification, Optional[LoadCase.Specification])
assert_type(live.duration, Optional[LoadCase.Duration])
assert_type(live.primary_effect, Optional[LoadCase])
assert_type(surface_load.q2, Optional[float])
assert_type(surface_load.q3, Optional[float])
assert_type(surface_load.points, Optional[List[Tuple[float, float]]])
assert_type(surface_load.selection, Optional[List[Plane]])
assert_type(edge_load.position_x1, Optional[float])
assert_type(edge_load.position_x2, Optional[float])


def describe(load_case: LoadCase) -> str:
    """A load case of either kind, read through what every load case has."""
    assert_type(load_case.direction, Optional[LoadCase.Direction])
    assert_type(load_case.specification, Optional[LoadCase.Specification])
    assert_type(load_case.duration, Optional[LoadCase.Duration])
    assert_type(load_case.master, Optional[str])
    assert_type(load_case.primary_effect, Optional[LoadCase])
    assert_type(load_case.load_type, LoadCase.PermanentLoadType | LoadCase.VariableLoadType)
    return load_case.name


print(describe(dead), describe(live))


def run_the_analysis(as_file: bool) -> None:
    stream_input, stream_definition = model.generate_xml_input(as_file=False)
    file_input, file_definition = model.generate_xml_input(as_file=True)
    either = assert_type(model.generate_xml_input(as_file), Tuple[BytesIO, BytesIO] | Tuple[File, File])
    analysis = SciaAnalysis(stream_input, stream_definition, BytesIO(b"esa"), xml_doc_name="output",
                            output_document="report")
    SciaAnalysis(file_input, file_definition, File.from_data(b"esa"))
    analysis.execute(timeout=600)
    output = analysis.get_xml_output_file()
    assert_type(output, BytesIO | None)
    assert_type(analysis.get_xml_output_file(as_file=False), BytesIO | None)
    assert_type(analysis.get_xml_output_file(as_file=True), File | None)
    assert_type(analysis.get_xml_output_file(as_file), BytesIO | File | None)
    assert_type(analysis.get_updated_esa_model(False), BytesIO | None)
    assert_type(analysis.get_updated_esa_model(as_file=True), File | None)
    assert_type(analysis.get_updated_esa_model(as_file=as_file), BytesIO | File | None)
    assert_type(analysis.get_engineering_report(as_file=False), BytesIO | None)
    assert_type(analysis.get_engineering_report(True), File | None)
    assert_type(analysis.get_engineering_report(as_file), BytesIO | File | None)
    if output is not None:
        assert_type(OutputFileParser.get_result(output, "Displacement of nodes"),
                    Dict[str, Dict[str, List[Optional[str]]]])
    print(either)
