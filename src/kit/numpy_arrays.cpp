// numpy arrays made and read through numpy's Python functions.
#include <array>

#include "kit/kit.hpp"

namespace kit {
namespace {

// numpy's functions, read as any other module's names are: never inside a lock.
const ModuleName kNumpyEmpty("numpy", "empty");
const ModuleName kNumpyAsArray("numpy", "asarray");
const std::array<InternedName, 3> kDtypeNames{InternedName("float64"), InternedName("int64"), InternedName("uint8")};

py::handle dtype_name(detail::Dtype dtype) { return kDtypeNames[static_cast<std::size_t>(dtype)].text(); }

}  // namespace

namespace detail {

py::object empty_array(std::initializer_list<py::ssize_t> shape, Dtype dtype) {
  py::tuple dimensions(shape.size());
  std::size_t i = 0;
  for (py::ssize_t length : shape) dimensions[i++] = py::int_(length);
  return kNumpyEmpty.get()(dimensions, dtype_name(dtype));
}

py::object as_array(py::handle value, Dtype dtype) {
  return kNumpyAsArray.get()(value, dtype_name(dtype), py::arg("order") = "C");
}

ArrayBuffer::ArrayBuffer(py::handle array, bool writable) {
  if (PyObject_GetBuffer(array.ptr(), &view_, PyBUF_C_CONTIGUOUS | (writable ? PyBUF_WRITABLE : 0)) != 0)
    throw py::error_already_set();
}

}  // namespace detail
}  // namespace kit
