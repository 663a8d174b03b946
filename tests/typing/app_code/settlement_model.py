"""The rest of an app's settlement models: every setting of the two models, each kind of drain, grid and schedule,
the soil parameters of a material, and the points, curves, boundaries, layers and loads that the models hand back,
read as an app reads them, written as the operations allow: numbers as int and as float, tuples and lists where any
sequence is taken, the optional arguments given and left out. Running the analysis needs the platform, so it stands
in a function that the checkers read and nothing calls."""
from io import StringIO
from typing import assert_type

from hadrel.core import Color, File
from hadrel.external.dsettlement import _PlLine
from hadrel.external.dsettlement import (CalculationModel, ConsolidationModel, DrainageSimpleMode, DrainGrid,
                                         DrainType, DSettlementAnalysis, Metadata, Model1D, Model2D, OutputFileParser,
                                         VerticalDrain)

schedule = DrainageSimpleMode(begin_time=0, end_time=50.5, underpressure=20, dewatering_head_or_pressure=1.5)
drains = [VerticalDrain(drain_type, 0, 10, -15.5, 1.5, 0.1, 0.005, -5, grid, 0, -1, [(0, 10, 1), (20, 15.5, 1)])
          for drain_type, grid in zip(DrainType, DrainGrid)]
VerticalDrain(DrainType.SAND_WALL, 0.5, 10.5, -12, 2, 0.3, position_drain=-2.5, schedule=((0, 10.5, 20), (10, 0, 0)))
VerticalDrain(DrainType.STRIP, 0, 10, -10, 1, 0.1, 0.003, grid=DrainGrid.RECTANGULAR, schedule=[])
VerticalDrain(DrainType.COLUMN, 0, 10, -10, 1, 0.1, grid=DrainGrid.UNDETERMINED, start_of_drainage=5.5,
              phreatic_level_in_drain=-1, schedule=schedule, position_drain=None)
drain_position: float | None = drains[0].position_drain
print(schedule.begin_time, schedule.end_time, schedule.underpressure, schedule.dewatering_head_or_pressure)

models_1d = [Model1D(calculation_model, consolidation_model) for calculation_model in CalculationModel
             for consolidation_model in ConsolidationModel]
column = Model1D(CalculationModel.NEN_BJERRUM, ConsolidationModel.TERZAGHI, True, natural_strain=False,
                 water_unit_weight=9.81, verticals_discretization=20, verticals_z_coordinate=0.5, maintain_profile=True,
                 profile_unit_weight_above_phreatic_level=10, profile_unit_weight_below_phreatic_level=11.5,
                 end_of_settlement_calculation=20_000, vertical_drain=drains[1])
Model1D(CalculationModel.ISOTACHE, ConsolidationModel.DARCY, create_default_materials=False, vertical_drain=None)
column.create_material("Soft clay", 14, 14.5, None, initial_void_ratio=1.5, cohesion=2, phi=17.5,
                       precon_isotache_type=1, precon_koppejan_type=0, use_equivalent_age=1, equivalent_age=100,
                       pc=50, ocr=1.2, pop=10, limit_stress=1, drained=1, ap_as_approximation_by_cp_cs=0, cv=5,
                       permeability_ver=0.01,
                       permeability_hor_factor=2, storage_type=1, permeability_strain_modulus=1e15,
                       use_prob_defaults=0, std_gam_dry=0.5, std_gam_wet=0, std_cv=1, std_pc=2.5, dist_gam_dry=1,
                       dist_cv=2, cor_cp_cp1=0.5, cor_cs_cp1=0, cp=10, cp1=20, cs=30.5, cs1=40, ap=1, asec=1, car=0,
                       ca=1, comp_ratio=0, r_ratio=0.2, c_ratio=0.3, s_ratio=0.01, cr_index=0.05, cc_index=0.4,
                       csw_index=0.02, pri_comp_index=0.1, sec_comp_index=0.01, sec_comp_rate=0.002,
                       horizontal_behaviour_type=1, elasticity=500, default_elasticity=0)
column.create_material("Fill sand", 17, 19.5, Color(255, 255, 0))
column.update_geometry(-20.5, ((0, "Soft clay"), (-8.5, "Fill sand")), -1.5)
column.update_geometry(-20, [(0.5, "Fill sand")], phreatic_level=None)
column.create_uniform_load("Preload", 0, 18.5, 2, 0)
column.create_uniform_load("Initial", -1, 17, 1.5, 0.5)
column.set_calculation_times(1, 10, 100)
column.set_calculation_times()
bottom: float = column.bottom_level
top: float = column.top_level
layers: list[tuple[float, str]] = column.layers
phreatic: float | None = column.phreatic_level
colors = {name: material.color for name, material in column.materials.items()}

section = Model2D(CalculationModel.NEN_KOPPEJAN, ConsolidationModel.DARCY, [(0, -20), (30, -20.5), (60.5, -20)], False,
                  natural_strain=True, limits=(0, 60.5), water_unit_weight=10, verticals_discretization=50,
                  verticals_z_coordinate=0, maintain_profile=False, profile_time=10,
                  profile_unit_weight_above_phreatic_level=10.5, profile_unit_weight_below_phreatic_level=11,
                  end_of_settlement_calculation=5000,
                  stress_distribution_loads=True, vertical_drain=drains[1])
Model2D(CalculationModel.ISOTACHE, ConsolidationModel.TERZAGHI, ((0.0, -10.0), (100, -10)))
section.create_material("Clay", 15, 16.5, Color(100, 100, 100), phi=22)
points = [section.create_point(0, 0), section.create_point(30.5, 0.5), section.create_point(60.5, 0)]
water = section.create_pl_line((section.create_point(0, -1), section.create_point(60.5, -1.5)), is_phreatic=True)
section.create_pl_line([section.create_point(0, -2), section.create_point(60.5, -2)])
layer = section.create_layer(points, "Clay", water, water)
section.create_layer((section.create_point(0, 2), section.create_point(60.5, 2.5)), "Clay", 99, 99)
verticals = [section.create_vertical(x) for x in (10, 30.5, 50)]
embankment = section.create_non_uniform_load("Embankment", [(0, 0), (20, 3.5), (40.5, 3.5), (60.5, 0)], 0, 100,
                                             17.5, 19, temporary=True)
section.create_non_uniform_load("Quay", ((0, 0), (30.5, 0.5)), time=5, end_time=5, gamma_dry=18, gamma_wet=20)
load_points: list[tuple[float, float]] = embankment.points
vertical_x: float = verticals[0].x
all_verticals = section.verticals
top_boundary = layer.boundary_top
first_curve = top_boundary.curves[0]
ends = (first_curve.p1.x, first_curve.p1.y, first_curve.p2.x, first_curve.p2.y)
area: float = top_boundary.area_above_horizontal()
water_area: float = water.area_above_horizontal(-5.5)
boundary_points = [(point.x, point.y) for point in layer.boundary_bottom.points]
pl_lines = (assert_type(layer.pl_line_top, _PlLine | int), assert_type(layer.pl_line_bottom, _PlLine | int))
material_name: str = layer.material
print(drain_position, models_1d, bottom, top, layers, phreatic, colors, load_points, vertical_x, all_verticals, ends,
      area, water_area, boundary_points, pl_lines, material_name, section.materials)

metadata = Metadata(file_name="model.sli", company="Company", created_by="Engineer", title_1="Dike", title_2="Section",
                    title_3="Phase 1", write_date=True, write_time=True)
Metadata()


def run_the_analyses() -> None:
    analysis = DSettlementAnalysis(column.generate_input_file(metadata, as_file=False))
    DSettlementAnalysis(section.generate_input_file(None, dissipation_calculation=verticals[1], as_file=True))
    section.generate_input_file(dissipation_calculation=None)
    analysis.execute(timeout=60)
    stream = analysis.get_output_file()
    file: File | None = analysis.get_output_file(".err", as_file=True)
    analysis.get_output_file(extension=".slo", as_file=False)
    sld = assert_type(analysis.get_sld_file(as_file=stream is None), StringIO | File)
    parser = OutputFileParser(analysis.get_sld_file())
    OutputFileParser(analysis.get_sld_file(as_file=True))
    OutputFileParser(StringIO("sld"))
    print(file, sld, parser.raw_results, parser.vertical_results, parser.residual_times)
