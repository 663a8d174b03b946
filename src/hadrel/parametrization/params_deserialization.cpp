// _deserialize_params and _deserialize_summary: stored parameter values, as the
// platform sends them, turned into what app code receives. A mapping of field
// types by dotted path says which values become typed objects; the field class
// of each type reads them. The caller's data is never changed.
#include "hadrel/parametrization/params_copies.hpp"

namespace hadrel::parametrization {
namespace {

const kit::ModuleName kKeySetter(kModuleName, "_set_key_recursive");
const kit::ModuleName kFieldTypeMapping(kModuleName, "_FIELD_TYPE_MAPPING");
const kit::ModuleName kTable(kModuleName, "Table");
const kit::ModuleName kMunch(kModuleName, "Munch");

const kit::InternedName kSubTypesKey("sub_types"), kValueKey("value");

// What every reader receives beside the stored value.
struct ReadContext {
  py::handle workspace_id;
  py::handle entity_id;
  py::handle api;
};


// The value at `path`, or a null object when the parameters do not hold it.
py::object stored_value(py::handle params, py::handle path) {
  try {
    return read_path(params, path);
  } catch (py::error_already_set& error) {
    if (!error.matches(kParamNotFoundError.get())) throw;
    return py::object();
  }
}

// registry[type_name], or a null object when no field class reads the type.
py::object reader_class(py::handle registry, py::handle type_name) {
  PyObject* cls = PyObject_GetItem(registry.ptr(), type_name.ptr());
  if (cls) return py::reinterpret_steal<py::object>(cls);
  if (!PyErr_ExceptionMatches(PyExc_KeyError)) throw py::error_already_set();
  PyErr_Clear();
  return py::object();
}

kit::KeywordNames kReaderKeywords{"workspace_id", "entity_id", "api"};

// Stores cls._deserialize_param(value, **context) at `path`. A class without
// the reader, or a reader or mapping that fails with AttributeError, leaves
// the value as stored.
void read_into(py::handle params, py::handle path, py::handle value, py::handle cls, const ReadContext& context) {
  static const kit::InternedName reader("_deserialize_param");
  try {
    PyObject* arguments[] = {cls.ptr(), value.ptr(), context.workspace_id.ptr(), context.entity_id.ptr(),
                             context.api.ptr()};
    py::object typed = kit::steal(PyObject_VectorcallMethod(reader.text(), arguments, 2, kReaderKeywords.tuple()));
    kKeySetter.get()(params, path, typed);
  } catch (py::error_already_set& error) {
    if (!error.matches(PyExc_AttributeError)) throw;
  }
}

// The rows of a dynamic array or table, column by column: every row for the
// first row path, then every row for the next.
void read_rows(py::handle rows, py::handle sub_types, py::handle registry, const ReadContext& context) {
  for (py::handle pair : sub_types.attr("items")()) {
    auto [row_path, description] = kit::unpack_pair(pair);
    for (py::handle row : rows) {
      py::object value = stored_value(row, row_path);
      if (!value) continue;
      py::object cls;
      try {
        cls = reader_class(registry, item(description, kTypeKey.text()));
      } catch (py::error_already_set& error) {
        if (!error.matches(PyExc_KeyError)) throw;
      }
      if (cls) read_into(row, row_path, value, cls, context);
    }
  }
}

py::object deserialize_params(const kit::Args& args) {
  auto [param_types, params, workspace_id, entity_id, api] = args.take<5>();
  if (param_types.is_none()) return munchify(params);
  const ReadContext context{workspace_id, entity_id, api};
  py::object copy = deep_copy(params);
  py::object registry = kFieldTypeMapping.get();
  py::object array_type = kDynamicArray.get().attr("_type");
  py::object table_type = kTable.get().attr("_type");
  for (py::handle pair : param_types.attr("items")()) {
    auto [path, description] = kit::unpack_pair(pair);
    py::object value = stored_value(copy, path);
    if (!value) continue;
    py::object type_name = item(description, kTypeKey.text());
    if (type_name.equal(array_type) || type_name.equal(table_type)) {
      read_rows(value, item(description, kSubTypesKey.text()), registry, context);
      continue;
    }
    if (py::object cls = reader_class(registry, type_name)) read_into(copy, path, value, cls, context);
  }
  return munchify(copy);
}

// Of every summary item only its "value" is kept.
py::object deserialize_summary(const kit::Args& args) {
  py::dict values;
  for (py::handle pair : args[0].attr("items")()) {
    auto [key, summary_item] = kit::unpack_pair(pair);
    py::dict kept;
    for (py::handle member_pair : summary_item.attr("items")()) {
      auto [member, value] = kit::unpack_pair(member_pair);
      if (member.equal(py::handle(kValueKey.text()))) kept[member] = value;
    }
    values[key] = kept;
  }
  return kMunch.get()(values);
}

}  // namespace

void define_params_deserialization(const kit::Module& module) {
  module.def("_deserialize_params",
             "(param_types: Optional[dict], params: Union[dict, Munch], *, workspace_id: int = None, "
             "entity_id: int = None, api: _API = None) -> Munch",
             deserialize_params);
  module.def("_deserialize_summary", "(summary: dict) -> Munch", deserialize_summary);
}

}  // namespace hadrel::parametrization
