// Concrete cross-sections: a parametric one (a shape type and its named
// dimensions, passed through as the program names them) and one made of
// polygonal components, each numbered within its cross-section.
#include <string>
#include <vector>

#include "hadrel/external/idea_rcs/objects/objects.hpp"

namespace hadrel::external::idea_rcs::objects {
namespace {

const kit::ModuleName kCssComponentClass(kModule, "_CssComponent");

const kit::InternedName kComponents("_components");

// A polygon needs three vertices; nothing else about the outline is checked.
void check_component_polygons(const kit::Args& args) {  // (self, id_, material, outline, openings)
  if (py::len(args[3]) < 3)
    kit::raise(PyExc_ValueError,
               "'outline' of subcomponent of CrossSectionComponent should have at least three points");
  if (!kit::truthy(args[4])) return;
  for (py::handle opening : args[4])
    if (py::len(opening) < 3)
      kit::raise(PyExc_ValueError,
                 "'openings' of subcomponent of CrossSectionComponent should have at least three points");
}

void start_without_components(const kit::Args& args) {
  if (PyObject_SetAttr(args[0].ptr(), kComponents.text(), py::list().ptr()) != 0) throw py::error_already_set();
}

const std::vector<kit::Kept> kIdAndNameToBase = {{"id_", kit::Keep::Base}, {"name", kit::Keep::Base}};

const kit::Record kCrossSections[] = {
    {"CrossSection",
     "_OpenElementId",
     abstract_constructor("(self, id_: int, name: str)", {{"id_", kit::Keep::Base}}),
     {},
     {"_serialize", "(self) -> dict", {{"id"}, {"name"}}},
     " Abstract base class of all cross-sections. "},
    // The named dimensions are every keyword beyond the four fixed parameters, in the order given.
    {"CrossSectionParameter",
     "CrossSection",
     {"(self, id_: int, name: str, cross_section_type: CrossSectionType, material: _ReferenceElement, **kwargs)",
      {{"id_", kit::Keep::Base}, {"name", kit::Keep::Base}, {"kwargs", kit::Keep::Private, "_parameters"}}},
     {},
     {"_serialize", "(self) -> dict",
      {{"id"}, {"name"}, {"cross_section_type"}, {"material"}, {"parameters"}}}},
    {"CrossSectionComponent",
     "CrossSection",
     {"(self, id_: int, name: str)", kIdAndNameToBase, kit::Keep::Private, nullptr, nullptr,
      start_without_components},
     {},
     {"_serialize", "(self) -> dict", {{"id"}, {"name"}, {"components", kit::As::NewList}}}},
    {"_CssComponent",
     "_OpenElementId",
     {"(self, id_: int, material: _ReferenceElement, outline: List[Tuple[float, float]], "
      "openings: Optional[List[List[Tuple[float, float]]]])",
      {{"id_", kit::Keep::Base}},
      kit::Keep::Private,
      check_component_polygons},
     {},
     {"_serialize", "(self) -> dict", {{"id"}, {"material"}, {"outline"}, {"openings"}}}},
};

// Numbers the new component after those already made; a refused one takes no number.
// Openings are read once, so that the component checks and keeps the same ones.
py::object create_component(const kit::Args& args) {  // (self, outline, material, openings)
  py::object material = reference_to(args[2], "MatConcrete");
  py::object components = kComponents.of(args[0]);
  py::object made = kCssComponentClass.get()(py::len(components) + 1, material, args[1], kit::sequence_of(args[3]));
  components.attr("append")(made);
  return py::object();
}

}  // namespace

void define_cross_sections(const kit::Module& module) {
  for (const kit::Record& row : kCrossSections) {
    kit::ClassBuilder builder = kit::record(module, row);
    if (row.name == std::string("CrossSectionComponent"))
      builder.method("create_component",
                     "(self, outline: List[Tuple[float, float]], material: MatConcrete, *, "
                     "openings: List[List[Tuple[float, float]]] = None) -> None",
                     create_component,
                     "Add a component to the cross-section.\n\n"
                     "        :param outline: vertices (Y, Z) [m] of the component's outline, at least three.\n"
                     "        :param material: concrete material of the component.\n"
                     "        :param openings: openings in the component, each a list of at least three vertices "
                     "(Y, Z) [m].\n        ");
    builder.build();
  }
}

}  // namespace hadrel::external::idea_rcs::objects
