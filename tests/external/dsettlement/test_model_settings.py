"""What both settlement models share: settings, materials, uniform loads,
calculation times and the metadata of the input file."""
import pytest

from hadrel.core import Color
from hadrel.errors import ModelError
from hadrel.external.dsettlement import (CalculationModel, ConsolidationModel, Metadata, Model1D, Model2D)

KOPPEJAN, TERZAGHI = CalculationModel.NEN_KOPPEJAN, ConsolidationModel.TERZAGHI
DEFAULT_SOILS = ["Dense Sand", "Gravel", "Loam", "Loose Sand", "Medium Clay", "Muck", "Peat", "Sand", "Soft Clay",
                 "Stiff Clay", "Undetermined"]

# The soil parameters of a material made with its name and unit weights only, in
# the order of its record.
ENDINGS = ["gam_dry", "gam_wet", "cv", "pc", "pri_comp_index", "sec_comp_index", "sec_comp_rate", "ocr",
           "permeability_ver", "pop", "permeability_hor_factor", "initial_void_ratio",
           "permeability_strain_modulus", "limit_stress", "cp", "cp1", "cs", "cs1", "ap", "asec", "car", "ca",
           "r_ratio", "c_ratio", "s_ratio", "cr_index", "cc_index", "csw_index"]
DEFAULT_PARAMETERS = {
    "initial_void_ratio": 0.0, "cohesion": 0.0, "phi": 0.0, "precon_isotache_type": 0, "precon_koppejan_type": 0,
    "use_equivalent_age": 0, "equivalent_age": 0.0, "pc": 0.0, "ocr": 1.0, "pop_": 0.0, "limit_stress": 1.0,
    "drained": 0, "ap_as_approximation_by_cp_cs": 0, "cv": 10.0, "permeability_ver": 0.05,
    "permeability_hor_factor": 1.0, "storage_type": 0, "permeability_strain_modulus": 1e15, "use_prob_defaults": 1,
    **{f"std_{ending}": 0.0 for ending in ENDINGS},
    **{f"dist_{ending}": 2 for ending in ENDINGS},
    **{f"cor_{pair}": 0.0 for pair in ["cp_cp1", "cs_cp1", "cs1_cp1", "ap_cp1", "asec_cp1", "cr_index_cc_index",
                                       "r_ratio_c_ratio", "ca_cc_index_or_c_ratio",
                                       "pri_comp_index_sec_comp_index", "sec_comp_rate_sec_comp_index"]},
    "cp": 1.0, "cp1": 1.0, "cs": 1.0, "cs1": 1.0, "ap": 1.0, "asec": 1.0, "car": 0.0, "ca": 1.0, "comp_ratio": 1,
    "r_ratio": 1.0, "c_ratio": 1.0, "s_ratio": 0.0, "cr_index": 1.0, "cc_index": 1.0, "csw_index": 0.0,
    "pri_comp_index": 0.01, "sec_comp_index": 0.1, "sec_comp_rate": 0.005, "horizontal_behaviour_type": 2,
    "elasticity": 1000.0, "default_elasticity": 1,
}


def exact(value):
    """A value with its type, so that 1 and 1.0 differ in an assertion."""
    return type(value), value


@pytest.mark.parametrize("calculation_model, natural_strain, strain_type", [
    (CalculationModel.NEN_BJERRUM, True, "Linear"),
    (CalculationModel.ISOTACHE, False, "Natural"),
    (KOPPEJAN, True, "Natural"),
    (KOPPEJAN, False, "Linear"),
])
def test_the_calculation_model_fixes_the_strain_type_but_for_koppejan(calculation_model, natural_strain,
                                                                      strain_type):
    model = Model1D(calculation_model, TERZAGHI, natural_strain=natural_strain)
    document = model._serialize()
    assert document["strain_type"] == strain_type
    assert document["calculation_model"] == calculation_model.value and document["consolidation_model"] == 1


def test_a_calculation_model_that_is_no_member_is_refused():
    with pytest.raises(KeyError) as raised:
        Model1D(0, TERZAGHI)
    assert raised.value.args == (0,)


@pytest.mark.parametrize("settings, accepted", [
    ({"verticals_discretization": 5}, True),
    ({"verticals_discretization": 500}, True),
    ({"verticals_discretization": 4}, False),
    ({"verticals_discretization": 501}, False),
])
def test_the_discretization_of_the_verticals_lies_between_5_and_500(settings, accepted):
    if accepted:
        assert Model1D(KOPPEJAN, TERZAGHI, **settings)._serialize()["verticals_discretization"] == \
            settings["verticals_discretization"]
    else:
        with pytest.raises(ModelError, match="^verticals_discretization must be between 5 and 500$"):
            Model1D(KOPPEJAN, TERZAGHI, **settings)


@pytest.mark.parametrize("settings, accepted", [
    ({"profile_time": 100, "end_of_settlement_calculation": 100}, True),
    ({"profile_time": 200, "end_of_settlement_calculation": 100}, False),
    ({"profile_time": 100001, "end_of_settlement_calculation": 200000}, False),
    ({"profile_time": -1}, False),
])
def test_the_profile_time_lies_between_0_and_the_end_of_the_calculation(settings, accepted):
    make = lambda: Model2D(KOPPEJAN, TERZAGHI, [(0.0, 0.0), (100.0, 0.0)], **settings)
    if accepted:
        assert make()._serialize()["profile_time"] == settings["profile_time"]
    else:
        with pytest.raises(ModelError, match=r"^profile_time must be between 0 and 100000 and <= "
                                             r"end_of_settlement_calculation$"):
            make()


def test_a_1d_model_refuses_an_end_before_its_profile_time_and_takes_settings_by_keyword_only():
    with pytest.raises(ModelError, match="^profile_time must be between"):
        Model1D(KOPPEJAN, TERZAGHI, end_of_settlement_calculation=-1)
    assert Model1D(KOPPEJAN, TERZAGHI, end_of_settlement_calculation=0)._serialize()[
        "end_of_settlement_calculation"] == 0
    with pytest.raises(TypeError, match="positional"):
        Model1D(KOPPEJAN, TERZAGHI, True, True)


def test_settings_reach_the_document_unchanged():
    model = Model2D(KOPPEJAN, TERZAGHI, [(0, 0), (100, 0)], maintain_profile=True, profile_time=7,
                    profile_unit_weight_above_phreatic_level=11, profile_unit_weight_below_phreatic_level=12.5,
                    end_of_settlement_calculation=9000, verticals_discretization=50, verticals_z_coordinate=1,
                    stress_distribution_loads=True)
    document = model._serialize()
    assert [exact(document[key]) for key in list(document)[3:12]] == [
        exact(True), exact(7), exact(11), exact(12.5), exact(9000), exact(50), exact(1), exact(True), exact(False)]


# ---- Materials -------------------------------------------------------------------------

def test_a_new_model_starts_with_the_eleven_default_soils(model_1d):
    assert list(model_1d.materials) == DEFAULT_SOILS
    dense_sand = model_1d.materials["Dense Sand"]
    assert (dense_sand.gam_dry, dense_sand.gam_wet) == (19.0, 21.0)
    assert dense_sand.color == Color.from_vuraroru(15728396)
    assert [m.gam_wet for m in model_1d.materials.values()][-1] == 0.02
    # Every model shares the table's colours.
    assert Model1D(KOPPEJAN, TERZAGHI).materials["Sand"].color is model_1d.materials["Sand"].color
    model_1d.create_material("my_mat", 21.0, 19.0)
    assert list(model_1d.materials)[11] == "my_mat"


def test_a_default_soil_name_is_taken_only_on_a_model_with_default_soils():
    with pytest.raises(ModelError, match="^Material with name 'Loam' already exists$"):
        Model1D(KOPPEJAN, TERZAGHI).create_material("Loam", 20.0, 20.0)
    bare = Model1D(KOPPEJAN, TERZAGHI, create_default_materials=False)
    assert bare.materials == {}
    bare.create_material("Loam", 20.0, 20.0)
    assert list(bare.materials) == ["Loam"]


def test_a_material_name_has_at_most_25_characters(model_1d):
    model_1d.create_material("ä" * 25, 1.0, 2.0)
    with pytest.raises(ModelError, match=r"^Name can be max\. 25 characters long$"):
        model_1d.create_material("x" * 26, 1.0, 2.0)
    assert len(model_1d.materials) == 12


def test_the_record_of_a_material_holds_its_soil_parameters(model_1d):
    model_1d.create_material("my_mat", 21.0, 19.0, Color(0, 0, 0), cohesion=5, pop=2.5, dist_cv=1)
    record = model_1d.materials["my_mat"]._serialize("my_mat")
    assert list(record)[:4] == ["name", "color", "gam_dry", "gam_wet"]
    assert record["name"] == "my_mat" and record["color"] == 0 and (record["gam_dry"], record["gam_wet"]) == (21.0, 19.0)
    expected = {**DEFAULT_PARAMETERS, "cohesion": 5, "pop_": 2.5, "dist_cv": 1}
    assert list(record)[4:] == list(expected)
    assert [exact(record[key]) for key in expected] == [exact(value) for value in expected.values()]
    assert len(record) == 110 and "pop" not in record


def test_a_material_made_without_a_colour_keeps_one_random_colour(model_1d):
    model_1d.create_material("my_mat", 21.0, 19.0)
    material = model_1d.materials["my_mat"]
    assert material.color is material.color and isinstance(material.color, Color)
    assert material._serialize("a")["color"] == material._serialize("b")["color"] == material.color.vuraroru
    material.gam_dry = 17.5
    assert material._serialize("other name")["gam_dry"] == 17.5


def test_the_document_lists_the_soils_by_name(model_1d):
    for name in ["b", "A", "a"]:
        model_1d.create_material(name, 1.0, 1.0)
    names = [soil["name"] for soil in model_1d._serialize()["soils"]]
    assert names == sorted(DEFAULT_SOILS + ["b", "A", "a"])
    assert names.index("A") < names.index("a") < names.index("b")
    assert list(model_1d.materials)[-3:] == ["b", "A", "a"]


def test_the_materials_and_verticals_handed_out_are_copies(model_1d):
    model_1d.materials.pop("Sand")
    model_1d.verticals.append(None)
    assert "Sand" in model_1d.materials and len(model_1d.verticals) == 1


# ---- Uniform loads and calculation times -------------------------------------------

def test_uniform_loads_are_written_in_creation_order_under_unique_names(model_1d):
    model_1d.create_uniform_load("B", -1, 0.001, 0.0, 0.0)
    model_1d.create_uniform_load("A", 5, 18.5, 2, -0.5)
    with pytest.raises(ModelError, match="^Load with name 'B' already exists$"):
        model_1d.create_uniform_load("B", 0, 1.0, 1.0, 1.0)
    assert model_1d._serialize()["other_loads"] == [
        {"name": "B", "type": 3, "time": -1, "unit_weight": 0.001, "height": 0.0, "y_application": 0.0},
        {"name": "A", "type": 3, "time": 5, "unit_weight": 18.5, "height": 2, "y_application": -0.5},
    ]


@pytest.mark.parametrize("times, message", [
    ((3, 3.0), "All times must be unique"),
    ((5, 5, -1), "All times must be unique"),
    ((0, 10001), r"All times must be >= 0 and <= end of settlement calculation \(10000\)"),
    ((-1,), r"All times must be >= 0 and <= end of settlement calculation \(10000\)"),
])
def test_refused_calculation_times_leave_the_earlier_ones(model_1d, times, message):
    model_1d.set_calculation_times(1, 4, 2, 5)
    with pytest.raises(ModelError, match=f"^{message}$"):
        model_1d.set_calculation_times(*times)
    assert model_1d._serialize()["residual_times"] == [1, 4, 2, 5]


def test_calculation_times_are_kept_in_the_order_given_and_replaced_as_a_whole(model_1d):
    model_1d.set_calculation_times(0, 10000, 2.5)
    assert model_1d._serialize()["residual_times"] == [0, 10000, 2.5]
    model_1d.set_calculation_times()
    assert model_1d._serialize()["residual_times"] == []


# ---- Metadata ------------------------------------------------------------------------------

def test_metadata_without_arguments_writes_placeholders():
    assert list(Metadata()._serialize().items()) == [
        ("date", "01/01/1900"), ("time", "00:00:00"), ("file_name", "-"), ("company", "-"), ("created_by", "-"),
        ("title_1", "-"), ("title_2", "-"), ("title_3", "-")]


@pytest.mark.parametrize("titles, length", [
    ({"title_1": "x" * 51}, 51),
    ({"title_1": "x" * 60, "title_2": "x" * 70}, 60),
    ({"title_3": "é" * 51}, 51),
])
def test_a_title_has_at_most_50_characters(titles, length):
    with pytest.raises(ModelError, match=f"^Max amount of character of identification title is 50: {length} "
                                         r"present\.$"):
        Metadata(**titles)


def test_metadata_writes_its_texts_unchanged():
    written = Metadata("file.sli", "c" * 200, "me", "é" * 50, title_3="t")._serialize()
    assert (written["file_name"], written["company"], written["created_by"], written["title_1"],
            written["title_2"], written["title_3"]) == ("file.sli", "c" * 200, "me", "é" * 50, "-", "t")


@pytest.mark.parametrize("flags, date, time", [
    ({"write_date": True}, "05/03/2026", "00:00:00"),
    ({"write_time": True}, "01/01/1900", "17:05:09"),
    ({"write_date": 1, "write_time": "yes"}, "05/03/2026", "17:05:09"),
])
def test_metadata_writes_the_local_date_and_time_when_asked(monkeypatch, flags, date, time):
    import datetime

    readings = []

    class Clock(datetime.datetime):
        @classmethod
        def now(cls, tz=None):
            readings.append(tz)
            return datetime.datetime(2026, 3, 5, 17, 5, 9)

    monkeypatch.setattr(datetime, "datetime", Clock)
    written = Metadata(**flags)._serialize()
    assert (written["date"], written["time"]) == (date, time)
    assert readings == [None]


@pytest.mark.parametrize("base, arguments", [
    ("_Model", (KOPPEJAN, TERZAGHI)),
    ("_Load", ()),
    ("_OtherLoad", ()),
])
def test_the_bases_cannot_be_made_themselves(base, arguments):
    from hadrel.external import dsettlement

    with pytest.raises(TypeError, match="abstract"):
        getattr(dsettlement, base)(*arguments)
