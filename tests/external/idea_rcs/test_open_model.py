"""The open model: the container that creates, numbers and links the open-model objects,
its JSON document, and the public builder OpenModel."""
import json

import pytest

import hadrel.external.idea_rcs.objects as objects
from hadrel.external.idea_rcs.idea_rcs import OpenModel, _EnumEncoder, _Model

NO_THERMAL_STATE = {"expansion": 0, "conductivity": 0, "specific_heat": 0, "stress_strain": 0, "strain": 0}
FORCES = {"N": -100000, "Qy": 0.0, "Qz": 0.0, "Mx": 0.0, "My": 210000, "Mz": 0.0}
ULS_FORCES = {**FORCES, "N": -99999, "My": 200000}
BARS = [(-0.101, -0.175), (0.101, -0.175), (0.101, 0.175), (-0.101, 0.175)]


def ref(type_name, number):
    return {"type_name": type_name, "id": number}


# The worked example of one rectangular section, as the input-generation job receives it.
WORKED_EXAMPLE = {
    "mat_concrete_list": [["MatConcreteEc2", {
        "id": 1, "name": "C12/15", "e_modulus": 3.28e10, "g_modulus": 1.3667e10, "poisson": 0.2, "unit_mass": 2500,
        "specific_heat": 0.6, "thermal_expansion": 1e-05, "thermal_conductivity": 45, "is_default": False,
        "order_in_code": 1, "thermal_state": NO_THERMAL_STATE, "fck": 1.2e7, "stone_diameter": 0.016,
        "cement_class": 1, "aggregate_type": 0, "diagram_type": 1, "silica_fume": False,
        "plain_concrete_diagram": False, "dep_params": None}]],
    "mat_reinforcement_list": [["MatReinforcementEc2", {
        "id": 1, "name": "B 400A", "e_modulus": 2e11, "g_modulus": 8.3333e10, "poisson": 0.2, "unit_mass": 7850,
        "specific_heat": 0.6, "thermal_expansion": 1e-05, "thermal_conductivity": 45, "is_default": False,
        "order_in_code": 1, "thermal_state": NO_THERMAL_STATE, "bar_surface": 1, "fyk": 4e8, "ftk_by_fyk": 1.05,
        "epsuk": 0.025, "ftk": 4.2e8, "class": 1, "type": 0, "fabrication": 0, "diagram_type": 0}]],
    "cross_section_list": [["CrossSectionParameter", {
        "id": 1, "name": "cs", "cross_section_type": 27, "material": ref("MatConcrete", 1),
        "parameters": {"Width": 2.0, "Height": 2.0}}]],
    "reinforced_cross_section_list": [["ReinforcedCrossSection", {
        "id": 1, "name": "rcs", "cross_section": ref("CrossSection", 1),
        "bars": [{"coordinates": list(bar), "diameter": 0.016, "material": ref("MatReinforcement", 1)}
                 for bar in BARS]}]],
    "check_member_list": [["CheckMember1D", {"id": 1, "name": "M 1"}]],
    "check_section_list": [["StandardCheckSection", {
        "id": 1, "description": "S 1", "check_member": ref("CheckMember", 1),
        "reinf_section": ref("ReinforcedCrossSection", 1),
        "extremes": [["StandardCheckSectionExtreme", {
            "description": "S 1 - E 1", "accidental": None, "fatigue": None,
            "frequent": {"internal_forces": FORCES, "internal_forces_imperfection": None},
            "fundamental": {"internal_forces": ULS_FORCES, "internal_forces_second_order": None,
                            "internal_forces_begin": None, "internal_forces_end": None,
                            "internal_forces_imperfection": None},
            "characteristic": None, "quasi_permanent": None}]]}]],
    "attribute_list": [["ConcreteMemberDataEc2", {
        "element": ref("CheckMember", 1), "member_type": 4, "two_way_slab_type": 3, "calculation_setup": {},
        "exposure_class_data": {}}]],
    "project_data": {"fatigue_check": False},
    "code_settings": {},
}


def worked_example() -> OpenModel:
    model = OpenModel()
    concrete = model.create_matconcrete_ec2(objects.ConcreteMaterial.C12_15)
    section = model.create_cross_section_parameter(objects.CrossSectionType.RECT, concrete, "cs", Width=2.0,
                                                   Height=2.0)
    reinforced = model.create_reinforced_cross_section(section, "rcs")
    steel = model.create_matreinforcement_ec2(objects.ReinforcementMaterial.B_400A)
    for bar in BARS:
        reinforced.create_bar(bar, 0.016, steel)
    member = model.create_check_member1d()
    check_section = model.add_check_section(member, reinforced, "S 1")
    check_section.create_extreme(
        frequent=objects.LoadingSLS(objects.ResultOfInternalForces(N=-100000, My=210000)),
        fundamental=objects.LoadingULS(objects.ResultOfInternalForces(N=-99999, My=200000)))
    added = model.add_member_data_ec2(member, objects.MemberType.BEAM_SLAB, objects.TwoWaySlabType.SHELL_AS_PLATE)
    assert added is None
    return model


def as_text(document) -> str:
    """JSON text, so that comparing two documents also compares their key order."""
    return json.dumps(document)


def test_the_worked_example_document():
    model = worked_example()
    document = model._serialize()
    assert as_text(document) == as_text(WORKED_EXAMPLE)
    assert model._serialize() == document and model._serialize() is not document


def test_a_new_model_writes_empty_lists_and_default_settings():
    assert as_text(OpenModel()._serialize()) == as_text({
        "mat_concrete_list": [], "mat_reinforcement_list": [], "cross_section_list": [],
        "reinforced_cross_section_list": [], "check_member_list": [], "check_section_list": [],
        "attribute_list": [], "project_data": {"fatigue_check": False}, "code_settings": {}})


def test_the_document_follows_changes_made_after_creation():
    model = worked_example()
    model._reinforced_cross_section_list[0].create_bar((0.0, 0.0), 0.02, model._mat_reinforcement_list[0])
    model.project_data.name = "Bridge"
    model.code_settings.theta = 0
    document = model._serialize()
    (_, reinforced), = document["reinforced_cross_section_list"]
    assert reinforced["bars"][-1]["coordinates"] == [0.0, 0.0] and len(reinforced["bars"]) == 5
    assert document["project_data"] == {"name": "Bridge", "fatigue_check": False}
    assert document["code_settings"] == {"theta": 0.0}


def test_numbers_and_default_names():
    model = OpenModel()
    concrete = model.create_matconcrete_ec2(objects.ConcreteMaterial.C30_37)
    first = model.create_cross_section_parameter(objects.CrossSectionType.O, concrete, D=0.5)
    model.create_cross_section_parameter(objects.CrossSectionType.O, concrete, "", D=0.6)
    component = model.create_cross_section_component()
    reinforced = [model.create_reinforced_cross_section(section, name) for section, name in
                  [(component, ""), (first, None), (first, "Top")]]
    members = [model.create_check_member1d(name) for name in [None, "", 0, "Pier"]]
    sections = [model.add_check_section(members[0], reinforced[0]) for _ in range(2)]
    model.add_member_data_ec2(members[0], objects.MemberType.BEAM, objects.TwoWaySlabType.SLAB)
    model.add_member_data_ec2(members[0], objects.MemberType.BEAM, objects.TwoWaySlabType.SLAB)
    document = model._serialize()
    assert [(tag, section["id"], section["name"]) for tag, section in document["cross_section_list"]] == [
        ("CrossSectionParameter", 1, ""), ("CrossSectionParameter", 2, ""), ("CrossSectionComponent", 3, "")]
    assert [(section["name"], section["cross_section"]) for _, section in
            document["reinforced_cross_section_list"]] == [
        ("R1", ref("CrossSection", 3)), ("R2", ref("CrossSection", 1)), ("Top", ref("CrossSection", 1))]
    assert [member.name for member in members] == ["M 1", "M 2", "M 3", "Pier"]
    assert [(section["description"], section["check_member"], section["reinf_section"]) for _, section in
            document["check_section_list"]] == [
        (f"S{number}", ref("CheckMember", 1), ref("ReinforcedCrossSection", 1)) for number in (1, 2)]
    assert [sections[1].id, len(document["attribute_list"])] == [2, 2]
    assert model._check_section_list == sections and model._check_member_list == members


@pytest.mark.parametrize("settings", [{}, {"project_data": None, "code_settings": None},
                                      {"project_data": 0, "code_settings": ""}], ids=["absent", "none", "falsy"])
def test_absent_settings_are_new_default_objects(settings):
    model, other = OpenModel(**settings), OpenModel(**settings)
    assert isinstance(model.project_data, objects.ProjectData)
    assert isinstance(model.code_settings, objects.CodeSettings)
    assert model.project_data is not other.project_data and model.code_settings is not other.code_settings


def test_given_settings_are_kept_and_only_by_keyword():
    project_data = objects.ProjectData(name="Quay wall", fatigue_check=True)
    code_settings = objects.CodeSettings(theta=45)
    model = OpenModel(project_data=project_data, code_settings=code_settings)
    assert model.project_data is project_data and model.code_settings is code_settings
    assert model._serialize()["project_data"] == {"name": "Quay wall", "fatigue_check": True}
    with pytest.raises(TypeError):
        OpenModel(project_data)
    assert _Model(project_data, code_settings).code_settings is code_settings


# ---- Materials -------------------------------------------------------------------------------

def concrete_record(model, **arguments):
    model.create_matconcrete_ec2(objects.ConcreteMaterial.C30_37, **arguments)
    return model._serialize()["mat_concrete_list"][-1][1]


def reinforcement_record(model, grade=objects.ReinforcementMaterial.B_500B, **arguments):
    model.create_matreinforcement_ec2(grade, **arguments)
    return model._serialize()["mat_reinforcement_list"][-1][1]


@pytest.mark.parametrize("arguments, expected", [
    ({}, {"name": "C30/37", "fck": 3e7, "e_modulus": 3.28e10, "g_modulus": 1.3667e10}),
    ({"name": "", "fck_28": 0}, {"name": "C30/37", "fck": 3e7}),
    ({"name": "Own", "fck_28": 32.5, "e_modulus": 0, "g_modulus": 12000.5}, {
        "name": "Own", "fck": 3.25e7, "e_modulus": 0.0, "g_modulus": 1.20005e10}),
], ids=["grade", "zero is absent", "given"])
def test_concrete_materials(arguments, expected):
    record = concrete_record(OpenModel(), **arguments)
    assert {key: record[key] for key in expected} == expected
    assert record["stone_diameter"] == 0.016 and record["unit_mass"] == 2500 and record["dep_params"] is None


@pytest.mark.parametrize("arguments, expected", [
    ({}, {"name": "B 500B", "fyk": 5e8, "ftk_by_fyk": 1.08, "ftk": 5.4e8, "epsuk": 0.05, "e_modulus": 2e11,
          "g_modulus": 8.3333e10}),
    ({"name": "", "fyk": 0, "ftk_by_fyk": 0, "ftk": 0, "epsuk": 0}, {
        "name": "B 500B", "fyk": 5e8, "ftk_by_fyk": 1.08, "ftk": 5.4e8, "epsuk": 0.05}),
    # ftk follows the yield strength and the ratio in effect.
    ({"fyk": 600}, {"fyk": 6e8, "ftk_by_fyk": 1.08, "ftk": 6.48e8}),
    ({"ftk_by_fyk": 1.2}, {"fyk": 5e8, "ftk_by_fyk": 1.2, "ftk": 6e8}),
    ({"fyk": 450, "ftk": 500, "epsuk": 300, "e_modulus": 0}, {
        "fyk": 4.5e8, "ftk_by_fyk": 1.08, "ftk": 5e8, "epsuk": 0.03, "e_modulus": 0.0}),
], ids=["grade", "zero is absent", "own fyk", "own ratio", "given"])
def test_reinforcement_materials(arguments, expected):
    record = reinforcement_record(OpenModel(), **arguments)
    assert {key: record[key] for key in expected} == pytest.approx(expected)


def test_materials_are_numbered_per_kind_and_get_thermal_states_of_their_own():
    model = OpenModel()
    concretes = [model.create_matconcrete_ec2(objects.ConcreteMaterial.C20_25) for _ in range(2)]
    steel = model.create_matreinforcement_ec2(objects.ReinforcementMaterial.B_500A)
    assert [concretes[0].id, concretes[1].id, steel.id] == [1, 2, 1]
    assert model._mat_concrete_list == concretes and model._mat_reinforcement_list[-1] is steel
    assert concretes[0]._thermal_state is not concretes[1]._thermal_state
    state = objects.ThermalState(strain=objects.ThermalStateType.CODE)
    assert model.create_matconcrete_ec2(objects.ConcreteMaterial.C20_25, thermal_state=state)._thermal_state is state


@pytest.mark.parametrize("make, arguments, error", [
    ("create_matreinforcement_ec2", (objects.ConcreteMaterial.C30_37,), KeyError),
    ("create_matconcrete_ec2", (objects.ReinforcementMaterial.B_500B,), KeyError),
    ("create_matconcrete_ec2", ("C30/37", "Own"), KeyError),
    ("create_matconcrete_ec2", (objects.ConcreteMaterial.C30_37,), TypeError),
], ids=["concrete grade for steel", "steel grade for concrete", "no grade", "no number"])
def test_a_refused_material_is_not_added(make, arguments, error):
    model = OpenModel()
    options = {"e_modulus": "stiff"} if error is TypeError else {}
    with pytest.raises(error):
        getattr(model, make)(*arguments, **options)
    assert model._mat_concrete_list == [] and model._mat_reinforcement_list == []


def test_a_material_given_every_value_needs_no_grade():
    model = OpenModel()
    concrete = model.create_matconcrete_ec2("own mix", "Own", fck_28=25)
    steel = model.create_matreinforcement_ec2("own steel", "Own", fyk=500, ftk_by_fyk=1.1, ftk=550, epsuk=400)
    assert (concrete._fck, steel._ftk, steel._epsuk) == pytest.approx((2.5e7, 5.5e8, 0.04))


# ---- Cross-sections by parameters -------------------------------------------------------------

def test_parametric_cross_sections():
    model = OpenModel()
    component = model.create_cross_section_component("General")
    concrete = model.create_matconcrete_ec2(objects.ConcreteMaterial.C30_37)
    rect = model.create_cross_section_parameter(objects.CrossSectionType.RECT, concrete, Width=0.5, Height=1.0,
                                                Extra=3)
    bare = model.create_cross_section_parameter(objects.CrossSectionType.O, objects._OpenElementId(7))
    assert (component.id, rect.id, bare.id) == (1, 2, 3)
    assert list(rect._parameters.items()) == [("Width", 0.5), ("Height", 1.0), ("Extra", 3)]
    assert bare._parameters == {} and bare._material._serialize() == ref("MatConcrete", 7)


@pytest.mark.parametrize("material, dimensions, error", [
    ("C30/37", {}, AttributeError),
    (None, {"id_": 4}, TypeError),
    (None, {"material": 4}, TypeError),
], ids=["material without a number", "dimension named id_", "dimension named as a parameter"])
def test_a_refused_cross_section_is_not_added(material, dimensions, error):
    model = OpenModel()
    material = material or model.create_matconcrete_ec2(objects.ConcreteMaterial.C30_37)
    with pytest.raises(error):
        model.create_cross_section_parameter(objects.CrossSectionType.RECT, material, **dimensions)
    assert model._cross_section_list == []


@pytest.mark.parametrize("call", [
    lambda model: model.create_matconcrete_ec2(objects.ConcreteMaterial.C30_37, "C", 30000),
    lambda model: model.create_matreinforcement_ec2(objects.ReinforcementMaterial.B_500B, "B", 190000),
    lambda model: model.add_member_data_ec2(model.create_check_member1d(), objects.MemberType.BEAM,
                                            objects.TwoWaySlabType.SLAB, None, None, None, None, 70),
    lambda model: model.create_cross_section_parameter(objects.CrossSectionType.O, None, "name", 0.5),
    lambda model: model.create_matconcrete_ec2(),
    lambda model: model.create_check_member1d(name="M", label="x"),
], ids=["concrete option by position", "steel option by position", "member data option by position",
        "dimension by position", "no grade", "unknown keyword"])
def test_arguments_outside_the_signature_are_refused(call):
    with pytest.raises(TypeError):
        call(OpenModel())


def test_the_container_takes_every_material_value_by_position():
    model = _Model()
    steel = model._create_matreinforcement_ec2(objects.ReinforcementMaterial.B_500B, "B", 190000)
    assert steel._e_modulus == 1.9e11


# ---- The JSON encoder ----------------------------------------------------------------------------

def test_the_encoder_writes_enum_values_and_records():
    text = json.dumps({"grade": objects.ConcreteMaterial.C16_20, "forces": (objects.ResultOfInternalForces(N=1),)},
                      cls=_EnumEncoder)
    assert json.loads(text) == {"grade": 2, "forces": [{"N": 1, "Qy": 0.0, "Qz": 0.0, "Mx": 0.0, "My": 0.0,
                                                        "Mz": 0.0}]}


def test_an_object_without_a_record_stops_the_document():
    model = worked_example()
    model._check_member_list[0].name = object()
    with pytest.raises(AttributeError, match="_serialize") as raised:
        model._serialize()
    assert isinstance(raised.value.__context__, TypeError)
