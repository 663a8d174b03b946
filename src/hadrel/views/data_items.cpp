// Data items: the entries of a data view, with their display text, status and
// nested group, and the check of an item against the summary item naming it.
#include <string>

#include "hadrel/views/views.hpp"

namespace hadrel::views {
namespace {

const kit::InternedName kDisplayValue("display_value"),
    kChildren("children"), kStatus("status"), kStatusMessage("status_message"),
    kExplanationLabel("explanation_label");
// The underscored names are the item's attributes; kDisplayValue above is the key in the
// serialized mapping.
const kit::InternedName kSubgroupAttribute("_subgroup"), kDisplayValueAttribute("_display_value");

// The order of the cases matters: None is handled before the number check, so an item without a
// value may still be given number_of_decimals.
py::object display_value(py::handle value, py::handle number_of_decimals) {
  if (is_none(value)) return py::str("");
  // Without a digit count any type is accepted and shown as Python's str gives it: 1.5 as "1.5",
  // True as "True".
  if (is_none(number_of_decimals)) return py::str(value);
  // Integers (booleans among them) are formatted as floats by the 'f' presentation.
  if (!PyLong_Check(value.ptr()) && !PyFloat_Check(value.ptr()))
    kit::raise(PyExc_TypeError, "number_of_decimals can only be used on numeric values");
  // With 2 decimals the format is ".2f": 3.14159 becomes "3.14" and the integer 2 becomes "2.00".
  // With 0 decimals True becomes "1". A negative count makes an invalid format, which raises.
  return kit::text(kit::format(value, "." + kit::str(number_of_decimals) + "f"));
}

// One of the two affix checks: `kind` is "prefix" or "suffix".
void check_affix(py::handle item_affix, py::handle summary_affix, py::handle path, py::handle key,
                 const std::string& kind, const std::string& summary_name, const std::string& mismatch) {
  // Set means truthy, so an empty string and None both count as no affix.
  bool item_set = kit::truthy(item_affix), summary_set = kit::truthy(summary_affix);
  if (!item_set && !summary_set) return;
  // The two one-sided cases differ in weight: an affix that only the summary has gives a warning
  // and validation goes on, while one that only the data item has raises ValueError.
  if (!item_set) {
    kit::warn("DataItem '" + kit::str(path) + "' has no " + kind + ", but the corresponding " + summary_name +
              " defines '" + kit::str(summary_affix) + "'. This is probably confusing for the user.");
  } else if (!summary_set) {
    kit::raise(PyExc_ValueError, "SummaryItem '" + kit::str(key) + "' should define " + kind +
                                     ", since corresponding DataItem defines '" + kit::str(item_affix) + "'.");
  } else if (compare(item_affix, Py_NE, summary_affix)) {
    // Both are set here and must be equal in Python's sense: "kg" against "g" is refused, with no
    // trimming or change of case.
    kit::raise(PyExc_ValueError, mismatch + kit::str(path));
  }
}

}  // namespace

void define_data_items(const kit::Module& module) {
  // The strings are the wire form: _serialize sends the member's value, not the member.
  kit::make_enum(module, "DataStatus", kit::EnumKind::Plain,
                 {{"INFO", py::str("info")},
                  {"SUCCESS", py::str("success")},
                  {"WARNING", py::str("warning")},
                  {"ERROR", py::str("error")}},
                 "Status of a data item; the viewer shows its status message in black (INFO), green (SUCCESS), "
                 "orange (WARNING) or red (ERROR).");

  kit::ClassBuilder(module, "DataItem")
      .doc("One entry of a data view: a label, a value with its display text, an optional prefix and suffix, a "
           "status with its message, an explanation and a group of child items.")
      .method("__init__",
              "(self, label: str, value: Union[str, float, bool] = None, subgroup: DataGroup = None, *, "
              "prefix: str = '', suffix: str = '', number_of_decimals: int = None, "
              "status: DataStatus = DataStatus.INFO, status_message: str = '', explanation_label: str = '')",
              [](const kit::Args& args) {
                auto [self, label, value, subgroup, prefix, suffix, number_of_decimals, status, status_message,
                      explanation_label] = args.take<10>();
                // The arguments are stored without type checks; a wrong one shows when the item is
                // serialized or validated.
                self.attr("label") = label;
                self.attr("value") = value;
                // The group passed is kept, not copied, unless it is empty: then the item
                // holds a group of its own.
                self.attr("_subgroup") = kit::truthy(subgroup) ? py::reinterpret_borrow<py::object>(subgroup)
                                                               : name("DataGroup")();
                self.attr("prefix") = prefix;
                self.attr("suffix") = suffix;
                // The display text is worked out once, here, and number_of_decimals is not kept.
                // Assigning `value` later changes the raw value that is serialized but leaves this
                // text as it was. The call goes through the instance, so a subclass can override
                // the formatting.
                self.attr("_display_value") = self.attr("_construct_display_value")(value, number_of_decimals);
                self.attr("status") = status;
                self.attr("status_message") = status_message;
                self.attr("explanation_label") = explanation_label;
                return py::object();
              },
              "label: description of the entry.\n"
              "value: the value shown.\n"
              "subgroup: a DataGroup of child items.\n"
              "prefix, suffix: texts shown before and after the value, such as a currency or a unit.\n"
              "number_of_decimals: digits after the decimal point in the display text of a numeric value.\n"
              "status: colours the status message.\n"
              "status_message: text shown below the value.\n"
              "explanation_label: text between the label and the value.")
      .property(
          "subgroup", [](const kit::Args& args) { return kSubgroupAttribute.of(args[0]); }, nullptr,
          "The DataGroup of child items.", "(self) -> DataGroup")
      .method(
          "_serialize", "(self) -> dict",
          [](const kit::Args& args) {
            py::handle self = args[0];
            // A leaf holds an empty group, so its children come out as an empty list rather than
            // None.
            py::object children = kSubgroupAttribute.of(self).attr("_serialize")();
            // Reads the enum member's value, so a status given as a plain string fails here, not
            // at construction.
            py::object status_value = kValue.of(kStatus.of(self));
            // The mapping is new at each call and has no "key" entry; the enclosing DataGroup adds
            // that and relies on its absence. The raw value travels beside the display text.
            return kit::dict_of({{&kLabel, kLabel.of(self)},
                                 {&kValue, kValue.of(self)},
                                 {&kDisplayValue, kDisplayValueAttribute.of(self)},
                                 {&kPrefix, kPrefix.of(self)},
                                 {&kSuffix, kSuffix.of(self)},
                                 {&kChildren, children},
                                 {&kStatus, status_value},
                                 {&kStatusMessage, kStatusMessage.of(self)},
                                 {&kExplanationLabel, kExplanationLabel.of(self)}});
          },
          "The item as the data viewer reads it.")
      .static_method(
          "_construct_display_value", "(value, number_of_decimals)",
          [](const kit::Args& args) { return display_value(args[0], args[1]); },
          "The value as displayed: fixed-point with `number_of_decimals` digits for a number when given, else "
          "its text; the empty text for None.")
      .method(
          "_validate", "(self, summary_item: SummaryItem, summary_item_key: str) -> None",
          [](const kit::Args& args) {
            auto [self, summary_item, key] = args.take<3>();
            // The path serves the messages alone; finding the item by it is the caller's work,
            // done before this call.
            py::object path = summary_item.attr("_value_path");
            // Prefix, suffix and type are checked in that order, and the first mismatch raises, so
            // a later one stays unreported until the earlier is mended.
            check_affix(self.attr("prefix"), summary_item.attr("_prefix"), path, key, "prefix", "summary",
                        "DataItem prefix does not match prefix on SummaryItem. DataItem path: ");
            check_affix(self.attr("suffix"), summary_item.attr("_suffix"), path, key, "suffix", "SummaryItem",
                        "DataItem suffix does not match SummaryItem. DataItem path: ");
            py::object item_type = summary_item.attr("_item_type");
            py::object value = self.attr("value");
            // Only the item types "str" and "number" are checked; any other type leaves this true
            // and accepts whatever value the item has.
            bool fits = true;
            // The two types treat a missing value differently: None fits "number" but not "str". A
            // boolean fits "number", because Python's bool is a subclass of int.
            if (compare(item_type, Py_EQ, py::str("str")))
              fits = PyUnicode_Check(value.ptr());
            else if (compare(item_type, Py_EQ, py::str("number")))
              fits = is_none(value) || PyLong_Check(value.ptr()) || PyFloat_Check(value.ptr());
            // The raw value decides, not the display text: the string "12" under a "number"
            // summary item is refused although it looks like a number.
            if (!fits)
              kit::raise(PyExc_ValueError, "DataItem '" + kit::str(path) +
                                               "' has a different type than the the corresponding SummaryItem. "
                                               "DataItem type: " +
                                               kit::str(py::type::of(value)) +
                                               ", SummaryItem type: " + kit::str(item_type));
            return py::object();
          },
          "Checks this item against the summary item that names it: equal prefixes and suffixes, and a value "
          "of the summary item's type.")
      .build();
}

}  // namespace hadrel::views
