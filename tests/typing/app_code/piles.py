"""An app's pile foundation models, built as the models' operations allow: numbers as int and as float, tuples where
any sequence is taken, the optional arguments given and left out. Generating the input and running the analysis
need the platform, so they stand in a function that the checkers read and nothing calls."""
from io import BytesIO, StringIO
from typing import assert_type

from hadrel.core import Color, File
from hadrel.external.zezevuzadudu import (BearingPilesCalculationOptions, BearingPilesModel, CalculationType,
                                          ConstructionSequence, CPTRule, HollowPile, Metadata, OutputFileParser,
                                          PileMaterial, PileSlipLayer, PileType, PileTypeClayLoamPeat, ProfileLayer,
                                          RoundPile, SoilType, TensionPilesCalculationOptions,
                                          TensionPilesModel, ZEzevuzaduduAnalysis)

bearing_options = BearingPilesCalculationOptions(CalculationType.DESIGN_CALCULATION, True, 150, 100, 100, 300,
                                                 xi3=1.39, trajectory_begin_end_interval=(-10, -20.5, 0.5),
                                                 cpt_test_level=-1)
bearing = BearingPilesModel(ConstructionSequence.CPT_EXCAVATION_INSTALL, bearing_options, -1, 0.5,
                            create_default_materials=False)
bearing.create_material("Sand", SoilType.SAND, 17, 19.5, 30, 0.2, Color(200, 180, 0))
bearing.create_material("Clay", SoilType.CLAY, 15.5, 17, 20)
layers = (ProfileLayer(0, "Sand"), ProfileLayer(-2.5, "Clay", 0, 1.5, 1))
bearing.create_profile("CPT 1", layers, 0, 10.5, ((0, 1.5), (-1, 2), (-10.5, 12)), -1, -15, 1, 0, -2, 0.05,
                       cpt_rule=CPTRule.NEN, min_layer_thickness=0.2)
bearing.create_pile_type("Round", RoundPile(0.5), PileType.DRIVEN_TUBE_BACK_DRIVING, PileSlipLayer.BITUMEN,
                         type_clay_loam_peat=PileTypeClayLoamPeat.ACCORDING_TO_STANDARD, factor_sand_gravel=1,
                         e_modulus=20_000, use_pre_2016=True)
bearing.create_pile("P1", 0, 10.5, 0, 0.0, 1000, 800.5)
tension_options = TensionPilesCalculationOptions(CalculationType.BEARING_CAPACITY_AT_FIXED_PILE_TIP_LEVEL, False,
                                                 10, 0.5)
tension = TensionPilesModel(ConstructionSequence.INSTALL_CPT_EXCAVATION, tension_options, -2.5)
tension.create_material("Sand", SoilType.SAND, 17, 19, 32.5, 0.25, apply_tension=False, color=Color(1, 2, 3))
tension.create_profile("CPT 2", [ProfileLayer(0.5, "Sand")], 5, 5, [(0.5, 1), (-8, 9.5)], -1, -12, -3)
tension.create_pile_type("Tube", HollowPile(0.5, 0.02), PileType.CLOSED_STEEL,
                         PileTypeClayLoamPeat.ACCORDING_TO_STANDARD, PileMaterial.STEEL, factor_sand_gravel=1.2,
                         unit_weight_material=78.5)
tension.create_pile("T1", 5, 5, -0.5, load_max_min=(100, -50.5))
tension.create_pile("T2", 6.5, 5, 0)
metadata = Metadata("wall.foi", "Company", "Title", "Subtitle", principal="Client", current_date=True)
print(bearing.materials, bearing.profiles, bearing.pile_types, bearing.piles, tension.piles)


def run_the_analysis(as_file: bool) -> None:
    stream: BytesIO = bearing.generate_input_file(metadata)
    file: File = tension.generate_input_file(as_file=True)
    either = assert_type(bearing.generate_input_file(None, as_file=as_file), BytesIO | File)
    analysis = ZEzevuzaduduAnalysis(tension.generate_input_file(metadata, as_file=False))
    ZEzevuzaduduAnalysis(file)
    analysis.execute(timeout=300)
    output = analysis.get_output_file()
    assert_type(output, BytesIO | None)
    assert_type(analysis.get_output_file(".err", as_file=False), BytesIO | None)
    assert_type(analysis.get_output_file(".fod", as_file=True), File | None)
    assert_type(analysis.get_output_file(as_file=as_file), BytesIO | File | None)
    parser = OutputFileParser(StringIO("output"))
    OutputFileParser(File.from_data("output"))
    print(parser.raw_results, parser.calculation_parameters, parser.results(), parser.results(as_pandas=False),
          stream, either, output)
