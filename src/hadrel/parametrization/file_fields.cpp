// The upload fields, whose value is one or several files stored on the
// platform, and the field of a file in Autodesk cloud storage.
#include "hadrel/parametrization/field_kind.hpp"

namespace hadrel::parametrization {

void define_file_fields(const kit::Module& module) {
  kit::ClassBuilder(module, "_FileField")
      .base(module.module().attr("Field"))
      .abc()
      .doc("Base class of the upload fields.")
      .method("__init__",
              "(self, ui_name: str, file_types: Sequence[str] = None, *, max_size: int = None, name: str = None, "
              "visible: VisibleType = True, flex: int = None, description: str = None)",
              handing_over("Field", {{"ui_name", Handover::ToBase},
                                     {"file_types", Handover::Keep},
                                     {"max_size", Handover::Keep},
                                     {"name", Handover::ToBase},
                                     {"visible", Handover::ToBase},
                                     {"flex", Handover::ToBase},
                                     {"description", Handover::ToBase}}),
              "ui_name: label shown in the interface.\n"
              "file_types: optional restriction to these file extensions (each with its leading dot), compared "
              "without regard to case.\n"
              "max_size: optional largest file size in bytes.\n"
              "name: position of the parameter in the stored params.\n"
              "visible: whether the field is shown; may depend on other fields.\n"
              "flex: width of the field, 0 to 100.\n"
              "description: tooltip text, at most 200 characters.")
      .abstract_property("_type", [](const kit::Args&) { return py::object(); },
                         "The type name of the field as the interface needs it.", "(self) -> str")
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict", shared_definition_entry)
      .method("_generate", HADREL_EVALUATION_PARAMETERS " -> dict[str, Any]", default_evaluation)
      .build();

  kit::ClassBuilder(module, "FileField")
      .base(module.module().attr("_FileField"))
      .doc("Lets the user upload one file. Its parameter holds the uploaded file as a FileResource, or None.")
      .attr("_type", py::str("file"))
      .build();

  kit::ClassBuilder(module, "MultiFileField")
      .base(module.module().attr("_FileField"))
      .doc("Lets the user upload several files. Its parameter holds a list of FileResource objects.")
      .attr("_type", py::str("multi_file"))
      .build();
}

void define_autodesk_file_field(const kit::Module& module) {
  kit::ClassBuilder(module, "AutodeskFileField")
      .base(module.module().attr("Field"))
      .doc("Lets the user choose a file in Autodesk cloud storage through an Autodesk OAuth2 integration of the "
           "app. Its parameter holds the chosen file as an AutodeskFile, or None.")
      .attr("_type", py::str("autodesk_file"))
      .method("__init__",
              "(self, ui_name: str, oauth2_integration: str, *, file_types: Sequence[str] = None, name: str = None, "
              "visible: VisibleType = True, flex: int = None, description: str = None)",
              handing_over("Field", {{"ui_name", Handover::ToBase},
                                     {"oauth2_integration", Handover::Keep},
                                     {"file_types", Handover::Keep},
                                     {"name", Handover::ToBase},
                                     {"visible", Handover::ToBase},
                                     {"flex", Handover::ToBase},
                                     {"description", Handover::ToBase}}),
              "ui_name: label shown in the interface.\n"
              "oauth2_integration: name of the Autodesk OAuth2 integration to which the field is linked.\n"
              "file_types: optional restriction to these file extensions, compared without regard to case.\n"
              "name: position of the parameter in the stored params.\n"
              "visible: whether the field is shown; may depend on other fields.\n"
              "flex: width of the field, 0 to 100.\n"
              "description: tooltip text, at most 200 characters.")
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict", shared_definition_entry)
      .method("_generate", HADREL_EVALUATION_PARAMETERS " -> dict[str, Any]", default_evaluation)
      .build();
}

}  // namespace hadrel::parametrization
