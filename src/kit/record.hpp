// The record engine: classes that store their constructor arguments and write
// them, in a fixed key order, into a new dict, declared by one table row each.
//
// A row is plain C++ data (texts, enums, function pointers; no Python object),
// so a module keeps its rows in a static array and turns each into a class at
// import:
//
//   void check_objects(const kit::Args& args) {  // (self, object_id, name, objects)
//     if (py::len(args[3]) == 0) kit::raise(PyExc_ValueError, "Selection must have at least 1 object");
//   }
//   const kit::Record kObjects[] = {
//       {"Node", "SciaObject",
//        {"(self, object_id: int, name: str, x: float, y: float, z: float)", kToBase, kit::Keep::Public},
//        {},
//        {"_serialize_properties", "(self) -> dict", {{"x"}, {"y"}, {"z"}}}},
//       {"Selection", "SciaObject",
//        {"(self, object_id: int, name: str, objects: List[dict])", kToBase, kit::Keep::Private, check_objects},
//        {},
//        {"_serialize_properties", "(self) -> dict", {{"objects"}}}},
//   };
//   for (const kit::Record& row : kObjects) kit::record(module, row).build();
//
// with `const std::vector<kit::Kept> kToBase = {{"object_id", kit::Keep::Base}, {"name", kit::Keep::Base}};`.
// kit::record returns the class builder before build(), so a class adds its
// hand-written members (a property with its own rule, a nested enum) on top.
// The pieces serve classes written by hand too: ClassBuilder::init and
// ClassBuilder::writer take the same Init and Keys.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

#include "kit/kit.hpp"

namespace kit {

// ---- Constructors ----------------------------------------------------------------

// Where a constructor keeps one of its parameters.
enum class Keep {
  Base,         // passed by keyword to the base class's __init__
  Public,       // self.<parameter>
  Private,      // self._<parameter>
  PrivateList,  // self._<parameter>: a new list of its items; None stays None
};

struct Kept {
  const char* parameter;
  Keep keep;
  // In place of `<parameter>` / `_<parameter>`, e.g. "_id" for `id_`; for Keep::Base, the keyword
  // of the base's parameter that receives it, e.g. "c_sys" for `system`.
  const char* attribute = nullptr;
};

// Runs first, with the constructor's arguments (self first); raises to refuse
// them, so that nothing is stored.
using Check = void (*)(const Args& args);

// Runs last, with the same arguments, once the parameters are stored: sets what
// the constructor derives from them (a default object for an absent one, ...).
using Finish = void (*)(const Args& args);

// An __init__ declared by its signature text: it checks its arguments, calls
// base.__init__(self, **<the Base parameters>), stores the other parameters in
// signature order, each as `kept` says or else as `keep` says, then finishes.
// An abstract one still runs so when a subclass's constructor hands it its part.
struct Init {
  const char* signature = nullptr;
  std::vector<Kept> kept = {};
  Keep keep = Keep::Private;
  Check check = nullptr;
  const char* doc = nullptr;
  Finish finish = nullptr;
  bool abstract = false;
};

// ---- Written keys ------------------------------------------------------------------

// Where a key takes its value from.
enum class From {
  Attribute,             // an attribute of the object (see Key)
  Argument,              // the writer's argument after self (a form field's path)
  AttributeOrArgument,   // the attribute when it is truthy, else the argument
  Null,                  // None
  EmptyList,             // a new []
  EmptyDict,             // a new {}
  False,
};

// What a key writes of the value it reads.
enum class As {
  Stored,          // the value itself
  Id,              // value.object_id
  Value,           // value.value: an enum member's value
  Ids,             // [item.object_id for item in value]
  Attribute,       // value.<Key::attribute>
  Serialized,      // value._serialize()
  EachSerialized,  // [item._serialize() for item in value]
  NewList,         // list(value): a copy the caller may change
  NewDict,         // dict(value): a copy the caller may change
};

// Whether a key is written.
enum class When {
  Always,
  NotNone,  // the value read is not None
  Truthy,   // the value read tests true
};

// One key of a written dict. Without a source, a key reads the attribute in
// which its class keeps a parameter of the same name: `_<key>`, or `<key>`
// where the class keeps its parameters public.
struct Key {
  const char* key;
  const char* source = nullptr;
  From from = From::Attribute;
  As as = As::Stored;
  When when = When::Always;
  const char* attribute = nullptr;  // of As::Attribute

  constexpr Key(const char* key, When when = When::Always) : key(key), when(when) {}
  constexpr Key(const char* key, As as, When when = When::Always) : key(key), as(as), when(when) {}
  constexpr Key(const char* key, const char* source, As as = As::Stored, When when = When::Always,
                const char* attribute = nullptr)
      : key(key), source(source), as(as), when(when), attribute(attribute) {}
  constexpr Key(const char* key, const char* source, When when) : key(key), source(source), when(when) {}
  constexpr Key(const char* key, From from, const char* source = nullptr) : key(key), source(source), from(from) {}
};

// Keys made ready to write: names interned once, as a writer runs per request.
class Keys {
 public:
  Keys(std::initializer_list<Key> keys, Keep keep = Keep::Private);
  Keys(const std::vector<Key>& keys, Keep keep = Keep::Private);
  // A new dict of the keys of `self`, in order; `argument` serves From::Argument.
  py::dict operator()(py::handle self, py::handle argument = Py_None) const;

 private:
  struct Ready {
    PyObject* key;
    PyObject* source;
    PyObject* attribute;
    From from;
    As as;
    When when;
  };
  void add(const Key& key, Keep keep);
  std::vector<Ready> keys_;
};

// The body of the __init__ of `init`, for a constructor that does more (or is
// abstract); `module` names the module of which `base` is a class.
Body constructor(const char* module, const char* base, const Init& init, FixedKeywords fixed = {});

// A method body that returns keys(self, its first argument after self, or None).
Body writer(Keys keys);

// A method that returns the written keys, e.g. {"_serialize_properties", "(self) -> dict", {...}}.
struct Writer {
  const char* name = nullptr;
  const char* signature = "(self) -> dict";
  std::vector<Key> keys = {};
};

// ---- Read-only properties ------------------------------------------------------------

// A property that returns a stored attribute (`_<name>` unless named), through
// `as` (any transform but As::Attribute, which needs a name).
struct ReadOnly {
  const char* name;
  const char* doc = nullptr;
  const char* signature = "(self)";
  const char* attribute = nullptr;
  As as = As::Stored;
};

// The getter of a property that returns the stored attribute when it is truthy,
// and `fallback` otherwise: an option whose absence stands for a documented default.
Body stored_or(const char* attribute, py::object fallback);

// ---- The row ---------------------------------------------------------------------------

struct Record {
  const char* name;
  const char* base = nullptr;  // a class of the module, also read at each construction; or none
  Init init = {};              // no signature: the base's constructor serves
  std::vector<ReadOnly> properties = {};
  Writer writer = {};          // no name: no writer
  const char* doc = nullptr;
};

// The class of `row`, not yet built; nested in the class `qualname_prefix` when given.
ClassBuilder record(const Module& module, const Record& row, const char* qualname_prefix = nullptr);

// ---- Enumeration tables ------------------------------------------------------------------

// One member of an enum table: an int or a str value.
struct EnumValue {
  const char* name;
  long long number = 0;
  const char* text = nullptr;

  constexpr EnumValue(const char* name, int number) : name(name), number(number) {}
  constexpr EnumValue(const char* name, const char* text) : name(name), text(text) {}
};

// A view of a constant array, e.g. of EnumValue rows: `kit::Span<const kit::EnumValue> members = kMembers;`.
template <class T>
class Span {
 public:
  constexpr Span() = default;
  template <std::size_t N>
  constexpr Span(T (&items)[N]) : items_(items), size_(N) {}
  constexpr Span(T* items, std::size_t size) : items_(items), size_(size) {}
  constexpr T* begin() const { return items_; }
  constexpr T* end() const { return items_ + size_; }
  constexpr std::size_t size() const { return size_; }

 private:
  T* items_ = nullptr;
  std::size_t size_ = 0;
};

// make_enum from a table; every call makes a new Enum type, also for a table
// that another enum uses, so their members never compare equal.
py::object make_enum(const Module& module, const char* name, EnumKind kind, Span<const EnumValue> members,
                     const char* doc = nullptr, const char* qualname_prefix = nullptr);

}  // namespace kit
