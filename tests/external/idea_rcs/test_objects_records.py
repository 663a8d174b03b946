"""The records the open-model objects write, as the model's JSON writer turns them into JSON."""
import datetime
import enum
import json
import math

import pytest

import hadrel.external.idea_rcs.objects as objects


def encoded(value):
    """What the model's writer does with what it cannot write itself."""
    return value.value if isinstance(value, enum.Enum) else value._serialize()


def json_text(value) -> str:
    return json.dumps(value, default=encoded)


def reference(number, type_name):
    return objects._ReferenceElement(number, type_name)


def concrete(number=1, **changes):
    arguments = dict(id_=number, name="C30/37", e_modulus=33e9, g_modulus=13.75e9, poisson=0.2, unit_mass=2500.0,
                     specific_heat=0.9, thermal_expansion=1e-5, thermal_conductivity=45.0, is_default=False,
                     order_in_code=0, thermal_state=objects.ThermalState(), fck=30e6, stone_diameter=0.016,
                     cement_class=objects.ConcCementClass.R, aggregate_type=objects.ConcAggregateType.QUARTZITE,
                     diagram_type=objects.ConcDiagramType.PARABOLIC, silica_fume=False, plain_concrete_diagram=False)
    return objects.MatConcreteEc2(**{**arguments, **changes})


def steel(number=1):
    return objects.MatReinforcementEc2(
        number, "B 500B", 200e9, 80e9, 0.2, 7850.0, 0.6, 1e-5, 45.0, True, 3,
        objects.ThermalState(conductivity=objects.ThermalStateType.USER), objects.BarSurface.RIBBED, 500e6, 1.08,
        0.05, 540e6, objects.ReinfClass.B, objects.ReinfType.BARS, objects.ReinfFabrication.HOT_ROLLED,
        objects.ReinfDiagramType.BILINEAR_INCLINED)


MATERIAL_HEAD = {"name": "C30/37", "e_modulus": 33e9, "g_modulus": 13.75e9, "poisson": 0.2, "unit_mass": 2500.0,
                 "specific_heat": 0.9, "thermal_expansion": 1e-5, "thermal_conductivity": 45.0, "is_default": False,
                 "order_in_code": 0}
NO_THERMAL_STATE = {"expansion": 0, "conductivity": 0, "specific_heat": 0, "stress_strain": 0, "strain": 0}


def forces(n=0.0):
    return objects.ResultOfInternalForces(N=n, Mz=2.5)


FORCES = {"N": -100000, "Qy": 0.0, "Qz": 0.0, "Mx": 0.0, "My": 0.0, "Mz": 2.5}
ULS = {"internal_forces": FORCES, "internal_forces_second_order": None, "internal_forces_begin": None,
       "internal_forces_end": None, "internal_forces_imperfection": None}


def section_with_reinforcement():
    section = objects.ReinforcedCrossSection(2, "R 1", reference(1, "CrossSection"))
    section.create_bar((0.1, -0.2), 0.02, steel(4))
    section.create_stirrup([(0.0, 0.0), ((1.0, 1.0), (0.5, 1.2)), (0.0, 1.0)], 0.008, steel(5), 0.2,
                           shear_check=False)
    return section


def component_section():
    section = objects.CrossSectionComponent(3, "General")
    section.create_component([(0, 0), (1, 0), (1, 1)], concrete(2), openings=[[(0.1, 0.1), (0.2, 0.1), (0.2, 0.2)]])
    section.create_component([(0, 0), (1, 0), (0, 1)], concrete(1))
    return section


def check_section():
    section = objects.StandardCheckSection(1, "S 1", reference(1, "CheckMember"), reference(2, "ReinforcedCrossSection"))
    section.create_extreme(fundamental=objects.LoadingULS(forces(-100000)),
                           frequent=objects.LoadingSLS(forces(-100000)))
    return section


# (object, its record as JSON text writes it); keys are compared in order.
RECORDS = {
    "element-id": (lambda: objects._OpenElementId(1), {"id": 1}),
    "reference": (lambda: reference(3, "MatConcrete"), {"type_name": "MatConcrete", "id": 3}),
    "thermal-state": (lambda: objects.ThermalState(strain=objects.ThermalStateType.CODE),
                      {**NO_THERMAL_STATE, "strain": 1}),
    "dependent-params": (lambda: objects.ConcDependentParams(*range(1, 13)),
                         dict(zip(["Ecm", "Epsc1", "Epsc2", "Epsc3", "Epscu1", "Epscu2", "Epscu3", "Fctm",
                                   "Fctk_0_05", "Fctk_0_95", "NFactor", "Fcm"], range(1, 13)))),
    "concrete": (concrete, {"id": 1, **MATERIAL_HEAD, "thermal_state": NO_THERMAL_STATE, "fck": 30e6,
                            "stone_diameter": 0.016, "cement_class": 1, "aggregate_type": 0, "diagram_type": 1,
                            "silica_fume": False, "plain_concrete_diagram": False, "dep_params": None}),
    "reinforcement": (steel, {"id": 1, "name": "B 500B", "e_modulus": 200e9, "g_modulus": 80e9, "poisson": 0.2,
                              "unit_mass": 7850.0, "specific_heat": 0.6, "thermal_expansion": 1e-5,
                              "thermal_conductivity": 45.0, "is_default": True, "order_in_code": 3,
                              "thermal_state": {**NO_THERMAL_STATE, "conductivity": 5}, "bar_surface": 1,
                              "fyk": 500e6, "ftk_by_fyk": 1.08, "epsuk": 0.05, "ftk": 540e6, "class": 1, "type": 0,
                              "fabrication": 0, "diagram_type": 0}),
    "parametric-section": (
        lambda: objects.CrossSectionParameter(1, "Rect", objects.CrossSectionType.RECT, reference(2, "MatConcrete"),
                                              Width=2.0, Height=1.5),
        {"id": 1, "name": "Rect", "cross_section_type": 27, "material": {"type_name": "MatConcrete", "id": 2},
         "parameters": {"Width": 2.0, "Height": 1.5}}),
    "component-section": (component_section, {
        "id": 3, "name": "General",
        "components": [{"id": 1, "material": {"type_name": "MatConcrete", "id": 2}, "outline": [[0, 0], [1, 0], [1, 1]],
                        "openings": [[[0.1, 0.1], [0.2, 0.1], [0.2, 0.2]]]},
                       {"id": 2, "material": {"type_name": "MatConcrete", "id": 1}, "outline": [[0, 0], [1, 0], [0, 1]],
                        "openings": None}]}),
    "reinforced-section": (section_with_reinforcement, {
        "id": 2, "name": "R 1", "cross_section": {"type_name": "CrossSection", "id": 1},
        "bars": [{"coordinates": [0.1, -0.2], "diameter": 0.02, "material": {"type_name": "MatReinforcement", "id": 4}}],
        "stirrups": [{"points": [[0.0, 0.0], [[1.0, 1.0], [0.5, 1.2]], [0.0, 1.0]], "diameter": 0.008,
                      "material": {"type_name": "MatReinforcement", "id": 5}, "distance": 0.2,
                      "shear_check": False}]}),
    "project-data": (
        lambda: objects.ProjectData(design_working_life=75, date=datetime.date(2024, 3, 1), author="A", fatigue_check=True,
                                    national_annex=objects.NationalAnnex.BELGIUM, description="D", number="7",
                                    name="Bridge"),
        {"name": "Bridge", "number": "7", "description": "D", "author": "A", "date": "2024-03-01",
         "national_annex": "Belgian", "fatigue_check": True, "design_working_life": 75}),
    "code-settings": (
        lambda: objects.CodeSettings(type_sls_calculation=objects.TypeSLSCalculation.LONG_TERM, theta=45, theta_min=0,
                                     theta_max=90.0, n_cycles_fatigue=2,
                                     evaluation_interaction_diagram=objects.EvaluationInteractionDiagram.N_MU_MU,
                                     no_resistance_concrete_tension_1d=objects.NoResistanceConcreteTension1d.ALWAYS),
        {"evaluation_interaction_diagram": 2, "theta": math.pi / 4, "theta_min": 0.0, "theta_max": math.pi / 2,
         "n_cycles_fatigue": 2, "no_resistance_concrete_tension_1d": 2, "type_sls_calculation": 2}),
    "check-member": (lambda: objects.CheckMember1D(4, "M 4"), {"id": 4, "name": "M 4"}),
    "internal-forces": (lambda: forces(-100000), FORCES),
    "internal-forces-default": (objects.ResultOfInternalForces, dict.fromkeys(["N", "Qy", "Qz", "Mx", "My", "Mz"], 0.0)),
    "loading-uls": (lambda: objects.LoadingULS(forces(-100000)), ULS),
    "loading-sls": (lambda: objects.LoadingSLS(forces(-100000), forces(-100000)),
                    {"internal_forces": FORCES, "internal_forces_imperfection": FORCES}),
    "fatigue-loading": (lambda: objects.FatigueLoading(objects.LoadingULS(forces(-100000)),
                                                       objects.LoadingULS(forces(-100000))),
                        {"max_loading": ULS, "min_loading": ULS}),
    "check-section": (check_section, {
        "id": 1, "description": "S 1", "check_member": {"type_name": "CheckMember", "id": 1},
        "reinf_section": {"type_name": "ReinforcedCrossSection", "id": 2},
        "extremes": [["StandardCheckSectionExtreme",
                      {"description": "S 1 - E 1", "accidental": None, "fatigue": None,
                       "frequent": {"internal_forces": FORCES, "internal_forces_imperfection": None},
                       "fundamental": ULS, "characteristic": None, "quasi_permanent": None}]]}),
    "calculation-setup": (lambda: objects.CalculationSetup(sls_crack=True, uls_response=False),
                          {"uls_response": False, "sls_crack": True}),
    "exposure-classes": (
        lambda: objects.ExposureClassesDataEc2(chlorides_from_sea=objects.ExposureClassEc2ChloridesFromSea.XS1,
                                               carbonation=objects.ExposureClassEc2Carbonation.XC3),
        {"carbonation": 3, "chlorides_from_sea": 1}),
    "member-data": (
        lambda: objects.ConcreteMemberDataEc2(reference(1, "CheckMember"), objects.MemberType.TWO_WAY_SLAB,
                                              objects.TwoWaySlabType.WALL),
        {"element": {"type_name": "CheckMember", "id": 1}, "member_type": 16, "two_way_slab_type": 1,
         "calculation_setup": {}, "exposure_class_data": {}}),
    "member-data-full": (
        lambda: objects.ConcreteMemberDataEc2(
            reference(2, "CheckMember"), objects.MemberType.WALL, objects.TwoWaySlabType.SLAB,
            objects.CalculationSetup(fatigue=False), 0.0,
            objects.ExposureClassesDataEc2(freeze_attack=objects.ExposureClassEc2FreezeAttack.XF1), 2.5, 0.0),
        {"element": {"type_name": "CheckMember", "id": 2}, "member_type": 64, "two_way_slab_type": 0,
         "calculation_setup": {"fatigue": False}, "exposure_class_data": {"freeze_attack": 1},
         "coeff_kx_for_wmax": 0.0, "creep_coefficient": 2.5, "relative_humidity": 0.0}),
}


@pytest.mark.parametrize("name", RECORDS)
def test_records(name):
    make, expected = RECORDS[name]
    made = make()
    assert json_text(made._serialize()) == json.dumps(expected)
    first = made._serialize()
    first["extra"] = 1
    assert made._serialize() is not first and "extra" not in made._serialize()
