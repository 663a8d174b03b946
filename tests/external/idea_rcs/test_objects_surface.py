"""What the objects module offers: its names, class tree, signatures, enumerations and grade tables."""
import abc
import enum
import inspect

import pytest

import hadrel.external.idea_rcs.idea_rcs as idea_rcs
import hadrel.external.idea_rcs.objects as objects

EXPORTS = [
    "BarSurface", "CalculationSetup", "CheckMember", "CheckMember1D", "CheckSection", "CheckSectionExtreme",
    "CodeSettings", "ConcAggregateType", "ConcCementClass", "ConcDependentParams", "ConcDiagramType",
    "ConcreteMaterial", "ConcreteMemberDataEc2", "CrossSection", "CrossSectionComponent", "CrossSectionParameter",
    "CrossSectionType", "EvaluationInteractionDiagram", "ExposureClassEc2Carbonation",
    "ExposureClassEc2ChemicalAttack", "ExposureClassEc2Chlorides", "ExposureClassEc2ChloridesFromSea",
    "ExposureClassEc2FreezeAttack", "ExposureClassesDataEc2", "FatigueLoading", "LoadingSLS", "LoadingULS",
    "MatConcrete", "MatConcreteEc2", "MatReinforcement", "MatReinforcementEc2", "MemberType", "NationalAnnex",
    "NoResistanceConcreteTension1d", "ProjectData", "ReinfClass", "ReinfDiagramType", "ReinfFabrication",
    "ReinfType", "ReinforcedBar", "ReinforcedCrossSection", "ReinforcementMaterial", "ResultOfInternalForces",
    "StandardCheckSection", "StandardCheckSectionExtreme", "Stirrup", "ThermalState", "ThermalStateType",
    "TwoWaySlabType", "TypeSLSCalculation",
]

# class: (bases, abstract)
CLASS_TREE = {
    "_OpenObject": ((abc.ABC,), True),
    "_OpenElementId": ((abc.ABC,), False),
    "_ReferenceElement": ((object,), False),
    "ProjectData": (("_OpenObject",), False),
    "CodeSettings": (("_OpenObject",), False),
    "ThermalState": (("_OpenObject",), False),
    "ConcDependentParams": (("_OpenObject",), False),
    "ReinforcedBar": (("_OpenObject",), False),
    "Stirrup": (("_OpenObject",), False),
    "ResultOfInternalForces": (("_OpenObject",), False),
    "LoadingULS": (("_OpenObject",), False),
    "LoadingSLS": (("_OpenObject",), False),
    "FatigueLoading": (("_OpenObject",), False),
    "CalculationSetup": (("_OpenObject",), False),
    "ExposureClassesDataEc2": (("_OpenObject",), False),
    "CheckSectionExtreme": (("_OpenObject",), True),
    "ConcreteMemberData": (("_OpenObject",), True),
    "CheckMember": (("_OpenElementId",), True),
    "_Material": (("_OpenElementId",), True),
    "CrossSection": (("_OpenElementId",), True),
    "CheckSection": (("_OpenElementId",), True),
    "_CssComponent": (("_OpenElementId",), False),
    "ReinforcedCrossSection": (("_OpenElementId",), False),
    "MatReinforcement": (("_Material",), True),
    "MatConcrete": (("_Material",), True),
    "CheckMember1D": (("CheckMember",), False),
    "MatReinforcementEc2": (("MatReinforcement",), False),
    "MatConcreteEc2": (("MatConcrete",), False),
    "CrossSectionParameter": (("CrossSection",), False),
    "CrossSectionComponent": (("CrossSection",), False),
    "StandardCheckSectionExtreme": (("CheckSectionExtreme",), False),
    "StandardCheckSection": (("CheckSection",), False),
    "ConcreteMemberDataEc2": (("ConcreteMemberData",), False),
}

MATERIAL = ("id_, name, e_modulus, g_modulus, poisson, unit_mass, specific_heat, thermal_expansion, "
            "thermal_conductivity, is_default, order_in_code, thermal_state")
NONE_STATE = "<ThermalStateType.NONE: 0>"
SECTION = "id_, description, check_member, reinf_section, extremes=None"
MEMBER_DATA = "element, member_type, two_way_slab_type, calculation_setup=None"
STIRRUP_OPTIONS = "shear_check=None, torsion_check=None, mandrel_diameter_factor=None, anchorage_length=None"

# The constructor's parameters (self left out), written without annotations.
SIGNATURES = {
    "_OpenObject": "()",
    "_OpenElementId": "(id_)",
    "_ReferenceElement": "(id_, type_name)",
    "_Material": f"({MATERIAL})",
    "MatReinforcement": f"({MATERIAL}, bar_surface)",
    "MatReinforcementEc2": f"({MATERIAL}, bar_surface, fyk, ftk_by_fyk, epsuk, ftk, class_, type_, fabrication, "
                           "diagram_type)",
    "MatConcrete": f"({MATERIAL})",
    "MatConcreteEc2": f"({MATERIAL}, fck, stone_diameter, cement_class, aggregate_type, diagram_type, silica_fume, "
                      "plain_concrete_diagram, dep_params=None)",
    "ThermalState": f"(expansion={NONE_STATE}, conductivity={NONE_STATE}, specific_heat={NONE_STATE}, "
                    f"stress_strain={NONE_STATE}, strain={NONE_STATE})",
    "ConcDependentParams": "(E_cm, eps_c1, eps_c2, eps_c3, eps_cu1, eps_cu2, eps_cu3, F_ctm, F_ctk_0_05, F_ctk_0_95, "
                           "n_factor, F_cm)",
    "CrossSection": "(id_, name)",
    "CrossSectionParameter": "(id_, name, cross_section_type, material, **kwargs)",
    "CrossSectionComponent": "(id_, name)",
    "_CssComponent": "(id_, material, outline, openings)",
    "ReinforcedBar": "(coordinates, diameter, material)",
    "Stirrup": f"(points, diameter, material, distance, {STIRRUP_OPTIONS})",
    "ReinforcedCrossSection": "(id_, name, cross_section, bars=None, stirrups=None)",
    "ProjectData": "(*, national_annex=None, fatigue_check=False, name=None, number=None, description=None, "
                   "author=None, date=None, design_working_life=None)",
    "CodeSettings": "(*, evaluation_interaction_diagram=None, theta=None, theta_min=None, theta_max=None, "
                    "n_cycles_fatigue=None, no_resistance_concrete_tension_1d=None, type_sls_calculation=None)",
    "CheckMember": "(id_)",
    "CheckMember1D": "(id_, name)",
    "ResultOfInternalForces": "(N=0.0, Qy=0.0, Qz=0.0, Mx=0.0, My=0.0, Mz=0.0)",
    "LoadingULS": "(internal_forces, internal_forces_second_order=None, internal_forces_begin=None, "
                  "internal_forces_end=None, internal_forces_imperfection=None)",
    "LoadingSLS": "(internal_forces, internal_forces_imperfection=None)",
    "FatigueLoading": "(max_loading, min_loading)",
    "CheckSectionExtreme": "(accidental=None, fatigue=None, frequent=None, fundamental=None, characteristic=None, "
                           "quasi_permanent=None, *, description)",
    "StandardCheckSectionExtreme": "(*, accidental=None, frequent=None, fundamental=None, characteristic=None, "
                                   "quasi_permanent=None, fatigue=None, description)",
    "CheckSection": f"({SECTION})",
    "StandardCheckSection": f"({SECTION})",
    "CalculationSetup": "(*, uls_response=None, uls_diagram=None, uls_shear=None, uls_torsion=None, "
                        "uls_interaction=None, sls_crack=None, sls_stress_limitation=None, sls_stiffnesses=None, "
                        "detailing=None, m_n_kappa_diagram=None, fatigue=None, cross_section_characteristics=None)",
    "ConcreteMemberData": f"({MEMBER_DATA})",
    "ConcreteMemberDataEc2": f"({MEMBER_DATA}, coeff_kx_for_wmax=None, exposure_class_data=None, "
                             "creep_coefficient=None, relative_humidity=None)",
}

METHODS = {
    ("CrossSectionComponent", "create_component"): "(outline, material, *, openings=None)",
    ("ReinforcedCrossSection", "create_bar"): "(coordinates, diameter, material)",
    ("ReinforcedCrossSection", "create_bar_layer"): "(*, origin, diameter, material, number_of_bars, delta_y=None, "
                                                    "delta_z=None)",
    ("ReinforcedCrossSection", "create_stirrup"): f"(points, diameter, material, distance, {STIRRUP_OPTIONS})",
    ("CheckSection", "create_extreme"): "(*, description=None, accidental=None, fatigue=None, frequent=None, "
                                        "fundamental=None, characteristic=None, quasi_permanent=None)",
}

DOCS = {
    "_OpenObject": " Abstract base class of all IDEA OpenModel objects. ",
    "_Material": " Abstract base class of all materials. ",
    "MatReinforcement": " Abstract base class of all material reinforcements. ",
    "MatConcrete": " Abstract base class of all concrete materials. ",
    "CrossSection": " Abstract base class of all cross-sections. ",
    "ConcreteMemberData": " Abstract base class of all concrete member data. ",
}

CONSTRUCTOR_DOCS = {
    "MatConcreteEc2": "Do not use this __init__ directly, but create the object by "
                      ":meth:`~.idea_rcs.OpenModel.create_matconcrete_ec2`.",
    "MatReinforcementEc2": "Do not use this __init__ directly, but create the object by "
                           ":meth:`~.idea_rcs.OpenModel.create_matreinforcement_ec2`.",
    "ConcreteMemberDataEc2": "Do not use this __init__ directly, but create the object by "
                             ":meth:`~.idea_rcs.OpenModel.add_member_data_ec2`.",
}


def unannotated(function) -> str:
    signature = inspect.signature(function)
    parameters = [p.replace(annotation=p.empty) for p in signature.parameters.values() if p.name != "self"]
    return str(signature.replace(parameters=parameters, return_annotation=signature.empty))


def test_star_import_gives_exactly_the_export_list():
    namespace = {}
    exec("from hadrel.external.idea_rcs.objects import *", namespace)
    assert objects.__all__ == EXPORTS == sorted(EXPORTS)
    assert sorted(set(namespace) - {"__builtins__"}) == EXPORTS
    for internal in ("_OpenObject", "_OpenElementId", "_ReferenceElement", "_Material", "_CssComponent",
                     "ConcreteMemberData", "_MATERIAL_NAMES", "_MATERIAL_PROPERTIES"):
        assert internal not in namespace and hasattr(objects, internal)


@pytest.mark.parametrize("name", ["_OpenObject", "_ReferenceElement", "_MATERIAL_NAMES", "_MATERIAL_PROPERTIES"])
def test_the_model_module_holds_the_internal_names_that_it_imports(name):
    assert getattr(idea_rcs, name) is getattr(objects, name)
    assert name not in idea_rcs.__all__


@pytest.mark.parametrize("name", CLASS_TREE)
def test_class_tree(name):
    bases, abstract = CLASS_TREE[name]
    cls = getattr(objects, name)
    assert cls.__bases__ == tuple(getattr(objects, base) if isinstance(base, str) else base for base in bases)
    assert cls.__module__ == "hadrel.external.idea_rcs.objects"
    assert inspect.isabstract(cls) is abstract
    assert callable(cls._serialize)
    assert cls.__doc__ == DOCS.get(name)
    if abstract:
        assert "__init__" in cls.__abstractmethods__
        with pytest.raises(TypeError, match="abstract"):
            cls(*range(len(inspect.signature(cls).parameters)))


@pytest.mark.parametrize("name", SIGNATURES)
def test_constructor_signatures(name):
    cls = getattr(objects, name)
    assert unannotated(cls.__init__) == SIGNATURES[name]
    if name in CONSTRUCTOR_DOCS:
        assert cls.__init__.__doc__ == CONSTRUCTOR_DOCS[name]


@pytest.mark.parametrize(("owner", "method"), METHODS, ids=[".".join(key) for key in METHODS])
def test_method_signatures(owner, method):
    assert unannotated(getattr(getattr(objects, owner), method)) == METHODS[(owner, method)]


def test_open_object_base_writes_nothing_and_does_nothing():
    assert objects._OpenObject._serialize.__isabstractmethod__
    assert objects._OpenObject._serialize(None) == {}
    assert objects._OpenObject.__init__(None) is None


@pytest.mark.parametrize(
    "call",
    [
        lambda: objects.ProjectData("name"),
        lambda: objects.CalculationSetup(True),
        lambda: objects.ExposureClassesDataEc2(objects.ExposureClassEc2Carbonation.XC1),
        lambda: objects.ConcreteMemberDataEc2(*range(9)),
        lambda: objects.ConcreteMemberDataEc2(1, 2),
        lambda: objects.MatConcreteEc2(*range(21)),
        lambda: objects.MatConcreteEc2(*range(18)),
        lambda: objects.StandardCheckSectionExtreme(None),
        lambda: objects.StandardCheckSectionExtreme(),
        lambda: objects.CheckMember1D(1, "M 1", name="M 2"),
        lambda: objects.ResultOfInternalForces(Nx=1.0),
    ],
    ids=["project-positional", "setup-positional", "exposure-positional", "member-data-too-many",
         "member-data-missing", "concrete-too-many", "concrete-too-few", "extreme-positional",
         "extreme-without-description", "given-twice", "unknown-keyword"],
)
def test_wrong_calls_are_refused_by_the_binding(call):
    with pytest.raises(TypeError):
        call()


ENUMS = {
    "NationalAnnex": [("NO_ANNEX", "NoAnnex"), ("DUTCH", "Dutch"), ("BELGIUM", "Belgian")],
    "EvaluationInteractionDiagram": [("NU_MU_MU", 0), ("NU_M_M", 1), ("N_MU_MU", 2)],
    "NoResistanceConcreteTension1d": [("EXTREME", 0), ("SECTION", 1), ("ALWAYS", 2)],
    "TypeSLSCalculation": [("BOTH", 0), ("SHORT_TERM", 1), ("LONG_TERM", 2)],
    "ThermalStateType": [("NONE", 0), ("CODE", 1), ("USER", 5)],
    "ReinfClass": [("A", 0), ("B", 1), ("C", 2)],
    "ReinfType": [("BARS", 0), ("DECOILED_RODS", 1), ("WIRE_FABRICS", 2), ("LATTICE_GIRDERS", 3)],
    "BarSurface": [("SMOOTH", 0), ("RIBBED", 1)],
    "ReinfDiagramType": [("BILINEAR_INCLINED", 0), ("BILINEAR_NOT_INCLINED", 1), ("USER", 2)],
    "ReinfFabrication": [("HOT_ROLLED", 0), ("COLD_WORKED", 1)],
    "ConcDiagramType": [("BILINEAR", 0), ("PARABOLIC", 1), ("USER", 2)],
    "ConcAggregateType": [("QUARTZITE", 0), ("LIMESTONE", 1), ("SANDSTONE", 2), ("BASALT", 3)],
    "ConcCementClass": [("S", 0), ("R", 1), ("N", 2)],
    "MemberType": [("UNDEFINED", 0), ("BEAM", 1), ("COLUMN", 2), ("BEAM_SLAB", 4), ("HOLLOW_CORE_SLAB", 8),
                   ("TWO_WAY_SLAB", 16), ("PLATE", 32), ("WALL", 64)],
    "TwoWaySlabType": [("SLAB", 0), ("WALL", 1), ("DEEP_BEAM", 2), ("SHELL_AS_PLATE", 3), ("SHELL_AS_WALL", 4)],
    "ExposureClassEc2Carbonation": [("XC1", 1), ("XC2", 2), ("XC3", 3), ("XC4", 4)],
    "ExposureClassEc2Chlorides": [("XD1", 1), ("XD2", 2), ("XD3", 3)],
    "ExposureClassEc2ChloridesFromSea": [("XS1", 1), ("XS2", 2), ("XS3", 3)],
    "ExposureClassEc2FreezeAttack": [("XF1", 1), ("XF2", 2), ("XF3", 3), ("XF4", 4)],
    "ExposureClassEc2ChemicalAttack": [("XA1", 1), ("XA2", 2), ("XA3", 3)],
    "ConcreteMaterial": [(f"C{fck}_{cube}", value) for value, (fck, cube) in enumerate(
        [(12, 15), (16, 20), (20, 25), (25, 30), (30, 37), (35, 45), (40, 50), (45, 55), (50, 60), (55, 67),
         (60, 75), (70, 85), (80, 95), (90, 105), (100, 115)], start=1)],
    "ReinforcementMaterial": [(f"B_{grade}", value) for value, grade in enumerate(
        ["400A", "500A", "600A", "400B", "500B", "600B", "400C", "500C", "600C", "550A", "550B"], start=1)],
}

CROSS_SECTION_TYPES = (
    "ONE_COMPONENT_CSS ROLLED_I ROLLED_ANGLE ROLLED_T ROLLED_U ROLLED_CHS ROLLED_RHS ROLLED_DOUBLE_UO ROLLED_DOUBLE_UC "
    "ROLLED_DOUBLE_LT ROLLED_DOUBLE_LU ROLLED_TI ROLLED_I_PAR ROLLED_U_PAR ROLLED_L_PAR BOX_FL BOX_WEB BOX_2I BOX_2U "
    "BOX_2U_2PI BOX_2L BOX_4L IW IWN TW O RECT IGN IGH TG LG LG_MIRRORED UG CHS_G ZG RHS_G OVAL GENERAL ROLLED_2I "
    "TRAPEZOID TTFH TWH TGREV TTFHREV TWHREV TCHAMFER_1 TCHAMFER_2 TT TT1 SG GENERAL_STEEL GENERAL_CONCRETE "
    "COMPOSITE_BEAM_BOX COMPOSITE_BEAM_BOX_1 COMPOSITE_BEAM_IGEN_T COMPOSITE_BEAM_L_LEFT COMPOSITE_BEAM_PLATE "
    "COMPOSITE_BEAM_R_RES_T COMPOSITE_BEAM_R_RES_T_1 COMPOSITE_BEAM_R_T COMPOSITE_BEAM_SHAPE_CHAMF "
    "COMPOSITE_BEAM_SHAPE_CHAMF_ASYM COMPOSITE_BEAM_SHAPE_IGEN COMPOSITE_BEAM_SHAPE_I_T COMPOSITE_BEAM_SHAPE_I_T_ASYM "
    "COMPOSITE_BEAM_T_LEFT COMPOSITE_BEAM_TRAPEZOID COMPOSITE_BEAM_TRES_T COMPOSITE_BEAM_TREV "
    "COMPOSITE_BEAM_TREV_RES_I COMPOSITE_BEAM_TREV_RES_I_1 COMPOSITE_BEAM_TREV_RES_R COMPOSITE_BEAM_TREV_RES_R_1 "
    "COMPOSITE_BEAM_TREV_T COMPOSITE_BEAM_SHAPE_T_T BEAM_SHAPE_I_HAUNCH_CHAMFER BEAM_SHAPE_I_HAUNCH_CHAMFER_ASYM "
    "BEAM_SHAPE_REV_U BEAM_SHAPE_BOX BEAM_SHAPE_BOX_1 BEAM_SHAPE_TREV_CHAMFER_HAUNCH_S "
    "BEAM_SHAPE_TREV_CHAMFER_HAUNCH_D BEAM_SHAPE_IREV_DEGEN BEAM_SHAPE_IREV_DEGEN_ADD BEAM_SHAPE_TREV_DEGEN "
    "BEAM_SHAPE_TREV_DEGEN_ADD BEAM_SHAPE_Z_DEGEN BEAM_SHAPE_I_Z_DEGEN BEAM_SHAPE_L_DEGEN CHS_PAR UNIQUE_NAME"
).split()
# 0 to 8, no 9, 10 to 89, then 101 and 1001.
ENUMS["CrossSectionType"] = list(zip(CROSS_SECTION_TYPES, [*range(9), *range(10, 90), 101, 1001]))


@pytest.mark.parametrize("name", ENUMS)
def test_enumeration_members_and_values(name):
    enumeration = getattr(objects, name)
    assert enumeration.__bases__ == (enum.Enum,)
    assert [(member.name, member.value) for member in enumeration] == ENUMS[name]


def test_cross_section_types_number_91():
    assert len(objects.CrossSectionType) == 91
    assert 9 not in {member.value for member in objects.CrossSectionType}


CONCRETE_FCK = [12.0, 16.0, 20.0, 25.0, 30.0, 35.0, 40.0, 45.0, 50.0, 55.0, 60.0, 70.0, 80.0, 90.0, 100.0]
# (fyk, ftk_by_fyk, epsuk) by grade name
REINFORCEMENT = {
    "B 400A": (400, 1.05, 250), "B 500A": (500, 1.05, 250), "B 600A": (600, 1.05, 250),
    "B 400B": (400, 1.08, 500), "B 500B": (500, 1.08, 500), "B 600B": (600, 1.08, 500),
    "B 400C": (400, 1.15, 750), "B 500C": (500, 1.15, 750), "B 600C": (600, 1.15, 750),
    "B 550A": (550, 1.05, 250), "B 550B": (550, 1.08, 500),
}


def test_grade_tables():
    concrete, reinforcement = list(objects.ConcreteMaterial), list(objects.ReinforcementMaterial)
    assert list(objects._MATERIAL_NAMES) == list(objects._MATERIAL_PROPERTIES) == concrete + reinforcement
    names = [objects._MATERIAL_NAMES[grade] for grade in concrete]
    assert names == [{"name": member.name.replace("_", "/")} for member in concrete]
    properties = [objects._MATERIAL_PROPERTIES[grade] for grade in concrete]
    assert properties == [{"fck": fck} for fck in CONCRETE_FCK]
    assert all(type(record["fck"]) is float for record in properties)
    for grade, (name, (fyk, k, epsuk)) in zip(reinforcement, REINFORCEMENT.items()):
        assert objects._MATERIAL_NAMES[grade] == {"name": name}
        record = objects._MATERIAL_PROPERTIES[grade]
        assert list(record.items()) == [("fyk", fyk), ("ftk_by_fyk", k), ("epsuk", epsuk)]
        assert (type(record["fyk"]), type(record["epsuk"])) == (int, int)


def test_grade_tables_are_keyed_by_member_not_value():
    c12, b400 = objects.ConcreteMaterial.C12_15, objects.ReinforcementMaterial.B_400A
    assert c12.value == b400.value == 1
    assert objects._MATERIAL_NAMES[c12] == {"name": "C12/15"}
    assert objects._MATERIAL_NAMES[b400] == {"name": "B 400A"}
    with pytest.raises(KeyError):
        objects._MATERIAL_NAMES[1]
