// The reference interface: every kind of reference is numbered in one sequence
// and recorded as AxisVM's reference "Add" with its kind code and its block.
#include "hadrel/external/axisvm/axisvm.hpp"

namespace hadrel::external::axisvm {
namespace {

// The reference `kind` made with the next number and `values`, kept through _add_reference.
py::object create_reference(py::handle self, const char* kind, py::args values) {
  py::object reference = name(kind)(next_number(self), *values);
  self.attr("_add_reference")(reference);
  return reference;
}

// A create method whose arguments after self are the reference's values.
kit::Body creates(const char* kind, std::size_t values) {
  return [kind, values](const kit::Args& args) {
    py::tuple given(values);
    for (std::size_t i = 0; i < values; ++i) given[i] = args[i + 1];
    return create_reference(args[0], kind, given);
  };
}

}  // namespace

void define_reference_interface(const kit::Module& module) {
  object_interface(module, "ReferenceInterface", "Reference", "references")
      .method("create_point", "(self, x: float, y: float, z: float) -> Reference", creates("_ReferencePoint", 3),
              "Creates a reference point at (x, y, z) [m].")
      .method("create_vector",
              "(self, point_1: Tuple[float, float, float], point_2: Tuple[float, float, float]) -> Reference",
              creates("_ReferenceVector", 2), "Creates a reference vector from point_1 to point_2 [m].")
      .method("create_axis",
              "(self, point_1: Tuple[float, float, float], point_2: Tuple[float, float, float]) -> Reference",
              creates("_ReferenceAxis", 2), "Creates a reference axis from point_1 to point_2 [m].")
      .method("create_plane",
              "(self, point_1: Tuple[float, float, float], point_2: Tuple[float, float, float], "
              "point_3: Tuple[float, float, float]) -> Reference",
              creates("_ReferencePlane", 3), "Creates a reference plane through three points [m].")
      .method("create_angle", "(self, angle: float) -> Reference", creates("_ReferenceAngle", 1),
              "Creates a reference angle [rad].")
      .method("_add_reference", "(self, reference: Reference) -> None",
              [](const kit::Args& args) {
                auto [self, reference] = args.take<2>();
                // The block is built whole before anything is recorded: a bad point leaves no trace.
                py::dict item = kit::dict({{"ReferenceType", code(reference.attr("_type"))},
                                           {"ReferenceData", reference.attr("_serialize")()}});
                record_function(self, "Add", kit::dict({{"Item", item}}));
                keep(self, py::reinterpret_borrow<py::object>(reference));
                return py::object();
              })
      .build();
}

}  // namespace hadrel::external::axisvm
