// Soil materials: the material record, the model's factory with its 106 soil
// parameters, and the eleven soils a new model starts with.
#include <string>

#include "hadrel/external/dsettlement/model.hpp"

namespace hadrel::external::dsettlement {
namespace {

// One row describes one keyword parameter of create_material. The fields are text because
// create_material_signature pastes them into a Python signature.
struct SoilParameter {
  // The name the caller uses; the key in the document comes from material_key and can differ.
  const char* name;
  const char* type;
  // Written as Python source, such as "1e15", and not as a C++ number.
  const char* default_value;
};

// The further soil parameters of create_material, in the order in which the
// document lists them.
const SoilParameter kSoilParameters[] = {
    {"initial_void_ratio", "float", "0.0"}, {"cohesion", "float", "0.0"}, {"phi", "float", "0.0"},
    {"precon_isotache_type", "int", "0"}, {"precon_koppejan_type", "int", "0"}, {"use_equivalent_age", "int", "0"},
    {"equivalent_age", "float", "0.0"}, {"pc", "float", "0.0"}, {"ocr", "float", "1.0"}, {"pop", "float", "0.0"},
    {"limit_stress", "float", "1.0"}, {"drained", "int", "0"}, {"ap_as_approximation_by_cp_cs", "int", "0"},
    {"cv", "float", "10.0"}, {"permeability_ver", "float", "0.05"}, {"permeability_hor_factor", "float", "1.0"},
    {"storage_type", "int", "0"}, {"permeability_strain_modulus", "float", "1e15"},
    {"use_prob_defaults", "int", "1"},
    {"std_gam_dry", "float", "0.0"}, {"std_gam_wet", "float", "0.0"}, {"std_cv", "float", "0.0"},
    {"std_pc", "float", "0.0"}, {"std_pri_comp_index", "float", "0.0"}, {"std_sec_comp_index", "float", "0.0"},
    {"std_sec_comp_rate", "float", "0.0"}, {"std_ocr", "float", "0.0"}, {"std_permeability_ver", "float", "0.0"},
    {"std_pop", "float", "0.0"}, {"std_permeability_hor_factor", "float", "0.0"},
    {"std_initial_void_ratio", "float", "0.0"}, {"std_permeability_strain_modulus", "float", "0.0"},
    {"std_limit_stress", "float", "0.0"}, {"std_cp", "float", "0.0"}, {"std_cp1", "float", "0.0"},
    {"std_cs", "float", "0.0"}, {"std_cs1", "float", "0.0"}, {"std_ap", "float", "0.0"},
    {"std_asec", "float", "0.0"}, {"std_car", "float", "0.0"}, {"std_ca", "float", "0.0"},
    {"std_r_ratio", "float", "0.0"}, {"std_c_ratio", "float", "0.0"}, {"std_s_ratio", "float", "0.0"},
    {"std_cr_index", "float", "0.0"}, {"std_cc_index", "float", "0.0"}, {"std_csw_index", "float", "0.0"},
    {"dist_gam_dry", "int", "2"}, {"dist_gam_wet", "int", "2"}, {"dist_cv", "int", "2"}, {"dist_pc", "int", "2"},
    {"dist_pri_comp_index", "int", "2"}, {"dist_sec_comp_index", "int", "2"}, {"dist_sec_comp_rate", "int", "2"},
    {"dist_ocr", "int", "2"}, {"dist_permeability_ver", "int", "2"}, {"dist_pop", "int", "2"},
    {"dist_permeability_hor_factor", "int", "2"}, {"dist_initial_void_ratio", "int", "2"},
    {"dist_permeability_strain_modulus", "int", "2"}, {"dist_limit_stress", "int", "2"}, {"dist_cp", "int", "2"},
    {"dist_cp1", "int", "2"}, {"dist_cs", "int", "2"}, {"dist_cs1", "int", "2"}, {"dist_ap", "int", "2"},
    {"dist_asec", "int", "2"}, {"dist_car", "int", "2"}, {"dist_ca", "int", "2"}, {"dist_r_ratio", "int", "2"},
    {"dist_c_ratio", "int", "2"}, {"dist_s_ratio", "int", "2"}, {"dist_cr_index", "int", "2"},
    {"dist_cc_index", "int", "2"}, {"dist_csw_index", "int", "2"},
    {"cor_cp_cp1", "float", "0.0"}, {"cor_cs_cp1", "float", "0.0"}, {"cor_cs1_cp1", "float", "0.0"},
    {"cor_ap_cp1", "float", "0.0"}, {"cor_asec_cp1", "float", "0.0"}, {"cor_cr_index_cc_index", "float", "0.0"},
    {"cor_r_ratio_c_ratio", "float", "0.0"}, {"cor_ca_cc_index_or_c_ratio", "float", "0.0"},
    {"cor_pri_comp_index_sec_comp_index", "float", "0.0"}, {"cor_sec_comp_rate_sec_comp_index", "float", "0.0"},
    {"cp", "float", "1.0"}, {"cp1", "float", "1.0"}, {"cs", "float", "1.0"}, {"cs1", "float", "1.0"},
    {"ap", "float", "1.0"}, {"asec", "float", "1.0"}, {"car", "float", "0.0"}, {"ca", "float", "1.0"},
    {"comp_ratio", "int", "1"}, {"r_ratio", "float", "1.0"}, {"c_ratio", "float", "1.0"},
    {"s_ratio", "float", "0.0"}, {"cr_index", "float", "1.0"}, {"cc_index", "float", "1.0"},
    {"csw_index", "float", "0.0"}, {"pri_comp_index", "float", "0.01"}, {"sec_comp_index", "float", "0.1"},
    {"sec_comp_rate", "float", "0.005"}, {"horizontal_behaviour_type", "int", "2"},
    {"elasticity", "float", "1000.0"}, {"default_elasticity", "int", "1"},
};

// The document's key of a soil parameter: `pop` travels as "pop_".
std::string material_key(const char* parameter) {
  // Making a std::string first lets == compare the text instead of two pointers. The match is on
  // the whole name, so "std_pop" and "dist_pop" keep theirs.
  std::string key(parameter);
  return key == "pop" ? "pop_" : key;
}

// Builds the signature from kSoilParameters, the same table that create_material walks to read its
// arguments. A row added there therefore appears in both places at the same position.
const std::string& create_material_signature() {
  // A function-local static is built once, at the first call, and lives until the program ends.
  // add_material_operations passes on its c_str(), a pointer that would dangle if the string were
  // a temporary.
  static const std::string signature = [] {
    // The bare `*` makes the parameters after it keyword-only, so callers do not depend on the
    // order of the table.
    std::string text = "(self, name: str, gam_dry: float, gam_wet: float, color: Color = None, *";
    // The first row adds ", initial_void_ratio: float = 0.0" to the text.
    for (const SoilParameter& parameter : kSoilParameters)
      text += std::string(", ") + parameter.name + ": " + parameter.type + " = " + parameter.default_value;
    return text + ") -> None";
  }();
  return signature;
}

// A row of the table of starting soils. The colour is held as a plain number and becomes a Color
// in default_materials.
struct DefaultSoil {
  const char* name;
  double gam_dry;
  double gam_wet;
  long color_code;
};

// The 1-D model starts with a column of "Undetermined", so that entry must keep its name. The
// order of the rows becomes the order of the table that default_materials returns.
const DefaultSoil kDefaultSoils[] = {
    {"Dense Sand", 19.0, 21.0, 15728396}, {"Gravel", 18.0, 20.0, 5244889},
    {"Loam", 20.0, 20.0, 13407356},       {"Loose Sand", 17.0, 19.0, 42495},
    {"Medium Clay", 17.0, 17.0, 11141025}, {"Muck", 11.0, 11.0, 4163021},
    {"Peat", 12.0, 12.0, 7077877},        {"Sand", 18.0, 20.0, 851951},
    {"Soft Clay", 14.0, 14.0, 16575398},  {"Stiff Clay", 19.0, 19.0, 2763429},
    {"Undetermined", 0.01, 0.02, 16777215},
};

// Applies to the names given to create_material, whose error text and docstring repeat the number
// 25 and must follow a change.
constexpr std::size_t kMaterialNameLength = 25;

}  // namespace

// Maps each name to a plain tuple and not to a `_Material`: "Gravel" gives (18.0, 20.0, its
// Color). The Color class has to be defined before this is called, because the codes are converted
// here.
py::dict default_materials() {
  py::object from_code = name("Color").attr("from_vuraroru");
  py::dict table;
  for (const DefaultSoil& soil : kDefaultSoils)
    table[py::str(soil.name)] = py::make_tuple(soil.gam_dry, soil.gam_wet, from_code(soil.color_code));
  return table;
}

void define_materials(const kit::Module& module) {
  kit::ClassBuilder(module, "_Material")
      .doc("A soil material of a settlement model; the model keeps it under its name.")
      .method("__init__", "(self, gam_dry: float, gam_wet: float, color: Color = None, **kwargs)",
              [](const kit::Args& args) {
                // `kwargs` gathers the keyword arguments beyond the named ones; through
                // create_material these are the further soil parameters.
                auto [self, gam_dry, gam_wet, color, kwargs] = args.take<5>();
                self.attr("gam_dry") = gam_dry;
                self.attr("gam_wet") = gam_wet;
                // A material drawn without a colour keeps one random colour for good.
                self.attr("_color") = kit::truthy(color) ? py::reinterpret_borrow<py::object>(color)
                                                         : name("Color").attr("random")();
                // Kept as given, without a check of the names. `_serialize` writes these keys
                // unchanged, so they must already be the document's keys, which is why
                // create_material passes them through material_key.
                self.attr("_kwargs") = kwargs;
                return py::object();
              })
      .read_only({"color", "The colour in which the program draws the material.", "(self) -> Color"})
      .method("_serialize", "(self, name: str) -> dict",
              [](const kit::Args& args) {
                // The material does not store its name; the caller passes the key under which the
                // model keeps it.
                auto [self, material_name] = args.take<2>();
                py::dict record = kit::dict({{"name", py::reinterpret_borrow<py::object>(material_name)},
                                             {"color", self.attr("color").attr("vuraroru")},
                                             {"gam_dry", self.attr("gam_dry")},
                                             {"gam_wet", self.attr("gam_wet")}});
                // These entries come last and would replace an earlier one of the same key. None
                // of the table's parameters is called name, color, gam_dry or gam_wet, so a
                // material from create_material keeps all four.
                for (auto [key, value] : py::dict(self.attr("_kwargs"))) record[key] = value;
                return record;
              })
      .build();
}

void add_material_operations(kit::ClassBuilder& model) {
  model
      .method(
          "create_material", create_material_signature().c_str(),
          [](const kit::Args& args) {
            // The arguments are read by position because the parameter list is generated: self is
            // 0, the name 1, the two unit weights 2 and 3, the colour 4, and the soil parameters
            // follow from 5.
            py::handle self = args[0], material_name = args[1];
            py::object materials = self.attr("_materials");
            // A taken name is refused before anything is built, as the assignment at the end would
            // otherwise replace the existing material, including one of the default soils.
            if (materials.contains(material_name))
              model_error("Material with name '" + kit::str(material_name) + "' already exists");
            if (py::len(material_name) > kMaterialNameLength) model_error("Name can be max. 25 characters long");
            py::dict parameters;
            // Travels in the same dict but matches the constructor's own `color` parameter, so it
            // does not end up among the kwargs. A None here leads to the random colour.
            parameters["color"] = args[4];
            // Position 5 is the first row of the table, `initial_void_ratio`. `pop` is the tenth
            // row, so its value is read from position 14 and stored under "pop_". The loop has to
            // visit the rows in the order in which the signature was built.
            std::size_t position = 5;
            for (const SoilParameter& parameter : kSoilParameters)
              parameters[py::str(material_key(parameter.name))] = args[position++];
            // Both unit weights go in by position and the dict is spread into keyword arguments.
            // The material joins the model after its constructor has returned, so an error there
            // adds nothing.
            materials[material_name] = name("_Material")(args[2], args[3], **parameters);
            return py::object();
          },
          "Creates a soil material under `name` (at most 25 characters, unique in the model) with its unit "
          "weights above (`gam_dry`) and below (`gam_wet`) the phreatic level [kN/m3], a `color` (a random "
          "one when none is given) and the program's further soil parameters.\n\n"
          ":raises ModelError: when the name is taken or too long\n")
      .property(
          "materials", [](const kit::Args& args) { return kit::steal(PyDict_Copy(args[0].attr("_materials").ptr())); },
          nullptr,
          "A new mapping of the model's material names to their materials, in creation order.",
          "(self) -> Dict[str, _Material]")
      .method("_serialize_materials", "(self) -> List[dict]", [](const kit::Args& args) {
        // Building a list from the mapping yields a new list of its keys, so sorting it leaves the
        // model's creation order alone.
        py::list names(args[0].attr("_materials"));
        // Sorting makes the output independent of the order of creation. Python compares strings
        // by code point, so capitals come before small letters: "Sand" precedes "clay".
        names.attr("sort")();
        py::object materials = args[0].attr("_materials");
        py::list records;
        for (py::handle material_name : names)
          records.append(materials[material_name].attr("_serialize")(material_name));
        return records;
      });
}

}  // namespace hadrel::external::dsettlement
