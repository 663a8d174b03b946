// Replacing attributes while a test function runs, on unittest.mock's patcher,
// which also restores an attribute that the owner only inherited.
#include "hadrel/_testing/patching.hpp"

#include <set>
#include <utility>

namespace hadrel::_testing {
namespace {

// Builds lists of attribute patches and runs a test function while they hold. method_patch and
// name_patch each make one entry, and declared_method_patches finds its entries by scanning the
// classes of modules. An installer made by define_method_installer collects its entries on each
// call and hands them to run_patched, the one place where anything is really replaced. Until then
// a Patch only describes a change.
const kit::ModuleName kMockPatch("unittest.mock", "patch"), kExitStack("contextlib", "ExitStack");

}  // namespace

Patch method_patch(py::handle owner, const std::string& attribute, py::handle replacement) {
  // A static method drops the instance that a call through one would add.
  py::object unbound = kit::builtin_type(PyStaticMethod_Type)(replacement);
  // The borrowed handles become counted references, so a Patch stays valid after the caller's own
  // handles are gone.
  return {py::reinterpret_borrow<py::object>(owner), attribute, unbound};
}

Patch name_patch(py::handle owner, const std::string& attribute, py::handle value) {
  return {py::reinterpret_borrow<py::object>(owner), attribute, py::reinterpret_borrow<py::object>(value)};
}

py::object run_patched(py::handle func, py::handle args, py::handle kwargs, const std::vector<Patch>& patches) {
  py::object patch_object = kMockPatch.get().attr("object");
  // Each patch is entered on one stack, so if the third fails to start (patch.object refuses an
  // attribute the owner lacks), the first two are still undone.
  py::object stack = kExitStack.get()();
  py::object result;
  kit::with(stack, [&](py::handle entered) {
    // Order matters when two patches name the same attribute: the later one wins, and undoing in
    // reverse brings back the original last.
    for (const Patch& patch : patches)
      entered.attr("enter_context")(patch_object(patch.owner, patch.attribute, patch.replacement));
    result = func(*py::reinterpret_borrow<py::tuple>(args), **py::reinterpret_borrow<py::dict>(kwargs));
  });
  return result;
}

void define_method_installer(const kit::Module& module, const char* name, const kit::ModuleName& target,
                             std::vector<const char*> methods, RunPatches more) {
  std::string signature = "(func, args, kwargs";
  std::vector<std::string> names(methods.begin(), methods.end());
  for (const std::string& method : names) signature += ", mocked_" + method;
  signature += ", /)";
  // The lambda outlives this call: it holds copies of `names` and `more` but only a reference to
  // `target`.
  module.def(name, signature.c_str(), [&target, names, more](const kit::Args& args) {
    py::object owner = target.get();
    std::vector<Patch> patches;
    // The first three arguments are func, args and kwargs, so the replacement of names[0] is
    // args[3].
    for (std::size_t i = 0; i < names.size(); ++i) patches.push_back(method_patch(owner, names[i], args[3 + i]));
    if (more)
      for (Patch& patch : more()) patches.push_back(std::move(patch));
    return run_patched(args[0], args[1], args[2], patches);
  });
}

std::vector<Patch> declared_method_patches(py::handle declaration, const char* wrapped,
                                           std::initializer_list<py::handle> modules) {
  std::vector<Patch> patches;
  // A class can be reached from both modules and through several subclasses; the pair of class and
  // attribute name lets it be patched once.
  std::set<std::pair<PyObject*, std::string>> seen;
  for (py::handle module : modules) {
    // The calling module is not always known (code run by exec, under python -O).
    if (module.is_none()) continue;
    for (const auto& [key, value] : kit::held_items(module.attr("__dict__"))) {
      if (!PyType_Check(value.ptr())) continue;
      for (py::handle cls : value.attr("__mro__")) {
        // A class's __dict__ is a read-only proxy, not a dict; its copy is a real dict.
        for (auto [attribute, member] : py::reinterpret_borrow<py::dict>(cls.attr("__dict__").attr("copy")())) {
          // A plain function in a class's __dict__ is not yet a bound method, so ordinary methods
          // are skipped here. Reading with getattr instead would bind class methods too.
          if (!PyMethod_Check(member.ptr())) continue;
          py::handle owner = PyMethod_GET_SELF(member.ptr());
          int declared = PyObject_IsInstance(owner.ptr(), declaration.ptr());
          if (declared < 0) throw py::error_already_set();
          std::string name = py::str(attribute);
          if (!declared || !seen.insert({cls.ptr(), name}).second) continue;
          // name_patch, not method_patch, so that the wrapped function still receives the
          // controller instance.
          patches.push_back(name_patch(cls, name, owner.attr(wrapped)));
        }
      }
    }
  }
  return patches;
}

}  // namespace hadrel::_testing
