// The list of a module's state: each module links its own copy of the kit, and
// so has a list of its own.
#include "kit/module_state.hpp"

namespace kit {
namespace {

// Zero before any constructor of the module's library runs.
ModuleState* g_first_state = nullptr;

}  // namespace

ModuleState::ModuleState() : next_(g_first_state) { g_first_state = this; }

void make_module_state() {
  for (ModuleState* state = g_first_state; state; state = state->next_) state->make();
}

void ModuleObject::make() {
  if (object_) return;
  py::object made = maker_ ? maker_() : py::module_::import(module_).attr(attribute_);
  object_ = made.release().ptr();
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
