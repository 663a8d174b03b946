"""The factories of supports, rigid arms, result sections and strips, and the document of a model holding them."""
import inspect
import types

import pytest

import hadrel.external.scia.scia as scia
from hadrel.external.scia.scia import Model

CONCRETE = scia.Material(5, "C30/37")
POINT = scia.PointSupport
ON_BEAM = scia.PointSupportLine.Freedom
LINE = scia.LineSupportLine.Freedom
FUNCTION_TYPE, END = scia.NonLinearFunction.Type, scia.NonLinearFunction.Support


RESULT_KEYS = ("sections_on_beam", "rigid_arms", "point_supports", "point_supports_line", "line_supports_line",
               "integration_strips", "averaging_strips", "sections_on_plane")


def build_frame(model):
    """Four nodes, a beam between the first two, a plane on all four and a non-linear function."""
    frame = types.SimpleNamespace(model=model)
    frame.nodes = [model.create_node(f"n{i}", float(i), 0.0, 0.0) for i in range(1, 5)]
    section = model.create_rectangular_cross_section("R", CONCRETE, 0.3, 0.5)
    frame.beam = model.create_beam(frame.nodes[0], frame.nodes[1], section)
    frame.plane = model.create_plane(frame.nodes, 0.2, material=CONCRETE)
    frame.function = model.create_nonlinear_function("spring", FUNCTION_TYPE.TRANSLATION, END.RIGID, END.FREE,
                                                     [(0, 0), (0.01, 1e5)])
    return frame


@pytest.fixture
def frame():
    return build_frame(Model())


@pytest.fixture
def foreign():
    """The same frame in another model: equal content, other objects."""
    return build_frame(Model())


def refused(call, message, store):
    """Runs a factory call that must fail with `message` and leave `store` as it was."""
    before = store()
    with pytest.raises(ValueError) as raised:
        call()
    assert raised.value.args == (message,)
    assert store() == before


def test_point_support_passes_its_defaults_and_its_name_as_given(frame):
    model = frame.model
    five = (POINT.Freedom.RIGID,) * 5
    support = model.create_point_support("PS", frame.nodes[0], POINT.Type.STANDARD, five, (0.0,) * 6,
                                         POINT.CSys.GLOBAL)
    assert (support.object_id, support.name, support.node) == (1, "PS", frame.nodes[0])
    assert support.freedom is five and (support.default_size, support._angle) == (0.2, None)
    assert "angle" not in support._serialize_properties()
    unnamed = model.create_point_support(None, frame.nodes[1], POINT.Type.COLUMN, five, (), POINT.CSys.LOCAL, 0.5,
                                         angle=(0.0, 0.0, 90.0))
    assert (unnamed.object_id, unnamed.name, unnamed.default_size, unnamed._angle) == (2, None, 0.5, (0.0, 0.0, 90.0))
    assert model.point_supports == (support, unnamed)
    with pytest.raises(TypeError):
        model.create_point_support("PS", frame.nodes[0], POINT.Type.STANDARD, five, (), POINT.CSys.GLOBAL, 0.2,
                                   (0, 0, 0))


def test_point_support_in_a_node_of_another_model_is_refused(frame, foreign):
    refused(lambda: frame.model.create_point_support("PS", foreign.nodes[0], POINT.Type.STANDARD, (), (),
                                                     POINT.CSys.GLOBAL),
            "Node not defined in current model", lambda: frame.model.point_supports)


def test_point_support_on_a_beam_passes_none_for_every_option(frame):
    support = frame.model.create_point_support_on_beam(frame.beam)
    assert (support.object_id, support.name) == (1, "Sb1")
    assert support._serialize_properties() == {"beam": frame.beam.object_id}
    named = frame.model.create_point_support_on_beam(frame.beam, name="end", x=ON_BEAM.FLEXIBLE, stiffness_x=5.0,
                                                     rz=ON_BEAM.FREE, position_x=1.0, repeat=2, delta_x=0.5)
    assert named.name == "end" and frame.model.create_point_support_on_beam(frame.beam, name="").name == "Sb3"
    assert named._serialize_properties() == {
        "beam": frame.beam.object_id, "freedom": [2, None, None, None, None, 0],
        "stiffness": [5.0, None, None, None, None, None], "position_x": 1.0, "repeat": 2, "delta_x": 0.5}
    with pytest.raises(TypeError):
        frame.model.create_point_support_on_beam(frame.beam, "Sb")


@pytest.mark.parametrize(
    ("options", "message"),
    [
        ({"x": ON_BEAM.FLEXIBLE}, "stiffness_x must be defined when x = Freedom.FLEXIBLE"),
        ({"ry": ON_BEAM.FLEXIBLE}, "stiffness_ry must be defined when ry = Freedom.FLEXIBLE"),
        ({"repeat": 0}, "repeat must be higher than 0"),
        ({"repeat": 2}, "delta_x must be defined when repeat is higher than 1"),
    ],
)
def test_point_support_on_a_beam_refused_by_its_class_keeps_nothing(frame, options, message):
    model = frame.model
    refused(lambda: model.create_point_support_on_beam(frame.beam, **options), message,
            lambda: model.point_supports_line)
    assert model.create_point_support_on_beam(frame.beam, repeat=1).name == "Sb1"


def test_point_support_on_a_beam_of_another_model_is_refused(frame, foreign):
    refused(lambda: frame.model.create_point_support_on_beam(foreign.beam), "Beam not defined in current model",
            lambda: frame.model.point_supports_line)


def test_line_support_on_a_beam_hands_on_its_components(frame):
    model = frame.model
    support = model.create_line_support_on_beam(frame.beam)
    assert (support.object_id, support.name, support.beam) == (1, "Slb1", frame.beam)
    assert support._serialize_properties() == {"beam": frame.beam.object_id, "freedom": [1] * 6}
    nonlinear = model.create_line_support_on_beam(
        frame.beam, name="bed", x=LINE.RIGID_PRESS_ONLY, z=LINE.NONLINEAR, stiffness_z=1e6,
        function_z=frame.function, ry=LINE.RIGID, function_ry=frame.function,
        extent=scia.LineSupportLine.Extent.SPAN, position_x2=0.5)
    assert (nonlinear.object_id, nonlinear.name) == (2, "bed")
    assert nonlinear._serialize_properties() == {
        "beam": frame.beam.object_id, "freedom": [3, 1, 7, 1, 1, 1], "stiffness": (None, None, 1e6, None, None, None),
        "function_z": frame.function.object_id, "function_ry": frame.function.object_id, "extent": 1,
        "position_x2": 0.5}


@pytest.mark.parametrize(
    ("options", "message"),
    [
        ({"function_rz": "foreign"}, "function_rz is not defined in current model"),
        ({"function_x": "foreign", "function_rz": "foreign"}, "function_x is not defined in current model"),
        ({"beam": "foreign", "function_y": "foreign"}, "Beam not defined in current model"),
        ({"rz": LINE.NONLINEAR}, "stiffness_rz must be defined when rz = Freedom.NONLINEAR"),
        ({"rz": LINE.NONLINEAR, "stiffness_rz": 1.0}, "function_rz must be defined when rz = Freedom.NONLINEAR"),
        ({"rx": LINE.RIGID_PRESS_ONLY}, "rx must be of type FREE | RIGID | FLEXIBLE | NONLINEAR"),
        # The functions are looked up before the class checks the freedoms.
        ({"rx": LINE.RIGID_PRESS_ONLY, "function_ry": "foreign"}, "function_ry is not defined in current model"),
    ],
)
def test_line_support_on_a_beam_refused_keeps_nothing(frame, foreign, options, message):
    model = frame.model
    arguments = {"beam": frame.beam}
    for key, value in options.items():
        arguments[key] = {"beam": foreign.beam}.get(key, foreign.function) if value == "foreign" else value
    refused(lambda: model.create_line_support_on_beam(**arguments), message, lambda: model.line_supports_line)
    assert model.create_line_support_on_beam(frame.beam).name == "Slb1"


def test_rigid_arm_checks_master_before_slave(frame, foreign):
    model = frame.model
    store = lambda: model.rigid_arms  # noqa: E731
    refused(lambda: model.create_rigid_arm("a", foreign.nodes[0], foreign.nodes[1], True, False),
            "Master node not defined in current model", store)
    refused(lambda: model.create_rigid_arm("a", frame.nodes[0], foreign.nodes[1], True, False),
            "Slave node not defined in current model", store)
    arm = model.create_rigid_arm("a", frame.nodes[2], frame.nodes[2], True, 0)
    assert (arm.object_id, arm.master_node, arm.slave_node, arm.hinge_on_slave) == (1, frame.nodes[2],
                                                                                    frame.nodes[2], 0)
    # The factory names no arm; the arm itself names one without a name after its id.
    assert model.create_rigid_arm(None, frame.nodes[0], frame.nodes[1], False, False).name == "N2"


def test_section_on_beam(frame, foreign):
    model = frame.model
    C_DEF, ORIGIN = scia.SectionOnBeam.CDef, scia.SectionOnBeam.Origin
    refused(lambda: model.create_section_on_beam("s", foreign.beam, C_DEF.RELATIVE, 0.5, ORIGIN.FROM_START, 1, None),
            "Beam not defined in current model", lambda: model.sections_on_beam)
    section = model.create_section_on_beam(None, frame.beam, C_DEF.ABSOLUTE, 2.0, ORIGIN.FROM_END, 3, 0.25)
    assert (section.object_id, section.name, section.beam, section.repeat, section.delta_x) == (
        1, None, frame.beam, 3, 0.25)


def test_sections_on_planes_need_nothing_of_the_model_and_a_name_keyword():
    model = Model()
    first = model.create_section_on_plane((0, 0, 0), (1, 0, 0), name=None)
    second = model.create_section_on_plane((0, 0, 0), (0, 1, 0), name="", draw=scia.SectionOnPlane.Draw.X_DIRECTION)
    named = model.create_section_on_plane((0, 0, 0), (0, 1, 0), name="cut", direction_of_cut=(1, 0, 0))
    assert [(s.object_id, s.name) for s in model.sections_on_plane] == [(1, "SE1"), (2, "SE2"), (3, "cut")]
    assert first._serialize_properties() == {"point_1": (0, 0, 0), "point_2": (1, 0, 0)}
    assert second._serialize_properties()["draw"] == 2 and named._serialize_properties()["direction_of_cut"] == (
        1, 0, 0)
    with pytest.raises(TypeError, match="name"):
        model.create_section_on_plane((0, 0, 0), (1, 0, 0))


def test_integration_strips_are_always_named_after_their_number(frame, foreign):
    model = frame.model
    assert "name" not in inspect.signature(Model.create_integration_strip).parameters
    refused(lambda: model.create_integration_strip(foreign.plane, (0, 0, 0), (1, 0, 0), 0.5),
            "Plane not defined in current model", lambda: model.integration_strips)
    strips = [model.create_integration_strip(frame.plane, (0, 0, 0), (1, 0, 0), width) for width in (0.5, 1.0)]
    assert [(s.object_id, s.name, s.width, s.plane) for s in strips] == [(1, "CM1", 0.5, frame.plane),
                                                                         (2, "CM2", 1.0, frame.plane)]
    assert strips[0]._effective_width_geometry is scia.IntegrationStrip._EffectiveWidthGeometry.CONSTANT_SYMMETRIC


def test_averaging_strips(frame, foreign):
    model = frame.model
    settings = {"strip_type": scia.AveragingStrip.Type.POINT, "point_1": (1, 1, 0), "width": 0.2, "length": 1.0,
                "angle": 30.0, "direction": scia.AveragingStrip.Direction.BOTH}
    refused(lambda: model.create_averaging_strip(foreign.plane, **settings), "Plane not defined in current model",
            lambda: model.averaging_strips)
    strips = [model.create_averaging_strip(frame.plane, **settings, name=name) for name in (None, "peak", "peak")]
    assert [(s.object_id, s.name) for s in strips] == [(1, "RS1"), (2, "peak"), (3, "peak")]
    with pytest.raises(TypeError):
        model.create_averaging_strip(frame.plane, scia.AveragingStrip.Type.POINT, (1, 1, 0), 0.2, 1.0, 30.0,
                                     scia.AveragingStrip.Direction.BOTH)


def test_the_document_of_a_model_with_supports_and_result_aids(frame):
    m = frame.model
    node, beam, plane = frame.nodes[0], frame.beam, frame.plane
    m.create_point_support("PS1", node, POINT.Type.STANDARD, (POINT.Freedom.RIGID,) * 6, (0,) * 6, POINT.CSys.GLOBAL)
    m.create_point_support_on_beam(beam, y=ON_BEAM.RIGID, c_def=scia.PointSupportLine.CDef.RELATIVE, position_x=0.5)
    m.create_line_support_on_beam(beam, z=LINE.FLEXIBLE, stiffness_z=2e7, c_sys=scia.LineSupportLine.CSys.GLOBAL)
    m.create_rigid_arm("arm", frame.nodes[2], frame.nodes[3], True, False)
    m.create_section_on_beam("cut", beam, scia.SectionOnBeam.CDef.RELATIVE, 0.5, scia.SectionOnBeam.Origin.FROM_START,
                             1, None)
    m.create_integration_strip(plane, (0, 0, 0), (3, 0, 0), 0.5)
    m.create_averaging_strip(plane, strip_type=scia.AveragingStrip.Type.POINT, point_1=(1, 0, 0), width=0.2,
                             length=1.0, angle=0.0, direction=scia.AveragingStrip.Direction.NONE)
    m.create_section_on_plane((0, 0, 0), (3, 0, 0), name=None, draw=scia.SectionOnPlane.Draw.Z_DIRECTION)
    document = m._serialize()
    b, p = beam.object_id, plane.object_id
    assert {key: document[key] for key in RESULT_KEYS} == {
        "sections_on_beam": [{"SectionOnBeam": {"object_id": 1, "name": "cut", "beam": b, "c_def": 1,
                                                "position_x": 0.5, "origin": 0, "repeat": 1, "delta_x": None}}],
        "rigid_arms": [{"RigidArm": {"object_id": 1, "name": "arm", "master_node": 3, "slave_node": 4,
                                     "hinge_on_master": True, "hinge_on_slave": False}}],
        "point_supports": [{"PointSupport": {"object_id": 1, "name": "PS1", "node": 1, "constraint": 3,
                                             "spring_type": 0, "freedom": [1] * 6, "stiffness": [0] * 6,
                                             "default_size": 0.2, "c_sys": 0}}],
        "point_supports_line": [{"PointSupportLine": {"object_id": 1, "name": "Sb1", "beam": b,
                                                      "freedom": [None, 1, None, None, None, None], "c_def": 1,
                                                      "position_x": 0.5}}],
        "line_supports_line": [{"LineSupportLine": {"object_id": 1, "name": "Slb1", "beam": b,
                                                    "freedom": [1, 1, 2, 1, 1, 1],
                                                    "stiffness": [None, None, 2e7, None, None, None], "c_sys": 0}}],
        "integration_strips": [{"IntegrationStrip": {"object_id": 1, "name": "CM1", "effective_width_geometry": 0,
                                                     "effective_width_definition": 0, "width": 0.5, "plane": p,
                                                     "point_1": [0, 0, 0], "point_2": [3, 0, 0]}}],
        "averaging_strips": [{"AveragingStrip": {"object_id": 1, "name": "RS1", "plane": p, "type": 1,
                                                 "point_1": [1, 0, 0], "width": 0.2, "length": 1.0, "angle": 0.0,
                                                 "direction": 3}}],
        "sections_on_plane": [{"SectionOnPlane": {"object_id": 1, "name": "SE1", "point_1": [0, 0, 0],
                                                  "point_2": [3, 0, 0], "draw": 4}}],
    }
