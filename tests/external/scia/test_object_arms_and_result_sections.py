"""Rigid arms, result sections and strips."""
import pytest

import hadrel.external.scia.object as scia

STRIP = scia.IntegrationStrip


def test_a_rigid_arm_without_a_name_is_named_after_its_id(model, written):
    arm = scia.RigidArm(5, None, model.nodes[0], model.nodes[1], True, False)
    assert arm.name == "N5" and arm.master_node is model.nodes[0] and arm.slave_node is model.nodes[1]
    assert written(arm) == {"RigidArm": {"object_id": 5, "name": "N5", "master_node": 1, "slave_node": 2,
                                         "hinge_on_master": True, "hinge_on_slave": False}}
    assert scia.RigidArm(5, "", model.nodes[0], model.nodes[1], True, False).name == ""


def test_rigid_arm_flags_are_written_as_they_stand(model):
    arm = scia.RigidArm(1, "arm", model.nodes[2], model.nodes[2], 1, 0)
    assert arm._serialize_properties() == {"master_node": 3, "slave_node": 3, "hinge_on_master": 1,
                                           "hinge_on_slave": 0}
    arm.hinge_on_slave = True
    assert arm._serialize_properties()["hinge_on_slave"] is True
    with pytest.raises(AttributeError):
        arm.master_node = model.nodes[0]


def test_section_on_beam_writes_every_setting_unchecked(model, written):
    section = scia.SectionOnBeam(1, "sec", model.beam, scia.SectionOnBeam.CDef.RELATIVE, 1.5,
                                 scia.SectionOnBeam.Origin.FROM_END, 3, None)
    assert section.beam is model.beam
    assert list(written(section)["SectionOnBeam"].items()) == [
        ("object_id", 1), ("name", "sec"), ("beam", 30), ("c_def", 1), ("position_x", 1.5), ("origin", 1),
        ("repeat", 3), ("delta_x", None)]
    section.origin = None
    with pytest.raises(AttributeError):
        section._serialize()


def test_section_on_plane_writes_draw_and_cut_only_when_given(written):
    bare = scia.SectionOnPlane(1, "SE1", (0, 0, 0), (0, 0, 0))
    assert written(bare) == {"SectionOnPlane": {"object_id": 1, "name": "SE1", "point_1": [0, 0, 0],
                                                "point_2": [0, 0, 0]}}
    full = scia.SectionOnPlane(2, "SE2", (0, 0, 0), (4.0, 0, 0), scia.SectionOnPlane.Draw.Z_DIRECTION, (0, 0, 1))
    assert list(full._serialize_properties().items()) == [("point_1", (0, 0, 0)), ("point_2", (4.0, 0, 0)),
                                                          ("draw", 4), ("direction_of_cut", (0, 0, 1))]
    full.point_2 = (5.0, 0, 0)
    assert full._serialize_properties()["point_2"] == (5.0, 0, 0)


def test_an_integration_strip_writes_its_effective_width_first(model, written):
    strip = STRIP(1, "CM1", model.plane, (0, 0, 0), (1, 0, 0), 0.5)
    assert strip.plane is model.plane
    assert STRIP.__init__.__defaults__ == (STRIP._EffectiveWidthGeometry.CONSTANT_SYMMETRIC,
                                           STRIP._EffectiveWidthDefinition.WIDTH)
    assert list(written(strip)["IntegrationStrip"].items()) == [
        ("object_id", 1), ("name", "CM1"), ("effective_width_geometry", 0), ("effective_width_definition", 0),
        ("width", 0.5), ("plane", 40), ("point_1", [0, 0, 0]), ("point_2", [1, 0, 0])]
    other = STRIP(2, "CM2", model.plane, (0, 0, 0), (0, 0, 0), 0.5, STRIP._EffectiveWidthGeometry(1),
                  STRIP._EffectiveWidthDefinition(1))
    properties = other._serialize_properties()
    assert (properties["effective_width_geometry"], properties["effective_width_definition"]) == (1, 1)


def test_an_averaging_strip(model, written):
    strip = scia.AveragingStrip(3, "RS3", model.plane, scia.AveragingStrip.Type.POINT, (1, 2, 0), 0.4, 2.0, 45.0,
                                scia.AveragingStrip.Direction.NONE)
    assert strip.plane is model.plane
    assert list(written(strip)["AveragingStrip"].items())[2:] == [
        ("plane", 40), ("type", 1), ("point_1", [1, 2, 0]), ("width", 0.4), ("length", 2.0), ("angle", 45.0),
        ("direction", 3)]
