// The domain interface: surface domains bounded by lines, the meshing of
// domains and the eccentricity of a domain's mid-surface.
#include <string>

#include "hadrel/external/axisvm/axisvm.hpp"

namespace hadrel::external::axisvm {
namespace {

// Records three kinds of instruction for surface domains: adding one, meshing several and setting
// the eccentricity of one. Each function turns enumeration members into codes and model objects
// into ids, fills a mapping with the keys the worker expects, and passes it to record_function.
// Checks and conversions come before that call, so a refused call leaves the instruction list
// unchanged. Only creation also adds a handle, and its number is right only while each recorded
// "Add" is matched by exactly one kept handle.
py::object create_domain(const kit::Args& args) {
  auto [self, lines, surface_type, thickness, material] = args.take<5>();
  py::int_ zero(0);
  // The zeros differ in type: zero_point gives real zeros, while point_mapping(zero, zero, zero)
  // and the plain zero entries hold integers.
  py::dict surface = kit::dict({{"Thickness", held(thickness)},
                                {"SurfaceType", code(surface_type)},
                                {"RefZId", zero},
                                {"RefXId", zero},
                                {"MaterialId", material.attr("id")},
                                {"ElasticFoundation", zero_point()},
                                {"NonLinearity", point_mapping(zero, zero, zero)},
                                {"Resistance", zero_point()},
                                {"Characteristics", zero}});
  record_function(self, "Add", kit::dict({{"LineIds", ids(lines)}, {"SurfaceAttr", surface}}));
  // next_number counts the handles already held, so it has to run before keep appends the new one:
  // with two domains held, the new domain gets number 3.
  return keep(self, name("Domain")(next_number(self), self));
}

// The switch and the value of one kind of load fitting: the switch is on for
// any given value, the value is sent only when it tests true.
std::pair<py::object, py::object> fitting(py::handle value) {
  // None gives (0, 0.0), 0.5 gives (1, 0.5), and an explicit 0 gives (1, 0.0): switched on, with
  // the value written as a real zero.
  return {py::int_(value.is_none() ? 0 : 1), kit::truthy(value) ? held(value) : py::float_(0.0)};
}

py::object generate_mesh(const kit::Args& args) {
  auto [self, domains, mesh_geometry, mesh_size, mesh_type, point, line, surface, quality] = args.take<9>();
  py::int_ lowest(1), highest(6);
  // Compared as Python objects, hence the py::int_ bounds. Both ends are allowed, so 1 and 6 pass
  // while 0 and 7 raise ModelError; a value that Python cannot order against an integer, such as
  // None, raises TypeError.
  if (quality < lowest || quality > highest) model_error("'quad_mesh_quality' must be in range 1-6");
  auto [point_on, point_value] = fitting(point);
  auto [line_on, line_value] = fitting(line);
  auto [surface_on, surface_value] = fitting(surface);
  // Every key is written on every call; a fitting that is off still sends its switch as 0 and its
  // value as 0.0.
  py::dict parameters = kit::dict({{"MeshSize", held(mesh_size)},
                                   {"MeshType", code(mesh_type)},
                                   {"IsFitToPointLoad", point_on},
                                   {"FitToPointLoadValue", point_value},
                                   {"IsFitToLineLoad", line_on},
                                   {"FitToLineLoadValue", line_value},
                                   {"IsFitToSurfaceLoad", surface_on},
                                   {"FitToSurfaceLoadValue", surface_value},
                                   {"MeshGeometryType", code(mesh_geometry)},
                                   {"QuadMeshQuality", held(quality)}});
  // All the domains share one instruction and one set of parameters. An empty list is recorded
  // too, with no ids in it.
  record_function(self, "GenerateMeshOnSelectedDomains",
                  kit::dict({{"MeshParameters", parameters}, {"DomainIds", ids(domains)}}));
  return py::object();
}

// The arguments that each eccentricity type needs, in the order they are checked.
struct Needs {
  const char* type;
  // An initializer_list only points at its elements. They live as long as the constant table below
  // because its rows are initialized in place; a row assigned later from a braced list would be
  // left pointing at a destroyed array.
  std::initializer_list<int> arguments;  // positions among ecc_1, ecc_2, ecc_3, p1, p2, p3
};

// Used only for messages. The order must match the positions in the table below and the array of
// arguments in set_eccentricity, or an error would name the wrong argument.
constexpr const char* kEccentricityArguments[] = {"ecc_1", "ecc_2", "ecc_3", "p1", "p2", "p3"};

// The order inside a row decides which missing argument is reported. TWO_WAY repeats the ONE_WAY
// checks first, so with both ecc_3 and p2 missing the message names p2 (position 4 comes before
// 2).
const Needs kEccentricityNeeds[] = {
    {"CONSTANT", {0}},
    {"ONE_WAY", {0, 1, 3, 4}},
    {"TWO_WAY", {0, 1, 3, 4, 2, 5}},
};

py::object set_eccentricity(const kit::Args& args) {
  auto [self, domain, type, ecc_1, ecc_2, ecc_3, p1, p2, p3] = args.take<9>();
  // The points follow the three eccentricities, so position 3 is p1 and position 5 is p3.
  const py::handle given[] = {ecc_1, ecc_2, ecc_3, p1, p2, p3};
  py::object types = name("Domain").attr("EccentricityType");
  for (const Needs& needs : kEccentricityNeeds) {
    // A type that matches no row has no required arguments and goes straight on to be written.
    if (!type.equal(types.attr(needs.type))) continue;
    // The test is for None, not for truth, so ecc_1 = 0.0 counts as set.
    for (int argument : needs.arguments)
      if (given[argument].is_none())
        model_error(std::string("'") + kEccentricityArguments[argument] +
                    "' must be set for eccentricity_type = " + kit::str(type.attr("name")));
  }
  // Arguments left out become zero, and ones the type does not need are still written when given.
  // CONSTANT with only ecc_1 = 0.1 sends exc1 = 0.1, exc2 = exc3 = 0.0 and three points at the
  // origin.
  auto eccentricity = [](py::handle value) { return kit::truthy(value) ? held(value) : py::float_(0.0); };
  // None or an empty tuple becomes the origin, but a tuple that is too short, such as (1, 2),
  // raises IndexError before anything is recorded.
  auto point = [](py::handle value) { return kit::truthy(value) ? point_mapping(value) : zero_point(); };
  py::dict written = kit::dict({{"ExcentricityType", code(type)},
                                {"exc1", eccentricity(ecc_1)},
                                {"exc2", eccentricity(ecc_2)},
                                {"exc3", eccentricity(ecc_3)},
                                {"P1", point(p1)},
                                {"P2", point(p2)},
                                {"P3", point(p3)},
                                {"GroupID", py::int_(0)}});
  // The domain is referred to by its number alone; its handle is not changed, and a second call
  // adds another instruction instead of replacing the first.
  record_function(self, "SetExcentricity", kit::dict({{"Index", domain.attr("id")}, {"DomainExcentricity", written}}));
  return py::object();
}

}  // namespace

void define_domain_interface(const kit::Module& module) {
  // object_interface returns an unfinished builder that already has the list behaviour, and
  // build() at the end completes the class. The documentation macros are string literals that join
  // the text before them, so no comma may stand in front of them.
  object_interface(module, "DomainInterface", "Domain", "domains")
      .method("create",
              "(self, lines: List[Line], *, surface_type: Domain.SurfaceType, thickness: float, "
              "material: Material) -> Domain",
              create_domain,
              "Creates a domain.\n\n"
              ":param lines: the lines that bound the domain; they must form a closed loop\n"
              ":param surface_type: finite element surface type\n"
              ":param thickness: thickness [m] of the surface\n"
              ":param material: material of the surface\n")
      .method("generate_mesh_on_domains",
              "(self, domains: List[Domain], mesh_geometry: Domain.MeshGeometry, mesh_size: float, *, "
              "mesh_type: Domain.MeshType = Domain.MeshType.UNIFORM, fit_to_point_loads: float = None, "
              "fit_to_line_loads: float = None, fit_to_surface_loads: float = None, "
              "quad_mesh_quality: int = 2) -> None",
              generate_mesh,
              "Generates the finite-element mesh on the given domains.\n\n"
              ":param domains: the domains to generate the mesh on\n"
              HADREL_AXISVM_MESH_DOC)
      .method("set_eccentricity",
              "(self, domain: Domain, eccentricity_type: Domain.EccentricityType, *, ecc_1: float = None, "
              "ecc_2: float = None, ecc_3: float = None, p1: Tuple[float, float, float] = None, "
              "p2: Tuple[float, float, float] = None, p3: Tuple[float, float, float] = None) -> None",
              set_eccentricity,
              "Sets the eccentricity of a domain's mid-surface.\n\n"
              ":param domain: the domain whose eccentricity is set\n"
              HADREL_AXISVM_ECCENTRICITY_DOC)
      .build();
}

}  // namespace hadrel::external::axisvm
