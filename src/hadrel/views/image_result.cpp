// The image of a view: an SVG, JPEG, PNG or GIF image, recognised from its
// content and carried inline as base64 text; nothing is uploaded.
#include <string>

#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

// Recognises an image from its content and carries it inline as base64 text. The result classes
// keep the image as given; reading `_sub_results` makes an _ImageSubResult, whose constructor
// brings the input to a File and refuses other kinds of object. Its `_serialize` first has
// `_validate_type` settle the type, then encodes the bytes, and `_deserialize` decodes them into a
// new File. A file name plays no part in finding the type.
constexpr const char* kSupportedTypes[] = {"svg", "jpeg", "png", "gif"};

const kit::InternedName kImage("image"), kImageType("_image_type"), kMime("mime");
const kit::ModuleName kBytesIO("io", "BytesIO");

// The accepted inputs brought to one form: a File.
py::object image_file(py::handle image) {
  // getvalue gives the whole content wherever the stream stands, as text from a StringIO and as
  // bytes from a BytesIO, and it leaves the position alone.
  if (py::isinstance(image, kStringIO.get()) || py::isinstance(image, kBytesIO.get()))
    return name("File").attr("from_data")(image.attr("getvalue")());
  if (py::isinstance(image, name("FileResource"))) return image.attr("file");
  if (py::isinstance(image, name("File"))) return py::reinterpret_borrow<py::object>(image);
  // The message names the type of the object, not the object, so the image's content does not end
  // up in it.
  kit::raise(PyExc_TypeError, "Unsupported image type: " + kit::str(py::type::of(image)));
}

// The type that the content shows, or the empty text when it shows none:
// the subtype of what filetype recognises, else "svg" for SVG text.
std::string recognised_type(py::handle image) {
  std::string type;
  kit::with(image.attr("open_binary")(), [&](py::handle stream) {
    // guess looks at the leading bytes for known signatures and gives None when it knows none of
    // them.
    py::object kind = name("filetype").attr("guess")(stream);
    if (!is_none(kind)) {
      // partition splits "image/png" into "image", "/" and "png", and item 2 is the subtype. The
      // main type is dropped, so a recognised file that is no image is turned away later because
      // its subtype is not in the supported list.
      type = kit::str(py::str(kMime.of(kind)).attr("partition")("/")[py::int_(2)]);
      // This leaves only the lambda; the type reaches the caller through the captured variable.
      return;
    }
    // SVG is text without a binary signature, so it is tried last and needs the content itself.
    // The read starts from the position at which guess leaves the stream.
    py::object content = stream.attr("read")();
    if (looks_like_svg(kit::bytes_view(content))) type = "svg";
  });
  return type;
}

py::object validate_type(py::handle self) {
  std::string type = recognised_type(kImage.of(self));
  // Content that nothing recognises gets its own message, apart from a type that is recognised but
  // not supported, such as "webp".
  if (type.empty()) kit::raise(PyExc_TypeError, "Could not determine the image type.");
  bool supported = false;
  // type is a std::string, so == compares the characters and not the pointers.
  for (const char* each : kSupportedTypes) supported = supported || type == each;
  if (!supported)
    kit::raise(PyExc_TypeError,
               "Image type '" + type + "' is not one of the supported types ('svg', 'jpeg', 'png', 'gif').");
  py::object expected = kImageType.of(self);
  // An expected type of None skips this check. With "png" expected, JPEG content raises although
  // "jpeg" is supported.
  if (kit::truthy(expected) && kit::str(expected) != type)
    kit::raise(PyExc_TypeError, "Expected image of type '" + kit::str(expected) + "', but got '" + type + "' instead.");
  return py::str(type);
}

// Passes None as the expected type, so the images of both result classes may be of any supported
// type.
py::object image_sub_result_of(py::handle image) { return name("_ImageSubResult")(image, py::none()); }

constexpr char kImageDoc[] =
    "image: the image as a File, a FileResource, a StringIO (SVG text) or a BytesIO; its type, SVG, JPEG, PNG or "
    "GIF, is recognised from its content.";

}  // namespace

void image_sub_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__", "(self, image, image_type: Optional[str])",
              [](const kit::Args& args) {
                auto [self, image, image_type] = args.take<3>();
                // The conversion takes place here, so an unsupported object raises when
                // `_sub_results` is read, before any serialization.
                self.attr("image") = image_file(image);
                self.attr("_image_type") = image_type;
                return py::object();
              })
      .method(
          "_validate_type", "(self) -> str", [](const kit::Args& args) { return validate_type(args[0]); },
          "The image's type, recognised from its content and checked against the supported and expected types.")
      .method(
          "_serialize", "(self) -> dict",
          [](const kit::Args& args) {
            py::handle self = args[0];
            // Called as a Python method, so an override in a subclass takes effect. It comes
            // before the encoding, so an image that is refused is never encoded.
            py::object type = self.attr("_validate_type")();
            py::object content = kImage.of(self).attr("getvalue_binary")();
            // Base64 writes 4 characters for each 3 bytes, so the payload grows by about a third:
            // the bytes "abc" become "YWJj".
            py::str data(kit::b64encode(kit::bytes_view(content)));
            return kit::dict_of({{&kType, type}, {&kData, data}});
          },
          "The image's type and its bytes as base64 text.")
      .static_method(
          "_deserialize", "(data: dict, *, api: _API, workspace_id: int) -> dict",
          [](const kit::Args& args) {
            py::handle data = args[0];
            // The decoder works on bytes, so the text is encoded first; a character outside ASCII
            // raises here. The variable keeps those bytes alive while they are decoded.
            py::object ascii = py::object(data[kData.text()]).attr("encode")("ascii");
            std::string content = kit::b64decode(kit::bytes_view(ascii));
            // Only the data entry is replaced; the type entry stays as it was stored.
            data[kData.text()] = name("File").attr("from_data")(py::bytes(content));
            return py::reinterpret_borrow<py::object>(data);
          },
          "The stored payload with a File of the image's bytes under \"data\"; changed in place.");
}

void image_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__", "(self, image)",
              [](const kit::Args& args) {
                init_view_result("ImageResult", args[0]);
                // The image is neither converted nor checked yet, so a result can be built from an
                // object that `_sub_results` later refuses.
                args[0].attr("image") = args[1];
                return py::object();
              },
              kImageDoc)
      .class_method(
          "from_path", "(cls, file_path: Union[str, bytes, os.PathLike]) -> ImageResult",
          [](const kit::Args& args) { return from_path(args[0], args[1], nullptr); },
          "The image in the local file at `file_path`.")
      .property(
          "_sub_results", [](const kit::Args& args) { return list_of({image_sub_result_of(kImage.of(args[0]))}); },
          nullptr, "The image sub-result.", "(self) -> List[_SubResult]");
}

void image_and_data_result(kit::ClassBuilder& builder) {
  builder
      .method("__init__", "(self, image, data: DataGroup)",
              [](const kit::Args& args) {
                auto [self, image, data] = args.take<3>();
                init_view_result("ImageAndDataResult", self);
                self.attr("image") = image;
                self.attr("data") = data;
                return py::object();
              },
              kImageDoc)
      .property(
          "_sub_results",
          [](const kit::Args& args) {
            py::handle self = args[0];
            // The image part takes the image alone, unlike the map and geometry parts, which take
            // the whole result.
            return list_of({image_sub_result_of(kImage.of(self)), data_sub_result_of(kData.of(self))});
          },
          nullptr, "The image sub-result, then the data sub-result.", "(self) -> List[_SubResult]");
}

}  // namespace hadrel::views
