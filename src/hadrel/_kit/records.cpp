// Classes and enums declared from tables, as the program integrations declare
// theirs, and the same classes written by hand for the import benchmark.
#include "probe.hpp"

#include <memory>
#include <string>
#include <vector>

#include "kit/record.hpp"

namespace hadrel::_kit {
namespace {

// Serves both as Part.Kind and as the table side of declare_enums. The Python-valued list there
// repeats these names and values, so change the two together.
constexpr kit::EnumValue kKinds[] = {{"SOLID", 0}, {"HOLLOW", 1}, {"COMPOSED", 4}};
constexpr kit::EnumValue kAnnexes[] = {{"NO_ANNEX", "NoAnnex"}, {"BELGIUM", "Belgian"}};
// Shared by Code and OtherCode: their members have equal values, yet members of two plain enums do
// not compare equal.
constexpr kit::EnumValue kCodes[] = {{"FIRST", 1}, {"SECOND", 2}};

// A module's enums, declared in a loop.
struct EnumRow {
  const char* name;
  kit::EnumKind kind;
  // Refers to one of the static arrays above, which must outlive the row.
  kit::Span<const kit::EnumValue> members;
};
constexpr EnumRow kEnums[] = {
    {"Annex", kit::EnumKind::Plain, kAnnexes},
    {"Code", kit::EnumKind::Plain, kCodes},
    {"OtherCode", kit::EnumKind::Plain, kCodes},
};

// Arguments are read by position, so index 3 is `size` only while the signature of Part keeps that
// order. A size of 0 passes and -0.5 raises ValueError.
void check_part(const kit::Args& args) {  // (self, object_id, name, size, ...)
  if (PyObject_RichCompareBool(args[3].ptr(), py::int_(0).ptr(), Py_LT) == 1)
    kit::raise(PyExc_ValueError, "size must not be negative");
}

// Makes a new list on each call, so instances created without corners do not share one. Index 3 is
// `corners` in the signature of SquarePanel.
void fill_corners(const kit::Args& args) {  // (self, id_, class_, corners)
  if (args[3].is_none()) py::setattr(args[0], "_corners", py::list());
}

// Must stay above kRecords, whose initialiser reads it: objects of one source file are initialised
// in the order of their definitions.
const std::vector<kit::Kept> kToBase = {{"object_id", kit::Keep::Base}, {"name", kit::Keep::Base}};

// define_records builds the rows from top to bottom, and each row that names a base stands below
// that base: Part and Blend after Base, SquarePanel after Panel. declare_by_hand spells out in
// plain code what a row of this sort does: As::Id writes the object_id of the attribute's value,
// and When::NotNone leaves a key out when the value is None.
const kit::Record kRecords[] = {
    {"Base",
     nullptr,
     {"(self, object_id: int, name: str)"},
     {{"object_id", "ID of the object.", "(self) -> int"}, {"name", "Name of the object.", "(self) -> str"}},
     {},
     "A numbered object."},
    {"Grade",
     nullptr,
     {"(self, object_id: int, name: str)", {}, kit::Keep::Public},
     {},
     {"_serialize", "(self) -> Dict[str, Any]", {{"id", "object_id"}, {"name"}}}},
    {"Part",
     "Base",
     {"(self, object_id: int, name: str, size: float, parent: 'Part' = None, kind: 'Part.Kind' = None, "
      "children: List['Part'] = (), grade: Grade = None, grades: List[Grade] = (), *, tags: list = None, "
      "note: str = None)",
      {{"object_id", kit::Keep::Base},
       {"name", kit::Keep::Base},
       {"parent", kit::Keep::Private},
       {"children", kit::Keep::PrivateList},
       {"tags", kit::Keep::Private}},
      kit::Keep::Public,
      check_part,
      "Do not use this __init__ directly."},
     {{"parent", "The parent part, if any."}, {"children", nullptr, "(self) -> List['Part']", nullptr, kit::As::NewList}},
     {"_serialize_properties",
      "(self) -> dict",
      {{"size"},
       {"size_real", "size", kit::As::Attribute, kit::When::Always, "real"},
       {"parent", "_parent", kit::As::Id, kit::When::NotNone},
       {"kind", kit::As::Value, kit::When::NotNone},
       {"children", "_children", kit::As::Ids},
       {"grade", kit::As::Serialized, kit::When::NotNone},
       {"grades", kit::As::EachSerialized},
       {"tags", "_tags", kit::When::Truthy},
       {"note", kit::When::NotNone}}},
     "A part of a numbered object."},
    {"Blend",
     "Base",
     {"(self, object_id: int, name: str, shares: Dict[Grade, float])", kToBase},
     {{"shares", "The share of each grade.", "(self) -> Dict[Grade, float]", nullptr, kit::As::NewDict}},
     {"_serialize_properties", "(self) -> dict", {{"grades", "_shares", kit::As::Ids}, {"shares"}}},
     "A mix of grades."},
    {"Panel",
     nullptr,
     {"(self, id_: int, class_: str)",
      {{"id_", kit::Keep::Private, "_id"}, {"class_", kit::Keep::Public, "kind"}},
      kit::Keep::Private,
      nullptr,
      nullptr,
      nullptr,
      true},
     {{"id", nullptr, "(self) -> int"}},
     {"_serialize", "(self) -> dict", {{"id"}, {"class", "kind"}}},
     "A numbered panel of some kind."},
    {"SquarePanel",
     "Panel",
     {"(self, id_: int, class_: str, corners: list = None)",
      {{"id_", kit::Keep::Base}, {"class_", kit::Keep::Base}},
      kit::Keep::PrivateList,
      nullptr,
      nullptr,
      fill_corners}},
    {"Entry",
     nullptr,
     {"(self, label: str, name: str = None)"},
     {},
     {"_entry",
      "(self, path: str, **__: Any) -> dict",
      {{"name", kit::From::AttributeOrArgument},
       {"path", kit::From::Argument},
       {"label"},
       {"nothing", kit::From::Null},
       {"items", kit::From::EmptyList},
       {"options", kit::From::EmptyDict},
       {"enabled", kit::From::False}}}},
};

// Any text other than the three tested here, including a misspelt one, gives Private rather than
// an error.
kit::Keep keep_named(const std::string& text) {
  if (text == "base") return kit::Keep::Base;
  if (text == "public") return kit::Keep::Public;
  if (text == "list") return kit::Keep::PrivateList;
  return kit::Keep::Private;
}

// ---- The import benchmark: one class shape, declared from rows and by hand ----------------

constexpr int kSettings = 4;

// The signature of class `i` of a batch: parameter names of its own, so that
// every class compiles its own trampoline, as distinct declarations do.
std::string benchmark_signature(const std::string& prefix) {
  // For the prefix "a0_" the text is "(self, object_id: int, name: str, a0_ref: Base, a0_s0: float
  // = None, ... a0_s3: float = None)". The reference has no default, so it has to stand before the
  // settings.
  std::string text = "(self, object_id: int, name: str, " + prefix + "ref: Base";
  for (int k = 0; k < kSettings; ++k) text += ", " + prefix + "s" + std::to_string(k) + ": float = None";
  return text + ")";
}

// Builds `count` subclasses of Base; a count of zero or less declares nothing. Tag "x" and index 3
// give the prefix "x3_" and the class name "Record_x3_".
py::object declare_records(const kit::Module& module, const std::string& tag, long count) {
  for (long i = 0; i < count; ++i) {
    const std::string prefix = tag + std::to_string(i) + "_", name = "Record_" + prefix;
    const std::string signature = benchmark_signature(prefix), ref = prefix + "ref", private_ref = "_" + ref;
    // Holds the texts that the row points into. The vector is filled completely before any c_str()
    // is taken, since growing it could move the strings and leave the row with dangling pointers.
    std::vector<std::string> settings;
    for (int k = 0; k < kSettings; ++k) settings.push_back(prefix + "s" + std::to_string(k));
    kit::Record row{name.c_str(),
                    "Base",
                    {signature.c_str(), {{"object_id", kit::Keep::Base}, {"name", kit::Keep::Base},
                                         {ref.c_str(), kit::Keep::Private}},
                     kit::Keep::Public},
                    {{ref.c_str(), nullptr, "(self) -> Base"}},
                    {"_serialize_properties", "(self) -> dict", {{ref.c_str(), private_ref.c_str(), kit::As::Id}}}};
    // Taking the strings by reference matters: the pointer from a copy would dangle once the
    // iteration ended.
    for (const std::string& setting : settings) row.writer.keys.push_back({setting.c_str(), kit::When::NotNone});
    // The class is built inside the iteration, while the strings behind the row's pointers are
    // still alive.
    kit::record(module, row).build();
  }
  return py::none();
}

// What a module wrote for the same class before the record engine.
py::object declare_by_hand(const kit::Module& module, const std::string& tag, long count) {
  for (long i = 0; i < count; ++i) {
    const std::string prefix = tag + std::to_string(i) + "_", name = "Hand_" + prefix;
    // One list of attribute names shared by the three bodies below; each holds a shared pointer,
    // so the list lasts as long as the functions do. Slot 0 is the private name of the reference
    // and slots 1 to 4 are the settings, an order that all three bodies depend on.
    auto names = std::make_shared<std::vector<py::str>>();
    names->push_back(py::str("_" + prefix + "ref"));
    for (int k = 0; k < kSettings; ++k) names->push_back(py::str(prefix + "s" + std::to_string(k)));
    kit::ClassBuilder(module, name)
        .base(module.module().attr("Base"))
        .method("__init__", benchmark_signature(prefix).c_str(),
                [names](const kit::Args& args) {
                  // Base is read from the module by name on each call rather than kept from the
                  // time the class was made.
                  kit::module_attribute("hadrel._kit", "Base")
                      .attr("__init__")(args[0], py::arg("object_id") = args[1], py::arg("name") = args[2]);
                  // The first three arguments are self, object_id and name, hence the offset: slot
                  // 0 takes args[3], the reference, and slot 4 takes args[7], the last setting.
                  for (std::size_t k = 0; k < names->size(); ++k) py::setattr(args[0], (*names)[k], args[k + 3]);
                  return py::object();
                })
        .property((prefix + "ref").c_str(),
                  [names](const kit::Args& args) { return py::object(py::getattr(args[0], (*names)[0])); }, nullptr,
                  nullptr, "(self) -> Base")
        .method("_serialize_properties", "(self) -> dict",
                [names, ref = py::str(prefix + "ref")](const kit::Args& args) {
                  // The key is the public name while the value is read through the private one in
                  // slot 0.
                  py::dict written;
                  written[ref] = py::getattr(args[0], (*names)[0]).attr("object_id");
                  // Starts at 1 because slot 0, the reference, has been written above. Settings
                  // that are None are left out, as When::NotNone does in the row version.
                  for (std::size_t k = 1; k < names->size(); ++k) {
                    py::object value = py::getattr(args[0], (*names)[k]);
                    if (!value.is_none()) written[(*names)[k]] = value;
                  }
                  return written;
                })
        .build();
  }
  return py::none();
}

}  // namespace

// Registers the enums and classes of the tables, then the functions that declare more of them on
// request. The lambdas copy `module`, since they are called long after this function has returned.
void define_records(const kit::Module& module) {
  for (const EnumRow& row : kEnums) kit::make_enum(module, row.name, row.kind, row.members);
  for (const kit::Record& row : kRecords) {
    kit::ClassBuilder builder = kit::record(module, row);
    // row.name is a C string; comparing it with a std::string compares the characters, not the
    // pointers.
    if (row.name == std::string("Panel")) builder.abc();
    // record() returns the builder before the class exists, so members can still be added here.
    // They have to be in place before build() below.
    if (row.name == std::string("Part")) {
      // Hand-written members on top of the row's.
      builder.attr("Kind", kit::make_enum(module, "Kind", kit::EnumKind::Int, kKinds, nullptr, "Part"))
          .method("describe", "(self) -> str", [](const kit::Args& args) {
            // A part named "bolt" with size 2.5 gives "bolt of size 2.5".
            return kit::text(kit::str(args[0].attr("name")) + " of size " + kit::repr(args[0].attr("size")));
          });
    }
    builder.build();
  }

  module.def(
      "declare_record", "(name, signature, kept=(), keep='private', base=None)",
      [module](const kit::Args& args) {
        auto [name, signature, kept, keep, base] = args.take<5>();
        // The row keeps pointers, not copies, so these strings are named locals that live until
        // build() has returned.
        const std::string class_name = py::str(name), text = py::str(signature);
        const std::string base_name = base.is_none() ? std::string() : std::string(py::str(base));
        std::vector<std::string> parameters;  // the row's texts live while the class is made
        for (py::handle pair : kept) parameters.push_back(py::str(pair[py::int_(0)]));
        kit::Record row{class_name.c_str(), base.is_none() ? nullptr : base_name.c_str(),
                        {text.c_str(), {}, keep_named(py::str(keep))}};
        // A second pass over `kept`, made once `parameters` has stopped growing, so that the
        // c_str() pointers stay valid. `i` matches each pair with its text from the first pass;
        // `kept` must therefore be something that can be iterated twice, such as a list or tuple,
        // and not a generator.
        std::size_t i = 0;
        for (py::handle pair : kept)
          row.init.kept.push_back({parameters[i++].c_str(), keep_named(py::str(pair[py::int_(1)]))});
        return kit::record(module, row).build();
      },
      "A class from one row; `kept` holds (parameter, 'base' | 'public' | 'private' | 'list') pairs.");

  module.def(
      "declare_records", "(tag, count)",
      [module](const kit::Args& args) { return declare_records(module, py::str(args[0]), args[1].cast<long>()); },
      "Declares `count` classes from rows, each with parameters of its own named after `tag`.");
  module.def(
      "declare_by_hand", "(tag, count)",
      [module](const kit::Args& args) { return declare_by_hand(module, py::str(args[0]), args[1].cast<long>()); },
      "Declares the classes of declare_records with hand-written bodies.");
  module.def(
      "declare_enums", "(tag, count, from_table)",
      [module](const kit::Args& args) {
        // Both branches make plain enums with the same names, members and values. They differ in
        // whether the values come from the constant table or from Python ints created for each
        // enum.
        const std::string tag = py::str(args[0]);
        const bool from_table = kit::truthy(args[2]);
        for (long i = 0, count = args[1].cast<long>(); i < count; ++i) {
          const std::string name = "Enum_" + tag + std::to_string(i);
          if (from_table)
            kit::make_enum(module, name.c_str(), kit::EnumKind::Plain, kKinds);
          else
            kit::make_enum(module, name.c_str(), kit::EnumKind::Plain,
                           {{"SOLID", py::int_(0)}, {"HOLLOW", py::int_(1)}, {"COMPOSED", py::int_(4)}});
        }
        return py::none();
      },
      "Declares `count` enums of three members, from a table or from Python values.");
}

}  // namespace hadrel::_kit
