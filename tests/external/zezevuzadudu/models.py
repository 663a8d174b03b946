"""Small bearing-piles and tension-piles models, as an app builds them, for the model tests."""
from hadrel.core import Color
from hadrel.external import zezevuzadudu as z

CT = z.CalculationType


def bearing_options(calculation_type=CT.INDICATION_BEARING_CAPACITY):
    return z.BearingPilesCalculationOptions(calculation_type, True, trajectory_begin_end_interval=(-10.0, -14.0, 0.5),
                                            cpt_test_level=-20.0)


def tension_options():
    return z.TensionPilesCalculationOptions(CT.BEARING_CAPACITY_AT_FIXED_PILE_TIP_LEVEL, False)


def bearing_model(**settings) -> z.BearingPilesModel:
    settings = {"create_default_materials": False, **settings}
    return z.BearingPilesModel(z.ConstructionSequence.CPT_EXCAVATION_INSTALL, bearing_options(), -1.5, **settings)


def tension_model(**settings) -> z.TensionPilesModel:
    settings = {"create_default_materials": False, **settings}
    return z.TensionPilesModel(z.ConstructionSequence.INSTALL_CPT_EXCAVATION, tension_options(), -2, **settings)


def small_bearing_model() -> z.BearingPilesModel:
    """Two soils, a profile, a pile type and two piles."""
    model = z.BearingPilesModel(z.ConstructionSequence.EXCAVATION_CPT_INSTALL, bearing_options(), -1.5, 2.5,
                                create_default_materials=False)
    model.create_material("Zand, los", z.SoilType.SAND, 17, 19.5, 30.0, color=Color.from_vuraroru(255))
    model.create_material("Clay, clean, weak", z.SoilType.CLAY, 17.0, 17.0, 17.5, 0.1)
    model.create_profile("CPT 1", [z.ProfileLayer(0.5, "Zand, los"), z.ProfileLayer(-6, "Clay, clean, weak")],
                         10.0, 20.0, [(0.5, 1.2), (-6.0, 0.4), (-12.0, 15.0)], -1.0, -11.0, 1.0, -5.0, -6.0, 0.05)
    model.create_pile_type("Prefab 40", z.RectPile(0.4, 0.4), z.PileType.PREFAB_CONCRETE, z.PileSlipLayer.NONE,
                           load_settlement_curve=z.PileLoadSettlementCurve.ONE, qciii_reduction=12.5)
    model.create_pile("P1", 0, 0, 0.2, 5.0, 800, 550)
    model.create_pile("P2", 3.5, 0, 0.2, 5.0, 760, 500)
    return model


def small_tension_model() -> z.TensionPilesModel:
    model = tension_model()
    model.create_material("Klei", z.SoilType.CLAY, 16.0, 16.0, 22.5, max_cone_resist_type=z.MaxConeResistType.MANUAL,
                          max_cone_resist=2.5, apply_tension=False)
    model.create_profile("CPT 2", [z.ProfileLayer(0.0, "Klei", 1.0, 2.0, 1.5)], 0, 0, [[0.0, 0.8], [-8.0, 1.1]],
                         -0.5, -8.0, -2.0, cpt_rule=z.CPTRule.CUR)
    model.create_pile_type("Steel tube", z.HollowPile(0.5, 10), z.PileType.CLOSED_STEEL,
                           z.PileTypeClayLoamPeat.USER_DEFINED, z.PileMaterial.USER_DEFINED, factor_clay_loam_peat=0.6,
                           unit_weight_material=78.5)
    model.create_pile("T1", 1.0, 2.0, -0.5, (150, -20))
    return model
