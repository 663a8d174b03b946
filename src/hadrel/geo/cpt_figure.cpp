// The standard figure of a CPT sounding on an A4 page: cone resistance,
// friction ratio, the soil layout as classified and as the user interpreted
// it, side by side on one depth axis, with one legend of the soils.
#include <string>
#include <vector>

#include "hadrel/geo/geo.hpp"

namespace hadrel::geo {
namespace {

// Draws four charts side by side in one temporary pyplot figure and saves it as SVG into a File,
// which is returned itself or as its text. The sounding and the two layouts draw on the axes
// handed to them. The helpers then read back what was drawn: one joins the legend entries of both
// layouts, the other widens all depth ranges to a common one. Both therefore have to run after the
// charts are drawn and before the figure is saved.
const kit::ModuleName kSorted("builtins", "sorted");

// The numbers are fractions of the figure. The cone chart spans 0.1 to 0.5 of the width, friction
// 0.5 to 0.7, the original layout 0.7 to 0.8 and the interpreted one 0.9 to 1.0.
py::object rectangle(double left, double bottom, double width, double height) {
  return new_list(py::make_tuple(left, bottom, width, height));
}

// One legend for both layouts: each soil name once, in ascending order.
void merge_layout_legends(py::handle original, py::handle interpreted) {
  py::list handles, labels;
  for (py::handle axes : {original, interpreted}) {
    auto [axes_handles, axes_labels] = kit::unpack_pair(axes.attr("get_legend_handles_labels")());
    for (py::handle handle : axes_handles) handles.append(handle);
    for (py::handle label : axes_labels) labels.append(label);
  }
  // The set drops names found in both layouts but has no order of its own, so the sort follows it.
  py::list sorted_labels = kSorted.get()(py::set(labels));
  py::list chosen;
  for (py::handle label : sorted_labels)
    for (py::handle handle : handles)
      if (py::object(handle.attr("get_label")()).equal(label)) {
        // The first match wins and ends the search, so there is one handle per label and both
        // lists stay paired by position. With clay and sand in the original and sand and peat in
        // the interpreted layout, the legend reads clay, peat, sand, and sand's handle is the
        // original's.
        chosen.append(handle);
        break;
      }
  // The anchor is in fractions of the interpreted axes: x is 0.9 + 1.5 * 0.1 = 1.05 of the figure
  // width, just beyond the page edge. The tight bounding box at saving still takes the legend in.
  interpreted.attr("legend")(chosen, sorted_labels, py::arg("bbox_to_anchor") = py::make_tuple(1.5, 0.5),
                             py::arg("borderaxespad") = 0.0);
}

// Every axes over the depth range of all of them, with a tick at every metre.
void unify_depth_axes(const std::vector<py::object>& all_axes) {
  py::object bottom, top;
  for (const py::object& axes : all_axes) {
    auto [lower, upper] = kit::unpack_pair(axes.attr("get_ylim")());
    // An empty object means no axes seen yet, so the first one supplies the starting limits.
    if (!top || kit::truthy(kit::steal(PyObject_RichCompare(upper.ptr(), top.ptr(), Py_GT)))) top = upper;
    if (!bottom || kit::truthy(kit::steal(PyObject_RichCompare(lower.ptr(), bottom.ptr(), Py_LT)))) bottom = lower;
  }
  // arange leaves out its stop, hence the extra metre. For limits -12.3 and 1.2 the stop is 2.2,
  // rounded to 2, and the ticks run from -12 to 1.
  py::object stop = kit::steal(PyNumber_Add(top.ptr(), py::int_(1).ptr()));
  for (const py::object& axes : all_axes) {
    axes.attr("set_ylim")(bottom, top);
    axes.attr("set_yticks")(rounded_ticks(bottom, stop, 1.0));
  }
}

}  // namespace

void define_cpt_figure(const kit::Module& module) {
  module.def(
      "gef_visualization",
      "(gef_data: GEFData, soil_layout_original: SoilLayout, soil_layout_user: SoilLayout, *, "
      "as_file: bool = False) -> Union[str, File]",
      [](const kit::Args& args) {
        auto [gef_data, soil_layout_original, soil_layout_user, as_file] = args.take<4>();
        py::object plt = pyplot();
        py::object file = name("File")();
        py::kwargs a4;
        a4["figsize"] = py::make_tuple(8.27, 11.69);
        // The bindings are captured by explicit copies because C++17 lambdas cannot capture
        // structured bindings directly.
        with_figure(a4, [&, gef_data = gef_data, soil_layout_original = soil_layout_original,
                         soil_layout_user = soil_layout_user](py::handle figure) {
          // Style and font size precede the axes, since matplotlib reads these settings while
          // creating them.
          plt.attr("style").attr("use")("seaborn-v0_8-whitegrid");
          plt.attr("rcParams")["font.size"] = 11;
          py::object cone = plt.attr("axes")(rectangle(0.1, 0.1, 0.4, 0.9));
          py::object friction = plt.attr("axes")(rectangle(0.5, 0.1, 0.2, 0.9));
          gef_data.attr("get_cone_visualization")(cone);
          gef_data.attr("get_resistance_visualization")(friction);
          py::object original = plt.attr("axes")(rectangle(0.7, 0.1, 0.1, 0.9));
          py::object interpreted = plt.attr("axes")(rectangle(0.9, 0.1, 0.1, 0.9));
          soil_layout_original.attr("get_visualization")(original);
          soil_layout_user.attr("get_visualization")(interpreted);
          original.attr("set_xlabel")("Originele \n bodemopbouw");
          interpreted.attr("set_xlabel")("Geinterpreteerde \n bodemopbouw");
          plt.attr("setp")(interpreted.attr("get_yticklabels")(), py::arg("visible") = false);
          merge_layout_legends(original, interpreted);
          unify_depth_axes({cone, friction, original, interpreted});
          // Saving happens inside the callback because with_figure closes the figure afterwards.
          kit::with(file.attr("open_binary")(), [&](py::handle stream) {
            figure.attr("savefig")(stream, py::arg("format") = "svg", py::arg("bbox_inches") = "tight",
                                   py::arg("pad_inches") = 0.8);
          });
          return py::object();
        });
        if (kit::truthy(as_file)) return file;
        return py::object(file.attr("getvalue")());
      },
      "The standard figure of a CPT sounding on an A4 page as SVG text, or as a File when as_file is "
      "true: cone resistance, friction ratio, and the soil layout as classified and as interpreted by "
      "the user, on one depth axis, with one legend of the soils. It switches on the style "
      "\"seaborn-v0_8-whitegrid\" and font size 11 for the process's later figures too.");
}

}  // namespace hadrel::geo
