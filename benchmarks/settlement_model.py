"""A 2-D settlement model whose boundaries hold many points: creating a layer, and
making the model's document, at 200 and at 2,000 points per boundary.

Run: python benchmarks/settlement_model.py
- Layer: create_layer of a top boundary of N points on a model that holds a bottom
  boundary, a phreatic line and one layer of N points each; half of the new
  boundary runs along the layer below it, so half of its curves are shared.
- Document: generate_input_file up to the request (the platform call answers at
  once), which numbers every point, curve, boundary and PL-line of the model.
Each line sets the time at 10 N against that at N. Prints figures only; it never
fails.
"""
from hadrel.core import Color
from hadrel.external import dsettlement
from hadrel.external.dsettlement import CalculationModel, ConsolidationModel, Model2D

import timing

POINTS = 200
REPEATS = 3


def xs(points):
    return [100.0 * i / (points - 1) for i in range(points)]


def model_of(points):
    """The model before its second layer, and the points of that layer's top boundary."""
    model = Model2D(CalculationModel.NEN_KOPPEJAN, ConsolidationModel.DARCY, [(x, 0.0) for x in xs(points)],
                    create_default_materials=False)
    model.create_material("Sand", 18.0, 20.0, Color(200, 180, 0))
    phreatic = model.create_pl_line([model.create_point(x, 4.0) for x in xs(points)], True)
    model.create_layer([model.create_point(x, 5.0) for x in xs(points)], "Sand", phreatic, phreatic)
    top = [model.create_point(x, 5.0 if x < 50.0 else 5.0 + x / 100.0) for x in xs(points)]
    return model, top, phreatic


def layer_seconds(points):
    """The best time of create_layer, each on a new model."""
    fastest = float("inf")
    for _ in range(REPEATS):
        model, top, phreatic = model_of(points)
        fastest = min(fastest, timing.best(lambda: model.create_layer(top, "Sand", phreatic, 99), 1)[0])
    return fastest


def document_seconds(points):
    model, top, phreatic = model_of(points)
    model.create_layer(top, "Sand", phreatic, 99)
    return timing.best(model.generate_input_file, REPEATS)[0]


if __name__ == "__main__":
    dsettlement._post_on_addon_endpoint = lambda path, body, timeout: {"input_file": ""}
    timing.growth(f"create_layer, {POINTS} points", layer_seconds, POINTS, "points")
    timing.growth(f"document, {POINTS} points", document_seconds, POINTS, "points")
