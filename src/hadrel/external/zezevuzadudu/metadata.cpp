// Metadata: the header of an input file, checked for the program's length
// limits and written for the input document.
#include "hadrel/external/zezevuzadudu/zezevuzadudu.hpp"

namespace hadrel::external::zezevuzadudu {
namespace {

// The order is that of the parameters of __init__: entry i is filled from args[i + 1], so
// file_name comes from args[1] and current_time from args[11]. A parameter added or moved there
// must be added or moved here too.
constexpr const char* kFields[] = {"file_name", "company",   "title_1",  "title_2",      "geotechnical_consultant",
                                   "design_engineer", "principal", "project_id", "location", "current_date",
                                   "current_time"};

// The texts in the order the input document lists them, after "date" and "time".
constexpr const char* kDocumentTexts[] = {"file_name",  "company",         "title_1",  "title_2", "project_id",
                                          "geotechnical_consultant", "design_engineer", "principal", "location"};

// Python's length of a text counts characters, not bytes, so an accented letter counts as one. The
// limit itself is allowed: a title of 50 passes and one of 51 raises.
void check_length(py::handle value, std::size_t limit, const char* what) {
  std::size_t length = py::len(value);
  if (length > limit)
    kit::raise(name("ModelError"), std::string("Maximum amount of characters for ") + what + " is " +
                                       std::to_string(limit) + " (" + std::to_string(length) + ").");
}

py::object metadata_document(py::handle self) {
  // One reading of the clock serves both texts.
  py::object now = name("datetime").attr("now")();
  py::dict result;
  // The attribute is only a yes or no; the date itself is taken when the header is written. 5
  // March 2024 gives 05/03/2024, day first, unlike the year-first file date of a CPT.
  result["date"] = kit::truthy(self.attr("_current_date")) ? now.attr("strftime")("%d/%m/%Y") : py::str("01/01/1900");
  result["time"] = kit::truthy(self.attr("_current_time")) ? now.attr("strftime")("%H:%M:%S") : py::str("00:00:00");
  // Reads the attributes that __init__ stored with a leading underscore, so each name here must
  // also stand in kFields.
  for (const char* field : kDocumentTexts) result[field] = self.attr((std::string("_") + field).c_str());
  return std::move(result);
}

}  // namespace

void define_metadata(const kit::Module& module) {
  kit::ClassBuilder(module, "Metadata")
      .doc("The header of an input file: file name, company, two titles (at most 50 characters each), the "
           "parties, the project id (at most 20 characters), the location, and whether the header shows "
           "the current date and time.\n\n"
           ":raises ModelError: when a title or the project id is too long\n")
      .method("__init__",
              "(self, file_name: str = '-', company: str = '-', title_1: str = '-', title_2: str = '-', "
              "geotechnical_consultant: str = '', design_engineer: str = '', principal: str = '', "
              "project_id: str = '', location: str = '', current_date: bool = False, "
              "current_time: bool = False)",
              [](const kit::Args& args) {
                // The three checks come before the loop that stores the fields, so a refused
                // header has none of its new values set. The positions count self as 0: the titles
                // are 3 and 4, the project id 8.
                check_length(args[3], 50, "title");
                check_length(args[4], 50, "title");
                check_length(args[8], 20, "project_id");
                for (std::size_t i = 0; i < std::size(kFields); ++i)
                  args[0].attr((std::string("_") + kFields[i]).c_str()) = args[i + 1];
                return py::object();
              })
      .method("_serialize", "(self) -> dict", [](const kit::Args& args) { return metadata_document(args[0]); },
              "The header as the input document holds it; the date and time are those of this call when "
              "they are asked for.")
      .build();
}

}  // namespace hadrel::external::zezevuzadudu
