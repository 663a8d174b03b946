// State that a module keeps for the process: the Python objects its calls read
// (a keyword-name tuple, another module's class).
//
// Each piece is made when the module executes, before any app code can call
// the module, and read through a plain pointer afterwards. Made on first use
// instead, in a function-local static, the making would run Python code (an
// import, a collection's finalizers) under the C++ runtime's guard of that
// static. Python code lets the GIL go; a second thread that reaches the static
// would wait on the guard with the GIL held, and neither thread would go on. A
// thread stopped inside such a making would keep the guard for good.
//
// Pieces are never declared const: make() writes them after their construction.
#pragma once

#include <initializer_list>
#include <vector>

#include <pybind11/pybind11.h>

namespace kit {

namespace detail {
struct ModuleRecord;
}  // namespace detail

// One piece of a module's state. Declared at namespace scope: its constructor,
// which runs when the package's library is loaded, only joins it to the
// module's record (kit/module_record.hpp), and make() runs when the module
// executes, with the GIL held.
class ModuleState {
 public:
  ModuleState(const ModuleState&) = delete;
  ModuleState& operator=(const ModuleState&) = delete;

 protected:
  ModuleState();
  ~ModuleState() = default;

 private:
  friend void make_module_state(detail::ModuleRecord& module);
  // Makes the piece unless it is made already: a module executes again when
  // it is imported anew.
  virtual void make() = 0;
  // Pieces are made in the order they are declared: the next one of the record.
  ModuleState* next_ = nullptr;
};

// Makes every piece of the state of the module whose record is `module`, the
// package's first, and takes anew the modules that its names are
// read from (kit::ModuleName); throws the Python error of one that cannot be
// made. Run by the module's exec slot, before its body.
void make_module_state(detail::ModuleRecord& module);

// A Python object kept for the process: never released at exit, so nothing of
// it runs after the interpreter has finalized. Which objects are kept so,
// rather than read at each call, kit.hpp says beside kit::ModuleName.
class ModuleObject final : public ModuleState {
 public:
  // What `maker` returns.
  explicit ModuleObject(pybind11::object (*maker)()) : maker_(maker) {}
  // The attribute `attribute` of the module `module`, imported.
  ModuleObject(const char* module, const char* attribute) : module_(module), attribute_(attribute) {}
  // What the module's body makes and hands to keep(): a class or a function of
  // the module's own that a call tells from a replacement.
  ModuleObject() = default;
  // Keeps `made`, in place of what the module kept when it executed before.
  void keep(pybind11::handle made);
  pybind11::handle get() const { return object_; }
  PyObject* ptr() const { return object_; }

 private:
  void make() override;
  pybind11::object (*maker_)() = nullptr;
  const char* module_ = nullptr;
  const char* attribute_ = nullptr;
  PyObject* object_ = nullptr;
};

// The keyword names of a vectorcall, as the one tuple of interned texts that
// every call passes.
class KeywordNames final : public ModuleState {
 public:
  KeywordNames(std::initializer_list<const char*> names) : names_(names) {}
  PyObject* tuple() const { return tuple_; }

 private:
  void make() override;
  std::vector<const char*> names_;
  PyObject* tuple_ = nullptr;
};

}  // namespace kit
