"""The bearing-piles and tension-piles models: their default soils, the limits of their
registries, their creation methods and the model's document."""
import pytest

from hadrel.core import Color
from hadrel.errors import ModelError
from hadrel.external import zezevuzadudu as z

from hadrel_test_pile_models import CT, bearing_model, bearing_options, small_bearing_model, tension_model

MODELS = [bearing_model, tension_model]


def refused(message, call, *args, **kwargs):
    with pytest.raises(ModelError) as caught:
        call(*args, **kwargs)
    assert caught.value.args == (message,)


def sand(model, name):
    model._create_material(name, z._Material(z.SoilType.SAND, 18, 20))


def bare_profile(*materials):
    layers = [z.ProfileLayer(-i, material) for i, material in enumerate(materials)]
    return z._Profile(z._CPT([[0.0, 1.0]], 0.0, imported=False), layers, 0, 0, -1)


# ---- default soils ------------------------------------------------------------------------------


@pytest.mark.parametrize("make, first, last, longest", [
    (bearing_model,
     ("BClay, clean, moderate", z.SoilType.CLAY, 18.0, 18.0, 20.0, 8.0, 8.0, 1.0, 1.0, 0.001001, 10871211),
     ("Undetermined", z.SoilType.LOAM, 0.01, 0.02, 0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 16777215),
     ("Gravel, ve sil, stiff", z.SoilType.GRAVEL, 21.0, 22.5, 40.0, 0.0, 0.0, 0.0018, 0.0, 0.180505, 9204605)),
    (tension_model,
     ("BClay, clean, moderate", z.SoilType.CLAY, 17.0, 17.0, 20.0, 4.0, 4.0, 1.0, 1.0, 0.001001, 10871211),
     ("Undetermined", z.SoilType.LOAM, 0.01, 0.02, 0.0, 0.0, 0.0, 1.0, 1.0, 0.0, 16777215),
     ("Gravel, ve sil, stiff", z.SoilType.GRAVEL, 20.0, 22.0, 35.0, 0.0, 0.0, 0.0029, 0.0, 0.256082, 9204605)),
])
def test_default_soil_tables(make, first, last, longest):
    model = make()
    rows, again = model._default_materials, model._default_materials
    assert len(rows) == 56 and rows is not again
    plain = [(*row[:10], row[10].vuraroru) for row in rows]
    assert plain == [(*row[:10], row[10].vuraroru) for row in again]
    assert plain[0] == first and plain[-1] == last and plain[43] == longest
    assert all(type(value) is float for row in rows for value in row[2:10])
    assert not {id(row[10]) for row in rows} & {id(row[10]) for row in again}
    names = [row[0] for row in rows]
    assert names[:55] == sorted(names[:55]) and len(set(names)) == 56 and max(map(len, names)) == 25
    assert [row[1] for row in rows].count(z.SoilType.CLAY) == 17


def test_both_tables_share_names_soil_types_and_colours():
    bearing, tension = bearing_model()._default_materials, tension_model()._default_materials
    assert [(b[0], b[1], b[10]) for b in bearing] == [(t[0], t[1], t[10]) for t in tension]
    assert sum(b[:10] != t[:10] for b, t in zip(bearing, tension)) == 46


@pytest.mark.parametrize("make", MODELS)
def test_a_new_model_holds_the_default_soils_in_table_order(make):
    model = make(create_default_materials=True)
    rows = model._default_materials
    assert list(model.materials) == [row[0] for row in rows]
    undetermined = model.materials["Undetermined"]
    assert (undetermined["color"], undetermined["soil_type"], undetermined["gam_dry"], undetermined["e0"],
            undetermined["diameter_d50"]) == (16777215, 2, 0.01, 0.0, 0.2)
    refused("Material with name 'BClay, clean, moderate' already exists", model.create_material,
            "BClay, clean, moderate", z.SoilType.CLAY, 1, 2, 3)
    assert make().materials == {}


class ShortRow(z.TensionPilesModel):
    @property
    def _default_materials(self):
        return [("Only ten values", z.SoilType.SAND, 1.0, 2.0, 3.0, 0.0, 0.0, 1.0, 1.0, 0.0)]


def test_a_default_row_of_the_wrong_length_leaves_no_model():
    with pytest.raises(ValueError):
        ShortRow(z.ConstructionSequence.CPT_EXCAVATION_INSTALL, None, 0)


# ---- registries and their limits ------------------------------------------------------------


@pytest.mark.parametrize("name, accepted", [
    ("x" * 25, True), ("x" * 26, False), ("é" * 25, True), ("Gravel, ve sil, moderate", True),
])
def test_material_names_have_at_most_25_characters(name, accepted):
    model = tension_model()
    if accepted:
        sand(model, name)
        assert list(model.materials) == [name]
    else:
        refused("Name of material can be max. 25 characters long", sand, model, name)
        assert model.materials == {}


def test_material_names_are_exact_and_the_first_one_stays():
    model = bearing_model()
    sand(model, "Clay")
    sand(model, "clay")
    first = model._materials["Clay"]
    refused("Material with name 'Clay' already exists", sand, model, "Clay")
    # A taken name is refused before its length is counted.
    sand(model, "y" * 25)
    refused("Material with name '" + "y" * 25 + "' already exists", sand, model, "y" * 25)
    assert model._materials["Clay"] is first and list(model.materials) == ["Clay", "clay", "y" * 25]


def test_a_profile_names_registered_materials_only():
    model = bearing_model()
    for name in ("Sand", "Clay"):
        sand(model, name)
    refused("Material with name 'Peat' does not exist (layer 2).", model._create_profile, "P",
            bare_profile("Sand", "Peat", "Clay", "Loam"))
    model._create_profile("Empty", bare_profile())
    model._create_profile("P", bare_profile("Sand", "Clay"))
    assert [profile["name"] for profile in model.profiles] == ["Empty", "P"]
    refused("Profile with name 'P' already exists", model._create_profile, "P", bare_profile())


def test_at_most_350_profiles():
    model = tension_model()
    for i in range(349):
        model._create_profile(f"P{i}", bare_profile())
    model._create_profile("P349", bare_profile())
    for name in ("P350", "P0"):
        refused("Maximum number of profiles is 350 (currently: 350)", model._create_profile, name, bare_profile())
    assert len(model.profiles) == 350


def test_a_registered_profile_keeps_its_checked_layers():
    model = tension_model()
    sand(model, "Sand")
    layers = [z.ProfileLayer(0, "Sand")]
    model.create_profile("P", layers, 0, 0, [[0, 1]], -1, -10, -2)
    layers.append(z.ProfileLayer(-1, "No such soil"))
    assert [layer["material"] for layer in model.profiles[0]["layers"]] == ["Sand"]


def test_pile_names_and_the_number_of_piles():
    model = tension_model()
    model._create_pile("x" * 10, z._Pile(0, 0))
    refused("Name of pile can be max. 10 characters long", model._create_pile, "x" * 11, z._Pile(0, 0))
    for i in range(199):
        model._create_pile(f"P{i}", z._Pile(i, 0))
    refused("Pile with name 'P0' already exists", model._create_pile, "P0", z._Pile(0, 0))
    refused("Name of pile can be max. 10 characters long", model._create_pile, "new pile 11", z._Pile(0, 0))
    refused("Maximum number of piles reached (200)", model._create_pile, "P200", z._Pile(0, 0))
    assert len(model.piles) == 200


def test_pile_types_of_any_name_and_number():
    model = tension_model()
    for i in range(3):
        model.create_pile_type("pile type " * (i + 5), z.RoundPile(0.3), z.PileType.BORED_DRILLING,
                               z.PileTypeClayLoamPeat.ACCORDING_TO_STANDARD, z.PileMaterial.CONCRETE)
    assert len(model.pile_types) == 3
    refused("Pile type with name '" + "pile type " * 5 + "' already exists", model.create_pile_type,
            "pile type " * 5, z.RoundPile(0.3), z.PileType.BORED_DRILLING, None, None)


@pytest.mark.parametrize("make", MODELS)
def test_validation_reports_what_is_missing_first(make):
    model = make(create_default_materials=True)
    refused("Invalid model: create or import at least 1 profile.", model._validate)
    model._create_profile("P", bare_profile())
    refused("Invalid model: create at least 1 pile type.", model._validate)
    model._create_pile_type("T", object())
    refused("Invalid model: create at least 1 pile.", model._validate)
    model._create_pile("P", z._Pile(0, 0))
    assert model._validate() is None


def test_the_properties_are_new_documents():
    model = small_bearing_model()
    materials = model.materials
    materials["Extra"] = {}
    materials["Zand, los"]["phi"] = 0
    model.piles.append({})
    assert "Extra" not in model.materials and model.materials["Zand, los"]["phi"] == 30.0 and len(model.piles) == 2
    assert model.materials is not model.materials


# ---- the creation methods -----------------------------------------------------------------------


def test_create_profile_takes_the_first_level_as_ground_level_and_copies_the_rows():
    model = tension_model()
    sand(model, "Sand")
    measurements = [(0.75, 1.0), [-3.0, 4.0]]
    model.create_profile("P", [z.ProfileLayer(0, "Sand")], 1, 2, measurements, -1, -10, -2)
    measurements[1].append(99)
    cpt = model.profiles[0]["cpt"]
    assert cpt["ground_level"] == 0.75 and cpt["measurements"] == [[0.75, 1.0], [-3.0, 4.0]]
    assert (cpt["rule"], cpt["min_layer_thickness"], cpt["imported"]) == (0, 0.1, False)
    with pytest.raises(IndexError):
        model.create_profile("Q", [], 0, 0, [], -1, -10, -2)
    assert [profile["name"] for profile in model.profiles] == ["P"]


@pytest.mark.parametrize("name, registered", [(None, "CPT-7"), ("", "CPT-7"), ("Mine", "Mine")])
def test_import_profile_takes_the_cpt_name_unless_given_one(name, registered):
    from types import SimpleNamespace
    cpt = SimpleNamespace(name="CPT-7", elevation=[0, -1000], qc=[1.0, 2.0], Rf=[0.01, 0.02],
                          ground_level_wrt_reference=None)
    model = bearing_model()
    model.import_profile(cpt, [], 0, 0, -1, -12, 1.0, -2, -3, 0.1, name, 0.3, cpt_rule=z.CPTRule.TYPE_3)
    written = model.profiles[0]
    assert written["name"] == registered and written["cpt"]["ground_level"] == 0.3 and written["cpt"]["rule"] == 2
    assert (written["expected_ground_level_settlement"], written["top_tension_zone"]) == (0.1, 0.0)


def test_bearing_materials_take_the_friction_angle_and_d50():
    model = bearing_model()
    model.create_material("S", z.SoilType.SAND, 18, 20, 32.5)
    model.create_material("G", z.SoilType.GRAVEL, 19, 21, 35, 2.5, Color(0, 0, 255))
    s, g = model.materials["S"], model.materials["G"]
    assert (s["phi"], s["diameter_d50"], s["color"], s["use_tension"]) == (32.5, 0.2, Color.white().vuraroru, True)
    assert (g["diameter_d50"], g["color"]) == (2.5, Color(0, 0, 255).vuraroru)


def test_tension_materials_take_the_tension_values():
    model = tension_model()
    model.create_material("S", z.SoilType.SAND, 18, 20, 32.5)
    model.create_material("K", z.SoilType.CLAY, 16, 16, 20, 0.1, z.MaxConeResistType.MANUAL, 3.0, False, 0.5, 0.9)
    assert {key: model.materials["S"][key] for key in ("max_cone_resist_type", "max_cone_resist", "use_tension",
                                                       "min_void_ratio", "max_void_ratio", "color")} == {
        "max_cone_resist_type": 0, "max_cone_resist": 0.0, "use_tension": True, "min_void_ratio": 0.4,
        "max_void_ratio": 0.8, "color": Color.white().vuraroru}
    k = model.materials["K"]
    assert (k["diameter_d50"], k["max_cone_resist_type"], k["max_cone_resist"], k["use_tension"],
            k["min_void_ratio"], k["max_void_ratio"]) == (0.1, 1, 3.0, False, 0.5, 0.9)


def test_piles_of_each_model_kind():
    bearing, tension = bearing_model(), tension_model()
    bearing.create_pile("B", 1, 2, 0.5, 4.0, 900, 600)
    tension.create_pile("T", 1, 2, 0.5)
    tension.create_pile("U", 1, 2, 0.5, (150, -20))
    assert bearing.piles[0] == {"name": "B", "x": 1, "y": 2, "pile_head_level": 0.5, "surcharge": 4.0,
                                "limit_state_str_geo": 900, "serviceability_limit_state": 600, "load_max_min": None}
    assert [pile["load_max_min"] for pile in tension.piles] == [None, (150, -20)]
    assert tension.piles[0]["surcharge"] == 0.0


def create_round_pile_type(model, name, *settings):
    model.create_pile_type(name, z.RoundPile(0.3), z.PileType.BORED_DRILLING, z.PileSlipLayer.NONE, *settings)


def test_a_verification_holds_one_pile_type():
    model = z.BearingPilesModel(z.ConstructionSequence.CPT_EXCAVATION_INSTALL, bearing_options(CT.DESIGN_CALCULATION),
                                0, create_default_materials=False)
    create_round_pile_type(model, "A")
    message = "Cannot create more than 1 pile type in combination with calculation of type 'Verification'"
    refused(message, create_round_pile_type, model, "B")
    refused(message, create_round_pile_type, model, "A")
    # A pile type that cannot be built is refused for what is wrong with it.
    refused("'factor_pile_class' must be set if 'type_p' is PileType.USER_DEFINED", create_round_pile_type, model,
            "C", None, None, z.PileType.USER_DEFINED)
    assert [pile_type["name"] for pile_type in model.pile_types] == ["A"]
    preliminary = bearing_model()
    for name in ("A", "B"):
        create_round_pile_type(preliminary, name)
    assert len(preliminary.pile_types) == 2


def test_bearing_pile_types_pass_every_setting_in_order():
    model = bearing_model()
    model.create_pile_type("T", z.HollowPile(0.5, 12), z.PileType.CLOSED_STEEL, z.PileSlipLayer.USER_DEFINED,
                           z.PileType.USER_DEFINED, z.PileTypeClayLoamPeat.USER_DEFINED, z.PileType.USER_DEFINED,
                           z.PileLoadSettlementCurve.THREE, z.PileMaterial.USER_DEFINED, 1.1, 1.2, 1.3, 2.1e8, 4.5,
                           use_pre_2016=True, as_prefab=True, qciii_reduction=10, overrule_tip_section_factor=0.9,
                           overrule_tip_shape_factor=0.8)
    config = model.pile_types[0]["config"]
    keys = ("factor_sand_gravel", "factor_clay_loam_peat", "factor_pile_class", "material_property",
            "slip_layer_adhesion", "use_pre_2016", "as_prefab", "qciii_reduction", "overrule_tip_section_factor",
            "overrule_tip_shape_factor", "load_settlement_curve")
    assert [config[key] for key in keys] == [1.1, 1.2, 1.3, 2.1e8, 4.5, True, True, 10, 0.9, 0.8, 2]
    refused("Shape 'UserPile' is not a valid option for Bearing Piles (EC7-NL) model", model.create_pile_type, "U",
            z.UserPile(1, 1), z.PileType.STEEL, z.PileSlipLayer.NONE)
    assert len(model.pile_types) == 1


# ---- the model's document ------------------------------------------------------------------------


@pytest.mark.parametrize("distance, kind, written", [
    (None, 0, 0), (2.5, 1, 2.5), (3, 1, 3), ("3 m", 2, "3 m"),
])
def test_the_cone_resistance_reduction(distance, kind, written):
    document = bearing_model(reduction_cone_resistance=distance)._generate_input()
    assert (document["cone_resistance_reduction_type"], document["reduction_cone_resistance"]) == (kind, written)
    assert type(document["reduction_cone_resistance"]) is type(written)


def test_soil_names_are_sorted_by_code_point_while_soils_keep_their_order():
    model = tension_model()
    for name in ("b", "A", "a", "Ä"):
        sand(model, name)
    document = model._generate_input()
    assert document["soil_names"] == ["A", "a", "b", "Ä"] and list(document["soils"]) == ["b", "A", "a", "Ä"]


@pytest.mark.parametrize("make, model_type", [(bearing_model, 0), (tension_model, 1)])
def test_a_model_of_default_soils_alone(make, model_type):
    model = make(create_default_materials=True)
    document = model._generate_input()
    assert list(document) == ["model_type", "construction_sequence", "calculation_options", "excavation_level",
                              "cone_resistance_reduction_type", "reduction_cone_resistance", "soil_names", "soils",
                              "profiles", "pile_types", "piles", "metadata"]
    assert document["model_type"] == model_type and len(document["soils"]) == 56
    assert document["profiles"] == document["pile_types"] == document["piles"] == []
    assert document["metadata"] == model._generate_input(None)["metadata"] == z.Metadata()._serialize()
    assert model._generate_input(z.Metadata(title_1="Kade"))["metadata"]["title_1"] == "Kade"


def test_the_base_document_is_abstract():
    assert z._Model._serialize.__isabstractmethod__ and z._Model._default_materials.__isabstractmethod__
    with pytest.raises(TypeError):
        z._Model(z.ConstructionSequence.CPT_EXCAVATION_INSTALL, None, 0)
