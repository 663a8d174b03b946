// A str as UTF-8 bytes and back, lone surrogates included.
#include <pybind11/pybind11.h>

#include "kit/kit.hpp"

namespace kit {
namespace {

// The error handler that writes a lone surrogate as the UTF-8 form of its code
// point and reads that form back as the surrogate.
constexpr const char* kSurrogates = "surrogatepass";

}  // namespace

Utf8View::Utf8View(py::handle text) {
  if (!PyUnicode_Check(text.ptr()))
    raise(PyExc_TypeError, "expected str, not " + std::string(Py_TYPE(text.ptr())->tp_name));
  Py_ssize_t size = 0;
  const char* data = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
  if (data) {
    owner_ = py::reinterpret_borrow<py::object>(text);
  } else {
    // Only a lone surrogate keeps a str from its strict UTF-8.
    if (!PyErr_ExceptionMatches(PyExc_UnicodeEncodeError)) throw py::error_already_set();
    PyErr_Clear();
    owner_ = steal(PyUnicode_AsEncodedString(text.ptr(), "utf-8", kSurrogates));
    data = PyBytes_AS_STRING(owner_.ptr());
    size = PyBytes_GET_SIZE(owner_.ptr());
  }
  view_ = {data, static_cast<std::size_t>(size)};
}

std::string encoded(py::handle value) {
  py::object text = steal(PyObject_Str(value.ptr()));
  Py_ssize_t size = 0;
  const char* data = PyUnicode_AsUTF8AndSize(text.ptr(), &size);
  if (!data) throw py::error_already_set();
  return {data, static_cast<std::size_t>(size)};
}

std::string utf8(py::handle text) {
  Utf8View bytes(text);
  return std::string(bytes.view());
}

py::str text(std::string_view utf8) {
  return py::reinterpret_steal<py::str>(
      steal(PyUnicode_DecodeUTF8(utf8.data(), static_cast<Py_ssize_t>(utf8.size()), kSurrogates)).release());
}

}  // namespace kit
