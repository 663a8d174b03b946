"""Supports, rigid arms, result sections, strips and setup: signatures, bases and enumerations."""
import enum
import inspect
import itertools
import typing

import pytest

import hadrel.external.scia.object as scia

ID = "object_id: 'int', name: 'str'"
COMPONENTS = ("x", "y", "z", "rx", "ry", "rz")
PLACING = ("c_def: 'LineSupport.CDef' = None, position_x1: 'float' = None, position_x2: 'float' = None, "
           "origin: 'LineSupport.Origin' = None")


def line_components(functions):
    function = ", function_{0}: 'NonLinearFunction' = None" if functions else ""
    return ", ".join(
        f"{c}: 'LineSupport.Freedom' = None, stiffness_{c}: 'float' = None" + function.format(c) for c in COMPONENTS)


POINT_ON_BEAM_COMPONENTS = ", ".join(
    f"{c}: 'PointSupportLine.Freedom' = None, stiffness_{c}: 'float' = None" for c in COMPONENTS)
POINT = "'Tuple[float, float, float]'"

SIGNATURES = {
    "LineSupport": f"({ID}, {line_components(True)}, c_sys: 'LineSupport.CSys' = None, {PLACING})",
    "LineSupportLine": f"({ID}, beam: 'Beam', {line_components(True)}, c_sys: 'LineSupport.CSys' = None, "
    f"extent: 'LineSupport.Extent' = None, {PLACING})",
    "LineSupportSurface": f"({ID}, edge: 'Union[Tuple[Plane, int], InternalEdge]', {line_components(False)}, "
    f"c_sys: 'LineSupport.CSys' = None, {PLACING})",
    "SurfaceSupportSurface": f"({ID}, plane: 'Plane', subsoil: 'Subsoil')",
    "PointSupport": f"({ID}, node: 'Node', spring_type: 'PointSupport.Type', "
    "freedom: 'Tuple[PointSupport.Freedom, PointSupport.Freedom, PointSupport.Freedom, PointSupport.Freedom, "
    "PointSupport.Freedom, PointSupport.Freedom]', stiffness: 'Tuple[float, float, float, float, float, float]', "
    f"c_sys: 'PointSupport.CSys', default_size: 'float' = 0.2, angle: {POINT} = None)",
    "PointSupportLine": f"({ID}, beam: 'Beam', {POINT_ON_BEAM_COMPONENTS}, default_size: 'float' = None, "
    "c_sys: 'PointSupportLine.CSys' = None, c_def: 'PointSupportLine.CDef' = None, position_x: 'float' = None, "
    "origin: 'PointSupportLine.Origin' = None, repeat: 'int' = None, delta_x: 'float' = None)",
    "RigidArm": f"({ID}, master_node: 'Node', slave_node: 'Node', hinge_on_master: 'bool', hinge_on_slave: 'bool')",
    "SectionOnBeam": f"({ID}, beam: 'Beam', c_def: 'SectionOnBeam.CDef', position_x: 'float', "
    "origin: 'SectionOnBeam.Origin', repeat: 'int', delta_x: 'float')",
    "IntegrationStrip": f"({ID}, plane: 'Plane', point_1: {POINT}, point_2: {POINT}, width: 'float', "
    "effective_width_geometry: 'IntegrationStrip._EffectiveWidthGeometry' = <_EffectiveWidthGeometry."
    "CONSTANT_SYMMETRIC: 0>, effective_width_definition: 'IntegrationStrip._EffectiveWidthDefinition' = "
    "<_EffectiveWidthDefinition.WIDTH: 0>)",
    "AveragingStrip": f"({ID}, plane: 'Plane', strip_type: 'AveragingStrip.Type', point_1: {POINT}, "
    "width: 'float', length: 'float', angle: 'float', direction: 'AveragingStrip.Direction')",
    "SectionOnPlane": f"({ID}, point_1: {POINT}, point_2: {POINT}, draw: 'SectionOnPlane.Draw' = None, "
    f"direction_of_cut: {POINT} = None)",
    "ProjectData": "(*, name: 'str' = None, part: 'str' = None, description: 'str' = None, author: 'str' = None, "
    "date: 'str' = None)",
    "MeshSetup": "(*, average_1d: 'float' = 1.0, average_2d: 'float' = 1.0, division_2d_1d: 'int' = 50)",
    "SolverSetup": "(*, neglect_shear_force_deformation: 'bool' = None, bending_theory: 'str' = None, "
    "solver_type: 'str' = None, number_of_sections: 'float' = None, reinforcement_coefficient: 'float' = None)",
}

CREATED_BY = {
    "LineSupportLine": "create_line_support_on_beam",
    "LineSupportSurface": "create_line_support_on_plane",
    "SurfaceSupportSurface": "create_surface_support",
    "PointSupport": "create_point_support",
    "PointSupportLine": "create_point_support_on_beam",
    "RigidArm": "create_rigid_arm",
    "SectionOnBeam": "create_section_on_beam",
    "IntegrationStrip": "create_integration_strip",
    "AveragingStrip": "create_averaging_strip",
    "SectionOnPlane": "create_section_on_plane",
}


@pytest.mark.parametrize("name", SIGNATURES)
def test_signature_base_and_declared_types(name):
    cls = getattr(scia, name)
    assert str(inspect.signature(cls)) == SIGNATURES[name]
    base = "LineSupport" if name.startswith("LineSupport") and name != "LineSupport" else "SciaObject"
    assert [b.__name__ for b in cls.__bases__] == [base]
    assert cls.__module__ == "hadrel.external.scia.object" and name in scia.__all__
    hints = typing.get_type_hints(cls.__init__, vars(scia))
    assert set(hints) == set(inspect.signature(cls).parameters)


@pytest.mark.parametrize("name", SIGNATURES)
def test_constructors_made_by_the_model_say_which_operation_makes_them(name):
    doc = getattr(scia, name).__init__.__doc__
    if name in CREATED_BY:
        assert doc == ("\n        Do not use this __init__ directly, but create the object by "
                       f":meth:`~.scia.Model.{CREATED_BY[name]}`\n        ")
    else:
        assert doc is None


def test_line_support_is_abstract_in_its_constructor_and_its_properties():
    assert scia.LineSupport.__doc__ == " Abstract base class of all line supports. "
    assert scia.LineSupport.__abstractmethods__ == frozenset({"__init__", "_serialize_properties"})
    with pytest.raises(TypeError, match="abstract.*__init__.*_serialize_properties"):
        scia.LineSupport(1, "ls")

    class OnlyProperties(scia.LineSupport):
        def _serialize_properties(self):
            return {}

    with pytest.raises(TypeError, match="abstract.*__init__"):
        OnlyProperties(1, "ls")


def test_a_subclass_hands_its_settings_to_the_line_support_constructor():
    class Custom(scia.LineSupport):
        def __init__(self, object_id, name, **settings):
            super().__init__(object_id, name, **settings)

        def _serialize_properties(self):
            return {"freedom": [f.value for f in self.freedom]}

    bare = Custom(3, "c")
    assert (bare.object_id, bare.name) == (3, "c")
    assert bare.freedom == (scia.LineSupport.Freedom.RIGID,) * 6 and bare.stiffness == (None,) * 6
    assert [getattr(bare, f"function_{c}") for c in COMPONENTS] == [None] * 6
    assert bare.constraint is scia.LineSupport.Constraint.CUSTOM
    assert (bare.c_sys, bare.c_def, bare.position_x1, bare.position_x2, bare.origin) == (None,) * 5

    placed = Custom(4, "p", z=scia.LineSupport.Freedom.FREE, origin=scia.LineSupport.Origin.FROM_END, position_x2=3)
    assert placed.freedom[2] is scia.LineSupport.Freedom.FREE
    assert (placed.origin, placed.position_x2) == (scia.LineSupport.Origin.FROM_END, 3)
    assert placed._serialize() == {"Custom": {"object_id": 4, "name": "p", "freedom": [1, 1, 0, 1, 1, 1]}}


def test_properties_are_read_only():
    point_support = scia.PointSupport(1, "s", None, scia.PointSupport.Type.STANDARD, (), (), None)
    for attribute in ("node", "constraint", "object_id"):
        with pytest.raises(AttributeError):
            setattr(point_support, attribute, None)
    for attribute in ("freedom", "stiffness", "constraint", "function_x", "beam", "spring_type"):
        assert isinstance(getattr(scia.LineSupportLine, attribute), property)
        assert getattr(scia.LineSupportLine, attribute).fset is None


ORIGIN = {"FROM_START": 0, "FROM_END": 1}
C_DEF = {"ABSOLUTE": 0, "RELATIVE": 1}
C_SYS = {"GLOBAL": 0, "LOCAL": 1}
FREEDOM = {"FREE": 0, "RIGID": 1, "FLEXIBLE": 2}
CONSTRAINT = {"FIXED": 0, "HINGED": 1, "SLIDING": 2, "CUSTOM": 3}

ENUMS = {
    "LineSupport.Constraint": CONSTRAINT,
    "LineSupport.Type": {"LINE": 0, "FOUNDATION_STRIP": 1, "WALL": 2},
    "LineSupport.Freedom": {"FREE": 0, "RIGID": 1, "FLEXIBLE": 2, "RIGID_PRESS_ONLY": 3, "RIGID_TENSION_ONLY": 4,
                            "FLEXIBLE_PRESS_ONLY": 5, "FLEXIBLE_TENSION_ONLY": 6, "NONLINEAR": 7},
    "LineSupport.CSys": C_SYS,
    "LineSupport.CDef": C_DEF,
    "LineSupport.Extent": {"FULL": 0, "SPAN": 1},
    "LineSupport.Origin": ORIGIN,
    "PointSupport.Constraint": CONSTRAINT,
    "PointSupport.Type": {"STANDARD": 0, "PAD_FOUNDATION": 1, "COLUMN": 2},
    "PointSupport.Freedom": FREEDOM,
    "PointSupport.CSys": C_SYS,
    "PointSupportLine.Freedom": FREEDOM,
    "PointSupportLine.CSys": C_SYS,
    "PointSupportLine.CDef": C_DEF,
    "PointSupportLine.Origin": ORIGIN,
    "SectionOnBeam.CDef": C_DEF,
    "SectionOnBeam.Origin": ORIGIN,
    "IntegrationStrip._EffectiveWidthGeometry": {"CONSTANT_SYMMETRIC": 0, "CONSTANT_ASYMMETRIC": 1},
    "IntegrationStrip._EffectiveWidthDefinition": {"WIDTH": 0, "NUMBER_OF_THICKNESS": 1},
    "AveragingStrip.Type": {"POINT": 1},
    "AveragingStrip.Direction": {"LONGITUDINAL": 0, "PERPENDICULAR": 1, "BOTH": 2, "NONE": 3},
    "SectionOnPlane.Draw": {"UPRIGHT_TO_ELEMENT": 0, "ELEMENT_PLANE": 1, "X_DIRECTION": 2, "Y_DIRECTION": 3,
                            "Z_DIRECTION": 4},
}


def nested(qualname):
    owner, name = qualname.split(".")
    return getattr(getattr(scia, owner), name)


@pytest.mark.parametrize("qualname", ENUMS)
def test_enumeration_members_and_codes(qualname):
    cls = nested(qualname)
    assert issubclass(cls, enum.Enum) and not issubclass(cls, int)
    assert [(member.name, member.value) for member in cls] == list(ENUMS[qualname].items())
    assert cls.__qualname__ == qualname and cls.__module__ == "hadrel.external.scia.object"
    assert typing.get_type_hints(cls, vars(scia)) == {name: cls for name in ENUMS[qualname]}
    short = qualname.split(".")[1]
    for name, value in ENUMS[qualname].items():
        assert cls(value) is cls[name] and cls[name] != value and str(cls[name]) == f"{short}.{name}"


def test_each_class_keeps_its_own_enumerations():
    enums = [nested(qualname) for qualname in ENUMS]
    for one, other in itertools.combinations(enums, 2):
        assert one is not other
    assert scia.LineSupport.Freedom.FREE != scia.PointSupport.Freedom.FREE != scia.HingeOnBeam.Freedom.FREE
    assert scia.LineSupport.Type.WALL.value == 2 and scia.LineSupport.Type.WALL != scia.Plane.Type.SHELL
    assert scia.PointSupport.CSys.GLOBAL != scia.LineSupport.CSys.GLOBAL
    # The subclasses reach the line-support enumerations through their base.
    assert scia.LineSupportLine.Freedom is scia.LineSupportSurface.Freedom is scia.LineSupport.Freedom


@pytest.mark.parametrize(("qualname", "code"), [("PointSupportLine.Freedom", 7), ("AveragingStrip.Type", 0)])
def test_a_code_of_another_enumeration_is_no_member(qualname, code):
    with pytest.raises(ValueError):
        nested(qualname)(code)
