// Loads: uniform loads of every model and the non-uniform loads of a 2-D
// model, whose outline must start and end on points the model already has.
#include <string>

#include "hadrel/external/dsettlement/model.hpp"

namespace hadrel::external::dsettlement {
namespace {

// Counted in characters by Python's len(). The error text and the docstring of
// create_non_uniform_load spell out 25 themselves and must be changed along with this value.
constexpr std::size_t kLoadNameLength = 25;

// (self, name, points, time, end_time, gamma_dry, gamma_wet, temporary)
void check_non_uniform_load(const kit::Args& args) {
  // Positions follow the constructor's signature with self at 0. The name at position 1 is not
  // judged here, since its length and uniqueness are checked by create_non_uniform_load.
  py::handle points = args[2], time = args[3], end_time = args[4];
  // Equal times pass, as the defaults 0 and 0 do. `temporary` plays no part: a load at time 100
  // needs an end_time of at least 100 whether it is removed or not.
  if (compares(time, Py_GT, end_time))
    model_error("time (" + kit::str(time) + ") cannot exceed end_time (" + kit::str(end_time) + ").");
  const std::size_t count = py::len(points);
  // Fewer than two points have no order to judge, and returning here keeps the lookup of the first
  // point below from running on an empty list.
  if (count < 2) return;
  py::object previous_x = points[py::int_(0)][py::int_(0)];
  // Each x is compared with the one just before it. Equal values pass, which allows vertical
  // edges: 0, 5, 5, 10 is accepted, while 0, 5, 4 is refused at the third point.
  for (std::size_t i = 1; i < count; ++i) {
    py::object x = kit::unpack_pair(points[py::int_(i)]).first;
    if (compares(x, Py_LT, previous_x)) model_error("Points not monotonic ascending for x-coordinate: " + kit::str(points));
    previous_x = x;
  }
}

// With check_non_uniform_load attached here, the order of times and points is judged whenever a
// load is constructed, not just when the model's factory makes it.
const kit::Init kNonUniformLoadInit = {
    "(self, name: str, points: List[Tuple[float, float]], time: int = 0, end_time: int = 0, "
    "gamma_dry: float = 10.0, gamma_wet: float = 10.0, temporary: bool = False)",
    {},
    kit::Keep::Private,
    check_non_uniform_load,
};

// The arguments are kept under their public names, which is how `_serialize` below reads them:
// `time`, `unit_weight`, `height` and `y_application`. There is no name among them, as the load
// does not know its own.
const kit::Record kUniformLoad = {
    "_UniformLoad",
    "_OtherLoad",
    {"(self, time: int, unit_weight: float, height: float, y_application: float)", {}, kit::Keep::Public},
    {},
    {},
    "A load spread evenly over the surface: laid down at `time` [days] (-1 for an initial load), of "
    "`unit_weight` [kN/m3] and `height` [m], applied at the level `y_application` [m].",
};

// The pair (x, y) of a point given as a sequence, for comparing ends of outlines.
py::tuple load_point_pair(py::handle point) { return py::tuple(py::reinterpret_borrow<py::object>(point)); }

}  // namespace

// The order of the definitions matters: `_Load` is looked up as the base of `_OtherLoad` and
// `_NonUniformLoad`, and `_OtherLoad` is the base of `_UniformLoad`, so a base has to be built
// before the classes that derive from it.
void define_loads(const kit::Module& module) {
  // Being abstract, it cannot be instantiated; a concrete load has to supply `_serialize`, the
  // method that turns it into a dict for the document.
  kit::ClassBuilder(module, "_Load")
      .abc()
      .doc("A load of a settlement model.")
      .abstract_method("_serialize", "(self, name: str) -> dict", [](const kit::Args&) { return py::object(); })
      .build();
  // Stays abstract as well. It is the type that the model's `_add_other_load` takes, so a further
  // kind of such a load can be stored without a change there.
  kit::ClassBuilder(module, "_OtherLoad")
      .base(name("_Load"))
      .doc("A load kept among the model's other loads.")
      .abstract_method("_serialize", "(self, name: str) -> dict", [](const kit::Args&) { return py::object(); })
      .build();
  kit::record(module, kUniformLoad)
      .method("_serialize", "(self, name: str) -> dict",
              [](const kit::Args& args) {
                auto [self, load_name] = args.take<2>();
                // The name comes from the caller, because the load is stored under it and does not
                // hold it. The borrowed handle is turned into an owning object so that it can go
                // into the dict.
                return kit::dict({{"name", py::reinterpret_borrow<py::object>(load_name)},
                                  {"type", py::int_(3)},
                                  {"time", self.attr("time")},
                                  {"unit_weight", self.attr("unit_weight")},
                                  {"height", self.attr("height")},
                                  {"y_application", self.attr("y_application")}});
              })
      .build();
  // Derives from `_Load` directly and is stored in `_non_uniform_loads`, apart from
  // `_other_loads`. Names are checked within each mapping alone, so a uniform and a non-uniform
  // load may share one.
  kit::ClassBuilder(module, "_NonUniformLoad")
      .base(name("_Load"))
      .doc("A load of soil self weight whose outline is given by (x, y) points [m], x not decreasing; laid "
           "down at `time` and, when `temporary`, removed at `end_time` [days].")
      .init(nullptr, kNonUniformLoadInit)
      .read_only({"points", "The outline: the list given, itself.", "(self) -> List[Tuple[float, float]]"})
      // The load writes its own name; the argument serves the common interface of loads.
      .writer("_serialize", "(self, name: str) -> dict",
              kit::Keys({{"name"}, {"points"}, {"time"}, {"end_time"}, {"gamma_dry"}, {"gamma_wet"}, {"temporary"}}))
      .build();
}

void add_uniform_load_operations(kit::ClassBuilder& model) {
  model
      .method("create_uniform_load",
              "(self, name: str, time: int, unit_weight: float, height: float, y_application: float) -> None",
              [](const kit::Args& args) {
                auto [self, load_name, time, unit_weight, height, y_application] = args.take<6>();
                // The load is built first and then handed to `_add_other_load`, which owns the
                // check for duplicate names. When the name is taken, the new load is simply
                // dropped.
                self.attr("_add_other_load")(load_name, name("_UniformLoad")(time, unit_weight, height, y_application));
                return py::object();
              },
              "Adds a uniform load under `name`: laid down at `time` [days] (-1 for an initial load), of "
              "`unit_weight` [kN/m3] and `height` [m], applied at the level `y_application` [m].\n\n"
              ":raises ModelError: when a uniform load of that name exists\n")
      .method("_add_other_load", "(self, name: str, load: _OtherLoad) -> None", [](const kit::Args& args) {
        auto [self, load_name, load] = args.take<3>();
        py::object loads = self.attr("_other_loads");
        // The check must precede the assignment, since assigning to an existing key would silently
        // replace the earlier load.
        if (loads.contains(load_name)) model_error("Load with name '" + kit::str(load_name) + "' already exists");
        loads[load_name] = load;
        return py::object();
      });
}

void add_non_uniform_load_factory(kit::ClassBuilder& model) {
  model.method(
      "create_non_uniform_load",
      "(self, name: str, points: List[Tuple[float, float]], time: int = 0, end_time: int = 0, "
      "gamma_dry: float = 10.0, gamma_wet: float = 10.0, temporary: bool = False) -> _NonUniformLoad",
      [](const kit::Args& args) {
        // Takes the first three of eight arguments. The other five, from `time` at position 3 to
        // `temporary` at 7, are passed on by index when the load is constructed.
        auto [self, load_name, points] = args.take<3>();
        const std::size_t length = py::len(load_name);
        // A name of exactly 25 characters passes and one of 26 is refused.
        if (length > kLoadNameLength)
          model_error("Name of non-uniform load can be max 25 characters long (is " + std::to_string(length) +
                      " for " + kit::str(load_name) + ").");
        py::object loads = self.attr("_non_uniform_loads");
        if (loads.contains(load_name))
          model_error("Non-uniform load with name '" + kit::str(load_name) + "' already exists.");
        // Both ends become tuples because Python never finds a list equal to a tuple: an end given
        // as [0, 1] would otherwise not match an allowed (0, 1).
        py::tuple first = load_point_pair(points[py::int_(0)]);
        py::tuple last = load_point_pair(points[py::int_(-1)]);
        // The ends may lie on a point of any boundary or of any earlier load's outline.
        py::list allowed;
        // Every point of an earlier outline counts, not just its ends, so loads can be stacked on
        // one another. The new load is not in the mapping yet and cannot vouch for itself.
        for (py::handle load : loads.attr("values")())
          for (py::handle point : load.attr("points")) allowed.append(load_point_pair(point));
        // Boundary points are objects with `x` and `y`, so they are brought into the same (x, y)
        // form as the outline points.
        for (py::handle boundary : self.attr("_boundaries"))
          for (py::handle point : boundary.attr("points")) allowed.append(py::make_tuple(point.attr("x"), point.attr("y")));
        // The match is plain equality without a tolerance: (10, 2) finds (10.0, 2.0), but (10.0,
        // 2.001) does not. Points between the two ends are not looked up.
        if (!allowed.contains(first))
          model_error("First point of non-uniform load " + kit::str(first) +
                      " is not in points or in points of non-uniform load.");
        if (!allowed.contains(last))
          model_error("Last point of non-uniform load " + kit::str(last) +
                      " is not in points or in points of non-uniform load.");
        // The constructor runs check_non_uniform_load, so wrong times or a falling x raise here,
        // before the load is stored under its name.
        py::object load = name("_NonUniformLoad")(load_name, points, args[3], args[4], args[5], args[6], args[7]);
        loads[load_name] = load;
        return load;
      },
      "Adds a non-uniform load of soil self weight under `name` (at most 25 characters) with the outline "
      "`points`, (x, y) pairs [m] with x not decreasing, whose first and last points lie on a point of a "
      "boundary or of an earlier non-uniform load; unit weights above (`gamma_dry`) and below (`gamma_wet`) "
      "the phreatic level [kN/m3]; laid down at `time` and, when `temporary`, removed at `end_time` [days].\n\n"
      ":raises ModelError: when the name, an end point, the times or the order of the points is wrong\n");
}

}  // namespace hadrel::external::dsettlement
