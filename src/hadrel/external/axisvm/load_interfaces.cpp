// The load interfaces: named load cases, loads of four kinds numbered in one
// sequence, and named load combinations that weigh load cases with factors.
#include "hadrel/external/axisvm/axisvm.hpp"

namespace hadrel::external::axisvm {
namespace {

// Goes through Python's own indexing, so tuples, lists and other sequences all work. A sequence
// that is too short raises its own index error, which passes through to the caller.
py::object item(py::handle sequence, int index) { return sequence[py::int_(index)]; }

// Settles number and name first, then records the call, then keeps the handle. A name that is
// already taken is refused before either list has changed.
py::object create_load_case(const kit::Args& args) {
  auto [self, given_name] = args.take<2>();
  // The number is the count of handles kept so far plus one, so it must be taken before `keep`
  // appends the new one. With two load cases present the next is number 3, and without a given
  // name it is called "3".
  py::int_ number = next_number(self);
  py::object case_name = unique_name(self, given_name, number, "Load case");
  py::object standard = name("LoadCase").attr("_Type").attr("STANDARD");
  record_function(self, "Add", kit::dict({{"Name", case_name}, {"LoadCaseType", code(standard)}}));
  // Appending the handle right after its call was recorded keeps its number equal to its one-based
  // position in the interface.
  return keep(self, name("LoadCase")(number, case_name));
}

// Follows the same order as create_load_case: number, unique name, record, keep. Names are
// compared within this interface, so a combination may carry the name of a load case.
py::object create_load_combination(const kit::Args& args) {
  auto [self, combination_type, load_case_factors, given_name] = args.take<4>();
  py::int_ number = next_number(self);
  py::object combination_name = unique_name(self, given_name, number, "Load combination");
  // Parallel lists: the factor at a position belongs to the load case id at the same position. The
  // mapping {case 1: 1.35, case 2: 1.5} gives the factors [1.35, 1.5] and the ids [1, 2].
  py::list factors, load_case_ids;
  // Follows the mapping's own order. An empty mapping is not refused and records two empty lists.
  for (py::handle pair : load_case_factors.attr("items")()) {
    auto [load_case, factor] = kit::unpack_pair(pair);
    factors.append(factor);
    load_case_ids.append(load_case.attr("id"));
  }
  record_function(self, "Add",
                  kit::dict({{"Name", combination_name},
                             {"CombinationType", code(combination_type)},
                             {"Factors", factors},
                             {"LoadCaseIds", load_case_ids}}));
  return keep(self, name("LoadCombination")(number, combination_name));
}

// Records `function` with `arguments` and keeps the next load.
py::object load(py::handle self, const char* function, const py::dict& arguments) {
  // Recorded first, so that a failure here leaves no handle behind for a load that has no
  // instruction.
  record_function(self, function, arguments);
  // The number is taken here for all kinds of load alike: after one domain load and one beam
  // self-weight, the next load is number 3 whatever its kind.
  return keep(self, name("Load")(next_number(self)));
}

// The keys of the three magnitudes and of the three points of a linear load.
constexpr const char* kLinearLoadKeys[4][3] = {
    {"P1", "P2", "P3"}, {"x1", "y1", "z1"}, {"x2", "y2", "z2"}, {"x3", "y3", "z3"}};

// Collects the whole load into one dict before recording, so a wrong component or a point with too
// few coordinates leaves the interface unchanged.
py::object create_domain_linear(const kit::Args& args) {
  auto [self, load_case, domain, magnitudes, component, point_1, point_2, point_3, distribution_type,
        load_on_hole] = args.take<10>();
  py::object axes = name("Load").attr("Axis");
  // Load.Axis also has the members XX, YY and ZZ, which a distributed load on a domain does not
  // accept, so membership of the enumeration alone is not enough.
  if (!component.equal(axes.attr("X")) && !component.equal(axes.attr("Y")) && !component.equal(axes.attr("Z")))
    model_error("'component' must be one of (X, Y, Z)");
  py::object linear = name("Load").attr("_LoadDistributionType").attr("LINEAR");
  py::dict data = kit::dict({{"LoadCaseId", load_case.attr("id")},
                             {"DomainId", domain.attr("id")},
                             {"DistributionType", code(distribution_type)},
                             {"LoadDistributionType", code(linear)},
                             {"Component", code(component)}});
  // Must stay in the order of the rows of kLinearLoadKeys: magnitudes first, then the three
  // points.
  const py::handle triples[] = {magnitudes, point_1, point_2, point_3};
  // `t` picks the triple and its row of keys, `i` the item within both: t = 2 and i = 1 stores
  // point_2[1] under "y2". Items beyond the third are ignored.
  for (int t = 0; t < 4; ++t)
    for (int i = 0; i < 3; ++i) data[kLinearLoadKeys[t][i]] = item(triples[t], i);
  // The flag is inverted: `load_on_hole` False is written as 1 and True as 0. Any Python value is
  // accepted and judged by its truth.
  data["WindowLoad"] = py::int_(kit::truthy(load_on_hole) ? 0 : 1);
  return load(self, "AddDomainLinear", kit::dict({{"Data", data}}));
}

// A self-weight load of the object after the load case: its number under
// `key`, then the load case's.
kit::Body self_weight(const char* function, const char* key) {
  // The lambda keeps the two pointers, not the text, so both arguments must outlive the method;
  // the string literals passed below do.
  return [function, key](const kit::Args& args) {
    auto [self, load_case, loaded] = args.take<3>();
    // `loaded` is a domain or a member, and only its id is read. For a member that is the number
    // of its line, hence the key "LineId". These arguments are written flat, without the "Data"
    // level of the other two loads.
    return load(self, function, kit::dict({{key, loaded.attr("id")}, {"LoadCaseId", load_case.attr("id")}}));
  };
}

// Unlike the linear load, it has one magnitude for each direction instead of one direction for
// three magnitudes, so no component has to be checked.
py::object create_domain_constant(const kit::Args& args) {
  auto [self, load_case, domain, magnitudes, distribution_type, system] = args.take<6>();
  // A load of (0, 0, -5) becomes qx 0, qy 0 and qz -5. With the default options both
  // "DistributionType" and "SystemGLR" are 0, the codes of SURFACE and GLOBAL.
  py::dict data = kit::dict({{"LoadCaseId", load_case.attr("id")},
                             {"DomainId", domain.attr("id")},
                             {"qx", item(magnitudes, 0)},
                             {"qy", item(magnitudes, 1)},
                             {"qz", item(magnitudes, 2)},
                             {"DistributionType", code(distribution_type)},
                             {"SystemGLR", code(system)}});
  return load(self, "AddDomainConstant", kit::dict({{"Data", data}}));
}

}  // namespace

// object_interface supplies the container methods and the base class for each of the three; only
// the creating methods are added here, and `build` closes each chain.
void define_load_interfaces(const kit::Module& module) {
  object_interface(module, "LoadCaseInterface", "LoadCase", "load_cases")
      .method("create", "(self, name: str = None) -> LoadCase", create_load_case,
              "Creates a load case.\n\n:param name: name of the load case; must be unique (automatic when not "
              "given)\n")
      .build();

  // The parameters must keep the order in which the creating functions unpack them: ten values for
  // the linear load, six for the constant one, `self` included. The two self-weight methods share
  // one body and differ in the recorded call and the key of the loaded object.
  object_interface(module, "LoadInterface", "Load", "loads")
      .method("create_domain_linear",
              "(self, load_case: LoadCase, domain: Domain, load: Tuple[float, float, float], *, "
              "component: Load.Axis, point_1: Tuple[float, float, float], point_2: Tuple[float, float, float], "
              "point_3: Tuple[float, float, float], "
              "distribution_type: Load.DistributionType = Load.DistributionType.GLOBAL, "
              "load_on_hole: bool = False) -> Load",
              create_domain_linear,
              "Creates a linearly varying distributed load on a domain.\n\n"
              ":param load_case: the load case of the load\n"
              ":param domain: the loaded domain\n"
              ":param load: magnitudes [kN] at point_1, point_2 and point_3\n"
              ":param component: direction of the load (X, Y or Z only)\n"
              ":param point_1: (x, y, z) position [m] of the first magnitude (likewise point_2, point_3)\n"
              ":param distribution_type: how the load is distributed\n"
              ":param load_on_hole: False: the load disappears over holes of the domain\n")
      .method("create_domain_constant",
              "(self, load_case: LoadCase, domain: Domain, load: Tuple[float, float, float], *, "
              "distribution_type: Load.SurfaceDistributionType = Load.SurfaceDistributionType.SURFACE, "
              "system: Load.System = Load.System.GLOBAL) -> Load",
              create_domain_constant,
              "Creates a constant distributed load on a domain.\n\n"
              ":param load_case: the load case of the load\n"
              ":param domain: the loaded domain\n"
              ":param load: magnitude (x, y, z) [kN]\n"
              ":param distribution_type: how the load is distributed\n"
              ":param system: coordinate system of the load\n")
      .method("create_domain_self_weight", "(self, load_case: LoadCase, domain: Domain) -> Load",
              self_weight("AddDomainSelfWeight", "DomainId"), "Creates the self-weight load of a domain.")
      .method("create_beam_self_weight", "(self, load_case: LoadCase, member: Member) -> Load",
              self_weight("AddBeamSelfWeight", "LineId"), "Creates the self-weight load of a beam member.")
      .build();

  // The keys of `load_case_factors` are the handles themselves, not names or numbers; their ids
  // are read when the combination is created.
  object_interface(module, "LoadCombinationInterface", "LoadCombination", "load_combinations")
      .method("create",
              "(self, combination_type: LoadCombination.Type, load_case_factors: Dict[LoadCase, float], *, "
              "name: str = None) -> LoadCombination",
              create_load_combination,
              "Creates a load combination.\n\n"
              ":param combination_type: type of the combination\n"
              ":param load_case_factors: the factor of each load case\n"
              ":param name: name of the load combination; must be unique (automatic when not given)\n")
      .build();
}

}  // namespace hadrel::external::axisvm
