"""The elements of a pile model: soil materials, CPT records (by hand and imported from
parsed CPT data), profiles and their layers, pile types and piles."""
import copy
import datetime
from types import SimpleNamespace

import pytest

from hadrel.core import Color
from hadrel.errors import ModelError
from hadrel.external import zezevuzadudu as z

CPT_IMPORT = z._Model._cpt_from_gef_data


# ---- materials ------------------------------------------------------------------------------


def test_a_material_of_three_values_writes_every_default_in_order():
    written = z._Material(z.SoilType.CLAY, 18, 19.5).serialize()
    assert list(written.items()) == [
        ("color", Color.white().vuraroru), ("soil_type", 3), ("gam_dry", 18), ("gam_wet", 19.5), ("e0", 0.001001),
        ("diameter_d50", 0.2), ("min_void_ratio", 0.4), ("max_void_ratio", 0.8), ("cohesion", 0.0), ("phi", 20.0),
        ("cu", 0.0), ("max_cone_resist_type", 0), ("max_cone_resist", 0.0), ("use_tension", True), ("ca", 1.0),
        ("cc", 1.0)]
    assert type(written["gam_dry"]) is int


def test_a_material_without_a_colour_gets_a_white_one_of_its_own():
    first, second = z._Material(z.SoilType.SAND, 1, 2), z._Material(z.SoilType.SAND, 1, 2, None)
    assert first.color == Color.white() == second.color and first.color is not second.color
    red = Color(255, 0, 0)
    assert z._Material(z.SoilType.SAND, 1, 2, red).color is red
    assert z._Material(z.SoilType.SAND, 1, 2, red).serialize()["color"] == red.vuraroru


def test_a_material_takes_its_soil_parameters_by_keyword_only():
    with pytest.raises(TypeError):
        z._Material(z.SoilType.SAND, 1, 2, None, 0.5)
    material = z._Material(z.SoilType.PEAT, 10, 11, phi=15.0, use_tension=False,
                           max_cone_resist_type=z.MaxConeResistType.MANUAL, max_cone_resist=12.5)
    written = material.serialize()
    assert (written["phi"], written["use_tension"], written["max_cone_resist_type"], written["max_cone_resist"]) \
        == (15.0, False, 1, 12.5)
    written["phi"] = 99
    assert material.serialize()["phi"] == 15.0


# ---- CPT records ------------------------------------------------------------------------------


def test_a_cpt_of_rows_alone_writes_its_defaults():
    assert list(z._CPT([[0.5, 1.0]], 0.5, imported=False).serialize().items()) == [
        ("measurements", [[0.5, 1.0]]), ("ground_level", 0.5), ("rule", 0), ("min_layer_thickness", 0.1),
        ("imported", False), ("project_name", "Unknown"), ("project_id", ""), ("client_name", "Unknown"),
        ("file_date", "1900-01-01"), ("gef_version", "Unknown"), ("x", 987000000.0), ("y", 987000000.0),
        ("excavation_depth", 0.0)]
    dated = z._CPT([], 0, z.CPTRule.QC_ONLY, imported=True, file_date=datetime.datetime(2019, 3, 5))
    assert dated.serialize()["file_date"] == "2019-03-05" and dated.serialize()["rule"] == 3
    with pytest.raises(TypeError, match="imported"):
        z._CPT([], 0)


@pytest.mark.parametrize("rows", [5000, 5001])
def test_a_cpt_holds_at_most_5000_rows(rows):
    measurements = [[-0.01 * i, 1.0] for i in range(rows)]
    if rows == 5000:
        assert len(z._CPT(measurements, 0, imported=False).serialize()["measurements"]) == 5000
        return
    with pytest.raises(ModelError) as caught:
        z._CPT(measurements, 0, imported=False)
    assert caught.value.args == ("Maximum number of rows in measurement data is 5000 (5001)",)


def gef(**attributes):
    """Parsed CPT data as the model reads it: levels in mm, friction ratios as fractions."""
    data = dict(name="CPT-7", elevation=[-3500, -4000], qc=[1.5, 2.0], Rf=[0.02, 0.04],
                ground_level_wrt_reference=1250)
    data.update(attributes)
    return SimpleNamespace(**{key: value for key, value in data.items() if value is not ...})


@pytest.mark.parametrize("attributes, rows", [
    ({}, [[-3.5, 1.5, 987000000.0, 2.0], [-4.0, 2.0, 987000000.0, 4.0]]),
    ({"fs": [0.03, 0.08]}, [[-3.5, 1.5, 0.03, 987000000.0, 2.0], [-4.0, 2.0, 0.08, 987000000.0, 4.0]]),
    ({"Rf": ...}, [[-3.5, 1.5], [-4.0, 2.0]]),
    ({"Rf": []}, [[-3.5, 1.5], [-4.0, 2.0]]),
    # A void value drops its row; the rows after it still read their own position.
    ({"qc": [None, 2.0, 3.0], "elevation": [-1000, -2000, -3000], "Rf": [0.01, None, 0.03],
      "fs": [0.1, 0.2, 0.3]}, [[-3.0, 3.0, 0.3, 987000000.0, 3.0]]),
    ({"elevation": [-1000, -2000, -3000]}, [[-1.0, 1.5, 987000000.0, 2.0], [-2.0, 2.0, 987000000.0, 4.0]]),
])
def test_import_turns_columns_into_rows(attributes, rows):
    name, cpt = CPT_IMPORT(gef(**attributes))
    written = cpt.serialize()
    assert name == "CPT-7" and written["imported"] is True
    assert written["measurements"] == rows


@pytest.mark.parametrize("reference, manual, ground_level", [
    (1250, None, 1.25),
    (1250, 0.5, 0.5),
    # 0 m is a real level, often the reference itself.
    (1250, 0, 0),
    (None, 0.0, 0.0),
    (-800.0, None, -0.8),
])
def test_import_ground_level(reference, manual, ground_level):
    _, cpt = CPT_IMPORT(gef(ground_level_wrt_reference=reference), manual)
    assert cpt.serialize()["ground_level"] == ground_level


@pytest.mark.parametrize("reference", [None, "1250"])
def test_import_without_a_ground_level(reference):
    with pytest.raises(ModelError) as caught:
        CPT_IMPORT(gef(ground_level_wrt_reference=reference))
    assert caught.value.args == ("Could not read ground level from cpt. Please provide a manual ground level.",)


def test_import_takes_the_header_fields_that_are_set():
    _, cpt = CPT_IMPORT(gef(project_name="", client="Port", project_id="P-1", x_y_coordinates=(120.5, 480.25),
                            excavation_depth=0, gef_version_number="1.1.0", gef_file_date="2019-03-05"),
                        cpt_rule=z.CPTRule.CUR, min_layer_thickness=0.25)
    written = cpt.serialize()
    assert {key: written[key] for key in ("rule", "min_layer_thickness", "project_name", "project_id", "client_name",
                                          "x", "y", "excavation_depth", "gef_version", "file_date")} == {
        "rule": 1, "min_layer_thickness": 0.25, "project_name": "Unknown", "project_id": "P-1",
        "client_name": "Port", "x": 120.5, "y": 480.25, "excavation_depth": 0.0, "gef_version": "1.1.0",
        "file_date": "2019-03-05"}
    assert CPT_IMPORT(gef(gef_file_date="05-03-2019"))[1].serialize()["file_date"] == "1900-01-01"


@pytest.mark.parametrize("attributes, error", [
    ({"qc": ...}, AttributeError),
    ({"ground_level_wrt_reference": ...}, AttributeError),
    ({"Rf": [0.02]}, IndexError),
    ({"elevation": [None, -4000]}, TypeError),
    ({"x_y_coordinates": [1.0]}, IndexError),
    ({"gef_file_date": 20190305}, TypeError),
    ({"elevation": list(range(5001)), "qc": [1.0] * 5001, "Rf": ...}, ModelError),
])
def test_import_of_data_it_cannot_read(attributes, error):
    with pytest.raises(error):
        CPT_IMPORT(gef(**attributes))


# ---- profiles and layers -----------------------------------------------------------------------


def profile(layers, **values):
    return z._Profile(z._CPT([[1.0, 2.0]], 1.0, imported=False), layers, 10, 20.5, -1.0, **values)


def test_a_layer_writes_its_tension_values_with_their_defaults():
    layer = z.ProfileLayer(-2, "Sand")
    assert layer.material == "Sand"
    assert list(layer._serialize().items()) == [("top_level", -2), ("material", "Sand"),
                                                ("ad_pore_pressure_at_top", 0.0),
                                                ("ad_pore_pressure_at_bottom", 0.0), ("ocr", 1.0)]
    assert z.ProfileLayer(1, "Clay", 3, 4, 1.5)._serialize()["ocr"] == 1.5


@pytest.mark.parametrize("values, written", [
    # As the tension model builds it: the bearing-zone values fall back.
    ({"pile_tip_level": -12, "top_tension_zone": -3},
     {"pile_tip_level": -12, "overconsolidation_ratio": 1.0, "top_positive_skin_friction": 0.0,
      "bottom_negative_skin_friction": 0.0, "expected_ground_level_settlement": 0.11, "top_tension_zone": -3}),
    ({"pile_tip_level": 0, "overconsolidation_ratio": 1.2, "top_positive_skin_friction": -5,
      "bottom_negative_skin_friction": -2, "expected_ground_level_settlement": 0},
     {"pile_tip_level": 0, "overconsolidation_ratio": 1.2, "top_positive_skin_friction": -5,
      "bottom_negative_skin_friction": -2, "expected_ground_level_settlement": 0, "top_tension_zone": 0.0}),
    ({}, {"pile_tip_level": 0.0, "overconsolidation_ratio": 1.0, "top_positive_skin_friction": 0.0,
          "bottom_negative_skin_friction": 0.0, "expected_ground_level_settlement": 0.11, "top_tension_zone": 0.0}),
])
def test_a_profile_writes_its_levels_or_their_fallbacks(values, written):
    layers = [z.ProfileLayer(0, "Sand"), z.ProfileLayer(-4, "Clay")]
    document = profile(layers, **values).serialize("Left")
    assert list(document)[:6] == ["name", "cpt", "layers", "x", "y", "phreatic_level"]
    assert document["name"] == "Left" and document["cpt"]["measurements"] == [[1.0, 2.0]]
    assert [layer["material"] for layer in document["layers"]] == ["Sand", "Clay"]
    assert (document["x"], document["y"], document["phreatic_level"]) == (10, 20.5, -1.0)
    assert {key: document[key] for key in written} == written and len(document) == 12


def test_one_profile_under_two_names():
    made = profile([])
    first, second = made.serialize("A"), made.serialize("B")
    assert first["layers"] == [] and first.pop("name") == "A" and second.pop("name") == "B" and first == second


@pytest.mark.parametrize("count", [100, 101])
def test_a_profile_holds_at_most_100_layers(count):
    layers = [z.ProfileLayer(-i, "Sand") for i in range(count)]
    if count == 100:
        assert len(profile(layers).layers) == 100
        return
    with pytest.raises(ModelError) as caught:
        profile(layers)
    assert caught.value.args == ("Maximum number of layers in profile is 100 (101)",)


def test_a_profile_keeps_its_own_layers():
    layers = [z.ProfileLayer(0, "Sand")]
    made = profile(layers)
    layers.append(z.ProfileLayer(-1, "Unknown soil"))
    made.layers.append(z.ProfileLayer(-2, "Unknown soil"))
    assert [layer.material for layer in made.layers] == ["Sand"]
    assert len(made.serialize("P")["layers"]) == 1


# ---- piles and pile types -----------------------------------------------------------------------


def test_a_pile_of_its_position_alone():
    assert list(z._Pile(1, 2.5).serialize("P1").items()) == [
        ("name", "P1"), ("x", 1), ("y", 2.5), ("pile_head_level", 0.0), ("surcharge", 0.0),
        ("limit_state_str_geo", 0.0), ("serviceability_limit_state", 0.0), ("load_max_min", None)]
    assert z._Pile(0, 0, load_max_min=(150, -20)).serialize("P2")["load_max_min"] == (150, -20)
    with pytest.raises(TypeError):
        z._Pile(0, 0, 1.0)


def test_a_pile_type_writes_its_shape_and_settings_afresh():
    shape = z.RoundPile(0.4)
    pile_type = z._PileType(shape, z._TensionPileTypeConfig(z.PileType.BORED_DRILLING,
                                                            z.PileTypeClayLoamPeat.ACCORDING_TO_STANDARD,
                                                            z.PileMaterial.CONCRETE))
    first = pile_type.serialize("T1")
    assert list(first) == ["name", "shape", "config"] and first["shape"] == shape._serialize()
    shape.diameter = 0.6
    second = pile_type.serialize("T2")
    assert second["name"] == "T2" and second["shape"]["data"] == [(0.6, "Diameter [m)")]
    assert second["config"] == first["config"]


def test_a_pile_type_is_not_built_for_a_shape_its_settings_refuse():
    config = z._TensionPileTypeConfig(z.PileType.STEEL, None, None)
    with pytest.raises(ModelError, match="^Shape 'SectionPile' is not a valid option for Tension Piles"):
        z._PileType(z.SectionPile(0.3, 0.3), config)


def test_elements_copy_as_plain_objects():
    made = profile([z.ProfileLayer(0, "Sand")])
    assert copy.deepcopy(made).serialize("P") == made.serialize("P")
