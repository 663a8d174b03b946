// DownloadResult: one file, or several packed into a ZIP archive, offered to
// the user under a name; uploaded as a temporary file when serialized.
#include <cctype>
#include <string>

#include "hadrel/result/result.hpp"

namespace hadrel::result {
namespace {

const kit::InternedName kFileContent("_file_content"), kFileName("_file_name"), kEncoding("_encoding"),
    kZippedFiles("_zipped_files"), kUrl("url");

bool is_none(py::handle value) { return value.ptr() == Py_None; }

bool is_control(Py_UCS4 c) { return c < 0x20 || (c >= 0x7f && c <= 0x9f); }

// Letters and digits of any script, "_", whitespace and "." are kept; every
// other character, and every control character (line breaks and tabs too,
// which could split the name where the platform writes it), becomes "_".
py::str safe_file_name(py::handle file_name) {
  if (!PyUnicode_Check(file_name.ptr()))
    kit::raise(PyExc_TypeError, "file_name must be text, not " + kit::repr(py::type::of(file_name).attr("__name__")));
  const Py_ssize_t length = PyUnicode_GET_LENGTH(file_name.ptr());
  std::u32string safe(static_cast<std::size_t>(length), U'_');
  for (Py_ssize_t i = 0; i < length; ++i) {
    Py_UCS4 c = PyUnicode_READ_CHAR(file_name.ptr(), i);
    if (!is_control(c) && (Py_UNICODE_ISALNUM(c) || c == '_' || Py_UNICODE_ISSPACE(c) || c == '.'))
      safe[static_cast<std::size_t>(i)] = c;
  }
  // Made from the kept characters alone, so that a name whose wide characters
  // all became "_" is the narrow str that equals (and hashes as) the same text.
  py::object made = kit::steal(PyUnicode_FromKindAndData(PyUnicode_4BYTE_KIND, safe.data(), length));
  return py::reinterpret_steal<py::str>(made.release());
}

// Entries stay inside the folder the archive is unpacked into: no absolute
// name, no drive, no ".." among the parts of the name, whether it is given as
// text or as the filename of a zipfile.ZipInfo.
void check_entry_name(py::handle entry) {
  py::object entry_name = py::isinstance(entry, name("zipfile").attr("ZipInfo"))
                              ? entry.attr("filename")
                              : py::reinterpret_borrow<py::object>(entry);
  if (!PyUnicode_Check(entry_name.ptr())) return;
  std::string text = kit::str(entry_name);
  bool absolute = !text.empty() && (text[0] == '/' || text[0] == '\\');
  bool drive = text.size() >= 2 && text[1] == ':' && std::isalpha(static_cast<unsigned char>(text[0]));
  bool climbs = false;
  std::size_t start = 0;
  while (start <= text.size() && !climbs) {
    std::size_t end = text.find_first_of("/\\", start);
    if (end == std::string::npos) end = text.size();
    climbs = text.compare(start, end - start, "..") == 0;
    start = end + 1;
  }
  if (absolute || drive || climbs)
    kit::raise(PyExc_ValueError,
               "Archive entry name " + kit::repr(entry_name) + " must be a relative path without '..'");
}

py::object entry_data(py::handle value) {
  if (py::isinstance(value, name("StringIO"))) return value.attr("getvalue")().attr("encode")("utf-8");
  if (py::isinstance(value, name("BytesIO"))) return value.attr("getvalue")();
  if (py::isinstance(value, name("File"))) return value.attr("getvalue_binary")();
  kit::raise(PyExc_NotImplementedError);
}

// A new File holding the ZIP archive of the entries, written through the
// File's writer; the archive is closed also when an entry fails.
py::object archive_of(py::handle entries) {
  py::object file = name("File")();
  py::object zipfile = name("zipfile");
  kit::with(file.attr("open_binary")(), [&](py::handle target) {
    py::object archive = zipfile.attr("ZipFile")(target, "w", py::arg("compression") = zipfile.attr("ZIP_DEFLATED"));
    kit::with(archive, [&](py::handle writer) {
      for (py::handle entry : entries.attr("items")()) {
        auto [entry_name, value] = kit::unpack_pair(entry);
        check_entry_name(entry_name);
        writer.attr("writestr")(entry_name, entry_data(value));
      }
    });
  });
  return file;
}

// The content as the upload takes it: a byte stream from its start, or a File.
py::object upload_content(py::handle self) {
  py::object content = kFileContent.of(self);
  py::object bytes_io = name("BytesIO");
  if (PyUnicode_Check(content.ptr())) return bytes_io(content.attr("encode")(kEncoding.of(self)));
  if (PyBytes_Check(content.ptr())) return bytes_io(content);
  if (py::isinstance(content, name("StringIO")))
    return bytes_io(content.attr("getvalue")().attr("encode")(kEncoding.of(self)));
  // The whole content, wherever the app left the stream's position.
  if (py::isinstance(content, bytes_io)) return bytes_io(content.attr("getvalue")());
  return content;
}

py::object serialize_download(py::handle self) {
  py::object zipped_files = kZippedFiles.of(self);
  py::object content = is_none(zipped_files) ? upload_content(self) : archive_of(zipped_files);
  py::object api = name("API")();
  py::object upload_name = name("_create_safe_file_name")(kFileName.of(self));
  py::object url;
  if (py::isinstance(content, name("BytesIO"))) {
    url = api.attr("_upload_temporary_file")(content, upload_name);
  } else if (py::isinstance(content, name("File"))) {
    kit::with(content.attr("open_binary")(),
              [&](py::handle stream) { url = api.attr("_upload_temporary_file")(stream, upload_name); });
  } else {
    kit::raise(PyExc_NotImplementedError);
  }
  py::dict serialized;
  serialized[kType.of(self)] = kit::dict_of({{&kUrl, url}});
  return serialized;
}

}  // namespace

void define_download_result(const kit::Module& module) {
  py::object cls =
      button_result_class(module, "DownloadResult", "download",
                          "The result of a download button: one file, or several files packed into a ZIP archive, "
                          "offered under `file_name`.")
          .method("__init__",
                  "(self, file_content: Union[str, bytes, File, StringIO, BytesIO] = None, file_name: str = None, "
                  "encoding: str = 'utf-8', *, zipped_files: Dict[str, Union[File, StringIO, BytesIO]] = None)",
                  [](const kit::Args& args) {
                    auto [self, file_content, file_name, encoding, zipped_files] = args.take<5>();
                    if (is_none(file_name)) kit::raise(PyExc_ValueError, "Provide a 'file_name'");
                    if (is_none(file_content) && is_none(zipped_files))
                      kit::raise(PyExc_ValueError, "Provide at least one of 'file_content' or 'zipped_files'");
                    if (!is_none(file_content) && !is_none(zipped_files))
                      kit::raise(PyExc_ValueError, "Provide one of 'file_content' or 'zipped_files', not both");
                    self.attr("_file_content") = file_content;
                    self.attr("_file_name") = file_name;
                    self.attr("_encoding") = encoding;
                    self.attr("_zipped_files") = zipped_files;
                    return py::object();
                  },
                  "file_content: the file's content: text (encoded with `encoding`), bytes, a StringIO, a BytesIO "
                  "or a File.\n"
                  "file_name: the name of the file or archive offered, extension included; characters other than "
                  "letters, digits, '_', spaces and '.' become '_'.\n"
                  "encoding: the codec of text content.\n"
                  "zipped_files: entry name to content (a File, StringIO or BytesIO) of the files to pack into "
                  "one ZIP archive; entry names are relative paths without '..'.")
          .method(
              "_serialize", "(self) -> dict", [](const kit::Args& args) { return serialize_download(args[0]); },
              "Uploads the file or archive; {\"download\": {\"url\": its temporary URL}}.")
          .static_method(
              "_deserialize", "(data: dict, *, api: _API, workspace_id: int) -> File",
              [](const kit::Args& args) { return name("File").attr("from_url")(args[0][kUrl.text()]); },
              "A File of the stored URL.")
          .build();
  register_button_result(cls);
}

void define_safe_file_name(const kit::Module& module) {
  module.def(
      "_create_safe_file_name", "(file_name: str) -> str",
      [](const kit::Args& args) -> py::object { return safe_file_name(args[0]); },
      "The name with every character but letters, digits, '_', whitespace and '.' replaced by '_', control "
      "characters included.");
}

}  // namespace hadrel::result
