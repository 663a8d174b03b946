"""What supports, rigid arms, result sections, strips and setup declare beyond their signatures."""
import pytest

import hadrel.external.scia.object as scia

COMPONENTS = ("x", "y", "z", "rx", "ry", "rz")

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
    "LineSupport": None,
    "ProjectData": None,
    "MeshSetup": None,
    "SolverSetup": None,
}


@pytest.mark.parametrize("name", CREATED_BY)
def test_constructors_made_by_the_model_name_the_operation_that_makes_them(name):
    doc = getattr(scia, name).__init__.__doc__
    if CREATED_BY[name] is None:
        assert doc is None
    else:
        assert doc == ("\n        Do not use this __init__ directly, but create the object by "
                       f":meth:`~.scia.Model.{CREATED_BY[name]}`\n        ")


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


def test_line_supports_share_the_enumerations_of_their_base_only():
    assert scia.LineSupportLine.Freedom is scia.LineSupportSurface.Freedom is scia.LineSupport.Freedom
    assert scia.LineSupport.Type.WALL.value == 2 and scia.LineSupport.Type.WALL != scia.Plane.Type.SHELL
    assert scia.LineSupport.Freedom.FREE != scia.PointSupport.Freedom.FREE != scia.HingeOnBeam.Freedom.FREE
    assert scia.PointSupport.CSys.GLOBAL != scia.LineSupport.CSys.GLOBAL
