// The table of a view: rows filled up to one length, plain values made cells,
// headers made or copied, the data type of every column and row inferred, and
// the flag that lets the platform sort and filter columns settled.
//
// Serializing never changes the app's rows, cells or headers: headers are new
// or shallow copies. While the module's TableCell and TableHeader are the
// classes as declared, a plain value and a header of exactly that class are
// handled as their values alone, without making the objects that would behave
// the same; otherwise every cell and header is an object and used through its
// attributes and methods.
#include <algorithm>
#include <string>
#include <vector>

#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

const kit::InternedName kGetInferredType("_get_inferred_type"),
    kColumnIndex("column_index");
const kit::ModuleName kShallowCopy("copy", "copy");

constexpr char kRowSizingWarning[] =
    "width, flex, min_width, and max_width are not supported on row headers and will be ignored; use the "
    "index_header argument to size the index column";

// A header of the table: plain (its fields) or an object.
class Header {
 public:
  static Header plain(py::handle title) {
    Header header;
    header.title_ = py::reinterpret_borrow<py::object>(title);
    return header;
  }

  // A plain copy of a header of exactly the declared class.
  static Header copy_of(py::handle original) {
    Header header;
    header.title_ = kTitle.of(original);
    for (const Field& each : header.fields()) *each.value = original.attr(each.attribute);
    return header;
  }

  static Header of_object(py::object object) {
    Header header;
    header.object_ = std::move(object);
    return header;
  }

  py::object title() const { return object_ ? kTitle.of(object_) : title_; }

  py::object data_type() const { return object_ ? kDataTypeAttribute.of(object_) : data_type_; }

  void set_data_type(py::handle type) {
    if (object_) object_.attr(kDataTypeAttribute.text()) = type;
    else data_type_ = py::reinterpret_borrow<py::object>(type);
  }

  // The attribute of that name ("_align", "_width", ...).
  py::object get(py::handle attribute) {
    if (object_) return object_.attr(attribute);
    return *field(attribute);
  }

  void set(py::handle attribute, py::handle value) {
    if (object_) object_.attr(attribute) = value;
    else *field(attribute) = py::reinterpret_borrow<py::object>(value);
  }

  py::object json(py::handle column_index, py::handle mixed) {
    if (object_) {
      py::object serialize = object_.attr(kSerialize.text());
      return serialize(py::arg("column_index") = column_index);
    }
    py::dict dimensions;
    for (const Field& each : sizing())
      if (!is_none(*each.value)) dimensions[each.public_name] = *each.value;
    return header_json({title_, data_type_, align_, num_decimals_}, column_index, mixed, dimensions);
  }

 private:
  struct Field {
    const char* attribute;
    const char* public_name;
    py::object* value;
  };

  std::vector<Field> sizing() {
    return {{"_width", "width", &width_},
            {"_flex", "flex", &flex_},
            {"_min_width", "min_width", &min_width_},
            {"_max_width", "max_width", &max_width_}};
  }

  std::vector<Field> fields() {
    std::vector<Field> all = {
        {"_data_type", nullptr, &data_type_}, {"_align", nullptr, &align_}, {"_num_decimals", nullptr, &num_decimals_}};
    for (const Field& each : sizing()) all.push_back(each);
    return all;
  }

  // Plain headers exist only while the class tables name these attributes.
  py::object* field(py::handle attribute) {
    std::string wanted = kit::str(attribute);
    for (const Field& each : fields())
      if (wanted == each.attribute) return each.value;
    kit::raise(PyExc_AttributeError, "'TableHeader' object has no attribute '" + wanted + "'");
  }

  py::object object_;
  py::object title_, data_type_ = py::none(), align_ = py::none(), num_decimals_ = py::none(), width_ = py::none(),
                     flex_ = py::none(), min_width_ = py::none(), max_width_ = py::none();
};

// A cell of the table: a plain value, or a cell object. Both are held by the
// writer, in its copies of the rows or among the objects it made.
struct Cell {
  PyObject* value;  // plain: the value; null for a cell object
  PyObject* cell;   // the cell object, or null
};

// Builtin values that can never be cells.
bool surely_plain(PyObject* item) {
  PyTypeObject* type = Py_TYPE(item);
  return item == Py_None || type == &PyLong_Type || type == &PyFloat_Type || type == &PyUnicode_Type ||
         type == &PyBool_Type;
}

class TableWriter {
 public:
  explicit TableWriter(py::handle self)
      : self_(self),
        sorting_attribute_(kSortingAndFiltering.of(self)),
        cell_class_(name("TableCell")),
        header_class_(name("TableHeader")),
        plain_cells_(table_cells_as_declared()),
        plain_headers_(table_headers_as_declared()),
        types_(TableTypes::load()) {}

  py::dict serialize() {
    py::object flag = is_none(sorting_attribute_) ? py::object(py::bool_(true)) : sorting_attribute_;
    read_rows();
    rows_headers_ = convert_headers(kRowHeaders.of(self_), row_count_);
    column_headers_ = convert_headers(kColumnHeaders.of(self_), column_count_);
    clear_row_sizing();
    check_counts();
    resolve_conflicts();
    if (infer_column_types()) flag = py::bool_(false);
    infer_row_types();

    py::dict payload;
    kit::set_item(payload, kData, cells_json());
    py::list columns, rows;
    for (std::size_t i = 0; i < column_headers_.size(); ++i)
      columns.append(column_headers_[i].json(py::int_(i), types_.mixed));
    for (Header& header : rows_headers_) rows.append(header.json(py::none(), types_.mixed));
    kit::set_item(payload, kColumnHeaders, columns);
    kit::set_item(payload, kRowHeaders, rows);
    kit::set_item(payload, kSortingAndFiltering, flag);
    kit::set_item(payload, kColumnAutosizing, kColumnAutosizing.of(self_));
    kit::set_item(payload, kShowIndex, kShowIndex.of(self_));
    py::object index_header = kIndexHeader.of(self_);
    if (!is_none(index_header)) {
      py::object dimensions = kit::steal(PyObject_CallMethodNoArgs(index_header.ptr(), kSerializeDimensions.text()));
      if (kit::truthy(dimensions)) kit::set_item(payload, kIndexHeader, dimensions);
    }
    return payload;
  }

 private:
  // Rows filled up with None to the longest row's length; plain values kept
  // as they are or, when the cell class was replaced, made cells of it. A
  // table without rows has the columns that its column headers name. Each
  // row is copied: app code that runs later (cells, headers, warnings) may
  // change the app's rows.
  void read_rows() {
    for (py::handle row : kData.of(self_)) {
      py::tuple items = kit::held_sequence(row, "a table row must be a sequence");
      column_count_ = std::max<std::size_t>(column_count_, py::len(row));
      rows_.push_back(std::move(items));
    }
    row_count_ = rows_.size();
    if (rows_.empty()) {
      py::object given = kColumnHeaders.of(self_);
      column_count_ = is_none(given) ? 0 : py::len(given);
    }
    cells_.reserve(row_count_ * column_count_);
    for (const py::tuple& items : rows_) {
      const auto size = static_cast<std::size_t>(PyTuple_GET_SIZE(items.ptr()));
      for (std::size_t i = 0; i < column_count_; ++i)
        cells_.push_back(cell_of(i < size ? PyTuple_GET_ITEM(items.ptr(), static_cast<Py_ssize_t>(i)) : Py_None));
    }
  }

  Cell cell_of(PyObject* item) {
    if (!surely_plain(item) && py::isinstance(item, cell_class_)) return {nullptr, item};
    if (plain_cells_) return {item, nullptr};
    made_.push_back(cell_class_(py::handle(item)));
    return {nullptr, made_.back().ptr()};
  }

  std::vector<Header> convert_headers(py::handle explicit_headers, std::size_t count) {
    std::vector<Header> headers;
    if (is_none(explicit_headers)) {
      for (std::size_t i = 0; i < count; ++i) headers.push_back(new_header(py::str("")));
      return headers;
    }
    for (py::handle item : explicit_headers) {
      if (!py::isinstance(item, header_class_)) headers.push_back(new_header(item));
      else if (plain_headers_ && Py_TYPE(item.ptr()) == reinterpret_cast<PyTypeObject*>(header_class_.ptr()))
        headers.push_back(Header::copy_of(item));
      else headers.push_back(Header::of_object(kShallowCopy.get()(item)));
    }
    return headers;
  }

  Header new_header(py::handle title) {
    return plain_headers_ ? Header::plain(title) : Header::of_object(header_class_(title));
  }

  void clear_row_sizing() {
    py::list sizing = py::dict(header_class_.attr("_dimension_attrs")).attr("values")();
    bool sized = false;
    for (Header& header : rows_headers_)
      for (py::handle attribute : sizing) sized = sized || !is_none(header.get(attribute));
    if (!sized) return;
    kit::warn(kRowSizingWarning);
    for (Header& header : rows_headers_)
      for (py::handle attribute : sizing) header.set(attribute, py::none());
  }

  void check_counts() {
    if (column_headers_.size() != column_count_)
      kit::raise(PyExc_ValueError, std::to_string(column_headers_.size()) + " column headers provided, but data has " +
                                       std::to_string(column_count_) + " columns");
    if (rows_headers_.size() != row_count_)
      kit::raise(PyExc_ValueError, std::to_string(rows_headers_.size()) + " row headers provided, but data has " +
                                       std::to_string(row_count_) + " rows");
  }

  // A row header's styling that differs from a column header's gives way to it.
  void resolve_conflicts() {
    for (const auto& [prop_name, attribute] : kit::held_items(header_class_.attr("_conflicting_props"))) {
      std::vector<py::object> column_values;
      for (Header& column : column_headers_) {
        py::object value = column.get(attribute);
        if (kit::truthy(value)) column_values.push_back(value);
      }
      for (Header& row : rows_headers_) {
        py::object value = row.get(attribute);
        if (!kit::truthy(value)) continue;
        bool conflicting = false;
        for (const py::object& column_value : column_values)
          conflicting = conflicting || compare(column_value, Py_NE, value);
        if (!conflicting) continue;
        std::string prop = kit::str(prop_name);
        kit::warn("Property " + prop + " in row header " + kit::repr(row.title()) + " is conflicting with " + prop +
                  " in one or more column headers. Styling of row header will be ignored");
        row.set(attribute, py::none());
      }
    }
  }

  PyObject* type_of(const Cell& cell) {
    if (!cell.cell) return inferred_type(cell.value, types_);
    py::object type = kit::steal(PyObject_CallMethodNoArgs(cell.cell, kGetInferredType.text()));
    if (is_none(type)) return nullptr;
    made_.push_back(type);
    return type.ptr();
  }

  py::object value_of(const Cell& cell) {
    return cell.cell ? kValue.of(cell.cell) : py::reinterpret_borrow<py::object>(cell.value);
  }

  // Gives `header` the type `type`; whether the header turned mixed.
  bool take_type(Header& header, PyObject* type) {
    py::object current = header.data_type();
    if (is_none(current)) {
      header.set_data_type(type);
      return false;
    }
    if (current.ptr() == type || !compare(current, Py_NE, type)) return false;
    header.set_data_type(types_.mixed);
    return true;
  }

  // Each column takes the type of its first non-empty cell and turns mixed at
  // the first of another type, which sorting and filtering, when asked for,
  // does not allow. Whether some column mixes types.
  bool infer_column_types() {
    bool mixed = false;
    bool required = kit::truthy(sorting_attribute_);
    cell_types_.reserve(cells_.size());
    for (std::size_t i = 0; i < cells_.size(); ++i) {
      PyObject* type = type_of(cells_[i]);
      cell_types_.push_back(type);
      if (!type) continue;
      Header& column = column_headers_[i % column_count_];
      if (required) {
        py::object current = column.data_type();
        if (!is_none(current) && current.ptr() != type && compare(current, Py_NE, type)) {
          py::object value = value_of(cells_[i]);
          kit::raise(PyExc_ValueError,
                     "value " + kit::repr(value) + " is of type " + kit::str(py::type::of(value)) +
                         ", whereas the column is of type " + kit::repr(current.attr("value")) +
                         ". Mixed-type columns are not allowed with enable_sorting_and_filtering=True");
        }
      }
      mixed = take_type(column, type) || mixed;
    }
    return mixed;
  }

  void infer_row_types() {
    for (std::size_t i = 0; i < cell_types_.size(); ++i)
      if (cell_types_[i]) take_type(rows_headers_[i / column_count_], cell_types_[i]);
  }

  py::list cells_json() {
    py::list rows(row_count_);
    for (std::size_t r = 0; r < row_count_; ++r) {
      py::list row(column_count_);
      for (std::size_t c = 0; c < column_count_; ++c) {
        const Cell& cell = cells_[r * column_count_ + c];
        py::object json = cell.cell ? kit::steal(PyObject_CallMethodNoArgs(cell.cell, kSerialize.text()))
                                    : py::object(cell_value_json(cell.value));
        PyList_SET_ITEM(row.ptr(), c, json.release().ptr());
      }
      PyList_SET_ITEM(rows.ptr(), r, row.release().ptr());
    }
    return rows;
  }

  py::handle self_;
  py::object sorting_attribute_, cell_class_, header_class_;
  bool plain_cells_, plain_headers_;
  TableTypes types_;
  std::vector<py::tuple> rows_;
  std::vector<py::object> made_;  // objects the cells and their types refer to, kept alive
  std::size_t row_count_ = 0, column_count_ = 0;
  std::vector<Cell> cells_;
  std::vector<PyObject*> cell_types_;
  std::vector<Header> rows_headers_, column_headers_;
};

}  // namespace

void table_sub_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__",
              "(self, data: Sequence[Sequence[Union[TableCellValue, TableCell]]], "
              "column_headers: Optional[Sequence[Union[str, TableHeader]]], "
              "row_headers: Optional[Sequence[Union[str, TableHeader]]], enable_sorting_and_filtering: Optional[bool], "
              "enable_column_autosizing: bool, show_index: bool, index_header: Optional[TableHeader])",
              [](const kit::Args& args) {
                py::handle self = args[0];
                const kit::InternedName* attributes[] = {&kData, &kColumnHeaders, &kRowHeaders, &kSortingAndFiltering,
                                                         &kColumnAutosizing, &kShowIndex, &kIndexHeader};
                for (std::size_t i = 0; i < 7; ++i)
                  if (PyObject_SetAttr(self.ptr(), attributes[i]->text(), args[i + 1].ptr()) != 0)
                    throw py::error_already_set();
                return py::object();
              })
      .method(
          "_serialize", "(self) -> dict", [](const kit::Args& args) { return TableWriter(args[0]).serialize(); },
          "The table's JSON: cells, column and row headers with their inferred data types, and the view options.")
      .static_method(
          "_deserialize", "(data: dict, *, api: _API, workspace_id: int) -> dict",
          [](const kit::Args& args) { return py::reinterpret_borrow<py::object>(args[0]); },
          "The stored payload, as stored.");
}

}  // namespace hadrel::views
