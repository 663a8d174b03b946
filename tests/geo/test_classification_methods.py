import pytest

from hadrel.errors import GEFParsingError
from hadrel.geo import NormalizedSoilBehaviourTypeIndexMethod, RobertsonMethod, TableMethod, _ClassificationMethod

ZONES = ["Robertson zone unknown"] + [f"Robertson zone {number}" for number in range(1, 10)]


def test_robertson_zones():
    properties = [{"name": zone, "gamma": 18} for zone in ZONES] + [{"name": "Robertson zone 3"}]
    method = RobertsonMethod(properties)
    params = method.get_method_params()
    assert params == {"soil_properties": properties} and params["soil_properties"] is properties
    assert method.get_method_params() is not params
    assert RobertsonMethod([]).get_method_params() == {"soil_properties": []}


@pytest.mark.parametrize("properties, shown", [
    ([{"name": "robertson zone 1"}], "robertson zone 1"), ([{"name": "Robertson zone 0"}], "Robertson zone 0"),
    ([{"name": "Robertson zone 10"}], "Robertson zone 10"), ([{"name": "Robertson zone  1"}], "Robertson zone  1"),
    ([{"name": 3}], "3"), ([{"name": "Zand"}, {"gamma": 1}], "Zand")])
def test_robertson_refuses_other_zone_names(properties, shown):
    with pytest.raises(GEFParsingError) as raised:
        RobertsonMethod(properties)
    assert str(raised.value) == (f'Error: "name":{shown} provided in soil_properties does not match with '
                                 "Robertson zone names")


def test_robertson_needs_a_name():
    with pytest.raises(GEFParsingError) as raised:
        RobertsonMethod([{"name": "Robertson zone 1"}, {"gamma": 1}])
    assert str(raised.value) == ('Error: Missing "name" key in soil_properties dict. Every soil must have at least '
                                 'a "name" key!')


@pytest.mark.parametrize("method, params", [
    (TableMethod([], "-1.5"), {"qualification_table": [], "ground_water_level": "-1.5"}),
    (NormalizedSoilBehaviourTypeIndexMethod([{"name": "Sand"}], -1, 18),
     {"ic_table": [{"name": "Sand"}], "ground_water_level": -1, "specific_weight_soil": 18, "resolution": None}),
    (NormalizedSoilBehaviourTypeIndexMethod(ic_table=[], ground_water_level=0, specific_weight_soil=19, resolution=0.1),
     {"ic_table": [], "ground_water_level": 0, "specific_weight_soil": 19, "resolution": 0.1}),
])
def test_other_methods_pass_their_parameters_on(method, params):
    given = method.get_method_params()
    assert given == params and list(given) == list(params)
    given.clear()
    assert method.get_method_params() == params


def test_the_base_cannot_be_made_and_its_body_refuses():
    with pytest.raises(TypeError):
        _ClassificationMethod()

    class Incomplete(_ClassificationMethod):
        pass

    with pytest.raises(TypeError):
        Incomplete()

    class FallingBack(_ClassificationMethod):
        def get_method_params(self):
            return super().get_method_params()

    with pytest.raises(NotImplementedError, match="^fallback to _ClassificationMethod baseclass$"):
        FallingBack().get_method_params()
