// The model's shared definitions: layers, updates of the template's concrete
// materials, non-linear functions, subsoils, orthotropy and selections.
#include "hadrel/external/scia/scia/scia.hpp"

namespace hadrel::external::scia::scia {
namespace {

using model::Factory;
using model::number_name_and;
using model::Reference;

// Gives the Python model class its methods for shared definitions by two routes. Table rows
// describe the methods that need no more than reference checks and a constructor call, while
// hand-written functions serve layers, concrete updates and selections, which first need a name
// test, a test of an enum member or a list of entries. Both routes lead to a store of the model:
// the hand-written ones build the object first and hand it to model::keep last, so an error on the
// way leaves nothing kept. A number comes from the target store, except for a concrete update,
// which carries the id that the caller gives.
const Factory kMaterialFactories[] = {
    {"create_nonlinear_function",
     "(self, name: str, function_type: NonLinearFunction.Type, positive_end: NonLinearFunction.Support, "
     "negative_end: NonLinearFunction.Support, impulse: List[Tuple[float, float]]) -> NonLinearFunction",
     "A non-linear function.\n\n"
     ":param function_type: TRANSLATION, ROTATION or NONLINEAR_SUBSOIL\n"
     ":param positive_end: type of support at the positive end: RIGID, FREE or FLEXIBLE\n"
     ":param negative_end: type of support at the negative end: RIGID, FREE or FLEXIBLE\n"
     ":param impulse: (x, y) pairs: [m, N] for TRANSLATION, [rad, Nm] for ROTATION, [m, Pa] for "
     "NONLINEAR_SUBSOIL\n",
     {},
     Store::nonlinear_functions,
     "NonLinearFunction",
     number_name_and({{2}, {3}, {4}, {5}}),
     1},
    {"create_subsoil",
     "(self, name: str, *, stiffness: float, c1x: float = None, c1y: float = None, c1z: Subsoil.C1z = None, "
     "nonlinear_function: NonLinearFunction = None, c2x: float = None, c2y: float = None, is_drained: bool = None, "
     "water_air_in_clay_subgrade: bool = None, specific_weight: float = None, fi: float = None, "
     "sigma_oc: float = None, c: float = None, cu: float = None) -> Subsoil",
     "A subsoil. A setting left out keeps the value that the template job gives it.\n\n"
     ":param stiffness: stiffness c1z [N/m3]\n"
     ":param c1x: stiffness [N/m3] (default 50000000)\n"
     ":param c1y: stiffness [N/m3] (default 50000000)\n"
     ":param c1z: FLEXIBLE (default) or NONLINEAR_FUNCTION\n"
     ":param nonlinear_function: non-linear function of this model, with c1z NONLINEAR_FUNCTION\n"
     ":param c2x: stiffness [N/m]\n"
     ":param c2y: stiffness [N/m]\n"
     ":param is_drained: true drained, false undrained (default)\n"
     ":param water_air_in_clay_subgrade: (default false)\n"
     ":param specific_weight: [kg/m3] (default 0.0)\n"
     ":param fi: fi' [deg] (default 0.0)\n"
     ":param sigma_oc: [Pa] (default 0.0)\n"
     ":param c: c' [Pa] (default 0.0)\n"
     ":param cu: [Pa] (default 0.0)\n"
     ":raises ValueError: the non-linear function is not of this model\n",
     {{6, Store::nonlinear_functions, "Non-linear function not defined in current model", Reference::Given}},
     Store::subsoils,
     "Subsoil",
     number_name_and({{2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {11}, {12}, {13}, {14}, {15}}),
     1},
    {"create_orthotropy",
     "(self, name: str, material: Material, thickness: float, D11: float = None, D22: float = None, "
     "D12: float = None, D33: float = None, D44: float = None, D55: float = None, d11: float = None, "
     "d22: float = None, d12: float = None, d33: float = None, kxy: float = None, kyx: float = None) -> Orthotropy",
     "An orthotropy type.\n\n"
     ":param material: material of the .esa template\n"
     ":param thickness: thickness of the plate or wall [m]\n"
     ":param D11, D22, D12, D33: plate stiffness matrix [Nm]\n"
     ":param D44, D55: plate stiffness matrix [N/m]\n"
     ":param d11, d22, d12, d33: membrane stiffness matrix [N/m]\n"
     ":param kxy, kyx: stiffness coefficients [N/m]\n",
     {},
     Store::orthotropy_objects,
     "Orthotropy",
     number_name_and({{2}, {3}, {4}, {5}, {6}, {7}, {8}, {9}, {10}, {11}, {12}, {13}, {14}, {15}}),
     1},
};

// The number is drawn first because an unnamed layer takes it into its name; the finished name is
// tested next, and the layer is built and kept last.
py::object create_layer(const kit::Args& args) {
  auto [self, name, comment, structural_model_only, current_used_activity] = args.take<5>();
  py::int_ number = model::next_number(self, Store::layers);
  py::object layer_name = model::name_or_default(name, "Layer", number);
  // The test covers a generated name as well, so a call without a name can be refused: if the next
  // number is 3 and a layer already bears the name made from "Layer" and 3, the call raises.
  // Membership in _layers is asked with a name, so that container has to answer for names, not for
  // layer objects.
  if (self.attr("_layers").contains(layer_name))
    kit::raise(PyExc_ValueError, "Layer '" + kit::str(layer_name) + "' already exists in current model.");
  return model::keep(self, Store::layers,
                     model::object_class("Layer")(number, layer_name, comment, structural_model_only,
                                                  current_used_activity));
}

// A concrete update whose part is neither kind would be written under neither
// key of the document and so be lost without a word: it is refused instead.
py::object update_concrete_material(const kit::Args& args) {
  // Positions follow the signature registered below: 1 is object_id, 2 name, 3 part, 4 to 12 the
  // optional properties and 13 fck.
  py::handle self = args[0], part = args[3];
  py::object concrete = model::object_class("Concrete");
  py::object parts = concrete.attr("ECPart");
  // This is Python equality, so None, which equals neither member, is refused before anything is
  // built.
  if (!part.equal(parts.attr("GENERAL")) && !part.equal(parts.attr("BRIDGES")))
    kit::raise(PyExc_ValueError, "part must be Concrete.ECPart.GENERAL or Concrete.ECPart.BRIDGES, not " +
                                     kit::str(part));
  // A new tuple starts with empty slots, so the loop has to fill all twelve before the tuple is
  // unpacked. Slot i takes argument i + 1, which skips self: slot 0 is object_id, slot 2 part and
  // slot 11 thermal_conductivity.
  py::tuple positional(12);
  for (std::size_t i = 0; i < 12; ++i) positional[i] = args[i + 1];
  // No number is drawn here, since object_id points at a material that the template already has.
  return model::keep(self, Store::concrete_materials, concrete(*positional, py::arg("fck") = args[13]));
}

// Keeps a description of the objects instead of the objects themselves, so a name rebound later
// does not reach an existing selection. An empty iterable gives a selection without entries, and
// an object listed twice gives two entries.
py::object create_selection(const kit::Args& args) {
  auto [self, name, objects] = args.take<3>();
  // Static, so the keys are made on the first call and reused by later ones.
  static const kit::InternedName id_key("id"), name_key("name"), type_key("type");
  py::list entries;
  // An item without object_id or name raises here, before a number is drawn. The type is the name
  // of the item's own class, so a Beam is entered as "Beam".
  for (py::handle item : objects)
    entries.append(kit::dict_of({{&id_key, item.attr("object_id")},
                                 {&name_key, item.attr("name")},
                                 {&type_key, py::type::of(item).attr("__name__")}}));
  py::int_ number = model::next_number(self, Store::selections);
  return model::keep(self, Store::selections, model::object_class("Selection")(number, name, entries));
}

}  // namespace

void define_model_materials(kit::ClassBuilder& model) {
  // The parameter order has to match the five values that create_layer unpacks, self included.
  model.method("create_layer",
               "(self, name: str = None, *, comment: str = None, structural_model_only: bool = None, "
               "current_used_activity: bool = None) -> Layer",
               create_layer,
               "A layer, named \"Layer\" and its number when it has no name.\n\n"
               ":param structural_model_only: the layer is not taken into account in the calculation "
               "(default false)\n"
               ":param current_used_activity: the layer is shown on screen (default true)\n"
               ":raises ValueError: the model already has a layer of that name\n");
  // The order matters by position: update_concrete_material reads part as argument 3 and fck as
  // argument 13, so a new parameter ahead of either moves both the test and the tuple it fills.
  model.method("update_concrete_material",
               "(self, object_id: int, name: str, part: Concrete.ECPart, thermal_expansion: float = None, "
               "unit_mass: float = None, wet_density: float = None, e_modulus: float = None, "
               "poisson: float = None, g_modulus: float = None, log_decrement: float = None, "
               "specific_heat: float = None, thermal_conductivity: float = None, *, fck: float = None) -> Concrete",
               update_concrete_material,
               "An update of the concrete material `object_id` of the .esa template; every call adds one.\n\n"
               ":param part: GENERAL for concrete to EN 1992-1-1, BRIDGES for concrete to EN 1992-2\n"
               ":param thermal_expansion: [m/mK]\n"
               ":param unit_mass: [kg/m3]\n"
               ":param wet_density: [kg/m3]\n"
               ":param e_modulus: Young's modulus [Pa]\n"
               ":param poisson: Poisson ratio\n"
               ":param g_modulus: shear modulus [Pa]\n"
               ":param specific_heat: [J/kgK]\n"
               ":param thermal_conductivity: [W/mK]\n"
               ":param fck: characteristic compressive cylinder strength [Pa]\n"
               ":raises ValueError: `part` is not a member of Concrete.ECPart\n");
  // Adds the methods for non-linear functions, subsoils and orthotropy from the table above.
  model::define_factories(model, kMaterialFactories);
  model.method("create_selection", "(self, name: str, objects: Iterable[SciaObject]) -> Selection",
               create_selection,
               "A named selection of objects of this model, each described by its id, name and class name.");
}

}  // namespace hadrel::external::scia::scia
