/*
 * Calls into Python for the constraint classes, and a registry that lets C++ run this module's own
 * functions without a Python frame. register_own fills a process-wide table; is_own,
 * own_method_owner and OperandEvaluation compare the callable found at run time with its entries
 * by identity, so a patched or overriding function fails the match and takes the ordinary call.
 * Registration must come first, as an unregistered function is merely called through Python.
 */
#include "hadrel/parametrization/constraint_support.hpp"

#include <vector>

namespace hadrel::parametrization {
namespace {

struct OwnFunction {
  PyObject* function;  // kept for the process
  Own own;
  Evaluation evaluation;
};

// The functions that the module's body registers: made empty, and filled by
// the body under the GIL.
std::vector<OwnFunction>& own_functions() {
  // Never deleted, so no destructor runs at process exit while an entry may still be looked up.
  static auto* functions = new std::vector<OwnFunction>();
  return *functions;
}

// Matches by address. The pointer leads into the vector, so a later push_back may invalidate it:
// use it at once.
const OwnFunction* own_function(PyObject* function) {
  for (const OwnFunction& entry : own_functions())
    if (entry.function == function) return &entry;
  return nullptr;
}

// The function behind a bound method, a class or static method member, or the value itself.
PyObject* function_of(PyObject* callable) {
  if (PyMethod_Check(callable)) return PyMethod_GET_FUNCTION(callable);
  return callable;
}

}  // namespace

namespace {

// ABCMeta.__instancecheck__ only calls _abc._abc_instancecheck; calling that
// directly skips the Python frame in between (BoolOperator is such a class).
kit::ModuleObject kAbcMeta("abc", "ABCMeta");
kit::ModuleObject kAbcInstancecheck("_abc", "_abc_instancecheck");

kit::KeywordNames kCallbackKeywords{"params", "entity_id", "entity_name", "workspace_id"};
kit::KeywordNames kContextKeywords{"entity_id", "entity_name", "workspace_id"};

}  // namespace

bool is_instance(py::handle value, const kit::ModuleName& cls) {
  py::object type = cls.get();
  if (Py_TYPE(value.ptr()) == reinterpret_cast<PyTypeObject*>(type.ptr())) return true;
  // Only a metaclass that is exactly ABCMeta takes the short cut; one derived from it may define
  // its own __instancecheck__.
  if (Py_TYPE(type.ptr()) == reinterpret_cast<PyTypeObject*>(kAbcMeta.ptr())) {
    PyObject* arguments[] = {type.ptr(), value.ptr()};
    return kit::truthy(kit::steal(PyObject_Vectorcall(kAbcInstancecheck.ptr(), arguments, 2, nullptr)));
  }
  int result = PyObject_IsInstance(value.ptr(), type.ptr());
  if (result < 0) throw py::error_already_set();
  return result == 1;
}

py::object call_callback(py::handle callback, py::handle params, const Context& context) {
  PyObject* values[] = {params.ptr(), context.entity_id.ptr(), context.entity_name.ptr(),
                        context.workspace_id.ptr()};
  // Zero positional arguments: the four values are matched by position to kCallbackKeywords, so
  // both orders must change together.
  return kit::steal(PyObject_Vectorcall(callback.ptr(), values, 0, kCallbackKeywords.tuple()));
}

py::object call_with_context(py::handle callable, std::initializer_list<py::handle> positional,
                             const Context& context) {
  // Five positional values and three from the context fill it, a limit the caller must keep. With
  // two positional values the context takes slots 2, 3 and 4.
  PyObject* values[8];
  std::size_t count = 0;
  for (py::handle value : positional) values[count++] = value.ptr();
  values[count] = context.entity_id.ptr();
  values[count + 1] = context.entity_name.ptr();
  values[count + 2] = context.workspace_id.ptr();
  return kit::steal(PyObject_Vectorcall(callable.ptr(), values, count, kContextKeywords.tuple()));
}

py::object call_with_keywords(py::handle callable, std::initializer_list<py::handle> positional,
                              const kit::KeywordNames& names, std::initializer_list<py::handle> values) {
  PyObject* arguments[8];
  std::size_t count = 0;
  for (py::handle value : positional) arguments[count++] = value.ptr();
  // Saved before the keyword values move count on: two positional and three keyword values leave
  // count at 5, yet the call must be told 2.
  const std::size_t positional_count = count;
  for (py::handle value : values) arguments[count++] = value.ptr();
  return kit::steal(PyObject_Vectorcall(callable.ptr(), arguments, positional_count, names.tuple()));
}

kit::Body evaluation_body(Evaluation evaluation) {
  return [evaluation](const kit::Args& args) { return evaluation(args[0], args[1]); };
}

void register_own(py::handle function, Own own, Evaluation evaluation) {
  py::object target = py::reinterpret_borrow<py::object>(function);
  if (py::hasattr(target, "__func__")) target = target.attr("__func__");  // classmethod, staticmethod
  // The released reference is never given back, so the function's address cannot pass to another
  // object that would then match.
  own_functions().push_back({target.release().ptr(), own, evaluation});
}

void register_own_member(py::handle cls, const char* member, Own own, Evaluation evaluation) {
  // Read from __dict__, since attribute access would bind a classmethod and also find inherited
  // members.
  register_own(cls.attr("__dict__")[member], own, evaluation);
}

bool is_own(py::handle callable, Own own) {
  const OwnFunction* entry = own_function(function_of(callable.ptr()));
  return entry && entry->own == own;
}

py::handle own_method_owner(py::handle callable, Own own) {
  if (!PyMethod_Check(callable.ptr()) || !is_own(callable, own)) return py::handle();
  return PyMethod_GET_SELF(callable.ptr());
}

OperandEvaluation::OperandEvaluation(py::handle operand)
    : operand_(py::reinterpret_borrow<py::object>(operand)) {
  static const kit::InternedName evaluate_name("_evaluate");
  method_ = evaluate_name.of(operand);
  // The direct run passes operand_ as self, so a method bound to some other object must not take
  // it.
  if (PyMethod_Check(method_.ptr()) && PyMethod_GET_SELF(method_.ptr()) == operand.ptr()) {
    const OwnFunction* entry = own_function(PyMethod_GET_FUNCTION(method_.ptr()));
    if (entry) evaluation_ = entry->evaluation;
  }
  // Target and reader are fixed here, so rebinding either one later does not affect this object.
  if (evaluation_ == value_at_target) {
    static const kit::InternedName target("_target");
    target_ = target.of(operand);
    reader_ = kKeyReader.get();
    own_reader_ = is_own(reader_, Own::GetKeyRecursive);
  }
}

py::object OperandEvaluation::operator()(py::handle params) const {
  if (target_) {
    if (own_reader_) return get_key_recursive(params, target_);
    PyObject* arguments[] = {params.ptr(), target_.ptr()};
    return kit::steal(PyObject_Vectorcall(reader_.ptr(), arguments, 2, nullptr));
  }
  // Operands nest, and may be made to hold themselves: the direct run is counted
  // against the recursion limit as the trampoline would count it.
  if (evaluation_) return kit::nested_call([&] { return evaluation_(operand_, params); });
  return kit::steal(PyObject_CallOneArg(method_.ptr(), params.ptr()));
}

py::object evaluate(py::handle operand, py::handle params) { return OperandEvaluation(operand)(params); }

// Because identity comes first, a NaN object equals itself here.
bool equals(py::handle a, py::handle b) {
  const int result = PyObject_RichCompareBool(a.ptr(), b.ptr(), Py_EQ);
  if (result < 0) throw py::error_already_set();
  return result == 1;
}

bool less(py::handle a, py::handle b) {
  const int result = PyObject_RichCompareBool(a.ptr(), b.ptr(), Py_LT);
  if (result < 0) throw py::error_already_set();
  return result == 1;
}

std::size_t length(py::handle value) {
  Py_ssize_t size = PyObject_Length(value.ptr());
  if (size < 0) throw py::error_already_set();
  return static_cast<std::size_t>(size);
}

py::list repeated(py::handle value, std::size_t count) {
  py::list list(count);
  // Each slot refers to the same object, so a change to a mutable value shows in all of them; a
  // count of 0 gives an empty list.
  for (std::size_t i = 0; i < count; ++i) list[i] = value;
  return list;
}

}  // namespace hadrel::parametrization
