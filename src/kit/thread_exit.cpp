// A thread that is ended while it runs our code is parked, not unwound.
//
// Two things end a thread with a forced unwind (pthread_exit) while our frames
// are on its stack: the interpreter, which before 3.14 and 3.13.8 ends a daemon
// thread that asks for the GIL while it exits, and app code that ends its own
// thread from a callback that our code called. The unwind would run the C++
// cleanups of every frame: destructors that release Python objects and
// handlers that call Python. Our code never lets the GIL go, so either way they
// would run without it. Every module is linked with this wrapper of the C++
// personality routine, which the unwinder consults before it runs a frame's
// cleanups: on a forced unwind the thread waits here until the process ends,
// as 3.14 and 3.13.8 park such a thread themselves. No cleanup of ours runs,
// so nothing is released, and no Python object is touched by a thread without
// the GIL. This is what the interpreter's own C frames amount to: they have no
// cleanups, and what they hold stays held.
//
// The wrapper asks nothing of the interpreter's state: which thread holds the
// GIL, or whether the interpreter is finalizing, would not tell these threads
// apart in every configuration and phase (a process that made a subinterpreter
// answers the first for every thread, and from 3.12 the interpreter ends
// threads once its own finalizing mark is set, before the runtime's).
#ifdef KIT_PARK_ENDED_THREADS

#include <unistd.h>
#include <unwind.h>

namespace {

[[noreturn]] void park_thread() {
  while (true) pause();
}

}  // namespace

extern "C" {

_Unwind_Reason_Code __real___gxx_personality_v0(int version, _Unwind_Action actions,
                                                _Unwind_Exception_Class exception_class,
                                                _Unwind_Exception* exception, _Unwind_Context* context);

// Reached through the linker's --wrap; `used` keeps link-time optimisation
// from dropping it before the wrap refers to it.
__attribute__((used)) _Unwind_Reason_Code __wrap___gxx_personality_v0(int version, _Unwind_Action actions,
                                                                      _Unwind_Exception_Class exception_class,
                                                                      _Unwind_Exception* exception,
                                                                      _Unwind_Context* context) {
  if (actions & _UA_FORCE_UNWIND) park_thread();
  return __real___gxx_personality_v0(version, actions, exception_class, exception, context);
}

}  // extern "C"

#endif  // KIT_PARK_ENDED_THREADS
