// The base of the model's object interfaces: an instruction list of its own
// and the handles it made, numbered 1, 2, 3, ... in creation order; and the
// calculation interface, which records the linear analysis.
#include <string>

#include "hadrel/external/axisvm/axisvm.hpp"
#include "kit/first_equal.hpp"
#include "kit/side_table.hpp"

namespace hadrel::external::axisvm {
namespace {

const kit::InternedName kObjects("_objects");
const kit::InternedName kInstructions("_instructions");
const kit::InternedName kName("name");

// The names of an interface's handles, read once each: its handle list only
// grows by appending, so only the new tail is read. Neither the list nor a
// name is held (a section's handle holds its interface, and a name may lead
// back to its model, which would then never be freed): the index keeps the
// names' keys, and a name without one is read again from its handle when it
// must be compared. A list that shrank, or whose handle at the last position
// read is another, is indexed anew.
struct HeldNames {
  kit::EqualPositions names{kit::builtin_key};
  py::object last = py::none();  // a weak reference to the handle read last, or None
};

kit::SideTable<HeldNames> held_names;

// Whether the names read so far are those of the first handles of `handles`.
bool still_held(const HeldNames& index, py::handle handles) {
  const Py_ssize_t read = index.names.size();
  if (read == 0) return true;
  if (PyList_GET_SIZE(handles.ptr()) < read) return false;
  py::object last = kit::referent(index.last);
  return last && last.ptr() == PyList_GET_ITEM(handles.ptr(), read - 1);
}

// Whether a handle of the interface has a name equal to `name`, as `name in
// [handle.name for handle in interface._objects]` tells.
bool holds_name(py::handle interface, py::handle name) {
  py::object handles = kObjects.of(interface);
  HeldNames* index = PyList_CheckExact(handles.ptr()) ? held_names.of(interface) : nullptr;
  if (!index) {
    kit::FirstEqual names(kit::builtin_key);
    for (py::handle handle : handles) names.append(kName.of(handle));
    return names.find(name) >= 0;
  }
  if (!still_held(*index, handles)) *index = HeldNames{};
  for (Py_ssize_t i = index->names.size(); i < PyList_GET_SIZE(handles.ptr()); ++i) {
    py::object handle = py::reinterpret_borrow<py::object>(PyList_GET_ITEM(handles.ptr(), i));
    py::object handle_name = kName.of(handle), reference = kit::weak_reference(handle);
    index->names.append(handle_name);
    index->last = reference;
  }
  // A comparison may run an app's code, which may take handles out of the list.
  auto name_at = [&handles](Py_ssize_t position) {
    if (position >= PyList_GET_SIZE(handles.ptr())) return py::object();
    py::object handle = py::reinterpret_borrow<py::object>(PyList_GET_ITEM(handles.ptr(), position));
    return kName.of(handle);
  };
  return index->names.find(name, name_at) >= 0;
}

kit::Body not_implemented() {
  return [](const kit::Args&) -> py::object { kit::raise(PyExc_NotImplementedError); };
}

}  // namespace

py::int_ next_number(py::handle interface) { return py::int_(py::len(kObjects.of(interface)) + 1); }

py::object unique_name(py::handle interface, py::handle given, py::handle number, const char* kind) {
  py::object settled = kit::truthy(given) ? held(given) : py::object(py::str(number));
  if (holds_name(interface, settled))
    model_error(std::string(kind) + " with name '" + kit::str(settled) + "' already exists");
  return settled;
}

void record_function(py::handle interface, const char* function, py::handle arguments) {
  kInstructions.of(interface).attr("add_function")(function, arguments);
}

py::object keep(py::handle interface, py::object handle) {
  kObjects.of(interface).attr("append")(handle);
  return handle;
}

kit::ClassBuilder object_interface(const kit::Module& module, const char* class_name,
                                   const char* handle_type, const char* model_property) {
  std::string item = std::string("(self, i: int) -> ") + handle_type;
  std::string iterator = std::string("(self) -> Iterator[") + handle_type + "]";
  std::string doc = std::string("Do not use this __init__ directly, but use :attr:`Model.") + model_property + "`";
  kit::ClassBuilder builder = kit::record(module, {class_name, "_Interface", {}, {}, {}, doc.c_str()});
  builder
      .method("__contains__", "(self, o: object) -> bool",
              [](const kit::Args& args) { return py::bool_(kObjects.of(args[0]).contains(args[1])); })
      .method("__getitem__", item.c_str(),
              [](const kit::Args& args) {
                return kit::steal(PyObject_GetItem(kObjects.of(args[0]).ptr(), args[1].ptr()));
              })
      .method("__iter__", iterator.c_str(),
              [](const kit::Args& args) { return py::object(py::iter(kObjects.of(args[0]))); })
      .method("__len__", "(self) -> int",
              [](const kit::Args& args) { return py::int_(py::len(kObjects.of(args[0]))); });
  return builder;
}

void define_interface_base(const kit::Module& module) {
  kit::ClassBuilder(module, "_Interface")
      .abc()
      .method("__init__", "(self)",
              [](const kit::Args& args) {
                args[0].attr("_instructions") = name("_InstructionList")();
                args[0].attr("_objects") = py::list();
                return py::object();
              })
      .abstract_method("__contains__", "(self, o: object) -> bool", not_implemented())
      .abstract_method("__getitem__", "(self, i: int) -> Object", not_implemented())
      .abstract_method("__iter__", "(self) -> Iterator[Object]", not_implemented())
      .abstract_method("__len__", "(self) -> int", not_implemented())
      .method("_serialize", "(self) -> dict",
              [](const kit::Args& args) { return kInstructions.of(args[0]).attr("serialize")(); })
      .build();
}

void define_calculation_interface(const kit::Module& module) {
  kit::ClassBuilder(module, "_CalculationInterface")
      .doc("Records the instruction that makes AxisVM run a linear analysis.")
      .method("__init__", "(self)",
              [](const kit::Args& args) {
                args[0].attr("instructions") = name("_InstructionList")();
                return py::object();
              })
      .method("create_linear_analysis", "(self) -> None",
              [](const kit::Args& args) {
                py::object auto_correct = name("_Calculation").attr("UserInteraction").attr("AUTO_CORRECT");
                args[0].attr("instructions").attr("add_function")(
                    "LinearAnalysis", kit::dict({{"UserInteraction", code(auto_correct)}}));
                return py::object();
              })
      .method("_serialize", "(self) -> dict",
              [](const kit::Args& args) { return args[0].attr("instructions").attr("serialize")(); })
      .build();
}

}  // namespace hadrel::external::axisvm
