"""An app's soil model and geometry, written as their declarations allow: numbers as int and as float, every
literal option, tuples where any sequence is taken, the optional arguments given and left out. Parsing and
classifying a CPT file need the platform, so they stand in a function that the checkers read and nothing calls."""
from io import BytesIO, StringIO
from typing import Any, Literal, assert_type

import pandas as pd  # type: ignore[import-untyped]
from matplotlib.figure import Figure

from hadrel.core import Color, File
from hadrel.geo import (GEFData, GEFFile, NormalizedSoilBehaviourTypeIndexMethod, PiezoLine, PositionalSoilLayout,
                        RobertsonMethod, Soil, SoilLayer, SoilLayer2D, SoilLayout, SoilLayout2D, TableMethod,
                        UndefinedSoil, gef_visualization)
from hadrel.geometry import Group, Line, Material, Point, Polyline, Vector

sand = Soil("sand", Color(200, 180, 0), {"gamma": 18})
clay = Soil.from_dict({"name": "clay", "color": (90, 90, 90), "properties": {"gamma": 17.5}})
clay.update_properties({"phi": 22.5})
undefined = UndefinedSoil()
layers = [SoilLayer(sand, 0, -1.5, {"wet": False}), SoilLayer(clay, -1.5, -4), SoilLayer(sand, -4.0, -6.25)]
layout = SoilLayout(layers)
layout.append(SoilLayer(undefined, -6.25, -8))
layout.update_soil_properties(pd.DataFrame({"name": ["sand"], "gamma": [18.5]}))
thin = layout.filter_layers_on_thickness(0.5, merge_adjacent_same_soil_layers=True)
unique: list[Soil] = layout.filter_unique_soils()
extent: float = layout.top - layout.bottom + layers[0].thickness
layers[0].update_soil_properties({"gamma": 19})
layers[0].update_properties({"wet": True})
copied = SoilLayout.from_dict(layout.serialize())
layout.get_visualization(Figure().add_subplot())

# A 2-D layout is made from 1-D layers listed from the bottom up.
rising = [SoilLayer(clay, -1.5, -4), SoilLayer(sand, 0, -1.5)]
top = Polyline([Point(0, 0), Point(5, 0.5), Point(10, 0)])
bottom = Polyline((Point(0, -10), Point(10, -10.5)))
phreatic = PiezoLine((Point(0, -1), Point(10, -1.5)), phreatic=True)
lower = PiezoLine.from_lines([Line(Point(0, -3), Point(5, -3)), Polyline([Point(5, -3), Point(10, -3.5)])])
layout_2d = SoilLayout2D.from_single_soil_layout(SoilLayout(rising), 0, 10.0, top, piezo_lines=[phreatic, lower])
positional = (PositionalSoilLayout(0, rising), PositionalSoilLayout(10.0, rising))
combined = SoilLayout2D.from_positional_soil_layouts(positional, top, [phreatic])
left, right = layout_2d.split(Polyline([Point(5, 1), Point(5, -11)]))
group, labels = layout_2d.visualize_geometry(visualize_border=True, opacity=0.5)
layer_2d = SoilLayer2D(sand, top, bottom, {"wet": True}, piezo_line_top=phreatic, piezo_line_bottom=None)
layer_group, layer_labels = layer_2d.visualize_geometry(True, 1, Material("sand", color=Color(200, 180, 0)))
height: float = layer_2d.height_at_x(2) + layer_2d.top_y_coordinate(2.5) - layer_2d.bottom_y_coordinate(3)
plain = SoilLayout2D([layer_2d])
scene = Group(layer_2d.polygons())

robertson = RobertsonMethod([{"name": "Robertson zone 1", "ui_name": "Sand", "color": "255, 200, 0"}])
table = TableMethod(({"name": "Sand", "color": "255, 200, 0", "qc_min": 0, "rf_max": 1.5},), ground_water_level=-1)
ic_method = NormalizedSoilBehaviourTypeIndexMethod([{"ic_min": 0, "ic_max": 2.05}], -1.5, 10, resolution=0.1)
parameters = robertson.get_method_params()


def classify_a_cpt(flag: bool, fileformat: Literal["pdf", "png", "svg"]) -> None:
    gef = GEFFile.from_file("cpt.gef", encoding="utf-8")
    data: GEFData = gef.parse(additional_columns=["fs", "corrected_depth"], verbose=False, return_gef_data_obj=True)
    raw: dict[str, object] = GEFFile("#GEFID= 1, 1, 0").parse(["fs"], True, False)
    keyword: dict[str, object] = gef.parse(return_gef_data_obj=False)
    soil_layout: SoilLayout = data.classify(robertson, return_soil_layout_obj=True)
    soil_layout_by_default: SoilLayout = data.classify(robertson)
    classified: dict[str, object] = data.classify(table, return_soil_layout_obj=False)
    pdf: BytesIO = table.get_qualification_table_plot("pdf")
    png: BytesIO = table.get_qualification_table_plot("png")
    svg: StringIO = table.get_qualification_table_plot("svg")
    svg_text: str = gef_visualization(data, soil_layout, soil_layout_by_default, as_file=False)
    svg_file: File = gef_visualization(data, soil_layout, soil_layout, as_file=True)
    # A flag or a format known only when the app runs gives either result.
    assert_type(gef.parse(return_gef_data_obj=flag), GEFData | dict[str, Any])
    assert_type(data.classify(table, return_soil_layout_obj=flag), SoilLayout | dict[str, Any])
    assert_type(table.get_qualification_table_plot(fileformat), BytesIO | StringIO)
    assert_type(gef_visualization(data, soil_layout, soil_layout, as_file=flag), str | File)
    axes = Figure().add_subplot()
    data.get_cone_visualization(axes)
    data.get_resistance_visualization(axes)
    data.get_plotted_denotation_large_qc_values(axes, 2.5)
    print(raw, keyword, classified, pdf, png, svg, svg_text, svg_file, data.serialize(), data.name)

ground = Polyline([Point(0, 0), Point(5, 0.5), Point(10, 0)])
excavation = Polyline((Point(2, 0.2), Point(8, 0.2)))
joined: Polyline = ground.combine_with(Polyline([Point(10, 0), Point(12.5, -1)]))
reversed_ground = ground.get_reversed_polyline()
first_part, second_part = ground.split(Point(5, 0.5))
between = ground.get_polyline_between(Point(0, 0), Point(5, 0.5), inclusive=True)
overlaps: list[Polyline] = ground.find_overlaps(reversed_ground)
crossings: list[Point] = ground.intersections_with_polyline(excavation) + ground.intersections_with_x_location(2.5)
on_ground: bool = ground.point_is_on_polyline(Point(5, 0.5)) and ground.is_equal_to(joined)
ascending: bool = ground.is_monotonic_ascending_x(strict=False)
lowest = Polyline.get_lowest_or_highest_profile_x(ground, excavation, lowest=True)
normal = (Vector(1, 0, 0).cross(Vector(0, 1.5, 0)) * 2).normalize()
scaled = 0.5 * Vector(1, 2, 3)
print(ground.serialize(), ground.start_point, ground.end_point, first_part, second_part, between, overlaps, crossings,
      on_ground, ascending, lowest, normal, scaled)
