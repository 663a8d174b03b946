"""What the open-model objects do beyond writing their records: factories, checks, defaults and ownership."""
import datetime
import json
import types

import pytest

import hadrel.external.idea_rcs.objects as objects


def material(number):
    """Anything with an `id` serves as a material: only its number is read."""
    return types.SimpleNamespace(id=number)


@pytest.fixture
def section():
    return objects.ReinforcedCrossSection(1, "R 1", objects._ReferenceElement(1, "CrossSection"))


def test_a_reference_keeps_the_number_it_was_made_with():
    element = objects.CheckMember1D(3, "M 3")
    reference = objects._ReferenceElement(element.id, "CheckMember")
    element._id = 9
    assert (reference.id, reference._serialize()) == (3, {"type_name": "CheckMember", "id": 3})


# ---- Cross-sections ------------------------------------------------------------------

OUTLINE_MESSAGE = "'outline' of subcomponent of CrossSectionComponent should have at least three points"
OPENINGS_MESSAGE = "'openings' of subcomponent of CrossSectionComponent should have at least three points"
TRIANGLE = [(0, 0), (1, 0), (0, 1)]


@pytest.mark.parametrize(
    ("outline", "openings", "message"),
    [
        ([(0, 0), (1, 0)], None, OUTLINE_MESSAGE),
        (TRIANGLE, [TRIANGLE, [(0, 0), (1, 1)]], OPENINGS_MESSAGE),
        ([(0, 0)], [[(0, 0)]], OUTLINE_MESSAGE),
    ],
    ids=["short-outline", "short-opening", "both-short"],
)
def test_components_need_three_vertices_and_a_refused_one_takes_no_number(outline, openings, message):
    cross_section = objects.CrossSectionComponent(1, "C")
    cross_section.create_component(TRIANGLE, material(1))
    with pytest.raises(ValueError, match=f"^{message}$"):
        cross_section.create_component(outline, material(1), openings=openings)
    cross_section.create_component(TRIANGLE, material(1), openings=[])
    assert [component.id for component in cross_section._components] == [1, 2]
    assert cross_section._components[1]._serialize()["openings"] == []


def test_openings_given_as_a_one_pass_iterator_are_checked_and_kept_whole():
    cross_section = objects.CrossSectionComponent(1, "C")
    cross_section.create_component(TRIANGLE, material(1), openings=(opening for opening in [TRIANGLE, TRIANGLE]))
    assert cross_section._components[0]._serialize()["openings"] == [TRIANGLE, TRIANGLE]


def test_components_are_numbered_per_cross_section_and_refer_to_their_concrete():
    first, second = objects.CrossSectionComponent(1, "A"), objects.CrossSectionComponent(2, "B")
    first.create_component(TRIANGLE, material(4))
    second.create_component(TRIANGLE, material(7))
    written = [component._serialize() for component in first._components + second._components]
    assert [(record["id"], record["material"]._serialize()) for record in written] == [
        (1, {"type_name": "MatConcrete", "id": 4}), (1, {"type_name": "MatConcrete", "id": 7})]
    assert objects.CrossSectionComponent(3, "C")._serialize() == {"id": 3, "name": "C", "components": []}


def test_openings_are_taken_by_keyword_only():
    with pytest.raises(TypeError):
        objects.CrossSectionComponent(1, "C").create_component(TRIANGLE, material(1), [TRIANGLE])


def test_a_parametric_cross_section_without_dimensions_writes_an_empty_mapping():
    written = objects.CrossSectionParameter(1, "", objects.CrossSectionType.GENERAL, None)._serialize()
    assert list(written) == ["id", "name", "cross_section_type", "material", "parameters"]
    assert written["parameters"] == {}


# ---- Reinforcement ---------------------------------------------------------------------


@pytest.mark.parametrize(
    ("arguments", "positions"),
    [
        ({"number_of_bars": 3, "delta_y": 0.5}, [(0.0, 0.0), (0.25, 0.0), (0.5, 0.0)]),
        ({"number_of_bars": 2, "delta_z": 0.3}, [(0.0, 0.0), (0.0, 0.3)]),
        ({"number_of_bars": 3, "delta_y": 1, "delta_z": -2}, [(0.0, 0.0), (0.5, -1.0), (1.0, -2.0)]),
        ({"number_of_bars": 4, "delta_y": 0}, [(0.0, 0.0)] * 4),
    ],
    ids=["along-y", "along-z", "diagonal", "zero-delta"],
)
def test_bar_layers_place_equally_spaced_bars(section, arguments, positions):
    section.create_bar((9.0, 9.0), 0.01, material(1))
    section.create_bar_layer(origin=(0.0, 0.0), diameter=0.02, material=material(3), **arguments)
    bars = section.bars
    assert [bar.coordinates for bar in bars] == [(9.0, 9.0), *positions]
    assert {(bar.diameter, bar.material_id) for bar in bars[1:]} == {(0.02, 3)}
    assert {json.dumps(bar._serialize()["material"]._serialize()) for bar in bars[1:]} == {
        '{"type_name": "MatReinforcement", "id": 3}'}


def test_bar_layer_positions_are_taken_from_the_origin_not_accumulated(section):
    section.create_bar_layer(origin=(0.1, 0.0), diameter=0.02, material=material(1), number_of_bars=11, delta_y=1.0)
    assert [bar.coordinates[0] for bar in section.bars] == [0.1 + 0.1 * i for i in range(11)]


@pytest.mark.parametrize(
    ("arguments", "message"),
    [
        ({"number_of_bars": 1}, "^'number_of_bars' should be > 1$"),
        ({"number_of_bars": 1, "delta_y": 1.0}, "^'number_of_bars' should be > 1$"),
        ({"number_of_bars": 4}, "^Either 'delta_y' or 'delta_z' should be defined$"),
    ],
    ids=["one-bar", "one-bar-with-delta", "no-delta"],
)
def test_bar_layer_checks_come_before_the_material_is_read(section, arguments, message):
    with pytest.raises(ValueError, match=message):
        section.create_bar_layer(origin=(0.0, 0.0), diameter=0.02, material=None, **arguments)
    assert section.bars == []


def test_bar_layer_takes_keywords_only(section):
    with pytest.raises(TypeError):
        section.create_bar_layer((0.0, 0.0), diameter=0.02, material=material(1), number_of_bars=2, delta_y=1.0)


def test_a_bar_layer_that_fails_midway_adds_no_bar(section):
    with pytest.raises(TypeError):
        section.create_bar_layer(origin=(0.0, "z"), diameter=0.02, material=material(1), number_of_bars=2, delta_y=1.0)
    assert section.bars == []


def test_stirrup_options_report_their_documented_defaults_but_write_only_what_was_set(section):
    section.create_stirrup([(0, 0), (1, 0)], 0.008, material(2), 0.15)
    section.create_stirrup([(0, 0), (1, 0)], 0.008, material(2), 0.15, False, True, 0, 0.0)
    plain, given = section.stirrups
    assert list(plain._serialize()) == ["points", "diameter", "material", "distance"]
    assert (plain.shear_check, plain.torsion_check, plain.mandrel_diameter_factor, plain.anchorage_length) == (
        False, False, 1.0, 0.0)
    assert (given.torsion_check, given.mandrel_diameter_factor) == (True, 1.0)
    written = given._serialize()
    assert {key: written[key] for key in list(written)[4:]} == {
        "shear_check": False, "torsion_check": True, "mandrel_diameter_factor": 0, "anchorage_length": 0.0}
    assert given.material_id == 2


@pytest.mark.parametrize(
    ("points", "error", "message"),
    [
        ([((1.0, 1.0), (0.5, 1.2)), (0.0, 0.0)], ValueError,
         r"^First entry of 'points' is the start-point and must be of type Tuple\[float, float\]\.$"),
        ([], IndexError, None),
    ],
    ids=["arc-first", "empty"],
)
def test_a_stirrup_must_start_at_a_point(section, points, error, message):
    with pytest.raises(error, match=message):
        section.create_stirrup(points, 0.008, material(2), 0.15)
    assert section.stirrups == []


def test_stirrup_diameter_and_distance_stay_open_to_change(section):
    points = [(True, 0), ((1.0, 1.0), (0.5, 1.2))]
    section.create_stirrup(points, 0.008, material(2), 0.15)
    stirrup = section.stirrups[0]
    stirrup.distance, stirrup.diameter = 0.3, 0.01
    points.append((5, 5))
    assert stirrup.points == [(True, 0), ((1.0, 1.0), (0.5, 1.2))]
    assert (stirrup._serialize()["distance"], section._serialize()["stirrups"][0]._serialize()["diameter"]) == (0.3, 0.01)


def test_reinforced_section_owns_its_lists(section):
    assert list(section._serialize()) == ["id", "name", "cross_section"]
    section.create_stirrup([(0, 0)], 0.008, material(2), 0.15)
    assert list(section._serialize()) == ["id", "name", "cross_section", "stirrups"]
    section.bars.append("not a bar")
    section._serialize()["stirrups"].clear()
    assert (section.bars, len(section.stirrups)) == ([], 1)
    bars = [objects.ReinforcedBar((0, 0), 0.01, None)]
    given = objects.ReinforcedCrossSection(2, "R 2", None, bars, ())
    bars.append(bars[0])
    assert (len(given.bars), given.stirrups) == (1, [])


# ---- Project data and code settings -------------------------------------------------------


@pytest.mark.parametrize(
    ("arguments", "written"),
    [({}, {"fatigue_check": False}), ({"fatigue_check": None}, {}),
     ({"date": datetime.date(2024, 12, 31), "fatigue_check": False}, {"date": "2024-12-31", "fatigue_check": False})],
    ids=["default", "nothing", "date"],
)
def test_project_data_writes_what_is_set(arguments, written):
    assert objects.ProjectData(**arguments)._serialize() == written


def test_settings_are_read_when_written():
    project, settings = objects.ProjectData(fatigue_check=None), objects.CodeSettings()
    assert settings._serialize() == {}
    project.name, settings.theta = "Renamed", 180
    assert (project._serialize(), settings._serialize()) == ({"name": "Renamed"}, {"theta": 3.141592653589793})
    only = objects.CodeSettings(type_sls_calculation=objects.TypeSLSCalculation.BOTH)._serialize()
    assert only == {"type_sls_calculation": objects.TypeSLSCalculation.BOTH}


# ---- Check sections and extremes ------------------------------------------------------------


def make_section(extremes=None):
    return objects.StandardCheckSection(1, "S1", objects._ReferenceElement(1, "CheckMember"),
                                        objects._ReferenceElement(1, "ReinforcedCrossSection"), extremes)


def test_extremes_are_described_by_their_section_and_number():
    section = make_section()
    assert "extremes" not in section._serialize()
    section.create_extreme()
    section.create_extreme(description="Wind")
    section.create_extreme(description="")
    assert [extreme.description for extreme in section.extremes] == ["S1 - E 1", "Wind", "S1 - E 3"]
    first = section.extremes[0]
    assert type(first) is objects.StandardCheckSectionExtreme
    assert list(first._serialize().values())[1:] == [None] * 6


def test_a_section_keeps_its_own_list_of_extremes():
    given = [objects.StandardCheckSectionExtreme(description="Given")]
    section = make_section(given)
    given.append(objects.StandardCheckSectionExtreme(description="Later"))
    listed = section.extremes
    listed.append(listed[0])
    listed[0].description = "Renamed"
    pairs = section._serialize()["extremes"]
    assert [(name, extreme.description) for name, extreme in pairs] == [("StandardCheckSectionExtreme", "Renamed")]


def test_one_loading_serves_several_extremes():
    loading = objects.LoadingULS(objects.ResultOfInternalForces(N=-5.0))
    section = make_section()
    section.create_extreme(fundamental=loading)
    section.create_extreme(fundamental=loading, accidental=loading)
    written = [extreme._serialize() for extreme in section.extremes]
    assert written[0]["fundamental"] is written[1]["fundamental"] is written[1]["accidental"] is loading


# ---- Member data --------------------------------------------------------------------------------


def test_member_data_gets_fresh_defaults_or_shares_what_it_is_given():
    element = objects._ReferenceElement(1, "CheckMember")
    setup = objects.CalculationSetup(uls_shear=False)
    shared = [objects.ConcreteMemberDataEc2(element, objects.MemberType.BEAM, objects.TwoWaySlabType.SLAB, setup)
              for _ in range(2)]
    assert shared[0]._calculation_setup is shared[1]._calculation_setup is setup
    assert [data._serialize()["calculation_setup"]._serialize() for data in shared] == [{"uls_shear": False}] * 2
    fresh = [objects.ConcreteMemberDataEc2(element, objects.MemberType.BEAM, objects.TwoWaySlabType.SLAB)
             for _ in range(2)]
    assert fresh[0]._calculation_setup is not fresh[1]._calculation_setup
    assert fresh[0]._exposure_class_data is not fresh[1]._exposure_class_data
    assert type(fresh[0]._exposure_class_data) is objects.ExposureClassesDataEc2


def test_exposure_classes_that_count_as_false_are_left_out():
    exposure = objects.ExposureClassesDataEc2(carbonation=0, chlorides="", chemical_attack=False,
                                              freeze_attack=objects.ExposureClassEc2FreezeAttack.XF4)
    assert exposure._serialize() == {"freeze_attack": 4}
