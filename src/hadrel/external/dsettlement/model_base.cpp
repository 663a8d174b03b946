// _Model: what the 1-D and the 2-D settlement models share: the calculation
// settings, the registries of materials, verticals, loads and calculation
// times, the checks of the finished model, the common part of its document
// and the input file that the platform makes of that document.
#include <string>

#include "hadrel/external/dsettlement/model.hpp"
#include "hadrel/external/template_input.hpp"

namespace hadrel::external::dsettlement {
namespace {

// Only generate_input_file uses this job; settings, checks and the document are all handled
// without it.
const template_input::TemplateJob kFillSettlementTemplate{kModuleName, "filldsettlementtemplate/v1/jobs/"};

// The settings that the constructor stores unchanged, by position in its signature.
struct ModelSetting {
  // Counted in the argument list with self at 0, so it has to follow kModelInitSignature.
  std::size_t position;
  const char* attribute;
};

// Positions 3, 4 and 18 are left out on purpose: the default materials, the strain type and the
// drain each need a decision, which init_model takes itself. A parameter inserted into the
// signature shifts all numbers after it. The attribute names matter too, since serialize_model
// finds several of them by putting an underscore before the document key.
const ModelSetting kStoredSettings[] = {
    {1, "_calculation_model"},
    {2, "_consolidation_model"},
    {5, "_reliability_analysis"},
    {6, "_fit_for_settlement_plate"},
    {7, "_horizontal_displacements"},
    {8, "_limits"},
    {9, "_water_unit_weight"},
    {10, "_verticals_discretization"},
    {11, "_verticals_z_coordinate"},
    {12, "_maintain_profile"},
    {13, "_profile_time"},
    {14, "_profile_unit_weight_above_phreatic_level"},
    {15, "_profile_unit_weight_below_phreatic_level"},
    {16, "_end_of_settlement_calculation"},
    {17, "_stress_distribution_loads"},
};

// Stores the plain settings, settles the strain type, checks the ranges, chooses the drain and
// creates the registries, then fills in the default materials if they are wanted. The checks come
// after the first assignments, so a constructor that raises leaves a partly filled object behind.
py::object init_model(const kit::Args& args) {
  py::handle self = args[0], calculation_model = args[1], verticals_discretization = args[10],
             profile_time = args[13], end = args[16], vertical_drain = args[18];
  for (const ModelSetting& setting : kStoredSettings) py::setattr(self, setting.attribute, args[setting.position]);
  // The calculation model fixes the strain type, but for NEN-Koppejan.
  py::object models = name("CalculationModel");
  // A table keyed by calculation model: natural_strain counts for NEN_KOPPEJAN only. With
  // NEN_BJERRUM and natural_strain=True the model still stores False, which is later written as
  // "Linear".
  py::dict strain;
  strain[models.attr("NEN_BJERRUM")] = py::bool_(false);
  strain[models.attr("ISOTACHE")] = py::bool_(true);
  strain[models.attr("NEN_KOPPEJAN")] = args[4];
  // The lookup uses Python's own hashing and equality, so the key is the enumeration member itself
  // and not its value.
  self.attr("_natural_strain") = kit::steal(PyObject_GetItem(strain.ptr(), calculation_model.ptr()));
  if (!between(verticals_discretization, py::int_(5), py::int_(500)))
    model_error("verticals_discretization must be between 5 and 500");
  // Both conditions matter: with the default end of 10000, a profile_time of 20000 lies within the
  // fixed range but is refused by the second test.
  if (!between(profile_time, py::int_(0), py::int_(100000)) ||
      !compares(profile_time, Py_LE, end))
    model_error("profile_time must be between 0 and 100000 and <= end_of_settlement_calculation");
  // The flag is kept apart from the drain because a drain object is stored in either case;
  // validate_model goes by the flag, while serialize_model writes both.
  const bool has_drain = !vertical_drain.is_none();
  self.attr("_has_vertical_drains") = py::bool_(has_drain);
  // Models made without a drain all refer to the one object held by the class. Changing that
  // object in place would change it for each of them.
  self.attr("_vertical_drain") = has_drain ? py::reinterpret_borrow<py::object>(vertical_drain)
                                           : py::object(self.attr("_DEFAULT_VERTICAL_DRAIN"));
  // The registries have to exist before the default materials are created below. Materials and
  // loads are kept in dictionaries, verticals and times in lists.
  self.attr("_materials") = py::dict();
  self.attr("_verticals") = py::list();
  self.attr("_non_uniform_loads") = py::dict();
  self.attr("_other_loads") = py::dict();
  self.attr("_calculation_times") = py::list();
  if (kit::truthy(args[3])) {
    // Called through self, so the defaults take the same route as a material added by the user.
    py::object create_material = self.attr("create_material");
    for (const auto& [soil, row] : kit::held_items(self.attr("_DEFAULT_MATERIALS"))) {
      // Each row must hold exactly three values; the third is the colour and is passed by keyword.
      py::tuple values = kit::unpack(row, 3);
      create_material(soil, values[0], values[1], py::arg("color") = values[2]);
    }
  }
  return py::object();
}

// Replaces the whole list of times. Everything is checked before the assignment at the end, so a
// refused call leaves the earlier times in place, and a call without times clears them.
py::object set_calculation_times(const kit::Args& args) {
  auto [self, times] = args.take<2>();
  // A set drops equal values, so a shorter set means a repeat. Python compares numbers by value:
  // 10 and 10.0 give a set of one against a length of two and are refused.
  if (py::len(kit::steal(PySet_New(times.ptr()))) != py::len(times)) model_error("All times must be unique");
  // The limit is the end of the calculation as stored by the constructor, and it is also quoted in
  // the message.
  py::object end = self.attr("_end_of_settlement_calculation");
  for (py::handle time : times)
    if (!between(time, py::int_(0), end))
      model_error("All times must be >= 0 and <= end of settlement calculation (" + kit::str(end) + ")");
  // The times are copied into a new list in the order given; they are not sorted.
  self.attr("_calculation_times") = kit::steal(PySequence_List(times.ptr()));
  return py::object();
}

// Writes the part of the document that both kinds of model have in common. A subclass calls it and
// adds its own keys, as Model2D does with its geometry.
py::object serialize_model(const kit::Args& args) {
  py::handle self = args[0];
  // The two model choices are enumeration members, so their values are written instead of the
  // members.
  py::dict written = kit::dict({
      {"calculation_model", self.attr("_calculation_model").attr("value")},
      {"consolidation_model", self.attr("_consolidation_model").attr("value")},
      {"strain_type", py::str(kit::truthy(self.attr("_natural_strain")) ? "Natural" : "Linear")},
  });
  // Each key is the attribute name without its underscore: "profile_time" is read from
  // _profile_time. Renaming such an attribute in the constructor therefore breaks this loop at run
  // time, not when compiling.
  for (const char* setting : {"maintain_profile", "profile_time", "profile_unit_weight_above_phreatic_level",
                              "profile_unit_weight_below_phreatic_level", "end_of_settlement_calculation",
                              "verticals_discretization", "verticals_z_coordinate", "stress_distribution_loads",
                              "has_vertical_drains"})
    written[setting] = self.attr((std::string("_") + setting).c_str());
  // These parts are reached through self, so that a subclass may override any of them.
  written["soils"] = self.attr("_serialize_materials")();
  written["verticals"] = self.attr("_serialize_verticals")();
  written["non_uniform_loads"] = self.attr("_serialize_non_uniform_loads")();
  written["other_loads"] = self.attr("_serialize_other_loads")();
  // The stored list itself goes into the document, not a copy. A later set_calculation_times puts
  // a new list on the model and so leaves a document made earlier unchanged.
  written["residual_times"] = self.attr("_calculation_times");
  // A drain is written even for a model made without one; has_vertical_drains in the same document
  // tells the two cases apart.
  written["vertical_drain"] = self.attr("_vertical_drain").attr("_serialize")();
  return written;
}

// Checks the drain of a model that has one against the model's width and levels.
py::object validate_model(const kit::Args& args) {
  py::handle self = args[0];
  // Returning here also avoids reading the level properties, which in Model2D raise an error while
  // there are no layers.
  if (!kit::truthy(self.attr("_has_vertical_drains"))) return py::object();
  py::object drain = self.attr("_vertical_drain");
  py::tuple limits = kit::unpack(self.attr("_limits"), 2);
  // With limits (0, 100) and a range_to of 120 the model is refused. When both ends lie outside,
  // the message names range_to, as it is tested first.
  for (const char* field : {"range_to", "range_from"}) {
    py::object value = drain.attr(field);
    if (!between(value, limits[0], limits[1]))
      model_error(std::string("Vertical drains '") + field + "' (" + kit::str(value) + ") must be between model limits (" +
                  kit::str(limits[0]) + " - " + kit::str(limits[1]) + ")");
  }
  // The subclass supplies both levels. In Model2D the lower one is the highest point of the bottom
  // boundary: if that boundary runs from -10 to -8, the limit is -8 and a bottom_position of -9 is
  // refused.
  py::object lowest = self.attr("_min_vertical_drains");
  py::object highest = self.attr("_max_vertical_drains");
  for (const char* field : {"bottom_position", "position_drain"}) {
    py::object value = drain.attr(field);
    // A position left at None is not set for this drain and has nothing to compare.
    if (value.is_none()) continue;
    if (!between(value, lowest, highest))
      model_error(std::string("Vertical drains '") + field + "' (" + kit::str(value) +
                  ") must be between top and bottom limits (" + kit::str(lowest) + " - " + kit::str(highest) + ")");
  }
  return py::object();
}

// Makes the complete document: first the model's own part, then the metadata, then the dissipation
// setting.
py::object generate_input(const kit::Args& args) {
  auto [self, metadata, dissipation_calculation] = args.take<3>();
  // Validation comes before serialization, so an incomplete model raises its own message before
  // any of the document is built.
  self.attr("_validate")();
  py::dict document;
  // The keys are copied into a fresh dictionary, so the additions below do not reach the one that
  // _serialize returned.
  document.attr("update")(self.attr("_serialize")());
  py::object chosen = metadata.is_none() ? name("Metadata")() : py::reinterpret_borrow<py::object>(metadata);
  // Metadata is written after the model, so its value would win if both used the same key.
  for (auto [key, value] : py::dict(chosen.attr("_serialize")())) document[key] = value;
  // A chosen vertical is represented by its x alone; without one the key is still present and
  // holds None.
  document["dissipation_calculation"] =
      dissipation_calculation.is_none() ? py::none() : py::object(dissipation_calculation.attr("x"));
  return document;
}

// The entries of a registry of named loads, each written for its name.
py::list serialize_named(py::handle registry) {
  // An entry does not know its own name here: the registry key is passed to its _serialize.
  py::list written;
  for (const auto& [entry_name, entry] : kit::held_items(registry))
    written.append(entry.attr("_serialize")(entry_name));
  return written;
}

// The positions used in init_model and kStoredSettings count along this string, from self at 0 to
// vertical_drain at 18. Model2D passes its keyword settings by name, so renaming one here also
// breaks its constructor.
constexpr char kModelInitSignature[] =
    "(self, calculation_model: CalculationModel, consolidation_model: ConsolidationModel, "
    "create_default_materials: bool = True, *, natural_strain: bool = False, reliability_analysis: bool = False, "
    "fit_for_settlement_plate: bool = False, horizontal_displacements: bool = False, "
    "limits: Tuple[float, float] = (0.0, 100.0), water_unit_weight: float = 9.81, "
    "verticals_discretization: int = 100, verticals_z_coordinate: float = 0.0, maintain_profile: bool = False, "
    "profile_time: int = 0, profile_unit_weight_above_phreatic_level: float = 10.0, "
    "profile_unit_weight_below_phreatic_level: float = 10.0, end_of_settlement_calculation: int = 10000, "
    "stress_distribution_loads: bool = False, vertical_drain: VerticalDrain = None) -> None";

// The drain of a model made without one: recorded, but never checked against the model.
py::object default_vertical_drain() {
  // These names are looked up while the class is being defined, so the enumerations and
  // VerticalDrain must already be in the module.
  py::object types = name("DrainType");
  return name("VerticalDrain")(types.attr("STRIP"), 0.0, 100.0, 0.0, 1.0, 0.1, 0.003,
                               py::arg("grid") = name("DrainGrid").attr("TRIANGULAR"),
                               py::arg("start_of_drainage") = 0.0, py::arg("phreatic_level_in_drain") = 0.0);
}

}  // namespace

// Declares _Model as an abstract class whose constructor and _serialize nevertheless have working
// bodies: a subclass must override them and can call them for the shared part. The default
// materials and drain are made once, at loading, and belong to the class. The `verticals` property
// returns a copy, so appending to it adds nothing to the model, although the verticals in it are
// the model's own.
void define_model_base(const kit::Module& module) {
  kit::ClassBuilder model(module, "_Model");
  model.abc()
      .doc("The base of the settlement models: their settings, materials, verticals, loads and calculation "
           "times, and the input file made of them.")
      .attr("_DEFAULT_MATERIALS", default_materials())
      .attr("_DEFAULT_VERTICAL_DRAIN", default_vertical_drain())
      .abstract_method("__init__", kModelInitSignature, init_model)
      .abstract_method("_serialize", "(self) -> dict", serialize_model)
      .abstract_property("_min_vertical_drains", [](const kit::Args&) { return py::object(); },
                         "The lowest level at which vertical drains may lie [m].", "(self) -> float")
      .abstract_property("_max_vertical_drains", [](const kit::Args&) { return py::object(); },
                         "The highest level at which vertical drains may lie [m].", "(self) -> float")
      .property(
          "verticals", [](const kit::Args& args) { return kit::steal(PySequence_List(args[0].attr("_verticals").ptr())); },
          nullptr,
          "A new list of the model's verticals.", "(self) -> List[_Vertical]");
  add_material_operations(model);
  add_uniform_load_operations(model);
  model
      .method("set_calculation_times", "(self, *time: int) -> None", set_calculation_times,
              "Sets the times [days] at which results are wanted, replacing earlier ones; each unique and "
              "between 0 and the end of the settlement calculation.\n\n"
              ":raises ModelError: when a time repeats or lies outside that range\n")
      .method("_validate", "(self) -> None", validate_model)
      .method("_serialize_verticals", "(self) -> List[dict]",
              [](const kit::Args& args) {
                // The verticals are written in the order of the model's list, each by its own
                // _serialize.
                py::list written;
                for (py::handle vertical : args[0].attr("_verticals")) written.append(vertical.attr("_serialize")());
                return written;
              })
      .method("_serialize_non_uniform_loads", "(self) -> List[dict]",
              [](const kit::Args& args) { return serialize_named(args[0].attr("_non_uniform_loads")); })
      .method("_serialize_other_loads", "(self) -> List[dict]",
              [](const kit::Args& args) { return serialize_named(args[0].attr("_other_loads")); })
      .method("_generate_input", "(self, metadata: Metadata = None, dissipation_calculation: _Vertical = None) -> dict",
              generate_input)
      .method(
          "generate_input_file",
          "(self, metadata: Metadata = None, *, dissipation_calculation: _Vertical = None, as_file: bool = False) "
          "-> Union[BytesIO, File]",
          [](const kit::Args& args) {
            auto [self, metadata, dissipation_calculation, as_file] = args.take<4>();
            // Validation happens inside this call, so a model that fails its checks raises before
            // the platform is asked for anything.
            py::object document = self.attr("_generate_input")(metadata, dissipation_calculation);
            return template_input::input_file_by_json(kFillSettlementTemplate, document, kit::truthy(as_file));
          },
          "The input file of the model, made by the platform from the validated model, its `metadata` (the "
          "placeholders when none is given) and the vertical chosen for a dissipation calculation: a BytesIO of "
          "its text, or a File with `as_file`.\n\n"
          ":raises ModelError: when the model is not complete or holds a number that is not finite\n"
          ":raises Exception: when the platform cannot make the input file of the model\n")
      .build();
}

}  // namespace hadrel::external::dsettlement
