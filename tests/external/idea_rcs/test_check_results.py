"""The check methods of a parsed section, on real-shaped result documents: every check
kind's entries, their key order, the extremes that lack a kind, and the documents that
make a reader fail with Python's own error."""
import io
import json
import math

import pytest

import hadrel_test_rcs_documents as docs
from hadrel.external.idea_rcs.idea_rcs import RcsOutputFileParser

CHECKS = ["capacity", "shear", "torsion", "interaction", "crack_width", "detailing", "stress_limitation", "fatigue"]


def section_of(*extremes, extreme_results=True):
    """The intact section of a one-section UTF-16 document."""
    document = docs.document(docs.section(1, *extremes, extreme_results=extreme_results))
    return RcsOutputFileParser(io.BytesIO(docs.utf16(document))).section_result(1)


def ordered(value) -> str:
    """The value as JSON text, which keeps the order of every mapping's keys, so that comparing compares it too."""
    return json.dumps(value)


FORCES = {"N": -150.5, "Qy": 0.0, "Qz": 12.25, "Mx": 0.0, "My": 85.1, "Mz": -30.0}
SHEAR = {"Ved": 12.25, "Vrd": 60.5, "Vrdc": 40.0, "Vrdmax": 300.0, "Vrdr": 0.0, "Vrds": 60.5, "CheckValue": 0.2,
         "Result": "OK"}
EVERY_CHECK = {
    "capacity": {"Fu": FORCES, "Fu1": FORCES, "Fu2": {"N": -20.0, "Qy": 0.0, "Qz": 4.0, "Mx": 0.0, "My": 10.0, "Mz": 0.0},
                 "CheckValue": 0.62, "Result": "OK"},
    "shear": SHEAR,
    "torsion": {"Ted": 4.0, "Trdc": 10.0, "Trdmax": 40.0, "Trds": 12.0, "Trd": 10.0, "CheckValue": 0.4, "Result": "OK"},
    "interaction": {"Ned": -150.5, "Medy": 85.1, "Medz": 0.0, "Ved": 12.25, "Ted": 4.0, "CheckValue": 0.7,
                    "CheckValueShearAndTorsion": 0.6, "CheckValueShearTorsionAndBending": 0.75, "Result": "OK"},
    "crack_width": {
        "short": {"N": -90.0, "My": 51.0, "Mz": 0.0, "W": 0.00012, "Wlim": 0.0003, "CheckValue": 0.4, "Result": "OK"},
        "long": {"N": -90.0, "My": 51.0, "Mz": 0.0, "W": 0.0002, "Wlim": 0.0003, "CheckValue": 0.4, "Result": "OK"}},
    "detailing": {"longitudinal": 0.8, "shear": 0.5, "CheckValue": 0.8, "CheckValueLongReinf": 0.8,
                  "CheckValueShearReinf": 0.5, "Result": "OK"},
    "stress_limitation": {
        "short": {"Check_7_2_2_Concrete_fck": -12.5, "Check_7_2_5_ReinforcementBars_fyk": 210.0},
        "long": {"Check_7_2_3_Concrete_fck": -9.5, "Check_7_2_5_Tendons_fpk": None},
        "Check_7_2_2_Concrete_fck": {"short": {"Stress": -12.5, "CheckValue": 0.5, "Result": "OK"}},
        "Check_7_2_3_Concrete_fck": {"long": {"Stress": -9.5, "CheckValue": 0.35, "Result": "OK"}},
        "Check_7_2_5_Tendons_fpk": {"long": {"Stress": None, "CheckValue": 0.0, "Result": "NotCalculated"}},
        "Check_7_2_5_ReinforcementBars_fyk": {"short": {"Stress": 210.0, "CheckValue": 0.6, "Result": "OK"}},
        "Check_5_10_3_2_Tendons": None,
        "Check_5_10_2_1_1_Tendons": None},
    "fatigue": {"fatigue": {"CheckValue": 0.3, "DecisionMethod": "Simplified", "Result": "OK"},
                "shear": {"max": SHEAR, "min": {**SHEAR, "Ved": 4.0}}},
}


def test_every_check_kind_of_every_extreme_in_key_order():
    section = section_of(docs.every_check(), docs.extreme(docs.shear(Ved="1")), docs.every_check())
    assert ordered(section.capacity()) == ordered([EVERY_CHECK["capacity"], None, EVERY_CHECK["capacity"]])
    assert ordered(section.shear()) == ordered([SHEAR, {**SHEAR, "Ved": 1.0}, SHEAR])
    for check in CHECKS[2:]:
        assert ordered(getattr(section, check)()) == ordered([EVERY_CHECK[check], None, EVERY_CHECK[check]]), check
    combined = section.extremes()
    assert ordered(combined[0]) == ordered(EVERY_CHECK)
    assert combined[1] == {**dict.fromkeys(CHECKS), "shear": {**SHEAR, "Ved": 1.0}}
    assert section.extremes() == combined and section.extremes()[0] is not combined[0]


@pytest.mark.parametrize("extreme_results", [True, False])
def test_a_section_without_extremes_has_empty_lists(extreme_results):
    section = section_of(extreme_results=extreme_results)
    assert [getattr(section, check)() for check in CHECKS + ["extremes"]] == [[]] * 9


@pytest.mark.parametrize("extreme, check, entry", [
    # The kind is told by the complete text of ResultType, exactly.
    (docs.extreme(docs.check(" Capacity", docs.base("c", "<CheckValue>1</CheckValue><Result/>"))), "capacity", None),
    (docs.extreme(docs.check("capacity", docs.base("c", "<CheckValue>1</CheckValue><Result/>"))), "capacity", None),
    (docs.extreme(docs.check("Capa<b>ci</b>ty", docs.base("c", "<CheckValue>1</CheckValue><Result/>"))), "capacity",
     {"Fu": None, "Fu1": None, "Fu2": None, "CheckValue": 1.0, "Result": None}),
    (docs.extreme(docs.check("stressLimitation", docs.stress("StressLimitationShort", "x"))), "stress_limitation", None),
    # An empty result holder is no result.
    (docs.extreme(docs.check("Capacity", "<ConcreteCheckResultBase/>")), "capacity", None),
    (docs.extreme(docs.check("Detailing", "<ConcreteCheckResultBase/>")), "detailing", None),
    (docs.extreme(docs.check("CrackWidth")), "crack_width", None),
    (docs.extreme(docs.check("StressLimitation")), "stress_limitation", None),
    (docs.extreme(docs.check("Fatigue")), "fatigue", None),
    # Only the first result of a kind is read.
    (docs.extreme(docs.check("Capacity", docs.base("c", docs.values(CheckValue=" 1.25E-1 ", Result="OK")),
                             docs.base("c", docs.values(CheckValue="x")))), "capacity",
     {"Fu": None, "Fu1": None, "Fu2": None, "CheckValue": 0.125, "Result": "OK"}),
    # Force results keep the document's components, order and last value of a repeated one.
    (docs.extreme(docs.capacity(Fu={"My": "2", "N": "1"}, Fu1={}, Fu3={"N": "1"})), "capacity",
     {"Fu": {"My": 2.0, "N": 1.0}, "Fu1": None, "Fu2": None, "CheckValue": 0.62, "Result": "OK"}),
    (docs.extreme(docs.check("Capacity", docs.base("c", "<Fu><N>1</N><Mz>2</Mz><N>3</N></Fu>"
                                                        "<CheckValue>0</CheckValue><Result>Not OK</Result>"))),
     "capacity", {"Fu": {"N": 3.0, "Mz": 2.0}, "Fu1": None, "Fu2": None, "CheckValue": 0.0, "Result": "Not OK"}),
    (docs.extreme(docs.crack_width(docs.crack_term("CrackWidthShort "), docs.crack_term("Other"))), "crack_width",
     {"short": None, "long": None}),
    (docs.extreme(docs.crack_width(docs.crack_term("CrackWidthLong", Result=None))), "crack_width",
     {"short": None, "long": {"N": -90.0, "My": 51.0, "Mz": 0.0, "W": 0.00012, "Wlim": 0.0003, "CheckValue": 0.4,
                              "Result": None}}),
    (docs.extreme(docs.check("Detailing", docs.base("d", docs.values(CheckValueLongReinf="1", CheckValue="1",
                                                                      Result="OK")))), "detailing",
     {"longitudinal": 1.0, "shear": None, "CheckValue": 1.0, "CheckValueLongReinf": 1.0,
      "CheckValueShearReinf": None, "Result": "OK"}),
])
def test_entries_of_edge_documents(extreme, check, entry):
    assert ordered(getattr(section_of(extreme, docs.every_check()), check)()) == ordered([entry, EVERY_CHECK[check]])


@pytest.mark.parametrize("extreme, check, error", [
    (docs.extreme(docs.shear(Vrdr=None)), "shear", TypeError),
    (docs.extreme(docs.check("Shear", docs.base("s", docs.values(Ved="1", Vrd="1", Vrdc="1", Vrdmax="1", Vrds="1",
                                                                  CheckValue="1", Result="OK")))), "shear",
     AttributeError),
    (docs.extreme(docs.shear(CheckValue="0,2")), "shear", ValueError),
    (docs.extreme(docs.capacity(Fu={"N": ""})), "capacity", TypeError),
    (docs.extreme(docs.check("Capacity", docs.base("c", "<Result>OK</Result>"))), "capacity", AttributeError),
    (docs.extreme(docs.crack_width(docs.crack_term("CrackWidthShort").replace("<Wlim>0.0003</Wlim>", ""))),
     "crack_width", AttributeError),
    (docs.extreme(docs.detailing(CheckValue=None).replace("<CheckValue/>", "")), "detailing", AttributeError),
    (docs.extreme(docs.detailing(CheckValueLongReinf=None)), "detailing", TypeError),
    (docs.extreme(docs.stress_limitation(docs.stress("StressLimitation", "Check_7_2_2_Concrete_fck"))),
     "stress_limitation", NotImplementedError),
    (docs.extreme(docs.stress_limitation(docs.stress("StressLimitationShort", "other", "high"))),
     "stress_limitation", ValueError),
    (docs.extreme(docs.stress_limitation(docs.stress("StressLimitationShort", "Check_5_10_3_2_Tendons",
                                                     check_value=None))), "stress_limitation", TypeError),
    (docs.extreme(docs.fatigue(docs.fatigue_element(decision_tag="DecisionMethod"))), "fatigue", AttributeError),
    (docs.extreme(docs.fatigue(docs.fatigue_element().replace("InternalForceMax>", "Other>"),
                               docs.fatigue_shear(docs.MIN_FORCES))), "fatigue", AttributeError),
    (docs.extreme(docs.fatigue(docs.fatigue_element(), docs.fatigue_shear(docs.FORCES, Vrdc="-"))),
     "fatigue", ValueError),
])
def test_malformed_values_fail_with_pythons_error(extreme, check, error):
    section = section_of(docs.every_check(), extreme)
    with pytest.raises(error):
        getattr(section, check)()
    with pytest.raises(error):
        section.extremes()


def stress_entry(*elements):
    return section_of(docs.extreme(docs.stress_limitation(*elements))).stress_limitation()[0]


def test_stress_limitation_terms_and_checks():
    entry = stress_entry(docs.stress("StressLimitationLong", "Check_5_10_3_2_Tendons", "1", "0.1"),
                         docs.stress("StressLimitationShort", "Check_5_10_3_2_Tendons", "2", " 1.5E-1 "),
                         docs.stress("StressLimitationShort", "Check_5_10_3_2_Tendons", "3", "0.3", "Later"),
                         docs.stress("StressLimitationShort", "Concrete_other", "4"))
    assert list(entry) == list(EVERY_CHECK["stress_limitation"])
    assert entry["Check_5_10_3_2_Tendons"] == {"long": {"Stress": 1.0, "CheckValue": 0.1, "Result": "OK"},
                                               "short": {"Stress": 3.0, "CheckValue": 0.3, "Result": "Later"}}
    assert list(entry["Check_5_10_3_2_Tendons"]) == ["long", "short"]
    assert entry["short"] == {"Check_5_10_3_2_Tendons": 3.0, "Concrete_other": 4.0}
    assert entry["long"] == {"Check_5_10_3_2_Tendons": 1.0}
    assert [key for key, value in entry.items() if value is None] == [
        "Check_7_2_2_Concrete_fck", "Check_7_2_3_Concrete_fck", "Check_7_2_5_Tendons_fpk",
        "Check_7_2_5_ReinforcementBars_fyk", "Check_5_10_2_1_1_Tendons"]


def test_stress_limitation_of_other_kinds_only_is_all_none():
    assert stress_entry(docs.base("x", docs.values(Check="Other", TypeCheck="Other", Stress="1"))) == \
        dict.fromkeys(EVERY_CHECK["stress_limitation"])


@pytest.mark.parametrize("text, in_map, in_entry", [
    ("nAn", None, None),
    ("-nan", None, "nan"),
    (" NaN ", None, "nan"),
    (None, None, None),
    ("-1e2", -100.0, -100.0),
])
def test_stress_nan_tests_differ_between_the_map_and_the_entry(text, in_map, in_entry):
    entry = stress_entry(docs.stress("StressLimitationShort", "Check_7_2_2_Concrete_fck", text))
    assert entry["short"] == {"Check_7_2_2_Concrete_fck": in_map}
    assert entry["long"] is None
    stress = entry["Check_7_2_2_Concrete_fck"]["short"]["Stress"]
    assert math.isnan(stress) if in_entry == "nan" else stress == in_entry


def test_stress_elements_without_a_stress():
    without_stress = docs.stress("StressLimitationShort", "{}").replace("<Stress>-12.5</Stress>", "")
    assert stress_entry(without_stress.format("other"))["short"] is None
    with pytest.raises(AttributeError):
        stress_entry(without_stress.format("Check_7_2_2_Concrete_fck"))


def fatigue_entry(*elements):
    return section_of(docs.extreme(docs.fatigue(*elements))).fatigue()[0]


def test_fatigue_shear_checks_by_their_internal_forces():
    later = {**SHEAR, "Ved": 7.0}
    entry = fatigue_entry(docs.fatigue_element(), docs.fatigue_shear(docs.MIN_FORCES, Ved="4"),
                          docs.fatigue_shear(docs.FORCES, levels=(), Ved="7.5"),
                          docs.fatigue_shear(docs.FORCES), docs.fatigue_shear(docs.FORCES, Ved="7"),
                          docs.fatigue_shear({**docs.FORCES, "N": "-150.50"}, Ved="bad"))
    assert ordered(entry) == ordered({"fatigue": EVERY_CHECK["fatigue"]["fatigue"],
                                      "shear": {"min": {**SHEAR, "Ved": 4.0}, "max": later}})


def test_fatigue_shear_check_made_for_both_sets_fills_both():
    entry = fatigue_entry(docs.fatigue_element(forces_min=docs.FORCES),
                          docs.fatigue_shear(docs.FORCES, levels=("Deep", "Deeper")))
    assert entry["shear"] == {"max": SHEAR, "min": SHEAR} and entry["shear"]["max"] is not entry["shear"]["min"]


@pytest.mark.parametrize("elements, shear", [
    ((docs.fatigue_element().replace("InternalForce", "Other"),), {}),
    ((docs.fatigue_element(), docs.fatigue_shear({**docs.FORCES, "N": "10.0"})), {}),
    ((docs.fatigue_element(forces_max={**docs.FORCES, "N": "10"}), docs.fatigue_shear({**docs.FORCES, "N": "10.0"})),
     {}),
    ((docs.fatigue_element(forces_max={"N": None}), docs.fatigue_shear({"N": None})), {"max": SHEAR}),
])
def test_fatigue_internal_forces_compare_as_text(elements, shear):
    assert fatigue_entry(*elements)["shear"] == shear
