// _MultipartEncoder: a multipart/form-data request body of form fields
// followed by the bytes of a stream, read piece by piece so that a large file
// is never held in memory whole.
//
// The body can be rewound (tell/seek), and the HTTP client rewinds a body that
// can before it sends a request again: every attempt of a retrying session
// sends the whole body, not what an earlier attempt left of it.
#include <string>

#include "hadrel/core/core.hpp"

namespace hadrel::core {
namespace {

// Serves an HTTP body as if it were one file, made of a head built in memory, the caller's stream
// and a closing tail. The constructor measures the stream and fixes the total length; read walks
// through the three parts, and seek goes through move_to, which also repositions the stream where
// needed. _stage, _offset and _position together describe where reading stands, so they must
// change together and in step with the stream's own position.
const kit::ModuleName kUuid4("uuid", "uuid4");

// The values follow the order of the body, since read steps on from a finished head or tail by
// adding 1. _offset counts within the head or the tail; during kStream it stays 0 and the stream
// keeps its own place.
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

long long as_offset(py::handle value) { return value.cast<long long>(); }

// Moves the body to `target`, a byte offset within it; the stream follows.
void move_to(py::handle self, long long target) {
  long long head = static_cast<long long>(kit::bytes_view(self.attr("_head")).size());
  long long length = as_offset(self.attr("_length"));
  // With a head of 200 bytes, 1000 stream bytes and a tail of 40, the length is 1240 and
  // stream_end is 1200. Target 700 then puts the stream at start + 500, target 1210 gives offset
  // 10 in the tail, and 1240 or more leaves kDone.
  long long stream_end = length - static_cast<long long>(kit::bytes_view(self.attr("_tail")).size());
  long long start = as_offset(self.attr("_start"));
  int stage = kDone;
  long long offset = 0;
  if (target < head) {
    stage = kHead;
    offset = target;
    // read does not seek when it passes from the head to the stream, so the stream has to be back
    // at its start before the head is sent again.
    self.attr("_stream").attr("seek")(start);
  } else if (target < stream_end) {
    stage = kStream;
    self.attr("_stream").attr("seek")(start + target - head);
  } else if (target < length) {
    stage = kTail;
    offset = target - stream_end;
  }
  self.attr("_stage") = stage;
  self.attr("_offset") = offset;
  self.attr("_position") = target;
}

}  // namespace

void define_multipart(const kit::Module& module) {
  kit::ClassBuilder(module, "_MultipartEncoder")
      .doc("A streaming multipart/form-data body: the form fields, then the stream's bytes from its "
           "current position as the part 'file'. Pass it as a request's data, with content_type as its "
           "Content-Type. The stream must be seekable: the body rewinds it to send itself again.")
      .method("__init__", "(self, fields, stream)",
              [](const kit::Args& args) {
                auto [self, fields, stream] = args.take<3>();
                std::string boundary = py::str(kUuid4.get()().attr("hex"));
                std::string head;
                for (const auto& [field_name, value] : kit::held_items(fields)) {
                  head += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" +
                          quoted_name(field_name) + "\"\r\n\r\n" + value_bytes(value) + "\r\n";
                }
                head += "--" + boundary +
                        "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"file\"\r\n"
                        "Content-Type: application/octet-stream\r\n\r\n";
                std::string tail = "\r\n--" + boundary + "--\r\n";
                // The part covers only what lies after the current position: a stream of 1000
                // bytes standing at 100 contributes 900. Seeking to the end finds the size without
                // reading, and the stream is then put back.
                long long start = as_offset(stream.attr("tell")());
                long long end = as_offset(stream.attr("seek")(0, 2));
                stream.attr("seek")(start);
                self.attr("_boundary") = boundary;
                self.attr("_head") = py::bytes(head);
                self.attr("_tail") = py::bytes(tail);
                self.attr("_stream") = stream;
                self.attr("_start") = start;
                // Fixed here and reported by __len__, so the stream must keep its size until the
                // body has been sent.
                self.attr("_length") = static_cast<long long>(head.size() + tail.size()) + (end - start);
                // Comes last because move_to reads the head, tail, stream, start and length set
                // above, and gives _stage, _offset and _position their first values.
                move_to(self, 0);
                return py::object();
              })
      .property(
          "content_type",
          [](const kit::Args& args) {
            return kit::text("multipart/form-data; boundary=" + kit::str(args[0].attr("_boundary")));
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
            // How much may still be added to out; -1 means no limit and is passed on to the
            // stream's read as such.
            auto wanted = [&] { return size < 0 ? -1LL : size - static_cast<long long>(out.size()); };
            // One call can cross parts: with a 200-byte head, read(300) from the start takes the
            // whole head and then asks the stream for 100 bytes.
            while (stage != kDone && wanted() != 0) {
              if (stage == kStream) {
                py::object chunk = self.attr("_stream").attr("read")(wanted());
                std::string_view piece = kit::bytes_view(chunk);
                // Only an empty piece ends the stream; a short one just leads to another read.
                if (piece.empty()) stage = kTail;
                out += piece;
                continue;
              }
              // part is a view into these bytes, so stored has to stay alive while it is used.
              py::object stored = self.attr(stage == kHead ? "_head" : "_tail");
              std::string_view part = kit::bytes_view(stored);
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
            self.attr("_position") = as_offset(self.attr("_position")) + static_cast<long long>(out.size());
            return py::bytes(out);
          },
          "Up to size bytes of the body (all that is left when size is negative); b'' at the end.")
      .method(
          "tell", "(self) -> int", [](const kit::Args& args) -> py::object { return args[0].attr("_position"); },
          "The position in the body: how many of its bytes have been read.")
      .method(
          "seek", "(self, offset, whence=0) -> int",
          [](const kit::Args& args) -> py::object {
            auto [self, offset_arg, whence_arg] = args.take<3>();
            int whence = whence_arg.cast<int>();
            long long base = 0;
            if (whence == 1) base = as_offset(self.attr("_position"));
            else if (whence == 2) base = as_offset(self.attr("_length"));
            else if (whence != 0) kit::raise(PyExc_ValueError, "invalid whence (" + std::to_string(whence) + ")");
            long long target = base + as_offset(offset_arg);
            // Targets past the end are accepted; reading there returns b''.
            if (target < 0) kit::raise(PyExc_ValueError, "negative seek position " + std::to_string(target));
            move_to(self, target);
            return self.attr("_position");
          },
          "Moves to a byte offset of the body (from its start, the current position or its end) "
          "and returns it; reading goes on from there.")
      .build();
}

}  // namespace hadrel::core
