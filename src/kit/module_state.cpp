// The list of a module's state: each module links its own copy of the kit, and
// so has a list of its own.
#include "kit/module_state.hpp"

#include <utility>

#include "kit/kit.hpp"
#include "kit/names.hpp"

namespace kit {
namespace {

// The pieces of one turn, in the order of their constructors. Zero before any
// constructor of the module's library runs.
struct Pieces {
  ModuleState* first;
  ModuleState* last;
};
Pieces g_kit_pieces, g_module_pieces;

}  // namespace

ModuleState::ModuleState(Turn turn) {
  Pieces& list = turn == Turn::kit ? g_kit_pieces : g_module_pieces;
  (list.last ? list.last->next_ : list.first) = this;
  list.last = this;
}

void make_module_state() {
  for (ModuleState* state = g_kit_pieces.first; state; state = state->next_) state->make();
  detail::take_known_modules(detail::Taking::anew);
  for (ModuleState* state = g_module_pieces.first; state; state = state->next_) state->make();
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
