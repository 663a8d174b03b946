"""GeoJSON of map features and the JSON of a table against json.dumps of what
they produce.

Run: python benchmarks/views.py
Each figure is the time of building the JSON-ready data (the best of several runs)
divided by the time of json.dumps of that data, both measured in this run. It prints
figures only; it never fails.
"""
import datetime
import math

from hadrel.core import Color
from hadrel.views import (MapCircle, MapEntityLink, MapPoint, MapPolygon, MapPolyline, TableCell, TableHeader)

import timing

FEATURES = 50_000
ROWS, COLUMNS = 1_000, 100
REPEATS = 5


def best(call):
    return timing.best(call, REPEATS)


def ratio(label, call):
    timing.ratio(label, call, REPEATS)


def vertex(i, k):
    return MapPoint(52 + 0.001 * math.sin(i + k), 5 + 0.001 * math.cos(i * 3 + k))


def point(i):
    return MapPoint(52 + i * 1e-5, 5 + i * 2e-5, title=f"Pile {i}", identifier=i, icon="circle",
                    entity_links=[MapEntityLink("Pile", i)] if i % 4 == 0 else None)


def polyline(i):
    return MapPolyline(*(vertex(i, k) for k in range(8)), stroke_width=2, stroke_opacity=0.8, title=f"Cable {i}")


def polygon(i):
    hole = MapPolygon([vertex(i, k + 0.5) for k in range(4)])
    return MapPolygon([vertex(i, k) for k in range(6)], holes=[hole], fill_opacity=0.3, color=Color(0, 128, 0),
                      identifier=f"plot-{i}")


def circle(i):
    return MapCircle(vertex(i, 0), 50 + i % 100, num_edges=32, fill_opacity=0.2, description=f"Zone {i}")


# Points, polylines, polygons and circles in the proportions of a site map.
MIX = [(point, 6), (polyline, 2), (polygon, 1), (circle, 1)]


def features(kinds, count):
    pattern = [make for make, share in kinds for _ in range(share)]
    return [pattern[i % len(pattern)](i) for i in range(count)]


def feature_collection(items):
    return {"type": "FeatureCollection", "features": [feature._geojson for feature in items]}


def table():
    kinds = [lambda r, c: r * c * 0.5, lambda r, c: f"row {r}", lambda r, c: r % 2 == 0,
             lambda r, c: datetime.date(2024, 1, 1 + r % 28), lambda r, c: None if r % 7 == 0 else r]
    headers = [TableHeader(f"Column {c}", align="right", num_decimals=2, flex=1) for c in range(COLUMNS)]
    rows = [[TableCell(kinds[c % len(kinds)](r, c), text_style="bold" if (r + c) % 10 == 0 else None,
                       background_color=Color(255, 200, 200) if (r * c) % 13 == 0 else None)
             for c in range(COLUMNS)] for r in range(ROWS)]
    return headers, rows


def table_json(headers, rows):
    return {"columns": [header._serialize(column_index=i) for i, header in enumerate(headers)],
            "rows": [[cell._serialize() for cell in row] for row in rows]}


def main():
    mixed = features(MIX, FEATURES)
    ratio(f"GeoJSON of {FEATURES} map features (mixed)", lambda: feature_collection(mixed))
    for make, _ in MIX:
        ratio(f"  of {FEATURES // 5} {make.__name__}s", lambda kind=features([(make, 1)], FEATURES // 5):
              feature_collection(kind))
    headers, rows = table()
    ratio(f"table of {ROWS * COLUMNS} cells", lambda: table_json(headers, rows))


if __name__ == "__main__":
    main()
