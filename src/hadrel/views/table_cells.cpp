// Table cells and headers: a styled value of a table view, and the header of
// a row or column with its alignment, decimals and column sizing.
#include <initializer_list>
#include <string>

#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

// The style has two names because the cell keeps it in `_text_style` but writes it as
// "text_style"; the colours use one name for both the attribute and the JSON key.
const kit::InternedName kTextColor("text_color"), kBackgroundColor("background_color"),
    kTextStyle("text_style"), kTextStyleAttribute("_text_style"), kIsoformat("isoformat");
const kit::InternedName kDataType("data_type"), kAlign("align"),
    kNumDecimals("num_decimals"), kAlignAttribute("_align"),
    kNumDecimalsAttribute("_num_decimals"), kDimensionAttrs("_dimension_attrs"),
    kTYPE("_TYPE"), kALIGN("_ALIGN");

// The date class itself: a C-level type check needs the type, whatever a test
// puts in place of datetime.date.
kit::ModuleObject kDateType("datetime", "date");
const kit::ModuleName kMd5("hashlib", "md5");

// Accepts subclasses, and datetime is a subclass of date, so date-time values pass as well. A bare
// time does not.
bool is_date(py::handle value) {
  return PyObject_TypeCheck(value.ptr(), reinterpret_cast<PyTypeObject*>(kDateType.ptr()));
}

// int, not bool
bool is_integer(py::handle value) { return PyLong_Check(value.ptr()) && !PyBool_Check(value.ptr()); }

// The classes as declared, and the members of each whose replacement a table
// must notice.
struct Declared {
  // Held as the object itself, because the later test is one of identity.
  kit::ModuleObject cls;
  kit::ModuleObject members;  // dict: member name to the object declared
};

// Filled by `remember` at the end of each class's definition and read by `as_declared`; they must
// not be consulted before define_table_cells has run.
Declared declared_cell, declared_header;

// Each name must be in the class's own __dict__, not just inherited, since `remember` reads it
// from there and raises on a missing one. A new method that affects how a cell is serialized
// belongs in this list too.
constexpr std::initializer_list<const char*> kCellMembers = {"__init__", "_get_inferred_type", "_serialize"};
constexpr std::initializer_list<const char*> kHeaderMembers = {"__init__", "_serialize", "_serialize_dimensions",
                                                               "_conflicting_props", "_dimension_attrs"};

void remember(Declared& declared, py::handle cls, std::initializer_list<const char*> members) {
  // A class's __dict__ is a read-only proxy. The conversion to py::dict copies it into a real
  // dict, and members read from it are the raw objects, without the binding that attribute access
  // would apply, so their identity can be compared later.
  py::dict own = cls.attr("__dict__");
  py::dict kept;
  for (const char* member : members) kept[member] = own[member];
  declared.cls.keep(cls);
  declared.members.keep(kept);
}

// Two things can differ: the module name may now be bound to another class, or the same class may
// have had a watched member replaced. The first is tested beforehand because the members of
// another class say nothing about this one.
bool as_declared(const Declared& declared, const char* class_name, std::initializer_list<const char*> members) {
  py::object current = name(class_name);
  if (current.ptr() != declared.cls.ptr()) return false;
  py::dict own = current.attr("__dict__");
  for (const char* member : members) {
    // Gives a borrowed reference, or null when the name is absent, so a deleted member also counts
    // as a change. Comparing pointers does not reveal a dict changed in place;
    // table_headers_as_declared compares contents for that.
    PyObject* now = PyDict_GetItemString(own.ptr(), member);
    if (now != PyDict_GetItemString(declared.members.ptr(), member)) return false;
  }
  return true;
}

// The class tables as declared; a table that finds them changed handles its headers as objects.
py::dict conflicting_props() {
  // A new dict at each call: one becomes the class attribute, others serve as the expected value.
  // Sharing a single dict would let a change in place alter both sides of the comparison.
  return kit::dict({{"num_decimals", py::str("_num_decimals")}, {"align", py::str("_align")}});
}

// Maps the public JSON name to the attribute that __init__ sets, and _serialize_dimensions walks
// it. A further sizing property needs an entry here and its attribute set in __init__, or reading
// it raises.
py::dict dimension_attrs() {
  return kit::dict({{"width", py::str("_width")},
                    {"flex", py::str("_flex")},
                    {"min_width", py::str("_min_width")},
                    {"max_width", py::str("_max_width")}});
}

// The MD5 digest of `text` in hexadecimal: a stable identifier, not a safeguard.
py::object md5_hex(const std::string& text) {
  // The flag tells hashlib that the digest is not used for security, which keeps MD5 available on
  // Python installations that restrict it.
  return kMd5.get()(py::bytes(text), py::arg("usedforsecurity") = false).attr("hexdigest")();
}

// None means not set and passes. The type is tested before the value, so 100.0 and True raise
// TypeError, while 0 raises ValueError and 1 is the smallest width accepted.
void check_width(const char* name, py::handle value) {
  if (is_none(value)) return;
  if (!is_integer(value)) kit::raise(PyExc_TypeError, std::string(name) + " must be an integer");
  if (compare(value, Py_LE, py::int_(0))) kit::raise(PyExc_ValueError, std::string(name) + " must be > 0");
}

}  // namespace

// Reads the five members once, so that a caller with many values can reuse them without an
// attribute lookup per value.
TableTypes TableTypes::load() {
  py::object type = name("TableHeader").attr("_TYPE");
  return {type.attr("STRING"), type.attr("NUMBER"), type.attr("BOOLEAN"), type.attr("DATE"), type.attr("MIXED")};
}

// Returns a borrowed pointer to one of the members in `types`, or null for None, which has no type
// and sets no exception. MIXED is not a possible result, since a single value has one type.
PyObject* inferred_type(py::handle value, const TableTypes& types) {
  PyObject* raw = value.ptr();
  if (raw == Py_None) return nullptr;
  // Has to precede the number test: bool derives from int, so True would otherwise come out as a
  // number.
  if (PyBool_Check(raw)) return types.boolean.ptr();
  if (PyUnicode_Check(raw)) return types.string.ptr();
  if (PyLong_Check(raw) || PyFloat_Check(raw)) return types.number.ptr();
  if (is_date(value)) return types.date.ptr();
  kit::raise(PyExc_ValueError,
             "value " + kit::repr(value) + " is of unsupported type " + kit::str(py::type::of(value)));
}

// Text, numbers, booleans and None go in unchanged; the type is not checked here, so a value that
// inferred_type would refuse is not stopped by this function.
py::dict cell_value_json(py::handle value) {
  py::object written = py::reinterpret_borrow<py::object>(value);
  // Called on the value itself, so a date gives the day alone and a date-time includes its time.
  if (is_date(value)) written = kit::steal(PyObject_CallMethodNoArgs(value.ptr(), kIsoformat.text()));
  py::dict serialized;
  kit::set_item(serialized, kValue, written);
  return serialized;
}

// Writes the optional entries just when they are set, so an untitled header without settings gives
// little more than its data type. `dimensions` must already be a dict of public names, and
// `column_index` is None for a header that needs no id.
py::dict header_json(const HeaderFields& header, py::handle column_index, py::handle mixed, py::handle dimensions) {
  py::dict serialized;
  // A header without a data type yet is written as `mixed`. The handle owns nothing; it relies on
  // `header` and `mixed` living through the call.
  py::handle data_type = kit::truthy(header.data_type) ? py::handle(header.data_type) : mixed;
  kit::set_item(serialized, kDataType, data_type.attr("value"));
  // Tested against None and not by truthiness, because index 0 is the first column and needs its
  // id too.
  if (!is_none(column_index)) {
    std::string title = kit::truthy(header.title) ? kit::encoded(header.title) : std::string();
    // Index and title are hashed together: for index 2 and title "Cost", the input is the encoded
    // 2 followed by the encoded "Cost". Equal titles at different positions therefore hash
    // different input, and the id stays the same between serializations until the column is moved
    // or retitled.
    kit::set_item(serialized, kId, md5_hex(kit::encoded(column_index) + title));
  }
  if (kit::truthy(header.title)) kit::set_item(serialized, kTitle, header.title);
  if (kit::truthy(header.align)) kit::set_item(serialized, kAlign, header.align);
  // Zero decimals is a setting in its own right, so this tests for None where the title and
  // alignment are tested by truthiness.
  if (!is_none(header.num_decimals)) kit::set_item(serialized, kNumDecimals, header.num_decimals);
  // Merged last, so an entry of `dimensions` would win over one of the same name written above.
  if (PyDict_Update(serialized.ptr(), dimensions.ptr()) != 0) throw py::error_already_set();
  return serialized;
}

bool table_cells_as_declared() { return as_declared(declared_cell, "TableCell", kCellMembers); }

bool table_headers_as_declared() {
  if (!as_declared(declared_header, "TableHeader", kHeaderMembers)) return false;
  py::object header = name("TableHeader");
  // The identity test above misses a dict that was edited in place, so both tables are also
  // compared by content. The order of their entries does not matter to the comparison.
  return py::object(header.attr("_conflicting_props")).equal(conflicting_props()) &&
         py::object(header.attr("_dimension_attrs")).equal(dimension_attrs());
}

void define_table_cells(const kit::Module& module) {
  py::object typing = py::module_::import("typing");
  py::object datetime = py::module_::import("datetime");
  module.add("TableCellValue",
             typing.attr("Union")[py::make_tuple(
                 kit::builtin_type(PyUnicode_Type), kit::builtin_type(PyFloat_Type), kit::builtin_type(PyLong_Type),
                 kit::builtin_type(PyBool_Type),
                 datetime.attr("datetime"), datetime.attr("date"), py::none())]);

  // The finished class is kept in a variable because `remember` needs it once its methods are in
  // place.
  py::object cell = kit::ClassBuilder(module, "TableCell")
      .doc("A value of a table view with its text colour, background colour and text style.")
      .method("__init__",
              "(self, value: TableCellValue, *, text_color: Color = None, background_color: Color = None, "
              "text_style: Literal['bold', 'italic'] = None)",
              [](const kit::Args& args) {
                auto [self, value, text_color, background_color, text_style] = args.take<5>();
                // None and the empty text both pass as no style, and _serialize later leaves
                // either of them out.
                if (kit::truthy(text_style) && compare(text_style, Py_NE, py::str("bold")) &&
                    compare(text_style, Py_NE, py::str("italic")))
                  kit::raise(PyExc_ValueError, "text_style must be either 'bold' or 'italic'");
                // Stored without a type check. A value of an unsupported type raises when its type
                // is inferred, not when the cell is made.
                self.attr("value") = value;
                self.attr("text_color") = text_color;
                self.attr("background_color") = background_color;
                self.attr("_text_style") = text_style;
                return py::object();
              },
              "value: the cell's value: text, number, boolean, date, date-time or None.\n"
              "text_color: colour of the text.\n"
              "background_color: colour of the cell background.\n"
              "text_style: 'bold' or 'italic'.")
      .method(
          "_get_inferred_type", "(self) -> Optional[TableHeader._TYPE]",
          [](const kit::Args& args) -> py::object {
            // The pointer is borrowed from a temporary that ends with this statement. The enum
            // class still holds its members, and the next line takes a reference of its own before
            // returning one.
            PyObject* type = inferred_type(kValue.of(args[0]), TableTypes::load());
            return type ? py::reinterpret_borrow<py::object>(type) : py::object(py::none());
          },
          "The data type of the value, a member of TableHeader._TYPE; None for None.")
      .method(
          "_serialize", "(self) -> dict",
          [](const kit::Args& args) {
            py::handle self = args[0];
            py::dict serialized = cell_value_json(kValue.of(self));
            py::object text_color = kTextColor.of(self);
            // The colour object is reduced to its hexadecimal form here. Unset styling adds no
            // key, so an unstyled cell serializes to its value alone.
            if (kit::truthy(text_color)) kit::set_item(serialized, kTextColor, kHex.of(text_color));
            py::object background_color = kBackgroundColor.of(self);
            if (kit::truthy(background_color)) kit::set_item(serialized, kBackgroundColor, kHex.of(background_color));
            py::object text_style = kTextStyleAttribute.of(self);
            if (kit::truthy(text_style)) kit::set_item(serialized, kTextStyle, text_style);
            return serialized;
          },
          "The cell's JSON; a date or date-time value as its ISO 8601 text.")
      .build();
  // Done directly after the class is built, while its members are certain to be the declared ones.
  remember(declared_cell, cell, kCellMembers);

  // Both enums are made before TableHeader, which takes them as class attributes, and are given
  // its name as their qualifier.
  py::object type_enum = kit::make_enum(module, "_TYPE", kit::EnumKind::Plain,
                                        {{"STRING", py::str("string")},
                                         {"NUMBER", py::str("number")},
                                         {"BOOLEAN", py::str("boolean")},
                                         {"DATE", py::str("date")},
                                         {"MIXED", py::str("mixed")}},
                                        "Data type of a table column.", "TableHeader");
  py::object align_enum = kit::make_enum(
      module, "_ALIGN", kit::EnumKind::Plain,
      {{"CENTER", py::str("center")}, {"LEFT", py::str("left")}, {"RIGHT", py::str("right")}},
      "Alignment of the values of a row or column.", "TableHeader");

  py::object header = kit::ClassBuilder(module, "TableHeader")
      .doc("The header of a table row or column: a title, the alignment and decimals of its values and, for a "
           "column, a fixed width or a share of the width with minimum and maximum widths.")
      .attr("_TYPE", type_enum)
      .attr("_ALIGN", align_enum)
      .attr("_conflicting_props", conflicting_props())
      .attr("_dimension_attrs", dimension_attrs())
      .method("__init__",
              "(self, title: str, *, align: Literal['center', 'left', 'right'] = None, num_decimals: int = None, "
              "width: int = None, flex: float = None, min_width: int = None, max_width: int = None)",
              [](const kit::Args& args) {
                auto [self, title, align, num_decimals, width, flex, min_width, max_width] = args.take<8>();
                self.attr("title") = title;
                // The constructor has no argument for the data type. As long as nothing else sets
                // it, the header is serialized with the type MIXED.
                self.attr("_data_type") = py::none();
                if (!is_none(num_decimals) && compare(num_decimals, Py_LT, py::int_(0)))
                  kit::raise(PyExc_ValueError, "num_decimals must be > 0");
                self.attr("_num_decimals") = num_decimals;
                py::object alignment = py::none();
                if (kit::truthy(align)) {
                  try {
                    // Calling the enum looks a member up by value, so "left" finds LEFT and its
                    // value "left" is stored. The enum is thus the one list of accepted
                    // alignments.
                    alignment = kALIGN.of(self)(align).attr("value");
                  } catch (py::error_already_set& error) {
                    // The enum reports an unknown value as ValueError, which is replaced by a
                    // message naming the choices. Errors of other types go on unchanged.
                    if (!error.matches(PyExc_ValueError)) throw;
                    kit::raise_from_none(PyExc_ValueError, "align must be 'center', 'left' or 'right'", error);
                  }
                }
                self.attr("_align") = alignment;
                // A fixed width and a share of the width contradict each other. Minimum and
                // maximum widths may accompany either one.
                if (!is_none(width) && !is_none(flex))
                  kit::raise(PyExc_ValueError, "Cannot provide both width and flex");
                check_width("width", width);
                check_width("min_width", min_width);
                check_width("max_width", max_width);
                if (!is_none(flex)) {
                  // bool is refused explicitly, because the integer test would accept True as a
                  // share of 1.
                  if (PyBool_Check(flex.ptr()) || (!PyLong_Check(flex.ptr()) && !PyFloat_Check(flex.ptr())))
                    kit::raise(PyExc_TypeError, "flex must be a number");
                  // A NaN or infinite share would pass the comparison and make the JSON invalid.
                  if (compare(flex, Py_LE, py::int_(0)) || is_non_finite(flex))
                    kit::raise(PyExc_ValueError, "flex must be > 0");
                }
                // Both values are known to be integers or None by now, so the comparison is well
                // defined. Equal limits are allowed: 100 and 100 pass, 200 and 100 raise.
                if (!is_none(min_width) && !is_none(max_width) && compare(min_width, Py_GT, max_width))
                  kit::raise(PyExc_ValueError, "min_width cannot be greater than max_width");
                self.attr("_width") = width;
                self.attr("_flex") = flex;
                self.attr("_min_width") = min_width;
                self.attr("_max_width") = max_width;
                return py::object();
              },
              "title: title shown in the header.\n"
              "align: 'center', 'left' or 'right'.\n"
              "num_decimals: decimals shown for the numeric values.\n"
              "width: fixed column width in pixels; excludes flex.\n"
              "flex: share of the width, as a ratio to the other columns that use flex; excludes width.\n"
              "min_width, max_width: minimum and maximum column width in pixels.")
      .method(
          "_serialize", "(self, *, column_index: Optional[int]) -> dict",
          [](const kit::Args& args) {
            auto [self, column_index] = args.take<2>();
            // Collects what header_json needs in a plain struct, so that function works from
            // fields and does not depend on a header object.
            HeaderFields fields{kTitle.of(self), kDataTypeAttribute.of(self), kAlignAttribute.of(self),
                                kNumDecimalsAttribute.of(self)};
            // Called through the instance, so a subclass that overrides the method decides its own
            // sizing entries.
            py::object dimensions = kit::steal(PyObject_CallMethodNoArgs(self.ptr(), kSerializeDimensions.text()));
            return header_json(fields, column_index, kTYPE.of(self).attr("MIXED"), dimensions);
          },
          "The header's JSON; `column_index`, the column's position, gives it a stable \"id\" (None leaves it "
          "out).")
      .method(
          "_serialize_dimensions", "(self) -> dict",
          [](const kit::Args& args) {
            py::handle self = args[0];
            py::dict dimensions;
            // The mapping is read through the instance and can thus be replaced on the class. With
            // width=120 and nothing else set, the result is {"width": 120}, as the other three
            // attributes are None and skipped.
            for (const auto& [public_name, attribute] : kit::held_items(kDimensionAttrs.of(self))) {
              py::object value = self.attr(attribute);
              if (!is_none(value)) dimensions[public_name] = value;
            }
            return dimensions;
          },
          "The column sizing properties that are set, under their public names.")
      .build();
  // Includes the two class tables, so replacing either one is noticed as well as replacing a
  // method.
  remember(declared_header, header, kHeaderMembers);
}

}  // namespace hadrel::views
