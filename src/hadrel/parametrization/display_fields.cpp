// The display elements: they show something in the form and collect no input
// of their own.
#include "hadrel/parametrization/field_kind.hpp"

namespace hadrel::parametrization {
namespace {

// The label of a text element in messages and callback failures: its value,
// cut after 20 characters.
std::string text_label(py::handle value) {
  py::str text(py::reinterpret_borrow<py::object>(value));
  if (py::len(text) <= 20) return "Text ('" + std::string(text) + "')";
  py::str head(text[py::slice(0, 20, 1)]);
  return "Text ('" + std::string(head) + "...')";
}

}  // namespace

void define_output_and_line_break(const kit::Module& module) {
  kit::ClassBuilder(module, "OutputField")
      .doc("A read-only field that presents a value: a constant, the value of another field through a Lookup, "
           "a FunctionLookup of several fields, or the result of a callback that receives the params and the "
           "request context as keyword arguments. Output fields are not present in the params.")
      .attr("_type", py::str("output"))
      .method("__init__",
              "(self, ui_name: str, *, value: ValueType = None, prefix: str = None, suffix: str = None, "
              "visible: VisibleType = True, flex: int = None, description: str = None)",
              [](const kit::Args& args) {
                auto [self, ui_name, value, prefix, suffix, visible, flex, description] = args.take<8>();
                store(self, {{"_ui_name", ui_name},
                             {"_value", value},
                             {"_prefix", prefix},
                             {"_suffix", suffix},
                             {"_visible", visible},
                             {"_flex", flex},
                             {"_description", description}});
                return py::object();
              },
              "ui_name: label shown in the interface.\n"
              "value: the value presented: a constant, a Lookup, a FunctionLookup or a callback.\n"
              "prefix: text shown in front of the label, such as a currency sign.\n"
              "suffix: text shown behind the label, such as a unit.\n"
              "visible: whether the field is shown; may depend on other fields.\n"
              "flex: width of the field in the form, 0 to 100.\n"
              "description: tooltip text shown on hover, at most 200 characters.")
      .build();

  kit::ClassBuilder(module, "LineBreak")
      .doc("Forces the fields that follow it onto the next row, to give the editor a cleaner look.")
      .attr("_type", py::str("lineBreak"))
      .method("__init__", "(self) -> None", [](const kit::Args&) { return py::object(); })
      .build();
}

void define_text_and_image(const kit::Module& module) {
  kit::ClassBuilder(module, "Text")
      .base(module.module().attr("Field"))
      .doc("Displays a static text of at most 1800 characters; the text is not included in the params.")
      .attr("_type", py::str("text_output"))
      .method("__init__", "(self, value: str, *, visible: VisibleType = True, flex: int = 100)",
              [](const kit::Args& args) {
                auto [self, value, visible, flex] = args.take<4>();
                py::dict keywords;
                keywords["ui_name"] = text_label(value);
                keywords["flex"] = flex;
                keywords["visible"] = visible;
                name("Field").attr("__init__")(self, **keywords);
                store(self, {{"_value", value}});
                return py::object();
              },
              "value: the text to be shown, at most 1800 characters.\n"
              "visible: whether the text is shown; may depend on other fields.\n"
              "flex: width of the text in the form, 0 to 100.")
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict[str, Any]", shared_definition_entry)
      .method("_generate", HADREL_EVALUATION_PARAMETERS " -> dict[str, Any]", default_evaluation)
      .build();

  kit::ClassBuilder(module, "Image")
      .base(module.module().attr("Field"))
      .doc("Displays a static image from the app's assets directory.")
      .attr("_type", py::str("image_output"))
      .method("__init__",
              "(self, path: str, *, align: Literal['left', 'center', 'right'] = 'center', caption: str = None, "
              "flex: int = 100, max_width: int = None, visible: VisibleType = True)",
              [](const kit::Args& args) {
                auto [self, path, align, caption, flex, max_width, visible] = args.take<7>();
                py::dict keywords;
                keywords["ui_name"] = "Image ('" + kit::str(path) + "')";
                keywords["flex"] = flex;
                keywords["visible"] = visible;
                name("Field").attr("__init__")(self, **keywords);
                store(self, {{"_path", path}, {"_align", align}, {"_caption", caption}, {"_max_width", max_width}});
                return py::object();
              },
              "path: path of the image relative to the app's assets directory; a path that climbs out of that "
              "directory is not allowed.\n"
              "align: alignment of the image: 'left', 'center' or 'right'.\n"
              "caption: caption under the image, at most 200 characters.\n"
              "flex: width of the image as a percentage of the width of the form.\n"
              "max_width: maximum width in pixels, so that a small image is not stretched until it looks "
              "pixelated.\n"
              "visible: whether the image is shown; may depend on other fields.")
      .method("_generate_entity_type", HADREL_DEFINITION_PARAMETERS " -> dict[str, Any]", shared_definition_entry)
      .method("_generate", HADREL_EVALUATION_PARAMETERS " -> dict[str, Any]", default_evaluation)
      .build();
}

}  // namespace hadrel::parametrization
