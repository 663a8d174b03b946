// The handles of the model's objects: each carries its number and the values it
// was made with, never changes, and is equal only to itself. A line and a
// domain keep the interface that made them, to which their methods hand the work.
#include <vector>

#include "hadrel/external/axisvm/axisvm.hpp"
#include "hadrel/external/axisvm/enum_codes.hpp"

namespace hadrel::external::axisvm {
namespace {

// Shared docstring of the concrete handle classes in kHandles; Object has its own text because it
// is the abstract base. The macro is undefined again at the end of the file.
#define HADREL_AXISVM_HANDLE_DOC "Do not use this __init__ directly, but create the object from :class:`Model`"

// The constructor argument `id_` is kept under the private attribute `_id`, and the read-only
// property `id` reads that attribute. The load interfaces write this number into instructions as
// "LoadCaseId", "DomainId" or "LineId", so a change in how it is kept reaches the recorded calls
// as well.
const kit::Record kObject = {
    "Object",
    nullptr,
    {"(self, id_: int)", {{"id_", kit::Keep::Private, "_id"}}},
    {{"id", nullptr, "(self) -> int", "_id"}},
    {},
    "Abstract base class of all AxisVM objects. Do not use this __init__ directly.",
};

// A handle class: its record and the enumerations nested in it, then the
// methods that it adds by hand, given those enumerations.
struct Handle {
  // Names the class and its base, and gives its constructor, its properties and its docstring.
  kit::Record record;
  // Stays empty for a class without enumerations of its own, such as NodeSupport.
  std::vector<NestedEnum> enums = {};
  // Null for a class that is complete from its record and enumerations; define_handles tests for
  // that before the call. As a plain function pointer it can carry no state, so whatever a method
  // needs from the class's enumerations has to come through `enums`.
  void (*members)(kit::ClassBuilder& builder, const py::dict& enums) = nullptr;
};

// Joins a constructor signature with the keep rule common to the handles that take `id_` as their
// first argument. A handle that gets its number in another way, as Member does from its line, does
// not go through here.
kit::Init handle_init(const char* signature) { return {signature, kNumberToObject}; }

// For the handles whose constructor takes a `name`. No attribute is spelled out, in contrast to
// `start_node` and `end_node`, which name `_node1` and `_node2` because property and constructor
// argument are called differently there.
kit::ReadOnly name_property() { return {"name", nullptr, "(self) -> str"}; }

// The enumerations go unused, since no default value in these signatures refers to one.
void line_members(kit::ClassBuilder& builder, const py::dict&) {
  builder
      .method("define_as_beam",
              "(self, material: Material, css_start: CrossSection, css_end: CrossSection = None, *, "
              "local_z_reference: Reference = None) -> Member",
              [](const kit::Args& args) {
                // The values come out in signature order, so the names bound here must follow the
                // signature when a parameter is added or moved.
                auto [self, material, css_start, css_end, local_z_reference] = args.take<5>();
                // `css_end` is handed on even when it is None, which leaves it to the interface to
                // decide what a missing end section means. The Member that the interface returns
                // becomes the result.
                return self.attr("_interface").attr("define_as_beam")(
                    self, material, css_start, css_end, py::arg("local_z_reference") = local_z_reference);
              },
              "Defines the line as a beam.\n\n"
              HADREL_AXISVM_BEAM_DOC)
      .method("split_by_number", "(self, n: int) -> None",
              [](const kit::Args& args) {
                auto [self, n] = args.take<2>();
                self.attr("_interface").attr("split_by_number")(self, n);
                return py::object();
              },
              "Splits the line into `n` equal parts.")
      .read_only({"start_node", nullptr, "(self) -> Node", "_node1"})
      .read_only({"end_node", nullptr, "(self) -> Node", "_node2"});
}

// Member takes a Line instead of a number, so its constructor is written by hand and its entry in
// kHandles has an empty one.
void member_members(kit::ClassBuilder& builder, const py::dict&) {
  builder.method("__init__", "(self, line: Line, type_: Member._Type)", [](const kit::Args& args) {
    auto [self, line, type] = args.take<3>();
    // The member takes over the number of its line: a line with id 7 gives a member with id 7.
    // Members are therefore not counted separately, and create_beam_self_weight can write a
    // member's id under "LineId".
    name("Object").attr("__init__")(self, line.attr("id"));
    self.attr("_line") = line;
    self.attr("_type") = type;
    return py::object();
  });
}

// Needs the nested enumerations, because the signature of `generate_mesh` has `MeshType.UNIFORM`
// as a default. The name MeshType is resolved through the mapping passed as the last argument of
// that method.
void domain_members(kit::ClassBuilder& builder, const py::dict& enums) {
  builder
      .method("generate_mesh",
              "(self, mesh_geometry: Domain.MeshGeometry, mesh_size: float, *, "
              "mesh_type: Domain.MeshType = MeshType.UNIFORM, fit_to_point_loads: float = None, "
              "fit_to_line_loads: float = None, fit_to_surface_loads: float = None, "
              "quad_mesh_quality: int = 2) -> None",
              [](const kit::Args& args) {
                // Eight values in signature order, the domain itself included; options that the
                // caller left out arrive here with their defaults.
                auto [self, mesh_geometry, mesh_size, mesh_type, point, line, surface, quality] = args.take<8>();
                // A one-domain list: the interface iterates what it is given.
                py::list domains;
                domains.append(self);
                // The optional settings go by keyword, so their order here need not match the
                // interface's signature. A fit value of None is passed on as None and not replaced
                // by a number.
                self.attr("_interface").attr("generate_mesh_on_domains")(
                    domains,
                    mesh_geometry, mesh_size, py::arg("mesh_type") = mesh_type,
                    py::arg("fit_to_point_loads") = point, py::arg("fit_to_line_loads") = line,
                    py::arg("fit_to_surface_loads") = surface, py::arg("quad_mesh_quality") = quality);
                return py::object();
              },
              "Generates the finite-element mesh on this domain.\n\n"
              HADREL_AXISVM_MESH_DOC,
              {{"MeshType", enums["MeshType"]}})
      .method("set_eccentricity",
              "(self, eccentricity_type: Domain.EccentricityType, *, ecc_1: float = None, ecc_2: float = None, "
              "ecc_3: float = None, p1: Tuple[float, float, float] = None, p2: Tuple[float, float, float] = None, "
              "p3: Tuple[float, float, float] = None) -> None",
              [](const kit::Args& args) {
                // `p1` to `p3` and `ecc_1` to `ecc_3` are None when not given. Which of them an
                // eccentricity type requires is not checked here.
                auto [self, type, ecc_1, ecc_2, ecc_3, p1, p2, p3] = args.take<8>();
                // Each point is listed beside its eccentricity, which differs from the signature's
                // order; the keywords keep every value with its own parameter.
                self.attr("_interface").attr("set_eccentricity")(self, type, py::arg("ecc_1") = ecc_1,
                                                                  py::arg("p1") = p1, py::arg("ecc_2") = ecc_2,
                                                                  py::arg("p2") = p2, py::arg("ecc_3") = ecc_3,
                                                                  py::arg("p3") = p3);
                return py::object();
              },
              "Sets the eccentricity of the domain's mid-surface.\n\n"
              HADREL_AXISVM_ECCENTRICITY_DOC);
}

// One entry for each concrete handle class, built in this order. All name Object as their base. An
// entry with an empty constructor either gets one from its `members` function, as Member does, or
// adds none to what its base offers: a Load, for example, is made from its number alone.
const Handle kHandles[] = {
    {{"Material", "Object", handle_init("(self, id_: int, name: str)"), {name_property()}, {},
      HADREL_AXISVM_HANDLE_DOC},
     {{"DesignCode", codes::kDesignCode, "National design code."}}},
    {{"Node", "Object", handle_init("(self, id_: int, x: float, y: float, z: float)"),
      {{"x", nullptr, "(self) -> float"}, {"y", nullptr, "(self) -> float"}, {"z", nullptr, "(self) -> float"}},
      {}, HADREL_AXISVM_HANDLE_DOC}},
    {{"CrossSection", "Object", handle_init("(self, id_: int, name: str)"), {name_property()}, {},
      HADREL_AXISVM_HANDLE_DOC},
     {{"Process", codes::kProcess, "Manufacturing process."}}},
    {{"Line", "Object", handle_init("(self, id_: int, interface: LineInterface, node1: Node, node2: Node)"), {}, {},
      HADREL_AXISVM_HANDLE_DOC},
     {{"_GeomType", codes::kGeomType}},
     line_members},
    {{"Member", "Object", {}, {}, {}, HADREL_AXISVM_HANDLE_DOC}, {{"_Type", codes::kMemberType}}, member_members},
    {{"Domain", "Object", handle_init("(self, id_: int, interface: DomainInterface)"), {}, {},
      HADREL_AXISVM_HANDLE_DOC},
     {{"SurfaceType", codes::kSurfaceType, "Finite element type."},
      {"MeshType", codes::kMeshType, "Contour division method."},
      {"MeshGeometry", codes::kMeshGeometry, "Mesh geometry type."},
      {"EccentricityType", codes::kEccentricityType, "Type of eccentricity."}},
     domain_members},
    {{"NodeSupport", "Object", {}, {}, {}, HADREL_AXISVM_HANDLE_DOC}},
    {{"LineSupport", "Object", {}, {}, {}, HADREL_AXISVM_HANDLE_DOC},
     {{"NonLinearity", codes::kNonLinearity, "Type of non-linear behavior."}}},
    {{"LoadCase", "Object", handle_init("(self, id_: int, name: str)"), {name_property()}, {},
      HADREL_AXISVM_HANDLE_DOC},
     {{"_Type", codes::kLoadCaseType}}},
    {{"Load", "Object", {}, {}, {}, HADREL_AXISVM_HANDLE_DOC},
     {{"DistributionType", codes::kDistributionType},
      {"SurfaceDistributionType", codes::kSurfaceDistributionType},
      {"System", codes::kSystem},
      {"_LoadDistributionType", codes::kLoadDistributionType},
      {"Axis", codes::kAxis}}},
    {{"LoadCombination", "Object", handle_init("(self, id_: int, name: str)"), {name_property()}, {},
      HADREL_AXISVM_HANDLE_DOC},
     {{"Type", codes::kCombinationType}}},
    {{"_Calculation", "Object", {}, {}, {}, HADREL_AXISVM_HANDLE_DOC}, {{"UserInteraction", codes::kUserInteraction}}},
    {{"Section", "Object", handle_init("(self, id_: int, interface: SectionInterface, name: str)"),
      {name_property()}, {}, HADREL_AXISVM_HANDLE_DOC},
     {{"_Type", codes::kSectionType}}},
};

}  // namespace

// Kept apart from define_handles because Object must exist before the classes that name it as
// their base.
void define_object(const kit::Module& module) { kit::record(module, kObject).abc().build(); }

void define_handles(const kit::Module& module) {
  for (const Handle& handle : kHandles) {
    kit::ClassBuilder builder = kit::record(module, handle.record);
    // The enumerations must be nested before the methods are added: domain_members looks up
    // "MeshType" in the returned dict, which is keyed by enumeration name.
    py::dict enums = nest(builder, handle.record.name, handle.enums);
    if (handle.members) handle.members(builder, enums);
    // Comes last, once the record, the enumerations and the handwritten methods are all in the
    // builder.
    builder.build();
  }
}

}  // namespace hadrel::external::axisvm

#undef HADREL_AXISVM_HANDLE_DOC
