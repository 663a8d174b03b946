// The depth of nested C++ calls: counted per thread against the interpreter's
// recursion limit, and bounded by what is left of the thread's C stack.
//
// The kit keeps the count itself rather than going through
// Py_EnterRecursiveCall, whose meaning changes between versions (a count against
// the recursion limit, against a fixed C limit, or only a look at the stack
// pointer); Py_GetRecursionLimit means the same on all of them. The count is
// the package's, not a module's: one per thread in the package's library, which
// holds every module's code.
//
// The count alone does not keep the stack whole: a level of a C++ walk takes
// more stack than a level of Python's own walks, and an app may raise the
// limit as far as it likes. So a level is also refused, with the same
// RecursionError, once the stack has less room left than the reserve below.
// Where the thread's bounds cannot be read, the stack is measured from bounds
// that still hold (assumed_stack_low).
#include <cstdint>

#include "kit/kit.hpp"

#if defined(__linux__) || defined(__APPLE__)
#include <pthread.h>
#define KIT_KNOWS_STACK_BOUNDS 1
#endif
#if defined(__linux__)
#include <sys/auxv.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#endif

namespace kit::detail {
namespace {

// Kept free at the end of a thread's stack, on every version, as Python keeps
// it from 3.14: there Python refuses a call within two margins of 2048
// pointers of the end. A body that Python called is refused by the stack test
// only within this margin (the depth count refuses it at the limit, as every
// level). From 3.14 that is where Python itself refuses calls, so what runs on
// a small thread in Python runs there with the package too; before 3.14 it is
// the package's own choice of one rule on every version, and a thread too
// small to keep the margin above the caller's frames (32 to 47 KiB), on which
// Python 3.11 to 3.13 still run calls, refuses the kit's.
constexpr std::size_t kPythonStackMargin = 2 * 2048 * sizeof(void*);
// A level of a walk also keeps the deepest stretch of C++ that runs below one
// check before the next (a level of the deepest walk, or raising the error and
// unwinding: at most 2.3 KiB measured, 7 KiB in a sanitizer build) above that
// margin. The app code that a level calls (a mapping's items(), a key's
// __eq__) so gets at least the margin, which Python itself does not guard
// before 3.14; and from 3.14 the walk stops with the kit's text before any of
// its calls meets Python's check.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kDeepestStretch = 32 * 1024;
#else
constexpr std::size_t kDeepestStretch = 8 * 1024;
#endif

#if defined(__linux__)
// The size of a stack whose bounds cannot be read, as CPython 3.14 and 3.15
// take it for their own calls in the same case.
constexpr std::uintptr_t kAssumedStackSize = 4'000'000;

// The top of the process's initial stack, the main thread's: Linux copies the
// executable's name to its very top, below one null pointer, so the page
// boundary at the end of that pointer is the end of the stack's mapping, from
// which the kernel measures RLIMIT_STACK. 0 where the name is not known.
std::uintptr_t initial_stack_top(std::uintptr_t page) {
  const auto name = static_cast<std::uintptr_t>(getauxval(AT_EXECFN));
  if (name == 0) return 0;
  const std::uintptr_t end = name + std::strlen(reinterpret_cast<const char*>(name)) + 1 + sizeof(void*);
  return (end + page - 1) & ~(page - 1);
}

// The lowest address of the thread's stack where its bounds cannot be read
// (glibc reads the main thread's from /proc/self/maps, which a sandbox may not
// mount), for a frame `here` on it. The stack is taken to be as large as
// CPython takes it, so that from 3.14 a walk still stops before its calls meet
// Python's own check; the main thread's is no larger than RLIMIT_STACK lets
// the kernel grow it below its top, and a larger limit (which the address
// space below the top may not hold) or none is taken at that size. The main
// stack's top is found from the executable's name, not from the frame: the
// thread may be deep in its stack when it first measures it, and a size
// measured below the frame would overstate the room by all that lies above.
// Another thread's top is the page boundary above the frame, as CPython takes
// it.
std::uintptr_t assumed_stack_low(std::uintptr_t here) {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  std::uintptr_t top = (here | (page - 1)) + 1;
  std::uintptr_t size = kAssumedStackSize;
  if (gettid() == getpid()) {
    rlimit limit{};
    // The kernel grows the stack by whole pages, within the limit.
    if (getrlimit(RLIMIT_STACK, &limit) == 0 && limit.rlim_cur < size) {
      size = static_cast<std::uintptr_t>(limit.rlim_cur) & ~(page - 1);
    }
    const std::uintptr_t initial_top = initial_stack_top(page);
    if (here < initial_top) top = initial_top;
  }
  return top > size ? top - size : 0;
}

// The thread's own bounds, where pthread_getattr_np can read them.
bool read_thread_stack(std::uintptr_t& low, std::size_t& guard) {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return false;
  void* address = nullptr;
  std::size_t size = 0;
  int failed = pthread_attr_getstack(&attributes, &address, &size);
  failed |= pthread_attr_getguardsize(&attributes, &guard);
  pthread_attr_destroy(&attributes);
  low = reinterpret_cast<std::uintptr_t>(address);
  return !failed;
}
#endif

void read_stack_bounds(ThreadNesting& nesting, [[maybe_unused]] std::uintptr_t here) {
  nesting.call_floor = 0;
  nesting.level_floor = 0;
  nesting.low = 0;
#ifdef KIT_KNOWS_STACK_BOUNDS
  std::uintptr_t low = 0;
  std::size_t guard = 0;
#if defined(__linux__)
  if (!read_thread_stack(low, guard)) {
    low = assumed_stack_low(here);
    guard = 0;
  }
#else
  const auto high = reinterpret_cast<std::uintptr_t>(pthread_get_stackaddr_np(pthread_self()));
  low = high - pthread_get_stacksize_np(pthread_self());
#endif
  // Not every runtime leaves the guard pages out of the stack it reports.
  nesting.low = low;
  nesting.call_floor = low + guard + kPythonStackMargin;
  nesting.level_floor = nesting.call_floor + kDeepestStretch;
#endif
}

// A level entered where the quick test fails: the thread's bounds are not read
// yet, the limit is reached, or the frame is below the floor.
[[gnu::noinline, gnu::cold]] int enter_or_refuse(const char* where, std::uintptr_t here, int limit,
                                                 std::uintptr_t ThreadNesting::*floor) {
  ThreadNesting* nesting = &this_thread_nesting;
  if (nesting->level_floor == UINTPTR_MAX) read_stack_bounds(*nesting, here);
  if (nesting->depth < limit && (here >= nesting->*floor || here < nesting->low)) {
    ++nesting->depth;
    return 0;
  }
  PyErr_Format(PyExc_RecursionError, "maximum recursion depth exceeded%s", where);
  return -1;
}

inline int enter(const char* where, std::uintptr_t ThreadNesting::*floor) {
  const int limit = Py_GetRecursionLimit();
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  ThreadNesting* nesting = &this_thread_nesting;
  if (nesting->depth < limit && here >= nesting->*floor) {
    ++nesting->depth;
    return 0;
  }
  return enter_or_refuse(where, here, limit, floor);
}

}  // namespace

int enter_recursive_call(const char* where) { return enter(where, &ThreadNesting::level_floor); }

int enter_called_body(const char* where) { return enter(where, &ThreadNesting::call_floor); }

}  // namespace kit::detail
