"""Nodes, beams, cross-links, arbitrary profiles and hinges."""
import pytest

import hadrel.external.scia.object as scia

SPAN = scia.ArbitraryProfileSpan
BEAM_FREEDOM = scia.HingeOnBeam.Freedom
PLANE_FREEDOM = scia.HingeOnPlane.Freedom


def test_beam_references_and_eccentricity(model, written):
    beam = model.beam
    assert (beam.begin_node, beam.end_node, beam.cross_section) == (model.nodes[0], model.nodes[1], model.rectangle)
    assert beam.ez == 0.0 and isinstance(beam.ez, float) and beam.lcs_rotation is None
    assert list(written(beam)["Beam"]) == ["object_id", "name", "begin_node", "end_node", "cross_section"]
    for attribute in ("begin_node", "ez"):
        with pytest.raises(AttributeError):
            setattr(beam, attribute, None)


@pytest.mark.parametrize(("ez", "read", "written_ez"), [(0, 0.0, 0), (-0.2, -0.2, -0.2), (None, 0.0, "absent")])
def test_beam_ez_property_and_entry_differ_for_zero(model, ez, read, written_ez):
    beam = scia.Beam(1, "b", model.nodes[0], model.nodes[0], model.circle, ez)
    assert beam.ez == read
    assert beam._serialize_properties().get("ez", "absent") == written_ez


def test_beam_rotation_is_a_plain_attribute_read_when_written(model):
    beam = model.beam
    beam.lcs_rotation = 0.0
    assert beam._serialize_properties()["lcs_rotation"] == 0.0


def test_a_beam_without_nodes_fails_only_when_written(model):
    beam = scia.Beam(1, "b", None, model.nodes[0], model.circle)
    with pytest.raises(AttributeError):
        beam._serialize()


def test_cross_link_of_one_beam_twice(model):
    link = scia.CrossLink(1, "cl", model.beam, model.beam)
    assert link._serialize_properties() == {"beam_1": 30, "beam_2": 30}
    link.beam_2 = model.other_beam
    assert link._serialize_properties()["beam_2"] == 31


@pytest.fixture
def span(model):
    return SPAN(1, SPAN.TypeOfCss.PARAM_HAUNCH, model.rectangle, model.rectangle, SPAN.Alignment.BOTTOM_RIGHT)


def test_span_is_a_plain_value(model, span):
    assert not isinstance(span, scia.SciaObject)
    assert not hasattr(span, "object_id") and not hasattr(span, "name")
    assert span.cross_section_start is model.rectangle and span.cross_section_end is model.rectangle
    assert span._serialize() == {"length": 1, "type_of_css": 1, "cross_section_start": 10,
                                 "cross_section_end": 10, "alignment": 9}
    span.alignment = SPAN.Alignment.DEFAULT
    assert span._serialize()["alignment"] == 0
    with pytest.raises(AttributeError):
        SPAN(1, SPAN.TypeOfCss.PRISMATIC, model.rectangle, None, SPAN.Alignment.DEFAULT)._serialize()


def test_profile_spans_are_copied_when_read_but_held_as_passed(model, span, written):
    spans = []
    profile = scia.ArbitraryProfile(1, "ap", model.beam, scia.ArbitraryProfile.CDef.ABSOLUTE, model.circle, spans)
    assert profile.spans == [] and written(profile)["ArbitraryProfile"]["spans"] == []
    profile.spans.append(span)
    assert profile.spans == [] and profile.spans is not profile.spans
    spans.append(span)
    assert profile.spans == [span]
    assert (profile.beam, profile.cross_section, profile.c_def) == (
        model.beam, model.circle, scia.ArbitraryProfile.CDef.ABSOLUTE)
    assert profile._serialize_properties()["spans"] is spans


def test_hinge_on_beam_defaults(model, written):
    hinge = scia.HingeOnBeam(1, "h", model.beam, scia.HingeOnBeam.Position.BEGIN)
    assert hinge.freedom == (BEAM_FREEDOM.FREE,) * 6
    assert hinge.stiffness == (0,) * 6 and all(type(value) is int for value in hinge.stiffness)
    assert hinge.beam is model.beam
    assert written(hinge)["HingeOnBeam"] == {"object_id": 1, "name": "h", "beam": 30, "position": 0,
                                             "freedom": [0] * 6, "stiffness": [0] * 6}
    defaults = scia.HingeOnBeam.__init__.__defaults__
    assert all(default is BEAM_FREEDOM.FREE for default in defaults[:6])


def test_hinge_on_beam_orders_the_six_directions(model):
    hinge = scia.HingeOnBeam(1, "h", model.beam, scia.HingeOnBeam.Position.END, BEAM_FREEDOM.FLEXIBLE,
                             freedom_fiz=BEAM_FREEDOM.RIGID, stiffness_ux=1000.0, stiffness_fiz=5)
    assert hinge.freedom == (BEAM_FREEDOM.FLEXIBLE,) + (BEAM_FREEDOM.FREE,) * 4 + (BEAM_FREEDOM.RIGID,)
    assert hinge.stiffness == (1000.0, 0, 0, 0, 0, 5)
    hinge.position = scia.HingeOnBeam.Position.BOTH
    properties = hinge._serialize_properties()
    assert properties["position"] == 2 and properties["freedom"] == [2, 0, 0, 0, 0, 1]
    assert properties["stiffness"] == [1000.0, 0, 0, 0, 0, 5]
    assert scia.HingeOnBeam.freedom.__doc__ == scia.HingeOnBeam.stiffness.__doc__ == "ux, uy, uz, fix, fiy, fiz"


def test_hinge_on_beam_writes_the_stored_stiffness_list_itself(model):
    hinge = scia.HingeOnBeam(1, "h", model.beam, scia.HingeOnBeam.Position.END)
    assert hinge._serialize_properties()["stiffness"] is hinge._serialize_properties()["stiffness"]
    assert hinge._serialize_properties()["freedom"] is not hinge._serialize_properties()["freedom"]
    assert isinstance(hinge.stiffness, tuple) and isinstance(hinge.freedom, tuple)


def test_freedoms_of_two_hinge_kinds_differ():
    assert BEAM_FREEDOM.FREE != PLANE_FREEDOM.FREE and BEAM_FREEDOM.FREE != 0


@pytest.mark.parametrize("edge", [1, 4])
def test_hinge_on_plane_accepts_every_edge_of_the_plane(model, edge):
    hinge = scia.HingeOnPlane(1, "h", (model.plane, edge))
    assert hinge.plane is model.plane
    assert hinge._serialize_properties() == {"edge": (40, edge)}


@pytest.mark.parametrize("edge", [0, 5, -1])
def test_hinge_on_plane_refuses_an_edge_outside_the_plane(model, edge):
    with pytest.raises(ValueError) as raised:
        scia.HingeOnPlane(1, "h", (model.plane, edge))
    assert str(raised.value) == "edge must be between 1 and number of edges on plane (4)."


def test_hinge_on_a_circular_plane_edge_is_refused(model):
    circular = scia.Plane(2, "c", 0.2, model.concrete, center_node=model.nodes[0])
    with pytest.raises(ValueError, match=r"\(0\)\.$"):
        scia.HingeOnPlane(1, "h", (circular, 1))


def test_hinge_on_an_internal_edge_is_not_checked(model):
    edge = scia.InternalEdge(9, "e", model.plane, model.nodes[0], model.nodes[2])
    hinge = scia.HingeOnPlane(1, "h", edge)
    assert hinge.plane is model.plane
    assert hinge._serialize_properties() == {"edge": 9}
    # Only a tuple is the (plane, number) form; a list is taken as an edge object.
    listed = scia.HingeOnPlane(1, "h", [model.plane, 99])
    with pytest.raises(AttributeError):
        listed._serialize()


@pytest.mark.parametrize(("x1", "x2"), [(0.5, None), (None, 1.0), (None, None)])
def test_absolute_hinge_positions_must_both_be_given(model, x1, x2):
    with pytest.raises(ValueError) as raised:
        scia.HingeOnPlane(1, "h", (model.plane, 1), c_def=scia.HingeOnPlane.CDef.ABSOLUTE, position_x1=x1,
                          position_x2=x2)
    assert str(raised.value) == "position_x1 and position_x2 must be set if c_def = CDef.ABSOLUTE"


@pytest.mark.parametrize("c_def", [scia.HingeOnPlane.CDef.RELATIVE, None])
def test_relative_or_no_coordinate_definition_needs_no_positions(model, c_def):
    hinge = scia.HingeOnPlane(1, "h", (model.plane, 1), c_def=c_def)
    assert "position_x1" not in hinge._serialize_properties()


def test_hinge_on_plane_writes_directions_in_parameter_order(model):
    hinge = scia.HingeOnPlane(1, "h", (model.plane, 1), fix=PLANE_FREEDOM.FLEXIBLE, stiffness_fix=500.0,
                              ux=PLANE_FREEDOM.RIGID)
    assert list(hinge._serialize_properties().items()) == [("edge", (40, 1)), ("ux", 1), ("fix", 2),
                                                           ("stiffness_fix", 500.0)]
