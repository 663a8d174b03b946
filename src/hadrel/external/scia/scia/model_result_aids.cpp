// Rigid arms between two nodes, and the places at which SCIA reports results:
// sections on beams and through planes, integration and averaging strips.
#include "hadrel/external/scia/scia/scia.hpp"

namespace hadrel::external::scia::scia {
namespace {

using model::Factory;
using model::number_name_and;

// Supplies Model with factory methods for rigid arms, sections and strips as rows of data, which
// define_model_result_aids hands to the shared model::define_factories, so no creation logic
// stands here. A row ties a Python signature and docstring to the arguments that must belong to
// this model, to the store and class of the new object, and to the arguments listed for
// number_name_and. Numbers in a row are positions in its signature with self as 0: in
// create_rigid_arm, name is 1, master_node 2 and hinge_on_slave 5. Inserting or moving a parameter
// means renumbering the references, that list and the name position together.
const Factory kResultAidFactories[] = {
    {"create_rigid_arm",
     "(self, name: str, master_node: Node, slave_node: Node, hinge_on_master: bool, hinge_on_slave: bool) "
     "-> RigidArm",
     "A rigid arm from a master node to a slave node of this model.\n\n"
     ":param hinge_on_master: True to insert a hinge on the master node\n"
     ":param hinge_on_slave: True to insert a hinge on the slave node\n"
     ":raises ValueError: a node is not of this model\n",
     {{2, Store::nodes, "Master node not defined in current model"},
      {3, Store::nodes, "Slave node not defined in current model"}},
     Store::rigid_arms,
     "RigidArm",
     number_name_and({{2}, {3}, {4}, {5}}),
     1},
    {"create_section_on_beam",
     "(self, name: str, beam: Beam, c_def: SectionOnBeam.CDef, position_x: float, origin: SectionOnBeam.Origin, "
     "repeat: int, delta_x: float) -> SectionOnBeam",
     "A section on a beam of this model at which results are read.\n\n"
     ":param c_def: ABSOLUTE, position in m, or RELATIVE, a fraction of the beam's length\n"
     ":param position_x: position of the section from the origin\n"
     ":param origin: FROM_START or FROM_END\n"
     ":param repeat: number of sections defined at once\n"
     ":param delta_x: distance between the sections when repeat is above 1\n"
     ":raises ValueError: the beam is not of this model\n",
     {{2, Store::beams, "Beam not defined in current model"}},
     Store::sections_on_beam,
     "SectionOnBeam",
     number_name_and({{2}, {3}, {4}, {5}, {6}, {7}}),
     1},
    {"create_section_on_plane",
     "(self, point_1: Tuple[float, float, float], point_2: Tuple[float, float, float], *, name: str, "
     "draw: SectionOnPlane.Draw = None, direction_of_cut: Tuple[float, float, float] = None) -> SectionOnPlane",
     "A section between two points [m] at which results on planes are read, named \"SE\" and its number when "
     "its name is None. An option left out keeps SCIA's value, given here.\n\n"
     ":param draw: UPRIGHT_TO_ELEMENT, ELEMENT_PLANE, X_DIRECTION, Y_DIRECTION or Z_DIRECTION, the plane in "
     "which the section is drawn (default Z_DIRECTION)\n"
     ":param direction_of_cut: in-plane vector that gives the direction of the cut [m] (default (0, 0, 1))\n",
     {},
     Store::sections_on_plane,
     "SectionOnPlane",
     number_name_and({{1}, {2}, {4}, {5}}),
     3,
     "SE"},
    {"create_integration_strip",
     "(self, plane: Plane, point_1: Tuple[float, float, float], point_2: Tuple[float, float, float], "
     "width: float) -> IntegrationStrip",
     "An integration strip of `width` [m] on a plane of this model between two points [m], named \"CM\" and "
     "its number.\n\n"
     ":raises ValueError: the plane is not of this model\n",
     {{1, Store::planes, "Plane not defined in current model"}},
     Store::integration_strips,
     "IntegrationStrip",
     number_name_and({{1}, {2}, {3}, {4}}),
     -1,
     "CM"},
    {"create_averaging_strip",
     "(self, plane: Plane, *, strip_type: AveragingStrip.Type, point_1: Tuple[float, float, float], "
     "width: float, length: float, angle: float, direction: AveragingStrip.Direction, name: str = None) "
     "-> AveragingStrip",
     "A strip on a plane of this model over which peak results are averaged, named \"RS\" and its number when "
     "it has no name.\n\n"
     ":param strip_type: POINT\n"
     ":param point_1: centre of the strip [m]\n"
     ":param width: width of the strip [m]\n"
     ":param length: length of the strip [m]\n"
     ":param angle: direction of the strip [deg]\n"
     ":param direction: LONGITUDINAL, PERPENDICULAR, BOTH or NONE, the direction of the averaging\n"
     ":raises ValueError: the plane is not of this model\n",
     {{1, Store::planes, "Plane not defined in current model"}},
     Store::averaging_strips,
     "AveragingStrip",
     number_name_and({{1}, {2}, {3}, {4}, {5}, {6}, {7}}),
     8,
     "RS"},
};

}  // namespace

// The number after a row's number_name_and list is the position of the name: 1 for
// create_rigid_arm, 3 for create_section_on_plane, 8 for create_averaging_strip, where name comes
// last. create_integration_strip takes no name, so it has -1 and depends on its prefix "CM". The
// name's position stays out of the list, which is why create_section_on_plane has 1, 2, 4, 5 and
// skips 3. The two rows without a prefix require a name. create_section_on_plane has no references
// to check, since its points are plain coordinates rather than objects of a model. Call this
// before the builder's build().
void define_model_result_aids(kit::ClassBuilder& model) { model::define_factories(model, kResultAidFactories); }

}  // namespace hadrel::external::scia::scia
