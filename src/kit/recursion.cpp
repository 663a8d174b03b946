// The depth of nested C++ calls: counted per thread against the interpreter's
// recursion limit, and bounded by what is left of the thread's C stack.
//
// The kit keeps the count itself rather than going through
// Py_EnterRecursiveCall, whose meaning changes between versions (a count against
// the recursion limit, against a fixed C limit, or only a look at the stack
// pointer); Py_GetRecursionLimit means the same on all of them.
//
// The count alone does not keep the stack whole: a level of a C++ walk takes
// more stack than a level of Python's own walks, and an app may raise the
// limit as far as it likes. So a level is also refused, with the same
// RecursionError, once the stack has less room left than the reserve below.
#include "kit/kit.hpp"

#include <cstdint>

#if defined(__linux__) || defined(__APPLE__)
#include <pthread.h>
#define KIT_KNOWS_STACK_BOUNDS 1
#endif

namespace kit::detail {
namespace {

// Kept free at the end of a thread's stack. First the deepest stretch of C++
// that runs below one check before the next: a level of the deepest walk, or
// raising the error and unwinding (at most 2.3 KiB measured, 7 KiB in a
// sanitizer build), with room for a call into Python that a level makes. Below
// it, Python's own stack margin where Python has one: from 3.14 Python refuses
// a call within two margins of 2048 pointers of the end, so the kit's check
// fires before any call of a walk meets Python's, and the walk stops with the
// kit's text.
#if PY_VERSION_HEX >= 0x030E0000
constexpr std::size_t kPythonStackMargin = 2 * 2048 * sizeof(void*);
#else
constexpr std::size_t kPythonStackMargin = 0;
#endif
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kDeepestStretch = 32 * 1024;
#else
constexpr std::size_t kDeepestStretch = 8 * 1024;
#endif
constexpr std::size_t kStackReserve = kPythonStackMargin + kDeepestStretch;

void read_stack_bounds(ThreadNesting& nesting) {
  nesting.floor = 0;
  nesting.low = 0;
#ifdef KIT_KNOWS_STACK_BOUNDS
  std::uintptr_t low = 0;
  std::size_t size = 0;
  std::size_t guard = 0;
#if defined(__linux__)
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return;
  void* address = nullptr;
  int failed = pthread_attr_getstack(&attributes, &address, &size);
  failed |= pthread_attr_getguardsize(&attributes, &guard);
  pthread_attr_destroy(&attributes);
  if (failed) return;
  low = reinterpret_cast<std::uintptr_t>(address);
#else
  const auto high = reinterpret_cast<std::uintptr_t>(pthread_get_stackaddr_np(pthread_self()));
  size = pthread_get_stacksize_np(pthread_self());
  low = high - size;
#endif
  // Not every runtime leaves the guard pages out of the stack it reports.
  nesting.low = low;
  nesting.floor = low + guard + kStackReserve;
#endif
}

// Whether the frame at `here`, below the floor, is within the reserve; reads
// the bounds first on the thread's first level.
bool within_reserve(ThreadNesting& nesting, std::uintptr_t here) {
  if (nesting.floor == UINTPTR_MAX) {
    read_stack_bounds(nesting);
    if (here >= nesting.floor) return false;
  }
  return nesting.low <= here;
}

// enter_recursive_call where the quick test fails: the limit is reached, the
// bounds are not read yet, or the frame is below the floor.
[[gnu::noinline, gnu::cold]] int enter_or_refuse(const char* where, std::uintptr_t here, int limit) {
  ThreadNesting& nesting = this_thread_nesting;
  if (nesting.depth < limit && !within_reserve(nesting, here)) {
    ++nesting.depth;
    return 0;
  }
  PyErr_Format(PyExc_RecursionError, "maximum recursion depth exceeded%s", where);
  return -1;
}

}  // namespace

int enter_recursive_call(const char* where) {
  const int limit = Py_GetRecursionLimit();
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  ThreadNesting& nesting = this_thread_nesting;
  if (nesting.depth < limit && here >= nesting.floor) {
    ++nesting.depth;
    return 0;
  }
  return enter_or_refuse(where, here, limit);
}

}  // namespace kit::detail
