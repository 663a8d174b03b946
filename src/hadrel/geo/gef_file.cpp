// GEFFile: the text of one GEF file, parsed by the platform's CPT parsing job.
#include <string>

#include "hadrel/geo/geo.hpp"

namespace hadrel::geo {
namespace {

// Holds the text of a GEF file, sends it base64-encoded to the platform and cuts the reply down to
// the wanted columns. from_file reads the text and passes it to the constructor; parse reads the
// stored text at each call and leaves the object unchanged, so it can be repeated with other
// columns. The result is a GEFData or the plain mapping from which one is made.
const kit::InternedName kFileContent("file_content");
const kit::ModuleName kOpenFile("builtins", "open");

// Columns that every parsed sounding keeps.
constexpr const char* kKeptColumns[] = {"elevation", "qc", "Rf"};

}  // namespace

void define_gef_file(const kit::Module& module) {
  kit::ClassBuilder(module, "GEFFile")
      .doc("The complete text of one GEF file; parse() has the platform read it.")
      .method("__init__", "(self, file_content: str)",
              [](const kit::Args& args) {
                auto [self, file_content] = args.take<2>();
                self.attr("file_content") = file_content;
                return py::object();
              })
      .class_method(
          "from_file", "(cls, file_path: Union[str, bytes, os.PathLike], encoding: str = 'ISO-8859-1') -> GEFFile",
          [](const kit::Args& args) {
            auto [cls, file_path, encoding] = args.take<3>();
            // The default encoding gives every byte a character, so decoding cannot fail; with
            // another one, such as UTF-8, bytes that do not fit raise UnicodeDecodeError.
            py::object stream = kOpenFile.get()(file_path, "r", py::arg("encoding") = encoding);
            py::object made;
            // Made through cls, so calling this on a subclass gives an instance of that subclass.
            kit::with(stream, [&, cls = cls](py::handle opened) { made = cls(opened.attr("read")()); });
            return made;
          },
          "The GEF file at the path, read whole as text with the given encoding; line ends become \"\\n\".")
      .method(
          "parse",
          "(self, additional_columns: List[str] = None, verbose: bool = True, return_gef_data_obj: bool = True) "
          "-> Union[GEFData, dict]",
          [](const kit::Args& args) {
            auto [self, additional_columns, verbose, return_gef_data_obj] = args.take<4>();
            py::list fixed;
            for (const char* column : kKeptColumns) fixed.append(column);
            // Adding makes a new list and requires a list on both sides: a tuple of additional
            // columns raises TypeError. None counts as an empty list, whose temporary lives until
            // the addition is done.
            py::object columns = kit::steal(PyNumber_Add(
                fixed.ptr(), is_none(additional_columns) ? py::list().ptr() : additional_columns.ptr()));
            // As a set, a column asked for twice or already among the fixed ones counts once.
            py::object kept = kit::steal(PySet_New(columns.ptr()));
            // The text is sent as UTF-8 whatever encoding it was read with. An é read from the
            // single byte E9 becomes C3 A9, which is "w6k=" in base64.
            py::object encoded = kFileContent.of(self).attr("encode")("utf-8");
            py::dict body = kit::dict({{"file_content", py::str(kit::b64encode(kit::bytes_view(encoded)))}});
            py::object reply = name("_post_on_addon_endpoint")(
                "parsecptfile/v2/jobs/", body, py::arg("timeout") = 60,
                py::arg("error_mapping") = kit::dict({{"NotImplementedError", py::reinterpret_borrow<py::object>(PyExc_NotImplementedError)},
                                                       {"ParsingError", name("GEFParsingError")}}));
            py::object headers = item(reply, kHeaders);
            py::object measurement_data = item(reply, kMeasurementData);
            py::dict filtered;
            // The order is that of the reply, not of the request. A requested column that the
            // reply lacks is left out without an error; if it is elevation, qc or Rf, making the
            // GEFData below raises KeyError, while the plain mapping is still returned.
            for (py::handle column : measurement_data.attr("items")()) {
              py::object column_name = column[py::int_(0)];
              if (kept.contains(column_name)) filtered[column_name] = column[py::int_(1)];
            }
            py::dict parsed = kit::dict_of({{&kHeaders, headers}, {&kMeasurementData, filtered}});
            // Only the object True gives a GEFData; 1 gives the mapping.
            if (is_true(return_gef_data_obj)) return name("GEFData")(py::arg("gef_dict") = parsed);
            return py::object(parsed);
          },
          "Has the platform parse the GEF text and returns the sounding: a GEFData when "
          "return_gef_data_obj is True, else the mapping {\"headers\", \"measurement_data\"}. The "
          "measurement data keeps \"elevation\", \"qc\", \"Rf\" and the additional_columns asked for. "
          "verbose has no effect.")
      .build();
}

}  // namespace hadrel::geo
