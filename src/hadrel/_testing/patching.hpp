// The one way the test doubles are put in place: while a test function runs,
// attributes of classes and modules are replaced, and put back when it ends,
// also when it fails. Every installer of hadrel._testing is made from this.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "kit/kit.hpp"

namespace hadrel::_testing {

// One attribute replaced while a test function runs.
struct Patch {
  py::object owner;  // a class or a module
  std::string attribute;
  py::object replacement;
};

// The method `attribute` of the class `owner` answered by `replacement`, which
// receives the call's own arguments, without the instance: a call through an
// instance, a subclass or the class itself reaches it alike.
Patch method_patch(py::handle owner, const std::string& attribute, py::handle replacement);

// The attribute `attribute` of `owner` bound to `value` as it stands (a
// function put on a class binds to the instance as a method).
Patch name_patch(py::handle owner, const std::string& attribute, py::handle value);

// func(*args, **kwargs) with every patch in place, in order; they are undone
// in reverse order when func returns or fails. Returns func's result.
py::object run_patched(py::handle func, py::handle args, py::handle kwargs, const std::vector<Patch>& patches);

// Further patches made for each run of an installer, beside its methods.
using RunPatches = std::function<std::vector<Patch>()>;

// Defines the installer `name(func, args, kwargs, <one replacement per method>, /)`:
// it runs func(*args, **kwargs) while each method of `methods` on the class
// `target` is answered by the replacement at the same position (method_patch),
// and the patches that `more` makes are in place too. The class is read when
// the installer runs, so that loading hadrel._testing loads none of the
// modules it patches but the API client's, whose own methods it notes then;
// `target` is declared at namespace scope, and the installer keeps it.
void define_method_installer(const kit::Module& module, const char* name, const kit::ModuleName& target,
                             std::vector<const char*> methods, RunPatches more = nullptr);

// The installers of the result mocks of the worker integrations and of the live ETABS connection.
void define_result_installers(const kit::Module& module);

// Patches of the declared methods of the classes that `modules` hold: a class
// attribute that is the wrapper a declaration of class `declaration` returned
// (its bound `_wrapper`) becomes the function the declaration wraps, read from
// the declaration's attribute `wrapped`. Base classes are patched where the
// attribute is defined.
std::vector<Patch> declared_method_patches(py::handle declaration, const char* wrapped,
                                           std::initializer_list<py::handle> modules);

}  // namespace hadrel::_testing
