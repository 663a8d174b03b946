// Metadata: the identification data written into an input file, with the
// current date and time or fixed placeholders.
#include <string>

#include "hadrel/external/dsettlement/model.hpp"

namespace hadrel::external::dsettlement {
namespace {

// The class `datetime` inside the module of the same name; `_serialize` calls its now().
const kit::ModuleName kDatetimeType("datetime", "datetime");

// Applies to the three titles. The error text and the docstring state 50 on their own and must
// follow a change.
constexpr std::size_t kTitleLength = 50;

// (self, file_name, company, created_by, title_1, title_2, title_3, write_date, write_time)
void check_metadata(const kit::Args& args) {
  // Positions 4 to 6 are the three titles, counting self as 0; the file name, company and author
  // are not limited. A title of 50 characters passes and one of 51 is refused.
  for (std::size_t position = 4; position <= 6; ++position) {
    const std::size_t length = py::len(args[position]);
    if (length > kTitleLength)
      model_error("Max amount of character of identification title is 50: " + std::to_string(length) + " present.");
  }
}

// The arguments are kept under their names with a leading underscore, the form in which
// `_serialize` looks them up, such as `_write_date`.
const kit::Init kMetadataInit = {
    "(self, file_name: str = '-', company: str = '-', created_by: str = '-', title_1: str = '-', "
    "title_2: str = '-', title_3: str = '-', write_date: bool = False, write_time: bool = False)",
    {},
    kit::Keep::Private,
    check_metadata,
    "The identification data of an input file: its file name, the company, the author, three titles of at "
    "most 50 characters each, and whether the current date and time are written instead of placeholders.\n\n"
    ":raises ModelError: when a title is longer than 50 characters\n",
};

}  // namespace

void define_metadata(const kit::Module& module) {
  kit::ClassBuilder(module, "Metadata")
      .init(nullptr, kMetadataInit)
      .method("_serialize", "(self) -> dict", [](const kit::Args& args) {
        py::handle self = args[0];
        // One reading of the clock serves the date and the time alike.
        py::object now = kDatetimeType.get().attr("now")();
        // The two flags are independent, so a real date can stand beside the placeholder time.
        // Both forms have the same layout, day first and zero-padded.
        py::object date = kit::truthy(self.attr("_write_date")) ? py::object(now.attr("strftime")("%d/%m/%Y"))
                                                                : py::object(py::str("01/01/1900"));
        py::object time = kit::truthy(self.attr("_write_time")) ? py::object(now.attr("strftime")("%H:%M:%S"))
                                                                : py::object(py::str("00:00:00"));
        py::dict written = kit::dict({{"date", date}, {"time", time}});
        // Each key serves twice: as the name in the document and, with an underscore before it, as
        // the attribute to read. Renaming a constructor parameter therefore means renaming it
        // here.
        for (const char* key : {"file_name", "company", "created_by", "title_1", "title_2", "title_3"})
          written[key] = self.attr((std::string("_") + key).c_str());
        return written;
      })
      .build();
}

}  // namespace hadrel::external::dsettlement
