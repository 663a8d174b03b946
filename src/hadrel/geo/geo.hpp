// hadrel.geo: the soil model, CPT data and its classification, and their charts.
//
// Each define_* function declares one run of the module's classes; module.cpp
// calls them in the module's declaration order. Class bodies read module names
// at call time, never through C++ statics, so that an app's subclass or a
// test's patch wins.
#pragma once

#include <functional>

#include "kit/kit.hpp"

namespace hadrel::geo {

// ---- The declarations, in order -------------------------------------------------------
void define_classification_methods(const kit::Module& module);  // _ClassificationMethod ... NormalizedSoil...Method
void define_qualification_table_plot(const kit::Module& module);  // _QualificationTablePlot
void define_gef_file(const kit::Module& module);                  // GEFFile
void define_gef_data(const kit::Module& module);                  // GEFData
void define_soil(const kit::Module& module);                      // Soil, UndefinedSoil
void define_piezo_line(const kit::Module& module);                // PiezoLine
void define_soil_layer(const kit::Module& module);                // SoilLayer
void define_soil_layout(const kit::Module& module);               // SoilLayout
void define_positional_soil_layout(const kit::Module& module);    // PositionalSoilLayout
void define_thin_layer_block(const kit::Module& module);          // _get_replacement_dict_from_soil_layer_block
void define_cpt_figure(const kit::Module& module);                // gef_visualization
void define_soil_layer_2d(const kit::Module& module);             // SoilLayer2D
void define_soil_layout_2d(const kit::Module& module);            // SoilLayout2D
void define_check_soil_layouts(const kit::Module& module);        // _check_soil_layouts
void define_combine_loops(const kit::Module& module);             // _loop_through_bottom_layout, ..._top_layout
void define_extension(const kit::Module& module);                 // _follow_..._profile, _follow_old_layer_profiles

// Members of SoilLayout that live in files of their own, added in class-body order.
void add_layout_chart(kit::ClassBuilder& layout);      // get_visualization
void add_layer_merge(kit::ClassBuilder& layout);       // update_layers, _update_bottom_depth, _merge_...
void add_thin_layer_filter(kit::ClassBuilder& layout); // filter_layers_on_thickness

// update_soil_properties and update_properties of the 1-D and the 2-D layer.
void add_property_updates(kit::ClassBuilder& layer);

// {"layers": the serialize() mapping of each of the layout's layers, in order}
py::dict serialized_layers(py::handle layout);

// Members of SoilLayer2D and SoilLayout2D that live in files of their own.
void add_layer_view(kit::ClassBuilder& layer);        // visualize_geometry
void add_layouts_from_1d(kit::ClassBuilder& layout);  // from_positional_soil_layouts, from_single_soil_layout
void add_combine(kit::ClassBuilder& layout);          // combine_soil_layouts_2d
void add_layout_view(kit::ClassBuilder& layout);      // visualize_geometry
void add_combine_pair(kit::ClassBuilder& layout);     // _combine_top_bottom_layouts
void add_split(kit::ClassBuilder& layout);            // split, _split_into_top_and_bottom

// Members of GEFData that live in files of their own.
void add_cpt_charts(kit::ClassBuilder& gef_data);  // get_cone_visualization, get_resistance_visualization,
                                                   // get_plotted_denotation_large_qc_values

// ---- Shared by the files of the module ----------------------------------------------------

inline constexpr char kModuleName[] = "hadrel.geo";

// Attribute and key names that several files of the module read.
inline const kit::InternedName kBottom("bottom_of_layer"), kBottomProfile("bottom_profile"),
    kClassificationData("classification_data"), kColor("color"), kElevation("elevation"), kEndPoint("end_point"),
    kFindOverlaps("find_overlaps"), kHeaders("headers"), kIsEqualTo("is_equal_to"), kLayers("layers"),
    kLeft("left_boundary"), kMeasurementData("measurement_data"), kName("name"), kOnPolyline("point_is_on_polyline"),
    kPiezoBottom("piezo_line_bottom"), kPiezoTop("piezo_line_top"), kPoints("points"), kProperties("properties"),
    kQc("qc"), kQualificationTable("qualification_table"), kRf("Rf"), kRight("right_boundary"), kSoil("soil"),
    kStartPoint("start_point"), kThickness("thickness"), kTop("top_of_layer"), kTopProfile("top_profile"), kX("x"),
    kY("y");

// The SDK's tolerances of nearly equal values, read from hadrel.core at each call.
inline const kit::ModuleName kRelativeTolerance("hadrel.core", "ISCLOSE_RTOL"),
    kAbsoluteTolerance("hadrel.core", "ISCLOSE_ATOL");

// The module's attribute `attribute`, looked up now (its own names and those it imported).
py::object name(const char* attribute);

// value is None
inline bool is_none(py::handle value) { return value.ptr() == Py_None; }

// value is True (the object itself, not a truthy value)
inline bool is_true(py::handle value) { return value.ptr() == Py_True; }

// mapping[key], with the mapping's own KeyError.
py::object item(py::handle mapping, const kit::InternedName& key);

// list(iterable): always a new list.
py::list new_list(py::handle iterable);

// A new list of SoilLayer.from_dict of each element, in order.
py::list layers_from_dicts(py::handle layer_dicts);

// munchify(value) and unmunchify(value), read from the module at each call.
py::object munchify(py::handle value);
py::object unmunchify(py::handle value);

// The attribute-accessible properties made from a mapping: munchify of it, or
// of an empty mapping for None.
py::object properties_from(py::handle properties);

// pyplot, read from the module at each call.
py::object pyplot();

// draw(figure) for a new pyplot figure made with the keywords given, which
// is closed afterwards, also when drawing fails.
py::object with_figure(py::kwargs figure_options, const std::function<py::object(py::handle figure)>& draw);

// numpy.arange(numpy.round(start), numpy.round(stop), step): the ticks of a
// depth axis, rounding halves to the even neighbour as numpy does.
py::object rounded_ticks(py::handle start, py::handle stop, double step);

}  // namespace hadrel::geo
