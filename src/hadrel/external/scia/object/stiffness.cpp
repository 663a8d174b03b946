// Stiffness data that other objects refer to: non-linear functions, subsoils
// and orthotropy.
#include "hadrel/external/scia/object/enum_codes.hpp"
#include "hadrel/external/scia/object/scia_object.hpp"

namespace hadrel::external::scia::object {
namespace {

// Registers three classes that hold stiffness data and write it as dictionary entries. Non-linear
// functions and subsoils are described wholly by tables, and a subsoil may refer to a function,
// which it writes by id. Orthotropy is assembled by hand, because its constructor also sets a type
// that callers cannot pass, and its keys are generated from this list. Each name here must match a
// constructor parameter, since the writer reads the attribute of that name, and the order here is
// the order of the keys.
constexpr const char* kOrthotropyStiffnesses[] = {"D11", "D22", "D12", "D33", "D44", "D55",
                                                  "d11", "d22", "d12", "d33", "kxy", "kyx"};

// (self, object_id, name, stiffness, c1x, c1y, c1z, nonlinear_function, ...)
void check_subsoil(const kit::Args& args) {
  // Counting self as 0, position 6 is c1z and 7 is nonlinear_function. The rule works one way
  // only: a function given with another c1z, or with none, is accepted. A c1z of None is not the
  // member and passes.
  if (is_member(args[0], args[6], "C1z", "NONLINEAR_FUNCTION") && args[7].is_none())
    kit::raise(PyExc_ValueError, "nonlinear_function must be set with c1z = NONLINEAR_FUNCTION");
}

// Only the material is private. The thickness and the twelve stiffnesses are kept publicly under
// their parameter names, which is what lets the generated keys find them.
const kit::Init kOrthotropyInit = {
    "(self, object_id: int, name: str, material: Material, thickness: float, D11: float = None, D22: float = None, "
    "D12: float = None, D33: float = None, D44: float = None, D55: float = None, d11: float = None, "
    "d22: float = None, d12: float = None, d33: float = None, kxy: float = None, kyx: float = None)",
    {HADREL_SCIA_ID_AND_NAME, {"material", kit::Keep::Private}},
    kit::Keep::Public,
    nullptr,
    HADREL_SCIA_CREATED_BY("create_orthotropy"),
};

// The impulse is the one private argument of its own, reached through a getter, so its key has to
// name `_impulse`. The enumeration arguments are public and are written as their values.
const kit::Record kNonLinearFunction = {
    "NonLinearFunction",
    "SciaObject",
    {"(self, object_id: int, name: str, function_type: NonLinearFunction.Type, "
     "positive_end: NonLinearFunction.Support, negative_end: NonLinearFunction.Support, "
     "impulse: List[Tuple[float, float]])",
     {HADREL_SCIA_ID_AND_NAME, {"impulse", kit::Keep::Private}},
     kit::Keep::Public, nullptr, HADREL_SCIA_CREATED_BY("create_nonlinear_function")},
    {{"impulse", nullptr, "(self) -> List[Tuple[float, float]]", nullptr, kit::As::NewList}},
    {"_serialize_properties",
     "(self) -> dict",
     {{"function_type", kit::As::Value},
      {"positive_end", kit::As::Value},
      {"negative_end", kit::As::Value},
      {"impulse", "_impulse", kit::As::NewList}}},
};

// Only the stiffness is written in every case. The other settings depend on a None test, so c1x =
// 0.0 or is_drained = False still reaches the entry. The function is kept privately and written as
// its id, and check_subsoil ties it to c1z.
const kit::Record kSubsoil = {
    "Subsoil",
    "SciaObject",
    {"(self, object_id: int, name: str, stiffness: float, c1x: float = None, c1y: float = None, "
     "c1z: Subsoil.C1z = None, nonlinear_function: NonLinearFunction = None, c2x: float = None, "
     "c2y: float = None, is_drained: bool = None, water_air_in_clay_subgrade: bool = None, "
     "specific_weight: float = None, fi: float = None, sigma_oc: float = None, c: float = None, cu: float = None)",
     {HADREL_SCIA_ID_AND_NAME, {"nonlinear_function", kit::Keep::Private}},
     kit::Keep::Public, check_subsoil, HADREL_SCIA_CREATED_BY("create_subsoil")},
    {{"nonlinear_function", nullptr, "(self) -> Optional[NonLinearFunction]"}},
    {"_serialize_properties",
     "(self) -> dict",
     {{"stiffness"},
      {"c1x", kit::When::NotNone},
      {"c1y", kit::When::NotNone},
      {"c1z", kit::As::Value, kit::When::NotNone},
      {"nonlinear_function", "_nonlinear_function", kit::As::Id, kit::When::NotNone},
      {"c2x", kit::When::NotNone},
      {"c2y", kit::When::NotNone},
      {"is_drained", kit::When::NotNone},
      {"water_air_in_clay_subgrade", kit::When::NotNone},
      {"specific_weight", kit::When::NotNone},
      {"fi", kit::When::NotNone},
      {"sigma_oc", kit::When::NotNone},
      {"c", kit::When::NotNone},
      {"cu", kit::When::NotNone}}},
};

// The type, the material and the thickness, then each stiffness that is given.
std::vector<kit::Key> orthotropy_keys() {
  // The type and the material sit in private attributes, so they name them. The keys are later
  // read with Keep::Public, which covers the thickness and the stiffnesses.
  std::vector<kit::Key> keys = {{"type", "_type", kit::As::Value}, {"material", "_material"}, {"thickness"}};
  // With only D11 and kxy given, the entry has type, material, thickness, D11 and kxy, in that
  // order. A stiffness of 0.0 counts as given.
  for (const char* stiffness : kOrthotropyStiffnesses) keys.emplace_back(stiffness, kit::When::NotNone);
  return keys;
}

}  // namespace

void define_stiffness(const kit::Module& module) {
  nest(kit::record(module, kNonLinearFunction), "NonLinearFunction",
       {{"Type", codes::kFunctionType}, {"Support", codes::kFunctionSupport}})
      .build();
  nest(kit::record(module, kSubsoil), "Subsoil", {{"C1z", codes::kC1z}}).build();
  nest(scia_class(module, "Orthotropy"), "Orthotropy", {{"_Type", codes::kOrthotropyType}})
      .method("__init__", kOrthotropyInit.signature,
              // The type is no argument: every orthotropy is of the one type SCIA knows.
              [stored = kit::constructor(kModule, "SciaObject", kOrthotropyInit)](const kit::Args& args) {
                // The generated constructor does the base initialisation and keeps the arguments.
                // If it raises, the type below is never set.
                stored(args);
                // The writer reads `_type` for its "type" key, so without this assignment an
                // orthotropy could be created but not written. The enumeration is found through
                // the instance, as a class attribute nested under `_Type`.
                args[0].attr("_type") = args[0].attr("_Type").attr("STANDARD");
                return py::object();
              },
              kOrthotropyInit.doc)
      .writer("_serialize_properties", "(self) -> dict", kit::Keys(orthotropy_keys(), kit::Keep::Public))
      .build();
}

}  // namespace hadrel::external::scia::object
