// References: AxisVM's auxiliary points, vectors, axes, planes and angles. The
// one "Add" call that makes any of them carries a block of all five kinds, in
// which the kind being made holds its values and the other four hold zeros.
#include "hadrel/external/axisvm/axisvm.hpp"
#include "hadrel/external/axisvm/enum_codes.hpp"

namespace hadrel::external::axisvm {
namespace {

// A reference kind: its record, the member of Reference._Type it is, the
// keyword under which it hands itself to _ReferenceData, and what its zero
// reference is made of after the number 0: `values` real zeros or origin points.
struct Kind {
  // Its name is also how zero_reference finds the Python class when it needs an instance.
  kit::Record record;
  const char* type;
  // Used in two places that must agree: as the keyword argument of _ReferenceData and as the
  // attribute under which that class stores the reference.
  const char* data_keyword;
  // Must equal the number of constructor arguments after the id, or building the zero reference
  // fails.
  int values;
  // True when each value is an (x, y, z) tuple, false when each is a plain number.
  bool points;
};

// The kinds differ here only in class name and constructor signature; the remaining settings are
// shared.
kit::Record kind_record(const char* name, const char* signature) {
  return {name, "Reference", {signature, kNumberToObject, kit::Keep::Public}};
}

// The order is part of the contract: _ReferenceData matches its positional arguments to these rows
// one by one, so its parameters must stay point, vector, axis, plane, angle.
const Kind kKinds[] = {
    {kind_record("_ReferencePoint", "(self, id_: int, x: float, y: float, z: float)"), "POINT", "point", 3, false},
    {kind_record("_ReferenceVector",
                 "(self, id_: int, point_1: Tuple[float, float, float], point_2: Tuple[float, float, float])"),
     "VECTOR", "vector", 2, true},
    {kind_record("_ReferenceAxis",
                 "(self, id_: int, point_1: Tuple[float, float, float], point_2: Tuple[float, float, float])"),
     "AXIS", "axis", 2, true},
    {kind_record("_ReferencePlane",
                 "(self, id_: int, point_1: Tuple[float, float, float], point_2: Tuple[float, float, float], "
                 "point_3: Tuple[float, float, float])"),
     "PLANE", "plane", 3, true},
    {kind_record("_ReferenceAngle", "(self, id_: int, angle: float)"), "ANGLE", "angle", 1, false},
};

// Calls the kind's own constructor with zeros. A plane becomes (0, origin, origin, origin), a
// point (0, 0.0, 0.0, 0.0) and an angle (0, 0.0).
py::object zero_reference(const Kind& kind) {
  py::float_ zero(0.0);
  // One value is repeated for all arguments, which does no harm because tuples and floats cannot
  // be changed.
  py::object value = kind.points ? py::object(py::make_tuple(zero, zero, zero)) : py::object(zero);
  py::list arguments;
  // The number 0 only fills the id parameter; reference_block never reads it.
  arguments.append(0);
  for (int i = 0; i < kind.values; ++i) arguments.append(value);
  return name(kind.record.name)(*arguments);
}

// Serves vectors and axes, which both store their ends as point_1 and point_2.
py::dict two_points(py::handle reference) {
  return kit::dict(
      {{"P1", point_mapping(reference.attr("point_1"))}, {"P2", point_mapping(reference.attr("point_2"))}});
}

// Reads all five attributes without checking for None, which works because _ReferenceData's
// __init__ fills each absent one with a zero reference. For an angle of 0.5, Beta holds 0.5 and
// the other four entries hold zeros.
py::dict reference_block(py::handle data) {
  py::object point = data.attr("point");
  py::object plane = data.attr("plane");
  // A reference point stores x, y and z as separate attributes, so the three-argument mapping is
  // used here and the sequence form for the other kinds.
  py::dict point_entry = kit::dict({{"P", point_mapping(point.attr("x"), point.attr("y"), point.attr("z"))}});
  py::dict vector_entry = two_points(data.attr("vector"));
  py::dict axis_entry = two_points(data.attr("axis"));
  py::dict plane_entry = kit::dict({{"P1", point_mapping(plane.attr("point_1"))},
                                    {"P2", point_mapping(plane.attr("point_2"))},
                                    {"P3", point_mapping(plane.attr("point_3"))}});
  return kit::dict({{"Point", point_entry},
                    {"Vector", vector_entry},
                    {"Axis", axis_entry},
                    {"Plane", plane_entry},
                    {"Beta", kit::dict({{"Beta", data.attr("angle").attr("angle")}})}});
}

}  // namespace

// The base class is built first, then the five kinds, then the class that joins them into a block.
// The kinds may precede _ReferenceData because they look it up only when serialized.
void define_references(const kit::Module& module) {
  kit::ClassBuilder reference(module, "Reference");
  reference.base(name("Object"))
      .abc()
      .doc("A reference point, vector, axis, plane or angle. Do not use this __init__ directly, but create the "
           "object from :class:`Model`");
  // The enum has to be nested before the kinds are registered, since each takes its _type member
  // from it.
  nest(reference, "Reference", {{"_Type", codes::kReferenceType}});
  reference
      .abstract_property(
          "_type", [](const kit::Args&) -> py::object { kit::raise(PyExc_NotImplementedError); }, nullptr,
          "(self) -> 'Reference._Type'")
      .abstract_method("_serialize", "(self) -> dict",
                       [](const kit::Args&) -> py::object { kit::raise(PyExc_NotImplementedError); })
      .build();

  // Fetched from the module, so this line must follow the build of Reference above.
  py::object types = name("Reference").attr("_Type");
  for (const Kind& kind : kKinds) {
    // The body outlives this loop, so it captures a copy of the pointer to the string literal
    // rather than a reference to the loop variable.
    const char* keyword = kind.data_keyword;
    kit::record(module, kind.record)
        .attr("_type", types.attr(kind.type))
        .method("_serialize", "(self) -> dict",
                [keyword](const kit::Args& args) {
                  // The reference passes itself under its own keyword and leaves the rest absent.
                  // A vector calls _ReferenceData(vector=self), whose __init__ adds zeros for the
                  // other four before serialize writes the block.
                  py::kwargs data;
                  data[keyword] = args[0];
                  return name("_ReferenceData")(**data).attr("serialize")();
                })
        .build();
  }

  kit::ClassBuilder(module, "_ReferenceData")
      .doc("The reference-data block of AxisVM's reference \"Add\" call: one reference of each kind, a zero "
           "reference standing in for each absent one.")
      .method("__init__",
              "(self, point: _ReferencePoint = None, vector: _ReferenceVector = None, axis: _ReferenceAxis = None, "
              "plane: _ReferencePlane = None, angle: _ReferenceAngle = None)",
              [](const kit::Args& args) {
                py::handle self = args[0];
                // Starts at 1 because slot 0 is self; the rows of kKinds then take slots 1 to 5,
                // from point to angle.
                std::size_t position = 1;
                for (const Kind& kind : kKinds) {
                  py::handle given = args[position++];
                  // The argument is only a borrowed handle, so a reference that was given is
                  // turned into an owning object before it is stored; an omitted one is replaced
                  // by its kind's zeros.
                  self.attr(kind.data_keyword) =
                      kit::truthy(given) ? py::reinterpret_borrow<py::object>(given) : zero_reference(kind);
                }
                return py::object();
              })
      .method("serialize", "(self) -> dict", [](const kit::Args& args) { return reference_block(args[0]); })
      .build();
}

}  // namespace hadrel::external::axisvm
