/*
 * Fills the _kit extension module by passing one kit::Module to each define_ function in turn, and
 * supplies echo, the body that returns a call's bound arguments as a tuple.
 */
#include "probe.hpp"

namespace hadrel::_kit {

py::object echo(const kit::Args& args) {
  py::tuple received(args.size());
  for (std::size_t i = 0; i < args.size(); ++i)
    received[i] = py::reinterpret_borrow<py::object>(args[i]);
  return std::move(received);
}

}  // namespace hadrel::_kit

KIT_MODULE(_kit, m) {
  kit::Module module(m);
  m.doc() = "Private: exposes the class kit to the tests.";
  // Enums come first because define_functions declares a default that names Color.RED.
  hadrel::_kit::define_enums(module);
  hadrel::_kit::define_functions(module);
  hadrel::_kit::define_classes(module);
  hadrel::_kit::define_semantics(module);
  hadrel::_kit::define_conversions(module);
  hadrel::_kit::define_names(module);
  hadrel::_kit::define_records(module);
  hadrel::_kit::define_job_parts(module);
  hadrel::_kit::define_xml_reader(module);
}
