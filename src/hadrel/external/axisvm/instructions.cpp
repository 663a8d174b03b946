// The record of AxisVM calls and the two values with which recorders write
// geometry: a point given as three numbers or a sequence, and a circular arc.
#include "hadrel/external/axisvm/axisvm.hpp"

namespace hadrel::external::axisvm {
namespace {

// The three coordinates are kept under their public names, and `serialize` writes them under the
// same names in the order x, y, z.
const kit::Record kPoint3D = {
    "_Point3D",
    nullptr,
    {"(self, x: float, y: float, z: float)", {}, kit::Keep::Public},
    {},
    {"serialize", "(self) -> dict", {{"x"}, {"y"}, {"z"}}},
    "A point or vector written into an instruction as {\"x\", \"y\", \"z\"}.",
};

// The centre and the normal vector are declared as plain sequences; they become point mappings
// when the arc is serialized, not when it is made.
const kit::Record kCircleArc = {
    "CircleArc",
    nullptr,
    {"(self, center: Sequence[float], normal_vector: Sequence[float], alpha: float)", {}, kit::Keep::Public,
     nullptr,
     ":param center: (x, y, z) position of the arc's centre point [m]\n"
     ":param normal_vector: (x, y, z) components of the normal vector of the arc's plane [m]\n"
     ":param alpha: signed angle of the arc [rad]; positive is counterclockwise, measured from the start "
     "point\n"},
    {},
    {},
    "A circular arc that bends a line between its two nodes: its centre, the normal vector of its plane and "
    "its signed angle.",
};

// The keys are the spelling written into the instruction, "Alfa" included, and differ from the
// attribute names. The angle goes out unconverted with its sign: an alpha of -0.5 is written as
// -0.5 radians.
py::object arc_mapping(py::handle arc) {
  return kit::dict({{"Center", point_mapping(arc.attr("center"))},
                    {"NormalVector", point_mapping(arc.attr("normal_vector"))},
                    {"Alfa", arc.attr("alpha")}});
}

}  // namespace

void define_instructions(const kit::Module& module) {
  kit::record(module, kPoint3D)
      .class_method("from_tuple", "(cls, xyz: Sequence[float]) -> '_Point3D'",
                    [](const kit::Args& args) {
                      auto [cls, xyz] = args.take<2>();
                      // Reads exactly the first three items: (1, 2, 3, 4) gives the point 1, 2, 3,
                      // while a sequence of two fails at index 2 before a point is made.
                      py::object x = xyz[py::int_(0)], y = xyz[py::int_(1)], z = xyz[py::int_(2)];
                      // Calls the class it was invoked on, so a subclass gets an instance of its
                      // own type.
                      return cls(x, y, z);
                    })
      .build();

  kit::record(module, kCircleArc)
      .method("_serialize", "(self) -> dict", [](const kit::Args& args) { return arc_mapping(args[0]); })
      .build();

  // Calls and assignments go into separate lists, so order is kept within each list but not
  // between a call and an assignment.
  kit::ClassBuilder(module, "_InstructionList")
      .doc("The AxisVM method calls and property assignments of one interface, in recording order.")
      .method("__init__", "(self)",
              [](const kit::Args& args) {
                // Both lists are made anew for each instance, so no two interfaces share their
                // records.
                args[0].attr("_functions") = py::list();
                args[0].attr("_properties") = py::list();
                return py::object();
              })
      .method("add_function", "(self, name: str, parameters: dict) -> None",
              [](const kit::Args& args) {
                auto [self, function, parameters] = args.take<3>();
                // The entry refers to the given dict and does not copy it; a later change to that
                // dict would alter the recorded call.
                self.attr("_functions").attr("append")(py::make_tuple(function, parameters));
                return py::object();
              })
      .method("add_property", "(self, name: str, value: Any) -> None",
              [](const kit::Args& args) {
                auto [self, property, value] = args.take<3>();
                self.attr("_properties").attr("append")(py::make_tuple(property, value));
                return py::object();
              })
      .method("serialize", "(self) -> dict",
              [](const kit::Args& args) {
                // After a single add_function("Add", p) the result is {"Functions": [("Add", p)],
                // "Properties": []}; a list without entries is still written.
                return kit::dict({{"Functions", args[0].attr("_functions")},
                                  {"Properties", args[0].attr("_properties")}});
              })
      .build();
}

}  // namespace hadrel::external::axisvm
