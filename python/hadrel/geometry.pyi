"""Geometry and geographic types."""

from abc import ABC, abstractmethod
from collections.abc import Mapping, Sequence
from hadrel.core import Color, File
from typing import Any, ClassVar

class TransformableObject(ABC):
    """Base of the geometry objects that a geometry view shows."""
    @abstractmethod
    def _to_trimesh(self) -> Any:
        """The object's mesh: a trimesh geometry, or a list of them for an object made of several."""

class _GLTF:
    """Conversion of geometry objects to glTF."""
    @staticmethod
    def to_gltf(*objects: TransformableObject) -> File:
        """A File holding one binary glTF scene of all the objects, in order."""

class Point:
    """A point of the model space: coordinates x, y and z; z is 0 when not given."""
    x: float
    y: float
    z: float
    def __init__(self, x: float, y: float, z: float = 0) -> None: ...
    def __eq__(self, other: object) -> bool: ...
    __hash__: ClassVar[None]  # type: ignore[assignment]  # pyright: ignore[reportIncompatibleMethodOverride]

class Vector:
    """A vector of the model space: components x, y and z."""
    x: float
    y: float
    z: float
    def __init__(self, x: float, y: float, z: float) -> None: ...
    def cross(self, other: Vector) -> Vector:
        """The cross product of this vector and `other`, in that order."""
    def normalize(self) -> Vector:
        """A new vector of length 1 in the direction of this one.

        :raises ValueError: the vector has length 0
        """
    def __mul__(self, factor: float) -> Vector: ...
    def __rmul__(self, factor: float) -> Vector: ...
    def __eq__(self, other: object) -> bool: ...
    __hash__: ClassVar[None]  # type: ignore[assignment]  # pyright: ignore[reportIncompatibleMethodOverride]

class Polyline:
    """A path through points of the model space, in the order given; it may be empty."""
    def __init__(self, points: Sequence[Point]) -> None: ...
    @property
    def points(self) -> list[Point]:
        """The points, in order: the polyline's own list."""
    @property
    def start_point(self) -> Point:
        """The first point."""
    @property
    def end_point(self) -> Point:
        """The last point."""
    def serialize(self) -> list[dict[str, float]]:
        """The points as a list of {"x", "y", "z"} mappings."""
    @classmethod
    def _deserialize(cls, data: Sequence[Mapping[str, float]]) -> Polyline:
        """The polyline that serialize() wrote."""
    def combine_with(self, polyline: Polyline) -> Polyline:
        """A new polyline: this path followed by the other's, joined where they meet."""
    @classmethod
    def _concatenate(cls, polyline_1: Polyline, polyline_2: Polyline) -> Polyline:
        """One polyline of two that meet end to start."""
    def get_reversed_polyline(self) -> Polyline:
        """A new polyline through the same points in reverse order."""
    def split(self, point: Point) -> tuple[Polyline, Polyline]:
        """The part before the point and the part after it; the point ends the first and starts the second."""
    def get_polyline_between(self, start_point: Point, end_point: Point, inclusive: bool = False) -> Polyline:
        """A new polyline of the stretch between the two points, with both ends when inclusive."""
    def find_overlaps(self, polyline: Polyline) -> list[Polyline]:
        """One polyline per connected stretch where the two coincide, in order along this one."""
    def intersections_with_polyline(self, other_polyline: Polyline) -> list[Point]:
        """The points where the two meet, in order along this polyline; a shared stretch gives its ends and the vertices along it."""
    def intersections_with_x_location(self, x: float) -> list[Point]:
        """The points where the vertical line at x meets the polyline, in order along it."""
    def point_is_on_polyline(self, point: Point) -> bool:
        """Whether the point lies on the polyline, within the geometry tolerance."""
    def is_equal_to(self, polyline: Polyline) -> bool:
        """Whether the two are the same line over the x range they share, whatever vertices each holds."""
    def is_monotonic_ascending_x(self, strict: bool = True) -> bool:
        """Whether x never decreases along the polyline (strict: always increases)."""
    @classmethod
    def get_lowest_or_highest_profile_x(cls, profile_1: Polyline, profile_2: Polyline, lowest: bool) -> Polyline:
        """A new profile that follows, at every x both profiles cover, the lower (lowest) or the higher of the two."""

class Line:
    """A straight line from a start point to an end point."""
    def __init__(self, start_point: Point, end_point: Point) -> None: ...
    @property
    def start_point(self) -> Point:
        """The start point."""
    @property
    def end_point(self) -> Point:
        """The end point."""

class Material:
    """How a geometry object looks: a name, a colour, its opacity, metalness and roughness."""
    name: str | None
    color: Color | None
    opacity: float
    metalness: float
    roughness: float
    def __init__(self, name: str | None = None, *, color: Color | None = None, opacity: float = 1, metalness: float = 0.5, roughness: float = 0.5) -> None: ...

class Polygon(TransformableObject):
    """A flat polygon through at least 3 points, given without repeating the first at the end."""
    points: list[Point]
    material: Material | None
    def __init__(self, points: Sequence[Point], *, material: Material | None = None) -> None: ...
    @property
    def centroid(self) -> tuple[float, float, float]:
        """The centre of the enclosed area: (x, y, z), z of the first point."""
    def _to_trimesh(self) -> Any:
        """The polygon's face, triangulated, in its material."""

class Group(TransformableObject):
    """Geometry objects shown together."""
    children: list[TransformableObject]
    def __init__(self, objects: Sequence[TransformableObject]) -> None: ...
    def _to_trimesh(self) -> Any:
        """The meshes of the children, in order, those of nested groups in their place."""

class CircularExtrusion(TransformableObject):
    """A tube of the given diameter along a line."""
    diameter: float
    line: Line
    material: Material | None
    def __init__(self, diameter: float, line: Line, *, material: Material | None = None) -> None: ...
    def _to_trimesh(self) -> Any:
        """The tube along the line, in its material."""

class GeoPoint:
    """A geographic point: latitude and longitude in degrees (WGS 84)."""
    lat: float
    lon: float
    def __init__(self, lat: float, lon: float) -> None: ...
    def __eq__(self, other: object) -> bool: ...
    __hash__: ClassVar[None]  # type: ignore[assignment]  # pyright: ignore[reportIncompatibleMethodOverride]

class GeoPolyline:
    """A polyline through geographic points."""
    _points: list[GeoPoint]
    def __init__(self, *points: GeoPoint) -> None: ...
    @property
    def points(self) -> list[GeoPoint]:
        """The points, in order."""
    def __eq__(self, other: object) -> bool: ...
    __hash__: ClassVar[None]  # type: ignore[assignment]  # pyright: ignore[reportIncompatibleMethodOverride]

class GeoPolygon:
    """A polygon of geographic points; its closing edge is implied."""
    _points: list[GeoPoint]
    def __init__(self, *points: GeoPoint) -> None: ...
    @property
    def points(self) -> list[GeoPoint]:
        """The points, in order."""
    def __eq__(self, other: object) -> bool: ...
    __hash__: ClassVar[None]  # type: ignore[assignment]  # pyright: ignore[reportIncompatibleMethodOverride]
