"""Planes, openings and internal edges."""
import pytest

import hadrel.external.scia.object as scia

FEM = scia.Plane.FEMModel


def test_a_plane_of_its_required_arguments(model, written):
    plane = scia.Plane(1, "p", 0.2, model.concrete)
    assert plane.plane_type is None
    assert (plane.corner_nodes, plane.internal_nodes) == ([], [])
    assert plane.swap_orientation is False and plane.lcs_rotation == 0.0 and isinstance(plane.lcs_rotation, float)
    assert written(plane)["Plane"] == {"object_id": 1, "name": "p", "material": {"id": 5, "name": "C30/37"},
                                       "thickness": 0.2, "corner_nodes": [], "internal_nodes": []}
    with pytest.raises(TypeError):
        scia.Plane(1, "p", 0.2, model.concrete, scia.Plane.Type.PLATE)


def test_options_are_written_unless_none_while_properties_default(model):
    plane = scia.Plane(1, "p", 0.2, model.concrete, swap_orientation=False, lcs_rotation=0)
    properties = plane._serialize_properties()
    assert properties["swap_orientation"] is False and properties["lcs_rotation"] == 0
    assert type(properties["lcs_rotation"]) is int and plane.lcs_rotation == 0.0
    assert scia.Plane(1, "p", 0.2, model.concrete, lcs_rotation=15.0).lcs_rotation == 15.0


def test_a_circular_plane(model, written):
    center, rim = model.nodes[0], model.nodes[1]
    plane = scia.Plane(1, "c", 0.2, model.concrete, center_node=center, vertex_node=rim, axis=(0, 0, 1))
    assert plane.corner_nodes == []
    body = written(plane)["Plane"]
    assert body["corner_nodes"] == [] and (body["center_node"], body["vertex_node"], body["axis"]) == (1, 2, [0, 0, 1])
    assert plane._serialize_properties()["axis"] == [0, 0, 1]


def test_orthotropic_planes_need_an_orthotropy(model):
    with pytest.raises(ValueError) as raised:
        scia.Plane(1, "p", 0.2, model.concrete, fem_model=FEM.ORTHOTROPIC)
    assert str(raised.value) == "orthotropy must be defined when fem_model = FEMModel.ORTHOTROPIC"
    orthotropy = scia.Orthotropy(8, "o", model.concrete, 0.2)
    for fem_model in (FEM.ORTHOTROPIC, FEM.ISOTROPIC, None):
        properties = scia.Plane(1, "p", 0.2, model.concrete, fem_model=fem_model,
                                orthotropy=orthotropy)._serialize_properties()
        assert properties["orthotropy"] == 8
        assert properties.get("fem_model") == (fem_model.value if fem_model else None)


def test_corner_nodes_are_held_unless_empty_and_copied_when_read(model):
    given = []
    plane = scia.Plane(1, "p", 0.2, model.concrete, corner_nodes=given)
    given.append(model.nodes[0])
    assert plane.corner_nodes == []

    given = model.nodes[:3]
    plane = scia.Plane(1, "p", 0.2, model.concrete, corner_nodes=given, internal_nodes=None)
    given.append(model.nodes[3])
    assert plane.corner_nodes == model.nodes and plane._serialize_properties()["corner_nodes"] == [1, 2, 3, 4]
    # The added node adds an edge.
    assert scia.HingeOnPlane(1, "h", (plane, 4)).plane is plane
    plane.corner_nodes.append(model.nodes[0])
    assert len(plane.corner_nodes) == 4


def test_plane_public_attributes_are_read_when_written(model):
    plane = model.plane
    plane.thickness = 0.35
    plane.plane_type = scia.Plane.Type.SHELL
    properties = plane._serialize_properties()
    assert properties["thickness"] == 0.35 and properties["plane_type"] == 2


def test_open_slab(model):
    corners = (node for node in model.nodes[:3])
    slab = scia.OpenSlab(1, "o", model.plane, list(corners))
    assert slab.plane is model.plane and slab.corner_nodes == model.nodes[:3]
    slab.corner_nodes.clear()
    assert slab._serialize_properties() == {"plane": 40, "corner_nodes": [1, 2, 3]}
    elsewhere = scia.Node(9, "n9", 5.0, 5.0, 0.0)
    assert scia.OpenSlab(2, "o", model.plane, [elsewhere])._serialize_properties()["corner_nodes"] == [9]


@pytest.fixture
def plane_with_internal_node(model):
    return scia.Plane(50, "p", 0.2, model.concrete, corner_nodes=model.nodes[:3], internal_nodes=[model.nodes[3]])


@pytest.mark.parametrize(("first", "second"), [(0, 1), (2, 3), (1, 1)])
def test_internal_edge_between_nodes_of_its_plane(model, plane_with_internal_node, first, second):
    edge = scia.InternalEdge(1, "e", plane_with_internal_node, model.nodes[first], model.nodes[second])
    assert (edge.plane, edge.node_1, edge.node_2) == (plane_with_internal_node, model.nodes[first],
                                                      model.nodes[second])
    assert edge._serialize_properties() == {"plane": 50, "node_1": first + 1, "node_2": second + 1}


def test_internal_edge_nodes_must_be_the_planes_very_nodes(model):
    plane = scia.Plane(1, "p", 0.2, model.concrete, corner_nodes=model.nodes[:2])
    twin = scia.Node(1, "n1", 1.0, 0.0, 0.0)
    outside = model.nodes[3]
    node_1 = "Node 1 is not found as a corner or internal node of the plane"
    node_2 = "Node 2 is not found as a corner or internal node of the plane"
    for nodes, message in [((twin, model.nodes[0]), node_1), ((outside, twin), node_1),
                           ((model.nodes[0], outside), node_2)]:
        with pytest.raises(ValueError) as raised:
            scia.InternalEdge(1, "e", plane, *nodes)
        assert str(raised.value) == message


def test_internal_edge_from_a_circle_centre_needs_it_as_internal_node(model):
    center, rim = model.nodes[0], model.nodes[1]
    circular = scia.Plane(1, "c", 0.2, model.concrete, center_node=center, vertex_node=rim, axis=(0, 0, 1))
    with pytest.raises(ValueError, match="Node 1"):
        scia.InternalEdge(1, "e", circular, center, rim)
    with_centre = scia.Plane(1, "c", 0.2, model.concrete, center_node=center, internal_nodes=[center, rim])
    assert scia.InternalEdge(1, "e", with_centre, center, rim).node_1 is center
