// 3-D labels: lines of text placed at a point of a geometry view.
#include <string>

#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

// Defines the label class of geometry views, from its checked constructor to its JSON and back.
// The point and the lines are kept under private names and read through properties without
// setters, while size_factor and color are plain attributes that can be assigned later without a
// check. `serialize` writes the values in a form from which `_deserialize` calls the constructor
// again, so the size check also applies to stored labels.
const kit::InternedName kX("x"), kY("y"), kZ("z"), kSizeFactor("size_factor");
const kit::InternedName kPointAttribute("_point");

void check_size_factor(py::handle size_factor) {
  // Both tests are negated, so NaN, for which each comparison is false, is refused too. 0 is
  // refused and 10 is accepted. The comparisons run in Python, so an int, a float or another
  // numeric type works.
  if (!compare(py::int_(0), Py_LT, size_factor) || !compare(size_factor, Py_LE, py::int_(10)))
    kit::raise(PyExc_ValueError, "Size factor must be in range 0 < factor <= 10");
}

}  // namespace

void define_label(const kit::Module& module) {
  kit::ClassBuilder(module, "Label")
      .doc("Lines of text at a point of a geometry view, each line shown on a line of its own.")
      .method("__init__", "(self, point: Point, *text: str, size_factor: float = 1, color: Color = Color.black())",
              [](const kit::Args& args) {
                auto [self, point, text, size_factor, color] = args.take<5>();
                // The check comes before the first assignment, so a refused label is left without
                // attributes.
                check_size_factor(size_factor);
                self.attr("_point") = point;
                // The variadic text arrives as one value: Label(p, "a", "b") stores both lines
                // together, and a label without text stores no lines.
                self.attr("_text") = text;
                self.attr("size_factor") = size_factor;
                self.attr("color") = color;
                return py::object();
              },
              "point: position of the label.\n"
              "text: the lines of text, one argument each.\n"
              "size_factor: factor on the viewer's font size, 0 < size_factor <= 10.\n"
              "color: colour of the text.")
      .property(
          "point", [](const kit::Args& args) { return kPointAttribute.of(args[0]); }, nullptr,
          "The position of the label.", "(self) -> Point")
      .property(
          "text",
          [](const kit::Args& args) {
            py::object lines = kTextAttribute.of(args[0]);
            // A single line is given as plain text. Two or more lines, or none, come back as the
            // stored collection, so callers must expect both forms.
            if (py::len(lines) == 1) return py::object(lines[py::int_(0)]);
            return lines;
          },
          nullptr, "The label's one line of text, or all its lines as a tuple.", "(self) -> Union[str, Tuple[str]]")
      .method(
          "serialize", "(self) -> dict",
          [](const kit::Args& args) {
            py::handle self = args[0];
            // Read from the private attribute because the `text` property gives a plain string for
            // one line, and the loop below would then run over its characters.
            py::object lines = kTextAttribute.of(self);
            for (py::handle line : lines) {
              // "</" begins a closing tag, which plain text rarely contains. The call gives -1 on
              // an error, for example when a line is a number, so that case is split off before
              // the result is used as a truth value.
              int looks_like_html = PySequence_Contains(line.ptr(), py::str("</").ptr());
              if (looks_like_html < 0) throw py::error_already_set();
              if (looks_like_html) {
                kit::warn("Label text seems to be HTML code, will be shown as a plain string.");
                // One warning for each label is enough, however many of its lines match.
                break;
              }
            }
            py::object point = kPointAttribute.of(self);
            py::object x = kX.of(point), y = kY.of(point), z = kZ.of(point);
            // The lines "a" and "b" give the html text "a, b", while the text entry keeps them
            // apart.
            py::object html = py::str(", ").attr("join")(lines);
            return kit::dict_of({{&kX, x},
                                 {&kY, y},
                                 {&kZ, z},
                                 {&kText, lines},
                                 {&kHtml, html},
                                 {&kSizeFactor, kSizeFactor.of(self)},
                                 {&kColor, kHex.of(kColor.of(self))}});
          },
          "The label as the geometry viewer reads it; its lines joined by \", \" are also given as \"html\".")
      .static_method(
          "_deserialize", "(data: dict) -> Label",
          [](const kit::Args& args) {
            py::handle data = args[0];
            py::object x = data[kX.text()], y = data[kY.text()], z = data[kZ.text()];
            py::object point = name("Point")(x, y, z);
            // JSON has no tuples, so the lines come back as a list and are made a tuple before
            // being unpacked into separate arguments. The html entry is not read, since it can be
            // formed again from the lines.
            py::tuple lines = py::tuple(py::object(data[kText.text()]));
            py::object size_factor = data[kSizeFactor.text()];
            // Reverses the hex text that serialize takes from the colour.
            py::object color = name("Color").attr("from_hex")(data[kColor.text()]);
            // Size factor and colour follow the variadic text in the signature, so they can only
            // be passed by keyword.
            return name("Label")(point, *lines, py::arg("size_factor") = size_factor, py::arg("color") = color);
          },
          "A Label rebuilt from its JSON.")
      .build();
}

}  // namespace hadrel::views
