// _AttrGroup: the ordered attribute store of layout groups, dynamic arrays and
// tables. Every attribute assigned on an instance, the subclasses' own settings
// included, lives in the ordered mapping `_attrs`, so that the containers can
// emit their members in the order in which the app assigned them.
#include <memory>

#include "hadrel/parametrization/attr_group.hpp"

namespace hadrel::parametrization {
namespace {

const kit::ModuleName kOrderedDict(kModuleName, "OrderedDict");

// _AttrGroup.__getattr__, and object.__getattribute__: when a container's class
// keeps both, reading an attribute that its class does not define is reading `_attrs`.
kit::ModuleObject kOwnGetattr;
kit::ModuleObject kGenericGetattribute([]() -> py::object {
  return kit::builtin_type(PyBaseObject_Type).attr("__dict__")["__getattribute__"];
});

const kit::InternedName kAttrs("_attrs"), kGetattr("__getattr__"), kGetattribute("__getattribute__");

// name == "_attrs"
bool is_store_name(py::handle name) {
  int equal = PyObject_RichCompareBool(name.ptr(), kAttrs.text(), Py_EQ);
  if (equal < 0) throw py::error_already_set();
  return equal == 1;
}

}  // namespace

py::object setting(py::handle container, const kit::InternedName& name) {
  PyTypeObject* type = Py_TYPE(container.ptr());
  if (kit::lookup_on_type(type, name.text()) == nullptr &&
      kit::lookup_on_type(type, kGetattr.text()) == kOwnGetattr.ptr() &&
      kit::lookup_on_type(type, kGetattribute.text()) == kGenericGetattribute.ptr()) {
    py::object own = py::reinterpret_steal<py::object>(PyObject_GenericGetDict(container.ptr(), nullptr));
    if (!own) throw py::error_already_set();
    // Held: the next look-up in the instance dict may call a key's __eq__, which may change that dict.
    py::object attrs = py::reinterpret_borrow<py::object>(PyDict_GetItemWithError(own.ptr(), kAttrs.text()));
    if (attrs && (PyODict_CheckExact(attrs.ptr()) || PyDict_CheckExact(attrs.ptr())) &&
        !PyDict_GetItemWithError(own.ptr(), name.text()))
      if (PyObject* value = PyDict_GetItemWithError(attrs.ptr(), name.text()))
        return py::reinterpret_borrow<py::object>(value);
    if (PyErr_Occurred()) throw py::error_already_set();
  }
  return name.of(container);
}

void define_attr_group(const kit::Module& module) {
  // The class itself, for super(_AttrGroup, self): the next class after it in
  // an instance's inheritance order handles `_attrs`. Set once the class exists.
  auto self_class = std::make_shared<py::object>();

  *self_class =
      kit::ClassBuilder(module, "_AttrGroup")
          .doc("Keeps the attributes assigned to an instance in assignment order, in the mapping `_attrs`.")
          .method("__init__", "(self) -> None",
                  [](const kit::Args& args) {
                    py::setattr(args[0], "_attrs", kOrderedDict.get()());
                    return py::object();
                  })
          .method("__getattr__", "(self, name: str) -> Any",
                  [self_class](const kit::Args& args) {
                    auto [self, attribute] = args.take<2>();
                    if (is_store_name(attribute))
                      return py::object(kit::super(*self_class, self).attr("__getattribute__")(attribute));
                    py::object attrs = kAttrs.of(self);
                    PyObject* value = PyObject_GetItem(attrs.ptr(), attribute.ptr());
                    if (value) return py::reinterpret_steal<py::object>(value);
                    py::error_already_set missing;
                    if (!missing.matches(PyExc_KeyError)) throw missing;
                    kit::raise_from_none(PyExc_AttributeError, kit::str(attribute), missing);
                  })
          .method("__setattr__", "(self, name: str, value: Any) -> None",
                  [self_class](const kit::Args& args) {
                    auto [self, attribute, value] = args.take<3>();
                    if (is_store_name(attribute))
                      kit::super(*self_class, self).attr("__setattr__")(attribute, value);
                    else
                      kAttrs.of(self)[attribute] = value;
                    return py::object();
                  })
          .build();
  kOwnGetattr.keep(py::object(self_class->attr("__dict__")["__getattr__"]));
}

}  // namespace hadrel::parametrization
