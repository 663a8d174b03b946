// The lists of the modules' state: the package's pieces and each module's, in
// their records (kit/module_record.hpp).
#include "kit/module_state.hpp"

#include <utility>

#include "kit/kit.hpp"
#include "kit/module_record.hpp"
#include "kit/names.hpp"

namespace kit {

ModuleState::ModuleState() {
  detail::ModuleRecord& record = detail::current_record();
  (record.last_piece ? record.last_piece->next_ : record.first_piece) = this;
  record.last_piece = this;
}

void make_module_state(detail::ModuleRecord& module) {
  auto make_pieces = [](const detail::ModuleRecord& record) {
    for (ModuleState* state = record.first_piece; state; state = state->next_) state->make();
  };
  detail::take_known_modules(detail::package_record(), detail::Taking::anew);
  detail::take_known_modules(module, detail::Taking::anew);
  make_pieces(detail::package_record());
  make_pieces(module);
}

void ModuleObject::make() {
  if (object_ || (!maker_ && !module_)) return;
  py::object made = maker_ ? maker_() : py::module_::import(module_).attr(attribute_);
  object_ = made.release().ptr();
}

void ModuleObject::keep(py::handle made) {
  // What an earlier execution made is released while the interpreter runs,
  // with the GIL held, and only by the body that replaces it.
  Py_XDECREF(std::exchange(object_, made.inc_ref().ptr()));
}

void KeywordNames::make() {
  if (tuple_) return;
  py::tuple names(names_.size());
  for (std::size_t i = 0; i < names_.size(); ++i) {
    PyObject* name = PyUnicode_InternFromString(names_[i]);
    if (!name) throw py::error_already_set();
    PyTuple_SET_ITEM(names.ptr(), static_cast<Py_ssize_t>(i), name);
  }
  tuple_ = names.release().ptr();
}

}  // namespace kit
