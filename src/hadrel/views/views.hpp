// hadrel.views: view declarations, the building blocks of view content and
// the view result containers.
//
// Each define_* function declares one run of the module's classes; module.cpp
// calls them in the module's declaration order, in which every class uses only
// what came before it. Class bodies read module names at call time, never
// through C++ statics, so that an app's subclass or a test's patch wins.
#pragma once

#include <initializer_list>
#include <string>

#include "kit/kit.hpp"

namespace hadrel::views {

// ---- The declarations, in order -------------------------------------------------------
void define_frame(const kit::Module& module);              // __all__, logger
void define_data_items(const kit::Module& module);         // DataStatus, DataItem
void define_data_group(const kit::Module& module);         // DataGroup
void define_map_feature(const kit::Module& module);        // MapEntityLink, style checks, MapFeature
void define_map_point(const kit::Module& module);          // MapPoint
void define_map_polylines(const kit::Module& module);      // MapPolyline, MapLine
void define_map_polygon(const kit::Module& module);        // MapPolygon
void define_map_circle(const kit::Module& module);         // MapCircle
void define_map_overlays(const kit::Module& module);       // MapLegend, MapLabel
void define_label(const kit::Module& module);              // Label
void define_table_cells(const kit::Module& module);        // TableCellValue, TableCell, TableHeader
void define_view_results(const kit::Module& module);       // _SubResult ... AutodeskResult
void define_summaries(const kit::Module& module);          // SummaryItem, Summary
void define_view(const kit::Module& module);               // View
void define_view_kinds(const kit::Module& module);         // GeometryView ... TableView
void define_interaction_event(const kit::Module& module);  // InteractionEvent
void define_autodesk_view(const kit::Module& module);      // AutodeskView

// ---- Shared by the files of the module ----------------------------------------------------

inline constexpr char kModuleName[] = "hadrel.views";

// The module's attribute `attribute`, looked up now (its own names and those it imported).
py::object name(const char* attribute);

// value is None
inline bool is_none(py::handle value) { return value.ptr() == Py_None; }

// list(iterable): always a new list (py::list of a list would be that same list).
py::list new_list(py::handle iterable);

// a <op> b as Python evaluates it, e.g. compare(value, Py_LT, zero).
bool compare(py::handle a, int op, py::handle b);

// Whether a value that passed a range check is NaN or an infinity: floats and
// whatever converts to one; integers and values without a float form are finite.
bool is_non_finite(py::handle value);

// `cls(**keywords)` where `keywords` are `fixed` followed by `extra`; a name of
// `extra` that `fixed` holds too is refused as a call with that keyword twice.
py::object call_with_extra_keywords(py::handle cls, std::initializer_list<std::pair<const char*, py::handle>> fixed,
                                    py::handle extra);

// ---- Map features (map_feature.cpp) ----------------------------------------------------------

// The style values of a line or an area, as given to its constructor.
struct Style {
  py::handle fill_opacity;  // null for a line, which has no fill
  py::handle stroke_opacity;
  py::handle stroke_width;
  py::handle dash_size;
  py::handle gap_size;
};

// Checks the style values with the module's validators, in the order fill
// opacity, stroke opacity, stroke width, dash size, gap size; None passes.
void check_style(const Style& style);

// Stores them unchanged, in that order, as _fill_opacity (areas only),
// _stroke_opacity, _stroke_width, _dash_size and _gap_size.
void store_style(py::handle self, const Style& style);

// [point.lon, point.lat]: a GeoJSON position, longitude read first.
py::list position(py::handle point);

// The style properties of a line (`filled` false) or an area: {"stroke": hex,
// "fill": hex (areas only), then the module's _geojson_style_properties of the
// feature's stored style values}.
py::dict stroke_and_fill(py::handle self, bool filled);

}  // namespace hadrel::views
