// State that must be one for the whole package, though each extension module
// links its own copy of the kit: a per-thread count, a dict watcher.
#pragma once

namespace kit {

// The package's one instance of the state known as `key`. The first module
// that asks registers `offered`, its own copy's instance, which must live as
// long as the process; every module, that one included, then gets the
// registered one. Kept in the interpreter's dict: the package runs in the
// main interpreter only. Called with the GIL held; throws the Python error
// where the dict cannot take it.
void* package_state(const char* key, void* offered);

}  // namespace kit
