"""Names that hold a lone surrogate, as a surrogateescape decoding of a file name
makes them: the models refuse what they refuse with their own error, whose text
names the object as Python's formatting would, and stay as they were."""
import copy

import pytest
from hadrel_test_pile_models import bearing_model, tension_model

from hadrel.errors import ModelError
from hadrel.external import zezevuzadudu as z
from hadrel.external.axisvm import Material
from hadrel.external.axisvm import Model as AxisVMModel
from hadrel.external.dsettlement import CalculationModel, ConsolidationModel, Model1D, Model2D
from hadrel.external.scia.scia import Model as SciaModel

NAME = "d\udcffke"  # b"d\xffke" read with surrogateescape
CONCRETE = {"e_x": 3e7, "nu_x": 0.2, "rho": 2500, "f_ck": 3e4, "gamma_c": 1.5, "alpha_cc": 1.0}


def with_one(build, create=lambda model: None):
    """A maker of models from `build()` on which `create(model)` has run."""
    def make():
        model = build()
        create(model)
        return model
    return make


def sand(model, name):
    model.create_material(name, z.SoilType.SAND, 18, 20, 30)


def profile(model, name, material):
    layers, cpt = [z.ProfileLayer(0, material)], [[0, 1]]
    if isinstance(model, z.BearingPilesModel):
        model.create_profile(name, layers, 0, 0, cpt, -1, -10, 1, -5, -6, 0.05)
    else:
        model.create_profile(name, layers, 0, 0, cpt, -1, -10, -2)


def round_pile(model, name):
    if isinstance(model, z.BearingPilesModel):
        model.create_pile_type(name, z.RoundPile(0.3), z.PileType.BORED_DRILLING, z.PileSlipLayer.NONE)
    else:
        model.create_pile_type(name, z.RoundPile(0.3), z.PileType.BORED_DRILLING,
                               z.PileTypeClayLoamPeat.ACCORDING_TO_STANDARD, z.PileMaterial.CONCRETE)


def pile_state(model):
    return copy.deepcopy((model.materials, model.profiles, model.pile_types, model.piles))


def with_sand(build):
    return with_one(build, lambda model: sand(model, "Sand"))


PILE_CASES = [
    ("material", lambda m: sand(m, NAME), lambda m: sand(m, NAME), f"Material with name '{NAME}' already exists"),
    ("profile", lambda m: profile(m, NAME, "Sand"), lambda m: profile(m, NAME, "Sand"),
     f"Profile with name '{NAME}' already exists"),
    ("pile type", lambda m: round_pile(m, NAME), lambda m: round_pile(m, NAME),
     f"Pile type with name '{NAME}' already exists"),
    ("profile layer", lambda m: None, lambda m: profile(m, "P", NAME),
     f"Material with name '{NAME}' does not exist (layer 1)."),
]


def settlement_1d():
    return Model1D(CalculationModel.NEN_KOPPEJAN, ConsolidationModel.TERZAGHI)


def settlement_2d():
    return Model2D(CalculationModel.NEN_KOPPEJAN, ConsolidationModel.TERZAGHI, [(0.0, 0.0), (100.0, 0.0)])


def layer_across(model, material):
    model.create_layer([model.create_point(0.0, 5.0), model.create_point(100.0, 5.0)], material, 0, 0)


def axisvm_model():
    model = AxisVMModel()
    model.materials.add_from_catalog(NAME, Material.DesignCode.EURO_CODE)
    model.cross_sections.create_rectangular(0.3, 0.5, name=NAME)
    return model


def serialized(model):
    return model._serialize()


CASES = [
    pytest.param(with_one(SciaModel, lambda m: m.create_layer(NAME)), lambda m: m.create_layer(NAME), ValueError,
                 f"Layer '{NAME}' already exists in current model.", lambda m: [layer.name for layer in m.layers],
                 id="SCIA layer"),
    *(pytest.param(with_one(with_sand(build), first), refused, ModelError, message, pile_state, id=f"{kind} {label}")
      for kind, first, refused, message in PILE_CASES
      for label, build in (("bearing", bearing_model), ("tension", tension_model))),
    pytest.param(with_one(tension_model, lambda m: m.create_pile(NAME, 0, 0, -0.5, (150, -20))),
                 lambda m: m.create_pile(NAME, 1, 1, -0.5, (150, -20)), ModelError,
                 f"Pile with name '{NAME}' already exists", pile_state, id="pile"),
    pytest.param(with_one(settlement_1d, lambda m: m.create_material(NAME, 1.0, 2.0)),
                 lambda m: m.create_material(NAME, 1.0, 2.0), ModelError, f"Material with name '{NAME}' already exists",
                 serialized, id="settlement material"),
    pytest.param(with_one(settlement_1d, lambda m: m.create_uniform_load(NAME, 0, 1.0, 1.0, 0.0)),
                 lambda m: m.create_uniform_load(NAME, 0, 1.0, 1.0, 0.0), ModelError,
                 f"Load with name '{NAME}' already exists", serialized, id="settlement uniform load"),
    pytest.param(settlement_1d, lambda m: m.update_geometry(-10.0, [(0.0, NAME)]), ModelError,
                 f"Material with name '{NAME}' does not exist (layer 1)", serialized, id="settlement 1-D layer"),
    pytest.param(settlement_2d, lambda m: layer_across(m, NAME), ModelError,
                 f"Material with name '{NAME}' does not exist", lambda m: list(m._layers), id="settlement 2-D layer"),
    pytest.param(settlement_2d, lambda m: m.create_non_uniform_load(NAME * 7, [(0.0, 0.0), (100.0, 0.0)]), ModelError,
                 f"Name of non-uniform load can be max 25 characters long (is 28 for {NAME * 7}).", serialized,
                 id="settlement non-uniform load"),
    pytest.param(axisvm_model, lambda m: m.materials.create_concrete_eurocode(name=NAME, **CONCRETE), ModelError,
                 f"Material with name '{NAME}' already exists", serialized, id="AxisVM material"),
    pytest.param(axisvm_model, lambda m: m.cross_sections.create_circular(0.4, name=NAME), ModelError,
                 f"Cross-section with name '{NAME}' already exists", serialized, id="AxisVM cross-section"),
]


@pytest.mark.parametrize("make, refused, error, message, state", CASES)
def test_a_refusal_names_the_object_as_python_writes_it(make, refused, error, message, state):
    model = make()
    before = state(model)
    with pytest.raises(error) as caught:
        refused(model)
    assert type(caught.value) is error and caught.value.args == (message,)
    assert state(model) == before
