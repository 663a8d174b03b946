// Streams read whole, whatever position their owner left them at, files read
// whole into memory, and lazy iterators that hand out what a reader makes.
#include <memory>

#include "kit/kit.hpp"

namespace kit {
namespace {

// builtins.open read at each call, so that a test's patch of it wins.
const ModuleName kOpenFile("builtins", "open"), kFileBuffer("io", "BytesIO");

}  // namespace

void from_start(py::handle stream, const std::function<void()>& body) {
  py::object position = stream.attr("tell")();
  stream.attr("seek")(0);
  try {
    body();
  } catch (...) {
    // The body's error is the one to report, not a failure to move back.
    try {
      stream.attr("seek")(position);
    } catch (py::error_already_set&) {
    }
    throw;
  }
  stream.attr("seek")(position);
}

py::object whole_content(py::handle stream) {
  py::object content;
  from_start(stream, [&] { content = stream.attr("read")(); });
  return content;
}

void require_binary_stream(py::handle stream) {
  py::object probe = stream.attr("read")(0);
  if (!PyBytes_Check(probe.ptr()) && !PyByteArray_Check(probe.ptr()))
    raise(PyExc_TypeError, "a binary stream is required, not " + str(py::type::of(stream).attr("__name__")));
}

py::object buffer_of_file(py::handle path) {
  py::object buffer = kFileBuffer.get()();
  with(kOpenFile.get()(path, "rb"),
       [&](py::handle file) { buffer.attr("write")(file.attr("read")()); });
  return buffer;
}

py::object lazy_iterator(const Module& module, const char* qualname, std::function<py::object()> next) {
  // iter(callable, sentinel): the callable and what it holds are dropped as
  // soon as it returns the sentinel, or with the iterator.
  py::object sentinel = builtin_type(PyBaseObject_Type)();
  auto step = std::make_shared<std::function<py::object()>>(std::move(next));
  py::object callable =
      module.function("__next__", qualname, "()", [step, sentinel](const Args&) -> py::object {
        py::object item = (*step)();
        return item ? item : sentinel;
      });
  PyObject* iterator = PyCallIter_New(callable.ptr(), sentinel.ptr());
  if (!iterator) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(iterator);
}

}  // namespace kit
