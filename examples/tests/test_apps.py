"""The example apps tested as their author tests them: with the test doubles of hadrel.testing, without the
platform and without a token. The wall's section view reads a neighbouring wall's stored params, an uploaded
soil survey and the workspace's unit weights from the app storage."""
import json

import pytest

import retaining_wall
import views_demo
from hadrel.core import File
from hadrel.testing import MockedEntity, MockedFileResource, mock_API, mock_params, mock_Storage, mock_View
from hadrel.views import DataResult, TableResult
from retaining_wall import WallController

UNIT_WEIGHTS = File.from_data(json.dumps({"sand": 18.0, "clay": 17.0, "gravel": 19.0}))
SURVEY = MockedFileResource(File.from_data("depth,qc\n0.5,2.1\n7.25,9.0\n"), "survey.csv")


def stored_wall(height, neighbour=None):
    """A wall's params as the platform stores them."""
    return {"geometry": {"wall": {"dimensions": {"height": height, "thickness": 0.5}},
                         "soil": {"layers": [{"thickness": 1.5, "soil": "sand", "saturated": False,
                                              "saturated_weight": None},
                                             {"thickness": 3.0, "soil": "clay", "saturated": True,
                                              "saturated_weight": 20.0}]}},
            "site": {"neighbour": neighbour, "survey": 40}}


@pytest.fixture(autouse=True)
def _no_platform(monkeypatch):
    for variable in ("HADREL_API_ENDPOINT", "API_HOST"):
        monkeypatch.delenv(variable, raising=False)


@mock_View(WallController)
@mock_Storage(get=[UNIT_WEIGHTS])
def test_the_section_view_against_a_neighbour_a_survey_and_the_stored_unit_weights():
    neighbour = MockedEntity(entity_id=7, name="Wall 7",
                             last_saved_params=mock_params(stored_wall(4.25), WallController.parametrization))
    params = mock_params(stored_wall(5.0, neighbour=7), WallController.parametrization,
                         file_resources={40: SURVEY}, entities={7: neighbour})

    result = WallController().section_view(params=params)

    assert isinstance(result, DataResult)
    items = {item["label"]: item["value"] for item in result._serialize()["data"]}
    assert items == {"Vertical stress below the soil layers": 87.0, "Surveyed depth": 7.25, "Step to Wall 7": 0.75}


@mock_View(WallController)
@mock_Storage(get=[UNIT_WEIGHTS])
def test_without_a_neighbour_the_section_view_shows_no_step():
    params = mock_params(stored_wall(5.0), WallController.parametrization, file_resources={40: SURVEY})
    labels = [item["label"] for item in WallController().section_view(params=params)._serialize()["data"]]
    assert labels == ["Vertical stress below the soil layers", "Surveyed depth"]


@mock_View(WallController)
@mock_Storage()
def test_the_section_view_needs_the_workspace_s_unit_weights():
    params = mock_params(stored_wall(5.0), WallController.parametrization)
    with pytest.raises(ValueError, match=r"Storage\(\)\.get\(\.\.\.\) more often .* \(0 items\)\.$"):
        WallController().section_view(params=params)


@mock_API(get_entity=MockedEntity(entity_id=7, name="Wall 7",
                                  last_saved_params=mock_params(stored_wall(6.0), WallController.parametrization)))
def test_an_app_reads_a_neighbour_through_the_api_client_without_a_token():
    neighbour = retaining_wall.API().get_entity(7)
    assert neighbour.last_saved_params.geometry.wall.dimensions.height == 6.0


@mock_View(views_demo.Controller)
def test_the_views_demo_table_view_returns_its_result_when_called_directly():
    result = views_demo.Controller().pile_table(params={})
    assert isinstance(result, TableResult)
    assert [row[0]["value"] for row in result._serialize()["table"]["data"]] == [820.0, 910.0, 1040.0]
