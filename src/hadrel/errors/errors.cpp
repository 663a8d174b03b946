// hadrel.errors: the SDK's error types.
#include "kit/kit.hpp"

namespace hadrel::errors {
namespace {

// Creates the exception classes when the module loads. Most come from a table that is walked in
// order, each class being added to the module so that later rows can name it as their base. An
// alias follows, and then the one class with its own constructor, which is built separately
// because it stores a value. The constant lets that constructor look up its own class for the
// super call.
const kit::ModuleName kParamNotFoundError("hadrel.errors", "_ParamNotFoundError");

// One row of the table: the class to create, its parent by name, and its docstring.
struct ErrorType {
  const char* name;
  const char* base;  // nullptr: Exception
  const char* doc;
};

// In definition order; a base always comes before the types derived from it.
constexpr ErrorType kErrorTypes[] = {
    {"UserError", nullptr, "An error whose text is meant for the user of an app."},
    {"ViewError", nullptr, "A view could not be produced."},
    {"SummaryError", nullptr, "A summary is declared wrongly."},
    {"ExecutionError", nullptr, "An outside program failed while it ran on a worker."},
    {"LicenseError", nullptr, "An outside program has no valid license on the worker."},
    {"WorkerSessionError", nullptr, "A worker session could not be used."},
    {"ParsingError", nullptr, "A file could not be parsed."},
    {"ModelError", nullptr, "A model of an outside program holds invalid input."},
    {"InternalError", nullptr, "The platform failed unexpectedly."},
    {"BadRequestError", nullptr, "The platform refused a request as malformed."},
    {"PermissionDeniedError", nullptr, "The platform refused a request for lack of rights."},
    {"ResourceNotFoundError", nullptr, "A platform resource does not exist or cannot be reached."},
    {"PreconditionFailedError", nullptr, "A precondition of a platform request failed."},
    {"ComputeError", nullptr, "A platform computation failed or was cancelled."},
    {"EntityError", nullptr, "Base of the errors about entities."},
    {"EntityNotFoundError", "EntityError", "An entity does not exist or cannot be reached."},
    {"EntityCreateError", "EntityError", "An entity could not be created."},
    {"EntityReviseError", "EntityError", "An entity could not be revised or renamed."},
    {"EntityDeleteError", "EntityError", "An entity could not be deleted."},
    {"GEFParsingError", "ParsingError", "A GEF file could not be parsed."},
    {"GEFClassificationError", nullptr, "A CPT could not be classified."},
    {"SciaParsingError", "ParsingError", "A SCIA output file could not be parsed."},
    {"SpreadsheetError", nullptr, "A spreadsheet could not be filled or evaluated."},
    {"WordFileError", nullptr, "A Word template could not be filled."},
    {"_OldExcelWorkerError", nullptr, "A result came from an Excel worker that is too old."},
};

}  // namespace
}  // namespace hadrel::errors

KIT_MODULE(errors, m) {
  using namespace hadrel::errors;
  kit::Module module(m);
  m.doc() = "The SDK's error types.";
  for (const ErrorType& type : kErrorTypes) {
    // The base is looked up on the module being filled, so it must already be there:
    // "GEFParsingError" finds the "ParsingError" made by an earlier row. Moving a derived row
    // above its base would make the lookup fail and the import with it.
    py::handle base = type.base ? py::handle(m.attr(type.base)) : py::handle(PyExc_Exception);
    kit::ClassBuilder(module, type.name).base(base).doc(type.doc).build();
  }
  // Binds a second name to the same class object, so an except clause with either name catches the
  // same errors. It has to follow the loop that creates the class.
  module.add("GEFParsingException", m.attr("GEFParsingError"));

  kit::ClassBuilder(module, "_ParamNotFoundError")
      .base(PyExc_Exception)
      .doc("A dotted parameter path that cannot be found; the path is kept in `_key`.")
      .method("__init__", "(self, key)", [](const kit::Args& args) {
        auto [self, key] = args.take<2>();
        // Passing the key to Exception's constructor makes it the sole entry of `args`, so the
        // error's text is the path itself.
        kit::super(kParamNotFoundError.get(), self).attr("__init__")(key);
        // Handlers can read the path from here without parsing the message.
        self.attr("_key") = key;
        return py::object();
      })
      .build();
}
