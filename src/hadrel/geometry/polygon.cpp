// Polygon: a flat ring of points in the model space, as a geometry view shows it.
#include <cmath>
#include <string>

#include "hadrel/geometry/geometry.hpp"
#include "hadrel/geometry/path.hpp"

namespace hadrel::geometry {
void define_polygon(const kit::Module& module) {
  kit::ClassBuilder(module, "Polygon")
      .doc("A flat polygon through at least 3 points, given without repeating the first at the end.")
      .method("__init__", "(self, points: List[Point], *, material: Material = None)",
              [](const kit::Args& args) {
                auto [self, points, material] = args.take<3>();
                py::list ring = py::reinterpret_steal<py::list>(kit::steal(PySequence_List(points.ptr())).release());
                if (py::len(ring) < 3) kit::raise(PyExc_ValueError, "A polygon needs at least 3 points");
                path::Path xy;
                for (py::handle point : ring) xy.push_back({py::float_(kX.of(point)), py::float_(kY.of(point))});
                if (path::same(xy.front(), xy.back()))
                  kit::raise(PyExc_ValueError, "A polygon is given without repeating its first point at the end");
                double twice_area = 0;
                for (std::size_t i = 0; i < xy.size(); ++i) {
                  const path::Xy& a = xy[i];
                  const path::Xy& b = xy[(i + 1) % xy.size()];
                  twice_area += a.x * b.y - b.x * a.y;
                }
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
            return py::object(py::make_tuple(cx / (3 * twice_area), cy / (3 * twice_area),
                                             kZ.of(ring[0])));
          },
          nullptr, "The centre of the enclosed area: (x, y, z), z of the first point.",
          "(self) -> Tuple[float, float, float]")
      .build();
}

}  // namespace hadrel::geometry
