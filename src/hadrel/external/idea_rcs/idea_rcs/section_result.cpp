// RcsOutputFileParser.SectionResult: one section of the result document, its
// extremes, and per check kind one entry for each extreme.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "hadrel/external/idea_rcs/idea_rcs/check_readers.hpp"
#include "hadrel/external/idea_rcs/idea_rcs/idea_rcs.hpp"

namespace hadrel::external::idea_rcs::idea_rcs {

namespace {

// An element tag of the result document, as is the next one; the three names after them are looked
// up on the Python object instead.
const Tag kSectionIdTag("SectionId");
const Tag kSectionExtremeResults("ExtremeResults");
const Tag kSectionOwnElement("_element");
const Tag kSectionOwnId("_id");
const Tag kSectionIterExtremes("_iter_extreme_results");

using CheckReader = py::object (*)(py::handle extreme);

// One row serves twice: `name` is the Python method's name and also the key under which
// `extremes_of` stores that method's entry.
struct CheckMethod {
  Tag name;
  CheckReader read;
  const char* doc;
};

// In the order in which `extremes` combines them.
const CheckMethod kCheckMethods[] = {
    {Tag("capacity"), capacity_of,
     "Capacity check per extreme: `Fu`, `Fu1`, `Fu2` (internal forces by component, or None), "
     "`CheckValue` and `Result`; None for an extreme without it."},
    {Tag("shear"), shear_of,
     "Shear check per extreme: `Ved`, `Vrd`, `Vrdc`, `Vrdmax`, `Vrdr`, `Vrds`, `CheckValue` and "
     "`Result`; None for an extreme without it."},
    {Tag("torsion"), torsion_of,
     "Torsion check per extreme: `Ted`, `Trdc`, `Trdmax`, `Trds`, `Trd`, `CheckValue` and `Result`; "
     "None for an extreme without it."},
    {Tag("interaction"), interaction_of,
     "Interaction check per extreme: `Ned`, `Medy`, `Medz`, `Ved`, `Ted`, `CheckValue`, "
     "`CheckValueShearAndTorsion`, `CheckValueShearTorsionAndBending` and `Result`; None for an "
     "extreme without it."},
    {Tag("crack_width"), crack_width_of,
     "Crack width per extreme: `short` and `long`, each with `N`, `My`, `Mz`, `W`, `Wlim`, "
     "`CheckValue` and `Result` (or None); None for an extreme without it."},
    {Tag("detailing"), detailing_of,
     "Detailing per extreme: `longitudinal`, `shear`, `CheckValue`, `CheckValueLongReinf`, "
     "`CheckValueShearReinf` and `Result`; None for an extreme without it."},
    {Tag("stress_limitation"), stress_limitation_of,
     "Stress limitation per extreme: the stresses of each term (`short`, `long`) by check, and for "
     "each of the six stress limitation checks its `Stress`, `CheckValue` and `Result` per term; "
     "None for an extreme without it."},
    {Tag("fatigue"), fatigue_of,
     "Fatigue per extreme: `fatigue` (`CheckValue`, `DecisionMethod`, `Result`) and `shear`, the "
     "shear checks made for the maximum (`max`) and minimum (`min`) internal forces; None for an "
     "extreme without it."},
};

// Appends one entry for each extreme, None included, so that position i means the same extreme in
// the lists of all check methods.
py::list entries_per_extreme(py::handle self, CheckReader read) {
  py::list entries;
  // Goes through the attribute on `self`, so a subclass that overrides the iterator method changes
  // what the checks read.
  py::object extremes = kit::steal(PyObject_GetIter(kSectionIterExtremes.of(self)().ptr()));
  while (PyObject* extreme = PyIter_Next(extremes.ptr())) entries.append(read(kit::steal(extreme)));
  // PyIter_Next returns null both at the end and on failure; without this test a failed iteration
  // would pass for a short list.
  if (PyErr_Occurred()) throw py::error_already_set();
  return entries;
}

// The check methods' lists combined position by position, up to the shortest.
py::object extremes_of(py::handle self) {
  // lists[k] belongs to kCheckMethods[k]; the inner loop below relies on that pairing to give each
  // entry its key.
  std::vector<py::list> lists;
  // Starts at the largest value so that the first list's size replaces it: sizes 3, 3 and 2 bring
  // it to 3, 3 and then 2.
  std::size_t count = SIZE_MAX;
  for (const CheckMethod& method : kCheckMethods) {
    lists.emplace_back(method.name.of(self)());
    count = std::min(count, lists.back().size());
  }
  py::list combined;
  for (std::size_t i = 0; i < count; ++i) {
    // A fresh dictionary for each position; its keys go in in table order, from `capacity` to
    // `fatigue`.
    py::dict extreme;
    for (std::size_t k = 0; k < lists.size(); ++k) kit::set_item(extreme, kCheckMethods[k].name, py::object(lists[k][i]));
    combined.append(extreme);
  }
  return std::move(combined);
}

}  // namespace

// Converts as Python's int() does: "12" gives 12, surrounding blanks are accepted, and other text
// raises ValueError. A section without the element raises the AttributeError of `text_of`.
py::object section_id_of(py::handle section) {
  return kit::steal(PyNumber_Long(text_of(first_child(section, kSectionIdTag)).ptr()));
}

py::object make_section_result(const kit::Module& module) {
  kit::ClassBuilder section(module, "SectionResult", "RcsOutputFileParser");
  section.doc("One section of an IDEA RCS result document, as the parsers hand it out; not made by apps.")
      .method("__init__", "(self, id_: int, element: ET.Element)",
              [](const kit::Args& args) {
                auto [self, id, element] = args.take<3>();
                // Stored as passed, without conversion, under the same names that the `id_`
                // property and the iterator method read back.
                self.attr(py::handle(kSectionOwnId.text())) = id;
                self.attr(py::handle(kSectionOwnElement.text())) = element;
                return py::object();
              })
      .property(
          "id_", [](const kit::Args& args) { return kSectionOwnId.of(args[0]); }, nullptr, "The section id.",
          "(self) -> int")
      .method("extremes", "(self) -> List[dict]",
              [](const kit::Args& args) { return extremes_of(args[0]); },
              "All check results per extreme: one dictionary per extreme with the entries of `capacity`, "
              "`shear`, `torsion`, `interaction`, `crack_width`, `detailing`, `stress_limitation` and "
              "`fatigue`.")
      .method(
          "_iter_extreme_results", "(self) -> Iterator[ET.Element]",
          [](const kit::Args& args) {
            // Null when the section has no such child. The empty tuple then stands in, so each
            // check method returns an empty list and `extremes` does too. The iterator keeps its
            // own reference to what it walks, so the temporary tuple may go.
            py::object extreme_results = first_child(kSectionOwnElement.of(args[0]), kSectionExtremeResults);
            return kit::steal(PyObject_GetIter(extreme_results ? extreme_results.ptr() : py::tuple().ptr()));
          },
          "The extreme elements of the section, in document order.");
  for (const CheckMethod& method : kCheckMethods) {
    // Copied out so that the lambda holds the function pointer by value and not a reference to the
    // loop's variable.
    CheckReader read = method.read;
    section.method(
        method.name.name(), "(self) -> List[Optional[dict]]",
        [read](const kit::Args& args) { return entries_per_extreme(args[0], read); }, method.doc);
  }
  return section.build();
}

}  // namespace hadrel::external::idea_rcs::idea_rcs
