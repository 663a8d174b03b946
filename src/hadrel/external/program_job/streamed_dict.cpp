// _StreamedDict: a read-only dictionary over one JSON object kept in a File.
// Mapping operations parse the whole document; streamed access finds a key in
// the raw bytes and reads its string value in pieces, one buffer at a time.
#include <algorithm>
#include <memory>

#include "hadrel/external/program_job/program_job.hpp"
#include "hadrel/external/program_job/python_streams.hpp"

namespace hadrel::external::program_job {
namespace {

// Gives two ways into one JSON File. Mapping calls go through `to_dict`, which opens and parses
// the file each time; only the key view is cached. Streamed reads chain two lazy iterators:
// ValuePieces finds the key and turns bytes into text, pulling them from a Between that finds the
// quotation marks and reads what lies inside. Both work on one open stream whose position carries
// over from piece to piece, so nothing else may move it during the iteration. ValuePieces opens
// and closes that stream.
constexpr long long kDefaultBuffer = 65536;

long long find_position(py::handle file, py::handle word, py::handle start, py::handle buffer_size) {
  PythonByteSource source(py::reinterpret_borrow<py::object>(file));
  return find_word(source, kit::bytes_view(word), start.cast<long long>(), buffer_size.cast<long long>());
}

// The pieces between two delimiters, read lazily from a stream that the
// caller owns.
struct Between {
  py::object stream;
  py::object string_from;
  py::object string_to;
  long long start;
  long long buffer_size;
  // False until the first `next`, so making the iterator does not touch the stream, and a missing
  // delimiter is reported only when the first piece is requested.
  bool located = false;
  // Absolute offset of the next byte to hand out; `end` is the offset just past the last one.
  long long position = 0;
  long long end = 0;

  void locate() {
    // Set before the searches: a failed search leaves `end` no greater than `position`, so a
    // further `next` returns nothing instead of searching again.
    located = true;
    PythonByteSource source(stream);
    long long from = find_word(source, kit::bytes_view(string_from), start, buffer_size);
    if (from < 0) kit::raise(PyExc_ValueError, "Could not find " + kit::repr(string_from) + " in file.");
    position = from + static_cast<long long>(kit::bytes_view(string_from).size());
    if (!string_to.is_none() && !kit::bytes_view(string_to).empty()) {
      // The search begins behind the opening delimiter because both delimiters may be the same
      // byte; from `from` it would find the opening quote again and the value would come out
      // empty.
      end = find_word(source, kit::bytes_view(string_to), position, buffer_size);
      if (end < 0) kit::raise(PyExc_ValueError, "Could not find " + kit::repr(string_to) + " in file.");
    } else {
      end = source.seek_end();
    }
    // The searches and seek_end move the stream, while `next` reads from wherever it stands, so it
    // is put back on the first content byte.
    source.seek(position);
  }

  py::object next() {
    if (!located) locate();
    // Ten bytes left with a buffer of 4 come out as 4, 4 and 2; then the size is 0 and the null
    // object ends the iteration.
    long long size = std::min(buffer_size, end - position);
    if (size <= 0) return py::object();
    py::object piece = stream.attr("read")(size);
    // Advances by the size requested, which relies on `read` returning that many bytes, as a
    // buffered binary file does before its end.
    position += size;
    return piece;
  }
};

// The text of one value: the stream is opened at the first request and closed
// when the pieces end, fail or are dropped.
struct ValuePieces {
  // A strong reference, so the dictionary and its File stay alive while an iterator made from them
  // is still being consumed.
  py::object owner;
  py::object key;
  py::object buffer_size;
  // Null before the first `next` and again after `close`; its state tells `next` whether to open
  // and the destructor whether to close.
  py::object stream;
  py::object pieces;
  py::object decode;
  // Set before `close` on both the normal and the failing way out, so a later `next` returns null
  // rather than reopening the file, even if closing raised.
  bool finished = false;

  ValuePieces(py::object owner, py::object key, py::object buffer_size)
      : owner(std::move(owner)), key(std::move(key)), buffer_size(std::move(buffer_size)) {}

  ~ValuePieces() {
    if (!stream) return;
    // The iterator may be dropped while a Python error is pending. The scope sets that error aside
    // so that `close` can run, and restores it afterwards.
    py::error_scope keep_pending_error;
    try {
      close();
    } catch (py::error_already_set&) {
      // Closing a read-only stream has nothing to lose.
    }
  }

  void close() {
    // The member is emptied before the call, so a `close` that raises is not tried again by the
    // destructor. When `start` failed before opening anything, there is nothing to close.
    py::object open = std::move(stream);
    if (open) open.attr("close")();
  }

  void start() {
    py::object encoding = owner.attr("_encoding");
    // The colon is part of the search word, which keeps a string value equal to the key from
    // matching. It must follow the closing quote directly, so a document with a space before the
    // colon yields no match.
    py::object key_string = kit::text("\"" + kit::str(key) + "\":").attr("encode")(encoding);
    py::object quotes = py::str("\"").attr("encode")(encoding);
    // Stored in the member before the search, so that the handler in `next` can close it when the
    // key is not found.
    stream = owner.attr("_file").attr("open_binary")();
    PythonByteSource source(stream);
    long long position = find_word(source, kit::bytes_view(key_string), 0, kDefaultBuffer);
    if (position < 0) kit::raise(PyExc_ValueError, "Could not find key " + kit::str(key) + " in file");
    // For {"k": "abc"} and key k, the four-byte word is found at 1, so value_start is 5. The
    // quotes are then found at 6 and 10, and bytes 7 to 9 are the value.
    long long value_start = position + static_cast<long long>(kit::bytes_view(key_string).size());
    // Called through the owner's own type, so a subclass that overrides the method is respected.
    pieces = py::iter(py::type::of(owner).attr("_stream_between_strings")(
        stream, quotes, quotes, py::arg("start") = value_start, py::arg("buffer_size") = buffer_size));
    // A character split between two pieces is decoded whole.
    decode = incremental_decoder(encoding).attr("decode");
  }

  py::object next() {
    if (finished) return py::object();
    try {
      if (!stream) start();
      while (true) {
        PyObject* raw = PyIter_Next(pieces.ptr());
        if (!raw) {
          // PyIter_Next returns null both at the end and on failure; only the pending error tells
          // them apart.
          if (PyErr_Occurred()) throw py::error_already_set();
          // The final call flushes the decoder, so a UTF-8 value cut off inside a character raises
          // an error instead of losing its last bytes silently.
          py::str rest = decode(py::bytes(), py::arg("final") = true);
          finished = true;
          close();
          return py::len(rest) ? py::object(rest) : py::object();
        }
        py::str text = decode(py::reinterpret_steal<py::object>(raw));
        // A small piece may hold only part of a character and give no text yet; the loop then
        // reads on rather than handing out an empty string.
        if (py::len(text)) return text;
      }
    } catch (kit::ThreadExit&) {
      throw;  // the thread ends without the GIL: no Python may run here
    } catch (...) {
      finished = true;
      close();
      throw;
    }
  }
};

py::object stream_value(py::handle self, py::handle key, py::handle buffer_size) {
  // Copies of the callback share this one state, and releasing the last of them runs the
  // destructor that closes the stream.
  auto state = std::make_shared<ValuePieces>(py::reinterpret_borrow<py::object>(self),
                                             py::reinterpret_borrow<py::object>(key),
                                             py::reinterpret_borrow<py::object>(buffer_size));
  return kit::lazy_iterator(this_module(), "_StreamedDict.stream_dict_value.<locals>.__next__", [state] { return state->next(); });
}

py::object parse_whole(py::handle self) {
  py::object document;
  // json.load receives bytes and detects UTF-8, UTF-16 or UTF-32 by itself, so `_encoding` plays
  // no part in a whole parse.
  kit::with(self.attr("_file").attr("open_binary")(),
            [&](py::handle stream) { document = name("json").attr("load")(stream); });
  return document;
}

}  // namespace

void define_streamed_dict(const kit::Module& module) {
  kit::ClassBuilder(module, "_StreamedDict")
      .doc("A read-only dictionary over one JSON object kept in a File, too large to load at once.\n\n"
           "Lookups parse the whole document; stream_dict_value and get_value_as_file read one string "
           "value piece by piece without loading the document.")
      .method("__init__", "(self, file: File, encoding: str = 'utf-8')",
              [](const kit::Args& args) {
                auto [self, file, encoding] = args.take<3>();
                self.attr("_file") = file;
                self.attr("_encoding") = encoding;
                // None means not parsed yet. Once `keys` has filled it, nothing here resets it, so
                // the document is expected to stay unchanged.
                self.attr("_keys") = py::none();
                return py::object();
              })
      .class_method(
          "from_url", "(cls, url: str, encoding: str = 'utf-8') -> '_StreamedDict'",
          [](const kit::Args& args) {
            auto [cls, url, encoding] = args.take<3>();
            py::object copy = name("File").attr("from_url")(url).attr("copy")();
            return cls(copy, py::arg("encoding") = encoding);
          },
          "A dictionary over a copy of the JSON document at the URL.")
      .class_method(
          "from_dict", "(cls, d: dict, encoding: str = 'utf-8') -> '_StreamedDict'",
          [](const kit::Args& args) {
            auto [cls, d, encoding] = args.take<3>();
            py::object text = name("json").attr("dumps")(d);
            py::object file = name("File").attr("from_data")(text.attr("encode")(encoding));
            return cls(file, py::arg("encoding") = encoding);
          },
          "A dictionary over the mapping written as JSON text (pure ASCII, a colon right after each key).")
      .property(
          "encoding", [](const kit::Args& args) -> py::object { return args[0].attr("_encoding"); }, nullptr,
          "The text encoding of the document.", "(self) -> str")
      .method(
          "keys", "(self)",
          [](const kit::Args& args) -> py::object {
            py::handle self = args[0];
            // A key view refers to its dictionary, so the parsed document stays in memory from
            // here on for as long as this object holds the view.
            if (self.attr("_keys").is_none()) self.attr("_keys") = self.attr("to_dict")().attr("keys")();
            return self.attr("_keys");
          },
          "The top-level keys in document order; the document is parsed for the first call only.")
      .method("__contains__", "(self, item) -> bool",
              [](const kit::Args& args) {
                auto [self, item] = args.take<2>();
                return py::bool_(self.attr("keys")().contains(item));
              })
      .method("__getitem__", "(self, item)",
              [](const kit::Args& args) -> py::object {
                auto [self, item] = args.take<2>();
                // An absent key is settled by the cached keys; a present one is then read from a
                // fresh parse, so each lookup returns a new value object tree.
                if (!self.attr("keys")().contains(item)) kit::raise_instance(py::handle(PyExc_KeyError)(item));
                return self.attr("to_dict")()[item];
              })
      .method(
          "get", "(self, key, default=None)",
          [](const kit::Args& args) -> py::object {
            auto [self, key, default_value] = args.take<3>();
            try {
              return self.attr("__getitem__")(key);
            } catch (py::error_already_set& error) {
              // Only an absent key leads to the default; malformed JSON or a failure to open the
              // file still reaches the caller.
              if (!error.matches(PyExc_KeyError)) throw;
              return py::reinterpret_borrow<py::object>(default_value);
            }
          },
          "The value of `key`, or `default` when the document has no such key.")
      .method(
          "items", "(self)", [](const kit::Args& args) { return args[0].attr("to_dict")().attr("items")(); },
          "The (key, value) pairs of the whole document, parsed anew.")
      .method(
          "to_dict", "(self) -> dict", [](const kit::Args& args) { return parse_whole(args[0]); },
          "The whole document as a new mapping.")
      .method(
          "stream_dict_value", "(self, key: str, *, buffer_size: int = 65536) -> Iterator[str]",
          [](const kit::Args& args) { return stream_value(args[0], args[1], args[2]); },
          "The text between the quotation marks of the first string value written under `key` "
          "anywhere in the document, in pieces of at most `buffer_size` bytes, read lazily; escape "
          "sequences are not undone.")
      .method(
          "get_value_as_file", "(self, key: str, *, base64_decode: bool = True, decompress: bool = False)",
          [](const kit::Args& args) {
            auto [self, key, base64_decode, decompress] = args.take<4>();
            return value_as_file(self, key, kit::truthy(base64_decode), kit::truthy(decompress));
          },
          "The string value of `key` decoded into a new File: base64-decoded, then inflated from gzip "
          "when `decompress` is set. None (with an error logged) when the value cannot be found or "
          "decoded.")
      .class_method(
          "_stream_between_strings",
          "(cls, file: BinaryIO, string_from: bytes, string_to: bytes = None, *, start: int = 0, "
          "buffer_size: int = 65536) -> Iterator[bytes]",
          [](const kit::Args& args) {
            auto [cls, file, string_from, string_to, start, buffer_size] = args.take<6>();
            auto state = std::make_shared<Between>();
            state->stream = py::reinterpret_borrow<py::object>(file);
            state->string_from = py::reinterpret_borrow<py::object>(string_from);
            state->string_to = py::reinterpret_borrow<py::object>(string_to);
            state->start = start.cast<long long>();
            state->buffer_size = buffer_size.cast<long long>();
            return kit::lazy_iterator(this_module(), "_StreamedDict._stream_between_strings.<locals>.__next__",
                                 [state] { return state->next(); });
          },
          "The bytes after the first `string_from` at or after `start` and before the next `string_to` "
          "(or the end), in pieces of at most `buffer_size` bytes, read lazily.")
      .static_method(
          "_find_word_position",
          "(file: BinaryIO, word: bytes, *, start: int = 0, buffer_size: int = 65536) -> int",
          [](const kit::Args& args) {
            auto [file, word, start, buffer_size] = args.take<4>();
            return py::int_(find_position(file, word, start, buffer_size));
          },
          "The absolute offset of the first occurrence of `word` read from `start` on, or -1.")
      .build();
}

}  // namespace hadrel::external::program_job
