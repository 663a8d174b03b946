"""Soil data handled with the mistakes a type checker must catch: each marked line is one."""
from hadrel.core import Color
from hadrel.geo import GEFFile, Soil, SoilLayout, SoilLayout2D
from hadrel.geometry import Material, Point

Material("concrete", color=Color(1, 2, 3))
Material("concrete", colour=Color(1, 2, 3))  # mistake mypy[call-arg] pyright[reportCallIssue]: a misspelt keyword


def parse_the_sounding() -> None:
    """The platform parses a sounding, so parsing stands in a function that the checkers read and nothing calls."""
    GEFFile("x").parse(additional_columns=["fs"])
    GEFFile("x").parse(additional_columns=("fs",))  # mistake mypy[call-overload] pyright[reportCallIssue, reportArgumentType]: the columns are a list


Soil("sand", Color(200, 180, 0))
Soil("sand", "red")  # mistake mypy[arg-type] pyright[reportArgumentType]: a color is a Color
SoilLayout2D.from_single_soil_layout(SoilLayout([]), 0, 10, [Point(0, 0)])  # mistake mypy[arg-type] pyright[reportArgumentType]: a polyline is needed
