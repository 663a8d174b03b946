// _OrderedClass: the metaclass that records a class body's names in order.
#include "hadrel/core/core.hpp"

namespace hadrel::core {
namespace {

// Class creation is left to the parent metaclass, and the names are then read from the body's
// namespace mapping and stored on the finished class. The constant lets the method find its own
// metaclass at call time, because super needs it as the starting point.
const kit::ModuleName kOrderedClass("hadrel.core", "_OrderedClass");

}  // namespace

void define_ordered_class(const kit::Module& module) {
  kit::ClassBuilder(module, "_OrderedClass")
      .base(reinterpret_cast<PyObject*>(&PyType_Type))
      .doc("Metaclass whose classes list the names of their class body, in definition order, in "
           "`__fields__`.")
      .method("__new__", "(mcs, name, bases, namespace, /, **kwargs)", [](const kit::Args& args) {
        auto [mcs, name, bases, namespace_, kwargs] = args.take<5>();
        py::object ordered_class = kOrderedClass.get();
        // `mcs` may be a metaclass derived from this one, so it is passed on, together with any
        // class keywords.
        py::object cls = kit::super(ordered_class, mcs)
                             .attr("__new__")(mcs, name, bases, namespace_, **kwargs.cast<py::dict>());
        // Dunder names are the class machinery's, not the class body's fields.
        py::list fields;
        for (py::handle key : namespace_) {
          const std::string text = kit::utf8(py::str(key));
          // "__doc__" is skipped, but "____" has only four characters and counts as a field.
          bool dunder = text.size() > 4 && text.rfind("__", 0) == 0 &&
                        text.compare(text.size() - 2, 2, "__") == 0;
          if (!dunder) fields.append(key);
        }
        // This is set after type's `__new__` has returned, so an `__init_subclass__` hook run
        // inside it cannot see the new class's own tuple yet.
        cls.attr("__fields__") = py::tuple(fields);
        return cls;
      })
      .build();
}

}  // namespace hadrel::core
