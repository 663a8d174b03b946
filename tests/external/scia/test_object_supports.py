"""Line supports on beams and plane edges, surface supports and point supports."""
import pytest

import hadrel.external.scia.object as scia

FREEDOM = scia.LineSupport.Freedom
POINT_FREEDOM = scia.PointSupport.Freedom
ON_BEAM_FREEDOM = scia.PointSupportLine.Freedom
ROTATION_MESSAGE = "{} must be of type FREE | RIGID | FLEXIBLE | NONLINEAR"


@pytest.fixture
def function():
    return scia.NonLinearFunction(7, "f", scia.NonLinearFunction.Type.TRANSLATION, scia.NonLinearFunction.Support.RIGID,
                                  scia.NonLinearFunction.Support.FREE, [(0.0, 0.0), (0.01, 1e5)])


def test_a_line_support_on_a_beam_of_its_required_arguments(model, written):
    support = scia.LineSupportLine(1, "Slb1", model.beam)
    assert support.beam is model.beam
    assert support.freedom == (FREEDOM.RIGID,) * 6 and support.stiffness == (None,) * 6
    assert support.spring_type is scia.LineSupport.Type.LINE
    assert support.constraint is scia.LineSupport.Constraint.CUSTOM
    assert written(support) == {"LineSupportLine": {"object_id": 1, "name": "Slb1", "beam": 30,
                                                    "freedom": [1, 1, 1, 1, 1, 1]}}


def test_a_line_support_on_a_beam_writes_its_given_settings_in_order(model, written):
    support = scia.LineSupportLine(4, "s", model.beam, z=FREEDOM.FLEXIBLE, stiffness_z=250.0,
                                   c_sys=scia.LineSupport.CSys.LOCAL, extent=scia.LineSupport.Extent.FULL,
                                   c_def=scia.LineSupport.CDef.RELATIVE, position_x1=0.0, position_x2=1.0,
                                   origin=scia.LineSupport.Origin.FROM_START)
    body = written(support)["LineSupportLine"]
    assert list(body.items()) == [
        ("object_id", 4), ("name", "s"), ("beam", 30), ("freedom", [1, 1, 2, 1, 1, 1]),
        ("stiffness", [None, None, 250.0, None, None, None]), ("c_sys", 1), ("extent", 0), ("c_def", 1),
        ("position_x1", 0.0), ("position_x2", 1.0), ("origin", 0)]
    assert support._serialize_properties()["stiffness"] == (None, None, 250.0, None, None, None)
    assert support.freedom[2] is FREEDOM.FLEXIBLE and support.stiffness[2] == 250.0


def test_functions_of_a_beam_support_are_written_when_stored_whatever_the_freedom(model, function):
    support = scia.LineSupportLine(1, "s", model.beam, x=FREEDOM.NONLINEAR, stiffness_x=1e6, function_x=function,
                                   ry=FREEDOM.RIGID, function_ry=function)
    assert support.function_x is function and support.function_ry is function and support.function_z is None
    properties = support._serialize_properties()
    assert list(properties) == ["beam", "freedom", "stiffness", "function_x", "function_ry"]
    assert (properties["function_x"], properties["function_ry"]) == (7, 7)
    assert properties["freedom"] == [7, 1, 1, 1, 1, 1]
    function._object_id = 9
    assert support._serialize_properties()["function_x"] == 9


@pytest.mark.parametrize(
    ("settings", "message"),
    [
        ({"x": FREEDOM.FLEXIBLE_TENSION_ONLY}, "stiffness_x must be defined when x = Freedom.FLEXIBLE_TENSION_ONLY"),
        ({"z": FREEDOM.FLEXIBLE_PRESS_ONLY}, "stiffness_z must be defined when z = Freedom.FLEXIBLE_PRESS_ONLY"),
        ({"ry": FREEDOM.FLEXIBLE}, "stiffness_ry must be defined when ry = Freedom.FLEXIBLE"),
        ({"rx": FREEDOM.RIGID_PRESS_ONLY, "stiffness_rx": 5.0}, ROTATION_MESSAGE.format("rx")),
        ({"ry": FREEDOM.FLEXIBLE_TENSION_ONLY, "stiffness_ry": 5.0}, ROTATION_MESSAGE.format("ry")),
        ({"x": FREEDOM.FLEXIBLE, "rz": FREEDOM.RIGID_TENSION_ONLY}, ROTATION_MESSAGE.format("rz")),
        ({"rx": 3}, ROTATION_MESSAGE.format("rx")),
        ({"x": FREEDOM.NONLINEAR}, "stiffness_x must be defined when x = Freedom.NONLINEAR"),
        ({"x": FREEDOM.NONLINEAR, "stiffness_x": 1.0}, "function_x must be defined when x = Freedom.NONLINEAR"),
        ({"rz": FREEDOM.NONLINEAR, "stiffness_rz": 1.0}, "function_rz must be defined when rz = Freedom.NONLINEAR"),
        # Every stiffness is checked before the first function.
        ({"x": FREEDOM.NONLINEAR, "stiffness_x": 1.0, "y": FREEDOM.FLEXIBLE},
         "stiffness_y must be defined when y = Freedom.FLEXIBLE"),
    ],
)
def test_a_beam_support_refuses_freedoms_without_what_they_need(model, settings, message):
    with pytest.raises(ValueError) as raised:
        scia.LineSupportLine(1, "s", model.beam, **settings)
    assert str(raised.value) == message


@pytest.mark.parametrize(
    "settings",
    [
        {"x": FREEDOM.RIGID_PRESS_ONLY, "y": FREEDOM.RIGID_TENSION_ONLY},
        {"x": FREEDOM.FLEXIBLE, "stiffness_x": 0},
        {"rx": FREEDOM.FREE, "ry": FREEDOM.FLEXIBLE, "stiffness_ry": 2.0, "rz": FREEDOM.RIGID},
        {"rx": 0},  # a rotation that tests false counts as not given
    ],
)
def test_a_beam_support_accepts_freedoms_with_what_they_need(model, settings):
    assert scia.LineSupportLine(1, "s", model.beam, **settings).beam is model.beam


def test_beam_support_positions_are_not_checked(model):
    support = scia.LineSupportLine(1, "s", model.beam, c_def=scia.LineSupport.CDef.ABSOLUTE)
    assert support._serialize_properties() == {"beam": 30, "freedom": [1] * 6, "c_def": 0}
    far = scia.LineSupportLine(1, "s", model.beam, position_x1=50.0, position_x2=0)
    assert far._serialize_properties() == {"beam": 30, "freedom": [1] * 6, "position_x1": 50.0, "position_x2": 0}


def test_public_settings_of_a_line_support_are_read_when_written(model):
    support = scia.LineSupportLine(1, "s", model.beam, extent=scia.LineSupport.Extent.FULL)
    support.extent = scia.LineSupport.Extent.SPAN
    support.origin = scia.LineSupport.Origin.FROM_END
    support.c_sys = None
    assert support._serialize_properties() == {"beam": 30, "freedom": [1] * 6, "extent": 1, "origin": 1}


def test_a_line_support_on_a_plane_edge_writes_only_given_freedoms(model, written):
    bare = scia.LineSupportSurface(1, "Sle1", (model.plane, 2))
    assert bare.freedom == (FREEDOM.RIGID,) * 6 and bare.plane is model.plane
    assert written(bare)["LineSupportSurface"] == {"object_id": 1, "name": "Sle1", "edge": [40, 2]}
    only_y = scia.LineSupportSurface(2, "s", (model.plane, 1), y=FREEDOM.RIGID)
    assert only_y._serialize_properties() == {"edge": (40, 1), "freedom": [None, 1, None, None, None, None]}
    flexible = scia.LineSupportSurface(3, "s", (model.plane, 1), x=FREEDOM.FLEXIBLE, stiffness_x=0.0,
                                       c_def=scia.LineSupport.CDef.RELATIVE, position_x1=0, position_x2=0.5)
    assert list(written(flexible)["LineSupportSurface"].items())[2:] == [
        ("edge", [40, 1]), ("freedom", [2, None, None, None, None, None]),
        ("stiffness", [0.0, None, None, None, None, None]), ("c_def", 1), ("position_x1", 0), ("position_x2", 0.5)]


@pytest.mark.parametrize(
    ("settings", "message"),
    [
        ({"z": FREEDOM.NONLINEAR}, "stiffness_z must be defined when z = Freedom.NONLINEAR"),
        ({"z": FREEDOM.NONLINEAR, "stiffness_z": 1.0}, "function_z must be defined when z = Freedom.NONLINEAR"),
        ({"rx": FREEDOM.RIGID_PRESS_ONLY}, ROTATION_MESSAGE.format("rx")),
        ({"y": FREEDOM.FLEXIBLE_PRESS_ONLY}, "stiffness_y must be defined when y = Freedom.FLEXIBLE_PRESS_ONLY"),
    ],
)
def test_a_plane_edge_support_runs_the_component_checks_before_its_own(model, settings, message):
    for edge in ((model.plane, 1), (model.plane, 9)):
        with pytest.raises(ValueError) as raised:
            scia.LineSupportSurface(1, "s", edge, c_def=scia.LineSupport.CDef.ABSOLUTE, **settings)
        assert str(raised.value) == message


def test_a_plane_edge_support_takes_no_functions_and_no_extent(model, function):
    for keyword, value in (("function_x", function), ("extent", scia.LineSupport.Extent.FULL)):
        with pytest.raises(TypeError, match=f"unexpected keyword argument '{keyword}'"):
            scia.LineSupportSurface(1, "s", (model.plane, 1), **{keyword: value})
    assert scia.LineSupportSurface(1, "s", (model.plane, 1)).function_x is None


@pytest.mark.parametrize("number", [1, 4, 2.5])
def test_edge_numbers_of_the_plane_are_accepted_as_given(model, number):
    support = scia.LineSupportSurface(1, "s", (model.plane, number))
    assert support._serialize_properties()["edge"] == (40, number)


@pytest.mark.parametrize(("corners", "number", "count"), [(4, 0, 4), (4, 5, 4), (4, -1, 4), (0, 1, 0)])
def test_edge_numbers_outside_the_plane_are_refused(model, corners, number, count):
    plane = scia.Plane(41, "p", 0.2, model.concrete, corner_nodes=model.nodes[:corners])
    with pytest.raises(ValueError) as raised:
        scia.LineSupportSurface(1, "s", (plane, number))
    assert str(raised.value) == f"edge must be between 1 and number of edges on plane ({count})."


def test_an_internal_edge_is_taken_unchecked(model):
    edge = scia.InternalEdge(9, "e", model.plane, model.nodes[0], model.nodes[2])
    support = scia.LineSupportSurface(1, "s", edge)
    assert support.plane is model.plane and support._serialize_properties() == {"edge": 9}
    # Only a tuple is the (plane, number) form: a list is taken as an internal edge.
    listed = scia.LineSupportSurface(1, "s", [model.plane, 99])
    with pytest.raises(AttributeError):
        listed._serialize()


@pytest.mark.parametrize(("x1", "x2"), [(0.5, None), (None, 1.0), (None, None)])
def test_absolute_plane_edge_positions_must_both_be_given(model, x1, x2):
    with pytest.raises(ValueError) as raised:
        scia.LineSupportSurface(1, "s", (model.plane, 1), c_def=scia.LineSupport.CDef.ABSOLUTE, position_x1=x1,
                                position_x2=x2)
    assert str(raised.value) == "position_x1 and position_x2 must be set if c_def = CDef.ABSOLUTE"


def test_positions_are_checked_at_construction_only(model):
    for c_def in (scia.LineSupport.CDef.RELATIVE, None):
        support = scia.LineSupportSurface(1, "s", (model.plane, 1), c_def=c_def)
        assert "position_x1" not in support._serialize_properties()
    support.c_def = scia.LineSupport.CDef.ABSOLUTE
    assert support._serialize_properties() == {"edge": (40, 1), "c_def": 0}
    with pytest.raises(ValueError, match="c_def = CDef.ABSOLUTE"):
        scia.LineSupportSurface(1, "s", (model.plane, 1), None, None, None, None, None, None, None, None, None,
                                None, None, None, None, scia.LineSupport.CDef.ABSOLUTE, 0.0)


def test_surface_support(model, written):
    subsoil = scia.Subsoil(3, "soil", 5e7)
    support = scia.SurfaceSupportSurface(1, "SS1", model.plane, subsoil)
    assert support.plane is model.plane and support.subsoil is subsoil
    assert written(support) == {"SurfaceSupportSurface": {"object_id": 1, "name": "SS1", "plane": 40, "subsoil": 3}}


def test_a_point_support_of_its_required_arguments(model, written):
    freedom = (POINT_FREEDOM.RIGID,) * 3 + (POINT_FREEDOM.FREE, POINT_FREEDOM.FLEXIBLE, POINT_FREEDOM.FREE)
    stiffness = (0.0, 0.0, 0.0, 0.0, 1e4, 0.0)
    support = scia.PointSupport(2, "PS", model.nodes[1], scia.PointSupport.Type.COLUMN, freedom, stiffness,
                                scia.PointSupport.CSys.LOCAL)
    assert (support.node, support.default_size, support._angle) == (model.nodes[1], 0.2, None)
    assert support.freedom is freedom and support.stiffness is stiffness
    assert support.constraint is scia.PointSupport.Constraint.CUSTOM
    properties = support._serialize_properties()
    assert properties["freedom"] == (1, 1, 1, 0, 2, 0) and properties["stiffness"] is stiffness
    assert list(written(support)["PointSupport"].items()) == [
        ("object_id", 2), ("name", "PS"), ("node", 2), ("constraint", 3), ("spring_type", 2),
        ("freedom", [1, 1, 1, 0, 2, 0]), ("stiffness", [0.0, 0.0, 0.0, 0.0, 1e4, 0.0]), ("default_size", 0.2),
        ("c_sys", 1)]


@pytest.mark.parametrize(("angle", "written_angle"), [((0.0, 0.0, 0.0), [0.0, 0.0, 0.0]), ((), None),
                                                      ((10, 0, 5), [10, 0, 5])])
def test_a_point_support_writes_its_angle_when_it_tests_true(model, written, angle, written_angle):
    support = scia.PointSupport(1, "s", model.nodes[0], scia.PointSupport.Type.STANDARD, [POINT_FREEDOM.FREE],
                                [], scia.PointSupport.CSys.GLOBAL, 0.5, angle)
    body = written(support)["PointSupport"]
    assert body.get("angle") == written_angle and body["default_size"] == 0.5 and body["freedom"] == [0]


def test_point_support_public_attributes_are_read_when_written(model):
    support = scia.PointSupport(1, "s", model.nodes[0], scia.PointSupport.Type.STANDARD, (), (),
                                scia.PointSupport.CSys.GLOBAL)
    support.spring_type = scia.PointSupport.Type.PAD_FOUNDATION
    support.freedom = iter([POINT_FREEDOM.FLEXIBLE])
    properties = support._serialize_properties()
    assert (properties["spring_type"], properties["freedom"], properties["constraint"]) == (1, (2,), 3)


def test_a_point_support_on_a_beam_writes_only_what_is_given(model, written):
    assert written(scia.PointSupportLine(1, "Sb1", model.beam)) == {
        "PointSupportLine": {"object_id": 1, "name": "Sb1", "beam": 30}}
    only_y = scia.PointSupportLine(2, "s", model.beam, y=ON_BEAM_FREEDOM.RIGID)
    assert only_y._serialize_properties() == {"beam": 30, "freedom": [None, 1, None, None, None, None]}
    full = scia.PointSupportLine(3, "s", model.beam, ON_BEAM_FREEDOM.FLEXIBLE, 0.0, rz=ON_BEAM_FREEDOM.FREE,
                                 stiffness_ry=3.0, default_size=0.3, c_sys=scia.PointSupportLine.CSys.LOCAL,
                                 c_def=scia.PointSupportLine.CDef.ABSOLUTE, position_x=0,
                                 origin=scia.PointSupportLine.Origin.FROM_END, repeat=3, delta_x=0.5)
    assert list(written(full)["PointSupportLine"].items())[2:] == [
        ("beam", 30), ("freedom", [2, None, None, None, None, 0]), ("stiffness", [0.0, None, None, None, 3.0, None]),
        ("default_size", 0.3), ("c_sys", 1), ("c_def", 0), ("position_x", 0), ("origin", 1), ("repeat", 3),
        ("delta_x", 0.5)]


@pytest.mark.parametrize(
    ("settings", "message"),
    [
        ({"x": ON_BEAM_FREEDOM.FLEXIBLE, "repeat": 0}, "stiffness_x must be defined when x = Freedom.FLEXIBLE"),
        ({"rz": ON_BEAM_FREEDOM.FLEXIBLE}, "stiffness_rz must be defined when rz = Freedom.FLEXIBLE"),
        ({"repeat": 0}, "repeat must be higher than 0"),
        ({"repeat": -2, "delta_x": 1.0}, "repeat must be higher than 0"),
        ({"repeat": 2}, "delta_x must be defined when repeat is higher than 1"),
    ],
)
def test_a_point_support_on_a_beam_refuses(model, settings, message):
    with pytest.raises(ValueError) as raised:
        scia.PointSupportLine(1, "s", model.beam, **settings)
    assert str(raised.value) == message


@pytest.mark.parametrize(
    ("settings", "properties"),
    [
        ({"repeat": 1}, {"repeat": 1}),
        ({"delta_x": 0.5}, {"delta_x": 0.5}),
        ({"repeat": 2, "delta_x": 0}, {"repeat": 2, "delta_x": 0}),
        ({"x": ON_BEAM_FREEDOM.RIGID, "stiffness_x": 5.0, "position_x": 12.0},
         {"freedom": [1, None, None, None, None, None], "stiffness": [5.0, None, None, None, None, None],
          "position_x": 12.0}),
    ],
)
def test_a_point_support_on_a_beam_accepts(model, settings, properties):
    support = scia.PointSupportLine(1, "s", model.beam, **settings)
    assert support._serialize_properties() == {"beam": 30, **properties}
