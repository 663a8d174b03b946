// Sample classes built with the ClassBuilder, and a builder reachable from
// Python for bases and metaclasses that the tests supply.
#include "probe.hpp"

#include <string>

namespace hadrel::_kit {
namespace {

// A bare py::none() would make a lambda deduce py::none as its return type; going through this
// function gives py::object instead.
py::object none() { return py::none(); }

// A handle to Python's own `object` type. The type is static and never freed, so no reference is
// taken. Record calls object's __setattr__ through it, past its own hook.
py::handle object_type() { return reinterpret_cast<PyObject*>(&PyBaseObject_Type); }

// An abstract base as an SDK class would be: keyword-only constructor, state
// in instance attributes, calls on `self` looked up when they happen.
void define_shape(const kit::Module& module) {
  // Everything up to build() only describes the class. Both abstract members have bodies that
  // return None, but a subclass must still override `kind` and `area` before Python lets it be
  // instantiated, so `create` and `describe` work from a concrete subclass.
  kit::ClassBuilder(module, "Shape")
      .abc()
      .doc("A named shape; subclasses give its kind and area.")
      .attr("unit", py::str("m"))
      .attr("Fill", kit::make_enum(module, "Fill", kit::EnumKind::Plain,
                                   {{"SOLID", py::str("solid")}, {"HATCHED", py::str("hatched")}},
                                   nullptr, "Shape"))
      .method("__init__", "(self, *, ui_name, name=None, visible=True)",
              [](const kit::Args& args) {
                // take<4> unpacks by position in the order of the signature, so a parameter added
                // or moved there must be added or moved here too. The leading underscores are part
                // of the contract: describe, visible and __repr__ read these same attributes.
                auto [self, ui_name, name, visible] = args.take<4>();
                self.attr("_ui_name") = ui_name;
                self.attr("_name") = name;
                self.attr("_visible") = visible;
                return none();
              })
      .abstract_property("kind", [](const kit::Args&) { return none(); }, "What the shape is.",
                         "(self) -> str")
      .abstract_method("area", "(self, scale: float = 1.0) -> float",
                       [](const kit::Args&) { return none(); }, "Area of the shape times `scale`.")
      .method("describe", "(self)",
              [](const kit::Args& args) {
                // `area` is called without an argument, so the default scale of the override
                // applies. With kind "circle", ui_name "wheel" and an area of 2.5 the text is
                // "circle wheel: 2.5".
                py::handle self = args[0];
                return kit::text(kit::str(self.attr("kind")) + " " + kit::str(self.attr("_ui_name")) + ": " +
                                 kit::repr(self.attr("area")()));
              })
      .property(
          "visible", [](const kit::Args& args) { return py::object(args[0].attr("_visible")); },
          [](const kit::Args& args) {
            // args[1] is the assigned value. It is stored as given, without conversion to bool,
            // and the getter hands the same object back.
            args[0].attr("_visible") = args[1];
            return none();
          },
          "Whether the shape is shown.", "(self) -> bool")
      .class_method("create", "(cls, ui_name, /, **options)",
                    [](const kit::Args& args) {
                      // `ui_name` is positional-only, so **options may hold a key of that name as
                      // well; the assignment below then replaces it with the positional value.
                      // create("wheel", visible=False) ends as cls(visible=False,
                      // ui_name="wheel"), which suits the keyword-only constructor.
                      auto [cls, ui_name, options] = args.take<3>();
                      py::dict keywords(py::reinterpret_borrow<py::dict>(options));
                      keywords["ui_name"] = ui_name;
                      return cls(**keywords);
                    })
      .static_method("scaled", "(value, /, factor=2)",
                     [](const kit::Args& args) { return py::object(args[0] * args[1]); })
      .method("__repr__", "(self)",
              [](const kit::Args& args) {
                // The name comes from the type of the instance, so a subclass Circle prints as
                // Circle(ui_name='wheel').
                py::handle self = args[0];
                return kit::text(kit::str(py::type::of(self).attr("__name__")) +
                                 "(ui_name=" + kit::repr(self.attr("_ui_name")) + ")");
              })
      .build();
}

// Fields kept in one dict and reached through the attribute hooks.
void define_record(const kit::Module& module) {
  // Instances are compared by fields that can change, so __hash__ is None and they cannot serve as
  // dict keys or set members.
  kit::ClassBuilder(module, "Record")
      .doc("Named fields read and written as attributes.")
      .attr("__hash__", py::none())
      .method("__init__", "(self, /, **fields)",
              [](const kit::Args& args) {
                // Stores the dict of keyword arguments itself as the instance attribute that the
                // other methods read. `self` is positional-only, so a field may be called "self"
                // too.
                object_type().attr("__setattr__")(args[0], "_fields", args[1]);
                return none();
              })
      .method("__getattr__", "(self, name)",
              [](const kit::Args& args) {
                // Python calls __getattr__ only after the normal lookup has failed, so `_fields`
                // itself does not normally arrive here.
                auto [self, name] = args.take<2>();
                std::string key = py::str(name);
                // rfind with position 0 looks at the first character alone, which makes this a
                // starts-with test. Underscore names must not reach the lookup below: on an
                // instance without `_fields`, reading self._fields would enter this method again
                // without end.
                if (key.rfind('_', 0) != 0) {
                  py::dict fields = self.attr("_fields");
                  if (fields.contains(name)) return py::object(fields[name]);
                }
                // The error has to be an AttributeError, since hasattr() and getattr() with a
                // default rely on that type.
                kit::raise(PyExc_AttributeError, "'" + kit::str(py::type::of(self).attr("__name__")) +
                                                     "' object has no attribute '" + key + "'");
              })
      .method("__setattr__", "(self, name, value)",
              [](const kit::Args& args) {
                auto [self, name, value] = args.take<3>();
                // The same test as in __getattr__ keeps both hooks in step: `r.size = 3` goes into
                // `_fields`, where a later read finds it, while `r._x = 3` becomes an ordinary
                // instance attribute.
                if (std::string(py::str(name)).rfind('_', 0) == 0)
                  object_type().attr("__setattr__")(self, name, value);
                else
                  self.attr("_fields")[name] = value;
                return none();
              })
      .method("__iter__", "(self)",
              [](const kit::Args& args) { return py::object(py::iter(args[0].attr("_fields"))); })
      .method("__eq__", "(self, other)",
              [](const kit::Args& args) {
                auto [self, other] = args.take<2>();
                // An instance of a subclass of self's type is accepted. For anything else
                // NotImplemented lets Python try the other operand, and `record == 3` finally
                // gives False.
                if (!py::isinstance(other, py::type::of(self)))
                  return py::reinterpret_borrow<py::object>(Py_NotImplemented);
                // Dict equality ignores order, so Record(a=1, b=2) equals Record(b=2, a=1).
                return py::object(py::bool_(self.attr("_fields").equal(other.attr("_fields"))));
              })
      .method("__repr__", "(self)",
              [](const kit::Args& args) {
                std::string text = kit::str(py::type::of(args[0]).attr("__name__")) + "(";
                bool first = true;
                // Fields appear in insertion order: Record(a=1, b="x") prints as Record(a=1,
                // b='x'), and a record without fields as Record().
                for (const auto& [key, value] : kit::held_items(args[0].attr("_fields"))) {
                  text += (first ? "" : ", ") + kit::str(key) + "=" + kit::repr(value);
                  first = false;
                }
                return kit::text(text + ")");
              })
      .build();
}

}  // namespace

void define_classes(const kit::Module& module) {
  define_shape(module);
  define_record(module);

  // `module` is captured by copy, because the Python function lives on after define_classes has
  // returned.
  module.def(
      "make_class", "(name, bases=(), metaclass=None, attrs=None)",
      [module](const kit::Args& args) {
        auto [name, bases, metaclass, attrs] = args.take<4>();
        kit::ClassBuilder builder(module, py::str(name));
        // The order of the bases decides the method resolution order of the new class.
        for (py::handle base : bases) builder.base(base);
        if (!metaclass.is_none()) builder.metaclass(metaclass);
        // Keys pass through str() and values go in unchanged; None, the default, adds nothing.
        if (!attrs.is_none())
          for (const auto& [key, value] : kit::held_items(attrs))
            builder.attr(std::string(py::str(key)).c_str(), value);
        return builder.build();
      },
      "A class from the given bases, metaclass and namespace items, in their order.");
}

}  // namespace hadrel::_kit
