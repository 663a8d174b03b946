#include "probe.hpp"

namespace probe {

py::object echo(const kit::Args& args) {
  py::tuple received(args.size());
  for (std::size_t i = 0; i < args.size(); ++i)
    received[i] = py::reinterpret_borrow<py::object>(args[i]);
  return std::move(received);
}

}  // namespace probe

KIT_MODULE(_kit, m) {
  kit::Module module(m);
  m.doc() = "Private: exposes the class kit to the tests.";
  probe::define_enums(module);
  probe::define_functions(module);
  probe::define_classes(module);
  probe::define_semantics(module);
  probe::define_conversions(module);
  probe::define_names(module);
  probe::define_records(module);
  probe::define_job_parts(module);
  probe::define_xml_reader(module);
}
