// The upload fields, whose value is one or several files stored on the platform.
#include "hadrel/parametrization/reference_values.hpp"

namespace hadrel::parametrization {
namespace {

// A stored source id as a file handle that fetches nothing until the file or
// its name is read.
py::object read_file(const kit::Args& args) {
  // None returns before the other checks, so a field without a file needs no workspace.
  auto [value, workspace_id, api] = args.take<3>();
  if (value.is_none()) return py::none();
  // Only exact integers pass: True or the string "12" raises the TypeError.
  if (!PyLong_CheckExact(value.ptr()))
    kit::raise(PyExc_TypeError, "FileResource cannot be instantiated from a non-integer source id.");
  // The test is for truth, so a `workspace_id` of 0 is refused just like None.
  if (!kit::truthy(workspace_id))
    kit::raise(PyExc_ValueError, "`workspace_id` is required if API is initiated outside of a HADREL app.");
  // `api` is handed on as received, even when it is None; unlike `read_entity`, this reader
  // creates no client itself.
  return kFileResource.get()(workspace_id, value, api);
}

// Expects a file object: None has no `_source_id` and would raise an AttributeError.
py::object write_file(const kit::Args& args) { return args[0].attr("_source_id"); }

}  // namespace

// `Field` must already be on the module, and `_FileField` has to be built first because both
// public classes fetch it as their base. It supplies their constructor, entry and evaluation; each
// of them adds its type name and its pair of converters.
void define_file_fields(const kit::Module& module) {
  // Two entry keys differ from the attributes they are read from: `allowed_file_extensions` comes
  // from `_file_types` and `max_size_bytes` from `_max_size`. Renaming a constructor parameter
  // therefore affects the writer as well. The null `visible` and the empty `callback_exceptions`
  // are replaced when a request is evaluated.
  kit::ClassBuilder(module, "_FileField")
      .base(module.module().attr("Field"))
      .abc()
      .doc("Base class of the upload fields.")
      .init("Field",
            {"(self, ui_name: str, file_types: Sequence[str] = None, *, max_size: int = None, name: str = None, "
             "visible: VisibleType = True, flex: int = None, description: str = None)",
             {{"file_types", kit::Keep::PrivateList}, {"max_size", kit::Keep::Private}},
             kit::Keep::Base, nullptr,
             "ui_name: label shown in the interface.\n"
             "file_types: optional restriction to these file extensions (each with its leading dot), compared "
             "without regard to case.\n"
             "max_size: optional largest file size in bytes.\n"
             "name: position of the parameter in the stored params.\n"
             "visible: whether the field is shown; may depend on other fields.\n"
             "flex: width of the field, 0 to 100.\n"
             "description: tooltip text, at most 200 characters."})
      .abstract_property("_type", [](const kit::Args&) { return py::object(); },
                         "The type name of the field as the interface needs it.", "(self) -> str")
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict",
              kit::writer({HADREL_ENTRY_NAMES, {"ui_name"}, {"flex"}, {"type"},
                                {"allowed_file_extensions", "_file_types"},
                                {"max_size_bytes", "_max_size"}, HADREL_ENTRY_TAIL}))
      .method("_generate", HADREL_EVALUATION_PARAMETERS " -> dict[str, Any]", default_evaluation)
      .build();

  // The converters for one file sit on this public class and not on `_FileField`, since the list
  // kind needs different ones. The class attribute `_type` takes the place of the abstract
  // property and also appears as `type` in the entry.
  kit::ClassBuilder(module, "FileField")
      .base(module.module().attr("_FileField"))
      .doc("Lets the user upload one file. Its parameter holds the uploaded file as a FileResource, or None.")
      .attr("_type", py::str("file"))
      .static_method("_serialize_param", "(value: FileResource) -> int", write_file,
                     "The stored form of an uploaded file: its source id.")
      .static_method("_deserialize_param", HADREL_READER_PARAMETERS " -> Optional[FileResource]", read_file,
                     "The uploaded file of a stored source id, as a handle that fetches nothing until the file "
                     "or its name is read; None for None.")
      .build();

  // A sibling of `FileField` and not a subclass, so an `isinstance` test for `FileField` does not
  // match it. Its list converters are nevertheless given the name `FileField`, the class with the
  // converters for one file, so the form stored there is also what each element of the list
  // depends on.
  kit::ClassBuilder(module, "MultiFileField")
      .base(module.module().attr("_FileField"))
      .doc("Lets the user upload several files. Its parameter holds a list of FileResource objects.")
      .attr("_type", py::str("multi_file"))
      .static_method("_serialize_param", "(value: list[FileResource]) -> list[int]", element_writer("FileField"),
                     "The stored form of uploaded files: their source ids, in order.")
      .static_method("_deserialize_param", HADREL_READER_PARAMETERS " -> list[FileResource]",
                     reference_list_reader("FileField", "FileResource"),
                     "The uploaded files of a stored list of source ids, in order.")
      .build();
}

}  // namespace hadrel::parametrization
