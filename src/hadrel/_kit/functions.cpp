// Kit functions made from signature texts that the tests choose.
#include "probe.hpp"

#include <string>

namespace hadrel::_kit {
namespace {

const kit::ModuleName kModuleType("types", "ModuleType");

// A module namespace holding `names`, so that a test's defaults can refer to
// objects of its own.
kit::Module scope_with(py::handle names) {
  py::object scope = kModuleType.get()("hadrel._kit");
  if (!names.is_none()) scope.attr("__dict__").attr("update")(names);
  return kit::Module(py::reinterpret_borrow<py::module_>(scope));
}

// `depth` C++ calls nested without a Python frame between them, each counted
// by kit::nested_call as a body run without the trampoline is; returns `depth`.
py::object nest(long depth) {
  return kit::nested_call([depth] {
    return py::object(py::int_(depth <= 1 ? depth : nest(depth - 1).cast<long>() + 1));
  });
}

}  // namespace

void define_functions(const kit::Module& module) {
  module.def(
      "function", "(name, signature, names=None)",
      [](const kit::Args& args) {
        auto [name, signature, names] = args.take<3>();
        std::string function_name = py::str(name);
        std::string text = py::str(signature);
        return scope_with(names).function(function_name.c_str(), function_name.c_str(), text.c_str(), echo);
      },
      "A function with the given signature whose body returns the arguments it received.");

  module.def(
      "functions", "(pairs, /)",
      [module](const kit::Args& args) {
        py::list made;
        for (py::handle item : args[0]) {
          py::tuple pair(py::reinterpret_borrow<py::object>(item));  // any pair of texts
          std::string name = py::str(pair[0]);
          std::string text = py::str(pair[1]);
          made.append(module.function(name.c_str(), name.c_str(), text.c_str(), echo));
        }
        return made;
      },
      "One echoing function per (name, signature) pair, made in the probe module.");

  module.def(
      "wraps", "(wrapped, /)",
      [module](const kit::Args& args) { return kit::wraps(module, args[0], echo); },
      "A kit wrapper of `wrapped` whose body returns the arguments it received.");

  module.def("nest", "(depth, /)", [](const kit::Args& args) { return nest(args[0].cast<long>()); },
             "Recurses `depth` deep in C++ and returns `depth`.");

  // Defaults naming a module attribute and an object given beside the signature.
  py::object finish = module.add("DEFAULT_FINISH", kit::builtin_type(PyBaseObject_Type)());
  module.def("paint", "(color=Color.RED, /, *, finish=FINISH)", echo, nullptr, {{"FINISH", finish}});
}

}  // namespace hadrel::_kit
