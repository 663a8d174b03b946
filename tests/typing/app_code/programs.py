"""An app's jobs of outside programs, written as their declarations allow: a stream or a File where both are
taken, numbers as int and as float, cell values of every kind, tuples where any sequence is taken, the optional
arguments given and left out. The jobs run on the platform's workers, so running them and reading their results
stand in a function that the checkers read and nothing calls."""
from io import BytesIO
from typing import Any, assert_type

from hadrel.core import File
from hadrel.external.autodesk import AutodeskFile
from hadrel.external.dgeostability import DGeoStabilityAnalysis
from hadrel.external.dsheetpiling import DSheetPilingAnalysis
from hadrel.external.dstability import DStabilityAnalysis
from hadrel.external.dynamo import DynamoAnalysis, DynamoFile, convert_geometry_to_glb, get_dynamo_result
from hadrel.external.etabs.etabs import ETABSAnalysis, connect
from hadrel.external.excel import Excel, Macro
from hadrel.external.generic import GenericAnalysis
from hadrel.external.grasshopper import GrasshopperAnalysis
from hadrel.external.grlweap import GRLWeapAnalysis
from hadrel.external.matlab import MatlabAnalysis
from hadrel.external.program_job import OAuth2Integration
from hadrel.external.python import PythonAnalysis
from hadrel.external.rfem import (CopyNodalLoadAction, EnergyOptimizationAction, LoadingType, RFEMAnalysis,
                                  WriteResultsAction)
from hadrel.external.robot import RobotAnalysis
from hadrel.external.spreadsheet import (DirectInputCell, DirectOutputCell, InputCellRange, NamedInputCell,
                                         NamedOutputCell, SpreadsheetCalculation, SpreadsheetCalculationInput,
                                         SpreadsheetResult, SpreadsheetTemplate, render_spreadsheet)
from hadrel.external.word import (WordFileImage, WordFileResult, WordFileTag, WordFileTemplate, render_word_file)

MODEL = File.from_data(b"model")
STREAM = BytesIO(b"model")

generic = GenericAnalysis(files=[("input.txt", MODEL), ("data.bin", STREAM)], executable_key="solver",
                          output_filenames=("output.txt",))
python = PythonAnalysis(File.from_data("print(1)"), files=(("input.json", MODEL),), output_filenames=["output.json"])
PythonAnalysis(None, "stored", [("data.bin", STREAM)])
etabs = ETABSAnalysis(File.from_data("import etabs"), files=[("model.edb", MODEL)], output_filenames=("out.json",))
matlab = MatlabAnalysis([("model.m", STREAM)], output_filenames=("result.txt",))
dynamo = DynamoAnalysis(files=(("graph.dyn", MODEL),), output_filenames=["graph.dyn"])
inputs = [NamedInputCell("height", 4), NamedInputCell("width", 0.5), NamedInputCell("name", "Wall"),
          NamedInputCell("tall", True)]
direct = (DirectInputCell("Input", "B", 2, 4.5), DirectInputCell("Input", "C", 3, "text"),
          DirectInputCell("Input", "D", 4, False), DirectInputCell("Input", "E", 5, 7))
excel = Excel(MODEL, inputs, direct, (Macro("Run"),), (NamedOutputCell("capacity"),),
              [DirectOutputCell("Output", "B", 2)], extension=".xlsx", typed_results=True)
Excel(STREAM)
cell_range = InputCellRange("Input", "B", 2, ((1, 2.5), ("a", "b")))
template = SpreadsheetTemplate(BytesIO(b"xlsx"), [direct[0], inputs[0], cell_range])
calculation = SpreadsheetCalculation(MODEL, (SpreadsheetCalculationInput("height", 4.5),
                                             SpreadsheetCalculationInput("name", "Wall")))
SpreadsheetCalculation(STREAM, [SpreadsheetCalculationInput("tall", True), SpreadsheetCalculationInput("n", 3)])
spreadsheet_result = SpreadsheetResult(values={"capacity": 910.5}, file=MODEL)
SpreadsheetResult()
components = [WordFileTag("name", "Wall 1"), WordFileTag("height", 4.5), WordFileTag("rows", [1, 2]),
              WordFileImage(BytesIO(b"png"), "figure", width=200, height=100), WordFileImage(BytesIO(b"png"), "small")]
word_template = WordFileTemplate(BytesIO(b"docx"), tuple(components))
word_result = WordFileResult(file_content=b"docx")
WordFileResult()
actions = (EnergyOptimizationAction([1, 2], LoadingType.LOAD_COMBINATION, goal=1, accuracy=0.1),
           EnergyOptimizationAction(None, goal=0.5, accuracy=1),
           CopyNodalLoadAction(((1, 2), (3, 4)), LoadingType.LOAD_CASE, factor=1.5),
           CopyNodalLoadAction([(1, 2)]), WriteResultsAction((1, 2)), WriteResultsAction())
rfem = RFEMAnalysis(MODEL, actions)
RFEMAnalysis(STREAM, list(actions))
robot = RobotAnalysis(MODEL, return_model=False, return_results=True,
                      requested_results={"bar_forces": ("fx", "fy"), "nodes": ["ux"]})
RobotAnalysis(MODEL)
grasshopper = GrasshopperAnalysis(script=MODEL, input_parameters={"height": 4, "width": 0.5, "name": "Wall"})
GrasshopperAnalysis(script=MODEL)
d_series = (DGeoStabilityAnalysis(STREAM), DGeoStabilityAnalysis(MODEL), DSheetPilingAnalysis(STREAM),
            DSheetPilingAnalysis(MODEL), DStabilityAnalysis(MODEL), GRLWeapAnalysis(STREAM), GRLWeapAnalysis(MODEL))
autodesk_file = AutodeskFile("https://acc.autodesk.com/docs/files/projects/b.1/folders/urn:1/detail/viewer/items/urn:2")
integration = OAuth2Integration("autodesk")


def run_the_jobs(as_file: bool) -> None:
    """Runs the jobs; each result that may be missing is checked as the getter hands it back, with `as_file` as the
    literals give it and as a flag known only when the app runs."""
    generic.execute(timeout=600)
    generic_output = generic.get_output_file("output.txt")
    assert_type(generic.get_output_file("output.txt", as_file=False), BytesIO | None)
    assert_type(generic.get_output_file("output.txt", as_file=True), File | None)
    assert_type(generic.get_output_file("output.txt", as_file), BytesIO | File | None)
    python.execute(60)
    python_output = python.get_output_file("output.json")
    assert_type(python_output, File | None)
    excel.execute(timeout=120)
    capacity = excel.get_named_cell_result("capacity")
    direct_value = excel.get_direct_cell_result("Output", "B", 2)
    filled: File = excel.get_filled_template()
    filled_stream: BytesIO = excel.filled_template
    assert_type(excel.success, bool | None)
    assert_type(excel.error_message, str | None)
    evaluated: SpreadsheetResult = calculation.evaluate(include_filled_file=True)
    rendered: SpreadsheetResult = template.render()
    filled_file: File = render_spreadsheet(BytesIO(b"xlsx"), [direct[1], cell_range])
    word: WordFileResult = word_template.render()
    word_file: File = render_word_file(BytesIO(b"docx"), iter(components))
    rfem.execute(timeout=300)
    model: BytesIO = rfem.get_model(as_file=False)
    model_file: File = rfem.get_model(as_file=True)
    load_case: BytesIO = rfem.get_result(1, as_file=False)
    load_case_file: File = rfem.get_result(2, as_file=True)
    assert_type(rfem.get_model(as_file=as_file), BytesIO | File)
    assert_type(rfem.get_result(3, as_file=as_file), BytesIO | File)
    robot.execute()
    robot_model = robot.get_model_file()
    assert_type(robot_model, File | None)
    robot_results = robot.get_results()
    assert_type(robot_results, dict[str, Any] | None)
    grasshopper.execute(timeout=100)
    outputs: dict[str, object] = grasshopper.get_output()
    d_series[0].execute(timeout=60)
    geo_stability = DGeoStabilityAnalysis(MODEL)
    sto = geo_stability.get_output_file(".sto")
    assert_type(geo_stability.get_output_file(".sto", as_file=False), BytesIO | None)
    assert_type(geo_stability.get_output_file(extension=".std", as_file=True), File | None)
    assert_type(geo_stability.get_output_file(as_file=as_file), BytesIO | File | None)
    sheet_piling = DSheetPilingAnalysis(MODEL)
    shd = sheet_piling.get_output_file(".shd", as_file=True)
    assert_type(sheet_piling.get_output_file(as_file=False), BytesIO | None)
    assert_type(shd, File | None)
    assert_type(sheet_piling.get_output_file(".shd", as_file=as_file), BytesIO | File | None)
    stix = DStabilityAnalysis(MODEL).get_output_file(".stix")
    assert_type(stix, File | None)
    pile_driving = GRLWeapAnalysis(MODEL)
    grlweap = pile_driving.get_output_file(as_file=True)
    assert_type(pile_driving.get_output_file(as_file=False), BytesIO | None)
    assert_type(grlweap, File | None)
    assert_type(pile_driving.get_output_file(as_file=as_file), BytesIO | File | None)
    graph = DynamoFile(MODEL)
    graph.update("Height", 4.5)
    graph.update(graph.get_node_id("Name"), "Wall")
    glb: File = convert_geometry_to_glb(graph.generate(), filter=("node-1",))
    convert_geometry_to_glb(MODEL)
    value: str = get_dynamo_result(BytesIO(b"{}"), "node-1")
    with connect(timeout=120) as connection:
        print(connection.id, connection.application)
    etabs.execute(timeout=300)
    etabs_output: File | None = etabs.get_output_file("out.json")
    token = integration.get_access_token()
    version = autodesk_file.get_latest_version(token)
    viewed: File = version.get_file()
    assert_type(version.storage_url, str | None)
    print(generic_output, python_output, capacity, direct_value, filled, filled_stream, evaluated, rendered,
          filled_file, word, word_file, model, model_file, load_case, load_case_file, robot_model, robot_results,
          outputs, etabs_output, sto, shd, stix, grlweap, glb, value, viewed, autodesk_file.urn,
          autodesk_file.get_region(token), version.urn, matlab, dynamo)
