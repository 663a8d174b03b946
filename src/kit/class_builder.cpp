// Classes are made the way a `class` statement makes them: the namespace is
// filled in definition order, then the metaclass is called once. ABCMeta thus
// computes __abstractmethods__ itself, and __init_subclass__ / __set_name__
// run as usual.
#include <pybind11/pybind11.h>

#include "kit/function.hpp"
#include "kit/kit.hpp"
#include "kit/record.hpp"

namespace kit {
namespace {

// Builds Python classes and enums from C++ code. The chained calls of the builder gather bases, a
// metaclass and a namespace; each kind of member is first made into a Python object and then
// stored under its name by attr(). build() settles the metaclass, calls it with what was gathered
// and adds a top-level class to the module, so members, bases and decorators must be in place
// before it. Enums skip the builder and go through the functional API of `enum`.
const ModuleName kAbstractBase("abc", "ABC"), kEnumType("enum", "Enum");

}  // namespace

// The parameter `name` has been moved from by the time qualname_ is made, so that initializer
// reads the member name_. This needs name_ to be declared before qualname_ in the class, since
// members are initialized in declaration order. With the prefix "Outer" and the name "Inner" the
// result is "Outer.Inner"; with an empty prefix it is just "Inner".
ClassBuilder::ClassBuilder(const Module& module, std::string name, std::string qualname_prefix)
    : module_(module),
      name_(std::move(name)),
      qualname_(qualname_prefix.empty() ? name_ : qualname_prefix + "." + name_) {
  namespace_["__module__"] = module_.name();
  namespace_["__qualname__"] = qualname_;
}

// The order of the calls is the order of the bases, and so decides the method resolution order.
ClassBuilder& ClassBuilder::base(py::handle base) {
  bases_.append(base);
  return *this;
}

ClassBuilder& ClassBuilder::abc() { return base(kAbstractBase.get()); }

// A metaclass set here is used as it is: build() then skips its search through the bases.
ClassBuilder& ClassBuilder::metaclass(py::handle metaclass) {
  metaclass_ = py::reinterpret_borrow<py::object>(metaclass);
  return *this;
}

ClassBuilder& ClassBuilder::doc(const char* text) {
  namespace_["__doc__"] = text;
  return *this;
}

// A second value under the same name replaces the first.
ClassBuilder& ClassBuilder::attr(const char* name, py::object value) {
  namespace_[name] = std::move(value);
  return *this;
}

std::string ClassBuilder::qualified(const char* member) const { return qualname_ + "." + member; }

py::object ClassBuilder::make_function(const char* name, const char* signature, Body body,
                                       const char* doc, Names names) const {
  return detail::make_function(module_.globals(), name, qualified(name), signature, std::move(body), doc,
                               detail::names_dict(names));
}

ClassBuilder& ClassBuilder::method(const char* name, const char* signature, Body body, const char* doc,
                                   Names names) {
  return attr(name, make_function(name, signature, std::move(body), doc, names));
}

ClassBuilder& ClassBuilder::abstract_method(const char* name, const char* signature, Body body,
                                            const char* doc, Names names) {
  py::object function = make_function(name, signature, std::move(body), doc, names);
  // ABCMeta reads this flag while the class is being created, so it has to be on the function
  // before build() runs.
  function.attr("__isabstractmethod__") = true;
  return attr(name, function);
}

ClassBuilder& ClassBuilder::class_method(const char* name, const char* signature, Body body,
                                         const char* doc, Names names) {
  py::object function = make_function(name, signature, std::move(body), doc, names);
  // The wrapper makes Python pass the class first, so the body finds it in args[0] and the
  // caller's own arguments from args[1] on.
  return attr(name, builtin_type(PyClassMethod_Type)(function));
}

ClassBuilder& ClassBuilder::static_method(const char* name, const char* signature, Body body,
                                          const char* doc, Names names) {
  py::object function = make_function(name, signature, std::move(body), doc, names);
  // Nothing is bound here: args[0] is already the first argument of the caller.
  return attr(name, builtin_type(PyStaticMethod_Type)(function));
}

ClassBuilder& ClassBuilder::property(const char* name, Body getter, Body setter, const char* doc,
                                     const char* getter_signature) {
  return attr(name, make_property(module_, qualified(name), std::move(getter), std::move(setter), doc,
                                  getter_signature));
}

ClassBuilder& ClassBuilder::abstract_property(const char* name, Body getter, const char* doc,
                                              const char* getter_signature) {
  py::object function = make_function(name, getter_signature, std::move(getter), doc, {});
  // A Python property reports itself abstract when one of its accessors is, so the flag goes on
  // the getter and not on the property.
  function.attr("__isabstractmethod__") = true;
  return attr(name, builtin_type(PyProperty_Type)(function, py::none(), py::none(),
                                                  doc ? py::object(py::str(doc)) : py::object(py::none())));
}

ClassBuilder& ClassBuilder::decorate(const char* member, py::handle decorator) {
  // Reads the member back from the namespace, so it must have been added earlier. The decorator
  // receives the stored object, which for a class method, static method or property is the wrapper
  // and not the plain function.
  namespace_[member] = decorator(namespace_[member]);
  return *this;
}

py::object make_property(const Module& module, const std::string& qualname, Body getter, Body setter,
                         const char* doc, const char* getter_signature) {
  // "Outer.Inner.size" gives "size". Without a dot, rfind returns npos, and adding 1 wraps to 0,
  // so the whole text is the name.
  std::string name = qualname.substr(qualname.rfind('.') + 1);
  py::object fget = detail::make_function(module.globals(), name, qualname, getter_signature,
                                          std::move(getter), doc, py::dict());
  py::object fset = py::none();
  // Without a setter `fset` stays None, and Python refuses assignment to the property.
  if (setter)
    fset = detail::make_function(module.globals(), name, qualname, "(self, value)", std::move(setter),
                                 nullptr, py::dict());
  return builtin_type(PyProperty_Type)(fget, fset, py::none(),
                                       doc ? py::object(py::str(doc)) : py::object(py::none()));
}

py::object ClassBuilder::build() {
  py::tuple bases(bases_);
  py::object metaclass = metaclass_;
  if (!metaclass) {
    // What a class statement does: the most derived metaclass of the bases.
    metaclass = bases.empty() ? py::reinterpret_borrow<py::object>(reinterpret_cast<PyObject*>(&PyType_Type))
                              : py::reinterpret_borrow<py::object>(
                                    reinterpret_cast<PyObject*>(Py_TYPE(bases[0].ptr())));
    // A candidate replaces the current choice when it is the same type or derives from it. With
    // bases whose metaclasses are `type` and ABCMeta, the search starts at `type` and ends at
    // ABCMeta. If two metaclasses are unrelated the earlier one stays, and the check inside `type`
    // raises the usual TypeError about a conflict.
    for (py::handle base : bases) {
      py::handle candidate(reinterpret_cast<PyObject*>(Py_TYPE(base.ptr())));
      if (PyType_IsSubtype(reinterpret_cast<PyTypeObject*>(candidate.ptr()),
                           reinterpret_cast<PyTypeObject*>(metaclass.ptr())))
        metaclass = py::reinterpret_borrow<py::object>(candidate);
    }
  }
  py::object cls = metaclass(name_, bases, namespace_);
  // The two names are equal only without a prefix. A nested class is just returned, and does not
  // become an attribute of the module.
  if (qualname_ == name_) module_.add(name_.c_str(), cls);
  return cls;
}

namespace {

// An Enum type of the functional API from (name, value) pairs.
py::object enum_of_pairs(const Module& module, const char* name, EnumKind kind, const py::list& pairs,
                         const char* doc, const char* qualname_prefix) {
  std::string qualname = qualname_prefix ? std::string(qualname_prefix) + "." + name : std::string(name);
  py::object enum_type = kEnumType.get();
  py::kwargs options;
  // The functional API would otherwise guess the module from the calling Python frame, which is
  // not this module's. Pickling finds a member's class through these two names.
  options["module"] = module.name();
  options["qualname"] = qualname;
  // With a mix-in type the members are themselves str or int objects, and compare equal to their
  // plain values. Other kinds get a plain Enum.
  if (kind == EnumKind::Str) options["type"] = builtin_type(PyUnicode_Type);
  if (kind == EnumKind::Int) options["type"] = builtin_type(PyLong_Type);
  // The order of the pairs is the order of the members. A value that occurs again makes its name
  // an alias of the first member, while a repeated name raises TypeError.
  py::object result = enum_type(name, pairs, **options);
  // The functional call takes no doc text, so it is set on the finished type.
  if (doc) result.attr("__doc__") = doc;
  if (!qualname_prefix) module.add(name, result);
  return result;
}

}  // namespace

py::object make_enum(const Module& module, const char* name, EnumKind kind,
                     std::initializer_list<EnumMember> members, const char* doc, const char* qualname_prefix) {
  py::list pairs;
  for (const EnumMember& member : members) pairs.append(py::make_tuple(member.name, member.value));
  return enum_of_pairs(module, name, kind, pairs, doc, qualname_prefix);
}

py::object make_enum(const Module& module, const char* name, EnumKind kind, Span<const EnumValue> members,
                     const char* doc, const char* qualname_prefix) {
  py::list pairs;
  // A null `text` marks a numeric member. An empty but non-null text still gives a string value.
  for (const EnumValue& member : members)
    pairs.append(py::make_tuple(member.name, member.text ? py::object(py::str(member.text))
                                                         : py::object(py::int_(member.number))));
  return enum_of_pairs(module, name, kind, pairs, doc, qualname_prefix);
}

}  // namespace kit
