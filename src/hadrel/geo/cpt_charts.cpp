// The strip charts of a CPT sounding, drawn into axes that the caller
// supplies: cone resistance (with the pore pressure on a top axis), friction
// ratio, and labels for cone resistances beyond the cone chart's edge.
//
// The measurement columns are read once into typed arrays; the depth axis is
// in metres relative to the datum, the columns' millimetres divided by 1000.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "hadrel/geo/geo.hpp"

namespace hadrel::geo {
namespace {

// Adds three drawing methods to the builder of a GEF data class. Each checks the header fields it
// needs, reads its measurement columns as doubles and draws into the axes it was given. The cone
// and friction charts take their vertical limits and ticks from the same depth range, so they can
// stand side by side. The third method leaves limits and scales alone: it groups the measurements
// beyond the cone chart's edge and writes one label for each group. Columns are read anew on every
// call.
const kit::InternedName kU2("u2"), kMaxDepth("max_measurement_depth_wrt_reference"),
    kGroundLevel("ground_level_wrt_reference"), kHeightSystem("height_system");

constexpr char kConeColor[] = "#005DAB";
constexpr char kPorePressureColor[] = "#008017";
constexpr char kFrictionColor[] = "#DE1D1F";
// Cone resistance beyond the cone chart's edge, in MPa.
constexpr double kClippedConeResistance = 30.0;
// A drop in elevation, in metres, between two clipped measurements that ends a run of them.
constexpr double kRunGap = -0.04;

// One measurement column as doubles; a missing value (None) is NaN.
std::vector<double> column(py::handle measurement_data, const kit::InternedName& column_name) {
  py::object values = item(measurement_data, column_name);
  std::vector<double> typed;
  typed.reserve(py::len(values));
  for (py::handle value : values) {
    if (is_none(value)) {
      // NaN keeps the place of the missing value, so the column stays aligned with the elevations,
      // and matplotlib leaves a gap in the line there.
      typed.push_back(std::numeric_limits<double>::quiet_NaN());
      continue;
    }
    double number = PyFloat_AsDouble(value.ptr());
    // -1.0 is both a possible measurement and the error result of PyFloat_AsDouble; only a pending
    // Python exception tells them apart.
    if (number == -1.0 && PyErr_Occurred()) throw py::error_already_set();
    typed.push_back(number);
  }
  return typed;
}

// The values as a numpy array, each multiplied, then divided, as numpy would.
py::object array_of(const std::vector<double>& values, double multiplier = 1.0, double divisor = 1.0) {
  return kit::filled_array<double>({static_cast<py::ssize_t>(values.size())}, [&](double* out) {
    for (std::size_t i = 0; i < values.size(); ++i) out[i] = values[i] * multiplier / divisor;
  });
}

// Divides by 1000 instead of multiplying by 0.001, which has no exact binary form and could change
// the last digit. -2350 becomes -2.35.
py::object metres(const std::vector<double>& millimetres) { return array_of(millimetres, 1.0, 1000.0); }

// The measurement columns a chart draws, against depth.
struct Columns {
  // Entry i of both vectors belongs to the same measurement. The elevations are still in
  // millimetres here and are converted where they are used.
  std::vector<double> values;
  std::vector<double> elevation;
};

py::object measurement_data_of(py::handle gef_data) {
  return item(kClassificationData.of(gef_data), kMeasurementData);
}

Columns columns(py::handle measurement_data, const kit::InternedName& drawn) {
  Columns read{column(measurement_data, drawn), column(measurement_data, kElevation)};
  // Later code uses one index for both vectors, so a shorter elevation column would be read past
  // its end.
  if (read.values.size() != read.elevation.size())
    kit::raise(PyExc_ValueError, "The measurement columns '" + std::string(drawn.name()) +
                                     "' and 'elevation' differ in length");
  return read;
}

// Tests for None and not for falsehood, so a ground level of 0 counts as present.
void require_header(py::handle gef_data, const kit::InternedName& header) {
  if (is_none(header.of(gef_data)))
    kit::raise(PyExc_ValueError, "GEFData object misses `" + std::string(header.name()) + "` header field");
}

// The depth range: the deepest measurement up to 0.25 m above ground level.
std::pair<py::object, py::object> depth_range(py::handle gef_data) {
  // The division is Python's own true division, so integer headers are not truncated. A deepest
  // point of -20000 and a ground level of 1500 give the range -20.0 to 1.75.
  py::object thousand = py::int_(1000);
  py::object bottom = kit::steal(PyNumber_TrueDivide(kMaxDepth.of(gef_data).ptr(), thousand.ptr()));
  py::object ground = kit::steal(PyNumber_TrueDivide(kGroundLevel.of(gef_data).ptr(), thousand.ptr()));
  return {bottom, kit::steal(PyNumber_Add(ground.ptr(), py::float_(0.25).ptr()))};
}

// Ticks stand one metre apart, and the stop handed over lies one metre above the range: 2.75 for a
// range that ends at 1.75.
py::object depth_ticks(const std::pair<py::object, py::object>& range) {
  return rounded_ticks(range.first, kit::steal(PyNumber_Add(range.second.ptr(), py::int_(1).ptr())), 1.0);
}

void color_x_axis(py::handle axes, const char* spine, const char* color) {
  axes.attr("spines")[spine].attr("set_color")(color);
  axes.attr("xaxis").attr("label").attr("set_color")(color);
  // The `colors` argument sets the tick marks and their labels together; the spine and the axis
  // label need the calls above.
  axes.attr("tick_params")(py::arg("axis") = "x", py::arg("colors") = color);
}

// numpy.round(value, 1): halves to the even neighbour of the scaled value.
double round_to_tenth(double value) { return std::nearbyint(value * 10.0) / 10.0; }

// Runs of consecutive measurements above the clipped cone resistance: each
// gives its highest qc at its mean elevation (metres).
struct ClippedRun {
  double peak;
  double elevation;
};

// Works in two passes: the first keeps the measurements above the limit, the second splits them
// where the elevation drops. Kept values 31, 34 and 32 at -5.00, -5.02 and -5.10 give two runs, 34
// at -5.01 and 32 at -5.10. A dip below the limit too short to leave such a drop does not split a
// run.
std::vector<ClippedRun> clipped_runs(const Columns& cone, double deepest) {
  std::vector<double> qc, elevation;
  for (std::size_t i = 0; i < cone.values.size(); ++i) {
    double metres = cone.elevation[i] / 1000.0;
    // Both comparisons are strict: a qc of exactly 30 and a measurement at the deepest level are
    // left out. NaN compares as false, so missing values drop out here too.
    if (metres > deepest && cone.values[i] > kClippedConeResistance) {
      qc.push_back(cone.values[i]);
      elevation.push_back(metres);
    }
  }
  std::vector<ClippedRun> runs;
  std::size_t begin = 0;
  for (std::size_t i = 0; i < qc.size(); ++i) {
    // The test for the last entry has to come first, as it keeps elevation[i + 1] within bounds.
    // Only a fall ends a run; a rise in elevation gives a positive difference.
    bool run_ends = i + 1 == qc.size() || elevation[i + 1] - elevation[i] < kRunGap;
    if (!run_ends) continue;
    // The range is half-open, hence i + 1. It holds at least one value because `begin` never
    // exceeds i, so the result can be dereferenced.
    double peak = *std::max_element(qc.begin() + begin, qc.begin() + i + 1);
    double sum = 0;
    for (std::size_t j = begin; j <= i; ++j) sum += elevation[j];
    // A plain mean over the measurements of the run, not weighted by their spacing.
    runs.push_back({peak, sum / static_cast<double>(i + 1 - begin)});
    begin = i + 1;
  }
  return runs;
}

}  // namespace

void add_cpt_charts(kit::ClassBuilder& gef_data) {
  gef_data
      .method(
          "get_cone_visualization", "(self, axes: plt.Axes)",
          [](const kit::Args& args) {
            auto [self, axes] = args.take<2>();
            // The header checks and the reading of the cone columns precede the first drawing
            // call, so a failure in them leaves the axes untouched.
            require_header(self, kMaxDepth);
            require_header(self, kGroundLevel);
            require_header(self, kHeightSystem);
            py::object measurement_data = measurement_data_of(self);
            Columns cone = columns(measurement_data, kQc);
            auto range = depth_range(self);
            axes.attr("plot")(array_of(cone.values), metres(cone.elevation), py::arg("color") = kConeColor);
            axes.attr("set_xlabel")("Qc [MPa] (Conusweerstand)");
            axes.attr("set_ylabel")(kit::text("Diepte [m] tov " + kit::format(kHeightSystem.of(self), "")));
            // Tests for the key, not for values: a u2 column of Nones still gets its axis, with no
            // line drawn.
            if (measurement_data.contains(py::handle(kU2.text()))) {
              Columns pore_pressure = columns(measurement_data, kU2);
              // The twin shares the depth axis but has its own x-axis, since a range of 0 to 0.3
              // would be flattened on the cone scale of 0 to 30.
              py::object twin = axes.attr("twiny")();
              twin.attr("plot")(array_of(pore_pressure.values), metres(pore_pressure.elevation),
                                py::arg("color") = kPorePressureColor);
              twin.attr("set_xlim")(new_list(py::make_tuple(0, 0.3)));
              twin.attr("set_xlabel")("u2 [MPa] (Waterspanning)");
              // arange leaves out its stop, so 0.31 is what brings in the last tick: 0, 0.05 and
              // so on up to 0.3.
              twin.attr("set_xticks")(name("np").attr("arange")(0, 0.31, 0.05));
              twin.attr("set_ylim")(new_list(py::make_tuple(range.first, range.second)));
              color_x_axis(twin, "top", kPorePressureColor);
            }
            axes.attr("set_ylim")(range.first, range.second);
            axes.attr("set_yticks")(depth_ticks(range));
            // This edge has to stay equal to kClippedConeResistance. With a lower edge, values
            // between the two would be off the chart and have no label; with a higher one, visible
            // values would be labelled too.
            axes.attr("set_xlim")(0, 30.0);
            axes.attr("set_xticks")(rounded_ticks(py::int_(0), py::float_(30.0), 5.0));
            color_x_axis(axes, "bottom", kConeColor);
            axes.attr("spines")["right"].attr("set_linewidth")(2.5);
            return py::object();
          },
          "Draws the cone resistance qc (MPa) against depth into the matplotlib axes, with the pore "
          "pressure u2 on a second x-axis at the top when the sounding has that column. Needs the "
          "header fields max_measurement_depth_wrt_reference, ground_level_wrt_reference and "
          "height_system.")
      .method(
          "get_resistance_visualization", "(self, axes: plt.Axes)",
          [](const kit::Args& args) {
            auto [self, axes] = args.take<2>();
            require_header(self, kMaxDepth);
            // This chart writes no depth label, so it does not need `height_system` as the cone
            // chart does.
            require_header(self, kGroundLevel);
            Columns friction = columns(measurement_data_of(self), kRf);
            auto range = depth_range(self);
            // Rf is a ratio; the chart shows percent.
            axes.attr("plot")(array_of(friction.values, 100.0), metres(friction.elevation),
                              py::arg("color") = kFrictionColor);
            axes.attr("set_xlabel")("Rf [%] \n (Wrijvingsgetal)", py::arg("color") = kFrictionColor);
            axes.attr("spines")["bottom"].attr("set_color")(kFrictionColor);
            axes.attr("xaxis").attr("label").attr("set_color")(kFrictionColor);
            axes.attr("set_xlim")(0, 10);
            axes.attr("set_xticks")(rounded_ticks(py::int_(0), py::int_(11), 5.0));
            axes.attr("set_ylim")(range.first, range.second);
            axes.attr("set_yticks")(depth_ticks(range));
            // Hides the depth numbers only; the tick marks stay.
            pyplot().attr("setp")(axes.attr("get_yticklabels")(), py::arg("visible") = false);
            axes.attr("tick_params")(py::arg("axis") = "x", py::arg("colors") = kFrictionColor);
            // Has to follow set_xlim: it flips the limits 0 and 10 into 10 and 0, and a later
            // set_xlim(0, 10) would turn them back.
            axes.attr("invert_xaxis")();
            return py::object();
          },
          "Draws the friction ratio Rf (as percent) against depth into the matplotlib axes, on an "
          "x-axis running from 10 at the left to 0 at the right. Needs the header fields "
          "max_measurement_depth_wrt_reference and ground_level_wrt_reference.")
      .method(
          "get_plotted_denotation_large_qc_values", "(self, axes: plt.Axes, x_loc_text: float)",
          [](const kit::Args& args) {
            auto [self, axes, x_loc_text] = args.take<3>();
            py::object measurement_data = measurement_data_of(self);
            require_header(self, kMaxDepth);
            Columns cone = columns(measurement_data, kQc);
            // Still in millimetres; the division by 1000 in the call below brings it to the metres
            // that `clipped_runs` compares with.
            double deepest = PyFloat_AsDouble(kMaxDepth.of(self).ptr());
            if (deepest == -1.0 && PyErr_Occurred()) throw py::error_already_set();
            // The labels are placed at elevations in metres, so the axes need the depth scale of
            // the cone chart. Without a clipped run no text is added.
            for (const ClippedRun& run : clipped_runs(cone, deepest / 1000.0))
              axes.attr("text")(x_loc_text, run.elevation, kit::number_text(round_to_tenth(run.peak)),
                                py::arg("horizontalalignment") = "left", py::arg("verticalalignment") = "center");
            return py::object();
          },
          "Labels every run of consecutive measurements whose qc exceeds 30 MPa (the cone chart's edge) "
          "with the run's highest qc, rounded to 0.1, at x_loc_text and the run's mean depth. A drop of "
          "more than 0.04 m between two such measurements ends a run.");
}

}  // namespace hadrel::geo
