// Section prototypes: the shape of a member of the simplified model, as a
// value that holds only dimensions or an outline. The model reads one at each
// member creation and makes a cross-section of its own from it; a shape type
// (`_type`) and named dimensions (`_parameters`) are all it asks of one.
#include "hadrel/external/idea_rcs/idea_rcs/idea_rcs.hpp"
#include "kit/record.hpp"

namespace hadrel::external::idea_rcs::idea_rcs {
namespace {

py::object prototype_not_implemented(const kit::Args&) { kit::raise(PyExc_NotImplementedError); }

py::object prototype_shape(const char* member) { return name("CrossSectionType").attr(member); }

// The abstract members of a prototype, each reaching a body that raises;
// `constructor` is the abstract constructor's signature and body.
kit::ClassBuilder& abstract_prototype(kit::ClassBuilder& builder, const char* constructor, kit::Body body) {
  return builder.abstract_method("__init__", constructor, std::move(body))
      .abstract_property("_type", prototype_not_implemented, nullptr, "(self) -> CrossSectionType")
      .abstract_property("_parameters", prototype_not_implemented, nullptr, "(self) -> dict");
}

}  // namespace

void define_section_prototypes(const kit::Module& module) {
  kit::ClassBuilder root(module, "_SectionPrototype");
  abstract_prototype(root.abc().doc(" Abstract base class of all section prototypes. "), "(self)",
                     [](const kit::Args&) { return py::object(); })
      .build();

  kit::ClassBuilder one_dimensional(module, "SectionPrototype1D");
  one_dimensional.base(name("_SectionPrototype"))
      .doc(" Abstract base class of all 1D (beam-like) section prototypes. ");
  abstract_prototype(one_dimensional, "(self)", prototype_not_implemented).build();

  kit::ClassBuilder(module, "RectSection")
      .base(name("SectionPrototype1D"))
      .doc("A rectangular section, its origin at the centroid of the rectangle: bars and stirrups are placed "
           "relative to its centre.")
      .init(nullptr, {"(self, width: float, height: float)", {}, kit::Keep::Private, nullptr,
                      "\n        :param width: width of the rectangle [m].\n"
                      "        :param height: height of the rectangle [m].\n        "})
      .property("_type", [](const kit::Args&) { return prototype_shape("RECT"); }, nullptr, nullptr,
                "(self) -> CrossSectionType")
      .property(
          "_parameters",
          [](const kit::Args& args) {
            static const kit::InternedName width_key("Width"), height_key("Height"), width("_width"),
                height("_height");
            return kit::dict_of({{&width_key, width.of(args[0])}, {&height_key, height.of(args[0])}});
          },
          nullptr, nullptr, "(self) -> dict")
      .build();

  kit::ClassBuilder(module, "GeneralShape")
      .base(name("SectionPrototype1D"))
      .doc("A section of any polygonal shape, with optional openings. Polygons are given open: the first vertex "
           "is not repeated at the end.")
      .init(nullptr, {"(self, outline: List[Tuple[float, float]], *, "
                      "openings: List[List[Tuple[float, float]]] = None)",
                      {},
                      kit::Keep::Private,
                      nullptr,
                      "\n        :param outline: vertices (Y, Z) [m] of the outline, at least three.\n"
                      "        :param openings: openings, each a list of at least three vertices (Y, Z) [m].\n"
                      "        "})
      .property("_type", [](const kit::Args&) { return prototype_shape("GENERAL"); }, nullptr, nullptr,
                "(self) -> CrossSectionType")
      .property("_parameters", [](const kit::Args&) { return py::dict(); }, nullptr, nullptr, "(self) -> dict")
      .build();

  kit::ClassBuilder two_dimensional(module, "_SectionPrototype2D");
  two_dimensional.base(name("_SectionPrototype"))
      .doc(" Abstract base class of all 2D (plate-like) section prototypes. ");
  abstract_prototype(two_dimensional, "(self, thickness: float)",
                     kit::constructor(kModule, nullptr, {"(self, thickness: float)"}))
      .build();
}

}  // namespace hadrel::external::idea_rcs::idea_rcs
