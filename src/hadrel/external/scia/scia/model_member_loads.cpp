// The loads on the model's frame: forces and moments in nodes, and point,
// line, moment and temperature loads on beams, each in a load case of the model.
#include "hadrel/external/scia/scia/scia.hpp"

namespace hadrel::external::scia::scia {
namespace {

using model::Factory;
using model::number_name_and;

// Describes, as data alone, the Python methods that put loads on nodes and beams; there is no
// hand-written creation code here. A row joins a signature and its help text to the references to
// check, the store that receives the load, the class to build and the order of the constructor's
// arguments. A call thus goes from the caller's arguments through the checks on load case and node
// or beam to a new object in the row's store. The load case, node or beam must therefore have been
// created in the same model before the load. define_model_member_loads hands the whole table to
// the class builder.
constexpr const char* kNodeNotDefined = "Node not defined in current model";
// Shared by the four rows that load a beam: point load, line load, line moment and thermal load.
// The table keeps only the pointer, which stays valid because a string literal lives as long as
// the program.
constexpr const char* kBeamNotDefined = "Beam not defined in current model";

// Positions count from self at 0. In create_point_load_node the node is 1, the load case 2, the
// load 3 and the name 4, so the constructor's list reads 1, 2, 3, 5, 6, 7: the name is left out
// because number_name_and already provides for it, and the 4 after the list says where it stands.
// A prefix such as "F" follows only where the name may be omitted; rows without one have a
// required name at 1. The references need not follow the signature's order, since they carry their
// own positions.
const Factory kMemberLoadFactories[] = {
    {"create_point_load_node",
     "(self, node: Node, load_case: LoadCase, load: float, *, name: str = None, "
     "direction: PointLoadNode.Direction = None, c_sys: PointLoadNode.CSys = None, "
     "angle: Tuple[float, float, float] = None) -> PointLoadNode",
     "A force in a node of this model, named \"F\" and its number when it has no name.\n\n"
     ":param load: magnitude of the force [N]\n"
     ":param direction: X, Y or Z (default Z)\n"
     ":param c_sys: GLOBAL (default) or LOCAL\n"
     ":param angle: angles (Rx, Ry, Rz) of the force about the global X, Y and Z axes [deg]\n"
     ":raises ValueError: the load case or the node is not of this model\n",
     {{2, Store::load_cases, model::kLoadCaseNotDefined}, {1, Store::nodes, kNodeNotDefined}},
     Store::point_loads_node,
     "PointLoadNode",
     number_name_and({{1}, {2}, {3}, {5}, {6}, {7}}),
     4,
     "F"},
    {"create_point_load",
     "(self, name: str, load_case: LoadCase, beam: Beam, direction: PointLoad.Direction, load_type: PointLoad.Type, "
     "load_value: float, c_sys: PointLoad.CSys = None, c_def: PointLoad.CDef = None, position_x: float = None, "
     "origin: PointLoad.Origin = None, repeat: int = None, ey: float = None, ez: float = None, *, "
     "angle: Tuple[float, float, float] = None) -> PointLoad",
     "A force on a beam of this model.\n\n"
     ":param load_value: magnitude of the force [N]\n"
     ":param c_sys: GLOBAL (default) or LOCAL\n"
     ":param c_def: ABSOLUTE or RELATIVE (default) position_x\n"
     ":param position_x: position along the beam, measured from origin (default 0)\n"
     ":param origin: FROM_START (default) or FROM_END\n"
     ":param repeat: number of loads spread uniformly along the beam (default 1)\n"
     ":param ey: eccentricity in Y from the beam's centre line [m] (default 0)\n"
     ":param ez: eccentricity in Z from the beam's centre line [m] (default 0)\n"
     ":param angle: angles (Rx, Ry, Rz) of the force about the X, Y and Z axes [deg] (default 0)\n"
     ":raises ValueError: the load case or the beam is not of this model\n",
     {{2, Store::load_cases, model::kLoadCaseNotDefined}, {3, Store::beams, kBeamNotDefined}},
     Store::point_loads,
     "PointLoad",
     number_name_and({{2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {11}, {12}, {13}, {14, "angle"}}),
     1},
    {"create_point_moment_node",
     "(self, node: Node, load_case: LoadCase, load: float, direction: PointMomentNode.Direction, name: str = None, "
     "c_sys: PointMomentNode.CSys = PointMomentNode.CSys.GLOBAL) -> PointMomentNode",
     "A moment in a node of this model, named \"M\" and its number when it has no name.\n\n"
     ":param load: magnitude of the moment [Nm]\n"
     ":param direction: X, Y or Z\n"
     ":raises ValueError: the node or the load case is not of this model\n",
     {{1, Store::nodes, kNodeNotDefined}, {2, Store::load_cases, model::kLoadCaseNotDefined}},
     Store::point_moments_node,
     "PointMomentNode",
     number_name_and({{1}, {2}, {3}, {4}, {6}}),
     5,
     "M"},
    {"create_line_load",
     "(self, name: str, load_case: LoadCase, beam: Beam, load_type: LineLoad.Type, "
     "distribution: LineLoad.Distribution, load_start: float, load_end: float, direction: LineLoad.Direction, "
     "position_start: float, position_end: float, c_def: LineLoad.CDef, c_sys: LineLoad.CSys, "
     "origin: LineLoad.Origin, ey: float, ez: float) -> LineLoad",
     "A force along a stretch of a beam of this model.\n\n"
     ":param distribution: UNIFORM or TRAPEZOIDAL\n"
     ":param load_start: magnitude at the start point [N]\n"
     ":param load_end: magnitude at the end point [N]\n"
     ":param position_start: position of the start point on the beam [m]\n"
     ":param position_end: position of the end point on the beam [m]\n"
     ":param ey: eccentricity in Y from the beam's centre line [m]\n"
     ":param ez: eccentricity in Z from the beam's centre line [m]\n"
     ":raises ValueError: the load case or the beam is not of this model\n",
     {{2, Store::load_cases, model::kLoadCaseNotDefined}, {3, Store::beams, kBeamNotDefined}},
     Store::line_loads,
     "LineLoad",
     // The load takes its coordinate system right after its direction.
     number_name_and({{2}, {3}, {4}, {5}, {6}, {7}, {8}, {12}, {9}, {10}, {11}, {13}, {14}, {15}}),
     1},
    {"create_line_moment_on_beam",
     "(self, beam: Beam, load_case: LoadCase, m1: float, m2: float = None, *, name: str = None, "
     "direction: LineMomentOnBeam.Direction = None, c_def: LineMomentOnBeam.CDef = None, "
     "position_x1: float = None, position_x2: float = None, origin: LineMomentOnBeam.Origin = None) "
     "-> LineMomentOnBeam",
     "A moment along a stretch of a beam of this model, named \"LM\" and its number when it has no name.\n\n"
     ":param m1: magnitude of the moment at point 1 [Nm/m]\n"
     ":param m2: magnitude at point 2 [Nm/m]; none gives a uniform moment of m1\n"
     ":param direction: X, Y or Z (default Z)\n"
     ":param c_def: ABSOLUTE or RELATIVE (default) positions\n"
     ":param position_x1: position of point 1 along the beam, from origin (default 0.0)\n"
     ":param position_x2: position of point 2 along the beam, from origin (default 1.0)\n"
     ":param origin: FROM_START (default) or FROM_END\n"
     ":raises ValueError: the load case or the beam is not of this model, or ABSOLUTE positions are missing\n",
     {{2, Store::load_cases, model::kLoadCaseNotDefined}, {1, Store::beams, kBeamNotDefined}},
     Store::line_moments_on_beam,
     "LineMomentOnBeam",
     number_name_and({{1}, {2}, {3}, {4}, {6}, {7}, {8}, {9}, {10}}),
     5,
     "LM"},
    {"create_thermal_load",
     "(self, name: str, load_case: LoadCase, beam: Beam, distribution: ThermalLoad.Distribution, delta: float, "
     "left_delta: float, right_delta: float, top_delta: float, bottom_delta: float, position_start: float, "
     "position_end: float, c_def: ThermalLoad.CDef, origin: ThermalLoad.Origin) -> ThermalLoad",
     "A temperature load along a stretch of a beam of this model.\n\n"
     ":param distribution: CONSTANT or LINEAR\n"
     ":param delta: temperature difference of a CONSTANT distribution\n"
     ":param left_delta: temperature difference in the +Y direction\n"
     ":param right_delta: temperature difference in the -Y direction\n"
     ":param top_delta: temperature difference in the +Z direction\n"
     ":param bottom_delta: temperature difference in the -Z direction\n"
     ":raises ValueError: the load case or the beam is not of this model\n",
     {{2, Store::load_cases, model::kLoadCaseNotDefined}, {3, Store::beams, kBeamNotDefined}},
     Store::thermal_loads,
     "ThermalLoad",
     number_name_and({{2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {11}, {12}, {13}}),
     1},
};

}  // namespace

// The order of rows has no bearing on the loads themselves, as no row refers to another. A new
// kind of load needs a row in the table and a store to keep it in, but no change in this function.
void define_model_member_loads(kit::ClassBuilder& model) { model::define_factories(model, kMemberLoadFactories); }

}  // namespace hadrel::external::scia::scia
