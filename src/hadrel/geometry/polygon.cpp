// Polygon: a flat ring of points in the model space, as a geometry view shows it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "hadrel/geometry/geometry.hpp"
#include "hadrel/geometry/path.hpp"

namespace hadrel::geometry {
namespace {

const kit::ModuleName kShapelyPolygon("shapely", "Polygon"), kTriangulate("trimesh.creation", "triangulate_polygon"),
    kMesh("trimesh", "Trimesh");

// The face of the ring as one mesh: trimesh triangulates the ring seen from above (its x and
// y), and each corner keeps its own z. A ring of fewer than 3 points, or one that encloses no
// area, gives a mesh without faces.
py::object face_of(py::handle ring) {
  const py::ssize_t n = static_cast<py::ssize_t>(py::len(ring));
  // The triangulation indexes the closed ring: the first corner again at the end.
  const py::ssize_t closed = n > 0 ? n + 1 : 0;
  // plan takes each corner once as x and y, space takes the closed ring with z. A ring of 4 points
  // gives 4 pairs in plan and 5 triples in space, the fifth equal to the first.
  std::vector<double> plan, space;
  for (py::ssize_t i = 0; i < closed; ++i) {
    // The remainder turns the closing index n into 0. An empty ring has closed = 0, so there is no
    // division by n = 0.
    py::object point = ring[py::int_(i % n)];
    const double x = py::float_(kX.of(point)), y = py::float_(kY.of(point));
    if (i < n) plan.insert(plan.end(), {x, y});
    space.insert(space.end(), {x, y, py::float_(kZ.of(point))});
  }
  // The shapes have to match the vectors: the copies write 2 * n doubles here and 3 * closed
  // doubles for the corners.
  py::object xy = kit::filled_array<double>({n, 2}, [&](double* out) { std::copy(plan.begin(), plan.end(), out); });
  py::object corners =
      kit::filled_array<double>({closed, 3}, [&](double* out) { std::copy(space.begin(), space.end(), out); });
  // No faces, but still three columns, so that a ring too short to triangulate gives the mesh an
  // array of the usual shape.
  py::object faces = kit::empty_array<std::int64_t>({0, 3});
  if (n >= 3) {
    py::object shape = kShapelyPolygon.get()(xy);
    // The result is a pair of vertices and faces. Only the faces are taken, since the vertices of
    // the flat triangulation have no z; the mesh uses corners instead.
    faces = kTriangulate.get()(shape, py::arg("engine") = "earcut").cast<py::tuple>()[1];
  }
  return kMesh.get()(py::arg("vertices") = corners, py::arg("faces") = faces);
}

}  // namespace

void define_polygon(const kit::Module& module) {
  kit::ClassBuilder(module, "Polygon")
      .base(kit::module_attribute("hadrel.geometry", "TransformableObject"))
      .doc("A flat polygon through at least 3 points, given without repeating the first at the end.")
      .method("__init__", "(self, points: List[Point], *, material: Material = None)",
              [](const kit::Args& args) {
                auto [self, points, material] = args.take<3>();
                // The copy accepts any iterable and keeps later changes to the caller's list out
                // of the polygon.
                py::list ring = py::reinterpret_steal<py::list>(kit::steal(PySequence_List(points.ptr())).release());
                // Comes before front() and back() below, which need a path that is not empty.
                if (py::len(ring) < 3) kit::raise(PyExc_ValueError, "A polygon needs at least 3 points");
                path::Path xy;
                for (py::handle point : ring) xy.push_back({py::float_(kX.of(point)), py::float_(kY.of(point))});
                // Only x and y are compared, so a last point that differs from the first in z
                // alone is refused too.
                if (path::same(xy.front(), xy.back()))
                  kit::raise(PyExc_ValueError, "A polygon is given without repeating its first point at the end");
                // The shoelace sum: positive for a counterclockwise ring, negative for a clockwise
                // one. The square (0,0), (2,0), (2,2), (0,2) gives 0 + 4 + 4 + 0 = 8, twice its
                // area of 4.
                double twice_area = 0;
                for (std::size_t i = 0; i < xy.size(); ++i) {
                  const path::Xy& a = xy[i];
                  const path::Xy& b = xy[(i + 1) % xy.size()];
                  twice_area += a.x * b.y - b.x * a.y;
                }
                // The sign is dropped, so both directions are accepted. Loops of opposite
                // direction cancel out: a symmetric bow-tie sums to 0 and is refused.
                if (std::fabs(twice_area) / 2 <= path::kTolerance)
                  kit::raise(PyExc_ValueError, "A polygon must enclose an area");
                self.attr("points") = ring;
                self.attr("material") = material;
                return py::object();
              })
      .property(
          "centroid",
          [](const kit::Args& args) {
            py::list ring = kPoints.of(args[0]);
            // Each edge weighs its end points' sum by its share of the shoelace sum. For the
            // square (0,0), (2,0), (2,2), (0,2), cx is 4 * 4 + 2 * 4 = 24 and twice_area is 8, so
            // x = 24 / (3 * 8) = 1.
            double twice_area = 0, cx = 0, cy = 0;
            std::size_t n = py::len(ring);
            for (std::size_t i = 0; i < n; ++i) {
              py::handle a = ring[i], b = ring[(i + 1) % n];
              double ax = py::float_(kX.of(a)), ay = py::float_(kY.of(a));
              double bx = py::float_(kX.of(b)), by = py::float_(kY.of(b));
              double step = ax * by - bx * ay;
              twice_area += step;
              cx += (ax + bx) * step;
              cy += (ay + by) * step;
            }
            // twice_area keeps its sign here: for a clockwise ring the numerator is negative as
            // well, and the quotient comes out the same.
            return py::object(py::make_tuple(cx / (3 * twice_area), cy / (3 * twice_area),
                                             kZ.of(ring[0])));
          },
          nullptr, "The centre of the enclosed area: (x, y, z), z of the first point.",
          "(self) -> Tuple[float, float, float]")
      .method(
          "_to_trimesh", "(self)",
          [](const kit::Args& args) {
            py::handle self = args[0];
            return with_material(face_of(kPoints.of(self)), self.attr("material"));
          },
          "The polygon's face, triangulated, in its material.")
      .build();
}

}  // namespace hadrel::geometry
