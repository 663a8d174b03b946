// What the model attaches to its planes: along a plane edge or an internal
// edge a hinge, a line support, a line force or a line moment; over a whole
// plane a bedding on a subsoil, a surface load or a temperature load.
#include "hadrel/external/scia/scia/scia.hpp"

namespace hadrel::external::scia::scia {
namespace {

using model::Factory;
using model::number_name_and;
using model::Reference;

// Describes in one table the methods that attach hinges, supports and loads to planes, with no
// creation code of its own. The rows fall into two groups: four take an edge, given as a plane
// with an edge number or as an internal edge, and three take a whole plane. Loads also refer to a
// load case, and a surface support to a subsoil, so those objects have to be in the model first.
// The help text that the edge rows share is held in two macros, which are undefined again once the
// table is complete.
#define HADREL_SCIA_EDGE_DOC                                                                                      \
  ":param edge: (plane, n) for edge n of a plane of this model, between its corner nodes n and n + 1, or an "   \
  "internal edge of this model\n"
// Closes the help text of the same four edge rows. With the defaults, RELATIVE from 0.0 to 1.0, an
// attachment covers the full edge. On an edge of 8 m, RELATIVE positions 0.25 and 0.75 from the
// start cover the stretch from 2 m to 6 m; the same stretch with ABSOLUTE is given as 2 and 6.
#define HADREL_SCIA_POSITIONS_DOC                                                                                 \
  ":param c_def: ABSOLUTE (positions in m) or RELATIVE (default, positions from 0 to 1)\n"                       \
  ":param position_x1: start along the edge (default 0.0)\n"                                                     \
  ":param position_x2: end along the edge (default 1.0)\n"                                                       \
  ":param origin: FROM_START (default) or FROM_END\n"

// Used by the four load rows: line force, line moment, surface load and thermal surface load. The
// frame's loads take their text from model::kLoadCaseNotDefined instead, so a change of wording
// here does not reach them.
constexpr const char* kLoadCaseMissing = "Load case not defined in current model";

// Positions count from self at 0, and the constructor's list can differ from the signature. In
// create_line_load_on_plane the edge is 1, p1 and p2 are 2 and 3, the load case 4 and the name 6;
// the list starts 1, 4, 2, 3, so the constructor gets the load case before the two values, and it
// leaves out 6 because the name is provided for by number_name_and. create_line_moment_on_plane
// moves its load case in the same way. Putting either list in rising order would pass p1 or m1 as
// the load case.
const Factory kPlaneAttachmentFactories[] = {
    {"create_hinge_on_plane",
     "(self, edge: Union[Tuple[Plane, int], InternalEdge], *, name: str = None, ux: HingeOnPlane.Freedom = None, "
     "stiffness_ux: float = None, uy: HingeOnPlane.Freedom = None, stiffness_uy: float = None, "
     "uz: HingeOnPlane.Freedom = None, stiffness_uz: float = None, fix: HingeOnPlane.Freedom = None, "
     "stiffness_fix: float = None, c_def: HingeOnPlane.CDef = None, position_x1: float = None, "
     "position_x2: float = None, origin: HingeOnPlane.Origin = None) -> HingeOnPlane",
     "A hinge along a plane edge, named \"L\" and its number when it has no name.\n\n" HADREL_SCIA_EDGE_DOC
     ":param ux: FREE, RIGID (default) or FLEXIBLE; likewise uy, uz; fix defaults to FREE\n"
     ":param stiffness_ux: [N/m2], used with FLEXIBLE; likewise uy, uz (default 0.0)\n"
     ":param stiffness_fix: [Nm/m/rad], used with FLEXIBLE (default 0.0)\n" HADREL_SCIA_POSITIONS_DOC,
     {{1, Store::planes, nullptr, Reference::PlaneEdge}},
     Store::hinges_on_plane,
     "HingeOnPlane",
     number_name_and({{1}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {11}, {12}, {13}, {14}}),
     2,
     "L"},
    {"create_line_support_on_plane",
     "(self, edge: Union[Tuple[Plane, int], InternalEdge], *, name: str = None, x: LineSupportSurface.Freedom = None, "
     "stiffness_x: float = None, y: LineSupportSurface.Freedom = None, stiffness_y: float = None, "
     "z: LineSupportSurface.Freedom = None, stiffness_z: float = None, rx: LineSupportSurface.Freedom = None, "
     "stiffness_rx: float = None, ry: LineSupportSurface.Freedom = None, stiffness_ry: float = None, "
     "rz: LineSupportSurface.Freedom = None, stiffness_rz: float = None, c_sys: LineSupportSurface.CSys = None, "
     "c_def: LineSupportSurface.CDef = None, position_x1: float = None, position_x2: float = None, "
     "origin: LineSupportSurface.Origin = None) -> LineSupportSurface",
     "A line support along a plane edge, named \"Sle\" and its number when it has no name.\n\n" HADREL_SCIA_EDGE_DOC
     ":param x: freedom of the translation (default FREE); likewise y, z and the rotations rx, ry, rz\n"
     ":param stiffness_x: [N/m2], used with a flexible freedom; likewise y, z\n"
     ":param stiffness_rx: [Nm/m/rad], used with a flexible freedom; likewise ry, rz\n"
     ":param c_sys: GLOBAL (default) or LOCAL\n" HADREL_SCIA_POSITIONS_DOC,
     {{1, Store::planes, nullptr, Reference::PlaneEdge}},
     Store::line_supports_surface,
     "LineSupportSurface",
     number_name_and({{1}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {11}, {12}, {13}, {14}, {15}, {16}, {17}, {18},
                      {19}}),
     2,
     "Sle"},
    {"create_line_load_on_plane",
     "(self, edge: Union[Tuple[Plane, int], InternalEdge], p1: float, p2: float = None, *, load_case: LoadCase, "
     "direction: LineForceSurface.Direction = None, name: str = None, location: LineForceSurface.Location = None, "
     "c_sys: LineForceSurface.CSys = None, c_def: LineForceSurface.CDef = None, position_x1: float = None, "
     "position_x2: float = None, origin: LineForceSurface.Origin = None) -> LineForceSurface",
     "A line force along a plane edge, named \"LFS\" and its number when it has no name.\n\n" HADREL_SCIA_EDGE_DOC
     ":param p1: the load at position 1 [N/m]\n"
     ":param p2: the load at position 2 [N/m] (default: a uniform load of p1)\n"
     ":param load_case: a load case of this model\n"
     ":param direction: X, Y or Z (default)\n"
     ":param location: LENGTH (default) or PROJECTION\n"
     ":param c_sys: GLOBAL or LOCAL (default)\n" HADREL_SCIA_POSITIONS_DOC,
     {{4, Store::load_cases, kLoadCaseMissing}, {1, Store::planes, nullptr, Reference::PlaneEdge}},
     Store::line_force_surface_list,
     "LineForceSurface",
     number_name_and({{1}, {4}, {2}, {3}, {5}, {7}, {8}, {9}, {10}, {11}, {12}}),
     6,
     "LFS"},
    {"create_line_moment_on_plane",
     "(self, edge: Union[Tuple[Plane, int], InternalEdge], m1: float, m2: float = None, *, load_case: LoadCase, "
     "name: str = None, direction: LineMomentOnPlane.Direction = None, c_def: LineMomentOnPlane.CDef = None, "
     "position_x1: float = None, position_x2: float = None, origin: LineMomentOnPlane.Origin = None) "
     "-> LineMomentOnPlane",
     "A line moment along a plane edge, named \"LMS\" and its number when it has no name.\n\n" HADREL_SCIA_EDGE_DOC
     ":param m1: the moment at position 1 [Nm/m]\n"
     ":param m2: the moment at position 2 [Nm/m] (default: a uniform moment of m1)\n"
     ":param load_case: a load case of this model\n"
     ":param direction: X, Y or Z (default)\n" HADREL_SCIA_POSITIONS_DOC,
     {{4, Store::load_cases, kLoadCaseMissing}, {1, Store::planes, nullptr, Reference::PlaneEdge}},
     Store::line_moments_on_plane,
     "LineMomentOnPlane",
     number_name_and({{1}, {4}, {2}, {3}, {6}, {7}, {8}, {9}, {10}}),
     5,
     "LMS"},
    {"create_surface_support", "(self, plane: Plane, subsoil: Subsoil, *, name: str = None) -> SurfaceSupportSurface",
     "A plane of this model bedded on a subsoil of this model, named \"SS\" and its number when it has no name.",
     {{1, Store::planes, "Plane not defined in current model"},
      {2, Store::subsoils, "Subsoil not defined in current model"}},
     Store::surface_supports,
     "SurfaceSupportSurface",
     number_name_and({{1}, {2}}),
     3,
     "SS"},
    {"create_surface_load",
     "(self, name: str, load_case: LoadCase, plane: Plane, direction: SurfaceLoad.Direction, "
     "load_type: SurfaceLoad.Type, load_value: float, c_sys: SurfaceLoad.CSys, location: SurfaceLoad.Location) "
     "-> SurfaceLoad",
     "A load over a plane of this model in a load case of this model.\n\n"
     ":param direction: X, Y or Z\n"
     ":param load_type: FORCE or SELF_WEIGHT\n"
     ":param load_value: magnitude of the load\n"
     ":param c_sys: GLOBAL or LOCAL\n"
     ":param location: LENGTH or PROJECTION\n",
     {{2, Store::load_cases, kLoadCaseMissing}, {3, Store::planes, "Plane not defined in current model"}},
     Store::surface_loads,
     "SurfaceLoad",
     number_name_and({{2}, {3}, {4}, {5}, {6}, {7}, {8}}),
     1},
    {"create_thermal_surface_load",
     "(self, name: str, load_case: LoadCase, plane: Plane, delta: float = None, top_delta: float = None, "
     "bottom_delta: float = None) -> ThermalSurfaceLoad",
     "A temperature load over a plane of this model in a load case of this model: constant with `delta`, else "
     "linear from `top_delta` to `bottom_delta`.\n\n"
     ":param delta: temperature difference of a constant distribution\n"
     ":param top_delta: temperature difference in the +Z direction\n"
     ":param bottom_delta: temperature difference in the -Z direction\n",
     {{2, Store::load_cases, kLoadCaseMissing}, {3, Store::planes, "Plane not defined in current model"}},
     Store::thermal_surface_loads,
     "ThermalSurfaceLoad",
     number_name_and({{2}, {3}, {4}, {5}, {6}}),
     1},
};

#undef HADREL_SCIA_EDGE_DOC
#undef HADREL_SCIA_POSITIONS_DOC

}  // namespace

// Needs the table only; the macros are gone by this point, and their text already forms part of
// the rows' literals.
void define_model_plane_attachments(kit::ClassBuilder& model) {
  model::define_factories(model, kPlaneAttachmentFactories);
}

}  // namespace hadrel::external::scia::scia
