"""An app's button results, files, colours and tests with the test doubles, written as their declarations allow:
text and bytes where both are taken, tuples where any sequence is taken, the optional arguments given and left
out."""
import datetime
import io
import pathlib
from typing import Tuple, Union, assert_type

from hadrel.core import Color, File, HadrelController, ParamsFromFile, Storage
from hadrel.parametrization import NumberField, Parametrization
from hadrel.platform_api import API, Entity
from hadrel.result import (DownloadResult, HadrelResult, OptimizationResult, OptimizationResultElement,
                           SetParamsResult)
from hadrel.testing import (MockedEntity, MockedEntityList, MockedEntityRevision, MockedEntityType,
                            MockedFileResource, MockedUser, mock_API, mock_params, mock_ParamsFromFile, mock_Storage,
                            mock_View)
from hadrel.geometry import GeoPoint, Point
from hadrel.views import DataGroup, DataItem, DataResult, DataView, ImageResult, Label, MapPoint

colours = [Color(0, 128, 255), Color.from_hex("#00ff00"), Color.from_vuraroru(0x00ff00), Color.random(),
           Color.white(), Color.black(), Color.hadrel_black()]
components: tuple[int, int, int] = colours[0].rgb
hex_code: str = colours[0].hex

text_file = File.from_data("depth,qc\n0.5,2.1\n")
binary_file = File.from_data(b"\x00\x01")
path_file = File.from_path(pathlib.Path(__file__))
named_file = File.from_path(__file__)
encoded_path_file = File.from_path(__file__.encode())
url_file = File.from_url("https://example.com/data.csv", headers={"Accept": "text/csv"})
new_file = File()
with new_file.open() as writer:
    writer.write("written")
content: str = text_file.getvalue() + text_file.getvalue("latin-1") + text_file.getvalue(encoding=None)
raw: bytes = binary_file.getvalue_binary()
with text_file.open_binary() as stream:
    stream.read()
copied: File = text_file.copy()
kind: File.SourceType = text_file.source_type

set_params = SetParamsResult({"geometry": {"height": 5, "width": 0.5, "built": datetime.date(2024, 3, 6)}})
downloads = [DownloadResult("text", "report.txt"), DownloadResult(b"bytes", "report.bin", "ascii"),
             DownloadResult(text_file, "data.csv"), DownloadResult(io.StringIO("text"), "a.txt", encoding="utf-8"),
             DownloadResult(io.BytesIO(b"bytes"), file_name="b.bin"),
             DownloadResult(file_name="files.zip", zipped_files={"a.txt": text_file, "b.txt": io.StringIO("b"),
                                                                 "c.bin": io.BytesIO(b"c")})]
elements = (OptimizationResultElement({"height": 4}, {"cost": 120.5, "passed": True}),
            OptimizationResultElement({"height": 5}))
optimisations = [OptimizationResult(elements, ("cost",), {"height": "Height (m)"}, ImageResult(io.BytesIO(b"png"))),
                 OptimizationResult(list(elements), result_column_names_input=["cost"]), OptimizationResult([])]
combined = [HadrelResult(optimisations[0], set_params, downloads[0]),
            HadrelResult(optimization_result=optimisations[1], set_params_result=set_params), HadrelResult()]


class WallForm(Parametrization):
    height = NumberField("Height", default=4)


class Controller(HadrelController):
    parametrization = WallForm

    @DataView("Data")
    def data_view(self, params, **kwargs):
        neighbour = API().get_entity(params.neighbour)
        stored = Storage().get("unit_weights", scope="workspace")
        return DataResult(DataGroup(DataItem("Neighbour", neighbour.name), DataItem("Stored", stored.getvalue())))

    @ParamsFromFile(file_types=(".csv", ".txt"), max_size=1_000_000)
    def read_survey(self, file: File, **kwargs):
        return {"height": float(file.getvalue().split(",")[0] or 0)}

    def store(self, params: dict[str, object], **kwargs: object) -> tuple[SetParamsResult, dict[str, File]]:
        storage = Storage()
        storage.set("result", text_file, scope="entity")
        storage.set("shared", storage.get("result", scope="entity"), scope="workspace")
        listed: dict[str, File] = storage.list(prefix="res", scope="workspace")
        listed.update(storage.list(scope="entity"))
        print(storage.get("shared", scope="workspace"))
        storage.delete("result")
        storage.delete("result", scope="entity")
        storage.delete("shared", scope="workspace")
        return set_params, listed


entity_type = MockedEntityType("Wall", 3)
revision = MockedEntityRevision({"height": 4}, datetime.datetime(2024, 3, 6, 12, 0), 2)
user = MockedUser(first_name="Ada", last_name="Lovelace", email="ada@example.com", job_title="Engineer", user_id=2)
survey = MockedFileResource(File.from_data("1.5,2"), "survey.csv")
neighbour = MockedEntity(entity_id=7, name="Wall 7", entity_type=entity_type, last_saved_params={"height": 4.25},
                         last_saved_summary={}, get_file=text_file, children=(MockedEntity(entity_id=8),),
                         siblings=[], revisions=(revision,))
entities = MockedEntityList([neighbour, MockedEntity()])
first: Entity = entities[0]
relatives = (neighbour.parent(privileged=True), neighbour.children(include_params=False, privileged=True),
             neighbour.siblings(include_params=True, entity_type_names=("Wall",), privileged=False))
neighbour.create_child("Anchor", "Anchor 1", params={"force": 10}, privileged=True, workspace_id=1,
                       filename="anchor.csv")
neighbour.rename("Wall 7b", privileged=True).set_params({"height": 5}, privileged=False).delete(privileged=True)


@mock_View(Controller)
@mock_Storage(get=[File.from_data("18.0")], list=({"result": text_file},))
@mock_API(get_entity=neighbour, get_current_user=user, get_entities_by_type=[neighbour],
          get_entity_children=([neighbour], [neighbour]))
def test_the_data_view() -> DataResult:
    params = mock_params({"height": 5, "neighbour": 7}, WallForm, file_resources={40: survey}, entities={7: neighbour})
    return Controller().data_view(params=params)


@mock_ParamsFromFile(Controller)
def test_the_survey_is_read():
    return Controller().read_survey(file=File.from_data("2.5,3"))


test_the_data_view()
test_the_survey_is_read()
mock_params(File.from_data('{"height": 4}'), WallForm())

# Map markers of each size, made directly and from a geographic point.
markers = [MapPoint(52, 5, size="small"), MapPoint(52, 5, size="medium"), MapPoint(52, 5),
           MapPoint.from_geo_point(GeoPoint(52.0, 5.0), size="medium"),
           MapPoint.from_geo_point(GeoPoint(52.0, 5.0), size="large")]

# A label of one line and of several.
label_lines = [assert_type(Label(Point(0, 0, 0), "Pile 1").text, Union[str, Tuple[str, ...]]),
               assert_type(Label(Point(0, 0, 1), "Pile 2", "12 m").text, Union[str, Tuple[str, ...]])]
