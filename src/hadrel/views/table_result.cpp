// The result of a table view: rows written by the app, or a pandas frame or
// styled frame converted to rows and headers when the result is made.
#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

// Turns what the app passes as table data into seven attributes on the result, and builds the
// serializable sub-result from them on demand. The constructor passes the data through content_of,
// which leaves sequences alone and replaces a pandas frame or Styler with rows and headers, so
// later steps need not know about pandas. Rows, cells and header counts are not checked here; that
// happens when the sub-result is serialized.
const kit::ModuleName kSequence("typing", "Sequence");
const kit::ModuleName kDataFrame("pandas", "DataFrame"), kStyler("pandas.io.formats.style", "Styler");

// The class `cls` names, or null when its module cannot be imported.
py::object optional_class(const kit::ModuleName& cls) {
  // The lookup runs on each call, and a null result means "not available", so callers must test it
  // before using it in isinstance.
  try {
    return cls.get();
  } catch (py::error_already_set& error) {
    // Only import failures count as absence; any other error raised while loading the module still
    // reaches the app.
    if (!error.matches(PyExc_ImportError)) throw;
    return py::object();
  }
}

struct Content {
  // Owned references; either header member may be None, meaning that no headers were given or
  // derived.
  py::object data, column_headers, row_headers;
};

// A frame or styled frame becomes rows, with headers from its labels where none were given.
Content content_of(py::handle self, py::handle data, py::handle column_headers, py::handle row_headers) {
  Content content{py::reinterpret_borrow<py::object>(data), py::reinterpret_borrow<py::object>(column_headers),
                  py::reinterpret_borrow<py::object>(row_headers)};
  // Testing for a sequence first means that plain lists and tuples never cause a pandas lookup.
  if (py::isinstance(data, kSequence.get())) return content;
  py::object frame_class = optional_class(kDataFrame);
  // Looked up apart from the frame class because pandas' style module also needs jinja2; without
  // it, plain frames still convert.
  py::object styler_class = optional_class(kStyler);
  if (styler_class && py::isinstance(data, styler_class)) {
    // Called through self, so a subclass that overrides the static method is respected; the result
    // must unpack into exactly three parts.
    py::tuple converted = kit::unpack(self.attr("_convert_from_pandas_styler")(data), 3);
    content.data = converted[0];
    // Only None counts as not given: an empty list is kept and the frame's labels are not used.
    // Each axis is decided separately.
    if (is_none(column_headers)) content.column_headers = converted[1];
    if (is_none(row_headers)) content.row_headers = converted[2];
  } else if (frame_class && py::isinstance(data, frame_class)) {
    content.data = frame_rows(data);
    if (is_none(column_headers)) content.column_headers = frame_labels(data.attr("columns"));
    if (is_none(row_headers)) content.row_headers = frame_labels(data.attr("index"));
  }
  // Data that is neither a sequence, a frame nor a Styler arrives here unchanged and raises no
  // error at this point.
  return content;
}

}  // namespace

void table_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__",
              "(self, data: Union[Sequence[Sequence[Union[TableCellValue, TableCell]]], 'pd.DataFrame', "
              "'Styler'], *, column_headers: Optional[Sequence[Union[str, TableHeader]]] = None, "
              "row_headers: Optional[Sequence[Union[str, TableHeader]]] = None, "
              "enable_sorting_and_filtering: Optional[bool] = None, enable_column_autosizing: bool = False, "
              "show_index: bool = True, index_header: Optional[TableHeader] = None)",
              [](const kit::Args& args) {
                // The names bind by position, so their order must follow the signature above:
                // self, then its seven parameters.
                auto [self, data, column_headers, row_headers, sorting, autosizing, show_index, index_header] =
                    args.take<8>();
                init_view_result("TableResult", self);
                // Tested before any conversion, and strictly: 1 or None is rejected too. The other
                // options are stored as given.
                if (!PyBool_Check(autosizing.ptr()))
                  kit::raise(PyExc_TypeError, "enable_column_autosizing must be a bool");
                Content content = content_of(self, data, column_headers, row_headers);
                // Looks at the headers after conversion, so those taken from a frame's labels
                // count as well as those passed in.
                if (!kit::truthy(show_index) && (!is_none(content.column_headers) || !is_none(content.row_headers)))
                  kit::warn("show_index=False does not hide provided row_headers/column_headers; it only suppresses "
                            "the auto-generated index on axes without headers.",
                            PyExc_UserWarning, 2);
                // For sequence input this is the app's own object, not a copy, so later changes to
                // its rows show up when the table is serialized.
                self.attr("data") = content.data;
                self.attr("column_headers") = content.column_headers;
                self.attr("row_headers") = content.row_headers;
                self.attr("enable_sorting_and_filtering") = sorting;
                self.attr("enable_column_autosizing") = autosizing;
                self.attr("show_index") = show_index;
                self.attr("index_header") = index_header;
                return py::object();
              },
              "data: the rows, each a sequence of values (text, number, boolean, date, date-time or None) and "
              "TableCell objects; or a pandas DataFrame, or a Styler whose cell colours, bold or italic text and "
              "shared alignments are kept. A frame's labels give the headers that are not given.\n"
              "column_headers, row_headers: titles or TableHeader objects, one per column or row.\n"
              "enable_sorting_and_filtering: None: on when each column holds values of one kind; True: required, "
              "so a column that mixes kinds is an error; False: off.\n"
              "enable_column_autosizing: fit the columns to their content.\n"
              "show_index: show the generated index on an axis without headers.\n"
              "index_header: sizes the index column; only its width, flex, min_width and max_width are used.")
      .static_method(
          "_convert_from_pandas_styler",
          "(styler: 'Styler') -> Tuple[List[List[TableCellValue]], List[TableHeader], List[TableHeader]]",
          [](const kit::Args& args) -> py::object { return convert_from_pandas_styler(args[0]); },
          "The rows, column headers and row headers of a styled frame.")
      .property(
          "_sub_results",
          [](const kit::Args& args) {
            py::handle self = args[0];
            // A new sub-result is made on each access from the attributes' current values. The
            // arguments are positional and must keep the order of _TableSubResult's constructor,
            // which assigns them to attributes by index.
            return list_of({name("_TableSubResult")(kData.of(self), kColumnHeaders.of(self), kRowHeaders.of(self),
                                                    kSortingAndFiltering.of(self), kColumnAutosizing.of(self),
                                                    kShowIndex.of(self), kIndexHeader.of(self))});
          },
          nullptr, "The table sub-result.", "(self) -> List[_SubResult]");
}

}  // namespace hadrel::views
