// DateField and ColorField: inputs whose stored values (a date text, a mapping
// of colour components) differ from the typed values that the app works with,
// so each has a parameter reader and writer.
#include "hadrel/parametrization/field_kind.hpp"

namespace hadrel::parametrization {
namespace {

const kit::ModuleName kDateFormat(kModuleName, "_DATE_FORMAT");

// A constructor that hands everything to Field unchanged.
py::object construct_date_or_color(const kit::Args& args) {
  // The unpacking follows the parameter order of HADREL_DATE_OR_COLOR_SIGNATURE, so a parameter
  // added there needs its place here and in the mapping below.
  auto [self, ui_name, field_name, default_, flex, visible, description] = args.take<7>();
  init_base("Field", self,
            {{"ui_name", ui_name}, {"name", field_name}, {"default", default_}, {"flex", flex}, {"visible", visible},
             {"description", description}});
  return py::object();
}

// The entry of `shape`, whose "default" is the stored default in its stored form.
py::object entry_with_stored_default(const kit::Keys& shape, const kit::Args& args) {
  static const kit::InternedName default_name("_default"), writer("_serialize_param"), default_key("default");
  auto [self, path] = args.take<2>();
  py::dict entry = shape(self, path);
  py::object default_ = default_name.of(self);
  // None stays None, as the writers read attributes that None lacks. Otherwise the writer is
  // looked up on self, so a subclass's own is used: a default Color with components 1, 2 and 3
  // becomes {"r": 1, "g": 2, "b": 3}.
  kit::set_item(entry, default_key, default_.is_none() ? default_ : writer.of(self)(default_));
  return std::move(entry);
}

py::object read_date(const kit::Args& args) {
  py::handle value = args[0];
  if (value.is_none()) return py::none();
  try {
    // strptime gives a datetime, and date() drops its time of day. The format is read at each
    // call, so a rebound _DATE_FORMAT takes effect at once.
    return kDatetime.get().attr("datetime").attr("strptime")(value, kDateFormat.get()).attr("date")();
  } catch (py::error_already_set& error) {
    // Text that is no date reads as no date; a value that is no text is an error.
    if (!error.matches(PyExc_ValueError)) throw;
    return py::none();
  }
}

py::object read_color(const kit::Args& args) {
  py::handle value = args[0];
  // With exactly three entries and "r", "g" and "b" all found below, no other key can be present:
  // a fourth entry "a" fails the size test, and a mapping of "r", "g" and "x" fails at "b". A dict
  // subclass reads as None too.
  if (!PyDict_CheckExact(value.ptr()) || PyDict_GET_SIZE(value.ptr()) != 3) return py::none();
  py::object components[3];
  const char* names[] = {"r", "g", "b"};
  for (int i = 0; i < 3; ++i) {
    PyObject* component = PyDict_GetItemString(value.ptr(), names[i]);
    if (!component) return py::none();
    // PyDict_GetItemString only lends its reference; holding one keeps the component alive should
    // the Color call run Python code that changes the mapping.
    components[i] = py::reinterpret_borrow<py::object>(component);
  }
  try {
    return kColor.get()(components[0], components[1], components[2]);
  } catch (py::error_already_set& error) {
    // KeyboardInterrupt and SystemExit do not derive from Exception, so they pass on instead of
    // reading as an empty colour.
    if (!error.matches(PyExc_Exception)) throw;
    return py::none();
  }
}

// The type name is joined in by literal concatenation, so the argument must itself be a string
// literal.
#define HADREL_DATE_OR_COLOR_SIGNATURE(default_type)                                                         \
  "(self, ui_name: str, name: str = None, *, default: " default_type " = None, flex: int = None, "          \
  "visible: VisibleType = True, description: str = None)"

}  // namespace

// Both kinds share the constructor and the entry builder; they differ in shape, reader and writer.
void define_color_and_date_fields(const kit::Module& module) {
  value_field(module, "ColorField", "color", "A colour input. Its parameter holds a Color, or None when empty.",
              HADREL_DATE_OR_COLOR_SIGNATURE("Color"), kUnaffixedValueParametersDoc, construct_date_or_color,
              [](const kit::Args& args) {
                // Built on the first call and kept. Its null "default" holds the key's place until
                // entry_with_stored_default writes the stored form.
                static const kit::Keys shape{HADREL_ENTRY_HEAD, {"default", kit::From::Null}, {"flex"},
                                             HADREL_ENTRY_TAIL};
                return entry_with_stored_default(shape, args);
              },
              "dict")
      .static_method("_serialize_param", "(value: Color) -> dict",
                     [](const kit::Args& args) {
                       py::handle value = args[0];
                       // Writes exactly the three keys that read_color demands, so a written
                       // colour passes its size and name tests.
                       return kit::dict({{"r", value.attr("r")}, {"g", value.attr("g")}, {"b", value.attr("b")}});
                     },
                     "The stored form of a colour: its components under \"r\", \"g\" and \"b\".")
      .static_method("_deserialize_param", "(value: Optional[dict], **kwargs) -> Optional[Color]", read_color,
                     "The colour of a stored mapping of exactly \"r\", \"g\" and \"b\"; None for anything else, "
                     "including components that make no colour.")
      .build();

  value_field(module, "DateField", "date", "A date input. Its parameter holds a datetime.date, or None when empty.",
              HADREL_DATE_OR_COLOR_SIGNATURE("datetime.date"), kUnaffixedValueParametersDoc, construct_date_or_color,
              [](const kit::Args& args) {
                // Unlike the colour entry, this one also carries prefix, suffix and options, with
                // fixed empty values, since the constructor accepts none of them.
                static const kit::Keys shape{HADREL_ENTRY_HEAD,
                                             {"prefix", kit::From::Null},
                                             {"suffix", kit::From::Null},
                                             {"options", kit::From::EmptyList},
                                             {"default", kit::From::Null},
                                             {"flex"},
                                             HADREL_ENTRY_TAIL};
                return entry_with_stored_default(shape, args);
              },
              "dict")
      .static_method("_serialize_param", "(value: datetime.date) -> str",
                     [](const kit::Args& args) { return py::object(args[0].attr("isoformat")()); },
                     "The stored form of a date: its ISO 8601 text.")
      .static_method("_deserialize_param", "(value: Optional[str], **kwargs) -> Optional[datetime.date]", read_date,
                     "The date of a stored text of the form year-month-day; None for None and for text that is no "
                     "date in that form.")
      .build();
}

}  // namespace hadrel::parametrization

#undef HADREL_DATE_OR_COLOR_SIGNATURE
