// A thread that is ended while it runs our code passes our frames as it passes
// the interpreter's own C frames: no cleanup of ours runs, and the thread ends.
//
// Two things end a thread with a forced unwind while our frames are on its
// stack: the interpreter, which before 3.14 and 3.13.8 ends a daemon thread
// that asks for the GIL while it exits, and app code that ends its own thread
// from a callback that our code called, with pthread_exit or with
// pthread_cancel. Our code never lets the GIL go, so the C++ cleanups of our
// frames would run without it: destructors that release Python objects (whose
// finalizers are app code), handlers that catch everything and call Python,
// and frames that may not throw, which would end the process. The unwinder
// asks each frame's personality routine what to do there, and every module is
// linked with these wrappers of the two routines that our frames name: the
// C++ one, and the C one, which GCC's link-time optimisation gives some of our
// functions and which runs their cleanups alike. On a forced unwind a wrapper
// answers as for a frame without cleanups, and the unwind goes on to the next
// frame. The thread then ends as it would with only the interpreter's frames
// on its stack, which have no cleanups: what our frames hold stays held (their
// references leak, as the interpreter's frames leak theirs), the C library
// ends the thread as usual, and a process whose main thread ends so goes on
// until its other threads are done. No thread_local of ours holds a Python
// object: the nesting count, which a skipped guard leaves raised, ends with
// the thread.
//
// The wrappers ask nothing of the interpreter's state: which thread holds the
// GIL, or whether the interpreter is finalizing, would not tell these threads
// apart in every configuration and phase (a process that made a subinterpreter
// answers the first for every thread, and from 3.12 the interpreter ends
// threads once its own finalizing mark is set, before the runtime's).
#ifdef KIT_PASS_FORCED_UNWINDS

#include <unwind.h>

namespace {

using Personality = _Unwind_Reason_Code (*)(int version, _Unwind_Action actions,
                                            _Unwind_Exception_Class exception_class, _Unwind_Exception* exception,
                                            _Unwind_Context* context);

// What `personality` answers for the frame, except on a forced unwind, which
// goes on past it.
_Unwind_Reason_Code unless_forced(Personality personality, int version, _Unwind_Action actions,
                                  _Unwind_Exception_Class exception_class, _Unwind_Exception* exception,
                                  _Unwind_Context* context) {
  if (actions & _UA_FORCE_UNWIND) return _URC_CONTINUE_UNWIND;
  return personality(version, actions, exception_class, exception, context);
}

}  // namespace

extern "C" {

_Unwind_Reason_Code __real___gxx_personality_v0(int version, _Unwind_Action actions,
                                                _Unwind_Exception_Class exception_class,
                                                _Unwind_Exception* exception, _Unwind_Context* context);
_Unwind_Reason_Code __real___gcc_personality_v0(int version, _Unwind_Action actions,
                                                _Unwind_Exception_Class exception_class,
                                                _Unwind_Exception* exception, _Unwind_Context* context);

// Reached through the linker's --wrap; `used` keeps link-time optimisation
// from dropping them before the wrap refers to them.
__attribute__((used)) _Unwind_Reason_Code __wrap___gxx_personality_v0(int version, _Unwind_Action actions,
                                                                      _Unwind_Exception_Class exception_class,
                                                                      _Unwind_Exception* exception,
                                                                      _Unwind_Context* context) {
  return unless_forced(__real___gxx_personality_v0, version, actions, exception_class, exception, context);
}

__attribute__((used)) _Unwind_Reason_Code __wrap___gcc_personality_v0(int version, _Unwind_Action actions,
                                                                      _Unwind_Exception_Class exception_class,
                                                                      _Unwind_Exception* exception,
                                                                      _Unwind_Context* context) {
  return unless_forced(__real___gcc_personality_v0, version, actions, exception_class, exception, context);
}

}  // extern "C"

#endif  // KIT_PASS_FORCED_UNWINDS
