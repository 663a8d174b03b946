import json
import types

import pytest

import hadrel.external.scia.object as scia


def _model_json(value):
    # What the model builder's writer does: every object that JSON cannot
    # represent, at any depth, becomes the mapping of its own `_serialize()`.
    return json.loads(json.dumps(value, default=lambda item: item._serialize()))


@pytest.fixture
def written():
    """The JSON form of an object's entry, as the model JSON holds it."""
    return lambda item: _model_json(item._serialize())


@pytest.fixture
def model():
    """A small structure: two materials, a layer, four nodes, two sections, two beams and a plane."""
    m = types.SimpleNamespace()
    m.concrete = scia.Material(5, "C30/37")
    m.steel = scia.Material(6, "S235")
    m.layer = scia.Layer(2, "Walls")
    m.nodes = [scia.Node(i, f"n{i}", float(i), 0.0, 0.0) for i in range(1, 5)]
    m.rectangle = scia.RectangularCrossSection(10, "R", m.concrete, 0.3, 0.5)
    m.circle = scia.CircularCrossSection(11, "C", m.steel, 0.4)
    m.beam = scia.Beam(30, "b1", m.nodes[0], m.nodes[1], m.rectangle)
    m.other_beam = scia.Beam(31, "b2", m.nodes[1], m.nodes[2], m.circle)
    m.plane = scia.Plane(40, "p", 0.2, m.concrete, corner_nodes=list(m.nodes))
    return m
