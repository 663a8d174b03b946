import inspect

import pytest

import hadrel.external.axisvm as axisvm
from hadrel.external.axisvm import (CircleArc, CrossSection, Domain, Line, LineSupport, Load, LoadCase,
                                    LoadCombination, Material, Member, Object, Reference, Section)

ZERO = {"x": 0.0, "y": 0.0, "z": 0.0}
ZERO_BLOCK = {"Point": {"P": ZERO}, "Vector": {"P1": ZERO, "P2": ZERO}, "Axis": {"P1": ZERO, "P2": ZERO},
              "Plane": {"P1": ZERO, "P2": ZERO, "P3": ZERO}, "Beta": {"Beta": 0.0}}


def test_an_instruction_list_keeps_each_kind_in_recording_order():
    instructions = axisvm._InstructionList()
    assert list(instructions.serialize()) == ["Functions", "Properties"]
    arguments = {"x": 1}
    instructions.add_function("Add", arguments)
    instructions.add_property("Reference", {"ReferenceIndex": 1})
    instructions.add_function("Add", {"x": 2})
    first = instructions.serialize()
    assert first == instructions.serialize()
    assert first == {"Functions": [("Add", {"x": 1}), ("Add", {"x": 2})],
                     "Properties": [("Reference", {"ReferenceIndex": 1})]}
    assert first["Functions"][0][1] is arguments
    with pytest.raises(TypeError):
        instructions.add_function("Add")


@pytest.mark.parametrize("xyz, error", [((1, 2), IndexError), (5, TypeError)])
def test_points_take_three_items(xyz, error):
    assert axisvm._Point3D(0, 0.5, -1).serialize() == {"x": 0, "y": 0.5, "z": -1}
    assert axisvm._Point3D.from_tuple([1, 2, 3, 4]).serialize() == {"x": 1, "y": 2, "z": 3}
    with pytest.raises(error):
        axisvm._Point3D.from_tuple(xyz)


def test_an_arc_is_checked_when_written():
    arc = CircleArc((0, 0, 0), [0, 0, 1], -0.5)
    assert arc._serialize() == {"Center": {"x": 0, "y": 0, "z": 0}, "NormalVector": {"x": 0, "y": 0, "z": 1},
                                "Alfa": -0.5}
    short = CircleArc((0, 0), (0, 0, 1), 1.0)
    with pytest.raises(IndexError):
        short._serialize()


@pytest.mark.parametrize("enumeration, members", [
    (Reference._Type, {"POINT": 1, "VECTOR": 2, "AXIS": 3, "PLANE": 4, "ANGLE": 5}),
    (Material.DesignCode, {
        "OTHER": 0, "HUNGARIAN_MSZ": 1, "EURO_CODE": 2, "ROMANIAN_STAS": 4, "DUTCH_NEN": 5, "GERMAN_DIN1045_1": 6,
        "SWISS_SIA26X": 7, "EURO_CODE_GER": 8, "ITALIAN": 9, "EURO_CODE_AUSTRIAN": 10, "EURO_CODE_UK": 11,
        "EURO_CODE_NL": 12, "EURO_CODE_FIN": 13, "EURO_CODE_RO": 14, "EURO_CODE_HU": 15, "EURO_CODE_CZ": 16,
        "EURO_CODE_B": 17, "EURO_CODE_PL": 18, "EURO_CODE_DK": 19, "EURO_CODE_S": 20, "US": 21, "CA_NBCC": 22,
        "CA_ONTARIO": 23, "CA_BRIDGE": 24, "EURO_CODE_SK": 25}),
    (Line._GeomType, {"STRAIGHT_LINE": 0, "CIRCLE_ARC": 1}),
    (Domain.SurfaceType, {"HOLE": 0, "MEMBRANE_STRESS": 1, "MEMBRANE_STRAIN": 2, "PLATE": 3, "SHELL": 4}),
    (Domain.MeshType, {"ADAPTIVE": 0, "UNIFORM": 1}),
    (Domain.MeshGeometry, {"TRIANGLE": 0, "QUAD": 1, "MIXED": 2}),
    (LineSupport.NonLinearity, {"LINEAR": 0, "TENSION_ONLY": 1, "COMPRESSION_ONLY": 2}),
    (LoadCase._Type, {"STANDARD": 0}),
    (Load.System, {"GLOBAL": 0, "LOCAL": 1, "REFERENCE": 2}),
    (Load._LoadDistributionType, {"CONSTANT": 0, "LINEAR": 1}),
    (Load.Axis, {"X": 0, "Y": 1, "Z": 2, "XX": 3, "YY": 4, "ZZ": 5}),
    (LoadCombination.Type, {
        "OTHER": 0, "SLS_1": 1, "SLS_2": 2, "SLS_3": 3, "ULS_1": 4, "ULS_2": 5, "ULS_3": 6, "ULS_ALL": 7, "ULS_AB": 8,
        "ULS_A": 9, "ULS_B": 10, "ULS_ALL_AB": 11, "ULS_A1": 12, "ULS_A2": 13, "ULS_A3": 14, "ULS_A4": 15,
        "ULS_A5": 16, "ULS_A6": 17, "ULS_A7": 18, "ULS_A8": 19}),
    (CrossSection.Process, {"OTHER": 0, "ROLLED": 1, "WELDED": 2, "COLD_FORMED": 3}),
    (Member._Type, {"BEAM": 1, "RIB": 2}),
    (Domain.EccentricityType, {"CONSTANT": 1, "ONE_WAY": 2, "TWO_WAY": 3, "TOP_ALIGNED": 4, "BOTTOM_ALIGNED": 5}),
    (Load.DistributionType, {"GLOBAL": 0, "LOCAL": 1, "PROJECTED": 2}),
    (Load.SurfaceDistributionType, {"SURFACE": 0, "PROJECTED": 1}),
    (Section._Type, {"PLANE": 0, "SEGMENT": 1}),
    (axisvm._Calculation.UserInteraction, {"USER_INTERACTION": 0, "AUTO_CORRECT": 1, "NO_AUTO_CORRECT": 2,
                                           "AUTO_CORRECT_NO_SHOW": 3, "NO_AUTO_CORRECT_NO_SHOW": 4}),
])
def test_enumerations_carry_the_program_codes(enumeration, members):
    assert [(member.name, member.value) for member in enumeration] == list(members.items())


def test_enumeration_members_are_their_own_values():
    types = LoadCombination.Type
    assert types.SLS_CHAR is types.SLS_1 and types.SLS_CHAR.name == "SLS_1" and types.ULS is types.ULS_1
    assert (types.SLS_FREQ, types.SLS_QUASI, types.ULS_SEISMIC, types.ULS_EXCEPTIONAL) == \
        (types.SLS_2, types.SLS_3, types.ULS_2, types.ULS_3)
    assert Load.System.GLOBAL != Load.DistributionType.GLOBAL and Load.System.GLOBAL != 0
    assert Reference._Type.PLANE.value == 4 and Section._Type.PLANE.value == 0
    assert Material.DesignCode.__doc__ == "National design code."
    assert LineSupport.NonLinearity.__doc__ == "Type of non-linear behavior."
    assert Load.Axis.__doc__ is None and Line._GeomType.__qualname__ == "Line._GeomType"


def test_the_module_surface():
    assert axisvm.__all__ == sorted(axisvm.__all__) and len(axisvm.__all__) == 30
    hidden = ["_Calculation", "_CalculationInterface", "_Interface", "_InstructionList", "_Point3D",
              "_ReferenceData", "_ReferencePoint", "_ReferenceVector", "_ReferenceAxis", "_ReferencePlane",
              "_ReferenceAngle"]
    assert all(hasattr(axisvm, name) and name not in axisvm.__all__ for name in hidden)
    assert issubclass(axisvm.AxisVMAnalysis, axisvm.ExternalProgram)
    assert Object.__doc__ == "Abstract base class of all AxisVM objects. Do not use this __init__ directly."


@pytest.mark.parametrize("method, parameter, default", [
    (Domain.generate_mesh, "mesh_type", Domain.MeshType.UNIFORM),
    (axisvm.DomainInterface.generate_mesh_on_domains, "mesh_type", Domain.MeshType.UNIFORM),
    (axisvm.CrossSectionInterface.create_rectangular, "process", CrossSection.Process.OTHER),
    (axisvm.NodeSupportInterface.create_relative_to_member, "non_linearity_zz", LineSupport.NonLinearity.LINEAR),
    (axisvm.LineSupportInterface.create_on_member, "non_linearity_x", LineSupport.NonLinearity.LINEAR),
    (axisvm.LoadInterface.create_domain_linear, "distribution_type", Load.DistributionType.GLOBAL),
    (axisvm.LoadInterface.create_domain_constant, "distribution_type", Load.SurfaceDistributionType.SURFACE),
    (axisvm.LoadInterface.create_domain_constant, "system", Load.System.GLOBAL),
])
def test_enumeration_defaults_are_keyword_only(method, parameter, default):
    parameter = inspect.signature(method).parameters[parameter]
    assert parameter.default is default and parameter.kind is inspect.Parameter.KEYWORD_ONLY


def test_handles_keep_their_creation_values_and_compare_by_identity(model):
    node = model.nodes.create(0, 1.5, 2)
    assert (node.id, node.x, node.y, node.z) == (1, 0, 1.5, 2) and type(node.x) is int
    other = model.nodes.create(1, 0, 0)
    line = model.lines.create(node, other)
    material = model.materials.add_from_catalog("C30/37", Material.DesignCode.EURO_CODE)
    css = model.cross_sections.create_circular(0.4)
    first, second = (model.lines.define_as_beam(line, material, css) for _ in range(2))
    assert first.id == second.id == line.id == node.id == 1
    assert first != second and first != line and line != node and line == line
    assert line.start_node is node and line.end_node is other and first._line is line
    with pytest.raises(AttributeError):
        node.x = 3
    assert Object(7).id == 7 and isinstance(LoadCase(1, "a"), Object)
    with pytest.raises(TypeError):
        Material(1)


def test_references_are_abstract_and_their_kind_belongs_to_the_class():
    with pytest.raises(TypeError):
        Reference(1)
    point = axisvm._ReferencePoint(1, 0, 0, 0)
    assert point._type is Reference._Type.POINT and "_type" not in vars(point)
    assert axisvm._ReferenceAngle._type is Reference._Type.ANGLE


def test_the_reference_block_fills_the_other_kinds_with_zeros():
    assert axisvm._ReferenceData().serialize() == ZERO_BLOCK
    vector = axisvm._ReferenceVector(4, (0, 0, 0), [0, 0, 1, 9])
    block = vector._serialize()
    assert block == {**ZERO_BLOCK, "Vector": {"P1": {"x": 0, "y": 0, "z": 0}, "P2": {"x": 0, "y": 0, "z": 1}}}
    assert block is not vector._serialize() and block == vector._serialize()
    assert axisvm._ReferenceAngle(2, 1.5)._serialize() == {**ZERO_BLOCK, "Beta": {"Beta": 1.5}}
    with pytest.raises(IndexError):
        axisvm._ReferencePlane(1, (0, 0, 0), (1, 0, 0), (0, 1))._serialize()
