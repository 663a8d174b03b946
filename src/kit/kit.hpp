// The class kit: genuine Python classes, functions and enums assembled in C++.
//
// Every public class of hadrel is an ordinary Python class made by calling its
// metaclass; every method is an ordinary Python function with an exact
// signature whose one-line body calls a C++ function. Python semantics that
// C++ must not imitate (text of numbers and reprs, JSON, the clock) are taken
// from Python itself through the helpers below.
//
// Where state lives. The modules' code is linked into one library of the
// package, and each module's state is kept in a record of its own
// (kit/module_record.hpp); what must be one for the package is the library's
// own: a second install of the package in the same process loads a library of
// its own (src/kit/entry/), whose modules keep to it.
// - Per module: the Python objects a module's calls read, by the rule beside
//   ModuleName, and what it reaches of the package's state, made when the module
//   executes, before any app code can call it (kit/module_state.hpp). A
//   function-local static is made without Python code: an empty cache, C++
//   values, an InternedName (whose text is made at its first read). Made on
//   first use, a Python object would be made under the static's guard, held
//   while Python code runs. A cache fills later, under the GIL alone, outside
//   any guard: what it holds then (a compiled code object, a module's own
//   function) is kept for the process.
// - Per package: the library's statics, which every module reaches: the one dict
//   watcher and its stamps (kit/dict_version.cpp), the modules executed whole
//   (kit/module_init.cpp).
// - Per thread: the nesting of calls, the library's thread_local
//   `this_thread_nesting` (kit/recursion.cpp).
// - Per object: state kept beside an app's object (an index) lives in a side
//   table keyed by the object and dropped when it dies (kit/side_table.hpp).
#pragma once

#include <pybind11/pybind11.h>

#ifdef __GLIBCXX__
#include <cxxabi.h>
#endif

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "kit/module_init.hpp"

namespace py = pybind11;

namespace kit {

// The arguments a body receives: one value per parameter of its signature, in
// signature order; `*args` arrives as a tuple and `**kwargs` as a dict.
class Args {
 public:
  Args(PyObject* const* items, std::size_t size) : items_(items), size_(size) {}
  std::size_t size() const { return size_; }
  py::handle operator[](std::size_t i) const { return items_[i]; }
  // auto [self, name, visible] = args.take<3>();
  template <std::size_t N>
  std::array<py::handle, N> take() const {
    std::array<py::handle, N> out;
    for (std::size_t i = 0; i < N && i < size_; ++i) out[i] = items_[i];
    return out;
  }

 private:
  PyObject* const* items_;
  std::size_t size_;
};

// A C++ body; returning a null object returns None. Bodies return owning
// objects (py::object or a type derived from it): an accessor such as
// `items[0]` or `self.attr("x")` may refer to an object that the body's own
// locals keep alive, so returning one is refused at compile time.
class Body {
 public:
  Body() = default;
  Body(std::nullptr_t) {}
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Body>>>
  Body(F body) : body_(std::move(body)) {
    using Result = std::invoke_result_t<F&, const Args&>;
    static_assert(std::is_base_of_v<py::object, Result>,
                  "a body must return py::object (or py::str, py::dict, ...), not an accessor or handle");
  }
  py::object operator()(const Args& args) const { return body_(args); }
  explicit operator bool() const { return static_cast<bool>(body_); }

 private:
  std::function<py::object(const Args&)> body_;
};

// Named objects that signature defaults may refer to beside the module's names,
// e.g. {{"BLACK", black}} for "(self, color=BLACK)".
using Names = std::initializer_list<std::pair<const char*, py::object>>;

class ClassBuilder;

// The record engine's rows: include kit/record.hpp to use them.
struct Init;
class Keys;
struct ReadOnly;

// Base-constructor keywords that no parameter gives, e.g. {{"num_decimals", py::int_(0)}}.
using FixedKeywords = std::vector<std::pair<const char*, py::object>>;

// A module under construction: the namespace in which functions, classes and
// enums are defined, and whose names signature defaults can use.
class Module {
 public:
  explicit Module(py::module_ module);

  const std::string& name() const { return name_; }
  py::module_ module() const { return module_; }
  py::dict globals() const;

  // Binds `value` as a module attribute and returns it.
  py::object add(const char* name, py::object value) const;

  // from <module> import <names>: binds each name of that module here.
  void import_from(const char* module, std::initializer_list<const char*> names) const;

  // __all__ = [<names>], in the order given.
  void export_all(std::initializer_list<const char*> names) const;

  // A module-level function `name` with the given signature text, bound into
  // the module.
  py::object def(const char* name, const char* signature, Body body, const char* doc = nullptr,
                 Names names = {}) const;

  // A function that is not bound anywhere (decorator results, nested helpers).
  py::object function(const char* name, const char* qualname, const char* signature, Body body,
                      const char* doc = nullptr, Names names = {}) const;

  // The logger named after the module ("hadrel.errors", ...).
  py::object logger() const;

 private:
  py::module_ module_;
  std::string name_;
};

enum class EnumKind { Plain, Str, Int };

struct EnumMember {
  const char* name;
  py::object value;
};

// An `enum.Enum` type made by the functional API. `qualname_prefix` nests it
// in a class ("File" for File.SourceType); it is bound into the module only
// when it has no prefix.
py::object make_enum(const Module& module, const char* name, EnumKind kind,
                     std::initializer_list<EnumMember> members, const char* doc = nullptr,
                     const char* qualname_prefix = nullptr);

// Builds one class: collects its namespace in definition order, then calls the
// metaclass once in build(). Methods carry exact Python signatures.
class ClassBuilder {
 public:
  ClassBuilder(const Module& module, std::string name, std::string qualname_prefix = {});

  ClassBuilder& base(py::handle base);
  ClassBuilder& abc();  // abc.ABC as a base, so ABCMeta is the metaclass
  ClassBuilder& metaclass(py::handle metaclass);
  ClassBuilder& doc(const char* text);
  ClassBuilder& attr(const char* name, py::object value);

  ClassBuilder& method(const char* name, const char* signature, Body body, const char* doc = nullptr,
                       Names names = {});
  ClassBuilder& abstract_method(const char* name, const char* signature, Body body,
                                const char* doc = nullptr, Names names = {});
  ClassBuilder& class_method(const char* name, const char* signature, Body body,
                             const char* doc = nullptr, Names names = {});
  ClassBuilder& static_method(const char* name, const char* signature, Body body,
                              const char* doc = nullptr, Names names = {});
  // A property; `getter_signature` carries the return annotation, e.g. "(self) -> str".
  ClassBuilder& property(const char* name, Body getter, Body setter = nullptr,
                         const char* doc = nullptr, const char* getter_signature = "(self)");
  ClassBuilder& abstract_property(const char* name, Body getter, const char* doc = nullptr,
                                  const char* getter_signature = "(self)");

  // The record engine (record.hpp): __init__ from `init`, calling the __init__ of
  // `base`, a class of the module read at each construction; a method `name`
  // that returns the written `keys`; a read-only property.
  ClassBuilder& init(const char* base, const Init& init, FixedKeywords fixed = {});
  ClassBuilder& writer(const char* name, const char* signature, Keys keys);
  ClassBuilder& read_only(const ReadOnly& property);

  // member = decorator(member), as `@decorator` above a member in a class body.
  ClassBuilder& decorate(const char* member, py::handle decorator);

  const Module& module() const { return module_; }

  // Creates the class. A top-level class is also bound into the module.
  py::object build();

 private:
  py::object make_function(const char* name, const char* signature, Body body, const char* doc,
                           Names names) const;
  std::string qualified(const char* member) const;

  const Module& module_;
  std::string name_;
  std::string qualname_;
  py::list bases_;
  py::object metaclass_;
  py::dict namespace_;
};

// A property object whose getter (and setter) are kit functions; for classes
// whose namespace is written by hand.
py::object make_property(const Module& module, const std::string& qualname, Body getter,
                         Body setter = nullptr, const char* doc = nullptr,
                         const char* getter_signature = "(self)");

// A function with the exact parameters, defaults and annotations of `wrapped`
// whose body is `body`; functools.wraps metadata and `__wrapped__` are copied.
// This is how decorators keep the signature of what they wrap.
py::object wraps(const Module& module, py::handle wrapped, Body body);

// The usual decorator result: a `(*args, **kwargs)` function whose body gets
// the tuple and the dict, with functools.update_wrapper applied, so that
// inspect.signature follows `__wrapped__` and the body can tell which
// arguments the caller actually passed.
py::object wrapper(const Module& module, py::handle wrapped, Body body);

// ---- Thread exit -------------------------------------------------------------------

// The unwind by which a thread is ended: the interpreter ends a daemon thread
// so when it wakes while the interpreter exits, and app code may end its own
// thread so. Where the modules are linked with the wrappers of the personality
// routines (kit/thread_exit.cpp: every Linux build but for 32-bit ARM, whose
// unwinder calls routines of another form), it passes our frames without
// entering any handler. Elsewhere a handler that catches everything lets it
// pass first, since swallowing it aborts the process:
//   try { ... } catch (kit::ThreadExit&) { throw; } catch (...) { ... }
#ifdef __GLIBCXX__
using ThreadExit = abi::__forced_unwind;
#else
struct ThreadExit {};  // a runtime that gives this unwind no type: never thrown
#endif

// ---- Nested calls ------------------------------------------------------------------

namespace detail {
// What a thread knows of its own nesting: the levels of nested C++ calls it
// holds, which the kit counts itself against the interpreter's recursion limit
// so that the same depth is refused on every Python version, and the bounds of
// its stack. One per thread for the whole package: every module counts on the
// same one, so that levels of several modules nested in one another are
// counted together.
struct ThreadNesting {
  int depth = 0;
  // A frame below a floor but not below `low` is within the stack's reserve.
  // A body that Python called is refused below `call_floor`, where Python from
  // 3.14 stops calls itself; a level of a walk below `level_floor`, which also
  // keeps room for the level and for the app code that it calls. A frame below
  // `low` lies outside the thread's stack (on one that an app switched to): it
  // cannot be judged, and only the count holds there. All are read on the
  // thread's first level (assumed where the thread's bounds cannot be read),
  // and 0 on a system whose stacks the kit does not know.
  std::uintptr_t call_floor = UINTPTR_MAX;
  std::uintptr_t level_floor = UINTPTR_MAX;
  std::uintptr_t low = 0;
};
// The thread's nesting, one for every module: their code is in one library.
inline thread_local ThreadNesting this_thread_nesting;

// Enters one level of a walk on this thread: 0, or -1 with RecursionError set
// when the thread holds as many levels as the recursion limit allows, or when
// its C stack is down to the reserve that a level and the app code it calls
// need. A level entered ends with leave_recursive_call().
int enter_recursive_call(const char* where);
// Enters the level of a kit body that Python called, as enter_recursive_call
// does, but refused for the stack only where Python itself stops calls.
int enter_called_body(const char* where);
inline void leave_recursive_call() { --this_thread_nesting.depth; }

// What a RecursionError of a nested kit call says after "maximum recursion depth exceeded".
inline constexpr const char* kNestedCallWhere = " while calling a Python object";
}  // namespace detail

// Holds one level of nesting while alive, so that a C++ walk over nested values
// stops with RecursionError where Python's own recursion limit stops a Python
// walk, or earlier where the C stack would not hold that many levels; it never
// overflows the C stack. `where` ends the error's text: " while ...".
class RecursionGuard {
 public:
  explicit RecursionGuard(const char* where) {
    if (detail::enter_recursive_call(where) != 0) throw py::error_already_set();
  }
  ~RecursionGuard() { detail::leave_recursive_call(); }
  RecursionGuard(const RecursionGuard&) = delete;
  RecursionGuard& operator=(const RecursionGuard&) = delete;
};

// call(), counted as one level of nesting against the recursion limit, as a
// Python call is. The trampoline counts every kit body this way; code that
// runs a body directly, bypassing the trampoline, wraps the run in this, so that
// nesting or a cycle of bodies cannot crash the process.
template <class Call>
py::object nested_call(Call&& call) {
  RecursionGuard guard(detail::kNestedCallWhere);
  return std::forward<Call>(call)();
}

// ---- Names read at call time -----------------------------------------------------

// A str interned on first use and kept for the process, so that reading an
// attribute or building a mapping with it makes no new text.
class InternedName {
 public:
  explicit InternedName(const char* name) : name_(name) {}
  const char* name() const { return name_; }
  PyObject* text() const;
  // object.<name>
  py::object of(py::handle object) const;

 private:
  const char* name_;
  mutable PyObject* text_ = nullptr;
};

// A new dict of `items` in the order given.
py::dict dict_of(std::initializer_list<std::pair<const InternedName*, py::handle>> items);

// mapping[key] = value
void set_item(py::handle mapping, const InternedName& key, py::handle value);

namespace detail {
struct KnownModule;
}  // namespace detail

// The attribute `attribute` of the module named `module`, read at each get().
// The module's own names, those of the module that a kit::Module of its
// sources was made for, are read from that module, whatever sys.modules
// holds, as a Python module's functions read their globals: a rebinding wins,
// a stand-in for the module in sys.modules is for other code. Any other
// module's are read from the namespace of the module that sys.modules holds
// under that name, in one dict look-up that no import hook sees: a rebinding,
// or a module that an app or a test puts there, wins, as with an import inside
// the call. A module that another thread still executes is waited for, as an
// import waits for it; one that this thread executes (its own import cycle) is
// read as it stands. Where sys.modules holds nothing or None, the module is
// imported then, and None fails that import as it fails any. A module of each
// other name is kept for the teardown: when this module executes, if it is
// imported and whole before or after the body, and from then on the last one
// read whole. The kept one is read only once the interpreter is finalizing,
// when sys.modules holds None or nothing for the name. A plain module's names
// are read from its dict; any other object's, a module subclass's included, as
// an attribute read reads them.
class ModuleName {
 public:
  ModuleName(const char* module, const char* attribute);
  py::object get() const;

 private:
  detail::KnownModule* module_;
  InternedName attribute_;
};

// module.<attribute> read now, as ModuleName does, for a name chosen at run time.
// A module of the package is read as by its own names: the modules share one
// library, so the read cannot tell which module's code asks, and module code
// reads its own names so.
py::object module_attribute(const char* module, const char* attribute);

// How a module's code reaches another module's objects: one rule, by what a
// patch must change.
// - The module's own names (what its body made or bound in its namespace) are
//   read there at each call, through a ModuleName of its own name or its
//   name(...) helper, so that a patch of the module's attribute wins, and a
//   stand-in for the module in sys.modules does not. Among them is what the
//   module binds from other modules to be read through its own namespace, as a
//   Python module's globals are: the form module's OrderedDict and signature,
//   and the `time` of the modules that wait, through which a test gives them a
//   clock of their own.
// - Any other module's object is a ModuleName of that module, declared at
//   namespace scope: live, it reads the module that sys.modules holds under its
//   name, as a lazy import does, so a patch of the attribute or a stand-in module
//   wins while it lasts, and None there fails as an import does; once the
//   interpreter is finalizing and that entry is None or gone, the module kept
//   for the name serves (ModuleName says which one that is).
// - A kit::ModuleObject (kit/module_state.hpp) only where an object's identity
//   must not follow a patch: a type for a C-level type check or a base a class
//   was made on, a library's own function (one that a replacement is told
//   from, or that the library itself calls, as ABCMeta calls its instance
//   check), or an object the module itself made (a keyword tuple, a class or
//   function of its own that an override is told from). It is taken when the
//   module executes, or kept by the body that makes it; never a raw PyObject*
//   global.
// - A type of the interpreter's own (str, bytes, object, staticmethod) is
//   builtin_type(); a builtin function that a test patches (open, sorted) is a
//   ModuleName("builtins", ...).
// What a body uses while it executes (a base, an annotation) it imports then,
// as a Python module's top does; a call imports only a module that sys.modules
// no longer holds. At exit the interpreter sets a module's names to None before
// it drops what they held: code that may run then, such as a destructor, takes
// a name that reads None as gone.

// ---- Errors ------------------------------------------------------------------

// Raise `cls(message)` / `cls()`. Messages are UTF-8 as utf8() writes them.
[[noreturn]] void raise(py::handle cls, std::string_view message);
[[noreturn]] void raise(py::handle cls);
// raise instance   (an error object made with arguments of its own)
[[noreturn]] void raise_instance(const py::object& instance);
// raise cls(message) from cause   (cause also becomes the context)
[[noreturn]] void raise_from(py::handle cls, std::string_view message, py::error_already_set& cause);
// raise cls from cause        (bare: the class made without arguments)
[[noreturn]] void raise_from(py::handle cls, py::error_already_set& cause);
// raise cls(message) from None    (the context is kept but suppressed)
[[noreturn]] void raise_from_none(py::handle cls, std::string_view message,
                                  py::error_already_set& context);
// The new reference a C API call returned, or the Python error it set when it returned null.
py::object steal(PyObject* result);

// Whether a caught Python error is an instance of `cls`.
bool matches(const py::error_already_set& error, py::handle cls);

// ---- Warnings and logging -------------------------------------------------------

// warnings.warn(message, category, stacklevel). Level 1 is the calling
// method's own frame, as for a warnings.warn inside a Python method.
void warn(std::string_view message, py::handle category = PyExc_UserWarning, int stacklevel = 1);

// logger.<method>(message, exc_info=error) for an error caught in C++, with
// the error's traceback: by default logger.error("", exc_info=error), an
// error-level record with an empty message.
void log_exception(py::handle logger, const py::error_already_set& error, const char* method = "error",
                   const char* message = "");

// ---- Python semantics ---------------------------------------------------------

// What the classes of `type`'s method resolution order hold under `name`, as
// Python finds a special method: the first class whose own dict has it, no
// descriptor called; with `kind`, the first that holds an instance of exactly
// that type there, passing over what other classes put before it. Borrowed
// from that class's dict, so alive while the class keeps it; null where no
// class has it, or where a key of a class's dict fails to compare with `name`.
PyObject* lookup_on_type(PyTypeObject* type, py::handle name, PyTypeObject* kind = nullptr);

// A type of the interpreter's own (str, dict, object ...): what the builtins
// module holds under its name, reached without that module.
inline py::handle builtin_type(PyTypeObject& type) { return reinterpret_cast<PyObject*>(&type); }

// bool(value), as an if statement tests it.
bool truthy(py::handle value);
// str(value), repr(value) and format(value, spec), as utf8() writes them: the
// text of a message.
std::string str(py::handle value);
std::string repr(py::handle value);
std::string format(py::handle value, std::string_view spec);
// json.dumps(value, **options)
std::string json_dumps(py::handle value, py::kwargs options = {});
py::object json_loads(std::string_view text);

// time.time(), time.monotonic() and time.sleep(seconds), read from the `time`
// module at each call, so that a test's patch of it wins.
double time_now();
double monotonic();
void sleep(double seconds);

// `first, second = value`, with the errors of Python's unpacking.
std::pair<py::object, py::object> unpack_pair(py::handle value);

// `a, b, ... = value` for `count` names: the values as a tuple, with the
// errors of Python's unpacking.
py::tuple unpack(py::handle value, std::size_t count);

// The items of an argument that is checked and then kept: a list or a tuple as
// given, any other iterable read once into a new list, so that a one-pass
// iterator is both checked and kept whole. A value that is not iterable is
// returned as given, for the check to refuse it where it would.
py::object sequence_of(py::handle items);

// Walks that call app code between their steps walk these holding copies, not
// a list or dict that the app code may change: a borrowed item of either is
// freed when that code replaces or removes it.
//
// The items of `iterable` as a tuple (a tuple as it is); `message` is the
// TypeError's text for a value that is not iterable, as PySequence_Fast has it.
py::tuple held_sequence(py::handle iterable, const char* message);
// The key-value pairs of a dict, in order (of dict(mapping) for any other mapping).
std::vector<std::pair<py::object, py::object>> held_items(py::handle mapping);

// `with manager as entered: body(entered)`, with Python's exit protocol: the
// error of the body is offered to __exit__, which may swallow it.
void with(py::handle manager, const std::function<void(py::handle)>& body);

// super(cls, self)
py::object super(py::handle cls, py::handle self);

// import <module> with the warnings that loading it raises silenced: a
// dependency's own warnings are not the app's concern.
py::module_ import_quietly(const char* module);

// Runs `body` with the seekable stream `stream` moved to its start, then moves
// the stream back to where it was, also when `body` fails.
void from_start(py::handle stream, const std::function<void()>& body);

// The whole content of a seekable stream, whatever its position; the stream
// is left where it was.
py::object whole_content(py::handle stream);

// Raises TypeError unless `stream` reads bytes (a text stream reads str): an
// upload checks this before its first request, so that a wrong stream sends nothing.
void require_binary_stream(py::handle stream);

// A new io.BytesIO holding the whole file at `path` (text, bytes or path
// object), positioned at its end; the file is closed, also when reading fails.
py::object buffer_of_file(py::handle path);

// A lazy iterator over what `next` returns, one call per item, until it
// returns a null object: iter(callable, sentinel), with the callable made in
// `module` under `qualname`. `next` (and whatever it holds) is released when
// the iteration ends or the iterator is dropped.
py::object lazy_iterator(const Module& module, const char* qualname, std::function<py::object()> next);

// ---- Text --------------------------------------------------------------------------

// A str as UTF-8 bytes, and UTF-8 bytes as a str. A lone surrogate (what a
// surrogateescape decoding makes of bytes that are no UTF-8, e.g. in a file
// name) is written as the three bytes that UTF-8 gives its code point and read
// back as itself ("surrogatepass"), so that every str crosses into C++ and back
// unchanged, and a message built around a name reads as Python's own
// formatting of that name would. The error texts that the kit raises and the
// warnings it gives are read this way.
std::string utf8(py::handle text);
py::str text(std::string_view utf8);

// str(value).encode(): UTF-8 bytes for text that leaves the process as bytes
// (a digest, a link, a file), where a lone surrogate is UnicodeEncodeError.
std::string encoded(py::handle value);

// The bytes that utf8() gives for a str, read in place where the str keeps its
// own UTF-8 (a str without lone surrogates) and copied otherwise. They live as
// long as this object, so a temporary one hands out none. TypeError for
// anything but a str.
class Utf8View {
 public:
  explicit Utf8View(py::handle text);
  std::string_view view() const& { return view_; }
  std::string_view view() const&& = delete;

 private:
  py::object owner_;
  std::string_view view_;
};

// ---- Conversions ----------------------------------------------------------------

// A dict whose keys keep the order given.
py::dict dict(std::initializer_list<std::pair<const char*, py::object>> items);

// Text of a float as Python's repr writes it: the shortest text that reads back
// to the same value ("1.0", "1e-05", "1e+16", "nan", "inf").
std::string number_text(double value);

// ISO 8601 text of a date/datetime/time, and back.
std::string iso_text(py::handle date_or_time);
py::object date_from_iso(std::string_view text);
py::object datetime_from_iso(std::string_view text);

// Standard base64 (RFC 4648, padded). Decoding refuses bytes outside the
// alphabet and bad padding with ValueError.
std::string b64encode(std::string_view data);
std::string b64decode(std::string_view text);

// gzip member of `data` with a zero timestamp, so that equal input gives equal
// bytes; and its inverse.
py::bytes gzip_compress(std::string_view data);
py::bytes gzip_decompress(std::string_view data);

// Bytes of a bytes-like object without copying the view semantics into C++ code.
std::string_view bytes_view(py::handle bytes);

// ---- numpy arrays -----------------------------------------------------------------

// Arrays are made and read through numpy's Python functions, reached as any
// other module's names are, and their elements through the buffer protocol:
// looking numpy's C API up would import numpy inside a C++ once, on which an
// import hook that makes an array, or a thread stopped in the import, would
// wait for good. A module that makes arrays imports numpy no earlier than its
// first array.

namespace detail {

// The dtypes of the arrays that C++ fills and reads.
enum class Dtype { kFloat64, kInt64, kUint8 };

// The dtype of the arrays of T: float64 for double, int64 for a signed 64-bit
// integer, uint8 for an unsigned byte.
template <class T>
constexpr Dtype numpy_dtype() {
  using Element = std::remove_const_t<T>;
  if constexpr (std::is_same_v<Element, double>) {
    return Dtype::kFloat64;
  } else if constexpr (std::is_integral_v<Element> && std::is_signed_v<Element> && sizeof(Element) == 8) {
    return Dtype::kInt64;
  } else {
    static_assert(std::is_same_v<Element, std::uint8_t>, "no numpy dtype for this element type");
    return Dtype::kUint8;
  }
}

py::object empty_array(std::initializer_list<py::ssize_t> shape, Dtype dtype);
py::object as_array(py::handle value, Dtype dtype);

// The buffer of a C-ordered array, held until destruction.
class ArrayBuffer {
 public:
  ArrayBuffer(py::handle array, bool writable);
  ~ArrayBuffer() { PyBuffer_Release(&view_); }
  ArrayBuffer(const ArrayBuffer&) = delete;
  ArrayBuffer& operator=(const ArrayBuffer&) = delete;
  void* data() const { return view_.buf; }
  std::size_t bytes() const { return static_cast<std::size_t>(view_.len); }

 private:
  Py_buffer view_;
};

}  // namespace detail

// The elements of an array of T's dtype (one that empty_array or as_array
// made), row after row, while this object lives: writable unless T is const.
template <class T>
class ArrayElements {
 public:
  explicit ArrayElements(py::handle array) : buffer_(array, !std::is_const_v<T>) {}
  T* data() const { return static_cast<T*>(buffer_.data()); }
  std::size_t size() const { return buffer_.bytes() / sizeof(T); }

 private:
  detail::ArrayBuffer buffer_;
};

// numpy.empty(shape, dtype): a new C-ordered, writable array of T's dtype that owns its elements.
template <class T>
py::object empty_array(std::initializer_list<py::ssize_t> shape) {
  return detail::empty_array(shape, detail::numpy_dtype<T>());
}

// A new array as empty_array makes it, its elements written by `fill(T* data)`,
// row after row, before any Python code can reach the array.
template <class T, class Fill>
py::object filled_array(std::initializer_list<py::ssize_t> shape, Fill&& fill) {
  py::object array = empty_array<T>(shape);
  fill(ArrayElements<T>(array).data());
  return array;
}

// numpy.asarray(value, dtype, order="C"): `value` as a C-ordered array of T's
// dtype, cast as numpy casts, or numpy's error.
template <class T>
py::object as_array(py::handle value) {
  return detail::as_array(value, detail::numpy_dtype<T>());
}

// ---- HTTP -------------------------------------------------------------------------

// Raises requests' InvalidHeader when the header value `value` (a str), made
// from a token, cannot be sent as it stands: a line break or another control
// character, a character beyond U+00FF or a leading blank. The error names
// neither the value nor an error that would: the token is a secret.
void check_token_header(py::handle value);

// `value` as one segment of a request path: its text with every character
// that could end or climb the segment percent-quoted. ValueError for an empty
// text, "." and "..", which the HTTP client would resolve as dot segments.
std::string path_segment(py::handle value);

// Runs `request`, an HTTP request to a link that may carry credentials in its
// query (a signed link), so that no log record of the HTTP client made on
// this thread while it runs holds a query: each text argument of such a
// record ends at "?[hidden]". The client logs the request line with its query
// at debug level and each retry at warning level; the records stay, as do the
// app's own records and those of other threads.
py::object request_to_signed_link(const std::function<py::object()>& request);

// Runs `request`, an HTTP request to the signed link `url`, as
// request_to_signed_link does. A transport failure of the HTTP client
// (requests' RequestException) is raised again as its own type with the text
// "<failure> <host[:port]>: <its type name>", and nothing of the original is
// kept: its text, its request and its context all hold the link.
py::object request_naming_host(py::handle url, std::string_view failure, const std::function<py::object()>& request);

}  // namespace kit
