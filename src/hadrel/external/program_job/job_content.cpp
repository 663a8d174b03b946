// Job content: the JSON object that carries an analysis's input to its worker,
// built as a mapping or streamed into a local file, and its upload to the
// presigned storage link of a new job.
#include "hadrel/external/program_job/base64_blocks.hpp"
#include "hadrel/external/program_job/program_job.hpp"

namespace hadrel::external::program_job {
namespace {

// Storage takes 10 s to accept the connection and up to 300 s for the transfer.
py::tuple upload_timeout() { return py::make_tuple(10, 300); }

// Read size of a copy: 3^10 bytes, a multiple of three, so that a stream whose
// reads return what they are asked for is encoded without a carry between reads.
constexpr long long kCopyChunk = 59049;

// {**serialized, "version": version}, with the error Python gives for a
// value that is not a mapping.
py::dict with_version(py::handle serialized, py::handle version) {
  // Tested first because PyDict_Update would report a missing keys() as an AttributeError instead.
  if (!py::hasattr(serialized, "keys"))
    kit::raise(PyExc_TypeError, "argument after ** must be a mapping, not " +
                                    kit::str(py::type::of(serialized).attr("__name__")));
  // A new dictionary is filled because `serialized` may be the very mapping a _JobContent holds,
  // which must not gain a version. Setting the version last makes it win over a key of that name
  // in the content.
  py::dict content;
  if (PyDict_Update(content.ptr(), serialized.ptr()) != 0) throw py::error_already_set();
  content["version"] = version;
  return content;
}

// Wraps the members written by the subclass in braces and adds the two common ones. The comma
// before the time-out is unconditional, so _write_job_content must write at least one member and
// no trailing comma: `"a": 1` with time-out 25 and version 3 becomes `{"a": 1,
// "execution_timeout": 25, "version": 3}`. Both numbers are written unquoted, so their string
// forms must be valid JSON.
py::object streamed_content(py::handle self, py::handle timeout) {
  py::object file = name("File")();
  kit::with(file.attr("open")(py::arg("encoding") = "utf-8"), [&](py::handle w) {
    py::object write = w.attr("write");
    write("{");
    self.attr("_write_job_content")(w);
    write(", \"execution_timeout\": " + kit::str(timeout));
    write(", \"version\": " + kit::str(self.attr("_version")));
    write("}");
  });
  return file;
}

// A transport failure names the storage host only: the presigned link carries credentials.
py::object post_to_storage(py::handle upload_url, py::kwargs options) {
  options["timeout"] = upload_timeout();
  return kit::request_naming_host(upload_url, "Could not upload the job content to", [&] {
    return name("_Context").attr("session_with_retries_no_read").attr("post")(upload_url, **options);
  });
}

void upload(py::handle upload_url, py::handle upload_data, py::handle job_content) {
  py::object user_agent = name("_get_requests_user_agent_header")();
  py::object response;
  if (py::isinstance(job_content, name("File"))) {
    // The request is sent inside this block because the encoder takes the body from the open
    // stream while posting; closing the file earlier would cut off its source.
    kit::with(job_content.attr("open_binary")(), [&](py::handle stream) {
      py::object encoder = name("_MultipartEncoder")(upload_data, stream);
      // The encoder produces the finished form body, so its own content type has to go with it.
      py::dict headers = kit::dict({{"Content-Type", encoder.attr("content_type")}});
      headers.attr("update")(user_agent);
      py::kwargs options;
      options["data"] = encoder;
      options["headers"] = headers;
      response = post_to_storage(upload_url, options);
    });
  } else {
    // The body is built whole as bytes, so a retried request sends it whole again.
    py::bytes body = py::str(name("json").attr("dumps")(job_content)).attr("encode")("utf-8");
    py::kwargs options;
    options["data"] = upload_data;
    // Given `files`, requests builds the multipart body and its Content-Type itself, so only the
    // user agent is passed as a header.
    options["files"] = kit::dict({{"file", py::make_tuple("file", body)}});
    options["headers"] = user_agent;
    response = post_to_storage(upload_url, options);
  }
  if (response.attr("status_code").cast<int>() != 204)
    kit::raise(PyExc_ValueError, "Sending job to external program has failed.");
}

void copy_into_text(py::handle file_to, py::handle file_from, py::handle encoding, bool base64_encoding) {
  // The position is remembered and the stream rewound, so the copy covers everything even if the
  // caller has already read part of it.
  py::object position = file_from.attr("tell")();
  file_from.attr("seek")(0);
  // Decoded across chunks, so that a character split by a chunk border stays whole.
  py::object decode = incremental_decoder(encoding).attr("decode");
  py::object read = file_from.attr("read");
  py::object write = file_to.attr("write");
  Base64StreamEncoder encoder;
  // Base64 text passes through the same decoder as plain chunks, so `encoding` must read ASCII
  // bytes as the same characters. Nothing is written when the decoder returns no text.
  auto write_text = [&](const std::string& bytes) {
    if (bytes.empty()) return;
    py::str text = decode(py::bytes(bytes));
    if (py::len(text)) write(text);
  };
  while (true) {
    py::object chunk = read(kCopyChunk);
    if (!kit::truthy(chunk)) break;
    // A full read of 59049 bytes becomes 78732 characters; after a short read the encoder keeps
    // one or two bytes back if the total is not a multiple of three.
    if (base64_encoding)
      write_text(encoder.feed(kit::bytes_view(chunk)));
    else
      write(decode(chunk));
  }
  // The encoder's tail must go through the decoder before the final call below, which tells the
  // decoder that no more bytes follow and makes it settle a character still incomplete.
  if (base64_encoding) write_text(encoder.finish());
  py::str rest = decode(py::bytes(), py::arg("final") = true);
  if (py::len(rest)) write(rest);
  file_from.attr("seek")(position);
}

}  // namespace

void define_job_content(const kit::Module& module) {
  kit::ClassBuilder(module, "_JobContent")
      .base(name("_SerializableObject"))
      .doc("The input of one job: a mapping given whole, or made of keyword arguments.")
      .method("__init__", "(self, _dict: dict = None, **kwargs)",
              [](const kit::Args& args) {
                auto [self, given, kwargs] = args.take<3>();
                // Keyword arguments count only when no mapping is given; an empty mapping still
                // counts as given, since the test is for None.
                self.attr("_data") = given.is_none() ? kwargs : given;
                return py::object();
              })
      .method(
          "_serialize", "(self) -> dict", [](const kit::Args& args) -> py::object { return args[0].attr("_data"); },
          "The content's mapping itself, not a copy.")
      .build();
}

// A subclass needs to supply just one of the two hooks that raise NotImplementedError.
// _get_job_content reaches _generate_job_content through the _job_content property, or
// _write_job_content when _multipart_job_content is set.
void add_content_members(kit::ClassBuilder& program) {
  program
      .property(
          "_job_content",
          [](const kit::Args& args) {
            py::handle self = args[0];
            py::object serialized = self.attr("_generate_job_content")().attr("_serialize")();
            return with_version(serialized, self.attr("_version"));
          },
          nullptr, "A new mapping of the generated content followed by its version, on every read.",
          "(self) -> dict")
      .method(
          "_generate_job_content", "(self) -> '_JobContent'",
          [](const kit::Args&) -> py::object { kit::raise(PyExc_NotImplementedError); },
          "The job content of an analysis whose content is a mapping; its subclass supplies it.")
      .method(
          "_write_job_content", "(self, w: TextIO) -> None",
          [](const kit::Args&) -> py::object { kit::raise(PyExc_NotImplementedError); },
          "Writes the members of a streamed job content, without the enclosing braces, into the text "
          "stream `w`; the subclass supplies it.")
      .method(
          "_get_job_content", "(self, timeout: int) -> Union[File, dict]",
          [](const kit::Args& args) -> py::object {
            auto [self, timeout] = args.take<2>();
            if (kit::truthy(self.attr("_multipart_job_content"))) return streamed_content(self, timeout);
            py::dict content = self.attr("_job_content");
            // Copied before the time-out is added, so the mapping returned by the property stays
            // unchanged. An execution_timeout already in the content is replaced.
            py::dict result;
            if (PyDict_Update(result.ptr(), content.ptr()) != 0) throw py::error_already_set();
            result["execution_timeout"] = timeout;
            return result;
          },
          "The content to upload: a new local File of streamed JSON, or a mapping, each ending in the "
          "version and the execution time-out.")
      .static_method(
          "_upload_job_content", "(upload_url: str, upload_data: dict, job_content: Union[File, dict]) -> None",
          [](const kit::Args& args) {
            upload(args[0], args[1], args[2]);
            return py::object();
          },
          "Posts the job content to the job's presigned storage link as a form upload; raises "
          "ValueError unless the storage accepts it (204).");
}

// `file_from` must support seek and tell as well as read, because the copy rewinds it and then
// restores its position.
void add_file_copy(kit::ClassBuilder& program) {
  program.static_method(
      "_write_file_content_to_file",
      "(file_to: TextIO, file_from: BinaryIO, *, encoding: str = 'utf-8', base64_encoding: bool = False) -> None",
      [](const kit::Args& args) {
        auto [file_to, file_from, encoding, base64_encoding] = args.take<4>();
        copy_into_text(file_to, file_from, encoding, kit::truthy(base64_encoding));
        return py::object();
      },
      "Copies the whole binary stream `file_from` into the text stream `file_to` in chunks, as base64 "
      "text when `base64_encoding` is set; `file_from` is left where it was.");
}

}  // namespace hadrel::external::program_job
