// SciaObject, the base of every numbered object and of its entry in the
// model JSON; layers and selections.
#include "hadrel/external/scia/object/scia_object.hpp"

namespace hadrel::external::scia::object {
namespace {

// {<class name>: {"object_id": ..., "name": ..., **self._serialize_properties()}}
py::object object_entry(const kit::Args& args) {
  // Local statics, so the interned names are made on the first call, when the interpreter is
  // running, and reused by later calls.
  static const kit::InternedName object_id("_object_id"), name("_name"), properties("_serialize_properties"),
      keys("keys");
  // The attributes read have a leading underscore and the written keys do not, hence two sets of
  // names.
  static const kit::InternedName object_id_key("object_id"), name_key("name");
  py::handle self = args[0];
  py::dict body = kit::dict_of({{&object_id_key, object_id.of(self)}, {&name_key, name.of(self)}});
  // Looked up on the object itself, so the subclass's own writer runs.
  py::object own = properties.of(self)();
  // As {**own}: any mapping merges, anything else is refused as Python refuses it.
  if (!PyDict_Check(own.ptr()) && !py::hasattr(own, keys.name()))
    kit::raise(PyExc_TypeError, "'" + kit::str(py::type::of(own).attr("__name__")) + "' object is not a mapping");
  // Merged after the two base keys, so a property named "name" or "object_id" would replace the
  // base value.
  if (PyDict_Update(body.ptr(), own.ptr()) != 0) throw py::error_already_set();
  // The key is the name of the object's actual class, so a Node with id 1 and name N1 gives
  // {"Node": {"object_id": 1, "name": "N1", "x": ..., "y": ..., "z": ...}}.
  py::dict entry;
  entry[py::type::of(self).attr("__name__")] = body;
  return std::move(entry);
}

}  // namespace

// Adds a table's keys to a dict that is already begun. A key present in both takes the table's
// value, so the order of calls matters.
void add_keys(py::dict& written, py::handle self, const kit::Keys& keys) {
  if (PyDict_Update(written.ptr(), keys(self).ptr()) != 0) throw py::error_already_set();
}

namespace {

// Argument 3 is objects, after self, object_id and name. A negative length means that Python has
// already set an error, for instance for None, and that error is passed on in place of the message
// about an empty selection.
void check_selection(const kit::Args& args) {
  Py_ssize_t count = PyObject_Length(args[3].ptr());
  if (count < 0) throw py::error_already_set();
  if (count == 0) kit::raise(PyExc_ValueError, "Selection must have at least 1 object");
}

// The condition is NotNone and not truth, so a flag given as False is written while one never
// given is left out.
const kit::Record kLayer = {
    "Layer",
    "SciaObject",
    {"(self, object_id: int, name: str, comment: str = None, structural_model_only: bool = None, "
     "current_used_activity: bool = None)",
     {HADREL_SCIA_ID_AND_NAME}, kit::Keep::Private, nullptr, HADREL_SCIA_CREATED_BY("create_layer")},
    {},
    {"_serialize_properties",
     "(self) -> dict",
     {{"comment", kit::When::NotNone},
      {"structural_model_only", kit::When::NotNone},
      {"current_used_activity", kit::When::NotNone}}},
};

const kit::Record kSelection = {
    "Selection",
    "SciaObject",
    {"(self, object_id: int, name: str, objects: List[dict])", {HADREL_SCIA_ID_AND_NAME}, kit::Keep::Private,
     check_selection, HADREL_SCIA_CREATED_BY("create_selection")},
    {},
    {"_serialize_properties", "(self) -> dict", {{"objects"}}},
};

}  // namespace

// SciaObject splits the writing in two: _serialize is shared and builds the entry, and the
// abstract _serialize_properties is what a subclass fills in. A subclass that leaves it out cannot
// be instantiated, and one that calls up to it gets NotImplementedError.
void define_object_base(const kit::Module& module) {
  kit::ClassBuilder(module, "SciaObject")
      .abc()
      .init(nullptr, {"(self, object_id: int, name: str)"})
      .read_only({"object_id", "ID of the object in SCIA.", "(self) -> int"})
      .read_only({"name", "Name of the object in SCIA.", "(self) -> str"})
      .abstract_method("_serialize_properties", "(self) -> dict",
                       [](const kit::Args&) -> py::object { kit::raise(PyExc_NotImplementedError); })
      .method("_serialize", "(self) -> dict", object_entry)
      .build();
  // Layer derives from SciaObject, so it is built after the base.
  kit::record(module, kLayer).build();
}

void define_selection(const kit::Module& module) { kit::record(module, kSelection).build(); }

}  // namespace hadrel::external::scia::object
