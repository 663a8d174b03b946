"""Planes, circular planes with their vertex node, open slabs and internal edges."""
import types

import pytest

import hadrel.external.scia.scia as scia
from hadrel.external.scia.scia import Model
from hadrel.geometry import Vector

CONCRETE = scia.Material(5, "C30/37")
ORTHOTROPIC = scia.Plane.FEMModel.ORTHOTROPIC


def slab_model():
    m = types.SimpleNamespace(model=Model())
    m.corners = [m.model.create_node(f"c{i}", x, y, 0) for i, (x, y) in enumerate([(0, 0), (4, 0), (4, 3), (0, 3)])]
    m.inner = m.model.create_node("i", 2, 1.5, 0)
    m.layer = m.model.create_layer("slabs")
    m.orthotropy = m.model.create_orthotropy("ribs", CONCRETE, 0.3)
    return m


@pytest.fixture
def home():
    return slab_model()


@pytest.fixture
def foreign():
    return slab_model()


def test_a_plane_gets_its_nodes_and_settings(home):
    plane = home.model.create_plane(home.corners, 0.25, material=CONCRETE, plane_type=scia.Plane.Type.WALL,
                                    layer=home.layer, internal_nodes=[home.inner], swap_orientation=True,
                                    lcs_rotation=30, fem_model=ORTHOTROPIC, orthotropy=home.orthotropy)
    assert (plane.object_id, plane.name, plane.corner_nodes, plane.internal_nodes) == (
        1, "S1", home.corners, [home.inner])
    assert plane._serialize()["Plane"] == {
        "object_id": 1, "name": "S1", "material": CONCRETE, "thickness": 0.25, "corner_nodes": [1, 2, 3, 4],
        "internal_nodes": [5], "layer": 1, "plane_type": 1, "swap_orientation": True, "lcs_rotation": 30,
        "fem_model": 1, "orthotropy": 1}
    bare = home.model.create_plane([], 0.2, material=CONCRETE, name="")
    assert (bare.name, bare.corner_nodes, bare.internal_nodes, bare._layer, bare.plane_type) == ("S2", [], [], None,
                                                                                                 None)


@pytest.mark.parametrize("axis, vertex, axis_point", [
    (None, (1, 3.5, 3), (1, 2, 4)),
    ((0, 1, 0), (1, 2, 1.5), (1, 3, 3)),
    ((1, 0, 0), (1, 3.5, 3), (2, 2, 3)),
    ((-1, 0, 0), (1, 3.5, 3), (0, 2, 3)),
    ((0, 0, 2), (1, 3.5, 3), (1, 2, 5)),
    (Vector(0, 0, 1), (1, 3.5, 3), (1, 2, 4)),
], ids=["default", "along-y", "along-x", "against-x", "long-z", "vector"])
def test_a_circular_plane_adds_its_vertex_node_on_the_rim(axis, vertex, axis_point):
    model = Model()
    model.create_node("other", 0, 0, 0)
    center = model.create_node("hub", 1, 2, 3)
    plane = model.create_circular_plane(center, 3, 0.2, material=CONCRETE, axis=axis)
    rim = plane._vertex_node
    assert model.nodes == (model.nodes[0], center, rim)
    assert (rim.object_id, rim.name) == (3, "hub_vertex")
    assert (rim.x, rim.y, rim.z) == pytest.approx(vertex)
    assert plane._axis == pytest.approx(axis_point) and type(plane._axis) is tuple
    body = plane._serialize()["Plane"]
    assert (body["center_node"], body["vertex_node"], body["corner_nodes"], body["internal_nodes"]) == (2, 3, [], [])


def test_both_kinds_of_plane_share_one_numbering(home):
    home.model.create_plane(home.corners, 0.2, material=CONCRETE)
    home.model.create_plane(home.corners[:3], 0.2, material=CONCRETE, name="named")
    circular = home.model.create_circular_plane(home.inner, 1.0, 0.2, material=CONCRETE)
    assert (circular.object_id, circular.name) == (3, "S3")
    assert [p.name for p in home.model.planes] == ["S1", "named", "S3"]


REFUSED = {
    "corner": (lambda h, f: h.model.create_plane(h.corners[:2] + f.corners[2:], 0.2, material=CONCRETE),
               "One or more corner nodes not defined in current model"),
    "internal": (lambda h, f: h.model.create_plane(f.corners, 0.2, material=CONCRETE, internal_nodes=[h.inner]),
                 "One or more corner nodes not defined in current model"),
    "internal-only": (lambda h, f: h.model.create_plane(h.corners, 0.2, material=CONCRETE, internal_nodes=[f.inner]),
                      "One or more internal nodes not defined in current model"),
    "layer": (lambda h, f: h.model.create_plane(h.corners, 0.2, material=CONCRETE, layer=f.layer),
              "Layer not defined in current model"),
    "orthotropy": (lambda h, f: h.model.create_plane(h.corners, 0.2, material=CONCRETE, orthotropy=f.orthotropy),
                   "Orthotropy not defined in current model"),
    "center": (lambda h, f: h.model.create_circular_plane(f.inner, 1, 0.2, material=CONCRETE, internal_nodes=[h.inner]),
               "Center node not defined in current model"),
    "circular-internal": (lambda h, f: h.model.create_circular_plane(h.inner, 1, 0.2, material=CONCRETE,
                                                                     internal_nodes=[f.inner]),
                          "One or more internal nodes not defined in current model"),
    "circular-layer": (lambda h, f: h.model.create_circular_plane(h.inner, 1, 0.2, material=CONCRETE, layer=f.layer),
                       "Layer not defined in current model"),
    "orthotropic-plane": (lambda h, f: h.model.create_plane(h.corners, 0.2, material=CONCRETE, fem_model=ORTHOTROPIC),
                          "orthotropy must be defined when fem_model = FEMModel.ORTHOTROPIC"),
    "orthotropic-circle": (lambda h, f: h.model.create_circular_plane(h.inner, 1, 0.2, material=CONCRETE,
                                                                      fem_model=ORTHOTROPIC),
                           "orthotropy must be defined when fem_model = FEMModel.ORTHOTROPIC"),
}


@pytest.mark.parametrize("case", REFUSED)
def test_a_refused_plane_leaves_the_model_as_it_was(home, foreign, case):
    call, message = REFUSED[case]
    nodes = home.model.nodes
    with pytest.raises(ValueError) as raised:
        call(home, foreign)
    assert raised.value.args == (message,)
    assert (home.model.planes, home.model.nodes) == ((), nodes)
    assert home.model.create_node("next", 0, 0, 0).object_id == len(nodes) + 1
    assert home.model.create_circular_plane(home.inner, 1, 0.2, material=CONCRETE).object_id == 1


@pytest.mark.parametrize("axis, error", [((0, 1), TypeError), ("z", AttributeError)])
def test_an_axis_that_is_no_vector_adds_nothing(home, axis, error):
    with pytest.raises(error):
        home.model.create_circular_plane(home.inner, 1, 0.2, material=CONCRETE, axis=axis)
    assert len(home.model.nodes) == 5 and home.model.planes == ()


def test_open_slabs_keep_their_name_as_given(home):
    plane = home.model.create_plane(home.corners, 0.2, material=CONCRETE)
    slab = home.model.create_open_slab(None, plane, home.corners[:3])
    assert (slab.object_id, slab.name, slab.plane, slab.corner_nodes) == (1, None, plane, home.corners[:3])
    for call, message in [
        (lambda f: home.model.create_open_slab("o", f.model.create_plane([], 0.1, material=CONCRETE), []),
         "Plane not defined in current model"),
        (lambda f: home.model.create_open_slab("o", plane, [home.inner, f.inner]),
         "One or more corner nodes not defined in current model"),
    ]:
        with pytest.raises(ValueError, match=message):
            call(slab_model())
    assert home.model.open_slabs == (slab,)


def test_internal_edges_join_nodes_of_their_plane(home):
    plane = home.model.create_plane(home.corners, 0.2, material=CONCRETE, internal_nodes=[home.inner])
    edge = home.model.create_internal_edge(plane, home.corners[0], home.inner)
    assert (edge.object_id, edge.name, edge.node_1, edge.node_2) == (1, "ES1", home.corners[0], home.inner)
    circle = home.model.create_circular_plane(home.corners[0], 2, 0.2, material=CONCRETE)
    outside = home.model.create_node("outside", 9, 9, 9)
    foreign = slab_model()
    for arguments, message in [
        ((plane, home.inner, outside), "Node 2 is not found as a corner or internal node of the plane"),
        ((circle, home.corners[0], home.inner), "Node 1 is not found as a corner or internal node of the plane"),
        ((plane, foreign.inner, home.inner), "Node 1 not defined in current model"),
        ((plane, home.inner, foreign.inner), "Node 2 not defined in current model"),
        ((foreign.model.create_plane([], 0.1, material=CONCRETE), home.inner, home.inner),
         "Plane not defined in current model"),
    ]:
        with pytest.raises(ValueError) as raised:
            home.model.create_internal_edge(*arguments)
        assert raised.value.args == (message,)
    assert home.model.internal_edges == (edge,)
    assert home.model.create_internal_edge(plane, home.inner, home.corners[2], name="").name == "ES2"


class SnappingModel(Model):
    """An app's model that hands back the node already at a place instead of making a second one there."""

    def create_node(self, name, x, y, z):
        for node in self.nodes:
            if (node.x, node.y, node.z) == (x, y, z):
                return node
        return super().create_node(name, x, y, z)


class SupportingModel(Model):
    """An app's model that puts a support in every node that it makes, so that the model looks the node up at once."""

    def create_node(self, name, x, y, z):
        node = super().create_node(name, x, y, z)
        rigid = (scia.PointSupport.Freedom.RIGID,) * 6
        self.create_point_support(f"{name}_support", node, scia.PointSupport.Type.STANDARD, rigid, (0,) * 6,
                                  scia.PointSupport.CSys.GLOBAL)
        return node


def test_a_refused_circular_plane_keeps_a_node_that_create_node_handed_back():
    model = SnappingModel()
    hub = model.create_node("hub", 1, 2, 3)
    rim = model.create_node("rim", 1, 3.5, 3)
    beam = model.create_beam(hub, rim, model.create_rectangular_cross_section("R", CONCRETE, 0.2, 0.3))
    with pytest.raises(ValueError, match="orthotropy must be defined"):
        model.create_circular_plane(hub, 3, 0.2, material=CONCRETE, fem_model=ORTHOTROPIC)
    assert model.nodes == (hub, rim) and model.beams == (beam,)
    assert model.create_circular_plane(hub, 3, 0.2, material=CONCRETE)._vertex_node is rim


def test_the_node_after_a_refused_circular_plane_can_begin_a_beam():
    model = SupportingModel()
    hub = model.create_node("hub", 1, 2, 3)
    section = model.create_rectangular_cross_section("R", CONCRETE, 0.2, 0.3)
    with pytest.raises(ValueError, match="orthotropy must be defined"):
        model.create_circular_plane(hub, 3, 0.2, material=CONCRETE, fem_model=ORTHOTROPIC)
    assert model.nodes == (hub,)
    after = model.create_node("after", 5, 5, 5)
    assert model.create_beam(after, hub, section).begin_node is after


class TwinningModel(SupportingModel):
    """An app's model that makes a twin node above every node that it makes, and supports both."""

    def create_node(self, name, x, y, z):
        node = super().create_node(name, x, y, z)
        super().create_node(f"{name}_twin", x, y, z + 1)
        return node


def test_a_node_that_moved_up_after_a_refused_circular_plane_is_still_in_the_model():
    model = TwinningModel()
    hub = model.create_node("hub", 1, 2, 3)
    section = model.create_rectangular_cross_section("R", CONCRETE, 0.2, 0.3)
    with pytest.raises(ValueError, match="orthotropy must be defined"):
        model.create_circular_plane(hub, 3, 0.2, material=CONCRETE, fem_model=ORTHOTROPIC)
    twin = model.nodes[-1]
    assert [node.name for node in model.nodes] == ["hub", "hub_twin", "hub_vertex_twin"]
    assert model.create_beam(twin, hub, section).begin_node is twin
