// The kit's shared conversions.
#include "probe.hpp"

#include <string>

namespace hadrel::_kit {

void define_conversions(const kit::Module& module) {
  // The cast takes a Python int as well as a float, so both reach number_text as a double.
  module.def("number_text", "(value, /)",
             [](const kit::Args& args) { return py::object(py::str(kit::number_text(args[0].cast<double>()))); });
  module.def("b64encode", "(data, /)",
             [](const kit::Args& args) { return py::object(py::str(kit::b64encode(kit::bytes_view(args[0])))); });
  // The argument is turned into text with str() before decoding, and the result is bytes, not str.
  module.def("b64decode", "(text, /)", [](const kit::Args& args) {
    return py::object(py::bytes(kit::b64decode(std::string(py::str(args[0])))));
  });
  module.def("gzip_compress", "(data, /)",
             [](const kit::Args& args) { return py::object(kit::gzip_compress(kit::bytes_view(args[0]))); });
  module.def("gzip_decompress", "(data, /)",
             [](const kit::Args& args) { return py::object(kit::gzip_decompress(kit::bytes_view(args[0]))); });
  module.def("iso_text", "(value, /)",
             [](const kit::Args& args) { return py::object(py::str(kit::iso_text(args[0]))); });
  module.def("datetime_from_iso", "(text, /)",
             [](const kit::Args& args) { return kit::datetime_from_iso(std::string(py::str(args[0]))); });
  // The keys are deliberately out of alphabetical order, so a result that keeps the order of the
  // list (zeta, alpha, mid) can be told from a sorted one (alpha, mid, zeta).
  module.def("ordered", "()", [](const kit::Args&) {
    return py::object(kit::dict({{"zeta", py::int_(1)}, {"alpha", py::int_(2)}, {"mid", py::int_(3)}}));
  });
}

}  // namespace hadrel::_kit
