// The model's frame: nodes, beams between them, cross-links between beams,
// arbitrary profiles with their spans, and hinges at the ends of beams.
#include "hadrel/external/scia/scia/scia.hpp"

namespace hadrel::external::scia::scia {
namespace {

using model::Factory;
using model::number_name_and;
using model::Reference;

// Sets out the methods that build the frame as rows of a table, which define_model_members turns
// into methods of the model class. The rows depend on one another through the stores: nodes come
// first, beams refer to nodes, and cross-links, hinges and arbitrary profiles refer to beams. A
// profile also needs its spans created beforehand, and spans need cross-sections of the model.
// Callers therefore have to build from the nodes upwards, because a reference is looked up in the
// store its row names.
const Factory kMemberFactories[] = {
    {"create_node", "(self, name: str, x: float, y: float, z: float) -> Node",
     "A node at (x, y, z) [m].",
     {},
     Store::nodes,
     "Node",
     number_name_and({{2}, {3}, {4}}),
     1},
    {"create_beam",
     "(self, begin_node: Node, end_node: Node, cross_section: CrossSection, *, name: str = None, ez: float = None, "
     "lcs_rotation: float = None, layer: Layer = None) -> Beam",
     "A beam between two nodes of this model, named \"B\" and its number when it has no name.\n\n"
     ":param ez: eccentricity in the Z direction from the beam's centre line [m] (default 0)\n"
     ":param lcs_rotation: rotation of the local coordinate system [deg] (default 0)\n"
     ":param layer: a layer of this model\n"
     ":raises ValueError: a node, the cross-section or the layer is not of this model\n",
     {{1, Store::nodes, "Begin node not defined in current model"},
      {2, Store::nodes, "End node not defined in current model"},
      {3, Store::cross_sections, "Cross-section not defined in current model"},
      {7, Store::layers, "Layer not defined in current model", Reference::Given}},
     Store::beams,
     "Beam",
     number_name_and({{1}, {2}, {3}, {5}, {6}, {7}}),
     4,
     "B"},
    {"create_cross_link", "(self, beam_1: Beam, beam_2: Beam, *, name: str = None) -> CrossLink",
     "A cross-link between two beams of this model, named \"CL\" and its number when it has no name.",
     {{1, Store::beams, "Beam 1 not defined in current model"}, {2, Store::beams, "Beam 2 not defined in current model"}},
     Store::cross_links,
     "CrossLink",
     number_name_and({{1}, {2}}),
     3,
     "CL"},
    {"create_arbitrary_profile_span",
     "(self, length: float, type_of_css: ArbitraryProfileSpan.TypeOfCss, cross_section_start: CrossSection, "
     "cross_section_end: CrossSection, alignment: ArbitraryProfileSpan.Alignment) -> ArbitraryProfileSpan",
     "A span of an arbitrary profile, between two cross-sections of this model.\n\n"
     ":param length: length of the span\n",
     {{3, Store::cross_sections, "Cross-section start not defined in current model"},
      {4, Store::cross_sections, "Cross-section end not defined in current model"}},
     Store::arbitrary_profile_spans,
     "ArbitraryProfileSpan",
     {{1}, {2}, {3}, {4}, {5}}},
    {"create_arbitrary_profile",
     "(self, name: str, beam: Beam, c_def: ArbitraryProfile.CDef, cross_section: CrossSection, "
     "spans: List[ArbitraryProfileSpan]) -> ArbitraryProfile",
     "An arbitrary profile along a beam of this model, made of spans of this model.\n\n"
     ":param c_def: coordinate definition: ABSOLUTE or RELATIVE\n",
     {{2, Store::beams, "Beam not defined in current model"},
      {4, Store::cross_sections, "Cross-section not defined in current model"},
      {5, Store::arbitrary_profile_spans, "One or more spans not defined in current model", Reference::Each}},
     Store::arbitrary_profiles,
     "ArbitraryProfile",
     number_name_and({{2}, {3}, {4}, {5}}),
     1},
    {"create_hinge_on_beam",
     "(self, beam: Beam, position: HingeOnBeam.Position, *, name: str = None, "
     "freedom_ux: HingeOnBeam.Freedom = HingeOnBeam.Freedom.RIGID, "
     "freedom_uy: HingeOnBeam.Freedom = HingeOnBeam.Freedom.RIGID, "
     "freedom_uz: HingeOnBeam.Freedom = HingeOnBeam.Freedom.RIGID, "
     "freedom_fix: HingeOnBeam.Freedom = HingeOnBeam.Freedom.RIGID, "
     "freedom_fiy: HingeOnBeam.Freedom = HingeOnBeam.Freedom.FREE, "
     "freedom_fiz: HingeOnBeam.Freedom = HingeOnBeam.Freedom.RIGID, stiffness_ux: float = 0, "
     "stiffness_uy: float = 0, stiffness_uz: float = 0, stiffness_fix: float = 0, stiffness_fiy: float = 0, "
     "stiffness_fiz: float = 0) -> HingeOnBeam",
     "A hinge at the begin, the end or both ends of a beam of this model, named \"H\" and its number when it "
     "has no name.\n\n"
     ":param freedom_ux: FREE, RIGID or FLEXIBLE; likewise uy, uz, fix, fiy, fiz\n"
     ":param stiffness_ux: [N/m], used with a FLEXIBLE freedom; likewise uy, uz\n"
     ":param stiffness_fix: [Nm/rad], used with a FLEXIBLE freedom; likewise fiy, fiz\n",
     {{1, Store::beams, "Beam not defined in current model"}},
     Store::hinges_on_beam,
     "HingeOnBeam",
     number_name_and({{1}, {2}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {11}, {12}, {13}, {14}, {15}}),
     3,
     "H"},
};

}  // namespace

// The method create_node that comes from this table is also called from C++: create_circular_plane
// looks it up on the model by name and passes name, x, y and z by position, so renaming it or
// reordering its parameters breaks circular planes.
void define_model_members(kit::ClassBuilder& model) { model::define_factories(model, kMemberFactories); }

}  // namespace hadrel::external::scia::scia
