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


def gef_text(rows: list[tuple], columns=GEF_COLUMNS, report="GEF-CPT-Report", *, separator: str | None = ";",
             record_end: str | None = "!", equals: str = "= ", line_end: str = "\r\n", start: str = "") -> str:
    """A GEF text of a CPT: the degree sign of a measurement text, one row per tuple (texts as they
    stand, numbers with three decimals). Without `separator` or `record_end` the header leaves
    that keyword out and the rows are aligned in columns, as GEF allows."""
    lines = [line.replace("GEF-CPT-Report", report).replace("= ", equals) for line in GEF_HEADER]
    lines.append(f"#COLUMN{equals}{len(columns)}")
    lines += [f"#COLUMNINFO{equals}{index}, {unit}, {name}, {number}"
              for index, (name, unit, number) in enumerate(columns, 1)]
    lines += [f"#COLUMNSEPARATOR{equals}{separator}"] if separator else []
    lines += [f"#RECORDSEPARATOR{equals}{record_end}"] if record_end else []
    lines += [f"#COLUMNVOID{equals}2, -9999.0", f"#MEASUREMENTTEXT{equals}9, 12.5 °C, ground temperature", f"#EOH{equals}"]
    for row in rows:
        values = [value if isinstance(value, str) else f"{value:.3f}" for value in row]
        if separator:
            lines.append(separator.join(values) + separator + (record_end or ""))
        else:
            lines.append(" ".join(f"{value:>10}" for value in values) + (f" {record_end}" if record_end else ""))
    return start + line_end.join(lines) + line_end


# penetration length (m), qc (MPa), fs (MPa), friction number (%), u2 (MPa), corrected depth (m)
GEF_ROWS = [(0.0, 0.5, 0.004, 0.8, 0.01, 0.0), (0.5, 1.2, 0.05, 4.2, 0.02, 0.5), (1.0, 0.3, 0.02, 6.5, 0.03, 1.0),
            (1.5, 12.0, 0.08, 0.7, 0.05, 1.5), (2.0, 18.0, 0.1, 0.6, 0.06, 2.0)]


# The same sounding as GEF_ROWS in the dialects that GEF files come in, each as the file's
# bytes, and the qc and Rf that the parsing service reads from them.
_NO_FRICTION_NUMBER = [column for column in GEF_COLUMNS if column[2] != 4]
_TEXT_COLUMNS = GEF_COLUMNS + [("remark", "-", 99), ("cone", "-", 98)]
GEF_QC = [0.5, 1.2, 0.3, 12.0, 18.0]
GEF_RF = [0.008, 0.042, 0.065, 0.007, 0.006]
GEF_DIALECTS = {
    "semicolons": (gef_text(GEF_ROWS).encode("iso-8859-1"), GEF_QC, GEF_RF),
    "white space": (gef_text(GEF_ROWS, separator=None, record_end=None, line_end="\n").encode("iso-8859-1"),
                    GEF_QC, GEF_RF),
    "white space and record ends": (gef_text(GEF_ROWS, separator=None).encode("iso-8859-1"), GEF_QC, GEF_RF),
    "blank before equals": (gef_text(GEF_ROWS, equals=" = ").encode("iso-8859-1"), GEF_QC, GEF_RF),
    "byte-order mark and blank line": (gef_text(GEF_ROWS, start="\ufeff\r\n").encode("utf-8"), GEF_QC, GEF_RF),
    "text columns": (gef_text([row + ("'wet; grey'", "F7.5CKEW") for row in GEF_ROWS], _TEXT_COLUMNS)
                     .encode("iso-8859-1"), GEF_QC, GEF_RF),
    "no friction number": (gef_text([row[:3] + row[4:] for row in GEF_ROWS], _NO_FRICTION_NUMBER, separator=" ")
                           .encode("iso-8859-1"), GEF_QC, [fs / qc for _, qc, fs, *_ in GEF_ROWS]),
    "void cone resistance": (gef_text([row if i != 1 else (0.5, -9999.0) + row[2:] for i, row in enumerate(GEF_ROWS)])
                             .encode("iso-8859-1"), [0.5, None, 0.3, 12.0, 18.0], GEF_RF),
}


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
