"""The factories of the load structure and of the loads on nodes, beams and free positions: numbering,
default names, what each passes to its object, the references it refuses, and a small model's document."""
import inspect
import types

import pytest

import hadrel.external.scia.scia as scia
from hadrel.external.scia.scia import Model

CONCRETE = scia.Material(5, "C30/37")
Option = scia.LoadGroup.LoadOption
Permanent, Variable = scia.LoadCase.PermanentLoadType, scia.LoadCase.VariableLoadType
Spec, Duration = scia.LoadCase.Specification, scia.LoadCase.Duration
Surface = scia.FreeSurfaceLoad
SQUARE = [(0, 0), (4, 0), (4, 4), (0, 4)]


def loaded():
    """A model with a frame, a plane, a load group, a load case of each kind and a combination of each kind."""
    m = types.SimpleNamespace(model=Model())
    model = m.model
    m.nodes = [model.create_node(f"n{i}", i, 0, 0) for i in (1, 2, 3)]
    section = model.create_rectangular_cross_section("R", CONCRETE, 0.3, 0.5)
    m.beam = model.create_beam(m.nodes[0], m.nodes[1], section)
    m.plane = model.create_plane(m.nodes, 0.2, material=CONCRETE)
    m.group = model.create_load_group("G", Option.PERMANENT)
    m.dead = model.create_permanent_load_case("LC1", "dead", m.group, Permanent.SELF_WEIGHT)
    m.live = model.create_variable_load_case("LC2", "live", m.group, Variable.STATIC, Spec.SNOW)
    m.combination = model.create_load_combination("C", scia.LoadCombination.Type.EN_ULS_SET_B, {m.dead: 1.35})
    m.nonlinear = model.create_nonlinear_load_combination(scia.NonLinearLoadCombination.Type.ULTIMATE, {m.live: 1})
    return m


@pytest.fixture
def home():
    return loaded()


@pytest.fixture
def foreign():
    return loaded()


def uniform_surface(h, **keywords):
    return h.model.create_free_surface_load("s", h.dead, Surface.Direction.Z, 1.0, points=SQUARE,
                                            distribution=Surface.Distribution.UNIFORM, **keywords)


# Each refused call, the store it must leave as it was, and what is said.
REFUSED = {
    "case-group-before-primary-effect": (
        lambda h, f: h.model.create_permanent_load_case("c", "d", f.group, Permanent.PRIMARY_EFFECT, None, f.dead),
        "load_cases", "Load group not defined in current model"),
    "case-primary-effect": (
        lambda h, f: h.model.create_variable_load_case("c", "d", h.group, Variable.PRIMARY_EFFECT, None, None, f.dead),
        "load_cases", "Primary effect load case not defined in current model"),
    "case-class-primary-effect": (
        lambda h, f: h.model.create_permanent_load_case("c", "d", h.group, Permanent.PRIMARY_EFFECT),
        "load_cases", "Primary effect must be a valid load case'"),
    "case-class-duration": (
        lambda h, f: h.model.create_variable_load_case("c", "d", h.group, Variable.STATIC, Spec.STANDARD),
        "load_cases", "Duration 'None' is not a valid option'"),
    "group-class-relation": (
        lambda h, f: h.model.create_load_group("g", Option.VARIABLE),
        "load_groups", "Relation type 'None' is not a valid option'"),
    "combination-last-key": (
        lambda h, f: h.model.create_load_combination("c", None, {h.dead: 1, h.live: 0, f.live: -1}),
        "load_combinations", "One or more load cases not defined in current model"),
    "nonlinear-first-key": (
        lambda h, f: h.model.create_nonlinear_load_combination(None, {f.dead: 1, h.live: 1}),
        "nonlinear_load_combinations", "One or more load cases not defined in current model"),
    "result-class-combination": (
        lambda h, f: h.model.create_result_class("r", [h.combination, f.combination], [f.nonlinear]),
        "result_classes", "One or more load combinations not defined in current model"),
    "result-class-nonlinear-among-linear": (
        lambda h, f: h.model.create_result_class("r", [h.nonlinear]),
        "result_classes", "One or more load combinations not defined in current model"),
    "result-class-nonlinear": (
        lambda h, f: h.model.create_result_class("r", None, [h.nonlinear, f.nonlinear]),
        "result_classes", "One or more nonlinear load combinations not defined in current model"),
    "result-class-class-empty": (
        lambda h, f: h.model.create_result_class("r", [], None),
        "result_classes", "A result class should at least consist of 'combinations' or 'nonlinear_combinations'."),
    "result-class-class-repeated": (
        lambda h, f: h.model.create_result_class("r", [h.combination, h.combination]),
        "result_classes", "A result class can only consist of a unique set of load combinations."),
    "force-in-node-case-first": (
        lambda h, f: h.model.create_point_load_node(f.nodes[0], f.dead, 1.0),
        "point_loads_node", "Load case not defined in current model"),
    "force-in-node-node": (
        lambda h, f: h.model.create_point_load_node(f.nodes[0], h.dead, 1.0),
        "point_loads_node", "Node not defined in current model"),
    "moment-in-node-node-first": (
        lambda h, f: h.model.create_point_moment_node(f.nodes[0], f.dead, 1.0, scia.PointMomentNode.Direction.X),
        "point_moments_node", "Node not defined in current model"),
    "moment-in-node-case": (
        lambda h, f: h.model.create_point_moment_node(h.nodes[0], f.dead, 1.0, scia.PointMomentNode.Direction.X),
        "point_moments_node", "Load case not defined in current model"),
    "point-load-case-first": (
        lambda h, f: h.model.create_point_load("p", f.live, f.beam, None, None, 1.0),
        "point_loads", "Load case not defined in current model"),
    "point-load-beam": (
        lambda h, f: h.model.create_point_load("p", h.live, f.beam, None, None, 1.0),
        "point_loads", "Beam not defined in current model"),
    "line-load-beam": (
        lambda h, f: h.model.create_line_load("l", h.dead, f.beam, *[None] * 12),
        "line_loads", "Beam not defined in current model"),
    "line-moment-case-first": (
        lambda h, f: h.model.create_line_moment_on_beam(f.beam, f.dead, 1.0),
        "line_moments_on_beam", "Load case not defined in current model"),
    "line-moment-class-positions": (
        lambda h, f: h.model.create_line_moment_on_beam(h.beam, h.dead, 1.0, c_def=scia.LineMomentOnBeam.CDef.ABSOLUTE,
                                                        position_x1=0.5),
        "line_moments_on_beam", "position_x1 and position_x2 must be set if c_def = CDef.ABSOLUTE"),
    "thermal-load-beam": (
        lambda h, f: h.model.create_thermal_load("t", h.live, f.beam, *[None] * 10),
        "thermal_loads", "Beam not defined in current model"),
    "free-surface-case-before-planes": (
        lambda h, f: h.model.create_free_surface_load("s", f.dead, None, 1.0, selection=[f.plane]),
        "free_surface_loads", "Load case not defined in current model"),
    "free-surface-plane-last": (
        lambda h, f: uniform_surface(h, selection=[h.plane, f.plane]),
        "free_surface_loads", "One or more planes are not defined in current model"),
    "free-surface-class-polygon": (
        lambda h, f: h.model.create_free_surface_load("s", h.dead, Surface.Direction.Z, 1.0),
        "free_surface_loads", "Polygon must have at least 3 points"),
    "free-surface-class-q2": (
        lambda h, f: h.model.create_free_surface_load("s", h.dead, Surface.Direction.Z, 1.0, points=SQUARE[:3]),
        "free_surface_loads", "q2 should be defined with distribution = None."),
    "free-surface-class-q3": (
        lambda h, f: h.model.create_free_surface_load("s", h.dead, Surface.Direction.Z, 1.0, 2.0, points=SQUARE,
                                                      distribution=Surface.Distribution.POINTS),
        "free_surface_loads", "q3 should be defined with distribution = Distribution.POINTS."),
    "free-line-case": (
        lambda h, f: h.model.create_free_line_load("l", f.dead, (0, 0), (1, 0), None, 1, 1),
        "free_line_loads", "Load case not defined in current model"),
    "free-point-case": (
        lambda h, f: h.model.create_free_point_load("p", f.live, None, 1, (0, 0)),
        "free_point_loads", "Load case not defined in current model"),
}


# A call that makes one more object of each store.
NEXT = {
    "load_cases": lambda h: h.model.create_permanent_load_case("n", "d", h.group, Permanent.STANDARD),
    "load_groups": lambda h: h.model.create_load_group("n", Option.ACCIDENTAL),
    "load_combinations": lambda h: h.model.create_load_combination("n", None, {}),
    "nonlinear_load_combinations": lambda h: h.model.create_nonlinear_load_combination(None, {}),
    "result_classes": lambda h: h.model.create_result_class("n", [h.combination]),
    "point_loads_node": lambda h: h.model.create_point_load_node(h.nodes[0], h.dead, 1.0),
    "point_moments_node": lambda h: h.model.create_point_moment_node(h.nodes[0], h.dead, 1.0, None),
    "point_loads": lambda h: h.model.create_point_load("n", h.dead, h.beam, None, None, 1.0),
    "line_loads": lambda h: h.model.create_line_load("n", h.dead, h.beam, *[None] * 12),
    "line_moments_on_beam": lambda h: h.model.create_line_moment_on_beam(h.beam, h.dead, 1.0),
    "thermal_loads": lambda h: h.model.create_thermal_load("n", h.dead, h.beam, *[None] * 10),
    "free_surface_loads": lambda h: uniform_surface(h),
    "free_line_loads": lambda h: h.model.create_free_line_load("n", h.dead, (0, 0), (0, 0), None, 0, 0),
    "free_point_loads": lambda h: h.model.create_free_point_load("n", h.dead, None, 0, (0, 0)),
}


@pytest.mark.parametrize("case", REFUSED)
def test_a_refused_factory_leaves_the_model_as_it_was(home, foreign, case):
    call, store, message = REFUSED[case]
    before = {name: getattr(home.model, name) for name in ("load_cases", "load_groups", store)}
    with pytest.raises(ValueError) as raised:
        call(home, foreign)
    assert raised.value.args == (message,)
    assert {name: getattr(home.model, name) for name in before} == before
    # No number was used up: the next object of the store gets the one the refused call would have had.
    assert NEXT[store](home).object_id == len(before[store]) + 1


def test_load_groups_and_both_kinds_of_load_case_are_numbered(home):
    model = home.model
    assert [o.object_id for o in (home.group, home.dead, home.live, home.combination, home.nonlinear)] == [1, 1, 2, 1,
                                                                                                          1]
    accidental = model.create_load_group("", Option.ACCIDENTAL, scia.LoadGroup.RelationOption.TOGETHER,
                                         scia.LoadGroup.LoadTypeOption.WIND)
    assert (accidental.object_id, accidental.name) == (2, "")
    assert (accidental.relation, accidental.load_type) == (scia.LoadGroup.RelationOption.EXCLUSIVE, None)
    later = model.create_permanent_load_case("LC3", "more", accidental, Permanent.SELF_WEIGHT, None, home.live)
    assert (later.object_id, later.primary_effect, later.direction) == (3, None, None)
    assert model.load_cases == (home.dead, home.live, later) and model.load_groups == (home.group, accidental)


def test_load_cases_get_their_values_in_order(home):
    model = home.model
    effect = model.create_permanent_load_case("P", "d", home.group, Permanent.PRIMARY_EFFECT, None, home.dead)
    assert (effect.primary_effect, effect.load_group, effect.description) == (home.dead, home.group, "d")
    variable = model.create_variable_load_case("V", "v", home.group, Variable.STATIC, Spec.STANDARD, Duration.MEDIUM)
    assert (variable.specification, variable.duration, variable.master) == (Spec.STANDARD, Duration.MEDIUM, None)
    following = model.create_variable_load_case("W", "w", home.group, Variable.PRIMARY_EFFECT, None, None, variable)
    assert (following.primary_effect, following.specification) == (variable, Spec.STANDARD)


def test_combinations_keep_the_mapping_and_nonlinear_ones_are_named(home):
    model = home.model
    weights = {home.live: 0.0, home.dead: -1.5}
    combination = model.create_load_combination("", scia.LoadCombination.Type.LINEAR_ULTIMATE, weights,
                                                description="ULS")
    assert (combination.object_id, combination.name, combination._load_cases) == (2, "", weights)
    assert combination._load_cases is weights and combination._description == "ULS"
    named = [model.create_nonlinear_load_combination(scia.NonLinearLoadCombination.Type.SERVICEABILITY, {}, name=n)
             for n in (None, "", "NC1")]
    assert [(c.object_id, c.name) for c in named] == [(2, "NC2"), (3, "NC3"), (4, "NC1")]
    assert home.nonlinear.name == "NC1" and named[0]._description is None
    with pytest.raises(TypeError):
        model.create_load_combination("c", None, {}, "by position")


def test_result_classes_get_new_lists_for_those_not_given(home):
    model = home.model
    given = [home.combination]
    linear = model.create_result_class("R1", given)
    assert linear._combinations is given and linear._nonlinear_combinations == []
    nonlinear = model.create_result_class("R2", [], [home.nonlinear])
    assert (nonlinear.object_id, nonlinear.combinations, nonlinear.nonlinear_combinations) == (2, [], [home.nonlinear])


def test_forces_and_moments_in_nodes(home):
    model, node = home.model, home.nodes[1]
    first = model.create_point_load_node(node, home.dead, -500)
    assert (first.name, first.direction, first.c_sys, first.angle) == ("F1", None, None, None)
    assert first._serialize() == {"PointLoadNode": {"object_id": 1, "name": "F1", "node": 2, "load_case": 1,
                                                    "load": -500}}
    second = model.create_point_load_node(node, home.live, 1.0, name="", direction=scia.PointLoadNode.Direction.Y,
                                          c_sys=scia.PointLoadNode.CSys.LOCAL, angle=(0, 0, 90))
    named = model.create_point_load_node(node, home.live, 1.0, name="own")
    assert [(f.object_id, f.name) for f in (second, named)] == [(2, "F2"), (3, "own")]
    assert (second.direction, second.c_sys, second.angle) == (scia.PointLoadNode.Direction.Y,
                                                              scia.PointLoadNode.CSys.LOCAL, (0, 0, 90))
    with pytest.raises(TypeError):
        model.create_point_load_node(node, home.dead, 1.0, "by position")

    Moment = scia.PointMomentNode
    assert inspect.signature(model.create_point_moment_node).parameters["c_sys"].default is Moment.CSys.GLOBAL
    moment = model.create_point_moment_node(node, home.dead, 10.0, Moment.Direction.Z)
    assert (moment.object_id, moment.name, moment.c_sys, moment.direction) == (1, "M1", Moment.CSys.GLOBAL,
                                                                               Moment.Direction.Z)
    local = model.create_point_moment_node(node, home.dead, 10.0, Moment.Direction.X, "mine", Moment.CSys.LOCAL)
    unset = model.create_point_moment_node(node, home.dead, 10.0, Moment.Direction.X, c_sys=None)
    assert (local.name, local.c_sys, unset.name, unset.c_sys) == ("mine", Moment.CSys.LOCAL, "M3", None)
    with pytest.raises(TypeError):
        model.create_point_moment_node(node, home.dead, 10.0)


def test_loads_on_beams_get_their_values_in_order(home):
    model, beam = home.model, home.beam
    bare = model.create_point_load("", home.dead, beam, scia.PointLoad.Direction.Z, scia.PointLoad.Type.FORCE, -1.0)
    assert (bare.name, bare.beam, bare.load_case) == ("", beam, home.dead)
    assert [bare.c_sys, bare.c_def, bare.position_x, bare.origin, bare.repeat, bare.ey, bare.ez, bare.angle] == [
        None] * 8
    full = model.create_point_load("p", home.dead, beam, None, None, 2.0, *range(7), angle=(1, 2, 3))
    assert [full.c_sys, full.c_def, full.position_x, full.origin, full.repeat, full.ey, full.ez, full.angle] == [
        *range(7), (1, 2, 3)]

    L = scia.LineLoad
    line = model.create_line_load("q", home.live, beam, L.Type.FORCE, L.Distribution.TRAPEZOIDAL, -1.0, -2.0,
                                  L.Direction.Z, 0.1, 0.9, L.CDef.RELATIVE, L.CSys.LOCAL, L.Origin.FROM_END, 0.0, 0.05)
    assert (line.c_sys, line.c_def, line.origin, line.position_start, line.position_end) == (
        L.CSys.LOCAL, L.CDef.RELATIVE, L.Origin.FROM_END, 0.1, 0.9)
    assert list(line._serialize_properties().values()) == [1, 0, 2, 2, 1, -1.0, -2.0, 1, 0.1, 0.9, 1, 1, 0.0,
                                                           0.05]

    B = scia.LineMomentOnBeam
    moment = model.create_line_moment_on_beam(beam, home.dead, 3.0)
    assert (moment.name, moment.m2) == ("LM1", None)
    assert moment._serialize_properties() == {"beam": 1, "load_case": 1, "m1": 3.0}
    shaped = model.create_line_moment_on_beam(beam, home.dead, 3.0, 4.0, name="own", direction=B.Direction.Y,
                                              c_def=B.CDef.ABSOLUTE, position_x1=0, position_x2=2.5,
                                              origin=B.Origin.FROM_END)
    assert list(shaped._serialize_properties().values()) == [1, 1, 3.0, 4.0, 1, 0, 0, 2.5, 1]

    T = scia.ThermalLoad
    thermal = model.create_thermal_load("t", home.dead, beam, T.Distribution.CONSTANT, 20.0, None, None, None, None,
                                        0.0, 1.0, T.CDef.RELATIVE, T.Origin.FROM_START)
    assert thermal._serialize_properties() == {
        "beam": 1, "load_case": 1, "distribution": 0, "delta": 20.0, "left_delta": None, "right_delta": None,
        "top_delta": None, "bottom_delta": None, "c_def": 1, "position_start": 0.0, "position_end": 1.0, "origin": 0}
    assert [o.object_id for o in (full, line, shaped, thermal)] == [2, 1, 2, 1]


@pytest.mark.parametrize("selection", [None, []], ids=["none", "empty"])
def test_a_free_surface_load_without_selection_leaves_the_planes_to_scia(home, selection):
    load = uniform_surface(home, selection=selection)
    assert load.selection == [] and load._select is scia.FreeSurfaceLoad.Select.AUTO
    assert load._selection is selection


def test_free_loads_are_numbered_per_kind_and_may_select_circular_planes(home):
    model = home.model
    circle = model.create_circular_plane(home.nodes[2], 2.0, 0.2, material=CONCRETE)
    surface = model.create_free_surface_load("s", home.dead, Surface.Direction.Z, -1.0, -2.0, None, SQUARE,
                                             distribution=Surface.Distribution.DIR_X, selection=[circle, home.plane])
    line = model.create_free_line_load("l", home.live, (0, 0), (0, 0), scia.FreeLineLoad.Direction.X, 1.0, 1.0)
    point = model.create_free_point_load("p", home.live, scia.FreePointLoad.Direction.Y, 5.0, (1, 1))
    assert [o.object_id for o in (surface, line, point)] == [1, 1, 1]
    assert surface.selection == [circle, home.plane] and surface._select is scia.FreeSurfaceLoad.Select.SELECT
    assert (surface.q2, surface.q3, surface.distribution) == (-2.0, None, Surface.Distribution.DIR_X)
    assert (line.point_2, point.position) == ((0, 0), (1, 1))
    assert model.free_surface_loads == (surface,) and model.free_line_loads == (line,)
    assert model.free_point_loads == (point,)


def test_a_small_models_document_holds_the_load_structure_and_the_loads():
    m = Model()
    node = m.create_node("n", 0, 0, 0)
    tip = m.create_node("t", 5, 0, 0)
    beam = m.create_beam(node, tip, m.create_circular_cross_section("C", CONCRETE, 0.3))
    wind = m.create_load_group("Wind", Option.VARIABLE, scia.LoadGroup.RelationOption.EXCLUSIVE,
                               scia.LoadGroup.LoadTypeOption.WIND)
    dead = m.create_permanent_load_case("LC1", "dead", m.create_load_group("Dead", Option.PERMANENT),
                                        Permanent.SELF_WEIGHT, scia.LoadCase.Direction.NEG_Z)
    gust = m.create_variable_load_case("LC2", "gust", wind, Variable.STATIC, Spec.STATIC_WIND)
    uls = m.create_load_combination("ULS", scia.LoadCombination.Type.EN_ULS_SET_B, {dead: 1.35, gust: 1.5})
    nonlinear = m.create_nonlinear_load_combination(scia.NonLinearLoadCombination.Type.ULTIMATE, {gust: 1.0})
    m.create_result_class("All", [uls], [nonlinear])
    m.create_point_load_node(tip, gust, -500.0, direction=scia.PointLoadNode.Direction.Z)
    m.create_line_moment_on_beam(beam, dead, 2.0)
    m.create_free_point_load("p", gust, scia.FreePointLoad.Direction.Z, 1e3, (2.5, 0))
    document = m._serialize()
    assert document["load_groups"] == [
        {"LoadGroup": {"object_id": 1, "name": "Wind", "relation": 1, "load_option": 1, "load_type": 11}},
        {"LoadGroup": {"object_id": 2, "name": "Dead", "relation": None, "load_option": 0, "load_type": None}}]
    assert document["load_cases"] == [
        {"PermanentLoadCase": {"object_id": 1, "name": "LC1", "action_type": 0, "description": "dead",
                               "load_group": 2, "load_type": 0, "direction": 0}},
        {"VariableLoadCase": {"object_id": 2, "name": "LC2", "action_type": 1, "description": "gust",
                              "load_group": 1, "load_type": 0, "specification": 102}}]
    assert document["load_combinations"] == [{"LoadCombination": {
        "object_id": 1, "name": "ULS", "combination_type": 4, "load_cases": [[1, 1.35], [2, 1.5]]}}]
    assert document["nonlinear_load_combinations"] == [{"NonLinearLoadCombination": {
        "object_id": 1, "name": "NC1", "combination_type": 0, "load_cases": [[2, 1.0]]}}]
    assert document["result_classes"] == [{"ResultClass": {
        "object_id": 1, "name": "All", "combinations": [1], "nonlinear_combinations": [1]}}]
    assert document["point_loads_node"] == [{"PointLoadNode": {
        "object_id": 1, "name": "F1", "node": 2, "load_case": 2, "load": -500.0, "direction": 2}}]
    assert document["line_moments_on_beam"] == [{"LineMomentOnBeam": {
        "object_id": 1, "name": "LM1", "beam": 1, "load_case": 1, "m1": 2.0}}]
    assert document["free_point_loads"] == [{"FreePointLoad": {
        "object_id": 1, "name": "p", "load_case": 2, "direction": 2, "select": 0, "magnitude": 1e3,
        "position": [2.5, 0], "load_type": 0, "validity": 0, "c_sys": 0}}]
    assert document["point_loads"] == [] and document["free_surface_loads"] == []
