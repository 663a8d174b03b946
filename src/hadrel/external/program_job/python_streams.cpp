// Python streams at the edge of the streamed readers, and the lazy iterators
// through which the readers hand out their pieces.
#include "hadrel/external/program_job/python_streams.hpp"

#include <memory>

#include "hadrel/external/program_job/program_job.hpp"

namespace hadrel::external::program_job {

namespace {

// The position that io's seek returns; a stream whose seek returns nothing is asked.
long long position_after(const py::object& stream, const py::object& seek_result) {
  py::object position = seek_result.is_none() ? stream.attr("tell")() : seek_result;
  return position.cast<long long>();
}

}  // namespace

long long PythonByteSource::seek(long long offset) { return position_after(stream_, stream_.attr("seek")(offset)); }

long long PythonByteSource::seek_end() { return position_after(stream_, stream_.attr("seek")(0, 2)); }

std::string_view PythonByteSource::read(long long size) {
  held_ = stream_.attr("read")(size);
  return kit::bytes_view(held_);
}

py::object lazy_iterator(const char* qualname, std::function<py::object()> next) {
  // iter(callable, sentinel): the callable and what it holds are dropped as
  // soon as it returns the sentinel, or with the iterator.
  py::object sentinel = py::module_::import("builtins").attr("object")();
  auto step = std::make_shared<std::function<py::object()>>(std::move(next));
  py::object callable = this_module().function(
      "__next__", qualname, "()", [step, sentinel](const kit::Args&) -> py::object {
        py::object item = (*step)();
        return item ? item : sentinel;
      });
  PyObject* iterator = PyCallIter_New(callable.ptr(), sentinel.ptr());
  if (!iterator) throw py::error_already_set();
  return py::reinterpret_steal<py::object>(iterator);
}

py::object incremental_decoder(py::handle encoding) {
  return py::module_::import("codecs").attr("getincrementaldecoder")(encoding)();
}

}  // namespace hadrel::external::program_job
