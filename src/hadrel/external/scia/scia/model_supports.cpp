// Supports on the frame: in a node, at a point of a beam (optionally repeated
// along it) and along a beam.
#include "hadrel/external/scia/scia/scia.hpp"

namespace hadrel::external::scia::scia {
namespace {

using model::Factory;
using model::number_name_and;
using model::Reference;

// Gives Model its support factories as table rows that define_model_supports passes to
// model::define_factories. In a row, the references name the arguments checked against a store of
// this model, each with its error message, and the remaining fields say where the new object is
// kept, which class it has and which arguments go with it. Positions count self as 0. In
// create_line_support_on_beam the six components take three places each from 3 on, so x,
// stiffness_x and function_x are 3, 4 and 5, and the functions fall at 5, 8, 11, 14, 17 and 20,
// the positions in its reference list.
const Factory kSupportFactories[] = {
    {"create_point_support",
     "(self, name: str, node: Node, spring_type: PointSupport.Type, "
     "freedom: Tuple[PointSupport.Freedom, PointSupport.Freedom, PointSupport.Freedom, PointSupport.Freedom, "
     "PointSupport.Freedom, PointSupport.Freedom], stiffness: Tuple[float, float, float, float, float, float], "
     "c_sys: PointSupport.CSys, default_size: float = 0.2, *, angle: Tuple[float, float, float] = None) "
     "-> PointSupport",
     "A support in a node of this model.\n\n"
     ":param spring_type: STANDARD, PAD_FOUNDATION or COLUMN\n"
     ":param freedom: FREE, RIGID or FLEXIBLE for X, Y, Z, Rx, Ry, Rz\n"
     ":param stiffness: the stiffness of each of the six components [N/m], used with a FLEXIBLE freedom\n"
     ":param c_sys: GLOBAL or LOCAL\n"
     ":param default_size: size of the support [m]\n"
     ":param angle: rotations about the global X, Y and Z axes [deg]\n"
     ":raises ValueError: the node is not of this model\n",
     {{2, Store::nodes, "Node not defined in current model"}},
     Store::point_supports,
     "PointSupport",
     number_name_and({{2}, {3}, {4}, {5}, {6}, {7}, {8}}),
     1},
    {"create_point_support_on_beam",
     "(self, beam: Beam, *, name: str = None, x: PointSupportLine.Freedom = None, stiffness_x: float = None, "
     "y: PointSupportLine.Freedom = None, stiffness_y: float = None, z: PointSupportLine.Freedom = None, "
     "stiffness_z: float = None, rx: PointSupportLine.Freedom = None, stiffness_rx: float = None, "
     "ry: PointSupportLine.Freedom = None, stiffness_ry: float = None, rz: PointSupportLine.Freedom = None, "
     "stiffness_rz: float = None, default_size: float = None, c_sys: PointSupportLine.CSys = None, "
     "c_def: PointSupportLine.CDef = None, position_x: float = None, origin: PointSupportLine.Origin = None, "
     "repeat: int = None, delta_x: float = None) -> PointSupportLine",
     "A support at a point of a beam of this model, optionally repeated along it, named \"Sb\" and its number "
     "when it has no name. An option left out keeps SCIA's value, given here.\n\n"
     ":param x: FREE, RIGID or FLEXIBLE (default RIGID); likewise y, z, rx, ry, rz\n"
     ":param stiffness_x: [N/m], needed with a FLEXIBLE freedom; likewise y, z\n"
     ":param stiffness_rx: [Nm/rad], needed with a FLEXIBLE freedom; likewise ry, rz\n"
     ":param default_size: size of the support [m] (default 0.2)\n"
     ":param c_sys: GLOBAL or LOCAL (default GLOBAL)\n"
     ":param c_def: ABSOLUTE, position in m, or RELATIVE, a fraction of the beam's length (default RELATIVE)\n"
     ":param position_x: position of the support from the origin (default 0)\n"
     ":param origin: FROM_START or FROM_END (default FROM_START)\n"
     ":param repeat: number of supports spread uniformly (default 1)\n"
     ":param delta_x: distance between repeated supports, needed when repeat is above 1\n"
     ":raises ValueError: the beam is not of this model, or a setting misses what it needs\n",
     {{1, Store::beams, "Beam not defined in current model"}},
     Store::point_supports_line,
     "PointSupportLine",
     number_name_and({{1},  {3},  {4},  {5},  {6},  {7},  {8},  {9},  {10}, {11},
                      {12}, {13}, {14}, {15}, {16}, {17}, {18}, {19}, {20}, {21}}),
     2,
     "Sb"},
    {"create_line_support_on_beam",
     "(self, beam: Beam, *, name: str = None, x: LineSupportLine.Freedom = None, stiffness_x: float = None, "
     "function_x: NonLinearFunction = None, y: LineSupportLine.Freedom = None, stiffness_y: float = None, "
     "function_y: NonLinearFunction = None, z: LineSupportLine.Freedom = None, stiffness_z: float = None, "
     "function_z: NonLinearFunction = None, rx: LineSupportLine.Freedom = None, stiffness_rx: float = None, "
     "function_rx: NonLinearFunction = None, ry: LineSupportLine.Freedom = None, stiffness_ry: float = None, "
     "function_ry: NonLinearFunction = None, rz: LineSupportLine.Freedom = None, stiffness_rz: float = None, "
     "function_rz: NonLinearFunction = None, c_sys: LineSupportLine.CSys = None, "
     "extent: LineSupportLine.Extent = None, c_def: LineSupportLine.CDef = None, position_x1: float = None, "
     "position_x2: float = None, origin: LineSupportLine.Origin = None) -> LineSupportLine",
     "A support along a beam of this model, named \"Slb\" and its number when it has no name. An option left "
     "out keeps SCIA's value, given here.\n\n"
     ":param x: FREE, RIGID, FLEXIBLE, RIGID_PRESS_ONLY, RIGID_TENSION_ONLY, FLEXIBLE_PRESS_ONLY, "
     "FLEXIBLE_TENSION_ONLY or NONLINEAR (default RIGID); likewise y, z\n"
     ":param rx: FREE, RIGID, FLEXIBLE or NONLINEAR (default RIGID); likewise ry, rz\n"
     ":param stiffness_x: [N/m2], needed with a flexible or NONLINEAR freedom; likewise y, z\n"
     ":param stiffness_rx: [Nm/m/rad], needed with a FLEXIBLE or NONLINEAR freedom; likewise ry, rz\n"
     ":param function_x: a non-linear function of this model, needed with a NONLINEAR freedom; likewise the "
     "other components\n"
     ":param c_sys: GLOBAL or LOCAL (default LOCAL)\n"
     ":param extent: FULL or SPAN (default FULL)\n"
     ":param c_def: ABSOLUTE, positions in m, or RELATIVE, fractions of the beam's length (default RELATIVE)\n"
     ":param position_x1: start of the support from the origin (default 0.0)\n"
     ":param position_x2: end of the support from the origin (default 1.0)\n"
     ":param origin: FROM_START or FROM_END (default FROM_START)\n"
     ":raises ValueError: the beam or a function is not of this model, or a freedom misses what it needs\n",
     {{1, Store::beams, "Beam not defined in current model"},
      {5, Store::nonlinear_functions, "function_x is not defined in current model", Reference::Given},
      {8, Store::nonlinear_functions, "function_y is not defined in current model", Reference::Given},
      {11, Store::nonlinear_functions, "function_z is not defined in current model", Reference::Given},
      {14, Store::nonlinear_functions, "function_rx is not defined in current model", Reference::Given},
      {17, Store::nonlinear_functions, "function_ry is not defined in current model", Reference::Given},
      {20, Store::nonlinear_functions, "function_rz is not defined in current model", Reference::Given}},
     Store::line_supports_line,
     "LineSupportLine",
     number_name_and({{1},  {3},  {4},  {5},  {6},  {7},  {8},  {9},  {10}, {11}, {12}, {13},
                      {14}, {15}, {16}, {17}, {18}, {19}, {20}, {21}, {22}, {23}, {24}, {25}, {26}}),
     2,
     "Slb"},
};

}  // namespace

// In create_point_support_on_beam a component takes two places, not three: x and stiffness_x are 3
// and 4, rz and stiffness_rz 13 and 14, and default_size follows at 15. Both beam rows have the
// name at 2, so their lists jump from 1 to 3. The non-linear functions carry Reference::Given
// because their parameters default to None, while the beam and node are required. In the beam rows
// an omitted option arrives as None, and the default quoted in the docstring is text only; editing
// it there changes no behaviour. create_point_support instead has its 0.2 for default_size in the
// signature itself.
void define_model_supports(kit::ClassBuilder& model) { model::define_factories(model, kSupportFactories); }

}  // namespace hadrel::external::scia::scia
