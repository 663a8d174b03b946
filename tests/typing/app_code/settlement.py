"""An app's settlement models, built as the models' operations allow: numbers as int and as float, tuples where any
sequence is taken, the optional arguments given and left out. Generating the input and running the analysis need
the platform, so they stand in a function that the checkers read and nothing calls."""
from io import BytesIO, StringIO
from typing import assert_type

from hadrel.core import Color, File
from hadrel.external.dsettlement import (CalculationModel, ConsolidationModel, DrainageSimpleMode, DrainGrid,
                                         DrainType, DSettlementAnalysis, Metadata, Model1D, Model2D, OutputFileParser,
                                         VerticalDrain)

drain = VerticalDrain(DrainType.COLUMN, 0, 10.5, -15, 1.5, 0.1, grid=DrainGrid.TRIANGULAR, start_of_drainage=0,
                      phreatic_level_in_drain=-1.5, schedule=DrainageSimpleMode(0, 100.5, 20, 1))
model_1d = Model1D(CalculationModel.ISOTACHE, ConsolidationModel.DARCY, False, natural_strain=True,
                   water_unit_weight=10, verticals_discretization=50, vertical_drain=drain)
model_1d.create_material("Peat", 10, 10.5, Color(60, 40, 20), initial_void_ratio=2, cohesion=1.5, phi=20)
model_1d.create_material("Sand", 17.5, 19)
model_1d.update_geometry(-20, [(0, "Peat"), (-5.5, "Sand")], phreatic_level=-1)
model_1d.update_geometry(-20.5, ((0.0, "Sand"),))
model_1d.create_uniform_load("Fill", 0, 18, 1.5, 0)
model_1d.set_calculation_times(10, 100, 1000)
model_2d = Model2D(CalculationModel.NEN_KOPPEJAN, ConsolidationModel.TERZAGHI, ((0, -20), (50.5, -20)),
                   limits=(0, 50.5))
model_2d.create_material("Clay", 15, 16.5)
left, middle, right = model_2d.create_point(0, 0), model_2d.create_point(25, 0.5), model_2d.create_point(50.5, 0)
phreatic = model_2d.create_pl_line((model_2d.create_point(0, -1), model_2d.create_point(50.5, -1.5)),
                                   is_phreatic=True)
layer = model_2d.create_layer([left, middle, right], "Clay", phreatic, phreatic)
vertical = model_2d.create_vertical(25)
model_2d.create_vertical(10.5)
model_2d.create_non_uniform_load("Embankment", [(0, 0), (20, 3.5), (30, 3.5), (50.5, 0)], 0, 10, 18, 20.5, True)
model_2d.create_non_uniform_load("Quay", ((0, 0), (25, 0.5)))
metadata = Metadata("model.sli", "Company", "Engineer", "Title", write_date=True)
assert_type(drain.position_drain, float | None)
assert_type(model_1d.phreatic_level, float | None)
print(model_1d.layers, model_1d.top_level, model_2d.materials, layer.boundary_top.points, vertical.x)


def run_the_analysis(as_file: bool) -> None:
    stream: BytesIO = model_1d.generate_input_file(metadata, as_file=False)
    file: File = model_2d.generate_input_file(dissipation_calculation=vertical, as_file=True)
    analysis = DSettlementAnalysis(stream)
    DSettlementAnalysis(file)
    analysis.execute(timeout=300)
    output = analysis.get_output_file(".sld")
    assert_type(output, BytesIO | None)
    assert_type(analysis.get_output_file(".err", as_file=False), BytesIO | None)
    assert_type(analysis.get_output_file(".slo", as_file=True), File | None)
    assert_type(analysis.get_output_file(extension=".slo", as_file=as_file), BytesIO | File | None)
    sld: StringIO = analysis.get_sld_file(as_file=False)
    sld_file: File = analysis.get_sld_file(as_file=True)
    assert_type(analysis.get_sld_file(as_file=as_file), StringIO | File)
    assert_type(model_2d.generate_input_file(as_file=as_file), BytesIO | File)
    parser = OutputFileParser(sld)
    OutputFileParser(sld_file)
    print(parser.raw_results, parser.vertical_results, parser.residual_times, output)
