// PiezoLine: a piezometric line of a 2-D soil model, a polyline with a flag
// that marks the phreatic line.
#include <string>

#include "hadrel/geo/geo.hpp"

namespace hadrel::geo {
namespace {

// Registers PiezoLine as a Python subclass of the module's Polyline, which must already be defined
// because the base is looked up during registration. The class itself handles only the flag:
// building and serializing the points go to the base through super. Both factories finish by
// calling cls, so a subclass gets instances of its own type and its own __init__ runs.
const kit::InternedName kPhreatic("phreatic");

// The polyline base of PiezoLine, as the class's own base names it.
py::object base_of_piezo_line(py::handle self) { return kit::super(name("PiezoLine"), self); }

}  // namespace

void define_piezo_line(const kit::Module& module) {
  kit::ClassBuilder(module, "PiezoLine")
      .base(module.module().attr("Polyline"))
      .doc("A piezometric line: a polyline whose flag `phreatic` marks the phreatic line.")
      .method("__init__", "(self, points: List[Point], phreatic: bool = False)",
              [](const kit::Args& args) {
                auto [self, points, phreatic] = args.take<3>();
                // The flag is stored as the object given, without conversion to bool, and
                // serialize() hands the same object out again.
                self.attr("phreatic") = phreatic;
                base_of_piezo_line(self).attr("__init__")(points);
                return py::object();
              })
      .method(
          "serialize", "(self) -> dict",
          [](const kit::Args& args) {
            py::handle self = args[0];
            return kit::dict_of({{&kPoints, base_of_piezo_line(self).attr("serialize")()},
                                 {&kPhreatic, kPhreatic.of(self)}});
          },
          "The line as {\"points\": the polyline's own form, \"phreatic\": the flag}.")
      .class_method(
          "from_dict", "(cls, piezo_line_dict: Union[dict, Munch]) -> PiezoLine",
          [](const kit::Args& args) {
            auto [cls, d] = args.take<2>();
            // A temporary polyline decodes the stored points, and just its points go on to the
            // constructor. The form of the points therefore stays the business of Polyline alone.
            py::object polyline = name("Polyline").attr("_deserialize")(item(d, kPoints));
            return cls(kPoints.of(polyline), item(d, kPhreatic));
          },
          "The line that serialize() wrote; both keys are required.")
      .class_method(
          "from_lines", "(cls, lines: List[Union[Line, Polyline]], phreatic: bool = False) -> PiezoLine",
          [](const kit::Args& args) {
            auto [cls, lines, phreatic] = args.take<3>();
            py::list points;
            std::size_t i = 0;
            for (py::handle line : lines) {
              py::object start = kStartPoint.of(line);
              if (i == 0) points.append(start);
              else if (!kit::truthy(kit::steal(PyObject_RichCompare(
                           py::object(points[py::int_(-1)]).ptr(), start.ptr(), Py_EQ))))
                kit::raise(PyExc_ValueError, "Start point of line " + std::to_string(i) +
                                                 " does not coincide with end point of previous line.");
              points.append(kEndPoint.of(line));
              ++i;
            }
            return cls(points, phreatic);
          },
          "The line through the start point of the first line and the end point of every line, "
          "which must each start where the previous one ends.")
      .build();
}

}  // namespace hadrel::geo
