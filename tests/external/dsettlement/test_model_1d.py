"""The 1-D settlement model: its soil column and its single vertical."""
import pytest

from hadrel.errors import ModelError
from hadrel.external.dsettlement import CalculationModel, ConsolidationModel, Model1D


def test_a_new_model_stands_on_the_default_column(model_1d):
    assert (model_1d.bottom_level, model_1d.top_level, model_1d.layers, model_1d.phreatic_level) == \
        (-10.0, 0.0, [(0.0, "Undetermined")], None)
    assert (model_1d._min_vertical_drains, model_1d._max_vertical_drains) == (-10.0, 0.0)
    assert [vertical.x for vertical in model_1d.verticals] == [0.0]
    document = model_1d._serialize()
    assert list(document)[-2:] == ["model_type", "geometry"] and document["model_type"] == 0
    assert list(document["geometry"].items()) == [("layers", [(0.0, "Undetermined")]), ("bottom_level", -10.0),
                                                  ("phreatic_level", None)]


def test_a_model_without_default_soils_still_names_undetermined_in_its_column():
    model = Model1D(CalculationModel.NEN_KOPPEJAN, ConsolidationModel.TERZAGHI, False)
    assert model.materials == {} and model.layers == [(0.0, "Undetermined")]
    with pytest.raises(ModelError, match=r"^Material with name 'Sand' does not exist \(layer 1\)$"):
        model.update_geometry(-1.0, [(0.0, "Sand")])


def test_an_updated_column_sets_the_levels_and_the_drain_limits(model_1d):
    model_1d.create_material("my_mat", 21.0, 19.0)
    layers = [(1.0, "Loam"), (0.0, "my_mat")]
    model_1d.update_geometry(-1, layers, -3.0)
    assert (model_1d.bottom_level, model_1d.top_level, model_1d.phreatic_level) == (-1, 1.0, -3.0)
    assert (model_1d._min_vertical_drains, model_1d._max_vertical_drains) == (-1, 1.0)
    # The column keeps the list it was given; the layers handed out are copies.
    model_1d.layers.append((-0.5, "Sand"))
    assert model_1d.layers == layers and model_1d._serialize()["geometry"]["layers"] is layers


@pytest.mark.parametrize("bottom_level, layers, message", [
    (-1.0, [(1.0, "Loam"), (0.0, "Clay")], r"Material with name 'Clay' does not exist \(layer 2\)"),
    # A missing material is reported before the order of the levels.
    (-1.0, [(1.0, "Loam"), (2.0, "Clay")], r"Material with name 'Clay' does not exist \(layer 2\)"),
    (-1.0, [], "Provide at least 1 layer"),
    (-1.0, [(1.0, "Loam"), (1.0, "Sand")], r"Each layer should have a top level lower than the layer above it "
                                           r"\(layer 2\)"),
    (-5.0, [(3.0, "Loam"), (2.0, "Sand"), (2.5, "Peat")], r"Each layer should have a top level lower than the "
                                                          r"layer above it \(layer 3\)"),
    (0.0, [(0.0, "Loam")], "Each layer should have a top level above the bottom level"),
])
def test_a_refused_column_leaves_the_previous_one(model_1d, bottom_level, layers, message):
    model_1d.update_geometry(-2.0, [(4.0, "Peat")])
    with pytest.raises(ModelError, match=f"^{message}$"):
        model_1d.update_geometry(bottom_level, layers)
    assert (model_1d.bottom_level, model_1d.layers) == (-2.0, [(4.0, "Peat")])
