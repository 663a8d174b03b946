// The depth of nested C++ calls: counted against the interpreter's recursion
// limit, and bounded by what is left of the thread's C stack.
//
// The count alone does not keep the stack whole: each level of a C++ walk
// takes several times the stack of a level of Python's own walks, and an app
// may raise the limit as far as it likes. So a level is also refused, with the
// same RecursionError, once the stack has less room left than the reserve
// below: room for the deepest single level of any walk (with the app code that
// level calls), for raising the error and unwinding, and for the handler that
// catches it.
#include "kit/kit.hpp"

#include <algorithm>
#include <cstdint>

#if defined(__linux__) || defined(__APPLE__)
#include <pthread.h>
#define KIT_KNOWS_STACK_BOUNDS 1
#endif

namespace kit::detail {
namespace {

#ifdef KIT_KNOWS_STACK_BOUNDS

// Kept free at the end of a thread's stack; a quarter of a stack under 1 MiB.
constexpr std::size_t kStackReserve = 256 * 1024;

// The lowest address of this thread's stack, and the one below which walks do
// not go. Both are 0 where the bounds cannot be read: only the count then holds.
struct StackRoom {
  std::uintptr_t low = 0;
  std::uintptr_t floor = 0;
};

StackRoom read_stack_room() {
  std::uintptr_t low = 0;
  std::size_t size = 0;
#if defined(__linux__)
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return {};
  void* address = nullptr;
  std::size_t guard = 0;
  int failed = pthread_attr_getstack(&attributes, &address, &size);
  failed |= pthread_attr_getguardsize(&attributes, &guard);
  pthread_attr_destroy(&attributes);
  if (failed || size <= guard) return {};
  low = reinterpret_cast<std::uintptr_t>(address);
  // Not every runtime leaves the guard pages out of the stack it reports.
  const std::size_t usable = size - guard;
#else
  const auto high = reinterpret_cast<std::uintptr_t>(pthread_get_stackaddr_np(pthread_self()));
  size = pthread_get_stacksize_np(pthread_self());
  low = high - size;
  const std::size_t usable = size;
#endif
  return {low, low + (size - usable) + std::min(kStackReserve, usable / 4)};
}

// Whether the stack below this call is already the reserve. Read once per
// thread. A frame outside the thread's own stack (on a stack that an app
// switched to) cannot be judged: only the count holds there.
bool stack_nearly_used() {
  static thread_local const StackRoom room = read_stack_room();
  const auto here = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  return room.low <= here && here < room.floor;
}

#else

bool stack_nearly_used() { return false; }

#endif

}  // namespace

int enter_recursive_call(const char* where) {
  if (stack_nearly_used()) {
    PyErr_Format(PyExc_RecursionError, "maximum recursion depth exceeded%s", where);
    return -1;
  }
  return Py_EnterRecursiveCall(where);
}

}  // namespace kit::detail
