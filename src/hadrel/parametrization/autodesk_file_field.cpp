// The field of a file in Autodesk cloud storage, chosen through one of the
// app's OAuth2 integrations.
#include "hadrel/parametrization/field_kind.hpp"

namespace hadrel::parametrization {
namespace {

// A stored URL as an AutodeskFile; neither the URL nor the file is looked at.
py::object read_autodesk_file(const kit::Args& args) {
  py::handle value = args[0];
  // None stands for no chosen file and has to pass before the type test, which would reject it.
  if (value.is_none()) return py::none();
  // The exact check also refuses subclasses of str, so the file object is built from a plain
  // string only.
  if (!PyUnicode_CheckExact(value.ptr())) kit::raise(PyExc_TypeError, "AutodeskFile requires a string-type URL.");
  return kAutodeskFile.get()(value);
}

// The counterpart of read_autodesk_file: the string it returns is what that function accepts. It
// takes a file, not None, because it reads `_url` without looking at the value first.
py::object write_autodesk_file(const kit::Args& args) { return args[0].attr("_url"); }

}  // namespace

// `Field` must already be defined on the module, since it is fetched from there as the base class.
// The entry writer emits `allowed_file_extensions` from the attribute `_file_types`, where the
// initializer keeps the `file_types` argument as a private list, so the argument's name and the
// writer's source have to change together. The two static methods are a pair: what one stores, the
// other turns back into a file.
void define_autodesk_file_field(const kit::Module& module) {
  kit::ClassBuilder(module, "AutodeskFileField")
      .base(module.module().attr("Field"))
      .doc("Lets the user choose a file in Autodesk cloud storage through an Autodesk OAuth2 integration of the "
           "app. Its parameter holds the chosen file as an AutodeskFile, or None.")
      .attr("_type", py::str("autodesk_file"))
      .init("Field",
            {"(self, ui_name: str, oauth2_integration: str, *, file_types: Sequence[str] = None, name: str = None, "
             "visible: VisibleType = True, flex: int = None, description: str = None)",
             {{"oauth2_integration", kit::Keep::Private}, {"file_types", kit::Keep::PrivateList}},
             kit::Keep::Base, nullptr,
             "ui_name: label shown in the interface.\n"
             "oauth2_integration: name of the Autodesk OAuth2 integration to which the field is linked.\n"
             "file_types: optional restriction to these file extensions, compared without regard to case.\n"
             "name: position of the parameter in the stored params.\n"
             "visible: whether the field is shown; may depend on other fields.\n"
             "flex: width of the field, 0 to 100.\n"
             "description: tooltip text, at most 200 characters."})
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict",
              kit::writer({HADREL_ENTRY_NAMES, {"ui_name"}, {"flex"}, {"type"},
                           {"allowed_file_extensions", "_file_types"}, {"oauth2_integration"}, HADREL_ENTRY_TAIL}))
      .method("_generate", HADREL_EVALUATION_PARAMETERS " -> dict[str, Any]", default_evaluation)
      .static_method("_serialize_param", "(value: AutodeskFile) -> str", write_autodesk_file,
                     "The stored form of a file: its URL.")
      .static_method("_deserialize_param", "(value: Any, **__: Any) -> Optional[AutodeskFile]", read_autodesk_file,
                     "The file of a stored URL; None for None. Nothing is requested.")
      .build();
}

}  // namespace hadrel::parametrization
