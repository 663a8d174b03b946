"""Soils, layouts and GEF texts that the geo tests build."""

from hadrel.core import Color
from hadrel.geo import Soil, SoilLayer, SoilLayout

COLORS = {"Sand": Color(239, 255, 12), "Clay": Color(125, 180, 116), "Peat": Color(166, 42, 42)}


def soil(name: str, **properties) -> Soil:
    return Soil(name, COLORS.get(name, Color(0, 0, 0)), properties)


def layout(*layers) -> SoilLayout:
    """A layout of (soil name, top, bottom) or (soil name, top, bottom, properties) tuples; layers
    of one soil name share one Soil object."""
    soils: dict[str, Soil] = {}
    made = []
    for name, top, bottom, *properties in layers:
        made.append(SoilLayer(soils.setdefault(name, soil(name)), top, bottom, *properties))
    return SoilLayout(made)


def levels(soil_layout: SoilLayout) -> list[tuple]:
    return [(layer.soil.name, layer.top_of_layer, layer.bottom_of_layer) for layer in soil_layout.layers]


GEF_HEADER = [
    "#GEFID= 1, 1, 0",
    "#FILEOWNER= Geotest lab",
    "#FILEDATE= 2023, 5, 17",
    "#PROJECTID= CPT, 4021",
    "#REPORTCODE= GEF-CPT-Report, 1, 1, 2",
    "#TESTID= CPT-01",
    "#XYID= 31000, 132750.00, 456230.00",
    "#ZID= 31000, 1.20",
]
# name, unit, GEF quantity number
GEF_COLUMNS = [("penetration length", "m", 1), ("cone resistance", "MPa", 2), ("local friction", "MPa", 3),
               ("friction number", "%", 4), ("pore pressure u2", "MPa", 6), ("corrected depth", "m", 11)]


def gef_text(rows: list[tuple], columns=GEF_COLUMNS, report="GEF-CPT-Report") -> str:
    """A GEF text of a CPT: CRLF line ends, the degree sign of a measurement text, one row per tuple."""
    lines = [line.replace("GEF-CPT-Report", report) for line in GEF_HEADER]
    lines.append(f"#COLUMN= {len(columns)}")
    lines += [f"#COLUMNINFO= {index}, {unit}, {name}, {number}"
              for index, (name, unit, number) in enumerate(columns, 1)]
    lines += ["#COLUMNSEPARATOR= ;", "#RECORDSEPARATOR= !", "#COLUMNVOID= 2, -9999.0",
              "#MEASUREMENTTEXT= 9, 12.5 °C, ground temperature", "#EOH="]
    lines += [";".join(f"{value:.3f}" for value in row) + ";!" for row in rows]
    return "\r\n".join(lines) + "\r\n"


# penetration length (m), qc (MPa), fs (MPa), friction number (%), u2 (MPa), corrected depth (m)
GEF_ROWS = [(0.0, 0.5, 0.004, 0.8, 0.01, 0.0), (0.5, 1.2, 0.05, 4.2, 0.02, 0.5), (1.0, 0.3, 0.02, 6.5, 0.03, 1.0),
            (1.5, 12.0, 0.08, 0.7, 0.05, 1.5), (2.0, 18.0, 0.1, 0.6, 0.06, 2.0)]


def last_job(addon_jobs):
    """The add-on job posted last on the loopback platform."""
    return addon_jobs.jobs[max(addon_jobs.jobs)]


def polyline(*xy):
    from hadrel.geometry import Point, Polyline

    return Polyline([Point(x, y) for x, y in xy])


def xy(polyline_or_points) -> list[tuple]:
    points = getattr(polyline_or_points, "points", polyline_or_points)
    return [(p.x, p.y) for p in points]


def layout_2d(left: float, right: float, levels: list[float], names=("Sand", "Clay", "Peat", "Sand", "Clay")):
    """A 2-D layout of level layers from left to right, between the levels given bottom up."""
    from hadrel.geo import SoilLayer2D, SoilLayout2D

    layers = [
        SoilLayer2D(soil(names[i]), polyline((left, top), (right, top)), polyline((left, bottom), (right, bottom)))
        for i, (bottom, top) in enumerate(zip(levels, levels[1:]))
    ]
    return SoilLayout2D(layers)
