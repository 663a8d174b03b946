// File: a file value whose content lies in memory, in a local file or behind a
// URL. Content behind a URL is fetched when it is first read, never before.
//
// State lives in instance attributes (`_source_type`, `source`, `_headers`,
// `_writable`, `_owned`, `_downloaded`) so that copy, deepcopy and pickle see it.
#include <string>

#include "hadrel/core/core.hpp"

namespace hadrel::core {
namespace {

// Connect and read time-outs of a download behind a URL, in seconds.
constexpr double kConnectTimeout = 10.0;
constexpr double kReadTimeout = 300.0;

const kit::ModuleName kFileClass("hadrel.core", "File");
const kit::ModuleName kRequestGet("requests", "get"), kRequestTimedOut("requests", "Timeout"),
    kHttpError("requests", "HTTPError");
const kit::ModuleName kOpenFile("builtins", "open");
const kit::ModuleName kStringIO("io", "StringIO"), kBytesIO("io", "BytesIO"), kTextIOWrapper("io", "TextIOWrapper");
const kit::ModuleName kRemove("os", "remove"), kClose("os", "close"), kFsPath("os", "fspath"),
    kFsDecode("os", "fsdecode");
const kit::ModuleName kMakeTemporaryFile("tempfile", "mkstemp"), kFinalize("weakref", "finalize");

py::object source_type(const char* member) { return kFileClass.get().attr("SourceType").attr(member); }

bool is(py::handle self, const char* member) {
  return py::object(self.attr("_source_type")).is(source_type(member));
}

py::object new_instance(py::handle cls, const char* member, py::object source, py::object headers) {
  py::object self = cls.attr("__new__")(cls);
  self.attr("_source_type") = source_type(member);
  self.attr("source") = std::move(source);
  self.attr("_headers") = std::move(headers);
  self.attr("_writable") = false;
  self.attr("_owned") = false;
  self.attr("_downloaded") = py::none();
  return self;
}

// Downloads the content behind the URL once. Errors name neither the URL nor
// the headers, and log records hold no query of it or of a link it redirects
// to: both may carry credentials (signed links, tokens).
py::bytes download(py::handle self) {
  py::object cached = self.attr("_downloaded");
  if (!cached.is_none()) return cached;
  py::object headers = self.attr("_headers");
  py::object response;
  try {
    response = kit::request_to_signed_link([&] {
      return kRequestGet.get()(self.attr("source"),
                                  py::arg("headers") = headers.is_none() ? py::dict() : headers,
                                  py::arg("timeout") = py::make_tuple(kConnectTimeout, kReadTimeout));
    });
  } catch (py::error_already_set& error) {
    // Raised without the original as cause or context: its text holds the URL.
    if (error.matches(kRequestTimedOut.get())) kit::raise(PyExc_TimeoutError, "Downloading the file timed out");
    if (error.matches(kRequestException.get()))
      kit::raise(PyExc_ConnectionError, "Could not download the file: " + kit::str(error.type().attr("__name__")));
    throw;
  }
  int status = response.attr("status_code").cast<int>();
  if (status < 200 || status >= 300) {
    py::object error = kHttpError.get()(
        "Could not download the file: the server answered with status " + std::to_string(status),
        py::arg("response") = response);
    kit::raise_instance(error);
  }
  py::bytes content = response.attr("content");
  self.attr("_downloaded") = content;
  return content;
}

py::bytes content_bytes(py::handle self) {
  if (is(self, "URL")) return download(self);
  py::object source = self.attr("source");
  if (is(self, "DATA")) {
    if (PyUnicode_Check(source.ptr())) return source.attr("encode")("utf-8");
    return source;
  }
  py::object stream = kOpenFile.get()(source, "rb");
  py::bytes content;
  kit::with(stream, [&](py::handle entered) { content = entered.attr("read")(); });
  return content;
}

// The stream that open()/open_binary() hand out. A new File() is written
// through its first opening; every other opening reads from offset 0. Text is
// read as Python's open() reads a local file, whatever the source: encoding
// None is the system's default text encoding, and newlines are universal
// ("\r\n" and "\r" read as "\n").
py::object open_stream(py::handle self, bool binary, py::handle encoding) {
  if (is(self, "PATH")) {
    bool write = self.attr("_writable").cast<bool>();
    self.attr("_writable") = false;
    const char* mode = binary ? (write ? "w+b" : "rb") : (write ? "w+" : "r");
    py::object open = kOpenFile.get();
    if (binary) return open(self.attr("source"), mode);
    return open(self.attr("source"), mode, py::arg("encoding") = encoding);
  }
  py::object source = self.attr("source");
  if (!binary && is(self, "DATA") && PyUnicode_Check(source.ptr()))
    return kStringIO.get()(source, py::arg("newline") = py::none());
  py::object stream = kBytesIO.get()(content_bytes(self));
  if (binary) return stream;
  return kTextIOWrapper.get()(stream, py::arg("encoding") = encoding);
}

py::object remove_quietly(const kit::Module& module) {
  return module.function("_remove_quietly", "File._remove_quietly", "(path)", [](const kit::Args& args) {
    try {
      kRemove.get()(args[0]);
    } catch (py::error_already_set& error) {
      if (!error.matches(PyExc_OSError)) throw;
    }
    return py::object();
  });
}

// A new, empty local file that lives as long as `self`; its path.
py::object own_local_file(py::handle self, py::handle remover) {
  py::tuple made = kMakeTemporaryFile.get()(py::arg("prefix") = "hadrel-");
  kClose.get()(made[0]);
  kFinalize.get()(self, remover, made[1]);
  return made[1];
}

}  // namespace

void define_file(const kit::Module& module) {
  py::object source_types = kit::make_enum(module, "SourceType", kit::EnumKind::Plain,
                                           {{"DATA", py::str("data")},
                                            {"PATH", py::str("path")},
                                            {"URL", py::str("url")}},
                                           "Where the content of a File lies.", "File");
  py::object remover = remove_quietly(module);

  kit::ClassBuilder(module, "File")
      .doc("A file whose content lies in memory, in a local file or behind a URL.\n\n"
           "File() makes a new, empty local file that is written through its first open() or "
           "open_binary(); File.from_data, File.from_path and File.from_url make files of existing "
           "content, which is read only when it is asked for.")
      .attr("SourceType", source_types)
      .method("__init__", "(self)",
              [remover](const kit::Args& args) {
                py::handle self = args[0];
                self.attr("_source_type") = source_type("PATH");
                self.attr("source") = own_local_file(self, remover);
                self.attr("_headers") = py::none();
                self.attr("_writable") = true;
                self.attr("_owned") = true;
                self.attr("_downloaded") = py::none();
                return py::object();
              })
      .class_method(
          "from_data", "(cls, data)",
          [](const kit::Args& args) {
            auto [cls, data] = args.take<2>();
            py::object content = py::reinterpret_borrow<py::object>(data);
            if (PyByteArray_Check(data.ptr()) || PyMemoryView_Check(data.ptr()))
              content = kit::builtin_type(PyBytes_Type)(data);
            else if (!PyBytes_Check(data.ptr()) && !PyUnicode_Check(data.ptr()))
              kit::raise(PyExc_TypeError, "File.from_data expects bytes or text, not " +
                                              kit::repr(py::type::of(data).attr("__name__")));
            return new_instance(cls, "DATA", content, py::none());
          },
          "A file holding the given bytes or text in memory.")
      .class_method(
          "from_path", "(cls, file_path)",
          [](const kit::Args& args) {
            auto [cls, file_path] = args.take<2>();
            return new_instance(cls, "PATH", kFsDecode.get()(kFsPath.get()(file_path)), py::none());
          },
          "A file for a local path (text, bytes or path object); nothing is read now.")
      .class_method(
          "from_url", "(cls, url, headers=None)",
          [](const kit::Args& args) {
            auto [cls, url, headers] = args.take<3>();
            if (!PyUnicode_Check(url.ptr()))
              kit::raise(PyExc_TypeError, "File.from_url expects the URL as text, not " +
                                              kit::repr(py::type::of(url).attr("__name__")));
            return new_instance(cls, "URL", py::reinterpret_borrow<py::object>(url),
                                headers.is_none() ? py::object(py::none())
                                                  : py::object(py::dict(py::reinterpret_borrow<py::object>(headers))));
          },
          "A file whose content lies at the URL, fetched with the given headers when it is first "
          "read; nothing is fetched now.")
      .property(
          "source_type", [](const kit::Args& args) -> py::object { return args[0].attr("_source_type"); }, nullptr,
          "Where the content lies: File.SourceType.DATA, PATH or URL.")
      .method(
          "getvalue_binary", "(self) -> bytes",
          [](const kit::Args& args) { return content_bytes(args[0]); }, "The whole content as bytes.")
      .method(
          "getvalue", "(self, encoding='utf-8') -> str",
          [](const kit::Args& args) -> py::object {
            auto [self, encoding] = args.take<2>();
            py::object source = self.attr("source");
            if (is(self, "DATA") && PyUnicode_Check(source.ptr())) return source;
            return content_bytes(self).attr("decode")(encoding);
          },
          "The whole content as text.")
      .method(
          "open_binary", "(self)", [](const kit::Args& args) { return open_stream(args[0], true, py::none()); },
          "A binary stream of the content from its start, to use in a with block, which closes it. "
          "The first opening of a new File() writes it instead.")
      .method(
          "open", "(self, encoding='utf-8')",
          [](const kit::Args& args) { return open_stream(args[0], false, args[1]); },
          "A text stream of the content from its start, to use in a with block, which closes it. "
          "The first opening of a new File() writes it instead. Text is read as open() reads a local "
          "file: encoding None is the system's default, and newlines are universal.")
      .method(
          "copy", "(self)",
          [](const kit::Args& args) {
            py::handle self = args[0];
            return py::type::of(self).attr("from_data")(content_bytes(self));
          },
          "A new File holding the same content in memory, independent of this one.")
      // copy, deepcopy and pickle go through the state. A File that owns its
      // local file hands over the content, never the path: that file is removed
      // with its File, and two Files writing one path would truncate each other.
      .method("__getstate__", "(self)",
              [](const kit::Args& args) -> py::object {
                py::handle self = args[0];
                py::dict state = self.attr("__dict__").attr("copy")();
                if (!self.attr("_owned").cast<bool>()) return std::move(state);
                state.attr("pop")("source");
                state["_content"] = content_bytes(self);
                return std::move(state);
              })
      .method("__setstate__", "(self, state)",
              [remover](const kit::Args& args) {
                auto [self, state_arg] = args.take<2>();
                py::dict state = state_arg.attr("copy")();
                if (state.contains("_content")) {
                  py::object content = state.attr("pop")("_content");
                  py::object path = own_local_file(self, remover);
                  py::object stream = kOpenFile.get()(path, "wb");
                  kit::with(stream, [&](py::handle entered) { entered.attr("write")(content); });
                  state["source"] = path;
                }
                self.attr("__dict__").attr("update")(state);
                return py::object();
              })
      .method("__repr__", "(self)",
              [](const kit::Args& args) {
                py::handle self = args[0];
                // A URL may be a signed link, so it is not shown.
                if (is(self, "URL")) return py::str("File(source_type=URL)");
                if (is(self, "PATH"))
                  return kit::text("File(source_type=PATH, source=" + kit::repr(self.attr("source")) + ")");
                return py::str("File(source_type=DATA, size=" + std::to_string(py::len(self.attr("source"))) + ")");
              })
      .build();
}

}  // namespace hadrel::core
