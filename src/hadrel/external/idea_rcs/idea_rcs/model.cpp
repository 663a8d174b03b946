// The open-model container: it creates the objects of an IDEA StatiCa RCS open
// model, numbers them per list from 1, links them by (type name, number)
// references and writes the whole model as one JSON document, which the
// platform's template job turns into the program's input XML.
#include "hadrel/external/idea_rcs/idea_rcs/model.hpp"
#include "hadrel/external/template_input.hpp"

namespace hadrel::external::idea_rcs::idea_rcs {
namespace {

namespace template_input = hadrel::external::template_input;

const template_input::TemplateJob kRcsTemplateJob{kModule, "fillidearcstemplate/v3/jobs/"};

const kit::ModuleName kEnumType("enum", "Enum");

const kit::InternedName kMatConcreteList("_mat_concrete_list"), kMatReinforcementList("_mat_reinforcement_list"),
    kCrossSectionList("_cross_section_list"), kReinforcedCrossSectionList("_reinforced_cross_section_list"),
    kCheckMemberList("_check_member_list"), kCheckSectionList("_check_section_list"),
    kAttributeList("_attribute_list"), kProjectData("_project_data"), kCodeSettings("_code_settings");

struct ModelList {
  const kit::InternedName* attribute;
  const char* key;  // in the document
};

// In the order of the document, which is also the order the constructor makes them in.
const ModelList kModelLists[] = {
    {&kMatConcreteList, "mat_concrete_list"},
    {&kMatReinforcementList, "mat_reinforcement_list"},
    {&kCrossSectionList, "cross_section_list"},
    {&kReinforcedCrossSectionList, "reinforced_cross_section_list"},
    {&kCheckMemberList, "check_member_list"},
    {&kCheckSectionList, "check_section_list"},
    {&kAttributeList, "attribute_list"},
};

void set_attribute(py::handle self, const kit::InternedName& attribute, py::handle value) {
  if (PyObject_SetAttr(self.ptr(), attribute.text(), value.ptr()) != 0) throw py::error_already_set();
}

py::object given_or_text(py::handle given, const std::string& fallback) {
  return given_or(given, [&] { return py::str(fallback); });
}

// value * factor, with Python's number rules (and its TypeError for what is no number).
py::object scaled(py::handle value, double factor) {
  return kit::steal(PyNumber_Multiply(value.ptr(), py::float_(factor).ptr()));
}

// _ReferenceElement(element.id, type_name); the element's number is read now.
py::object reference_to(py::handle element, const char* type_name) {
  static const kit::InternedName id("id");
  return name("_ReferenceElement")(id.of(element), type_name);
}

// Appends to the list what make(number) builds with the list's next number,
// and returns it; when make fails, the list is unchanged.
template <class Make>
py::object add_numbered(py::handle self, const kit::InternedName& list, Make make) {
  py::object items = list.of(self);
  const Py_ssize_t number = py::len(items) + 1;
  py::object made = make(number);
  items.attr("append")(made);
  return made;
}

py::object model_init(const kit::Args& args) {  // (self, project_data, code_settings)
  auto [self, project_data, code_settings] = args.take<3>();
  for (const ModelList& list : kModelLists) set_attribute(self, *list.attribute, py::list());
  set_attribute(self, kProjectData, given_or(project_data, [] { return name("ProjectData")(); }));
  set_attribute(self, kCodeSettings, given_or(code_settings, [] { return name("CodeSettings")(); }));
  return py::object();
}

py::object thermal_state_or_default(py::handle given) {
  return given_or(given, [] { return name("ThermalState")(); });
}

// (self, base_material, name, e_modulus, g_modulus, poisson, unit_mass, specific_heat, thermal_expansion,
//  thermal_conductivity, is_default, order_in_code, thermal_state, fck_28, stone_diameter, cement_class,
//  aggregate_type, diagram_type, silica_fume, plain_concrete_diagram, dep_params)
py::object create_concrete(const kit::Args& args) {
  return add_numbered(args[0], kMatConcreteList, [&](Py_ssize_t number) {
    py::handle grade = args[1];
    py::object material_name = given_or(args[2], [&] { return grade_entry("_MATERIAL_NAMES", grade, "name"); });
    py::object fck =
        scaled(given_or(args[13], [&] { return grade_entry("_MATERIAL_PROPERTIES", grade, "fck"); }), 1e6);
    py::object thermal_state = thermal_state_or_default(args[12]);
    return name("MatConcreteEc2")(number, material_name, scaled(args[3], 1e6), scaled(args[4], 1e6), args[5],
                                  args[6], args[7], args[8], args[9], args[10], args[11], thermal_state, fck,
                                  args[14], args[15], args[16], args[17], args[18], args[19], args[20]);
  });
}

// The tensile strength falls back to the yield strength and ratio in effect,
// so that a yield strength or ratio given without it still gives a consistent
// material (ftk = k * fyk) rather than the grade's own ftk.
// (self, base_material, name, e_modulus, g_modulus, poisson, unit_mass, specific_heat, thermal_expansion,
//  thermal_conductivity, is_default, order_in_code, thermal_state, bar_surface, fyk, ftk_by_fyk, epsuk, ftk,
//  class_, type_, fabrication, diagram_type)
py::object create_reinforcement(const kit::Args& args) {
  return add_numbered(args[0], kMatReinforcementList, [&](Py_ssize_t number) {
    py::handle grade = args[1];
    auto property = [&grade](const char* key) {
      return [&grade, key] { return grade_entry("_MATERIAL_PROPERTIES", grade, key); };
    };
    py::object material_name = given_or(args[2], [&] { return grade_entry("_MATERIAL_NAMES", grade, "name"); });
    py::object thermal_state = thermal_state_or_default(args[12]);
    py::object fyk = given_or(args[14], property("fyk"));
    py::object ratio = given_or(args[15], property("ftk_by_fyk"));
    py::object ftk = given_or(args[17], [&] { return kit::steal(PyNumber_Multiply(fyk.ptr(), ratio.ptr())); });
    py::object epsuk = given_or(args[16], property("epsuk"));
    return name("MatReinforcementEc2")(number, material_name, scaled(args[3], 1e6), scaled(args[4], 1e6), args[5],
                                       args[6], args[7], args[8], args[9], args[10], args[11], thermal_state,
                                       args[13], scaled(fyk, 1e6), ratio, scaled(epsuk, 1e-4), scaled(ftk, 1e6),
                                       args[18], args[19], args[20], args[21]);
  });
}

// (self, cross_section_type, material, name, parameters)
py::object create_cross_section_parameter(const kit::Args& args) {
  return add_numbered(args[0], kCrossSectionList, [&](Py_ssize_t number) {
    py::object section_name = given_or_text(args[3], "");
    py::object material = reference_to(args[2], "MatConcrete");
    return name("CrossSectionParameter")(*py::make_tuple(number, section_name, args[1], material),
                                         **py::reinterpret_borrow<py::dict>(args[4]));
  });
}

py::object create_cross_section_component(const kit::Args& args) {  // (self, name)
  return add_numbered(args[0], kCrossSectionList, [&](Py_ssize_t number) {
    return name("CrossSectionComponent")(number, given_or_text(args[1], ""));
  });
}

py::object create_reinforced_cross_section(const kit::Args& args) {  // (self, cross_section, name)
  return add_numbered(args[0], kReinforcedCrossSectionList, [&](Py_ssize_t number) {
    py::object section_name = given_or_text(args[2], "R" + std::to_string(number));
    return name("ReinforcedCrossSection")(number, section_name, reference_to(args[1], "CrossSection"));
  });
}

py::object create_check_member(const kit::Args& args) {  // (self, name)
  return add_numbered(args[0], kCheckMemberList, [&](Py_ssize_t number) {
    return name("CheckMember1D")(number, given_or_text(args[1], "M " + std::to_string(number)));
  });
}

py::object add_check_section(const kit::Args& args) {  // (self, check_member, reinf_section, description)
  return add_numbered(args[0], kCheckSectionList, [&](Py_ssize_t number) {
    py::object description = given_or_text(args[3], "S" + std::to_string(number));
    py::object member = reference_to(args[1], "CheckMember");
    py::object section = reference_to(args[2], "ReinforcedCrossSection");
    return name("StandardCheckSection")(number, description, member, section);
  });
}

// (self, member, member_type, two_way_slab_type, calculation_setup, coeff_kx_for_wmax, exposure_class_data,
//  creep_coefficient, relative_humidity)
py::object add_member_data(const kit::Args& args) {
  py::object data = name("ConcreteMemberDataEc2")(reference_to(args[1], "CheckMember"), args[2], args[3], args[4],
                                                  args[5], args[6], args[7], args[8]);
  kAttributeList.of(args[0]).attr("append")(data);
  return py::object();
}

// The document holds JSON values only: it is the text that _EnumEncoder
// writes, read back.
py::object serialize_model(const kit::Args& args) {
  static const kit::InternedName class_("__class__"), class_name("__name__");
  py::handle self = args[0];
  py::dict document;
  for (const ModelList& list : kModelLists) {
    py::list entries;
    for (py::handle element : list.attribute->of(self))
      entries.append(py::make_tuple(class_name.of(class_.of(element)), element));
    document[list.key] = entries;
  }
  document["project_data"] = kProjectData.of(self);
  document["code_settings"] = kCodeSettings.of(self);
  py::kwargs encoder;
  encoder["cls"] = name("_EnumEncoder");
  return kit::json_loads(kit::json_dumps(document, encoder));
}

py::object generate_xml_input(const kit::Args& args) {  // (self, as_file)
  py::object document = args[0].attr("_serialize")();
  return template_input::input_file_compressed(kRcsTemplateJob, document, kit::truthy(args[1]));
}

// What the standard encoder refuses: an enum member becomes its value, any
// other object its record, which the encoder then writes by the same rules.
py::object encode_default(const kit::Args& args) {  // (self, o)
  static const kit::InternedName value("value"), serialize("_serialize");
  auto [self, o] = args.take<2>();
  try {
    return kit::super(name("_EnumEncoder"), self).attr("default")(o);
  } catch (py::error_already_set& refused) {
    if (!refused.matches(PyExc_TypeError)) throw;
    if (py::isinstance(o, kEnumType.get())) return value.of(o);
    try {
      return serialize.of(o)();
    } catch (py::error_already_set& failure) {
      // As raised in an except block: the refusal shows as what was being handled.
      PyObject* context = PyException_GetContext(failure.value().ptr());
      if (context) Py_DECREF(context);
      else PyException_SetContext(failure.value().ptr(), refused.value().inc_ref().ptr());
      throw;
    }
  }
}

constexpr const char* kModelDoc =
    " The container of an IDEA StatiCa RCS open model: it creates the model's objects, numbers them per "
    "list from 1, links them by reference and writes the model as one JSON document. ";

}  // namespace

void define_model(const kit::Module& module) {
  kit::ClassBuilder(module, "_EnumEncoder")
      .base(py::module_::import("json").attr("JSONEncoder"))
      .method("default", "(self, o)", encode_default)
      .build();

  kit::ClassBuilder(module, "_Model")
      .doc(kModelDoc)
      .method("__init__", "(self, project_data: ProjectData = None, code_settings: CodeSettings = None)", model_init)
      .property(
          "project_data", [](const kit::Args& args) { return kProjectData.of(args[0]); }, nullptr,
          "The model's project data.", "(self) -> ProjectData")
      .property(
          "code_settings", [](const kit::Args& args) { return kCodeSettings.of(args[0]); }, nullptr,
          "The model's code and calculation settings.", "(self) -> CodeSettings")
      .method("_create_matconcrete_ec2", HADREL_RCS_CONCRETE_HEAD HADREL_RCS_CONCRETE_OPTIONS, create_concrete)
      .method("_create_matreinforcement_ec2", HADREL_RCS_REINFORCEMENT_HEAD HADREL_RCS_REINFORCEMENT_OPTIONS,
              create_reinforcement)
      .method("_create_cross_section_parameter",
              "(self, cross_section_type: CrossSectionType, material: MatConcrete, name: str = None, "
              "**parameters: Any) -> CrossSectionParameter",
              create_cross_section_parameter)
      .method("_create_cross_section_component", "(self, name: str = None) -> CrossSectionComponent",
              create_cross_section_component)
      .method("_create_reinforced_cross_section",
              "(self, cross_section: CrossSection, name: str = None) -> ReinforcedCrossSection",
              create_reinforced_cross_section)
      .method("_create_check_member1d", "(self, name: str = None) -> CheckMember1D", create_check_member)
      .method("_add_check_section",
              "(self, check_member: CheckMember, reinf_section: ReinforcedCrossSection, description: str = None) "
              "-> StandardCheckSection",
              add_check_section)
      .method("_add_member_data_ec2",
              "(self, member: CheckMember, member_type: MemberType, two_way_slab_type: TwoWaySlabType, "
              "calculation_setup: CalculationSetup = None, coeff_kx_for_wmax: float = None, "
              "exposure_class_data: ExposureClassesDataEc2 = None, creep_coefficient: float = None, "
              "relative_humidity: float = None) -> None",
              add_member_data)
      .method("_serialize", "(self) -> dict", serialize_model)
      .method("generate_xml_input", "(self, *, as_file: bool = False) -> Union[BytesIO, File]", generate_xml_input,
              "The model as the input XML of IDEA StatiCa RCS, made by the platform: a BytesIO, or with `as_file` "
              "a File.\n\n"
              "The model gives no guarantee that the input describes a valid model: that depends on the "
              "combination of its values, so validate the result by hand before relying on it.\n\n"
              ":raises Exception: the platform could not make the input file of this model\n")
      .build();
}

}  // namespace hadrel::external::idea_rcs::idea_rcs
