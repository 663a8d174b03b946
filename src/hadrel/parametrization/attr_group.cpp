// _AttrGroup: the ordered attribute store of layout groups, dynamic arrays and
// tables. Every attribute assigned on an instance, the subclasses' own settings
// included, lives in the ordered mapping `_attrs`, so that the containers can
// emit their members in the order in which the app assigned them.
#include <memory>

#include "hadrel/parametrization/parametrization.hpp"

namespace hadrel::parametrization {

void define_attr_group(const kit::Module& module) {
  // The class itself, for super(_AttrGroup, self): the next class after it in
  // an instance's inheritance order handles `_attrs`. Set once the class exists.
  auto self_class = std::make_shared<py::object>();

  *self_class =
      kit::ClassBuilder(module, "_AttrGroup")
          .doc("Keeps the attributes assigned to an instance in assignment order, in the mapping `_attrs`.")
          .method("__init__", "(self) -> None",
                  [](const kit::Args& args) {
                    py::setattr(args[0], "_attrs", py::module_::import("collections").attr("OrderedDict")());
                    return py::object();
                  })
          .method("__getattr__", "(self, name: str) -> Any",
                  [self_class](const kit::Args& args) {
                    auto [self, attribute] = args.take<2>();
                    if (py::str(attribute).equal(py::str("_attrs")))
                      return py::object(kit::super(*self_class, self).attr("__getattribute__")(attribute));
                    py::object attrs = self.attr("_attrs");
                    PyObject* value = PyObject_GetItem(attrs.ptr(), attribute.ptr());
                    if (value) return py::reinterpret_steal<py::object>(value);
                    py::error_already_set missing;
                    if (!missing.matches(PyExc_KeyError)) throw missing;
                    kit::raise_from_none(PyExc_AttributeError, kit::str(attribute), missing);
                  })
          .method("__setattr__", "(self, name: str, value: Any) -> None",
                  [self_class](const kit::Args& args) {
                    auto [self, attribute, value] = args.take<3>();
                    if (py::str(attribute).equal(py::str("_attrs")))
                      kit::super(*self_class, self).attr("__setattr__")(attribute, value);
                    else
                      self.attr("_attrs")[attribute] = value;
                    return py::object();
                  })
          .build();
}

}  // namespace hadrel::parametrization
