"""Loads on nodes, beams, planes and plane edges: their checks and the entries they write."""
import pytest

import hadrel.external.scia.object as scia


@pytest.fixture
def case(model):
    group = scia.LoadGroup(1, "G1", scia.LoadGroup.LoadOption.PERMANENT)
    return scia.PermanentLoadCase(2, "LC2", "dead", group, scia.LoadCase.PermanentLoadType.STANDARD)


def properties(written, load):
    body = written(load)[type(load).__name__]
    assert list(body)[:2] == ["object_id", "name"]
    return {key: value for key, value in body.items() if key not in ("object_id", "name")}


@pytest.mark.parametrize(
    ("options", "expected"),
    [
        ({}, {}),
        ({"direction": scia.PointLoadNode.Direction.Y, "c_sys": scia.PointLoadNode.CSys.LOCAL},
         {"direction": 1, "c_sys": 1}),
        ({"angle": (0, 0, 90)}, {"angle": [0, 0, 90]}),
    ],
    ids=["required-only", "direction-and-system", "angle-only"],
)
def test_a_point_force_in_a_node_writes_what_is_given(model, case, written, options, expected):
    load = scia.PointLoadNode(5, "F", model.nodes[2], case, -500, **options)
    assert load.node is model.nodes[2] and load.load_case is case
    assert list(properties(written, load).items()) == [("node", 3), ("load_case", 2), ("load", -500),
                                                       *expected.items()]


def test_settings_of_a_point_force_can_be_changed_until_written(model, case, written):
    load = scia.PointLoadNode(5, "F", model.nodes[0], case, 0.0, scia.PointLoadNode.Direction.Z,
                              scia.PointLoadNode.CSys.GLOBAL, (1.0, 2.0, 3.0))
    load.direction, load.angle, load.load = None, None, 7.5
    assert properties(written, load) == {"node": 1, "load_case": 2, "load": 7.5, "c_sys": 0}


def test_a_point_moment_writes_every_key(model, case, written):
    moment = scia.PointMomentNode(1, "M", model.nodes[0], case, 0, scia.PointMomentNode.Direction.X,
                                  scia.PointMomentNode.CSys.GLOBAL)
    assert list(properties(written, moment).items()) == [("node", 1), ("load_case", 2), ("load", 0),
                                                         ("direction", 0), ("c_sys", 0)]
    assert moment.node is model.nodes[0] and moment.load_case is case


def test_a_line_load_writes_all_fourteen_keys_as_given(model, case, written):
    L = scia.LineLoad
    load = L(1, "q", case, model.beam, L.Type.FORCE, L.Distribution.UNIFORM, -1000.0, -2000.0, L.Direction.Z,
             L.CSys.GLOBAL, 0.8, 0.2, L.CDef.RELATIVE, L.Origin.FROM_START, 0, None)
    assert load.beam is model.beam and load.load_case is case
    assert list(properties(written, load).items()) == [
        ("beam", 30), ("load_type", 0), ("load_case", 2), ("direction", 2), ("distribution", 0),
        ("load_start", -1000.0), ("load_end", -2000.0), ("c_sys", 0), ("position_start", 0.8),
        ("position_end", 0.2), ("c_def", 1), ("origin", 0), ("ey", 0), ("ez", None)]
    load.load_type = L.Type.SELF_WEIGHT
    assert properties(written, load)["load_type"] == 1


def test_an_enumeration_setting_that_is_no_member_fails_when_written(model, case):
    T = scia.ThermalLoad
    load = T(1, "t", case, model.beam, None, 10, 1, 2, 3, 4, 0, 1, T.CDef.RELATIVE, T.Origin.FROM_END)
    with pytest.raises(AttributeError):
        load._serialize()


def test_a_thermal_load_on_a_beam_writes_every_difference(model, case, written):
    T = scia.ThermalLoad
    load = T(1, "t", case, model.other_beam, T.Distribution.CONSTANT, 10.0, 1.0, 2.0, 3.0, 4.0, 0.0, 1.0,
             T.CDef.RELATIVE, T.Origin.FROM_END)
    assert list(properties(written, load).items()) == [
        ("beam", 31), ("load_case", 2), ("distribution", 0), ("delta", 10.0), ("left_delta", 1.0),
        ("right_delta", 2.0), ("top_delta", 3.0), ("bottom_delta", 4.0), ("c_def", 1), ("position_start", 0.0),
        ("position_end", 1.0), ("origin", 1)]
    assert load.beam is model.other_beam and load.load_case is case


@pytest.mark.parametrize(
    ("options", "keywords", "expected"),
    [
        ((), {}, {}),
        ((scia.PointLoad.CSys.LOCAL, scia.PointLoad.CDef.ABSOLUTE, 0.0, scia.PointLoad.Origin.FROM_END, 0, 0, 0.1),
         {"angle": (0, 45, 0)},
         {"c_sys": 1, "c_def": 0, "position_x": 0.0, "origin": 1, "repeat": 0, "ey": 0, "ez": 0.1,
          "angle": [0, 45, 0]}),
    ],
    ids=["required-only", "every-option-zeroes-included"],
)
def test_a_point_load_on_a_beam_writes_options_unless_none(model, case, written, options, keywords, expected):
    P = scia.PointLoad
    load = P(1, "P", case, model.beam, P.Direction.Y, P.Type.FORCE, -10.0, *options, **keywords)
    assert list(properties(written, load).items()) == [
        ("beam", 30), ("load_case", 2), ("direction", 1), ("load_type", 0), ("load_value", -10.0), *expected.items()]


ABSOLUTE_MESSAGE = "position_x1 and position_x2 must be set if c_def = CDef.ABSOLUTE"


@pytest.fixture
def internal_edge(model):
    return scia.InternalEdge(44, "e", model.plane, model.nodes[0], model.nodes[2])


@pytest.fixture
def circular(model):
    return scia.Plane(45, "c", 0.2, model.concrete, center_node=model.nodes[0], vertex_node=model.nodes[1],
                      axis=(0, 0, 1))


def line_moment(model, case, kind, c_def, x1, x2, edge=None):
    carrier = model.beam if kind is scia.LineMomentOnBeam else (edge or (model.plane, 1))
    return kind(1, "m", carrier, case, 5.0, None, None, c_def and getattr(kind.CDef, c_def), x1, x2)


@pytest.mark.parametrize("kind", [scia.LineMomentOnBeam, scia.LineMomentOnPlane])
@pytest.mark.parametrize(
    ("c_def", "x1", "x2", "refused"),
    [("ABSOLUTE", 0.5, None, True), ("ABSOLUTE", None, 0.5, True), ("ABSOLUTE", 0, 0, False),
     ("RELATIVE", 0.5, None, False), (None, 0.5, None, False)],
    ids=["absolute-without-x2", "absolute-without-x1", "absolute-at-zero", "relative", "no-definition"],
)
def test_absolute_positions_of_a_line_moment_need_both_ends(model, case, kind, c_def, x1, x2, refused):
    if refused:
        with pytest.raises(ValueError) as raised:
            line_moment(model, case, kind, c_def, x1, x2)
        assert str(raised.value) == ABSOLUTE_MESSAGE
    else:
        written = line_moment(model, case, kind, c_def, x1, x2)._serialize_properties()
        assert ("position_x1" in written, "position_x2" in written) == (x1 is not None, x2 is not None)


def test_a_coordinate_definition_of_another_class_never_asks_for_positions(model, case):
    foreign = scia.LineLoad.CDef.ABSOLUTE
    scia.LineMomentOnBeam(1, "m", model.beam, case, 1.0, c_def=foreign)
    scia.LineForceSurface(1, "f", (model.plane, 1), case, 1.0, c_def=scia.LineMomentOnPlane.CDef.ABSOLUTE)


def test_line_moments_write_their_optional_settings_unless_none(model, case, written, internal_edge):
    B = scia.LineMomentOnBeam
    on_beam = B(1, "mb", model.beam, case, 2.0)
    assert properties(written, on_beam) == {"beam": 30, "load_case": 2, "m1": 2.0}
    on_beam = B(1, "mb", model.beam, case, 2.0, 0.0, B.Direction.Y, B.CDef.ABSOLUTE, 0.0, 1.5, B.Origin.FROM_END)
    assert list(properties(written, on_beam).items()) == [
        ("beam", 30), ("load_case", 2), ("m1", 2.0), ("m2", 0.0), ("direction", 1), ("c_def", 0),
        ("position_x1", 0.0), ("position_x2", 1.5), ("origin", 1)]
    P = scia.LineMomentOnPlane
    on_edge = P(2, "mp", internal_edge, case, 1.0, None, P.Direction.Z, None, 0.25, None, P.Origin.FROM_START)
    assert list(properties(written, on_edge).items()) == [
        ("edge", 44), ("load_case", 2), ("m1", 1.0), ("direction", 2), ("position_x1", 0.25), ("origin", 0)]
    assert on_edge.plane is model.plane and not hasattr(on_edge, "load_case")


@pytest.mark.parametrize("kind", [scia.LineMomentOnPlane, scia.LineForceSurface])
@pytest.mark.parametrize(("number", "accepted"), [(1, True), (4, True), (0, False), (5, False), (-1, False)])
def test_the_edge_number_of_a_plane_is_one_of_its_edges(model, case, written, kind, number, accepted):
    if accepted:
        load = kind(3, "l", (model.plane, number), case, 1.0)
        assert load.plane is model.plane
        assert properties(written, load)["edge"] == [40, number]
    else:
        with pytest.raises(ValueError) as raised:
            kind(3, "l", (model.plane, number), case, 1.0)
        assert str(raised.value) == "edge must be between 1 and number of edges on plane (4)."


def test_on_a_plane_without_corner_nodes_only_a_line_force_takes_a_numbered_edge(model, case, written, circular):
    with pytest.raises(ValueError, match=r"^edge must be between 1 and number of edges on plane \(0\)\.$"):
        scia.LineMomentOnPlane(1, "m", (circular, 1), case, 1.0)
    force = scia.LineForceSurface(1, "f", (circular, 7), case, 1.0)
    assert force.plane is circular and properties(written, force)["edge"] == [45, 7]


def test_a_line_force_reports_defaults_but_writes_only_what_is_given(model, case, written, internal_edge):
    F = scia.LineForceSurface
    force = F(1, "f", internal_edge, case, 3.0)
    assert (force.c_sys, force.location, force.c_def, force.origin) == (
        F.CSys.LOCAL, F.Location.LENGTH, F.CDef.RELATIVE, F.Origin.FROM_START)
    assert (force.position_x1, force.position_x2, force.distribution) == (None, None, F.Distribution.UNIFORM)
    assert force.plane is model.plane and force.load_case is case
    assert properties(written, force) == {"edge": 44, "load_case": 2, "p1": 3.0}
    force.p2 = 0.0
    assert force.distribution is F.Distribution.TRAPEZOIDAL
    assert properties(written, force) == {"edge": 44, "load_case": 2, "p1": 3.0, "p2": 0.0}


def test_a_line_force_writes_its_settings_system_before_location(model, case, written):
    F = scia.LineForceSurface
    force = F(1, "f", (model.plane, 2), case, 3.0, 4.0, F.Direction.X, F.Location.PROJECTION, F.CSys.GLOBAL,
              F.CDef.ABSOLUTE, 0.0, 2.0, F.Origin.FROM_END)
    assert list(properties(written, force).items()) == [
        ("edge", [40, 2]), ("load_case", 2), ("p1", 3.0), ("p2", 4.0), ("direction", 0), ("c_sys", 0),
        ("location", 1), ("c_def", 0), ("position_x1", 0.0), ("position_x2", 2.0), ("origin", 1)]
    assert (force.c_sys, force.location, force.position_x2) == (F.CSys.GLOBAL, F.Location.PROJECTION, 2.0)


LOCAL_MESSAGE = "location must be Location.LENGTH with c_sys = CSys.LOCAL."


@pytest.mark.parametrize(
    ("c_sys", "location", "refused"),
    [
        ("LOCAL", "PROJECTION", True),
        ("LOCAL", None, True),
        ("LOCAL", "LENGTH", False),
        ("GLOBAL", "PROJECTION", False),
        ("GLOBAL", None, False),
        # A system left out is the local one, as the c_sys property reports.
        (None, "PROJECTION", True),
        (None, "LENGTH", False),
        (None, None, False),
    ],
    ids=["local-projection", "local-no-location", "local-length", "global-projection", "global-no-location",
         "default-local-projection", "default-local-length", "default-local-no-location"],
)
def test_a_local_line_force_acts_along_the_edge_length(model, case, c_sys, location, refused):
    F = scia.LineForceSurface
    arguments = {"c_sys": c_sys and F.CSys[c_sys], "location": location and F.Location[location]}
    if refused:
        with pytest.raises(ValueError) as raised:
            F(1, "f", (model.plane, 1), case, 1.0, **arguments)
        assert str(raised.value) == LOCAL_MESSAGE
    else:
        assert F(1, "f", (model.plane, 1), case, 1.0, **arguments).c_sys is (F.CSys[c_sys] if c_sys else F.CSys.LOCAL)


def test_a_system_of_another_class_leaves_the_location_free(model, case):
    force = scia.LineForceSurface(1, "f", (model.plane, 1), case, 1.0, c_sys=scia.SurfaceLoad.CSys.LOCAL,
                                  location=scia.LineForceSurface.Location.PROJECTION)
    assert force.c_sys is scia.SurfaceLoad.CSys.LOCAL


def test_the_first_failing_check_of_a_line_force_is_reported(model, case):
    F = scia.LineForceSurface
    with pytest.raises(ValueError, match="^edge must be"):
        F(1, "f", (model.plane, 9), case, 1.0, c_def=F.CDef.ABSOLUTE, c_sys=F.CSys.LOCAL)
    with pytest.raises(ValueError, match="^position_x1 and position_x2"):
        F(1, "f", (model.plane, 1), case, 1.0, c_def=F.CDef.ABSOLUTE, c_sys=F.CSys.LOCAL)


def test_a_surface_load_writes_all_seven_keys(model, case, written):
    S = scia.SurfaceLoad
    load = S(1, "s", case, model.plane, S.Direction.Z, S.Type.SELF_WEIGHT, -2.5, S.CSys.LOCAL, S.Location.PROJECTION)
    assert list(properties(written, load).items()) == [
        ("plane", 40), ("load_case", 2), ("direction", 2), ("load_type", 1), ("load_value", -2.5), ("c_sys", 1),
        ("location", 1)]
    assert load.plane is model.plane and load.load_case is case


@pytest.mark.parametrize(
    ("differences", "distribution"),
    [((0.0, None, None), "CONSTANT"), ((None, 5.0, -5.0), "LINEAR"), ((12.0, 1.0, None), "CONSTANT")],
    ids=["constant-at-zero", "linear", "constant-ignores-faces"],
)
def test_a_thermal_surface_load_is_constant_or_linear(model, case, written, differences, distribution):
    load = scia.ThermalSurfaceLoad(1, "t", case, model.plane, *differences)
    assert load._distribution is getattr(scia.ThermalSurfaceLoad.Distribution, distribution)
    assert list(properties(written, load).items()) == [
        ("plane", 40), ("load_case", 2), *zip(("delta", "top_delta", "bottom_delta"), differences)]


@pytest.mark.parametrize("differences", [(), (None, 5.0), (None, None, 5.0)], ids=["none", "top-only", "bottom-only"])
def test_a_thermal_surface_load_without_delta_needs_both_faces(model, case, differences):
    with pytest.raises(ValueError, match="^top_delta and bottom_delta must be defined if delta = None$"):
        scia.ThermalSurfaceLoad(1, "t", case, model.plane, *differences)
