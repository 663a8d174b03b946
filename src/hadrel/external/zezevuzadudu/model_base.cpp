// The base of the pile models: the model-wide settings, four registries of
// named elements (materials, profiles, pile types, piles) with the program's
// limits, the model's document and its input file, which the platform's
// template job makes of that document.
#include "hadrel/external/template_input.hpp"
#include "hadrel/external/zezevuzadudu/zezevuzadudu.hpp"

namespace hadrel::external::zezevuzadudu {
namespace {

const kit::ModuleName kSorted("builtins", "sorted");

// These limits are repeated as digits in the messages raised below, so a changed limit needs its
// message changed as well.
constexpr std::size_t kMaxMaterialName = 25;
constexpr std::size_t kMaxProfiles = 350;
constexpr std::size_t kMaxPileName = 10;
constexpr std::size_t kMaxPiles = 200;

// The attributes that hold a model's named elements. base_init gives each model new dictionaries
// under these names, and the functions below find them by the same text.
constexpr const char* kRegistries[] = {"_materials", "_profiles", "_pile_types", "_piles"};

// Stores the settings as given, without checking them, and then sets up the registries. The
// default materials must come last, since creating them already looks names up in _materials and
// writes to it.
py::object base_init(const kit::Args& args) {
  auto [self, construction_sequence, calculation_options, excavation_level, reduction_cone_resistance,
        create_default_materials] = args.take<6>();
  self.attr("_construction_sequence") = construction_sequence;
  self.attr("_calculation_options") = calculation_options;
  self.attr("_excavation_level") = excavation_level;
  self.attr("_reduction_cone_resistance") = reduction_cone_resistance;
  for (const char* registry : kRegistries) self.attr(registry) = py::dict();
  // Called through the object, so a derived model that overrides the method gets its own version.
  // The default version reads _default_materials, which therefore has to work before the
  // constructor of the derived class has finished.
  if (kit::truthy(create_default_materials)) self.attr("_create_default_materials")();
  return py::object();
}

// Gives the model's own dictionary and not a copy, which is what lets register_element write
// through it. The attribute has to stay a real dict: pybind11 would turn another mapping into a
// new dict, and writes to that would be lost.
py::dict registry(py::handle self, const char* registry_name) { return self.attr(registry_name); }

// Names are compared exactly as dictionary keys, so "Sand" and "sand" are two different elements.
bool registered(py::handle self, const char* registry_name, py::handle element_name) {
  return registry(self, registry_name).contains(element_name);
}

// A name is registered once: "<what> with name '<name>' already exists".
void refuse_taken(py::handle self, const char* registry_name, const char* what, py::handle element_name) {
  if (registered(self, registry_name, element_name))
    raise_model_error(std::string(what) + " with name '" + kit::str(element_name) + "' already exists");
}

// Replaces an element of the same name without a word, so the callers run refuse_taken first. The
// registry holds the object itself: a later change to it shows in the next document.
void register_element(py::handle self, const char* registry_name, py::handle element_name, py::handle element) {
  registry(self, registry_name)[element_name] = element;
}

// Both checks come before the registration, so a refused material leaves the model as it was. A
// name of 25 characters passes and one of 26 raises.
py::object base_create_material(const kit::Args& args) {  // (self, name, material)
  auto [self, material_name, material] = args.take<3>();
  refuse_taken(self, "_materials", "Material", material_name);
  if (py::len(material_name) > kMaxMaterialName)
    raise_model_error("Name of material can be max. 25 characters long");
  register_element(self, "_materials", material_name, material);
  return py::object();
}

// Turns each row of _default_materials into a _Material and registers it. A row holds, in order:
// name, soil type, dry and wet unit weight, phi, cohesion, cu, cc, ca, e0 and colour.
py::object base_create_default_materials(py::handle self) {
  py::object material = name("_Material");
  for (py::handle row : self.attr("_default_materials")) {
    py::tuple values = kit::unpack(row, 11);
    // The soil type and the weights go by position, the rest by keyword, because the order of a
    // row is not that of the constructor: e0 is at index 9 but comes first among the keywords
    // there. Parameters a row does not hold, such as diameter_d50, keep the defaults of _Material.
    py::object made = material(values[1], values[2], values[3], py::arg("phi") = values[4],
                               py::arg("cohesion") = values[5], py::arg("e0") = values[9],
                               py::arg("cu") = values[6], py::arg("cc") = values[7], py::arg("ca") = values[8],
                               py::arg("color") = values[10]);
    // Goes through the model's own method, so default names meet the same checks as a user's: a
    // name that occurs in two rows raises at the second.
    self.attr("_create_material")(values[0], made);
  }
  return py::object();
}

// Checks the number of profiles, then the name, then each layer, and registers only when all of
// that holds. The materials therefore have to be created before the profiles that use them.
py::object base_create_profile(const kit::Args& args) {  // (self, name, profile)
  auto [self, profile_name, profile] = args.take<3>();
  std::size_t profiles = py::len(registry(self, "_profiles"));
  // The count is taken before the new profile is added, hence "at least": with 349 registered one
  // more is accepted, with 350 it is refused.
  if (profiles >= kMaxProfiles)
    raise_model_error("Maximum number of profiles is 350 (currently: " + std::to_string(profiles) + ")");
  refuse_taken(self, "_profiles", "Profile", profile_name);
  // Raised before the layer is looked at, so the message counts from 1: an unknown material in the
  // top entry is reported as layer 1.
  std::size_t number = 0;
  for (py::handle layer : profile.attr("layers")) {
    ++number;
    py::object material = layer.attr("_material");
    // A layer holds the name of its material and not the material itself, so this lookup is what
    // ties the two together. A profile without layers passes.
    if (!registered(self, "_materials", material))
      raise_model_error("Material with name '" + kit::str(material) + "' does not exist (layer " +
                        std::to_string(number) + ").");
  }
  register_element(self, "_profiles", profile_name, profile);
  return py::object();
}

// Only the name is checked, and only for being taken; unlike profiles and piles, pile types have
// no limit on their number here.
py::object base_create_pile_type(const kit::Args& args) {  // (self, name, pile_type)
  auto [self, type_name, pile_type] = args.take<3>();
  refuse_taken(self, "_pile_types", "Pile type", type_name);
  register_element(self, "_pile_types", type_name, pile_type);
  return py::object();
}

// The checks run in the order name taken, name length, number of piles, and the first that fails
// is the one reported. In a full model a repeated name is thus called taken, and only a new one
// meets the limit of 200.
py::object base_create_pile(const kit::Args& args) {  // (self, name, pile)
  auto [self, pile_name, pile] = args.take<3>();
  refuse_taken(self, "_piles", "Pile", pile_name);
  if (py::len(pile_name) > kMaxPileName) raise_model_error("Name of pile can be max. 10 characters long");
  if (py::len(registry(self, "_piles")) >= kMaxPiles) raise_model_error("Maximum number of piles reached (200)");
  register_element(self, "_piles", pile_name, pile);
  return py::object();
}

// Reports the first gap only, in the order profiles, pile types, piles. Missing materials are not
// reported here; _create_profile has already refused layers that name an unknown one.
py::object validate_model(py::handle self) {
  if (py::len(registry(self, "_profiles")) == 0)
    raise_model_error("Invalid model: create or import at least 1 profile.");
  if (py::len(registry(self, "_pile_types")) == 0) raise_model_error("Invalid model: create at least 1 pile type.");
  if (py::len(registry(self, "_piles")) == 0) raise_model_error("Invalid model: create at least 1 pile.");
  return py::object();
}

// ---- The model's document ------------------------------------------------------------------

// A distance to the excavation selects the Begemann reduction; none, the safe one.
py::object cone_resistance_reduction_type(py::handle self) {
  py::object distance = self.attr("_reduction_cone_resistance");
  // The type of the setting decides and not its size: None gives SAFE, 0 and 2.5 both give
  // BEGEMANN, and a value that is neither None nor a number, such as a list, gives MANUAL.
  const char* member = distance.is_none()                                           ? "SAFE"
                       : PyLong_Check(distance.ptr()) || PyFloat_Check(distance.ptr()) ? "BEGEMANN"
                                                                                      : "MANUAL";
  return name("_ReductionConeResistance").attr(member);
}

// Writes a mapping, so serialize takes no name: the name is the key. The other registries become
// lists through serialize_named, where each element receives its name and writes it itself.
py::object serialize_materials(py::handle self) {
  py::dict soils;
  for (const auto& [material_name, material] : kit::held_items(registry(self, "_materials")))
    soils[material_name] = material.attr("serialize")();
  return std::move(soils);
}

// [element.serialize(name) for name, element in registry]
py::object serialize_named(py::handle self, const char* registry_name) {
  py::list written;
  for (const auto& [element_name, element] : kit::held_items(registry(self, registry_name)))
    written.append(element.attr("serialize")(element_name));
  return std::move(written);
}

// Collects the settings and the four registries into one new dictionary. The parts are fetched
// through methods and properties of the object, so a derived model can replace one of them without
// rewriting the whole.
py::object serialize_model(py::handle self) {
  py::dict written;
  written["construction_sequence"] = self.attr("_construction_sequence").attr("value");
  written["calculation_options"] = self.attr("_calculation_options").attr("_serialize")();
  written["excavation_level"] = self.attr("_excavation_level");
  written["cone_resistance_reduction_type"] = self.attr("_cone_resistance_reduction_type").attr("value");
  py::object distance = self.attr("_reduction_cone_resistance");
  // None is written as 0, and so is a distance of 0. The two stay apart through
  // cone_resistance_reduction_type, which is SAFE for the first and BEGEMANN for the second.
  written["reduction_cone_resistance"] = distance.is_none() ? py::object(py::int_(0)) : distance;
  // Code-point order: the program lists its soils so, upper case before lower case.
  written["soil_names"] = kSorted.get()(registry(self, "_materials"));
  written["soils"] = self.attr("_serialize_materials")();
  written["profiles"] = self.attr("_serialize_profiles")();
  written["pile_types"] = self.attr("_serialize_pile_types")();
  written["piles"] = self.attr("_serialize_piles")();
  return std::move(written);
}

py::object generate_input(py::handle self, py::handle metadata) {
  py::object header = kit::truthy(metadata) ? py::reinterpret_borrow<py::object>(metadata) : name("Metadata")();
  // The header is added to a shallow copy, so a derived _serialize that returns a dictionary it
  // keeps does not find "metadata" in it afterwards. Nested values are still shared with the
  // original.
  py::dict document = kit::steal(PyDict_Copy(py::object(self.attr("_serialize")()).ptr()));
  document["metadata"] = header.attr("_serialize")();
  return std::move(document);
}

// Validates first, so that an incomplete model raises before its document is built or handed to
// the template job. Both steps go through the object, which lets derived models extend them.
py::object generate_input_file(const kit::Args& args) {  // (self, metadata, as_file)
  auto [self, metadata, as_file] = args.take<3>();
  self.attr("_validate")();
  py::object document = self.attr("_generate_input")(metadata);
  // Built on the first call and then shared by all models, so it must not hold anything that
  // belongs to a single one.
  static const template_input::TemplateJob job{kModuleName, "fillzezevuzadudutemplate/v2/jobs/"};
  return template_input::input_file_by_links(job, document, kit::truthy(as_file));
}


}  // namespace

void define_model_base(const kit::Module& module) {
  auto abstract = [](const kit::Args&) { return py::object(); };
  // Makes a property reader that calls the named writer on the object at each access. The document
  // is therefore built anew every time, and an override in a derived class is used. The pointer is
  // captured by value; it points to a string literal, so it stays valid after this function
  // returns.
  auto serialized = [](const char* writer) {
    return [writer](const kit::Args& args) { return py::object(args[0].attr(writer)()); };
  };
  // A derived model has to define both _default_materials and _serialize before it can be
  // instantiated. The abstract _serialize still has a full body, serialize_model, which an
  // override can call through super() and add to.
  kit::ClassBuilder(module, "_Model")
      .abc()
      .doc("The base of the pile models: the model's settings and its named materials, profiles, pile types "
           "and piles, held within the program's limits.")
      .method("__init__",
              "(self, construction_sequence: ConstructionSequence, calculation_options: _CalculationOptions, "
              "excavation_level: float, reduction_cone_resistance: float = None, *, "
              "create_default_materials: bool = True)",
              base_init)
      .property("materials", serialized("_serialize_materials"), nullptr,
                "The materials' documents by name, in a new mapping.", "(self) -> dict")
      .property("profiles", serialized("_serialize_profiles"), nullptr, "The profiles' documents, in a new list.",
                "(self) -> list")
      .property("pile_types", serialized("_serialize_pile_types"), nullptr,
                "The pile types' documents, in a new list.", "(self) -> list")
      .property("piles", serialized("_serialize_piles"), nullptr, "The piles' documents, in a new list.",
                "(self) -> list")
      .abstract_property("_default_materials", abstract, "The rows of the model's default materials.",
                         "(self) -> List[tuple]")
      .property(
          "_cone_resistance_reduction_type",
          [](const kit::Args& args) { return cone_resistance_reduction_type(args[0]); }, nullptr,
          "How the cone resistance is reduced for the excavation.", "(self) -> _ReductionConeResistance")
      .method("generate_input_file", "(self, metadata: Metadata = None, *, as_file: bool = False)",
              generate_input_file,
              "The model's input file, made by the platform: a BytesIO, or a File when `as_file` is set.\n\n"
              ":raises ModelError: when the model is incomplete or holds a number that is not finite\n")
      .method("_generate_input", "(self, metadata: Metadata = None) -> dict",
              [](const kit::Args& args) { return generate_input(args[0], args[1]); },
              "The model's document, with `metadata` or the default header last.")
      .method("_validate", "(self) -> None", [](const kit::Args& args) { return validate_model(args[0]); },
              ":raises ModelError: when the model has no profile, pile type or pile\n")
      .method("_create_material", "(self, name: str, material: _Material) -> None", base_create_material)
      .method("_create_default_materials", "(self) -> None",
              [](const kit::Args& args) { return base_create_default_materials(args[0]); })
      .method("_create_profile", "(self, name: str, profile: _Profile) -> None", base_create_profile)
      .static_method("_cpt_from_gef_data",
                     "(gef_data: GEFData, manual_ground_level: float = None, *, cpt_rule: CPTRule = CPTRule.NEN, "
                     "min_layer_thickness: float = 0.1) -> Tuple[str, _CPT]",
                     cpt_from_gef_data,
                     "The name of the parsed CPT and its record; levels come in mm, friction ratios as "
                     "fractions.\n\n:raises ModelError: when no ground level is given or found\n")
      .method("_create_pile_type", "(self, name: str, pile_type: _PileType) -> None", base_create_pile_type)
      .method("_create_pile", "(self, name: str, pile: _Pile) -> None", base_create_pile)
      .abstract_method("_serialize", "(self) -> dict", [](const kit::Args& args) { return serialize_model(args[0]); },
                       "The model's document without its metadata.")
      .method("_serialize_materials", "(self) -> dict",
              [](const kit::Args& args) { return serialize_materials(args[0]); })
      .method("_serialize_profiles", "(self) -> list",
              [](const kit::Args& args) { return serialize_named(args[0], "_profiles"); })
      .method("_serialize_pile_types", "(self) -> list",
              [](const kit::Args& args) { return serialize_named(args[0], "_pile_types"); })
      .method("_serialize_piles", "(self) -> list",
              [](const kit::Args& args) { return serialize_named(args[0], "_piles"); })
      .build();
}

}  // namespace hadrel::external::zezevuzadudu
