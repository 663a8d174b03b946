"""IDEA RCS result documents as the program writes them: UTF-16 with a byte-order mark, a
root with the schema namespaces, one SectionConcreteCheckResult per section and, per
extreme, one ConcreteCheckResults element per check kind. The builders take element
texts as the document holds them, so that tests can write any value, empty or absent."""

XSI = 'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema"'


def values(**texts) -> str:
    """One element per keyword, in order; None gives an empty element."""
    return "".join(f"<{tag}/>" if text is None else f"<{tag}>{text}</{tag}>" for tag, text in texts.items())


def base(kind: str, content: str) -> str:
    return f'<ConcreteCheckResultBase xsi:type="{kind}">{content}</ConcreteCheckResultBase>'


def check(result_type: str, *bases: str) -> str:
    return (f"<ConcreteCheckResults><ResultType>{result_type}</ResultType>"
            f"<CheckResults>{''.join(bases)}</CheckResults></ConcreteCheckResults>")


def extreme(*checks: str) -> str:
    return f"<ConcreteExtremeResult><Results>{''.join(checks)}</Results></ConcreteExtremeResult>\n"


def section(section_id, *extremes: str, extreme_results: bool = True) -> str:
    inner = f"<ExtremeResults>\n{''.join(extremes)}</ExtremeResults>" if extreme_results else ""
    return f"  <SectionConcreteCheckResult>\n{values(SectionId=section_id)}{inner}</SectionConcreteCheckResult>\n"


def document(*sections: str, root: str = "ResultOfCalculation") -> str:
    return f'<?xml version="1.0" encoding="utf-16"?>\n<{root} {XSI}>\n{"".join(sections)}</{root}>\n'


def utf16(text: str) -> bytes:
    """The document as the analysis returns it: UTF-16, little-endian, with a byte-order mark."""
    return text.encode("utf-16")


FORCES = dict(N="-150.5", Qy="0", Qz="12.25", Mx="0", My="85.1", Mz="-3e1")
MIN_FORCES = dict(N="-20", Qy="0", Qz="4", Mx="0", My="10", Mz="0")
SHEAR = dict(Ved="12.25", Vrd="60.5", Vrdc="40", Vrdmax="300", Vrdr="0", Vrds="60.5", CheckValue="0.2")


def capacity(check_value="0.62", result="OK", **forces) -> str:
    force_elements = "".join(f"<{tag}>{values(**components)}</{tag}>" for tag, components in forces.items())
    return check("Capacity", base("ConcreteCheckResultUlsCapacity",
                                  values(CheckValue=check_value, Result=result) + force_elements))


def shear(**texts) -> str:
    return check("Shear", base("ConcreteCheckResultUlsShear", values(**{**SHEAR, "Result": "OK", **texts})))


def torsion() -> str:
    return check("Torsion", base("ConcreteCheckResultUlsTorsion", values(
        Ted="4", Trdc="10", Trdmax="40", Trds="12", Trd="10", CheckValue="0.4", Result="OK")))


def interaction() -> str:
    return check("Interaction", base("ConcreteCheckResultUlsInteraction", values(
        Ned="-150.5", Medy="85.1", Medz="0", Ved="12.25", Ted="4", CheckValue="0.7",
        CheckValueShearAndTorsion="0.6", CheckValueShearTorsionAndBending="0.75", Result="OK")))


def crack_term(term: str, **texts) -> str:
    return base("ConcreteCheckResultCrackWidth", values(**{
        "Check": term, "N": "-90", "My": "51", "Mz": "0", "W": "0.00012", "Wlim": "0.0003",
        "CheckValue": "0.4", "Result": "OK", **texts}))


def crack_width(*terms: str) -> str:
    return check("CrackWidth", *(terms or (crack_term("CrackWidthShort"), crack_term("CrackWidthLong", W="0.0002"))))


def detailing(**texts) -> str:
    return check("Detailing", base("ConcreteCheckResultDetailing", values(**{
        "CheckValueLongReinf": "0.8", "CheckValueShearReinf": "0.5", "CheckValue": "0.8", "Result": "OK", **texts})))


def stress(term: str, type_check: str, stress_text="-12.5", check_value="0.5", result="OK") -> str:
    return base("ConcreteCheckResultStressLimitation", values(
        Check=term, TypeCheck=type_check, Stress=stress_text, CheckValue=check_value, Result=result))


def stress_limitation(*elements: str) -> str:
    return check("StressLimitation", *(elements or (
        stress("StressLimitationShort", "Check_7_2_2_Concrete_fck", "-12.5", "0.5"),
        stress("StressLimitationShort", "Check_7_2_5_ReinforcementBars_fyk", "210", "0.6"),
        stress("StressLimitationLong", "Check_7_2_3_Concrete_fck", "-9.5", "0.35"),
        stress("StressLimitationLong", "Check_7_2_5_Tendons_fpk", "NaN", "0", "NotCalculated"))))


def fatigue_element(decision_tag="DecissionMethod", forces_max=FORCES, forces_min=MIN_FORCES) -> str:
    return base("ConcreteCheckResultFatigue",
                values(Check="Fatigue", CheckValue="0.3", **{decision_tag: "Simplified"}, Result="OK") +
                f"<InternalForceMax>{values(**forces_max)}</InternalForceMax>"
                f"<InternalForceMin>{values(**forces_min)}</InternalForceMin>")


def fatigue_shear(forces, levels=("InternalForces",), **texts) -> str:
    """A shear check listed with the fatigue check, its internal forces inside `levels` elements."""
    opened, closed = "".join(f"<{level}>" for level in levels), "".join(f"</{level}>" for level in reversed(levels))
    return base("ConcreteCheckResultUlsShear",
                values(Check="Shear", **{**SHEAR, "Result": "OK", **texts}) + opened + values(**forces) + closed)


def fatigue(*elements: str) -> str:
    return check("Fatigue", *(elements or (fatigue_element(), fatigue_shear(FORCES), fatigue_shear(MIN_FORCES, Ved="4"))))


def every_check() -> str:
    """An extreme with every check kind."""
    return extreme(capacity(Fu=FORCES, Fu1=FORCES, Fu2=MIN_FORCES), shear(), torsion(), interaction(),
                   crack_width(), detailing(), stress_limitation(), fatigue())


# Document type declarations that would read a file or grow the document, were they obeyed.
HOSTILE = {
    "external entity": '<!DOCTYPE r [<!ENTITY s SYSTEM "{uri}">]>',
    "external document type": '<!DOCTYPE r SYSTEM "{uri}">',
    "entity expansion": '<!DOCTYPE r [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>',
}


def hostile(declaration: str, secret_path) -> bytes:
    """A result document with `declaration` pointing at `secret_path`, its entities used in a section id."""
    text = document(section("1&s;&b;", every_check()))
    head, body = text.split("\n", 1)
    return utf16(head + "\n" + declaration.format(uri=secret_path.as_uri()) + "\n" + body)
