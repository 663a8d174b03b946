// Summaries: the values that the platform shows in an entity's summary, each
// taken from a parameter or from the data result of one of the controller's
// view methods.
#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

// The limit is inclusive: six items are accepted, a seventh raises.
constexpr std::size_t kMaxSummaryItems = 6;

// Keys of the serialized item; the underscored names after them are attributes of the SummaryItem
// object.
const kit::InternedName kSource("source"), kValuePath("value_path");
const kit::InternedName kItemTypeAttribute("_item_type"),
    kSuffixAttribute("_suffix"), kPrefixAttribute("_prefix");

// The base of Summary, whose __init__ Summary's own calls.
kit::ModuleObject kOrderedDict("collections", "OrderedDict");

// Fetched at the moment of raising, so the class need not be bound before this module's code is
// loaded.
py::object summary_error() { return name("SummaryError"); }

}  // namespace

void define_summaries(const kit::Module& module) {
  kit::ClassBuilder(module, "SummaryItem")
      .doc("One value of an entity's summary: a parameter (source 'parametrization') or a data item of a view "
           "method's data result, named by its dotted path.")
      .method("__init__",
              "(self, label: str, item_type: Union[Type[str], Type[float]], source: str, value_path: str, *, "
              "suffix: str = '', prefix: str = '')",
              [](const kit::Args& args) {
                auto [self, label, item_type, source, value_path, suffix, prefix] = args.take<7>();
                // The dict both defines the accepted types and translates them to the platform's
                // names: str becomes "str", while float and int both become "number". Its order is
                // also the order in which the error message lists them. bool is not a key, so it
                // is refused although it derives from int.
                py::handle int_type = kit::builtin_type(PyLong_Type);
                py::dict item_types;
                item_types[kit::builtin_type(PyUnicode_Type)] = "str";
                item_types[kit::builtin_type(PyFloat_Type)] = "number";
                item_types[int_type] = "number";
                // Just a warning: int is in the dict as well, so the item goes on and is stored as
                // "number".
                if (compare(item_type, Py_EQ, int_type))
                  kit::warn("SummaryItem type 'int' will be treated as floating type, please use 'float' instead.");
                if (!item_types.contains(item_type))
                  kit::raise(summary_error(), "Invalid summary item type: " + kit::str(item_type) +
                                                  ", should be one of: " + kit::str(py::list(item_types)) +
                                                  ". E.g. item_type=str.");
                self.attr("_label") = label;
                // Keeps the translated name and not the Python type, so that _serialize can write
                // it out unchanged.
                self.attr("_item_type") = item_types[item_type];
                self.attr("_source") = source;
                self.attr("_value_path") = value_path;
                self.attr("_suffix") = suffix;
                self.attr("_prefix") = prefix;
                return py::object();
              },
              "label: text shown beside the value.\n"
              "item_type: str for a text, float for a number (int is taken as float, with a warning).\n"
              "source: 'parametrization', or the name of the view method whose data result holds the value.\n"
              "value_path: dotted path of the value in the parameters or in the view's data.\n"
              "suffix: text put behind the value, such as a unit.\n"
              "prefix: text put in front of the value, such as a currency sign.")
      .method(
          "_validate", "(self, key: str, existing_view_methods: OrderedDict) -> None",
          [](const kit::Args& args) {
            auto [self, key, existing_view_methods] = args.take<3>();
            py::object source = kSourceAttribute.of(self);
            // A parameter source needs no view method, so the check ends here. The value path is
            // not examined for either kind of source.
            if (compare(source, Py_EQ, py::str("parametrization"))) return py::object();
            // On a dict this tests the keys, which are the method names. A negative result means
            // that the lookup itself raised, and that error is passed on so that it is not
            // reported as an undefined source.
            int defined = PySequence_Contains(existing_view_methods.ptr(), source.ptr());
            if (defined < 0) throw py::error_already_set();
            if (!defined)
              kit::raise(summary_error(), "Source '" + kit::str(source) + "' of summary item '" + kit::str(key) +
                                              "' is not defined in controller.");
            return py::object();
          },
          "Checks that the item's source is 'parametrization' or one of the controller's view methods.")
      .method(
          "_serialize", "(self) -> dict",
          [](const kit::Args& args) {
            py::handle self = args[0];
            // All six entries are written whatever their values, so an item without a suffix or
            // prefix carries the empty default text.
            return kit::dict_of({{&kLabel, kLabelAttribute.of(self)},
                                 {&kType, kItemTypeAttribute.of(self)},
                                 {&kSource, kSourceAttribute.of(self)},
                                 {&kValuePath, kValuePathAttribute.of(self)},
                                 {&kSuffix, kSuffixAttribute.of(self)},
                                 {&kPrefix, kPrefixAttribute.of(self)}});
          },
          "The item's part of the summary definition.")
      .build();

  kit::ClassBuilder(module, "Summary")
      .base(kOrderedDict.get())
      .doc("The summary of an entity: at most 6 summary items under keys of the app's choosing, in order.")
      .method("__init__", "(self, **items: SummaryItem)",
              [](const kit::Args& args) {
                auto [self, items] = args.take<2>();
                // Counted before the base is initialised, so a refused summary holds no items.
                if (py::len(items) > kMaxSummaryItems) kit::raise(summary_error(), "Maximum 6 items in a summary");
                // Spreads the collected keywords again, so that OrderedDict receives them as if it
                // had been called directly and keeps them in the order of the call.
                kOrderedDict.get().attr("__init__")(self, **py::reinterpret_borrow<py::dict>(items));
                return py::object();
              },
              "items: the summary items, each under its key.")
      .method(
          "_validate", "(self, existing_view_methods: OrderedDict) -> None",
          [](const kit::Args& args) {
            auto [self, existing_view_methods] = args.take<2>();
            // The first item that fails raises and ends the loop, so one error is reported at a
            // time.
            for (py::handle entry : self.attr("items")()) {
              py::tuple pair(py::reinterpret_borrow<py::object>(entry));
              // The key goes along because an item does not know its own; it is needed for the
              // error message.
              pair[1].attr("_validate")(pair[0], existing_view_methods);
            }
            return py::object();
          },
          "Checks every item against the names of the controller's view methods, in order.")
      .method(
          "_serialize", "(self) -> List[dict]",
          [](const kit::Args& args) {
            py::list serialized;
            for (py::handle entry : args[0].attr("items")()) {
              py::tuple pair(py::reinterpret_borrow<py::object>(entry));
              py::object item_json = pair[1].attr("_serialize")();
              // Tested before the merge below, where an entry of that name would overwrite the
              // summary key. SummaryItem's own JSON has none, but a subclass may serialize
              // differently.
              int has_key = PySequence_Contains(item_json.ptr(), kKey.text());
              if (has_key < 0) throw py::error_already_set();
              if (has_key)
                kit::raise(summary_error(), "Not allowed to have a key named \"key\" in serialized SummaryItem.");
              py::dict entry_json;
              // Set before the merge so that it comes first in the dict. For example,
              // Summary(cost=SummaryItem("Cost", float, "parametrization", "a.b")) gives one dict
              // that starts with the key "cost" and goes on with the label "Cost", the type
              // "number", the source and the path.
              kit::set_item(entry_json, kKey, pair[0]);
              if (PyDict_Update(entry_json.ptr(), item_json.ptr()) != 0) throw py::error_already_set();
              serialized.append(entry_json);
            }
            return serialized;
          },
          "The summary definition: per item, its key followed by the item's own entries.")
      .build();
}

}  // namespace hadrel::views
