// The record engine: constructors, written keys and read-only properties from
// table rows. Everything a row names is resolved once, when its class is made;
// a body then only reads arguments and attributes by interned name.
#include "kit/record.hpp"

#include <memory>
#include <stdexcept>
#include <string>

#include "kit/signature.hpp"

namespace kit {
namespace {

// Returns an owned reference as a raw pointer. The plans and closures below copy it without
// touching the reference count, which works because none of them releases it.
PyObject* record_interned(const std::string& text) {
  PyObject* name = PyUnicode_InternFromString(text.c_str());
  if (!name) throw py::error_already_set();
  return name;  // kept for the process
}

// The attribute in which a parameter kept as `keep` lives.
std::string record_attribute(const char* parameter, Keep keep) {
  // With Keep::Public, "x" stays "x"; any other value of `keep` gives "_x".
  return keep == Keep::Public ? std::string(parameter) : "_" + std::string(parameter);
}

// Returns a new reference, or throws the Python error that the read or call raised. `attribute` is
// read by As::Attribute alone, so callers that rule that transform out pass nullptr.
py::object record_transformed(py::handle value, As as, PyObject* attribute) {
  static const InternedName object_id("object_id"), enum_value("value"), serialize("_serialize");
  switch (as) {
    case As::Stored:
      return py::reinterpret_borrow<py::object>(value);
    case As::Id:
      return object_id.of(value);
    case As::Value:
      return enum_value.of(value);
    case As::Attribute:
      return steal(PyObject_GetAttr(value.ptr(), attribute));
    case As::Serialized:
      return serialize.of(value)();
    case As::NewList:
      // None is not iterable and raises TypeError here, so a caller that lets None through must
      // test for it first.
      return steal(PySequence_List(value.ptr()));
    case As::NewDict:
      // Calling the dict type accepts what dict(value) does, a mapping or an iterable of pairs,
      // where PyDict_Copy takes a dict.
      return steal(PyObject_CallOneArg(reinterpret_cast<PyObject*>(&PyDict_Type), value.ptr()));
    case As::Ids:
    case As::EachSerialized: {
      py::list items;
      // The call parentheses in the append belong to the _serialize branch: an object_id is read,
      // not called.
      for (py::handle item : value)
        items.append(as == As::Ids ? object_id.of(item) : serialize.of(item)());
      return std::move(items);
    }
  }
  throw std::logic_error("unknown transform");
}

}  // namespace

// ---- Keys ------------------------------------------------------------------------------

Keys::Keys(std::initializer_list<Key> keys, Keep keep) {
  for (const Key& key : keys) add(key, keep);
}

Keys::Keys(const std::vector<Key>& keys, Keep keep) {
  for (const Key& key : keys) add(key, keep);
}

// Resolves one key to interned names. A given source is taken as written, with no underscore
// added; without one, key "x" reads "_x" under Keep::Private and "x" under Keep::Public.
void Keys::add(const Key& key, Keep keep) {
  // Refused while the class is being made, so record_transformed does not meet As::Attribute with
  // a null name at a request.
  if (key.as == As::Attribute && !key.attribute)
    throw py::value_error(std::string("key '") + key.key + "' writes an attribute but names none");
  // The other origins read no attribute; their source stays null, and operator() does not look at
  // it.
  const bool reads = key.from == From::Attribute || key.from == From::AttributeOrArgument;
  keys_.push_back({record_interned(key.key),
                   reads ? record_interned(key.source ? key.source : record_attribute(key.key, keep)) : nullptr,
                   key.attribute ? record_interned(key.attribute) : nullptr, key.from, key.as, key.when});
}

// For each key in turn: read the value, test whether it is written, transform it, store it. A key
// listed twice keeps its first place in the dict but takes the later value.
py::dict Keys::operator()(py::handle self, py::handle argument) const {
  py::dict written;
  for (const Ready& key : keys_) {
    py::object value;
    switch (key.from) {
      case From::Attribute:
      case From::AttributeOrArgument:
        value = steal(PyObject_GetAttr(self.ptr(), key.source));
        // Any falsy attribute gives way to the argument: 0, "" and [] as well as None. An
        // attribute that is missing altogether still raises.
        if (key.from == From::AttributeOrArgument && !truthy(value))
          value = py::reinterpret_borrow<py::object>(argument);
        break;
      case From::Argument:
        value = py::reinterpret_borrow<py::object>(argument);
        break;
      case From::Null:
        value = py::none();
        break;
      case From::EmptyList:
        value = py::list();
        break;
      case From::EmptyDict:
        value = py::dict();
        break;
      case From::False:
        value = py::bool_(false);
        break;
    }
    // Both tests look at the value as read, before the transform. So an As::Id key with
    // When::NotNone skips None, where When::Always would go on to ask None for object_id and
    // raise.
    if (key.when == When::NotNone && value.is_none()) continue;
    if (key.when == When::Truthy && !truthy(value)) continue;
    py::object entry = record_transformed(value, key.as, key.attribute);
    if (PyDict_SetItem(written.ptr(), key.key, entry.ptr()) != 0) throw py::error_already_set();
  }
  return written;
}

Body writer(Keys keys) {
  return [keys = std::move(keys)](const Args& args) {
    return keys(args[0], args.size() > 1 ? args[1] : py::handle(Py_None));
  };
}

// ---- Constructors ------------------------------------------------------------------------

namespace {

// What one constructor does, resolved from its Init when the class is made.
struct RecordPlan {
  std::string module;
  std::string base;
  Check check = nullptr;
  Finish finish = nullptr;
  // Positions index Args, where self is 0, so the first parameter after it is 1.
  std::vector<std::size_t> to_base;  // argument positions, in signature order
  // Kept for the process, as a plan may live in a static that outlives the interpreter.
  PyObject* fixed_values = nullptr;   // tuple, after the parameters' values
  // Must keep the order in which record_construct pushes the values, as a vectorcall pairs names
  // and values by position alone.
  PyObject* keyword_names = nullptr;  // tuple: the Base parameters', then the fixed ones
  struct Stored {
    std::size_t position;
    PyObject* attribute;
    bool as_list;
  };
  std::vector<Stored> stored;
};

// Checks an Init and resolves it, throwing ValueError for a row that contradicts itself. For
// "(self, object_id, name, x, y, z)" with the first two kept as Base, to_base is {1, 2},
// keyword_names is ("object_id", "name") and stored holds positions 3, 4 and 5.
std::shared_ptr<RecordPlan> record_plan(const std::string& module, const char* base, const Init& init,
                                        FixedKeywords fixed) {
  detail::Signature signature;
  try {
    signature = detail::parse_signature(init.signature);
  } catch (const std::invalid_argument& error) {
    throw py::value_error(error.what());
  }
  if (signature.params.empty()) throw py::value_error(std::string("a constructor takes self: ") + init.signature);
  for (const Kept& kept : init.kept) {
    // Without this test a misspelt parameter in `kept` would go unnoticed, and the real one would
    // be stored by the default rule.
    bool found = false;
    for (const detail::Param& param : signature.params) found = found || param.name == kept.parameter;
    if (!found)
      throw py::value_error(std::string("'") + kept.parameter + "' is no parameter of " + init.signature);
  }

  auto plan = std::make_shared<RecordPlan>();
  plan->module = module;
  plan->base = base ? base : "";
  plan->check = init.check;
  plan->finish = init.finish;
  py::list names, values;
  for (std::size_t i = 1; i < signature.params.size(); ++i) {
    const std::string& name = signature.params[i].name;
    // The constructor's default holds unless a Kept names this parameter; if several do, the last
    // one wins.
    Keep keep = init.keep;
    const char* attribute = nullptr;
    for (const Kept& kept : init.kept)
      if (name == kept.parameter) keep = kept.keep, attribute = kept.attribute;
    if (keep == Keep::Base) {
      if (!base) throw py::value_error("'" + name + "' goes to a base, but the class names none");
      plan->to_base.push_back(i);
      names.append(py::str(attribute ? std::string(attribute) : name));
    } else {
      // A named attribute is used unchanged: `id_` kept privately lives in "_id_" unless its Kept
      // says "_id".
      plan->stored.push_back({i, record_interned(attribute ? attribute : record_attribute(name.c_str(), keep)),
                              keep == Keep::PrivateList});
    }
  }
  if (!fixed.empty() && !base) throw py::value_error("fixed keywords go to a base, but the class names none");
  // Appended after the loop over the parameters, so fixed names and values come last in both the
  // names tuple and the call.
  for (auto& [name, value] : fixed) {
    names.append(py::str(name));
    values.append(std::move(value));
  }
  plan->keyword_names = py::tuple(names).release().ptr();
  plan->fixed_values = py::tuple(values).release().ptr();
  return plan;
}

// The order matters: a refusal by `check` leaves self untouched, the base's __init__ runs before
// this class's attributes are set and so cannot overwrite them, and `finish` can read everything
// stored.
py::object record_construct(const RecordPlan& plan, const Args& args) {
  static const InternedName init("__init__");
  if (plan.check) plan.check(args);
  py::handle self = args[0];
  if (!plan.base.empty()) {
    // Read at each construction, so that a rebinding of the base by a test wins.
    py::object base_init = init.of(module_attribute(plan.module.c_str(), plan.base.c_str()));
    // Vectorcall layout: self is the one positional argument, then come the keyword values. With
    // to_base {1, 2} and no fixed keywords this is {self, args[1], args[2]}. The pointers are
    // borrowed from args and the plan, which outlive the call.
    std::vector<PyObject*> call{self.ptr()};
    for (std::size_t position : plan.to_base) call.push_back(args[position].ptr());
    for (py::handle value : py::reinterpret_borrow<py::tuple>(plan.fixed_values)) call.push_back(value.ptr());
    // With no names to pass, the base is still called, as base.__init__(self).
    PyObject* keywords = PyTuple_GET_SIZE(plan.keyword_names) ? plan.keyword_names : nullptr;
    // The temporary from steal drops the returned object at once, and throws if the call failed.
    steal(PyObject_Vectorcall(base_init.ptr(), call.data(), 1, keywords));
  }
  for (const RecordPlan::Stored& stored : plan.stored) {
    py::handle value = args[stored.position];
    // The copy keeps later changes to the caller's list out of the object. `finish` still receives
    // the original list in args.
    py::object kept = stored.as_list && !value.is_none() ? record_transformed(value, As::NewList, nullptr)
                                                         : py::reinterpret_borrow<py::object>(value);
    if (PyObject_SetAttr(self.ptr(), stored.attribute, kept.ptr()) != 0) throw py::error_already_set();
  }
  if (plan.finish) plan.finish(args);
  return py::object();
}

}  // namespace

Body constructor(const char* module, const char* base, const Init& init, FixedKeywords fixed) {
  // Errors in the declaration surface here, when the class is made. Copies of the returned body
  // share this one plan.
  std::shared_ptr<const RecordPlan> plan = record_plan(module, base, init, std::move(fixed));
  return [plan](const Args& args) { return record_construct(*plan, args); };
}

ClassBuilder& ClassBuilder::init(const char* base, const Init& init, FixedKeywords fixed) {
  Body body = constructor(module_.name().c_str(), base, init, std::move(fixed));
  if (init.abstract) return abstract_method("__init__", init.signature, std::move(body), init.doc);
  return method("__init__", init.signature, std::move(body), init.doc);
}

ClassBuilder& ClassBuilder::writer(const char* name, const char* signature, Keys keys) {
  // Qualified because the member function of the same name hides the free one.
  return method(name, signature, kit::writer(std::move(keys)));
}

ClassBuilder& ClassBuilder::read_only(const ReadOnly& property) {
  if (property.as == As::Attribute)
    throw py::value_error(std::string("property '") + property.name + "' writes an attribute but names none");
  // The default is the private name even in a class that keeps its parameters public; a property
  // there has to name its attribute.
  PyObject* attribute = record_interned(property.attribute ? property.attribute
                                                           : record_attribute(property.name, Keep::Private));
  // Copied out so that the getter does not hold a reference to `property`, which may be gone when
  // it runs.
  As as = property.as;
  return this->property(
      property.name,
      [attribute, as](const Args& args) {
        return record_transformed(steal(PyObject_GetAttr(args[0].ptr(), attribute)), as, nullptr);
      },
      nullptr, property.doc, property.signature);
}

// The same fallback object is returned at every call and for every instance, so a mutable one is
// shared. A missing attribute raises instead of falling back.
Body stored_or(const char* attribute, py::object fallback) {
  return [attribute = InternedName(attribute), fallback = std::move(fallback)](const Args& args) {
    py::object stored = attribute.of(args[0]);
    return truthy(stored) ? stored : fallback;
  };
}

ClassBuilder record(const Module& module, const Record& row, const char* qualname_prefix) {
  ClassBuilder builder(module, row.name, qualname_prefix ? qualname_prefix : "");
  // Looked up now for the class's bases; the constructor gets the name as well and looks it up
  // again at each construction.
  if (row.base) builder.base(module_attribute(module.name().c_str(), row.base));
  if (row.doc) builder.doc(row.doc);
  if (row.init.signature) builder.init(row.base, row.init);
  for (const ReadOnly& property : row.properties) builder.read_only(property);
  // Keys receive the row's default `keep`, not its `kept` exceptions: a key for a parameter stored
  // by another rule or under another name needs an explicit source.
  if (row.writer.name) builder.writer(row.writer.name, row.writer.signature, Keys(row.writer.keys, row.init.keep));
  return builder;
}

}  // namespace kit
