// The chart of a 1-D soil layout: one column of coloured bars, one per layer,
// drawn into axes that the caller supplies. One chart unit is 1000 level units.
#include "hadrel/geo/geo.hpp"

namespace hadrel::geo {
namespace {

const kit::InternedName kHex("hex");

// Divides by a float with Python's own operator, so an integer level such as 2500 becomes 2.5.
py::object per_thousand(py::handle value) { return kit::steal(PyNumber_TrueDivide(value.ptr(), py::float_(1000.0).ptr())); }

}  // namespace

void add_layout_chart(kit::ClassBuilder& layout) {
  layout.method(
      "get_visualization", "(self, axes)",
      [](const kit::Args& args) {
        auto [self, axes] = args.take<2>();
        py::object layers = kLayers.of(self);
        // The axis limits come from the last layer's bottom and the first layer's top, so the
        // layers must be listed top first. An empty list fails here, before anything is drawn.
        py::object lower = per_thousand(kBottom.of(py::object(layers[py::int_(-1)])));
        // Leaves a margin of 0.25 chart units above the column: a top level of 1000 gives an upper
        // limit of 1.25.
        py::object upper = kit::steal(PyNumber_Add(per_thousand(kTop.of(py::object(layers[py::int_(0)]))).ptr(),
                                                   py::float_(0.25).ptr()));
        for (py::handle layer : layers) {
          py::object soil = kSoil.of(layer);
          // Bars are centred on their x position, so 0.5 with width 1 fills exactly the range from
          // 0 to 1 set as x limits below.
          axes.attr("bar")(0.5, per_thousand(kThickness.of(layer)), py::arg("width") = 1,
                           py::arg("bottom") = per_thousand(kBottom.of(layer)),
                           py::arg("color") = kHex.of(kColor.of(soil)), py::arg("label") = kName.of(soil),
                           py::arg("edgecolor") = "none");
        }
        axes.attr("set_xticklabels")(py::list());
        axes.attr("set_xlim")(0, 1);
        axes.attr("set_xticks")(new_list(py::make_tuple(0, 1)));
        axes.attr("set_xlabel")("Soil Layout");
        axes.attr("set_ylim")(lower, upper);
        // The stop value is excluded from the ticks, hence the added 1. With limits -5 and 1.25
        // the stop is 2.25, rounded to 2, and the ticks run from -5 to 1; without it they would
        // end at 0.
        axes.attr("set_yticks")(rounded_ticks(lower, kit::steal(PyNumber_Add(upper.ptr(), py::int_(1).ptr())), 1.0));
        axes.attr("yaxis").attr("tick_right")();
        return py::object();
      },
      "Draws the layout into the matplotlib axes as one column of bars from its last layer's bottom "
      "to its first layer's top, coloured and labelled by soil; levels are divided by 1000.");
}

}  // namespace hadrel::geo
