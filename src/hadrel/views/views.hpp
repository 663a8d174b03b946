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
#include <string_view>

#include "kit/kit.hpp"
#include "kit/module_state.hpp"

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

// Attribute and key names that several files of the module read.
inline const kit::InternedName kColor("color"), kColorAttribute("_color"),
    kColumnAutosizing("enable_column_autosizing"), kColumnHeaders("column_headers"), kCoordinates("coordinates"),
    kData("data"), kDataTypeAttribute("_data_type"), kDescription("description"),
    kDescriptionAttribute("_description"), kGeojsonAttribute("_geojson"), kGeometry("geometry"), kHex("hex"),
    kHtml("html"), kId("id"), kIndexHeader("index_header"), kKey("key"), kLabel("label"), kLabelAttribute("_label"),
    kLabels("labels"), kLat("lat"), kLon("lon"), kPoints("_points"), kPolygon("Polygon"), kPrefix("prefix"),
    kRowHeaders("row_headers"), kSerialize("_serialize"), kSerializeDimensions("_serialize_dimensions"),
    kShowIndex("show_index"), kSortingAndFiltering("enable_sorting_and_filtering"), kSourceAttribute("_source"),
    kSuffix("suffix"), kText("text"), kTextAttribute("_text"), kTitle("title"), kType("type"), kUrl("url"),
    kValue("value"), kValuePathAttribute("_value_path");
inline const kit::ModuleName kStringIO("io", "StringIO");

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

// ---- Table cells and headers (table_cells.cpp) -----------------------------------------------

// The members of TableHeader._TYPE, read once for a run of cells.
struct TableTypes {
  py::object string, number, boolean, date, mixed;
  static TableTypes load();
};

// The data type of a cell value, one of `types`, or null for None; ValueError
// for a value of any other kind.
PyObject* inferred_type(py::handle value, const TableTypes& types);

// {"value": value}, a date or date-time as its ISO 8601 text.
py::dict cell_value_json(py::handle value);

// What a header's JSON is made of.
struct HeaderFields {
  py::object title, data_type, align, num_decimals;
};

// A header's JSON: "data_type" (`mixed` when unset), "id" when `column_index`
// is not None, "title", "align" and "num_decimals" where set, then the entries
// of `dimensions`.
py::dict header_json(const HeaderFields& header, py::handle column_index, py::handle mixed, py::handle dimensions);

// Whether the module's TableCell and TableHeader are still the classes as
// declared, with their own members and tables: a table can then handle plain
// values and headers of exactly that class without making objects for them.
bool table_cells_as_declared();
bool table_headers_as_declared();

// ---- View results (view_results.cpp and one file per kind) ------------------------------------

// Adds the members of one result class to its builder; view_results.cpp
// declares the classes in order and hands each builder to its kind's file.
using Members = void (*)(kit::ClassBuilder&);

void data_sub_result(kit::ClassBuilder& builder);             // data_result.cpp
void data_result(kit::ClassBuilder& builder);
void geometry_sub_result(kit::ClassBuilder& builder);         // geometry_result.cpp
void geometry_result(kit::ClassBuilder& builder);
void geometry_and_data_result(kit::ClassBuilder& builder);
void image_sub_result(kit::ClassBuilder& builder);            // image_result.cpp
void image_result(kit::ClassBuilder& builder);
void image_and_data_result(kit::ClassBuilder& builder);
void geojson_sub_result(kit::ClassBuilder& builder);          // geojson_result.cpp
void geojson_result(kit::ClassBuilder& builder);
void geojson_and_data_result(kit::ClassBuilder& builder);
void map_result(kit::ClassBuilder& builder);                  // map_result.cpp
void map_and_data_result(kit::ClassBuilder& builder);
void web_sub_result(kit::ClassBuilder& builder);              // web_result.cpp
void web_result(kit::ClassBuilder& builder);
void web_and_data_result(kit::ClassBuilder& builder);
void plotly_sub_result(kit::ClassBuilder& builder);           // plotly_result.cpp
void plotly_result(kit::ClassBuilder& builder);
void plotly_and_data_result(kit::ClassBuilder& builder);
void pdf_sub_result(kit::ClassBuilder& builder);              // pdf_result.cpp
void pdf_result(kit::ClassBuilder& builder);
void ifc_sub_result(kit::ClassBuilder& builder);              // ifc_result.cpp
void ifc_result(kit::ClassBuilder& builder);
void ifc_and_data_result(kit::ClassBuilder& builder);
void table_sub_result(kit::ClassBuilder& builder);            // table_sub_result.cpp
void table_result(kit::ClassBuilder& builder);                // table_result.cpp
void autodesk_result(kit::ClassBuilder& builder);             // autodesk_result.cpp

// _ViewResult.__init__(self, version=1) through the base of `result_class`, as
// `super().__init__(version=1)` in that class's constructor.
void init_view_result(const char* result_class, py::handle self);

// A new list of the given objects, in order.
py::list list_of(std::initializer_list<py::handle> items);

// _DataSubResult(data)
py::object data_sub_result_of(py::handle data);

// Uploads the content of `file` (a File or FileResource) as a temporary file
// of the running job's platform: opened with open_binary() for the upload and
// closed after it, also on failure. `view_type` null: none is passed. Returns
// the temporary download URL.
py::object upload_temporary_file(py::handle file, const char* file_name, const char* view_type);

// cls(File.from_path(file_path)) with the file as `keyword`, or by position when null.
py::object from_path(py::handle cls, py::handle file_path, const char* keyword);

// Whether text starts as an SVG document does: an optional XML declaration,
// any comments, then an svg start tag or SVG document type (svg_sniffing.cpp).
bool looks_like_svg(std::string_view text);

// ---- pandas frames (styled_table.cpp) ---------------------------------------------------------

// The frame's values as a list of row lists, NaN turned into None.
py::list frame_rows(py::handle frame);

// The texts of a frame's row or column labels: text as it is, others as str() writes them.
py::list frame_labels(py::handle labels);

// The table of a styled frame: rows, column headers, row headers.
py::tuple convert_from_pandas_styler(py::handle styler);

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

// The constructor documentation of an area: `own` for its own parameters,
// then its style keywords and the feature's keywords.
std::string area_doc(const char* own);

// [point.lon, point.lat]: a GeoJSON position, longitude read first.
py::list position(py::handle point);

// The style properties of a line (`filled` false) or an area: {"stroke": hex,
// "fill": hex (areas only), then the module's _geojson_style_properties of the
// feature's stored style values}.
py::dict stroke_and_fill(py::handle self, bool filled);

}  // namespace hadrel::views
