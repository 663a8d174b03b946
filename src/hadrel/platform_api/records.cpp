// User, Label, App and AppVersion: plain records of what the platform answers
// about a user, a workspace label, an app and a published app version.
#include <string>
#include <vector>

#include "hadrel/platform_api/platform_api.hpp"

namespace hadrel::platform_api {
namespace {

// Which objects a record compares with: any User, or only instances of the
// record's own class (and classes derived from it).
enum class EqualTo { BaseClass, OwnClass };

// One row of the table from which `define_record` builds a Python class. The row drives the
// constructor, the text form and the comparison, so a changed attribute has to be changed in
// `signature`, `fields` and, where it applies, `repr_fields` and `compared` alike. The strings are
// held as plain pointers and must outlive the class; the literals in `define_records` do.
struct Record {
  const char* name;
  const char* doc_head;
  const char* signature;
  std::vector<const char*> fields;      // attributes after `_api` and `id`, in constructor order
  std::vector<const char*> repr_fields;  // empty: the default text form
  std::vector<const char*> compared;
  EqualTo equal_to;
};

// "App(id=12, name=Beam check)": plain text forms, no quotes.
py::object record_repr(const char* name, const std::vector<const char*>& fields, py::handle self) {
  std::string text = std::string(name) + "(";
  for (std::size_t i = 0; i < fields.size(); ++i)
    text += std::string(i ? ", " : "") + fields[i] + "=" + kit::str(self.attr(fields[i]));
  return kit::text(text + ")");
}

// Compares field by field in the order of `compared` and stops at the first falsy result. With
// OwnClass the class is that of `self`, so an instance of a derived class on the left does not
// accept a plain App on the right; Python then tries the reflected call, where the App accepts the
// derived instance.
py::object record_eq(const Record& record, py::handle self, py::handle other) {
  py::object kind = record.equal_to == EqualTo::BaseClass ? name(record.name) : py::type::of(self);
  // NotImplemented rather than False: Python then asks the other operand before it falls back to
  // identity.
  if (!py::isinstance(other, kind)) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
  py::object result = py::bool_(true);
  for (const char* field : record.compared) {
    // PyObject_RichCompare hands over a new reference, hence the steal, or null with a Python
    // error set, which the check below passes on as an exception.
    result = py::reinterpret_steal<py::object>(
        PyObject_RichCompare(self.attr(field).ptr(), other.attr(field).ptr(), Py_EQ));
    if (!result) throw py::error_already_set();
    if (!kit::truthy(result)) break;
  }
  // This is the last comparison's own result, which need not be a bool if a field's `__eq__`
  // returns something else.
  return result;
}

void define_record(const kit::Module& module, const Record& record) {
  kit::ClassBuilder cls(module, record.name);
  cls.doc((std::string(record.doc_head) + "\n\n" + kCreatedByTheApi + "\n").c_str());
  // The lambdas capture the row by value, because the table is a local of `define_records` and is
  // gone by the time Python calls them.
  cls.method("__init__", record.signature, [record](const kit::Args& args) {
    py::handle self = args[0];
    self.attr("_api") = args[1];
    self.attr("id") = args[2];
    // Arguments 0 to 2 are self, api and id_, so field i sits at 3 + i: for AppVersion, `tag` is
    // args[3] and `created_at` is args[8]. Whatever `**_kwargs` collected comes after the fields
    // and is ignored.
    for (std::size_t i = 0; i < record.fields.size(); ++i) {
      py::handle value = args[3 + i];
      if (std::string(record.fields[i]) == "color") {
        // The platform may send "#rrggbb"; every '#' goes before parsing.
        self.attr("color") = name("Color").attr("from_hex")(value.attr("replace")("#", ""));
      } else {
        self.attr(record.fields[i]) = value;
      }
    }
    return py::object();
  });
  cls.class_method(
      "_from_json", (std::string("(cls, api: '_API', response_json: dict) -> '") + record.name + "'").c_str(),
      [](const kit::Args& args) { return record_from_json(args[0], args[1], args[2]); });
  if (!record.repr_fields.empty()) {
    cls.method("__repr__", "(self) -> str", [record](const kit::Args& args) {
      return record_repr(record.name, record.repr_fields, args[0]);
    });
  }
  cls.method("__eq__", "(self, other) -> bool",
             [record](const kit::Args& args) { return record_eq(record, args[0], args[1]); });
  // Records are compared by value and their attributes can be reassigned, so they are unhashable:
  // using one in a set or as a dict key raises TypeError.
  cls.attr("__hash__", py::none());
  if (std::string(record.name) == "User") {
    cls.property(
        "full_name",
        [](const kit::Args& args) {
          py::handle self = args[0];
          return kit::text(kit::str(self.attr("first_name")) + " " + kit::str(self.attr("last_name")));
        },
        nullptr, "The first name, one blank and the last name.", "(self) -> str");
  }
  cls.build();
}

}  // namespace

py::object record_from_json(py::handle cls, py::handle api, py::handle response_json) {
  // A mapping without "id" raises KeyError here, and so does a second call with the same mapping,
  // since the first one removed the key.
  py::object id = response_json.attr("pop")("id");
  // The cast checks nothing, so the caller must pass a real dict. Keys that the constructor does
  // not name end up in its `**_kwargs`, which lets the platform add keys without breaking the
  // call.
  return cls(api, py::arg("id_") = id, **py::reinterpret_borrow<py::dict>(response_json));
}

void define_records(const kit::Module& module) {
  // In each row `fields` must follow the order of the parameters after `id_`, because the
  // constructor reads them by position.
  const Record records[] = {
      {"User", " User information.",
       "(self, api: '_API', *, id_: int, first_name: str, last_name: str, email: str, job_title: str, **_kwargs)",
       {"first_name", "last_name", "email", "job_title"},
       {},
       {"id", "first_name", "last_name", "email", "job_title"},
       EqualTo::BaseClass},
      {"Label", " ::version(v14.9.0)",
       "(self, api: '_API', id_: int, name: str, description: str, color: str, **_kwargs)",
       {"name", "description", "color"},
       {"id", "name", "color"},
       {"id", "name", "description", "color"},
       EqualTo::OwnClass},
      {"App", " ::version(v14.9.0)", "(self, api: '_API', id_: int, name: str, **_kwargs)",
       {"name"},
       {"id", "name"},
       {"name", "id"},
       EqualTo::OwnClass},
      {"AppVersion", " ::version(v14.9.0)",
       "(self, api: '_API', id_: int, tag: str, status: str, app_type: str, sdk_version: str, python_version: str, "
       "created_at: str, **_kwargs)",
       {"tag", "status", "app_type", "sdk_version", "python_version", "created_at"},
       {"id", "tag", "status", "app_type"},
       {"tag", "id"},
       EqualTo::OwnClass},
  };
  for (const Record& record : records) define_record(module, record);
}

}  // namespace hadrel::platform_api
