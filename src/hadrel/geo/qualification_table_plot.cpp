// The plot of a qualification table: every row a numbered, coloured
// rectangle in the plane of Rf (x) against qc, and against qc_norm in a second
// panel when the table bounds qc_norm anywhere. Earlier rows lie on top.
#include <string>

#include "hadrel/geo/geo.hpp"

namespace hadrel::geo {
namespace {

// Draws a qualification table with matplotlib and returns the figure as bytes or as a stream. Rows
// are mappings with keys such as "qc_min" and "qc_max", where None means that side is open. Both
// body and _get_visualization go through save_table, which works out the axis ranges first, then
// opens a figure and has draw_table fill the panels. The steps call one another as Python methods
// on self, so a subclass that overrides one changes the whole plot.
py::object key_of(py::handle parameter, const char* suffix) { return kit::text(kit::str(parameter) + suffix); }

py::object row_value(py::handle row, py::handle key) { return kit::steal(PyObject_GetItem(row.ptr(), key.ptr())); }

// Python's own min and max compare the table values, so the result is one of the original objects
// with its type kept.
const kit::ModuleName kMin("builtins", "min"), kMax("builtins", "max");

// Runs one function of Python's number protocol, so that table values need not be converted to
// double and keep their own arithmetic.
py::object arithmetic(PyObject* (*operation)(PyObject*, PyObject*), py::handle a, py::handle b) {
  return kit::steal(operation(a.ptr(), b.ptr()));
}

// The upper bound of a parameter whose table has a row open upwards: twice
// the largest upper value (999 without one), raised where needed so that
// every row's lower value lies inside the axis.
py::object open_upper_bound(const py::list& minima, const py::list& maxima) {
  py::object two = py::int_(2);
  // With minima 2 and 30 and maxima 5 and 10, the first bound is 20. Since 30 is not below it, the
  // result becomes 60. Without maxima the bound is 999, and a minimum of 1000 raises it to 2000.
  py::object upper = py::len(maxima) == 0 ? py::object(py::int_(999))
                                          : arithmetic(PyNumber_Multiply, kMax.get()(maxima), two);
  // The list is not empty here: the caller comes this way only after finding a row with a lower
  // value and no upper one.
  py::object largest_minimum = kMax.get()(minima);
  // Equality counts as too small as well, because a row starting exactly at the bound would have
  // no extent on the axis.
  if (kit::truthy(kit::steal(PyObject_RichCompare(largest_minimum.ptr(), upper.ptr(), Py_GE))))
    return arithmetic(PyNumber_Multiply, largest_minimum, two);
  return upper;
}

py::object bounds_for_parameter(py::handle self, py::handle parameter) {
  py::list minima = self.attr("_get_values_column_parameter")(parameter, "min");
  py::list maxima = self.attr("_get_values_column_parameter")(parameter, "max");
  if (py::len(minima) == 0 && py::len(maxima) == 0) {
    // Only qc_norm may be missing from the whole table. The pair of None tells draw_table to leave
    // out the second panel, while another parameter without bounds is an error.
    if (py::str("qc_norm").equal(parameter)) return py::make_tuple(py::none(), py::none());
    kit::raise(PyExc_ValueError, "Provide at least one upper- or lowerbound for parameter " + kit::str(parameter));
  }
  py::object min_key = key_of(parameter, "_min"), max_key = key_of(parameter, "_max");
  py::object table = kQualificationTable.of(self);
  bool open_downwards = false, open_upwards = false;
  // A row without either bound does not count as open in any direction, so it does not widen the
  // axis. The search stops at the first match, since one open row is enough.
  for (py::handle row : table)
    if (is_none(row_value(row, min_key)) && !is_none(row_value(row, max_key))) {
      open_downwards = true;
      break;
    }
  for (py::handle row : table)
    if (!is_none(row_value(row, min_key)) && is_none(row_value(row, max_key))) {
      open_upwards = true;
      break;
    }
  // min never gets an empty list here: without minima, some row has only an upper value, which
  // makes the table open downwards. The same reasoning protects max on the next line. Rows (None,
  // 2), (2, 5) and (5, None) give the range 0 to 10.
  py::object lower = open_downwards ? py::object(py::int_(0)) : kMin.get()(minima);
  py::object upper = open_upwards ? open_upper_bound(minima, maxima) : kMax.get()(maxima);
  return py::make_tuple(lower, upper);
}

py::object ticks_and_labels(py::handle self, py::handle parameter, py::handle lower, py::handle upper) {
  py::list minima = self.attr("_get_values_column_parameter")(parameter, "min");
  py::list maxima = self.attr("_get_values_column_parameter")(parameter, "max");
  // Each value once, distinct as a set tells numbers apart (1 and 1.0 are one).
  // The lists are copied: hashing a value runs its code, which may change them.
  py::set seen;
  // Ticks keep the order in which values first appear, minima before maxima, and are not sorted.
  py::list ticks;
  for (const py::tuple& values : {py::tuple(minima), py::tuple(maxima)})
    for (py::handle value : values)
      if (!seen.contains(value)) {
        seen.add(value);
        ticks.append(value);
      }
  // Taken before the end ticks are added, so labels and ticks match index by index while the ends
  // can get texts of their own.
  py::list labels = new_list(ticks);
  // A lower bound that differs from the smallest minimum was widened for an open row and needs its
  // own tick. The length is tested first because min of an empty list raises. With minima 2 and 5,
  // maxima 2 and 5 and the range 0 to 10, the ticks are 0, 2, 5, 10 and the labels "0", 2, 5, "∞".
  if (py::len(minima) == 0 || !kMin.get()(minima).equal(lower)) {
    ticks.insert(0, lower);
    labels.insert(0, py::str("0"));
  }
  // The same test at the other end: a tick is added only if the upper bound is not itself the
  // largest maximum.
  if (py::len(maxima) == 0 || !kMax.get()(maxima).equal(upper)) {
    ticks.append(upper);
    labels.append(py::str("\u221e"));
  }
  return py::make_tuple(ticks, labels);
}

py::object plot_values_in_row(py::handle row, py::handle variable, py::handle lower, py::handle upper) {
  py::object minimum = row_value(row, key_of(variable, "_min"));
  py::object maximum = row_value(row, key_of(variable, "_max"));
  // A row without bounds gets an empty extent at zero, not the full axis. The remaining cases
  // replace just the open side: on an axis from 0 to 10, (None, 2) becomes (0, 2) and (5, None)
  // becomes (5, 10).
  if (is_none(minimum) && is_none(maximum)) return py::make_tuple(0.0, 0.0);
  if (is_none(minimum)) return py::make_tuple(lower, maximum);
  if (is_none(maximum)) return py::make_tuple(minimum, upper);
  return py::make_tuple(minimum, maximum);
}

// The row's "r,g,b" colour text as fractions of 255.
py::tuple row_color(py::handle row) {
  py::list parts = row_value(row, kColor.text()).attr("split")(",");
  py::list fractions;
  // Matplotlib takes colour components from 0 to 1, so "255,0,51" becomes (1.0, 0.0, 0.2). Parsing
  // as a Python float also accepts spaces around a number.
  for (py::handle part : parts) fractions.append(arithmetic(PyNumber_TrueDivide, kit::steal(PyNumber_Float(part.ptr())), py::int_(255)));
  return py::tuple(fractions);
}

void plot_table_panel(py::handle self, py::handle qc_choice, py::handle axes, py::handle lower_rf, py::handle upper_rf,
                      py::handle lower_qc, py::handle upper_qc) {
  py::object table = kQualificationTable.of(self);
  Py_ssize_t count = py::len(table);
  py::object min_key = key_of(qc_choice, "_min"), max_key = key_of(qc_choice, "_max");
  py::object rectangle = name("Rectangle");
  py::object two = py::int_(2);
  Py_ssize_t number = 0;
  for (py::handle row : table) {
    // Counted before the skip below, so a row keeps its number from the table in both panels even
    // when earlier rows are not drawn.
    ++number;
    if (is_none(row_value(row, min_key)) && is_none(row_value(row, max_key))) continue;
    // Fetched through self, so an override of the extent method also moves the rectangles. Open
    // ends are already replaced by the axis bounds here, which lets the arithmetic below work
    // without None.
    auto [min_rf, max_rf] = kit::unpack_pair(self.attr("_get_plot_values_parameter_in_row")(row, "rf", lower_rf, upper_rf));
    auto [min_qc, max_qc] =
        kit::unpack_pair(self.attr("_get_plot_values_parameter_in_row")(row, qc_choice, lower_qc, upper_qc));
    py::tuple color = row_color(row);
    // With three rows the z-orders are 2, 1 and 0. The number text shares the value of its row, so
    // where rows overlap, an earlier rectangle also lies over a later row's number.
    py::int_ z_order(count - number);
    py::str label(std::to_string(number));
    // The number goes to the middle of the rectangle: an Rf extent of 2 to 5 puts it at 3.5.
    axes.attr("text")(arithmetic(PyNumber_TrueDivide, arithmetic(PyNumber_Add, min_rf, max_rf), two),
                      arithmetic(PyNumber_TrueDivide, arithmetic(PyNumber_Add, min_qc, max_qc), two), label,
                      py::arg("horizontalalignment") = "center", py::arg("verticalalignment") = "center",
                      py::arg("zorder") = z_order);
    // A patch is placed by its lower left corner and size, so the extents are turned into
    // differences. Its label, such as "1: " followed by the row's name, is what the figure legend
    // shows.
    axes.attr("add_patch")(rectangle(
        py::arg("xy") = py::make_tuple(min_rf, min_qc), py::arg("width") = arithmetic(PyNumber_Subtract, max_rf, min_rf),
        py::arg("height") = arithmetic(PyNumber_Subtract, max_qc, min_qc), py::arg("color") = color,
        py::arg("alpha") = 0.8, py::arg("zorder") = z_order,
        py::arg("label") = kit::text(std::string(label) + ": " + kit::str(row_value(row, kName.text())))));
  }
}

void set_up_panel(py::handle axes, py::handle upper_rf, const py::object& rf_ticks, py::handle upper_qc,
                  const py::object& qc_ticks, bool qc_limits_first) {
  // The axis starts at 0 whatever the lower bound of the parameter is, so only the upper bound is
  // passed in.
  axes.attr("set_xlim")(0, upper_rf);
  axes.attr("set_xticks")(rf_ticks[py::int_(0)]);
  // Labels are assigned by position to the ticks just set, so the ticks must come first and both
  // lists must have the same length.
  axes.attr("set_xticklabels")(rf_ticks[py::int_(1)]);
  // Matplotlib may widen the limits to take in ticks outside them. Limits set before the ticks can
  // therefore still grow, while limits set after the ticks are final.
  if (qc_limits_first) axes.attr("set_ylim")(0, upper_qc);
  axes.attr("set_yticks")(qc_ticks[py::int_(0)]);
  axes.attr("set_yticklabels")(qc_ticks[py::int_(1)]);
  if (!qc_limits_first) axes.attr("set_ylim")(0, upper_qc);
}

// Draws the table's figure into the current (new) pyplot figure.
void draw_table(py::handle self, const py::object& qc, const py::object& qc_norm, const py::object& rf) {
  py::object plt = pyplot();
  // Computed once and used for both panels, so their Rf axes carry the same ticks. Index 0 of a
  // bounds pair is the lower end and index 1 the upper.
  py::object rf_ticks = self.attr("_get_ticks_and_labels")("rf", rf[py::int_(0)], rf[py::int_(1)]);
  py::object qc_ticks = self.attr("_get_ticks_and_labels")("qc", qc[py::int_(0)], qc[py::int_(1)]);
  py::object qc_norm_axes;
  py::object qc_axes;
  // A pair of None is how the bounds method reports that no row uses qc_norm. qc_norm_axes then
  // stays null and a single tall panel is drawn.
  if (is_none(qc_norm[py::int_(0)]) && is_none(qc_norm[py::int_(1)])) {
    qc_axes = plt.attr("axes")(new_list(py::make_tuple(0.1, 0.1, 0.65, 0.8)));
  } else {
    py::object qc_norm_ticks =
        self.attr("_get_ticks_and_labels")("qc_norm", qc_norm[py::int_(0)], qc_norm[py::int_(1)]);
    // The four numbers are left, bottom, width and height as fractions of the figure. This panel
    // covers heights 0.55 to 0.95 and the qc panel below covers 0.075 to 0.475, so they do not
    // overlap, and the right side stays free for the legend.
    qc_norm_axes = plt.attr("axes")(new_list(py::make_tuple(0.1, 0.55, 0.55, 0.4)));
    set_up_panel(qc_norm_axes, rf[py::int_(1)], rf_ticks, qc_norm[py::int_(1)], qc_norm_ticks, true);
    qc_norm_axes.attr("set_ylabel")("Qc genormeerd [MPa]");
    qc_axes = plt.attr("axes")(new_list(py::make_tuple(0.1, 0.075, 0.55, 0.4)));
  }
  set_up_panel(qc_axes, rf[py::int_(1)], rf_ticks, qc[py::int_(1)], qc_ticks, false);
  qc_axes.attr("set_xlabel")("Rf [%]");
  qc_axes.attr("set_ylabel")("Qc [MPa]");
  self.attr("_plot_rf_qc_of_choice_classification_table")("qc", qc_axes, rf[py::int_(0)], rf[py::int_(1)],
                                                          qc[py::int_(0)], qc[py::int_(1)]);
  // The null handle from the single panel case is false here, so qc_norm rows are drawn only if
  // their axes were created.
  if (qc_norm_axes)
    self.attr("_plot_rf_qc_of_choice_classification_table")("qc_norm", qc_norm_axes, rf[py::int_(0)], rf[py::int_(1)],
                                                            qc_norm[py::int_(0)], qc_norm[py::int_(1)]);
  // Called last, because the legend collects the labels of the patches that are in the figure at
  // that moment.
  plt.attr("figlegend")(py::arg("bbox_to_anchor") = py::make_tuple(0.95, 0.8), py::arg("borderaxespad") = 0.0);
}

// The table's figure saved into `stream` in `fileformat`; the figure is closed afterwards.
void save_table(py::handle self, const py::object& stream, const char* fileformat) {
  // The three ranges are worked out before a figure is opened, so a table that lacks qc or rf
  // bounds raises without any figure having been created.
  py::object qc = self.attr("_get_bounds_for_parameter")("qc");
  py::object qc_norm = self.attr("_get_bounds_for_parameter")("qc_norm");
  py::object rf = self.attr("_get_bounds_for_parameter")("rf");
  py::kwargs size;
  size["figsize"] = py::make_tuple(11.7, 8.3);
  with_figure(size, [&](py::handle figure) {
    draw_table(self, qc, qc_norm, rf);
    figure.attr("savefig")(stream, py::arg("format") = fileformat);
    return py::object();
  });
}

}  // namespace

void define_qualification_table_plot(const kit::Module& module) {
  kit::ClassBuilder(module, "_QualificationTablePlot")
      .doc("The plot of a qualification table: each row a numbered, coloured rectangle of its Rf and "
           "qc bounds, and of its Rf and qc_norm bounds in a second panel when any row bounds qc_norm.")
      .method("__init__", "(self, filename: str, qualification_table: List[dict])",
              [](const kit::Args& args) {
                auto [self, filename, qualification_table] = args.take<3>();
                self.attr("filename") = filename;
                self.attr("qualification_table") = qualification_table;
                return py::object();
              })
      .property(
          "body",
          [](const kit::Args& args) {
            py::object buffer = name("BytesIO")();
            save_table(args[0], buffer, "pdf");
            // The bytes must be read before the close, since a closed BytesIO no longer gives its
            // content.
            py::object content = buffer.attr("getvalue")();
            buffer.attr("close")();
            return content;
          },
          nullptr, "The figure as the bytes of a PDF document.", "(self) -> bytes")
      .method(
          "_get_ticks_and_labels", "(self, parameter: str, lowerbound_parameter: float, upperbound_parameter: float)",
          [](const kit::Args& args) {
            auto [self, parameter, lower, upper] = args.take<4>();
            return ticks_and_labels(self, parameter, lower, upper);
          },
          "The tick positions of a parameter's axis, each bound value of the table once, and their "
          "labels; a tick added at the lower bound reads \"0\", one added at the upper bound \"\u221e\".")
      .static_method(
          "_get_plot_values_parameter_in_row",
          "(material_entry: dict, variable: str, lower_bound: float, upper_bound: float)",
          [](const kit::Args& args) {
            auto [row, variable, lower, upper] = args.take<4>();
            return plot_values_in_row(row, variable, lower, upper);
          },
          "The row's extent (low, high) for the parameter; an open end reaches the bound given.")
      .method(
          "_plot_rf_qc_of_choice_classification_table",
          "(self, qc_choice: str, mpl_axes_object, lowerbound_rf: float, upperbound_rf: float, "
          "lowerbound_qc_of_choice: float, upperbound_qc_of_choice: float)",
          [](const kit::Args& args) {
            auto [self, qc_choice, axes, lower_rf, upper_rf, lower_qc, upper_qc] = args.take<7>();
            plot_table_panel(self, qc_choice, axes, lower_rf, upper_rf, lower_qc, upper_qc);
            return py::object();
          },
          "Draws every row that bounds qc_choice as its numbered rectangle into the axes.")
      .method(
          "_get_values_column_parameter", "(self, parameter: str, min_or_max: str) -> list",
          [](const kit::Args& args) {
            auto [self, parameter, min_or_max] = args.take<3>();
            py::object key = kit::text(kit::str(parameter) + "_" + kit::str(min_or_max));
            py::list values;
            for (py::handle row : kQualificationTable.of(self)) {
              py::object value = row_value(row, key);
              // Only None is left out. A bound of 0 is a real value and stays in the list.
              if (!is_none(value)) values.append(value);
            }
            return values;
          },
          "The values of the column, for example \"qc_min\", of the rows that give one, in table order.")
      .method(
          "_get_bounds_for_parameter", "(self, parameter: str) -> tuple",
          [](const kit::Args& args) { return bounds_for_parameter(args[0], args[1]); },
          "The axis range (lower, upper) of the parameter over the whole table: (None, None) for a "
          "qc_norm that no row bounds. A row open downwards makes the lower bound 0; a row open "
          "upwards makes the upper bound twice the largest value, or 999 without any upper value.")
      .method(
          "_get_visualization", "(self, fileformat: str)",
          [](const kit::Args& args) {
            auto [self, fileformat] = args.take<2>();
            bool svg = py::str("svg").equal(fileformat);
            // The format is checked before any drawing starts, so an unknown one costs no figure.
            // The comparison is exact, so "PDF" in capitals is refused.
            if (!svg && !py::str("pdf").equal(fileformat) && !py::str("png").equal(fileformat))
              kit::raise(PyExc_TypeError, "Unknown fileformat specified for qualification table plot: " +
                                              kit::str(fileformat) + ". Choose either pdf/png/svg");
            py::object stream = name(svg ? "StringIO" : "BytesIO")();
            // Held in a local variable so that the pointer from c_str() stays valid for the whole
            // call to save_table.
            std::string format = py::str(fileformat);
            save_table(self, stream, format.c_str());
            // The stream is not rewound: a caller that uses read() has to seek to 0 first, while
            // getvalue() works at once.
            return stream;
          },
          "The figure in the format \"pdf\", \"png\" or \"svg\": a byte stream (pdf, png) or a text "
          "stream (svg), positioned at the end of what was written.")
      .build();
}

}  // namespace hadrel::geo
