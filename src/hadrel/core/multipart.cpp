// _MultipartEncoder: a multipart/form-data request body of form fields
// followed by the bytes of a stream, read piece by piece so that a large file
// is never held in memory whole.
#include <string>

#include "hadrel/core/core.hpp"

namespace hadrel::core {
namespace {

enum Stage : int { kHead = 0, kStream = 1, kTail = 2, kDone = 3 };

// Quotes in a field name would end the header value early.
std::string quoted_name(py::handle name) {
  std::string text = py::str(name), out;
  for (char c : text) out += c == '"' ? std::string("%22") : std::string(1, c);
  return out;
}

std::string value_bytes(py::handle value) {
  if (PyBytes_Check(value.ptr())) return std::string(kit::bytes_view(value));
  return py::str(value);
}

// Size of what is left in a seekable stream, from its current position.
long long remaining_size(py::handle stream) {
  long long position = stream.attr("tell")().cast<long long>();
  long long end = stream.attr("seek")(0, 2).cast<long long>();
  stream.attr("seek")(position);
  return end - position;
}

}  // namespace

void define_multipart(const kit::Module& module) {
  kit::ClassBuilder(module, "_MultipartEncoder")
      .doc("A streaming multipart/form-data body: the form fields, then the stream's bytes as the "
           "part 'file'. Pass it as a request's data, with content_type as its Content-Type.")
      .method("__init__", "(self, fields, stream)",
              [](const kit::Args& args) {
                auto [self, fields, stream] = args.take<3>();
                std::string boundary = py::str(py::module_::import("uuid").attr("uuid4")().attr("hex"));
                std::string head;
                for (auto item : py::dict(py::reinterpret_borrow<py::object>(fields))) {
                  head += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" +
                          quoted_name(item.first) + "\"\r\n\r\n" + value_bytes(item.second) + "\r\n";
                }
                head += "--" + boundary +
                        "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"file\"\r\n"
                        "Content-Type: application/octet-stream\r\n\r\n";
                std::string tail = "\r\n--" + boundary + "--\r\n";
                self.attr("_boundary") = boundary;
                self.attr("_head") = py::bytes(head);
                self.attr("_tail") = py::bytes(tail);
                self.attr("_stream") = stream;
                self.attr("_length") = static_cast<long long>(head.size() + tail.size()) + remaining_size(stream);
                self.attr("_stage") = static_cast<int>(kHead);
                self.attr("_offset") = 0;
                return py::object();
              })
      .property(
          "content_type",
          [](const kit::Args& args) {
            return py::str("multipart/form-data; boundary=" + kit::str(args[0].attr("_boundary")));
          },
          nullptr, "The Content-Type of the body, with its boundary.", "(self) -> str")
      .method("__len__", "(self)", [](const kit::Args& args) -> py::object { return args[0].attr("_length"); })
      .method(
          "read", "(self, size=-1) -> bytes",
          [](const kit::Args& args) {
            auto [self, size_arg] = args.take<2>();
            long long size = size_arg.is_none() ? -1 : size_arg.cast<long long>();
            int stage = self.attr("_stage").cast<int>();
            std::size_t offset = self.attr("_offset").cast<std::size_t>();
            std::string out;
            auto wanted = [&] { return size < 0 ? -1LL : size - static_cast<long long>(out.size()); };
            while (stage != kDone && wanted() != 0) {
              if (stage == kStream) {
                py::object chunk = self.attr("_stream").attr("read")(wanted());
                std::string_view piece = kit::bytes_view(chunk);
                if (piece.empty()) stage = kTail;
                out += piece;
                continue;
              }
              std::string_view part = kit::bytes_view(self.attr(stage == kHead ? "_head" : "_tail"));
              std::size_t take = part.size() - offset;
              if (wanted() > 0) take = std::min<std::size_t>(take, static_cast<std::size_t>(wanted()));
              out += part.substr(offset, take);
              offset += take;
              if (offset == part.size()) {
                stage += 1;
                offset = 0;
              }
            }
            self.attr("_stage") = stage;
            self.attr("_offset") = offset;
            return py::bytes(out);
          },
          "Up to size bytes of the body (all that is left when size is negative); b'' at the end.")
      .build();
}

}  // namespace hadrel::core
