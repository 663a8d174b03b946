// Threads that the interpreter ends while they run our code are parked, not
// unwound.
//
// Before 3.14 the interpreter ends a daemon thread that wakes while it exits
// with pthread_exit, whose unwind runs the C++ cleanups of every frame on the
// thread's stack: destructors that release Python objects and handlers that
// call Python, all without the GIL while the exiting thread tears the
// interpreter down. Every module is linked with this wrapper of the C++
// personality routine, which the unwinder consults before it runs a frame's
// cleanups: when the unwind is forced and the interpreter is finalizing, the
// thread waits here until the process ends, as 3.14 parks such a thread
// itself. No cleanup of ours runs, so nothing is released, and no Python
// object is touched by a thread that has lost the interpreter.
//
// That test recognises the thread in every configuration and every phase of
// finalization. Once finalizing, the interpreter ends every other thread that
// asks for the GIL, and never the thread that finalizes, which runs to the end;
// the mark it sets first stays set until the process exits. Whether the thread
// holds the GIL would not tell: PyGILState_Check answers 1 from every thread
// once the process has made a subinterpreter, and once finalization has
// deleted the key that it reads.
#ifdef KIT_PARK_ENDED_THREADS

#include <Python.h>
#include <unistd.h>
#include <unwind.h>

namespace {

bool interpreter_finalizing() {
#if PY_VERSION_HEX >= 0x030D0000
  return Py_IsFinalizing();
#else
  return _Py_IsFinalizing();
#endif
}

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
  if ((actions & _UA_FORCE_UNWIND) && interpreter_finalizing()) park_thread();
  return __real___gxx_personality_v0(version, actions, exception_class, exception, context);
}

}  // extern "C"

#endif  // KIT_PARK_ENDED_THREADS
