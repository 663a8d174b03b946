"""Pile shapes and the pile-type configurations of the two model kinds: their checks, their
documents and which shapes and pile types go together."""
import pytest

from hadrel.errors import ModelError
from hadrel.external import zezevuzadudu as z

T = z.PileType
VIBRATING = "(<PileType.USER_DEFINED_VIBRATING: 25>, <PileType.USER_DEFINED_LOW_VIBRATING: 26>)"
SHAPES = {
    z.RectPile: (0.3, 0.4), z.RectEnlPile: (2, 3, 0.5, 1, 1.5), z.SectionPile: (0.3, 0.4),
    z.UserPile: (1.2, 0.09), z.RoundPile: (0.4,), z.TaperPile: (0.3, 0.01), z.HollowPile: (0.5, 10),
    z.HollowOpenPile: (0.5, 10), z.LostTipPile: (0.6, 0.4), z.RoundEnlPile: (0.6, 0.4, 1.0),
    z.DrivenBasePile: (0.6, 0.4, 1.0), z.HShapedPile: (0.6, 0.3, 12, 8),
}


# ---- shapes -----------------------------------------------------------------------------------


@pytest.mark.parametrize("shape, arguments, num, name, data", [
    (z.HollowPile, (0.5, 10), 5, "Round hollow pile with closed base",
     [(0.5, "External diameter [m)"), (0.48, "Internal diameter [m)")]),
    (z.HollowOpenPile, (0.5, 10), 9, "Round open-ended hollow pile",
     [(0.5, "External diameter [m)"), (0.48, "Internal diameter [m)")]),
    (z.RectEnlPile, (2, 3, 0.5, 1, 1.5), 3, "Rectangular pile with enlarged base",
     [(2, "Base width [m)"), (3, "Base length [m)"), (0.5, "Base height [m)"), (1, "Shaft width [m)"),
      (1.5, "Shaft length [m)")]),
    (z.SectionPile, (0.3, 0.4), 8, "Section", [(0.3, "Width [m)"), (0.4, "Length [m)")]),
    (z.DrivenBasePile, (0.6, 0.4, 1.0), 7, "Round pile with in situ formed base",
     [(0.6, "Base diameter [m)"), (0.4, "Pile diameter [m)"), (1.0, "Base height [m)")]),
    (z.HShapedPile, (0.6, 0.3, 12, 8), 10, "H-shaped profile",
     [(0.6, "Height H-shape [m)"), (0.3, "Width H-shape [m)"), (0.012, "Thickness web [m)"),
      (0.008, "Thickness flange [m)")]),
    (z.UserPile, (1.2, 0.09), 11, "User defined", [(1.2, "Circumference of pile [m)"), (0.09, "Pile area [m)")]),
    (z.TaperPile, (0.3, 0.01), 4, "Round tapered pile",
     [(0.3, "Diameter [m)"), (0.01, "Increase in diameter [m/m)")]),
])
def test_shape_documents(shape, arguments, num, name, data):
    assert shape(*arguments)._serialize() == {"num": num, "name": name, "data": data}


def test_every_kind_belongs_to_one_shape_and_shapes_keep_their_arguments():
    kinds = [shape(*arguments)._shape for shape, arguments in SHAPES.items()]
    assert sorted(kind.value[0] for kind in kinds) == list(range(12)) and set(kinds) == set(z._PileShape._Shape)
    h = z.HShapedPile(0.6, 0.3, 12, 8)
    assert (h.height, h.width, h.thickness_web, h.thickness_flange) == (0.6, 0.3, 12, 8)
    enlarged = z.RoundEnlPile(base_height=1.0, pile_diameter=0.4, base_diameter=0.6)
    assert (enlarged.base_diameter, enlarged.pile_diameter, enlarged.base_height) == (0.6, 0.4, 1.0)
    assert z.HollowPile(0.5, 249).internal_diameter == 0.5 - 0.498


def test_a_shape_writes_what_it_holds_now():
    round_pile = z.RoundPile(1)
    round_pile.diameter = 2.0
    assert round_pile._serialize()["data"] == [(2.0, "Diameter [m)")]


def test_shapes_are_abstract_without_their_kind():
    with pytest.raises(TypeError):
        z._PileShape()

    class NoData(z._PileShape):
        _shape = z._PileShape._Shape.ROUND

    with pytest.raises(TypeError):
        NoData()


@pytest.mark.parametrize("shape, arguments, message", [
    (z.RectEnlPile, (1.0, 3, 0.5, 1.0, 1.0), "'shaft_width' must be smaller than 'base_width' (currently 1.0 >= 1.0)"),
    # Only the first broken check is reported.
    (z.RectEnlPile, (1, 1, 0.5, 2, 2), "'shaft_width' must be smaller than 'base_width' (currently 2 >= 1)"),
    (z.RectEnlPile, (2, 1, 0.5, 1, 1), "'shaft_length' must be smaller than 'base_length' (currently 1 >= 1)"),
    (z.HollowPile, (0.5, 250),
     "'wall_thickness' must be smaller than half of 'external_diameter' (currently 0.25 >= 0.25)"),
    (z.HollowOpenPile, (0.5, 300),
     "'wall_thickness' must be smaller than half of 'external_diameter' (currently 0.3 >= 0.25)"),
    (z.HShapedPile, (0.6, 0.3, 300, 8), "'thickness_web' must be smaller than 'width' (currently 0.3 >= 0.3)"),
    (z.HShapedPile, (0.6, 0.3, 12, 300),
     "'thickness_flange' must be smaller than half of 'height' (currently 0.3 >= 0.3)"),
    (z.LostTipPile, (0.4, 0.4), "'pile_diameter' must be smaller than 'base_diameter' (currently 0.4 >= 0.4)"),
    (z.RoundEnlPile, (0.4, 0.4, 1.0), "'pile_diameter' must be smaller than 'base_diameter' (currently 0.4 >= 0.4)"),
    (z.DrivenBasePile, (0.4, 0.5, 1.0), "'pile_diameter' must be smaller than 'base_diameter' (currently 0.5 >= 0.4)"),
])
def test_shape_checks(shape, arguments, message):
    with pytest.raises(ModelError) as caught:
        shape(*arguments)
    assert caught.value.args == (message,)


# ---- configurations ---------------------------------------------------------------------------


def bearing(pile_type=T.PREFAB_CONCRETE, slip_layer=z.PileSlipLayer.NONE, **settings):
    return z._BearingPileTypeConfig(pile_type, slip_layer, **settings)


def tension(type_sand_gravel=T.STEEL, clay=z.PileTypeClayLoamPeat.ACCORDING_TO_STANDARD,
            material=z.PileMaterial.STEEL, **settings):
    return z._TensionPileTypeConfig(type_sand_gravel, clay, material, **settings)


@pytest.mark.parametrize("make, message", [
    (lambda: bearing(type_sand_gravel=T.USER_DEFINED),
     "'factor_sand_gravel' must be set if 'type_sand_gravel' is one of (<PileType.USER_DEFINED_VIBRATING: 25>, "
     "<PileType.USER_DEFINED_LOW_VIBRATING: 26>, <PileType.USER_DEFINED: 27>)"),
    (lambda: tension(T.USER_DEFINED_LOW_VIBRATING, factor_sand_gravel=9.01),
     "'factor_sand_gravel' must be between 0 and 9 (currently 9.01)"),
    (lambda: tension(T.USER_DEFINED, factor_sand_gravel=float("nan")),
     "'factor_sand_gravel' must be between 0 and 9 (currently nan)"),
    (lambda: tension(clay=z.PileTypeClayLoamPeat.USER_DEFINED),
     "'factor_clay_loam_peat' must be set if 'type_clay_loam_peat' is PileTypeClayLoamPeat.USER_DEFINED"),
    (lambda: bearing(type_clay_loam_peat=z.PileTypeClayLoamPeat.USER_DEFINED, factor_clay_loam_peat=-1),
     "'factor_clay_loam_peat' must be between 0 and 9 (currently -1)"),
    (lambda: tension(material=z.PileMaterial.USER_DEFINED),
     "'unit_weight_material/e_modulus_material' must be set if 'material' is PileMaterial.USER_DEFINED"),
    (lambda: bearing(material=z.PileMaterial.USER_DEFINED),
     "'unit_weight_material/e_modulus_material' must be set if 'material' is PileMaterial.USER_DEFINED"),
    (lambda: bearing(type_sand_gravel=T.USER_DEFINED_VIBRATING, factor_sand_gravel=1),
     "'PileType.USER_DEFINED_VIBRATING' is not a valid 'type_sand_gravel' option for Bearing Piles (EC7-NL) model"),
    (lambda: bearing(type_p=T.USER_DEFINED_LOW_VIBRATING),
     "'PileType.USER_DEFINED_LOW_VIBRATING' is not a valid 'type_p' option for Bearing Piles (EC7-NL) model"),
    (lambda: bearing(T.USER_DEFINED_LOW_VIBRATING),
     "'type_sand_gravel' must be set if 'pile_type' is one of " + VIBRATING),
    (lambda: bearing(type_p=T.USER_DEFINED), "'factor_pile_class' must be set if 'type_p' is PileType.USER_DEFINED"),
    (lambda: bearing(type_p=T.USER_DEFINED, factor_pile_class=9.5),
     "'factor_pile_class' must be between 0 and 9 (currently 9.5)"),
    (lambda: bearing(slip_layer=z.PileSlipLayer.USER_DEFINED),
     "'slip_layer_adhesion' must be set if 'slip_layer' is PileSlipLayer.USER_DEFINED"),
    (lambda: bearing(overrule_tip_section_factor=10.5),
     "'overrule_tip_section_factor' must be between 0 and 10 (currently 10.5)"),
    (lambda: bearing(overrule_tip_shape_factor=-0.1),
     "'overrule_tip_shape_factor' must be between 0 and 10 (currently -0.1)"),
])
def test_configuration_checks(make, message):
    with pytest.raises(ModelError) as caught:
        make()
    assert caught.value.args == (message,)


VIBRATING_NEEDS = {"type_sand_gravel": T.STEEL, "type_clay_loam_peat": z.PileTypeClayLoamPeat.ACCORDING_TO_STANDARD,
                   "material": z.PileMaterial.STEEL, "type_p": T.STEEL,
                   "load_settlement_curve": z.PileLoadSettlementCurve.ONE}


@pytest.mark.parametrize("missing", list(VIBRATING_NEEDS)[1:])
def test_a_vibrating_pile_type_needs_five_settings(missing):
    settings = {key: value for key, value in VIBRATING_NEEDS.items() if key != missing}
    with pytest.raises(ModelError) as caught:
        bearing(T.USER_DEFINED_VIBRATING, **settings)
    assert caught.value.args == (f"'{missing}' must be set if 'pile_type' is one of " + VIBRATING,)
    bearing(T.USER_DEFINED_VIBRATING, **VIBRATING_NEEDS)


def test_factors_at_their_bounds_and_factors_that_no_setting_asks_for():
    for bound in (0, 9):
        tension(T.USER_DEFINED, factor_sand_gravel=bound)
        bearing(type_p=T.USER_DEFINED, factor_pile_class=bound)
    bearing(overrule_tip_section_factor=0, overrule_tip_shape_factor=10)
    assert tension(factor_sand_gravel=12).serialize()["factor_sand_gravel"] == 12


def test_a_bare_bearing_configuration_writes_seventeen_keys():
    assert list(bearing().serialize().items()) == [
        ("pile_type", [0, "Prefabricated concrete pile"]), ("slip_layer", [0, "None"]),
        ("slip_layer_adhesion", None), ("type_p", None), ("factor_pile_class", None),
        ("load_settlement_curve", None), ("use_pre_2016", False), ("as_prefab", False), ("qciii_reduction", None),
        ("overrule_tip_section_factor", None), ("overrule_tip_shape_factor", None), ("type_sand_gravel", None),
        ("factor_sand_gravel", None), ("type_clay_loam_peat", None), ("factor_clay_loam_peat", None),
        ("material", None), ("material_property", None)]


def test_settings_are_written_with_their_display_names():
    full = bearing(T.USER_DEFINED_VIBRATING, z.PileSlipLayer.BITUMEN, type_sand_gravel=T.USER_DEFINED,
                   factor_sand_gravel=1.5, type_clay_loam_peat=z.PileTypeClayLoamPeat.ACCORDING_TO_STANDARD,
                   material=z.PileMaterial.WOOD, type_p=T.USER_DEFINED, factor_pile_class=0.7,
                   load_settlement_curve=z.PileLoadSettlementCurve.TWO, e_modulus_material=3e7,
                   use_pre_2016=True).serialize()
    assert full["pile_type"] == [25, "User defined (vibrating)"] and full["slip_layer"] == [3, "Bitumen"]
    assert full["type_p"] == [27, "User defined"] and full["load_settlement_curve"] == 1
    assert full["type_clay_loam_peat"] == [
        0, "alpha_s clay/loam/peat according to table 7.f, art. 7.6.2.3 NEN 9997-1:2016 (i)"]
    assert full["material"] == [2, "Timber"] and full["material_property"] == 3e7 and full["use_pre_2016"] is True
    written = tension(T.MV, z.PileTypeClayLoamPeat.USER_DEFINED, factor_clay_loam_peat=0.5,
                      unit_weight_material=78.5).serialize()
    assert list(written.items()) == [
        ("type_sand_gravel", [15, "MV pile"]), ("factor_sand_gravel", None),
        ("type_clay_loam_peat", [1, "User defined"]), ("factor_clay_loam_peat", 0.5),
        ("material", [1, "Steel"]), ("material_property", 78.5)]
    assert tension(clay=z.PileTypeClayLoamPeat.ACCORDING_TO_STANDARD).serialize()["type_clay_loam_peat"] == [
        0, "According to standard"]


@pytest.mark.parametrize("config, shape, message", [
    (bearing(T.STEEL), z.RectPile,
     "'pile_type' for Bearing Piles (EC7-NL) model must be one of [<PileType.PREFAB_CONCRETE: 0>, "
     "<PileType.BORED_DRILLING: 12>, <PileType.USER_DEFINED_VIBRATING: 25>, "
     "<PileType.USER_DEFINED_LOW_VIBRATING: 26>] (currently: PileType.STEEL)"),
    (bearing(T.STEEL), z.UserPile, "Shape 'UserPile' is not a valid option for Bearing Piles (EC7-NL) model"),
    (tension(T.STEEL), z.SectionPile, "Shape 'SectionPile' is not a valid option for Tension Piles (EC7-NL) model"),
    (tension(None), z.RoundPile,
     "'type_sand_gravel' for Tension Piles (EC7-NL) model must be one of [<PileType.DRIVEN_TUBE_BACK_DRIVING: 2>, "
     "<PileType.DRIVEN_TUBE_BACK_VIBRATION: 3>, <PileType.USER_DEFINED_VIBRATING: 25>, "
     "<PileType.USER_DEFINED_LOW_VIBRATING: 26>] (currently: None)".replace(
         "<PileType.DRIVEN_TUBE_BACK_DRIVING: 2>, <PileType.DRIVEN_TUBE_BACK_VIBRATION: 3>",
         ", ".join(repr(member) for member in z._PileTypeConfig._VALID_TYPES[z.RoundPile]))),
])
def test_a_configuration_refuses_shapes(config, shape, message):
    with pytest.raises(ModelError) as caught:
        config.validate(shape)
    assert caught.value.args == (message,)


def test_which_shapes_a_configuration_suits():
    # The exact class counts: SectionPile has a row of its own.
    bearing(T.STEEL).validate(z.SectionPile)
    tension(T.MV).validate(z.UserPile)
    vibrating = tension(T.USER_DEFINED_VIBRATING, factor_sand_gravel=1)
    user_defined = tension(T.USER_DEFINED, factor_sand_gravel=1)
    for shape in SHAPES:
        if shape is not z.SectionPile:
            vibrating.validate(shape)
        with pytest.raises(ModelError):
            user_defined.validate(shape)
        with pytest.raises(ModelError):
            bearing(T.USER_DEFINED).validate(shape)
    with pytest.raises(KeyError):
        bearing().validate(z._PileShape)
    assert len(z._PileTypeConfig._VALID_TYPES[z.RectPile]) == 2
