// The material and cross-section interfaces: concrete after its Eurocode
// parameters or a catalogue material, and rectangular and circular sections,
// each kind under names unique within its interface.
#include <initializer_list>
#include <utility>

#include "hadrel/external/axisvm/axisvm.hpp"

namespace hadrel::external::axisvm {
namespace {

// `value` unless it is None, else `fallback`.
py::handle or_else(py::handle value, py::handle fallback) { return value.is_none() ? fallback : value; }

// Gathers the parameters into one AxisVM instruction and returns a handle that knows only its
// number and name. The elastic and thermal values live in the recorded instruction, so changing a
// field here has no effect on the handle.
py::object concrete_eurocode(const kit::Args& args) {
  // The bindings follow the order of the signature string in define_material_interface, self
  // first: nine directional values, five scalars, then the code and the name, which makes 17. A
  // parameter added or moved there must be added or moved here too, or values slide silently into
  // the wrong keys.
  auto [self, e_x, e_y, e_z, nu_x, nu_y, nu_z, alpha_x, alpha_y, alpha_z, rho, f_ck, gamma_c, alpha_cc, phi_t,
        material_code, given_name] = args.take<17>();
  // The number is taken once and used twice, for settling the name and for the handle, so both
  // refer to the same material.
  py::int_ number = next_number(self);
  // The name has to be settled before recording, because the instruction and the handle must carry
  // the same one.
  py::object material_name = unique_name(self, given_name, number, "Material");
  // This is a truth test, not a None test: both None and an empty string end up as an empty
  // string, so the instruction holds a string here even when no code was given.
  py::object design_name = kit::truthy(material_code) ? held(material_code)
                                                      : py::object(py::str(""));
  // Each y and z value falls back to its own x value separately. With e_x = 3.0e7, e_y omitted and
  // e_z = 2.5e7, the block holds Ex = 3.0e7, Ey = 3.0e7 and Ez = 2.5e7. The fallback looks for
  // None, so an explicit zero survives: nu_x = 0.2 with nu_y = 0.0 writes Nuy = 0.0.
  record_function(self, "AddConcrete_EuroCode",
                  kit::dict({{"NationalDesignName", py::str("")},
                             {"MaterialDesignName", design_name},
                             {"Name", material_name},
                             {"FillColour", py::int_(0)},
                             {"ContourColour", py::int_(0)},
                             {"Ex", held(e_x)},
                             {"Ey", held(or_else(e_y, e_x))},
                             {"Ez", held(or_else(e_z, e_x))},
                             {"Nux", held(nu_x)},
                             {"Nuy", held(or_else(nu_y, nu_x))},
                             {"Nuz", held(or_else(nu_z, nu_x))},
                             {"Alfax", held(alpha_x)},
                             {"Alfay", held(or_else(alpha_y, alpha_x))},
                             {"Alfaz", held(or_else(alpha_z, alpha_x))},
                             {"Rho", held(rho)},
                             {"Fck", held(f_ck)},
                             {"GammaC", held(gamma_c)},
                             {"Alfacc", held(alpha_cc)},
                             {"Fit", held(phi_t)}}));
  // The handle is kept after the instruction is recorded, so an exception while recording leaves
  // no handle without its instruction.
  return keep(self, name("Material")(number, material_name));
}

// A cross-section: its name settled, its instruction recorded with "Name"
// followed by `shape`, its handle kept.
py::object cross_section(py::handle self, py::handle given_name, const char* function,
                         std::initializer_list<std::pair<const char*, py::object>> shape) {
  // As for concrete, one number serves both the automatic name and the handle.
  py::int_ number = next_number(self);
  py::object section_name = unique_name(self, given_name, number, "Cross-section");
  // "Name" goes in first and the shape entries follow in the caller's order. A rectangle of 0.3 by
  // 0.5 gives Name, b = 0.3, h = 0.5, Process; a circle of 0.4 gives Name, d = 0.4.
  py::dict written = kit::dict({{"Name", section_name}});
  // Entries are assigned by key, so a shape that brought its own "Name" would replace the settled
  // one and part the instruction from the handle. Shape keys must stay distinct from it.
  for (const auto& [key, value] : shape) written[key] = value;
  record_function(self, function, written);
  // The handle carries the settled name rather than the given one, which may be None.
  return keep(self, name("CrossSection")(number, section_name));
}

}  // namespace

// The signature strings set the order in which the bodies receive their arguments; keyword-only
// parameters take their slots in that same order.
void define_material_interface(const kit::Module& module) {
  object_interface(module, "MaterialInterface", "Material", "materials")
      .method("create_concrete_eurocode",
              "(self, *, e_x: float, e_y: float = None, e_z: float = None, nu_x: float, nu_y: float = None, "
              "nu_z: float = None, alpha_x: float = 0.0, alpha_y: float = None, alpha_z: float = None, "
              "rho: float, f_ck: float, gamma_c: float, alpha_cc: float, phi_t: float = 0.0, "
              "material_code: str = None, name: str = None) -> Material",
              concrete_eurocode,
              "Creates a concrete material from its Eurocode parameters.\n\n"
              ":param e_x: Young's modulus of elasticity [kN/m2] in the local x direction (e_y, e_z default to "
              "e_x)\n"
              ":param nu_x: Poisson's ratio [-] in the local x direction, 0 to 0.5 (nu_y, nu_z default to nu_x)\n"
              ":param alpha_x: thermal expansion coefficient [1/C] in the local x direction (alpha_y, alpha_z "
              "default to alpha_x)\n"
              ":param rho: density [kg/m3]\n"
              ":param f_ck: characteristic compressive cylinder strength [kN/m2] at 28 days\n"
              ":param gamma_c: safety factor [-]\n"
              ":param alpha_cc: concrete strength-reduction factor for sustained loading [-]\n"
              ":param phi_t: creeping factor [-]\n"
              ":param material_code: material code name, as AxisVM shows it (automatic when not given)\n"
              ":param name: material name, as AxisVM shows it (automatic when not given)\n")
      .method("add_from_catalog", "(self, name: str, national_design_code: Material.DesignCode) -> Material",
              [](const kit::Args& args) {
                // The slots follow the signature, name before design code, although the
                // instruction lists them the other way round.
                auto [self, material_name, design_code] = args.take<3>();
                // The name is written as given instead of passing through unique_name, because it
                // selects an entry of the catalogue and an altered name would select another or
                // none.
                record_function(self, "AddFromCatalog",
                                kit::dict({{"NationalDesignCode", code(design_code)},
                                           {"MaterialName", held(material_name)}}));
                // No name has to be generated here, so the number is first needed for the handle
                // and is taken only after the instruction is recorded.
                return keep(self, name("Material")(next_number(self), material_name));
              },
              "Adds a material from the catalogue of a national design code.\n\n"
              ":param name: name of a material in the catalogue of the given national design code\n"
              ":param national_design_code: the national design code whose catalogue holds the material\n")
      .build();
}

void define_cross_section_interface(const kit::Module& module) {
  object_interface(module, "CrossSectionInterface", "CrossSection", "cross_sections")
      .method("create_rectangular",
              "(self, width: float, height: float, *, process: CrossSection.Process = CrossSection.Process.OTHER, "
              "name: str = None) -> CrossSection",
              [](const kit::Args& args) {
                // The process comes before the name in the signature, so it is unpacked fourth;
                // cross_section is given the name apart from the shape.
                auto [self, width, height, process, section_name] = args.take<5>();
                // The dimensions are written as given, but the process is an enum member and must
                // be turned into its code before it can stand in an instruction.
                return cross_section(self, section_name, "AddRectangular",
                                     {{"b", held(width)},
                                      {"h", held(height)},
                                      {"Process", code(process)}});
              },
              "Creates a rectangular cross-section.\n\n"
              ":param width: width [m]\n"
              ":param height: height [m]\n"
              ":param process: manufacturing process\n"
              ":param name: name of the cross-section; must be unique (automatic when not given)\n")
      .method("create_circular", "(self, diameter: float, *, name: str = None) -> CrossSection",
              [](const kit::Args& args) {
                // When the name is omitted, None is passed on and cross_section leaves the choice
                // to unique_name.
                auto [self, diameter, section_name] = args.take<3>();
                return cross_section(self, section_name, "AddCircle",
                                     {{"d", held(diameter)}});
              },
              "Creates a circular cross-section.\n\n"
              ":param diameter: diameter [m]\n"
              ":param name: name of the cross-section; must be unique (automatic when not given)\n")
      .build();
}

}  // namespace hadrel::external::axisvm
