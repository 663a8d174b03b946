"""Split and combine of 2-D soil layouts of 100 layers whose profiles hold 1,000 points,
against a pure-Python version of the same geometry.

Run: python benchmarks/soil_layouts_2d.py
The layout operations are hadrel's in both runs; in the pure-Python run the geometry they
compute with (points, polylines and their operations, with the same algorithms and the
same tolerance, segments indexed by x as hadrel indexes them) is the Python module below,
put in the place of the geometry module's Point and Polyline. Each figure is the time of
the pure-Python run divided by hadrel's (the best of several): how many times faster the
compiled geometry is. It prints figures only; it never fails.
"""
import bisect
import math

import hadrel.geo as geo
from hadrel.core import Color
from hadrel.geo import Soil, SoilLayer2D, SoilLayout2D
from hadrel.geometry import Point, Polyline

import timing

LAYERS = 100
POINTS = 1_000
WIDTH = 1_000.0
REPEATS = 3  # hadrel's runs; the pure-Python run, which takes a minute, runs once
TOL = 1e-6


# ---- the pure-Python geometry ---------------------------------------------------------------


class PyPoint:
    def __init__(self, x, y, z=0):
        self.x, self.y, self.z = x, y, z

    def __eq__(self, other):
        return (self.x, self.y, self.z) == (other.x, other.y, other.z)


def same(a, b):
    return abs(a[0] - b[0]) <= TOL and abs(a[1] - b[1]) <= TOL


def fraction_along(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    squared = dx * dx + dy * dy
    return 0.0 if squared == 0 else ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / squared


def point_at(a, b, t):
    if t <= 0:
        return a
    if t >= 1:
        return b
    return (a[0] + t * (b[0] - a[0]), a[1] + t * (b[1] - a[1]))


def distance_to_segment(p, a, b):
    q = point_at(a, b, min(max(fraction_along(p, a, b), 0.0), 1.0))
    return math.hypot(p[0] - q[0], p[1] - q[1])


def distance_to_line(p, a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    return abs(dx * (p[1] - a[1]) - dy * (p[0] - a[0])) / math.hypot(dx, dy)


class SegmentIndex:
    def __init__(self, path):
        entries = []
        self.widest = 0.0
        for i in range(len(path) - 1):
            lo, hi = min(path[i][0], path[i + 1][0]), max(path[i][0], path[i + 1][0])
            entries.append((lo, hi, i))
            self.widest = max(self.widest, hi - lo)
        entries.sort()
        self.entries = entries
        self.los = [entry[0] for entry in entries]

    def query(self, lo, hi):
        k = bisect.bisect_left(self.los, lo - self.widest - TOL)
        while k < len(self.entries) and self.entries[k][0] <= hi + TOL:
            if self.entries[k][1] >= lo - TOL:
                yield self.entries[k][2]
            k += 1


def meet(p, q, r, s):
    """[(t, point)] along p-q where it meets r-s, and whether they overlap."""
    pq, rs = math.hypot(q[0] - p[0], q[1] - p[1]), math.hypot(s[0] - r[0], s[1] - r[1])
    if pq <= TOL:
        return ([(0.0, p)] if distance_to_segment(p, r, s) <= TOL else []), False
    if rs <= TOL:
        return ([(min(max(fraction_along(r, p, q), 0.0), 1.0), r)] if distance_to_segment(r, p, q) <= TOL else []), False
    if distance_to_line(r, p, q) <= TOL and distance_to_line(s, p, q) <= TOL:
        tr, ts = fraction_along(r, p, q), fraction_along(s, p, q)
        near, far = (r, s) if tr <= ts else (s, r)
        lo, hi = min(tr, ts), max(tr, ts)
        lo_at, hi_at = (p if lo <= 0 else near), (q if hi >= 1 else far)
        lo, hi = max(lo, 0.0), min(hi, 1.0)
        if (hi - lo) * pq > TOL:
            return [(lo, lo_at), (hi, hi_at)], True
        return ([(min(max(lo, 0.0), 1.0), lo_at)] if hi - lo >= -TOL / pq else []), False
    d1, d2, w = (q[0] - p[0], q[1] - p[1]), (s[0] - r[0], s[1] - r[1]), (r[0] - p[0], r[1] - p[1])
    denominator = d1[0] * d2[1] - d1[1] * d2[0]
    if denominator == 0:
        return [], False
    t = (w[0] * d2[1] - w[1] * d2[0]) / denominator
    u = (w[0] * d1[1] - w[1] * d1[0]) / denominator
    if t < -TOL / pq or t > 1 + TOL / pq or u < -TOL / rs or u > 1 + TOL / rs:
        return [], False
    t = min(max(t, 0.0), 1.0)
    at = point_at(p, q, t)
    for vertex in (p, q, r, s):
        if abs(vertex[0] - at[0]) <= TOL and abs(vertex[1] - at[1]) <= TOL:
            return [(t, vertex)], False
    x, y = at
    if r[0] == s[0]:
        x = r[0]
    elif p[0] == q[0]:
        x = p[0]
    if r[1] == s[1]:
        y = r[1]
    elif p[1] == q[1]:
        y = p[1]
    return [(t, (x, y))], False


def push_distinct(path, point):
    if not path or not same(path[-1], point):
        path.append(point)


def locate(path, point):
    if len(path) == 1 and same(path[0], point):
        return 0.0
    for i in range(len(path) - 1):
        if distance_to_segment(point, path[i], path[i + 1]) <= TOL:
            return i + min(max(fraction_along(point, path[i], path[i + 1]), 0.0), 1.0)
    return None


def between(path, s0, at0, s1, at1):
    out = [at0]
    k = math.floor(s0) + 1
    while k < s1:
        push_distinct(out, path[k])
        k += 1
    push_distinct(out, at1)
    return out


def on_indexed(path, index, point):
    if len(path) == 1:
        return same(path[0], point)
    return any(distance_to_segment(point, path[i], path[i + 1]) <= TOL for i in index.query(point[0], point[0]))


def first_off_path(path, points):
    index = SegmentIndex(path)
    for i, point in enumerate(points):
        if not on_indexed(path, index, point):
            return i
    return len(points)


def join(a, b):
    if not a:
        return list(b)
    if not b:
        return list(a)
    s = locate(b, a[-1])
    if s is not None:
        return a + between(b, s, a[-1], len(b) - 1, b[-1])[1:]
    if first_off_path(a, b) == len(b):
        return list(a)
    return a + b


def sample(path, x, state):
    n, i = len(path), state[0]
    while i < n and path[i][0] < x - TOL:
        i += 1
    state[0] = i
    if i < n and path[i][0] <= x + TOL:
        last = i
        while last + 1 < n and path[last + 1][0] <= x + TOL:
            last += 1
        return path[i][1], path[last][1]
    if i == 0:
        return path[0][1], path[0][1]
    if i == n:
        return path[-1][1], path[-1][1]
    a, b = path[i - 1], path[i]
    y = a[1] + (x - a[0]) / (b[0] - a[0]) * (b[1] - a[1])
    return y, y


def envelope(a, b, lowest):
    if not a:
        return list(b)
    if not b:
        return list(a)
    lo, hi = max(a[0][0], b[0][0]), min(a[-1][0], b[-1][0])
    if lo > hi + TOL:
        return []
    xs = []
    for x in sorted([lo, hi] + [p[0] for p in a if lo < p[0] < hi] + [p[0] for p in b if lo < p[0] < hi]):
        if not xs or x - xs[-1] > TOL:
            xs.append(x)
    pick = min if lowest else max
    state_a, state_b, out = [0], [0], []
    a_right = b_right = 0.0
    for k, x in enumerate(xs):
        a_left, a_leave = sample(a, x, state_a)
        b_left, b_leave = sample(b, x, state_b)
        if k > 0:
            d_start, d_end = a_right - b_right, a_left - b_left
            if (d_start > TOL and d_end < -TOL) or (d_start < -TOL and d_end > TOL):
                f = d_start / (d_start - d_end)
                push_distinct(out, (xs[k - 1] + f * (x - xs[k - 1]), a_right + f * (a_left - a_right)))
        push_distinct(out, (x, pick(a_left, b_left)))
        push_distinct(out, (x, pick(a_leave, b_leave)))
        a_right, b_right = a_leave, b_leave
    return out


def overlaps(a, b):
    index, stretches = SegmentIndex(b), []
    for i in range(len(a) - 1):
        p, q = a[i], a[i + 1]
        for j in index.query(min(p[0], q[0]), max(p[0], q[0])):
            found, overlap = meet(p, q, b[j], b[j + 1])
            if overlap:
                stretches.append(((i + found[0][0], found[0][1]), (i + found[1][0], found[1][1])))
    stretches.sort(key=lambda stretch: stretch[0][0])
    out, k = [], 0
    while k < len(stretches):
        start, end = stretches[k]
        k += 1
        while k < len(stretches):
            following = stretches[k]
            if following[0][0] > end[0] and not same(following[0][1], end[1]):
                break
            if following[1][0] > end[0]:
                end = following[1]
            k += 1
        out.append(between(a, start[0], start[1], end[0], end[1]))
    return out


def intersections(a, b):
    index, found = SegmentIndex(b), []
    for i in range(len(a) - 1):
        p, q = a[i], a[i + 1]
        for j in index.query(min(p[0], q[0]), max(p[0], q[0])):
            for t, at in meet(p, q, b[j], b[j + 1])[0]:
                found.append((i + t, at))
    found.sort(key=lambda station: station[0])
    out = []
    for _, at in found:
        push_distinct(out, at)
    return out


def at_x(path, x):
    out = []

    def add(point):
        if not any(same(seen, point) for seen in out):
            out.append(point)

    if len(path) == 1 and abs(path[0][0] - x) <= TOL:
        out.append(path[0])
    for i in range(len(path) - 1):
        p, q = path[i], path[i + 1]
        if abs(p[0] - q[0]) <= TOL:
            if abs(p[0] - x) <= TOL:
                add(p)
                add(q)
        elif min(p[0], q[0]) - TOL <= x <= max(p[0], q[0]) + TOL:
            if abs(p[0] - x) <= TOL:
                add(p)
            elif abs(q[0] - x) <= TOL:
                add(q)
            else:
                add((x, p[1] + (x - p[0]) / (q[0] - p[0]) * (q[1] - p[1])))
    return out


def same_line(a, b):
    if not a or not b:
        return not a and not b
    lo = max(min(p[0] for p in a), min(p[0] for p in b))
    hi = min(max(p[0] for p in a), max(p[0] for p in b))
    if lo > hi + TOL:
        return False

    def covered_by(path, other):
        index = SegmentIndex(other)
        inside = lambda p: lo - TOL <= p[0] <= hi + TOL  # noqa: E731
        for i, point in enumerate(path):
            if inside(point) and not on_indexed(other, index, point):
                return False
            if i + 1 < len(path) and inside(point) and inside(path[i + 1]):
                middle = ((point[0] + path[i + 1][0]) / 2, (point[1] + path[i + 1][1]) / 2)
                if not on_indexed(other, index, middle):
                    return False
        return True

    return covered_by(a, b) and covered_by(b, a)


class PyPolyline:
    def __init__(self, points):
        self._points = list(points)
        self._index = None

    @property
    def points(self):
        return self._points

    @property
    def start_point(self):
        return self._points[0]

    @property
    def end_point(self):
        return self._points[-1]

    def path(self):
        return [(p.x, p.y) for p in self._points]

    @staticmethod
    def made(path):
        return PyPolyline([PyPoint(x, y) for x, y in path])

    def combine_with(self, polyline):
        return self.made(join(self.path(), polyline.path()))

    @classmethod
    def _concatenate(cls, polyline_1, polyline_2):
        return cls.made(join(polyline_1.path(), polyline_2.path()))

    def get_reversed_polyline(self):
        return self.made(self.path()[::-1])

    def split(self, point):
        path = self.path()
        s = locate(path, (point.x, point.y))
        if s is None:
            raise ValueError("Point does not lie on the polyline")
        at = (point.x, point.y)
        return self.made(between(path, 0, path[0], s, at)), self.made(between(path, s, at, len(path) - 1, path[-1]))

    def get_polyline_between(self, start_point, end_point, inclusive=False):
        path = self.path()
        first, last = (start_point.x, start_point.y), (end_point.x, end_point.y)
        s0, s1 = locate(path, first), locate(path, last)
        if s0 is None or s1 is None:
            raise ValueError("Point does not lie on the polyline")
        if s0 > s1:
            s0, s1, first, last = s1, s0, last, first
        stretch = between(path, s0, first, s1, last)
        return self.made(stretch if inclusive else stretch[1:-1])

    def find_overlaps(self, polyline):
        return [self.made(stretch) for stretch in overlaps(self.path(), polyline.path())]

    def intersections_with_polyline(self, other_polyline):
        return [PyPoint(x, y) for x, y in intersections(self.path(), other_polyline.path())]

    def intersections_with_x_location(self, x):
        return [PyPoint(px, py) for px, py in at_x(self.path(), x)]

    def point_is_on_polyline(self, point):
        # The layer check asks this once per envelope point: the index is kept while the points are.
        path = self.path()
        if self._index is None or self._index[0] != path:
            self._index = (path, SegmentIndex(path))
        return on_indexed(path, self._index[1], (point.x, point.y))

    def is_equal_to(self, polyline):
        return same_line(self.path(), polyline.path())

    def is_monotonic_ascending_x(self, strict=True):
        path = self.path()
        for a, b in zip(path, path[1:]):
            step = b[0] - a[0]
            if (step <= TOL) if strict else (step < -TOL):
                return False
        return True

    @classmethod
    def get_lowest_or_highest_profile_x(cls, profile_1, profile_2, lowest):
        return cls.made(envelope(profile_1.path(), profile_2.path(), lowest))


# ---- the layouts ------------------------------------------------------------------------------


def level(k, x):
    """Level k of the layouts: wavy, with levels 10 apart, continuous over every x."""
    return 10.0 * k + 3.0 * math.sin(x / 37.0 + k) + 2.0 * math.sin(x / 11.0)


def make_layout(point_type, polyline_type, left):
    soils = [Soil(name, Color(*rgb)) for name, rgb in [("Sand", (239, 255, 12)), ("Clay", (125, 180, 116))]]
    xs = [left + WIDTH * i / (POINTS - 1) for i in range(POINTS)]
    profiles = [polyline_type([point_type(x, level(k, x)) for x in xs]) for k in range(LAYERS + 1)]
    return SoilLayout2D([SoilLayer2D(soils[k % 2], profiles[k + 1], profiles[k]) for k in range(LAYERS)])


def cut_line(point_type, polyline_type):
    """A line from above the left side down to below the right side, through every layer."""
    return polyline_type([point_type(-10.0, 10.0 * LAYERS + 50), point_type(WIDTH + 10, -50.0)])


class PythonGeometry:
    """hadrel.geo computing with the pure-Python Point and Polyline while in force."""

    def __enter__(self):
        self.saved = geo.Point, geo.Polyline
        geo.Point, geo.Polyline = PyPoint, PyPolyline

    def __exit__(self, *exc):
        geo.Point, geo.Polyline = self.saved


def outline(layouts):
    return [(round(float(layout.left_boundary), 6), round(float(layout.right_boundary), 6), len(layout.layers))
            for layout in layouts]


def compare(label, run):
    layouts = (make_layout(Point, Polyline, 0.0), make_layout(Point, Polyline, WIDTH))
    ours, our_result = timing.best(lambda: run(Point, Polyline, *layouts), REPEATS)
    with PythonGeometry():
        python_layouts = (make_layout(PyPoint, PyPolyline, 0.0), make_layout(PyPoint, PyPolyline, WIDTH))
        theirs, their_result = timing.best(lambda: run(PyPoint, PyPolyline, *python_layouts), 1)
    assert outline(our_result) == outline(their_result), "both geometries must give the same layouts"
    print(f"{label:<58} hadrel {ours * 1e3:8.1f} ms   pure Python {theirs * 1e3:9.1f} ms   faster {theirs / ours:5.1f}x")


if __name__ == "__main__":
    compare(f"split by one line, {LAYERS} layers of {POINTS:,}-point profiles",
            lambda point, polyline, layout, _: layout.split(cut_line(point, polyline)))
    compare(f"combine side by side, 2 x {LAYERS} layers of {POINTS:,}-point profiles",
            lambda point, polyline, left, right: [SoilLayout2D.combine_soil_layouts_2d(left, right)])
