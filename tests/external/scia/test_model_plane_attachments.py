"""Hinges, line supports, line forces and line moments on plane edges; surface supports and loads on planes."""
import collections
import types

import pytest

import hadrel.external.scia.scia as scia
from hadrel.external.scia.scia import Model

CONCRETE = scia.Material(5, "C30/37")
EDGE_FACTORIES = ["create_hinge_on_plane", "create_line_support_on_plane", "create_line_load_on_plane",
                  "create_line_moment_on_plane"]


def plated():
    """A model with a square plane, an internal edge in it, a circular plane, a subsoil and a load case."""
    m = types.SimpleNamespace(model=Model())
    model = m.model
    corners = [model.create_node(f"c{i}", x, y, 0) for i, (x, y) in enumerate([(0, 0), (4, 0), (4, 4), (0, 4)])]
    m.plane = model.create_plane(corners, 0.2, material=CONCRETE)
    m.edge = model.create_internal_edge(m.plane, corners[0], corners[2])
    m.circle = model.create_circular_plane(model.create_node("hub", 9, 9, 0), 2, 0.2, material=CONCRETE)
    m.subsoil = model.create_subsoil("clay", stiffness=5e7)
    group = model.create_load_group("LG", scia.LoadGroup.LoadOption.PERMANENT)
    m.load_case = model.create_permanent_load_case("LC", "dead", group, scia.LoadCase.PermanentLoadType.STANDARD)
    return m


@pytest.fixture
def home():
    return plated()


@pytest.fixture
def foreign():
    return plated()


def attach(m, factory, edge, **settings):
    """One call of an edge factory with the least that it needs."""
    if factory in ("create_line_load_on_plane", "create_line_moment_on_plane"):
        return getattr(m.model, factory)(edge, 1.5, load_case=m.load_case, **settings)
    return getattr(m.model, factory)(edge, **settings)


@pytest.mark.parametrize("factory, prefix", list(zip(EDGE_FACTORIES, ["L", "Sle", "LFS", "LMS"])))
def test_edge_attachments_take_a_plane_edge_or_an_internal_edge(home, factory, prefix):
    first = attach(home, factory, (home.plane, 4))
    second = attach(home, factory, home.edge, name="")
    named = attach(home, factory, collections.namedtuple("Edge", "plane number")(home.plane, 1), name="mine")
    assert [(o.object_id, o.name) for o in (first, second, named)] == [(1, f"{prefix}1"), (2, f"{prefix}2"),
                                                                       (3, "mine")]
    assert (first.plane, second.plane) == (home.plane, home.plane)
    assert list(first._serialize()[type(first).__name__]["edge"]) == [1, 4]


@pytest.mark.parametrize("factory", EDGE_FACTORIES)
def test_edge_references_of_another_model_or_form_are_refused(home, foreign, factory):
    store = {"create_hinge_on_plane": "hinges_on_plane", "create_line_support_on_plane": "line_supports_surface",
             "create_line_load_on_plane": "line_force_surface_list",
             "create_line_moment_on_plane": "line_moments_on_plane"}[factory]
    for edge, message in [((foreign.plane, 1), "Plane not defined in current model"),
                          (foreign.edge, "InternalEdge not defined in current model"),
                          ([home.plane, 1], "InternalEdge not defined in current model"),
                          (home.plane, "InternalEdge not defined in current model")]:
        with pytest.raises(ValueError) as raised:
            attach(home, factory, edge)
        assert raised.value.args == (message,)
    with pytest.raises(IndexError):
        attach(home, factory, ())
    assert getattr(home.model, store) == ()


@pytest.mark.parametrize("factory", ["create_hinge_on_plane", "create_line_support_on_plane",
                                     "create_line_moment_on_plane"])
def test_an_edge_number_beyond_the_planes_edges_is_refused(home, factory):
    for edge, count in [((home.plane, 0), 4), ((home.plane, 5), 4), ((home.circle, 1), 0)]:
        with pytest.raises(ValueError) as raised:
            attach(home, factory, edge)
        assert raised.value.args == (f"edge must be between 1 and number of edges on plane ({count}).",)
    assert attach(home, factory, (home.plane, 1)).object_id == 1


def test_a_line_force_on_a_circular_plane_takes_any_edge_number(home):
    assert attach(home, "create_line_load_on_plane", (home.circle, 7)).object_id == 1


def test_each_store_counts_for_itself(home):
    assert attach(home, "create_hinge_on_plane", home.edge).object_id == 1
    assert attach(home, "create_line_load_on_plane", home.edge).object_id == 1


def test_the_load_case_is_checked_before_the_edge(home, foreign):
    for factory in ("create_line_load_on_plane", "create_line_moment_on_plane"):
        with pytest.raises(ValueError, match="^Load case not defined in current model$"):
            getattr(home.model, factory)(foreign.edge, 1.0, load_case=foreign.load_case)
        with pytest.raises(TypeError):
            getattr(home.model, factory)(home.edge, 1.0, 2.0, home.load_case)


def test_a_line_force_gets_its_values_in_order(home):
    F = scia.LineForceSurface
    uniform = home.model.create_line_load_on_plane(home.edge, -2e3, load_case=home.load_case)
    trapezoid = home.model.create_line_load_on_plane(
        (home.plane, 2), -1e3, -3e3, load_case=home.load_case, direction=F.Direction.X, name="wind",
        location=F.Location.PROJECTION, c_sys=F.CSys.GLOBAL, c_def=F.CDef.ABSOLUTE, position_x1=0.5,
        position_x2=3.5, origin=F.Origin.FROM_END)
    assert (uniform.distribution, trapezoid.distribution) == (F.Distribution.UNIFORM, F.Distribution.TRAPEZOIDAL)
    body = trapezoid._serialize()["LineForceSurface"]
    assert (body["name"], body["load_case"], body["p1"], body["p2"], body["direction"], body["location"]) == (
        "wind", 1, -1e3, -3e3, 0, 1)
    assert (body["c_sys"], body["c_def"], body["position_x1"], body["position_x2"], body["origin"]) == (
        0, 0, 0.5, 3.5, 1)


@pytest.mark.parametrize("call, message", [
    (lambda m: m.model.create_hinge_on_plane(m.edge, c_def=scia.HingeOnPlane.CDef.ABSOLUTE, position_x1=0.5),
     "position_x1 and position_x2 must be set if c_def = CDef.ABSOLUTE"),
    (lambda m: m.model.create_line_load_on_plane(m.edge, 1.0, load_case=m.load_case,
                                                 c_sys=scia.LineForceSurface.CSys.LOCAL),
     "location must be Location.LENGTH with c_sys = CSys.LOCAL."),
    (lambda m: m.model.create_line_support_on_plane(m.edge, x=scia.LineSupportSurface.Freedom.NONLINEAR,
                                                    stiffness_x=1e6),
     "function_x must be defined when x = Freedom.NONLINEAR"),
    (lambda m: m.model.create_line_support_on_plane(m.edge, rz=scia.LineSupportSurface.Freedom.FLEXIBLE),
     "stiffness_rz must be defined when rz = Freedom.FLEXIBLE"),
], ids=["hinge-positions", "force-location", "support-nonlinear", "support-stiffness"])
def test_the_classes_refusal_keeps_nothing(home, call, message):
    stores = {name: getattr(home.model, name) for name in ("hinges_on_plane", "line_force_surface_list",
                                                           "line_supports_surface")}
    with pytest.raises(ValueError) as raised:
        call(home)
    assert raised.value.args == (message,)
    assert {name: getattr(home.model, name) for name in stores} == stores


def test_a_line_support_gets_its_values_in_order(home):
    Freedom = scia.LineSupportSurface.Freedom
    support = home.model.create_line_support_on_plane(
        (home.plane, 3), x=Freedom.RIGID, y=Freedom.FLEXIBLE, stiffness_y=2e6, rz=Freedom.FREE,
        c_sys=scia.LineSupportSurface.CSys.LOCAL, c_def=scia.LineSupportSurface.CDef.RELATIVE, position_x1=0.1,
        position_x2=0.9, origin=scia.LineSupportSurface.Origin.FROM_START)
    assert (support.object_id, support.name, support.plane) == (1, "Sle1", home.plane)
    assert (support.c_sys, support.position_x1, support.position_x2) == (
        scia.LineSupportSurface.CSys.LOCAL, 0.1, 0.9)


def test_surface_supports_bed_a_plane_on_a_subsoil(home, foreign):
    support = home.model.create_surface_support(home.plane, home.subsoil, name="")
    assert (support.object_id, support.name) == (1, "SS1")
    assert support._serialize()["SurfaceSupportSurface"] == {"object_id": 1, "name": "SS1", "plane": 1,
                                                             "subsoil": 1}
    for plane, subsoil, message in [(home.plane, foreign.subsoil, "Subsoil not defined in current model"),
                                    (foreign.plane, foreign.subsoil, "Plane not defined in current model")]:
        with pytest.raises(ValueError) as raised:
            home.model.create_surface_support(plane, subsoil)
        assert raised.value.args == (message,)
    assert home.model.surface_supports == (support,)


def test_surface_loads_keep_the_name_they_are_given(home, foreign):
    S = scia.SurfaceLoad
    load = home.model.create_surface_load(None, home.load_case, home.plane, S.Direction.Z, S.Type.FORCE, -5e3,
                                          S.CSys.GLOBAL, S.Location.LENGTH)
    assert (load.object_id, load.name) == (1, None)
    for load_case, plane, message in [(foreign.load_case, foreign.plane, "Load case not defined in current model"),
                                      (home.load_case, foreign.plane, "Plane not defined in current model")]:
        for factory, values in [("create_surface_load", (S.Direction.Z, S.Type.FORCE, 1, S.CSys.GLOBAL,
                                                         S.Location.LENGTH)),
                                ("create_thermal_surface_load", (10,))]:
            with pytest.raises(ValueError) as raised:
                getattr(home.model, factory)("", load_case, plane, *values)
            assert raised.value.args == (message,)
    assert home.model.surface_loads == (load,) and home.model.thermal_surface_loads == ()


def test_thermal_surface_loads_are_constant_or_linear(home):
    Distribution = scia.ThermalSurfaceLoad.Distribution
    with pytest.raises(ValueError, match="^top_delta and bottom_delta must be defined if delta = None$"):
        home.model.create_thermal_surface_load("t", home.load_case, home.plane, top_delta=5)
    assert home.model.thermal_surface_loads == ()
    constant = home.model.create_thermal_surface_load("", home.load_case, home.plane, 10, 5, 3)
    linear = home.model.create_thermal_surface_load("t2", home.load_case, home.plane, None, 5, -3)
    assert [(t.object_id, t.name, t._distribution) for t in (constant, linear)] == [
        (1, "", Distribution.CONSTANT), (2, "t2", Distribution.LINEAR)]
