import pytest

from hadrel.errors import GEFClassificationError
from hadrel.geo import (GEFData, GEFFile, NormalizedSoilBehaviourTypeIndexMethod, RobertsonMethod, SoilLayout,
                        TableMethod, _ClassificationMethod)

from hadrel_test_geo import GEF_DIALECTS, last_job, levels

TABLE = [
    {"name": "Peat", "color": "166,42,42", "qc_min": None, "qc_max": 1, "qc_norm_min": None, "qc_norm_max": None,
     "rf_min": 5, "rf_max": None, "gamma_dry_min": 10, "gamma_dry_max": None, "gamma_wet_min": 11,
     "gamma_wet_max": None, "phi": 15},
    {"name": "Clay", "color": "125,180,116", "qc_min": None, "qc_max": 2, "qc_norm_min": None, "qc_norm_max": None,
     "rf_min": 0.5, "rf_max": 8, "gamma_dry_min": 14, "gamma_dry_max": None, "gamma_wet_min": 15,
     "gamma_wet_max": None, "phi": 22.5},
    {"name": "Sand", "color": "239,255,12", "qc_min": 2, "qc_max": None, "qc_norm_min": None, "qc_norm_max": None,
     "rf_min": 0, "rf_max": 1, "gamma_dry_min": 17, "gamma_dry_max": None, "gamma_wet_min": 19,
     "gamma_wet_max": None, "phi": 32.5},
]


@pytest.fixture
def parsed(gef_file, cpt_services, in_a_job):
    """The sounding of the GEF file, parsed on the loopback platform with the columns Robertson needs."""
    return GEFFile.from_file(gef_file).parse(additional_columns=["corrected_depth", "fs"])


def test_table_classification(parsed, cpt_services):
    method = TableMethod(TABLE, -1.0)
    layout = parsed.classify(method)
    body = last_job(cpt_services).body
    assert last_job(cpt_services).path == "classifycpt/v2/jobs/"
    assert list(body) == ["cpt_data", "classification_method", "method_params"]
    assert body["cpt_data"] == parsed.serialize() and body["classification_method"] == "table"
    assert body["method_params"] == {"qualification_table": TABLE, "ground_water_level": -1.0}
    assert isinstance(layout, SoilLayout)
    assert [(layer.soil.name, layer.top_of_layer, layer.bottom_of_layer) for layer in layout.layers] == [
        ("Clay", 1200.0, 200.0), ("Peat", 200.0, -300.0), ("Sand", -300.0, -800.0)]
    clay = layout.layers[0].soil
    assert clay.properties.phi == 22.5 and clay.color.rgb == (125, 180, 116)


@pytest.mark.parametrize("method, kind", [
    (RobertsonMethod([{"name": "Robertson zone 6", "phi": 30}]), "robertson"),
    (NormalizedSoilBehaviourTypeIndexMethod([{"name": "Soil", "ic_min": None, "ic_max": None, "color": "1,2,3",
                                              "cone_factor": 20}], -1, 18), "ic"),
])
def test_other_methods(parsed, cpt_services, method, kind):
    layout = parsed.classify(method, return_soil_layout_obj=False)
    assert last_job(cpt_services).body["classification_method"] == kind
    assert last_job(cpt_services).body["method_params"] == method.get_method_params()
    assert list(layout) == ["layers"] and layout["layers"]
    assert layout == SoilLayout.from_dict(layout).serialize()


@pytest.mark.parametrize("flag", [False, 1, None])
def test_only_true_itself_gives_a_layout_object(parsed, flag):
    layers = parsed.classify(TableMethod(TABLE, 0), flag)["layers"]
    assert [layer["soil"]["name"] for layer in layers] == ["Clay", "Peat", "Sand"]


def test_a_subclass_of_a_method_counts_as_that_method(parsed, cpt_services):
    class MyTable(TableMethod):
        pass

    parsed.classify(MyTable(TABLE, 0))
    assert last_job(cpt_services).body["classification_method"] == "table"


def test_columns_added_after_parsing_are_not_sent(parsed, cpt_services):
    parsed.u2 = [0.1] * parsed.num_of_measurements
    parsed.classify(TableMethod(TABLE, 0))
    assert "u2" not in last_job(cpt_services).body["cpt_data"]["measurement_data"]


def test_service_errors_are_classification_errors(parsed):
    with pytest.raises(GEFClassificationError, match="No row of the qualification table"):
        parsed.classify(TableMethod(TABLE[:1], 0))
    parsed.classification_data["measurement_data"].pop("fs")
    with pytest.raises(GEFClassificationError, match="needs corrected_depth and fs"):
        parsed.classify(RobertsonMethod([]))


def bare(**columns) -> GEFData:
    return GEFData({"headers": {"name": "S"}, "measurement_data": {"elevation": [0], "qc": [1], "Rf": [0.1], **columns}})


@pytest.mark.parametrize("data, method, error, message", [
    (bare(), RobertsonMethod([]), AttributeError, "^The corrected_depth is necessary for robertson classification$"),
    (bare(corrected_depth=[0]), RobertsonMethod([]), AttributeError,
     "^The attribute fs is necessary for robertson classification$"),
])
def test_robertson_needs_its_columns_before_any_request(cpt_services, in_a_job, data, method, error, message):
    with pytest.raises(error, match=message):
        data.classify(method)
    assert cpt_services.jobs == {}


def test_a_header_field_satisfies_the_robertson_check(cpt_services, in_a_job):
    data = GEFData({"headers": {"name": "S", "corrected_depth": 1, "fs": 2, "ground_level_wrt_reference": 0},
                    "measurement_data": {"elevation": [0], "qc": [1], "Rf": [0.1]}})
    with pytest.raises(GEFClassificationError):
        data.classify(RobertsonMethod([]))
    assert list(last_job(cpt_services).body["cpt_data"]["measurement_data"]) == ["elevation", "qc", "Rf"]


def test_other_methods_are_refused(cpt_services, in_a_job):
    class Custom(_ClassificationMethod):
        def get_method_params(self):
            return {}

    with pytest.raises(OSError) as raised:
        bare().classify(Custom())
    assert raised.value.args == ("Unsupported classification method of type:", Custom)
    assert cpt_services.jobs == {}


@pytest.mark.parametrize("dialect", list(GEF_DIALECTS))
def test_the_cpt_road_through_each_gef_dialect(dialect, tmp_path, cpt_services, in_a_job):
    content, qc, rf = GEF_DIALECTS[dialect]
    path = tmp_path / "CPT-01.gef"
    path.write_bytes(content)
    parsed = GEFFile.from_file(path).parse(["penetration_length", "fs"])
    assert (parsed.name, parsed.height_system, parsed.ground_level_wrt_reference) == ("CPT-01", "NAP", 1200.0)
    assert parsed.elevation == [1200.0, 700.0, 200.0, -300.0, -800.0]
    assert parsed.penetration_length == [0.0, 500.0, 1000.0, 1500.0, 2000.0]
    assert parsed.qc == pytest.approx(qc) and parsed.Rf == pytest.approx(rf)
    assert parsed.fs == pytest.approx([0.004, 0.05, 0.02, 0.08, 0.1])
    assert levels(parsed.classify(TableMethod(TABLE, 0))) == [
        ("Clay", 1200.0, 200.0), ("Peat", 200.0, -300.0), ("Sand", -300.0, -800.0)]
