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

py::object source_type(const char* member) {
  return py::module_::import("hadrel.core").attr("File").attr("SourceType").attr(member);
}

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
// the headers: both may carry credentials (signed links, tokens).
py::bytes download(py::handle self) {
  py::object cached = self.attr("_downloaded");
  if (!cached.is_none()) return cached;
  py::object requests = py::module_::import("requests");
  py::object headers = self.attr("_headers");
  py::object response;
  try {
    response = requests.attr("get")(self.attr("source"),
                                    py::arg("headers") = headers.is_none() ? py::dict() : headers,
                                    py::arg("timeout") = py::make_tuple(kConnectTimeout, kReadTimeout));
  } catch (py::error_already_set& error) {
    if (error.matches(requests.attr("Timeout")))
      kit::raise_from_none(PyExc_TimeoutError, "Downloading the file timed out", error);
    if (error.matches(requests.attr("RequestException")))
      kit::raise_from_none(PyExc_ConnectionError,
                           "Could not download the file: " +
                               kit::str(error.type().attr("__name__")),
                           error);
    throw;
  }
  int status = response.attr("status_code").cast<int>();
  if (status < 200 || status >= 300) {
    py::object error = requests.attr("HTTPError")(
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
  py::object stream = py::module_::import("builtins").attr("open")(source, "rb");
  py::bytes content;
  kit::with(stream, [&](py::handle entered) { content = entered.attr("read")(); });
  return content;
}

// The stream that open()/open_binary() hand out. A new File() is written
// through its first opening; every other opening reads from offset 0.
py::object open_stream(py::handle self, bool binary, py::handle encoding) {
  py::object io = py::module_::import("io");
  if (is(self, "PATH")) {
    bool write = self.attr("_writable").cast<bool>();
    self.attr("_writable") = false;
    const char* mode = binary ? (write ? "w+b" : "rb") : (write ? "w+" : "r");
    py::object open = py::module_::import("builtins").attr("open");
    if (binary) return open(self.attr("source"), mode);
    return open(self.attr("source"), mode, py::arg("encoding") = encoding);
  }
  if (binary) return io.attr("BytesIO")(content_bytes(self));
  py::object source = self.attr("source");
  if (is(self, "DATA") && PyUnicode_Check(source.ptr())) return io.attr("StringIO")(source);
  return io.attr("StringIO")(content_bytes(self).attr("decode")(encoding));
}

py::object remove_quietly(const kit::Module& module) {
  return module.function("_remove_quietly", "File._remove_quietly", "(path)", [](const kit::Args& args) {
    try {
      py::module_::import("os").attr("remove")(args[0]);
    } catch (py::error_already_set& error) {
      if (!error.matches(PyExc_OSError)) throw;
    }
    return py::object();
  });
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
                py::tuple made = py::module_::import("tempfile").attr("mkstemp")(py::arg("prefix") = "hadrel-");
                py::module_::import("os").attr("close")(made[0]);
                self.attr("_source_type") = source_type("PATH");
                self.attr("source") = made[1];
                self.attr("_headers") = py::none();
                self.attr("_writable") = true;
                self.attr("_owned") = true;
                self.attr("_downloaded") = py::none();
                // The local file lives as long as the File that made it.
                py::module_::import("weakref").attr("finalize")(self, remover, made[1]);
                return py::object();
              })
      .class_method(
          "from_data", "(cls, data)",
          [](const kit::Args& args) {
            auto [cls, data] = args.take<2>();
            py::object content = py::reinterpret_borrow<py::object>(data);
            if (PyByteArray_Check(data.ptr()) || PyMemoryView_Check(data.ptr())) content = py::module_::import("builtins").attr("bytes")(data);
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
            py::object os = py::module_::import("os");
            return new_instance(cls, "PATH", os.attr("fsdecode")(os.attr("fspath")(file_path)), py::none());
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
          "The first opening of a new File() writes it instead.")
      .method(
          "copy", "(self)",
          [](const kit::Args& args) {
            py::handle self = args[0];
            return py::type::of(self).attr("from_data")(content_bytes(self));
          },
          "A new File holding the same content in memory, independent of this one.")
      .method("__deepcopy__", "(self, memo)",
              [](const kit::Args& args) {
                auto [self, memo] = args.take<2>();
                py::object cls = py::type::of(self);
                if (self.attr("_owned").cast<bool>()) {
                  // A File that owns its local file gets a local file of its own.
                  py::object copy = cls();
                  py::object stream = py::module_::import("builtins").attr("open")(copy.attr("source"), "wb");
                  kit::with(stream, [&](py::handle entered) { entered.attr("write")(content_bytes(self)); });
                  copy.attr("_writable") = self.attr("_writable");
                  return copy;
                }
                py::object copy = cls.attr("__new__")(cls);
                copy.attr("__dict__").attr("update")(
                    py::module_::import("copy").attr("deepcopy")(self.attr("__dict__"), memo));
                return copy;
              })
      .method("__repr__", "(self)",
              [](const kit::Args& args) {
                py::handle self = args[0];
                // A URL may be a signed link, so it is not shown.
                if (is(self, "URL")) return py::str("File(source_type=URL)");
                if (is(self, "PATH")) return py::str("File(source_type=PATH, source=" + kit::repr(self.attr("source")) + ")");
                return py::str("File(source_type=DATA, size=" + std::to_string(py::len(self.attr("source"))) + ")");
              })
      .build();
}

}  // namespace hadrel::core
