import datetime
import enum
import inspect

import pytest

from hadrel.errors import ModelError
from hadrel.external import zezevuzadudu as z

CT = z.CalculationType


def test_enumerations_aliases_and_naming_tables():
    assert z.CPTRule.NEN_STRESS is z.CPTRule.NEN and list(z.CPTRule) == [z.CPTRule.NEN, z.CPTRule.CUR,
                                                                         z.CPTRule.TYPE_3, z.CPTRule.QC_ONLY]
    assert z.PileMaterial.WOOD is z.PileMaterial.TIMBER and len(z.PileMaterial) == 4
    assert z._MATERIAL_NAMING[z.PileMaterial.WOOD] == "Timber" and len(z._MATERIAL_NAMING) == 4
    assert [member.value for member in z.PileType] == list(range(28))
    assert list(z._TYPE_NAMING) == list(z.PileType)
    assert z._TYPE_NAMING[z.PileType.PREFAB_WITH_GROUT] == "Prefabricated screw pile with grout*"
    assert z._SLIP_LAYER_NAMING[z.PileSlipLayer.NONE] == "None"
    assert [member.value for member in z.ConstructionSequence] == list(range(1, 8))
    assert type(z.SoilType) is enum.EnumMeta and z.SoilType.SAND != 1 and not isinstance(z.SoilType.SAND, int)
    for bad in (z.PileType.STEEL.value, "STEEL", z.PileSlipLayer.NONE, None):
        with pytest.raises(KeyError):
            z._TYPE_NAMING[bad]
    with pytest.raises(ValueError):
        z.ConstructionSequence(0)


def test_valid_pile_types_per_shape():
    valid = z._PileTypeConfig._VALID_TYPES
    assert list(valid) == [z.RectPile, z.RectEnlPile, z.UserPile, z.SectionPile, z.RoundPile, z.TaperPile,
                           z.HollowPile, z.HollowOpenPile, z.RoundEnlPile, z.LostTipPile, z.DrivenBasePile,
                           z.HShapedPile]
    assert len(valid[z.RoundPile]) == 14 and valid[z.RectPile] == [z.PileType.PREFAB_CONCRETE,
                                                                   z.PileType.BORED_DRILLING]
    user_types = {z.PileType.USER_DEFINED, z.PileType.USER_DEFINED_VIBRATING, z.PileType.USER_DEFINED_LOW_VIBRATING}
    assert not user_types & {member for row in valid.values() for member in row}
    assert issubclass(z.DrivenBasePile, z.RoundEnlPile) and issubclass(z.RoundEnlPile, z.LostTipPile)
    assert issubclass(z.SectionPile, z.RectPile)


@pytest.mark.parametrize("arguments, message", [
    ({"title_1": "x" * 51}, "Maximum amount of characters for title is 50 (51)."),
    ({"title_1": "x" * 60, "title_2": "y" * 70}, "Maximum amount of characters for title is 50 (60)."),
    ({"title_2": "é" * 52, "project_id": "p" * 30}, "Maximum amount of characters for title is 50 (52)."),
    ({"project_id": "p" * 21}, "Maximum amount of characters for project_id is 20 (21)."),
])
def test_metadata_limits(arguments, message):
    with pytest.raises(ModelError) as caught:
        z.Metadata(**arguments)
    assert caught.value.args == (message,)


def test_metadata_document(monkeypatch):
    assert z.Metadata()._serialize() == {
        "date": "01/01/1900", "time": "00:00:00", "file_name": "-", "company": "-", "title_1": "-", "title_2": "-",
        "project_id": "", "geotechnical_consultant": "", "design_engineer": "", "principal": "", "location": ""}

    class Clock(datetime.datetime):
        @classmethod
        def now(cls, tz=None):
            return cls(2024, 3, 5, 9, 7, 3)

    monkeypatch.setattr(z, "datetime", Clock)
    metadata = z.Metadata("f.foi", "c" * 80, "é" * 50, project_id="p" * 20, current_date=True, current_time=1)
    document = metadata._serialize()
    assert (document["date"], document["time"], document["company"]) == ("05/03/2024", "09:07:03", "c" * 80)


@pytest.mark.parametrize("options, message", [
    (dict(calculation_type=CT.DESIGN_CALCULATION),
     "'trajectory_begin_end_interval' must be set for calculation type CalculationType.DESIGN_CALCULATION"),
    (dict(calculation_type=CT.DESIGN_CALCULATION, trajectory_begin_end_interval=(0, 10, 1)),
     "'cpt_test_level' must be set for calculation type CalculationType.DESIGN_CALCULATION"),
    (dict(calculation_type=CT.COMPLETE_CALCULATION),
     "'cpt_test_level' must be set for calculation type CalculationType.COMPLETE_CALCULATION"),
    (dict(calculation_type=CT.PILE_TIP_LEVEL_AND_NET_BEARING_CAPACITY, trajectory_begin_end_interval=(0, 10, 1)),
     "'net_bearing_capacity' must be set for calculation type "
     "CalculationType.PILE_TIP_LEVEL_AND_NET_BEARING_CAPACITY"),
    (dict(calculation_type=CT.BEARING_CAPACITY_AT_FIXED_PILE_TIP_LEVEL, trajectory_begin_end_interval=(0, 151, 1)),
     "The number of iterations to be performed with the given trajectory is too large (max. 151). "
     "Please increase the interval"),
    (dict(calculation_type=CT.INDICATION_BEARING_CAPACITY, trajectory_begin_end_interval=(0, 10, 0)),
     "The interval of 'trajectory_begin_end_interval' must be positive (current: 0)"),
    (dict(calculation_type=CT.INDICATION_BEARING_CAPACITY, trajectory_begin_end_interval=(0, -1000, -0.5)),
     "The interval of 'trajectory_begin_end_interval' must be positive (current: -0.5)"),
])
def test_bearing_options_refuse_what_the_calculation_type_lacks(options, message):
    with pytest.raises(ModelError) as caught:
        z.BearingPilesCalculationOptions(rigid=True, **options)
    assert caught.value.args == (message,)


@pytest.mark.parametrize("trajectory", [(0, 150, 1), (10, -140, 1), [1.0, 2.0, 0.5]])
def test_trajectories_up_to_151_iterations_pass(trajectory):
    options = z.BearingPilesCalculationOptions(CT.INDICATION_BEARING_CAPACITY, False,
                                               trajectory_begin_end_interval=trajectory)
    assert options._serialize()["trajectory_begin_end_interval"] is trajectory


@pytest.mark.parametrize("trajectory", [(0, 1), (0, 1, 2, 3)])
def test_a_trajectory_is_three_numbers(trajectory):
    with pytest.raises(ValueError):
        z.TensionPilesCalculationOptions(CT.BEARING_CAPACITY_AT_FIXED_PILE_TIP_LEVEL, True,
                                         trajectory_begin_end_interval=trajectory)


def test_bearing_options_document_and_positional_limits():
    options = z.BearingPilesCalculationOptions(CT.DESIGN_CALCULATION, True, 1, 2, 3, 4, cpt_test_level=-1.0,
                                               trajectory_begin_end_interval=(0, 5, 1))
    document = options._serialize()
    assert list(document)[:3] == ["main_calculation_type", "calculation_type", "rigid"] and len(document) == 30
    assert (document["main_calculation_type"], document["calculation_type"]) == (1, 0)
    assert [document[key] for key in ("max_allowed_settlement_str_geo", "max_allowed_settlement_sls",
                                      "max_allowed_relative_rotation_str_geo",
                                      "max_allowed_relative_rotation_sls")] == [1, 2, 3, 4]
    assert (document["unit_weight_water"], document["surcharge"], document["net_bearing_capacity"]) == (9.81, 0.0, 0)
    assert (document["use_compaction"], document["overrule_excess_pore_pressure"]) == (False, True)
    assert options.calculation_type is CT.DESIGN_CALCULATION
    assert options._main_calculation_type is z._MainCalculationType.VERIFICATION


def test_tension_options():
    with pytest.raises(ModelError) as caught:
        z.TensionPilesCalculationOptions(CT.COMPLETE_CALCULATION, True)
    assert caught.value.args == (
        "Calculation type for Tension Piles (EC7-NL) model must be one of (<CalculationType.INDICATION_BEARING_CAPACITY: "
        "2>, <CalculationType.BEARING_CAPACITY_AT_FIXED_PILE_TIP_LEVEL: 3>, "
        "<CalculationType.PILE_TIP_LEVEL_AND_NET_BEARING_CAPACITY: 4>) (current: CalculationType.COMPLETE_CALCULATION)",)
    options = z.TensionPilesCalculationOptions(CT.PILE_TIP_LEVEL_AND_NET_BEARING_CAPACITY, True, 0.0,
                                               trajectory_begin_end_interval=(0, 1, 1), net_bearing_capacity=0)
    document = options._serialize()
    assert (document["unit_weight_water"], document["net_bearing_capacity"], document["use_pile_group"]) == (0.0, 0, True)
    assert [document[key] for key in ("max_allowed_settlement_str_geo", "max_allowed_relative_rotation_sls")] == [150, 300]
    assert document["main_calculation_type"] == 0 and document["cpt_test_level"] is None


def test_option_signatures():
    bearing = inspect.signature(z.BearingPilesCalculationOptions)
    assert list(bearing.parameters)[:6] == ["calculation_type", "rigid", "max_allowed_settlement_str_geo",
                                            "max_allowed_settlement_sls", "max_allowed_relative_rotation_str_geo",
                                            "max_allowed_relative_rotation_sls"]
    assert bearing.parameters["xi3"].kind is inspect.Parameter.KEYWORD_ONLY
    with pytest.raises(TypeError):
        z.TensionPilesCalculationOptions(CT.INDICATION_BEARING_CAPACITY, True, 9.81, 0.0, None)
    with pytest.raises(TypeError):
        z.TensionPilesCalculationOptions(CT.INDICATION_BEARING_CAPACITY, True, gamma_b=1.0)
