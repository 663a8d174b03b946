// Verticals and vertical drains: the vertical lines at which results are
// computed, the drainage schedules and the drain options with their checks.
#include <string>

#include "hadrel/external/dsettlement/model.hpp"

namespace hadrel::external::dsettlement {
namespace {

// Checks the options of vertical drains when one is made and later turns the stored options into a
// flat dict for the document. Both steps first sort the schedule into one of three kinds, since
// the kind decides which other options are required and which are written as fillers. The drain
// type matters as well: it selects the required options and the limits of a schedule's last value.
// Failed checks end in a ModelError with a message naming the option. Two small records, for a
// vertical and for a simple schedule, complete the set.
const kit::ModuleName kSequence("collections.abc", "Sequence");

// The order matters: the serializer writes the enumerator's integer as schedule_type, so None goes
// out as 0, Simple as 1 and Detailed as 2.
enum class DrainSchedule { None, Simple, Detailed };

// A schedule is none, a DrainageSimpleMode, or a detailed sequence of
// (time, underpressure, third value) entries, a tuple as much as a list.
DrainSchedule drain_schedule_kind(py::handle schedule) {
  if (schedule.is_none()) return DrainSchedule::None;
  if (py::isinstance(schedule, name("DrainageSimpleMode"))) return DrainSchedule::Simple;
  // Python counts str, bytes and bytearray as sequences too, so without this test a schedule given
  // as text would pass for a detailed one and fail later, entry by entry, with a less helpful
  // error.
  bool text = PyUnicode_Check(schedule.ptr()) || PyBytes_Check(schedule.ptr()) || PyByteArray_Check(schedule.ptr());
  if (!text && py::isinstance(schedule, kSequence.get()))
    return DrainSchedule::Detailed;
  model_error("'schedule' must be None, a DrainageSimpleMode or a list of (time, underpressure, " +
              std::string("water head or tube pressure) entries, not ") +
              kit::str(py::type::of(schedule).attr("__name__")));
}

bool is_drain_type(py::handle drain_type, const char* member) {
  return equals(drain_type, name("DrainType").attr(member));
}

// The bounds of a schedule's third value: a sand wall's tube pressure, or the
// water head of the other drains.
struct DrainThirdValue {
  long lower;
  long upper;
  const char* name;
};

// SAND_WALL gets the narrower range, and the name returned here goes into the error message. A
// third value of 50000 is therefore refused for a sand wall but accepted for a strip or column.
DrainThirdValue drain_third_value(py::handle drain_type) {
  if (is_drain_type(drain_type, "SAND_WALL")) return {-10000, 10000, "tube pressure"};
  return {-100000, 100000, "water head"};
}

// The message "'<label>' must be between <lower> and <upper> (<value>)" unless the value lies there.
void drain_require_between(py::handle value, py::object lower, py::object upper, const std::string& label) {
  // The limits are printed as the Python objects passed in, so a thickness of 2000 gives
  // "'thickness' must be between 0.001 and 1000 (2000)".
  if (!between(value, lower, upper))
    model_error("'" + label + "' must be between " + kit::str(lower) + " and " + kit::str(upper) + " (" +
                kit::str(value) + ")");
}

void check_detailed_schedule(py::handle schedule, const DrainThirdValue& third) {
  static const char* const kEntries[] = {"First entry (time)", "Second entry (underpressure)"};
  // Goes column by column, not entry by entry: every time is checked before the first
  // underpressure. For (0, -1, 0) followed by (-5, 0, 0) the message is about the time, although
  // the first entry is wrong too. An empty schedule passes.
  for (std::size_t position = 0; position < 2; ++position)
    for (py::handle entry : schedule)
      if (!between(entry[py::int_(position)], py::int_(0), py::int_(100000)))
        model_error(std::string(kEntries[position]) + " of all entries in 'schedule' must be between 0 and 100000");
  for (py::handle entry : schedule)
    if (!between(entry[py::int_(2)], py::int_(third.lower), py::int_(third.upper)))
      model_error(std::string("Third entry (") + third.name + ") of all entries in 'schedule' must be between " +
                  std::to_string(third.lower) + " and " + std::to_string(third.upper));
}

// (self, drain_type, range_from, range_to, bottom_position, center_to_center, width_diameter, thickness,
//  position_drain, grid, start_of_drainage, phreatic_level_in_drain, schedule)
void check_vertical_drain(const kit::Args& args) {
  // Arguments are read by position, with self at 0, so these indices must move along with any
  // change to the order of parameters in kVerticalDrainInit.
  py::handle drain_type = args[1], thickness = args[7], position_drain = args[8], grid = args[9],
             start = args[10], phreatic_level = args[11], schedule = args[12];
  const std::string type_text = kit::str(drain_type);
  py::float_ smallest(0.001);
  py::int_ largest(1000);
  if (is_drain_type(drain_type, "STRIP")) {
    // Tested by truth, so a thickness of 0 is reported as not set rather than as out of range.
    // Other drain types may leave the thickness out, and a value they do give is not checked.
    if (!kit::truthy(thickness)) model_error("'thickness' must be set for vertical drain of type '" + type_text + "'");
    drain_require_between(thickness, smallest, largest, "thickness");
  }
  // A sand wall needs no grid, but with a schedule it needs a drain position. Strips and columns
  // are the reverse: the grid is required and the position stays optional.
  if (is_drain_type(drain_type, "SAND_WALL")) {
    if (kit::truthy(schedule) && position_drain.is_none())
      model_error("'position_drain' must be set for vertical drain of type '" + type_text + "' with schedule");
  } else if (!kit::truthy(grid)) {
    model_error("'grid' must be set for vertical drain of type '" + type_text + "'");
  }
  const DrainThirdValue third = drain_third_value(drain_type);
  // Raises for a schedule of an unsupported type, so the branches below deal with the three known
  // kinds only.
  const DrainSchedule kind = drain_schedule_kind(schedule);
  if (kind == DrainSchedule::Detailed) {
    check_detailed_schedule(schedule, third);
  } else {
    // Applies without a schedule as well as with a simple one. The phreatic level only has to be
    // present, as no range is checked for it.
    if (start.is_none() || phreatic_level.is_none())
      model_error("'start_of_drainage' and 'phreatic_level_in_drain' must be set if drainage schedule is not of "
                  "type 'List' (detailed input)");
    drain_require_between(start, py::int_(0), py::int_(100000), "start_of_drainage");
    if (kind == DrainSchedule::Simple) {
      for (const char* field : {"begin_time", "end_time", "underpressure"})
        drain_require_between(schedule.attr(field), py::int_(0), py::int_(100000), std::string("schedule.") + field);
      // Shares its limits with the third value of a detailed entry, so both forms of schedule
      // accept the same heads or pressures for a given drain type.
      drain_require_between(schedule.attr("dewatering_head_or_pressure"), py::int_(third.lower),
                            py::int_(third.upper), "schedule.dewatering_head_or_pressure");
    }
  }
  drain_require_between(args[5], smallest, largest, "center_to_center");
  drain_require_between(args[6], smallest, largest, "width_diameter");
}

// The five listed options keep their own names as attributes; the others are stored with a leading
// underscore, which is how the serializer reads them.
const kit::Init kVerticalDrainInit = {
    "(self, drain_type: DrainType, range_from: float, range_to: float, bottom_position: float, "
    "center_to_center: float, width_diameter: float, thickness: float = None, position_drain: float = None, "
    "grid: DrainGrid = None, start_of_drainage: float = None, phreatic_level_in_drain: float = None, "
    "schedule: Union[DrainageSimpleMode, List[Tuple[float, float, float]]] = None)",
    {{"range_from", kit::Keep::Public},
     {"range_to", kit::Keep::Public},
     {"bottom_position", kit::Keep::Public},
     {"center_to_center", kit::Keep::Public},
     {"width_diameter", kit::Keep::Public}},
    kit::Keep::Private,
    check_vertical_drain,
    "The vertical drains of a model: their type, the horizontal range [m] over which they drain, the level of "
    "their bottom [m], their centre-to-centre distance and width (diameter of a column) [m], a strip's "
    "thickness, the drain position, the grid, the start of drainage [days], the phreatic level in the drains "
    "[m] and a schedule: none, a DrainageSimpleMode, or a detailed list of (time [days], underpressure [kPa], "
    "water head [m] or a sand wall's tube pressure [kPa]) entries.\n\n"
    ":raises ModelError: when an option is missing or out of its range\n",
};

py::object serialize_vertical_drain(const kit::Args& args) {
  py::handle self = args[0];
  // Replaces only None, so an explicit 0 is written as given. A column without a thickness goes
  // out with 0.001, the smallest value the check allows a strip.
  auto or_filler = [&](const char* attribute, py::object filler) {
    py::object value = self.attr(attribute);
    return value.is_none() ? filler : value;
  };
  py::object grid = self.attr("_grid");
  py::object schedule = self.attr("_schedule");
  const DrainSchedule kind = drain_schedule_kind(schedule);
  // The four simple fields are always written, as 0.0 unless the schedule is a simple one.
  auto simple = [&](const char* field) {
    return kind == DrainSchedule::Simple ? py::object(schedule.attr(field)) : py::object(py::float_(0.0));
  };
  // Without a detailed schedule the program still reads one entry.
  py::object detailed = schedule;
  if (kind != DrainSchedule::Detailed) {
    py::list filler;
    filler.append(py::make_tuple(0.0, 40.0, 0.0));
    detailed = filler;
  }
  return kit::dict({{"type", self.attr("_drain_type").attr("value")},
                    {"range_from", self.attr("range_from")},
                    {"range_to", self.attr("range_to")},
                    {"bottom_position", self.attr("bottom_position")},
                    {"center_to_center", self.attr("center_to_center")},
                    {"width_diameter", self.attr("width_diameter")},
                    {"thickness", or_filler("_thickness", py::float_(0.001))},
                    {"position_drain", or_filler("_position_drain", py::float_(0.0))},
                    {"grid", grid.is_none() ? py::object(py::int_(0)) : py::object(grid.attr("value"))},
                    {"schedule_type", py::int_(static_cast<int>(kind))},
                    {"start_of_drainage", or_filler("_start_of_drainage", py::float_(0.0))},
                    {"phreatic_level", or_filler("_phreatic_level_in_drain", py::float_(0.0))},
                    {"begin_time", simple("begin_time")},
                    {"end_time", simple("end_time")},
                    {"underpressure", simple("underpressure")},
                    {"dewatering_head_or_pressure", simple("dewatering_head_or_pressure")},
                    {"detailed_schedule", detailed}});
}

const kit::Record kVertical = {
    "_Vertical",
    nullptr,
    {"(self, x: float)"},
    {{"x", "The horizontal position [m].", "(self) -> float"}},
    {"_serialize", "(self) -> dict", {{"x"}}},
    "A vertical line of the model at which the program computes its results.",
};

// Has no check of its own, because the limits of the head or pressure depend on the drain type;
// VerticalDrain checks the values when it receives the schedule. The parameter names double as the
// attribute names read there and in the serializer.
const kit::Record kDrainageSimpleMode = {
    "DrainageSimpleMode",
    nullptr,
    {"(self, begin_time: float, end_time: float, underpressure: float, dewatering_head_or_pressure: float)", {},
     kit::Keep::Public},
    {},
    {},
    "A simple drainage schedule of vertical drains: the begin and end of the drainage [days], the "
    "underpressure [kPa] and the water head [m] (a sand wall's tube pressure [kPa]).",
};

}  // namespace

void define_drains(const kit::Module& module) {
  kit::record(module, kVertical).build();
  kit::record(module, kDrainageSimpleMode).build();
  kit::ClassBuilder(module, "VerticalDrain")
      .init(nullptr, kVerticalDrainInit)
      .read_only({"position_drain", "The drain position [m], or None.", "(self) -> Optional[float]"})
      .method("_serialize", "(self) -> dict", serialize_vertical_drain)
      .build();
}

}  // namespace hadrel::external::dsettlement
