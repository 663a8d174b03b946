// Color: a colour value of red, green and blue components from 0 to 255.
#include <cctype>
#include <string>

#include "hadrel/core/core.hpp"

namespace hadrel::core {
namespace {

// Defines the Python class Color, whose r, g and b are ordinary attributes that can be reassigned
// after construction. Only __init__ checks them, through component(); the class methods end in a
// call of `cls`, so they pass the same check and give a subclass its own type. The text, tuple and
// code forms are computed from the current attributes at each read, and equality and hashing both
// rest on the rgb tuple.
const kit::ModuleName kColorClass("hadrel.core", "Color"), kRandomInteger("random", "randint");

py::object component(py::handle value, const char* name) {
  // In Python bool is a subclass of int, so True would otherwise pass as 1.
  bool is_int = PyLong_Check(value.ptr()) && !PyBool_Check(value.ptr());
  if (!is_int)
    kit::raise(PyExc_TypeError, std::string("Color component '") + name + "' must be an integer, not " +
                                    kit::repr(py::type::of(value).attr("__name__")));
  long number = value.cast<long>();
  if (number < 0 || number > 255)
    kit::raise(PyExc_ValueError, std::string("Color component '") + name +
                                     "' must lie between 0 and 255, not " + kit::str(value));
  // The caller's own object is kept, so a component may be an instance of an int subclass; `hex`
  // below has a path for that.
  return py::reinterpret_borrow<py::object>(value);
}

constexpr char kHexDigits[] = "0123456789abcdef";

// The colour codes of the D-series programs hold red in the low byte, then
// green, then blue: every code from 0 to 0xffffff is one colour and back.
constexpr long kLargestVuraroruCode = 0xffffff;

py::object from_vuraroru(py::handle cls, py::handle code) {
  if (!PyLong_Check(code.ptr()) || PyBool_Check(code.ptr()))
    kit::raise(PyExc_TypeError, "Color.from_vuraroru expects an integer colour code, not " +
                                    kit::repr(py::type::of(code).attr("__name__")));
  int overflow = 0;
  // For an integer too large for a long this sets `overflow` and raises nothing, so 2**70 ends in
  // the same ValueError as -1 or 16777216.
  long value = PyLong_AsLongAndOverflow(code.ptr(), &overflow);
  if (overflow != 0 || value < 0 || value > kLargestVuraroruCode)
    kit::raise(PyExc_ValueError, "Color.from_vuraroru expects a colour code from 0 to 16777215, not " + kit::str(code));
  // Code 33023 is 0x0080ff: the low byte gives red 255, the next green 128 and the third blue 0,
  // which is '#ff8000'.
  return cls(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}

// Gives the value of one digit in either case, so 'F' and 'f' are both 15, or -1 for any other
// character; from_hex relies on that -1 to reject the text.
int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which the bytes of non-ASCII text can be where char is signed.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

void define_color(const kit::Module& module) {
  kit::ClassBuilder(module, "Color")
      .doc("A colour of red, green and blue components, each an integer from 0 to 255.")
      .method("__init__", "(self, r: int, g: int, b: int)",
              [](const kit::Args& args) {
                auto [self, r, g, b] = args.take<4>();
                self.attr("r") = component(r, "r");
                self.attr("g") = component(g, "g");
                self.attr("b") = component(b, "b");
                return py::object();
              })
      .method("__repr__", "(self)",
              [](const kit::Args& args) {
                py::handle self = args[0];
                return kit::text("Color(r=" + kit::repr(self.attr("r")) + ", g=" + kit::repr(self.attr("g")) +
                                 ", b=" + kit::repr(self.attr("b")) + ")");
              })
      .method("__eq__", "(self, other)",
              [](const kit::Args& args) -> py::object {
                auto [self, other] = args.take<2>();
                py::object color = kColorClass.get();
                // NotImplemented lets Python ask the other operand and then fall back to identity,
                // so comparing a colour with a text gives False rather than an error.
                if (!py::isinstance(other, color)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
                // __hash__ uses the same tuple, so equal colours hash alike. Reassigning a
                // component changes the hash, so a colour must not be altered while it is in a set
                // or is a dict key.
                return py::bool_(self.attr("rgb").equal(other.attr("rgb")));
              })
      .method("__hash__", "(self)",
              [](const kit::Args& args) { return py::int_(py::hash(args[0].attr("rgb"))); })
      .property(
          "rgb",
          [](const kit::Args& args) {
            py::handle self = args[0];
            return py::make_tuple(self.attr("r"), self.attr("g"), self.attr("b"));
          },
          nullptr, "The components as a tuple (r, g, b).", "(self) -> tuple")
      .property(
          "hex",
          [](const kit::Args& args) {
            // Static, so the three attribute names are created at the first read and reused
            // afterwards.
            static const kit::InternedName r("r"), g("g"), b("b");
            py::handle self = args[0];
            py::object components[] = {r.of(self), g.of(self), b.of(self)};
            char text[8] = {'#'};
            for (int i = 0; i < 3; ++i) {
              // Components are reassignable: any but a plain byte value is formatted by Python.
              long value = PyLong_CheckExact(components[i].ptr()) ? PyLong_AsLong(components[i].ptr()) : -1;
              // -1 stands for a component that is not exactly an int as well as for one that does
              // not fit a long, so a single test sends every unusual value to Python's formatting.
              if (value < 0 || value > 255) {
                // PyLong_AsLong leaves an OverflowError set for a huge integer; it must be cleared
                // before more Python code is called.
                PyErr_Clear();
                // The width of two is only a minimum here: after r is reassigned to 300, with g
                // and b at 0, the text is '#12c0000'. A float component makes format() raise.
                return py::str(py::str("#{:02x}{:02x}{:02x}").attr("format")(components[0], components[1],
                                                                              components[2]));
              }
              // Component i fills positions 1 + 2i and 2 + 2i: a green of 128 (i = 1) puts '8' at
              // 3 and '0' at 4.
              text[1 + 2 * i] = kHexDigits[value >> 4];
              text[2 + 2 * i] = kHexDigits[value & 15];
            }
            return py::str(text, 7);
          },
          nullptr, "The colour as hexadecimal text, '#rrggbb'.", "(self) -> str")
      .class_method(
          "from_hex", "(cls, code: str)",
          [](const kit::Args& args) {
            auto [cls, code] = args.take<2>();
            if (!PyUnicode_Check(code.ptr()))
              kit::raise(PyExc_TypeError, "Color.from_hex expects a text such as '#ff8000', not " +
                                              kit::repr(code));
            std::string text = py::str(code);
            // Only one leading '#' is dropped; in '##ff800' the second stays among the six
            // characters and fails as a digit.
            std::string digits = !text.empty() && text[0] == '#' ? text.substr(1) : text;
            int values[3];
            // This length test also guards the indexing below, which reads up to digits[5]. Short
            // forms such as 'f80' are refused.
            bool valid = digits.size() == 6;
            // The loop stops at the first bad pair and may leave later entries of `values` unset;
            // they are never read, since the error is raised before cls is called.
            for (int i = 0; valid && i < 3; ++i) {
              int high = hex_digit(digits[2 * i]), low = hex_digit(digits[2 * i + 1]);
              valid = high >= 0 && low >= 0;
              // For '#ff8000' the second pair, '80', gives 8 * 16 + 0 = 128.
              values[i] = high * 16 + low;
            }
            if (!valid)
              kit::raise(PyExc_ValueError, "Color.from_hex expects six hexadecimal digits such as "
                                           "'#ff8000', not " + kit::repr(code));
            return cls(values[0], values[1], values[2]);
          },
          "Makes a colour from hexadecimal text such as '#ff8000' (the '#' may be left out).")
      .property(
          "vuraroru",
          [](const kit::Args& args) {
            py::handle self = args[0];
            py::object r = self.attr("r"), g = self.attr("g"), b = self.attr("b");
            // The sum is done on Python objects, so it cannot overflow. Red 255, green 128 and
            // blue 0 give 255 + 32768 + 0 = 33023, which from_vuraroru splits back into the same
            // components.
            return r + g * py::int_(0x100) + b * py::int_(0x10000);
          },
          nullptr, "The colour code of the D-series programs: red + 256 * green + 65536 * blue.", "(self) -> int")
      .class_method(
          "from_vuraroru", "(cls, code: int)",
          [](const kit::Args& args) { return from_vuraroru(args[0], args[1]); },
          "Makes a colour from a colour code of the D-series programs (red + 256 * green + 65536 * blue).")
      .class_method(
          "random", "(cls)",
          [](const kit::Args& args) {
            // randint includes both of its bounds, so 0 and 255 can each be drawn. The draws come
            // from the random module's shared generator, which random.seed controls.
            py::object randint = kRandomInteger.get();
            return args[0](randint(0, 255), randint(0, 255), randint(0, 255));
          },
          "A new colour of random components, drawn from the random module.")
      .class_method(
          "white", "(cls)", [](const kit::Args& args) { return args[0](255, 255, 255); }, "A new white colour.")
      .class_method(
          "black", "(cls)", [](const kit::Args& args) { return args[0](0, 0, 0); }, "A new black colour.")
      .class_method(
          "hadrel_black", "(cls)", [](const kit::Args& args) { return args[0](34, 34, 34); },
          "A new colour of the platform's own near-black, '#222222'.")
      .build();
}

}  // namespace hadrel::core
