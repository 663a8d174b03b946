// State that must be one for the whole package, however its modules are linked,
// even where each holds a copy of the kit of its own: a per-thread count, a
// dict watcher.
#pragma once

#include "kit/module_state.hpp"

namespace kit {

// The package's one instance of the state known as `key`. The first module
// that asks registers `offered`, its own copy's instance, which must live as
// long as the process; every module, that one included, then gets the
// registered one. Kept in the interpreter's dict: the package runs in the
// main interpreter only. Called with the GIL held; throws the Python error
// where the dict cannot take it.
void* package_state(const char* key, void* offered);

// The package's one copy of `own`, a function of the kit that reaches state
// of its copy, registered under `key` by the first module that executes and
// found by each module when it executes. What the modules share is that
// function, not the state's address: state kept per thread is a thread_local,
// which has an address of its own in each thread, and the registered copy's
// function gives the calling thread's.
template <auto own>
class PackageFunction final : public ModuleState {
 public:
  explicit PackageFunction(const char* key) : ModuleState(Turn::kit), key_(key) {}
  decltype(own) get() const { return registered_; }

 private:
  // A capsule holds an object pointer, not a function pointer.
  struct Offered {
    decltype(own) function;
  };

  void make() override {
    if (!registered_) registered_ = static_cast<const Offered*>(package_state(key_, &offered_))->function;
  }

  const char* key_;
  Offered offered_{own};
  decltype(own) registered_ = nullptr;
};

}  // namespace kit
