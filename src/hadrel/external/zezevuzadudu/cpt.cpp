// The CPT record of a profile: its measurement rows, ground level, rule and
// the descriptive data of its file, made by hand or imported from parsed GEF
// data (levels in mm, friction ratios as fractions).
#include "hadrel/external/zezevuzadudu/zezevuzadudu.hpp"
#include "kit/record.hpp"

namespace hadrel::external::zezevuzadudu {
namespace {

const kit::ModuleName kZip("builtins", "zip");

// The limit also stands as plain digits in the message of check_measurement_rows and in the class
// documentation, so a new value has to be set in all three places.
constexpr std::size_t kMaxMeasurementRows = 5000;

// What the program writes where a value is unknown: no coordinate, no sleeve friction.
constexpr double kNoValue = 987000000.0;

// Exactly 5000 rows pass and 5001 raise. For an imported profile the count is taken after gef_rows
// has dropped its incomplete rows, so a longer file can still fit.
void check_measurement_rows(const kit::Args& args) {  // (self, measurements, ...)
  std::size_t rows = py::len(args[1]);
  if (rows > kMaxMeasurementRows)
    raise_model_error("Maximum number of rows in measurement data is 5000 (" + std::to_string(rows) + ")");
}

// Index 9 counts self as 0, measurements as 1 and so on through client_name at 8. A parameter
// inserted before file_date shifts it. Without this step a record made without a date would hold
// None, and serialize_cpt would fail when it calls strftime on it.
void date_unknown_files(const kit::Args& args) {  // (self, ..., file_date at 9, ...)
  if (!kit::truthy(args[9])) args[0].attr("_file_date") = name("datetime")(1900, 1, 1);
}

// The defaults in this signature also serve the import, because gef_header passes on only the
// fields that are set. The signature is text, so the 987000000.0 of x and y is a second copy of
// kNoValue, and the two must change together.
const kit::Record kCpt = {
    "_CPT",
    nullptr,
    {"(self, measurements: List[List[float]], ground_level: float, rule: CPTRule = CPTRule.NEN, "
     "min_layer_thickness: float = 0.1, *, imported: bool, project_name: str = 'Unknown', project_id: str = '', "
     "client_name: str = 'Unknown', file_date: datetime = None, gef_version: str = 'Unknown', "
     "x: float = 987000000.0, y: float = 987000000.0, excavation_depth: float = 0.0)",
     {},
     kit::Keep::Private,
     check_measurement_rows,
     nullptr,
     date_unknown_files},
};

// The key list is built on the first call and shared by later ones. A field added to the signature
// of kCpt reaches the input document only when it is listed here too.
const kit::Keys& cpt_keys() {
  static const kit::Keys keys = {{"measurements"}, {"ground_level"}, {"rule", kit::As::Value},
                                 {"min_layer_thickness"}, {"imported"}, {"project_name"}, {"project_id"},
                                 {"client_name"}, {"file_date"}, {"gef_version"}, {"x"}, {"y"},
                                 {"excavation_depth"}};
  return keys;
}

// Lets cpt_keys write the fields, then replaces the date object with its text, so that the result
// holds 1900-01-01 for a profile whose date is unknown.
py::object serialize_cpt(py::handle self) {
  py::dict written = cpt_keys()(self);
  written["file_date"] = written["file_date"].attr("strftime")("%Y-%m-%d");
  return std::move(written);
}

// getattr(gef_data, attribute, None)
py::object gef_attribute(py::handle gef_data, const char* attribute) {
  // The default covers only an absent attribute. One that is present but None comes back as None
  // as well, so the truth tests in gef_header treat both alike.
  return py::getattr(gef_data, attribute, py::none());
}

// Makes one row per pair of elevation and qc: the level in m, qc, then fs when the file has it,
// then kNoValue and the friction ratio in percent when the file has Rf. An elevation of -1500 with
// qc 5 and Rf 0.01, in a file without fs, gives -1.5, 5, 987000000.0 and 1.0.
py::list gef_rows(py::handle gef_data) {
  py::object fs = py::hasattr(gef_data, "fs") ? gef_data.attr("fs") : py::list();
  py::object rf = py::hasattr(gef_data, "Rf") ? gef_data.attr("Rf") : py::list();
  // Decided once for the whole file, so the rows all get the same number of columns. A missing
  // column and an empty one count the same.
  const bool with_fs = kit::truthy(fs), with_rf = kit::truthy(rf);
  py::object elevation = gef_data.attr("elevation"), qc = gef_data.attr("qc");
  py::object thousand = py::int_(1000), percent = py::int_(100);
  py::list rows;
  std::size_t i = 0;
  // Python's zip stops at the shorter of the two columns. fs and Rf are read by index instead, so
  // when present they need at least as many entries as there are pairs.
  for (py::handle pair : kZip.get()(elevation, qc)) {
    py::tuple level_qc = py::reinterpret_borrow<py::tuple>(pair);
    py::list row;
    // True division keeps the fraction of a whole-number level: -1500 becomes -1.5, where floor
    // division would give -2.
    row.append(kit::steal(PyNumber_TrueDivide(level_qc[0].ptr(), thousand.ptr())));
    row.append(level_qc[1]);
    if (with_fs) row.append(fs[py::int_(i)]);
    if (with_rf) {
      row.append(kNoValue);
      py::object ratio = rf[py::int_(i)];
      // A missing ratio is passed on as None, because multiplying None would raise. The
      // completeness test below then drops the row.
      row.append(ratio.is_none() ? py::object(py::none()) : ratio * percent);
    }
    // Counts the pair before the row is judged, so that i keeps step with zip. Counting only kept
    // rows would give the rows after a gap the fs and Rf of another depth.
    ++i;
    // One None drops the whole row: with qc missing at the second of three depths, the first and
    // third rows remain. A value of 0 is kept, since the test is for None and not for truth.
    bool complete = true;
    for (py::handle value : row) complete = complete && !value.is_none();
    if (complete) rows.append(row);
  }
  return rows;
}

// A manual level wins, 0 m included; else the file's level, from mm.
py::object gef_ground_level(py::handle gef_data, py::handle manual_ground_level) {
  if (!manual_ground_level.is_none()) return py::reinterpret_borrow<py::object>(manual_ground_level);
  py::object level = gef_data.attr("ground_level_wrt_reference");
  // None or a text raises the model error here. An object without the attribute at all fails one
  // line earlier, with Python's own AttributeError.
  if (!PyLong_Check(level.ptr()) && !PyFloat_Check(level.ptr()))
    raise_model_error("Could not read ground level from cpt. Please provide a manual ground level.");
  return kit::steal(PyNumber_TrueDivide(level.ptr(), py::int_(1000).ptr()));
}

// The header fields that are set, as the record's keyword arguments.
py::dict gef_header(py::handle gef_data) {
  // A field that is not set is left out rather than passed as None, so that the default of _CPT
  // applies, such as 'Unknown' for the client.
  py::dict header;
  for (auto [attribute, argument] : {std::pair{"project_name", "project_name"}, std::pair{"project_id", "project_id"},
                                     std::pair{"client", "client_name"}})
    if (py::object value = gef_attribute(gef_data, attribute); kit::truthy(value)) header[argument] = value;
  // Tests the pair and not its numbers, so the coordinates (0, 0) are taken over, while None or an
  // empty sequence leaves both x and y at their defaults.
  if (py::object coordinates = gef_attribute(gef_data, "x_y_coordinates"); kit::truthy(coordinates)) {
    header["x"] = coordinates[py::int_(0)];
    header["y"] = coordinates[py::int_(1)];
  }
  for (auto [attribute, argument] : {std::pair{"excavation_depth", "excavation_depth"},
                                     std::pair{"gef_version_number", "gef_version"}})
    if (py::object value = gef_attribute(gef_data, attribute); kit::truthy(value)) header[argument] = value;
  if (py::object date = gef_attribute(gef_data, "gef_file_date"); kit::truthy(date)) {
    try {
      // 2021-03-05 is read; 05-03-2021 raises ValueError, which leaves the key out, and
      // date_unknown_files then dates the record 1 January 1900.
      header["file_date"] = name("datetime").attr("strptime")(date, "%Y-%m-%d");
    } catch (py::error_already_set& error) {
      // A date of another form is no date the record can use; a value that is no text is a fault.
      if (!error.matches(PyExc_ValueError)) throw;
    }
  }
  return header;
}

}  // namespace

// Reads the parsed data in steps that each may raise, and makes the record last. The name is
// returned beside the record because _CPT has no field for it.
py::object cpt_from_gef_data(const kit::Args& args) {
  auto [gef_data, manual_ground_level, cpt_rule, min_layer_thickness] = args.take<4>();
  py::list rows = gef_rows(gef_data);
  py::object ground_level = gef_ground_level(gef_data, manual_ground_level);
  py::dict header = gef_header(gef_data);
  py::object cpt_name = gef_data.attr("name");
  header["imported"] = true;
  py::object cpt = name("_CPT")(rows, ground_level, cpt_rule, min_layer_thickness, **header);
  return py::make_tuple(cpt_name, cpt);
}

void define_cpt(const kit::Module& module) {
  kit::record(module, kCpt)
      .doc("The CPT of a profile: measurement rows (level [m], qc [MPa], ...), ground level [m], "
           "interpretation rule, minimum layer thickness [m] and the data of its file.\n\n"
           ":raises ModelError: for more than 5000 rows\n")
      .method("serialize", "(self) -> dict", [](const kit::Args& args) { return serialize_cpt(args[0]); },
              "The record as the input document holds it; the file date as YYYY-MM-DD.")
      .build();
}

}  // namespace hadrel::external::zezevuzadudu
