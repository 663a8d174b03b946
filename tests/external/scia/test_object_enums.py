"""The enumerations nested in the SCIA object classes: SCIA's own codes, one distinct type per class."""
import enum
import itertools
import pickle
import typing

import pytest

import hadrel.external.scia.object as scia

ORIGIN = {"FROM_START": 0, "FROM_END": 1}
C_DEF = {"ABSOLUTE": 0, "RELATIVE": 1}
FREEDOM = {"FREE": 0, "RIGID": 1, "FLEXIBLE": 2}
C_SYS = {"GLOBAL": 0, "LOCAL": 1}
CONSTRAINT = {"FIXED": 0, "HINGED": 1, "SLIDING": 2, "CUSTOM": 3}
XYZ = {"X": 0, "Y": 1, "Z": 2}
UNIFORM = {"UNIFORM": 0, "TRAPEZOIDAL": 1}
LOCATION = {"LENGTH": 0, "PROJECTION": 1}
CONSTANT = {"CONSTANT": 0, "LINEAR": 1}
FORCE_OR_SELF_WEIGHT = {"FORCE": 0, "SELF_WEIGHT": 1}

ENUMS = {
    "NonLinearFunction.Type": {"TRANSLATION": 0, "ROTATION": 1, "NONLINEAR_SUBSOIL": 2},
    "NonLinearFunction.Support": {"RIGID": 0, "FREE": 1, "FLEXIBLE": 2},
    "Subsoil.C1z": {"FLEXIBLE": 0, "NONLINEAR_FUNCTION": 1},
    "Orthotropy._Type": {"STANDARD": 3},
    "LibraryCrossSection.Section": {
        "I": 1, "RECTANGULAR_HOLLOW": 2, "CIRCULAR_HOLLOW": 3, "L": 4, "CHANNEL": 5, "T": 6, "FULL_RECTANGULAR": 7,
        "FULL_CIRCULAR": 11, "ASYMMETRIC_I": 101, "ROLLED_Z": 102, "GENERAL_COLD_FORMED": 110,
        "COLD_FORMED_ANGLE": 111, "COLD_FORMED_CHANNEL": 112, "COLD_FORMED_Z": 113, "COLD_FORMED_C": 114,
        "COLD_FORMED_OMEGA": 115, "COLD_FORMED_C_EAVES_BEAM": 116, "COLD_FORMED_C_PLUS": 117,
        "COLD_FORMED_ZED": 118, "COLD_FORMED_ZED_ASYMMETRIC_LIPS": 119, "COLD_FORMED_ZED_INCLINED_LIP": 120,
        "COLD_FORMED_SIGMA": 121, "COLD_FORMED_SIGMA_STIFFENED": 122, "COLD_FORMED_SIGMA_PLUS": 123,
        "COLD_FORMED_SIGMA_EAVES_BEAM": 124, "COLD_FORMED_SIGMA_PLUS_EAVES_BEAM": 125,
        "COLD_FORMED_ZED_BOTH_LIPS_INCLINED": 126, "COLD_FORMED_I_PLUS": 127, "COLD_FORMED_IS_PLUS": 128,
        "COLD_FORMED_SIGMA_ASYMMETRIC": 129, "COLD_FORMED_2C": 130, "RAIL_TYPE_KA": 150, "RAIL_TYPE_KF": 151,
        "RAIL_TYPE_KG": 152, "SFB": 153, "IFBA": 154, "IFBB": 155, "THQ": 156, "VIRTUAL_JOIST": 160, "MINUS_L": 1002,
    },
    "GeneralCrossSectionElement.Type": {"POLYGON": 0, "OPENING": 1},
    "ArbitraryProfileSpan.TypeOfCss": {"PRISMATIC": 0, "PARAM_HAUNCH": 1, "TWO_CSS": 2},
    "ArbitraryProfileSpan.Alignment": {
        "DEFAULT": 0, "CENTER_LINE": 1, "TOP_SURFACE": 2, "BOTTOM_SURFACE": 3, "LEFT_SURFACE": 4,
        "RIGHT_SURFACE": 5, "TOP_LEFT": 6, "TOP_RIGHT": 7, "BOTTOM_LEFT": 8, "BOTTOM_RIGHT": 9,
    },
    "ArbitraryProfile.CDef": C_DEF,
    "HingeOnBeam.Position": {"BEGIN": 0, "END": 1, "BOTH": 2},
    "HingeOnBeam.Freedom": FREEDOM,
    "HingeOnPlane.CDef": C_DEF,
    "HingeOnPlane.Freedom": FREEDOM,
    "HingeOnPlane.Origin": ORIGIN,
    "Plane.Type": {"PLATE": 0, "WALL": 1, "SHELL": 2},
    "Plane.FEMModel": {"ISOTROPIC": 0, "ORTHOTROPIC": 1},
    "LineSupport.Constraint": CONSTRAINT,
    "LineSupport.Type": {"LINE": 0, "FOUNDATION_STRIP": 1, "WALL": 2},
    "LineSupport.Freedom": {"FREE": 0, "RIGID": 1, "FLEXIBLE": 2, "RIGID_PRESS_ONLY": 3, "RIGID_TENSION_ONLY": 4,
                            "FLEXIBLE_PRESS_ONLY": 5, "FLEXIBLE_TENSION_ONLY": 6, "NONLINEAR": 7},
    "LineSupport.CSys": C_SYS,
    "LineSupport.CDef": C_DEF,
    "LineSupport.Extent": {"FULL": 0, "SPAN": 1},
    "LineSupport.Origin": ORIGIN,
    "PointSupport.Constraint": CONSTRAINT,
    "PointSupport.Type": {"STANDARD": 0, "PAD_FOUNDATION": 1, "COLUMN": 2},
    "PointSupport.Freedom": FREEDOM,
    "PointSupport.CSys": C_SYS,
    "PointSupportLine.Freedom": FREEDOM,
    "PointSupportLine.CSys": C_SYS,
    "PointSupportLine.CDef": C_DEF,
    "PointSupportLine.Origin": ORIGIN,
    "SectionOnBeam.CDef": C_DEF,
    "SectionOnBeam.Origin": ORIGIN,
    "IntegrationStrip._EffectiveWidthGeometry": {"CONSTANT_SYMMETRIC": 0, "CONSTANT_ASYMMETRIC": 1},
    "IntegrationStrip._EffectiveWidthDefinition": {"WIDTH": 0, "NUMBER_OF_THICKNESS": 1},
    "AveragingStrip.Type": {"POINT": 1},
    "AveragingStrip.Direction": {"LONGITUDINAL": 0, "PERPENDICULAR": 1, "BOTH": 2, "NONE": 3},
    "SectionOnPlane.Draw": {"UPRIGHT_TO_ELEMENT": 0, "ELEMENT_PLANE": 1, "X_DIRECTION": 2, "Y_DIRECTION": 3,
                            "Z_DIRECTION": 4},
    "Concrete.ECPart": {"GENERAL": 0, "BRIDGES": 1},
    "LoadGroup.LoadOption": {"PERMANENT": 0, "VARIABLE": 1, "ACCIDENTAL": 2, "SEISMIC": 3},
    "LoadGroup.RelationOption": {"STANDARD": 0, "EXCLUSIVE": 1, "TOGETHER": 2},
    "LoadGroup.LoadTypeOption": {"CAT_A": 0, "CAT_B": 1, "CAT_C": 2, "CAT_D": 3, "CAT_E": 4, "CAT_F": 5, "CAT_G": 6,
                                 "CAT_H": 7, "SNOW": 8, "WIND": 11, "TEMPERATURE": 12, "RAIN_WATER": 20,
                                 "CONSTRUCTION_LOADS": 21},
    "LoadCase.ActionType": {"PERMANENT": 0, "VARIABLE": 1},
    "LoadCase.PermanentLoadType": {"SELF_WEIGHT": 0, "STANDARD": 1, "PRIMARY_EFFECT": 2},
    "LoadCase.VariableLoadType": {"STATIC": 0, "PRIMARY_EFFECT": 1},
    "LoadCase.Specification": {"STANDARD": 100, "TEMPERATURE": 101, "STATIC_WIND": 102, "EARTHQUAKE": 103,
                               "SNOW": 104},
    "LoadCase.Duration": {"LONG": 0, "MEDIUM": 1, "SHORT": 2, "INSTANTANEOUS": 3},
    "LoadCase.Direction": {"NEG_Z": 0, "POS_Z": 1, "NEG_Y": 2, "POS_Y": 3, "NEG_X": 4, "POS_X": 5},
    "LoadCombination.Type": {"ENVELOPE_ULTIMATE": 0, "ENVELOPE_SERVICEABILITY": 1, "LINEAR_ULTIMATE": 2,
                             "LINEAR_SERVICEABILITY": 3, "EN_ULS_SET_B": 4, "EN_ACC_ONE": 5, "EN_ACC_TWO": 6,
                             "EN_SEISMIC": 7, "EN_SLS_CHAR": 8, "EN_SLS_FREQ": 9, "EN_SLS_QUASI": 10,
                             "EN_ULS_SET_C": 11},
    "NonLinearLoadCombination.Type": {"ULTIMATE": 0, "SERVICEABILITY": 1},
    "FreeLoad.Direction": XYZ,
    "FreeLoad.Select": {"AUTO": 0, "SELECT": 1},
    "FreeLoad.Type": {"FORCE": 0},
    "FreeLoad.Validity": {"ALL": 0, "NEG_Z": 1, "POS_Z": 2, "FROM_TO": 3, "ZERO_Z": 4, "NEG_Z_INCL_ZERO": 5,
                          "POS_Z_INCL_ZERO": 6},
    "FreeLoad.CSys": {"GLOBAL": 0, "MEMBER_LCS": 1, "LOAD_LCS": 2},
    "FreeLoad.Location": LOCATION,
    "FreeLineLoad.Distribution": UNIFORM,
    "FreeSurfaceLoad.Distribution": {"UNIFORM": 0, "DIR_X": 1, "DIR_Y": 2, "POINTS": 3},
    "LineLoad.CSys": C_SYS,
    "LineLoad.CDef": C_DEF,
    "LineLoad.Direction": XYZ,
    "LineLoad.Distribution": UNIFORM,
    "LineLoad.Origin": ORIGIN,
    "LineLoad.Type": FORCE_OR_SELF_WEIGHT,
    "LineMomentOnBeam.CDef": C_DEF,
    "LineMomentOnBeam.Direction": XYZ,
    "LineMomentOnBeam.Origin": ORIGIN,
    "LineMomentOnPlane.CDef": C_DEF,
    "LineMomentOnPlane.Direction": XYZ,
    "LineMomentOnPlane.Origin": ORIGIN,
    "LineForceSurface.CSys": C_SYS,
    "LineForceSurface.Direction": XYZ,
    "LineForceSurface.Distribution": UNIFORM,
    "LineForceSurface.Location": LOCATION,
    "LineForceSurface.CDef": C_DEF,
    "LineForceSurface.Origin": ORIGIN,
    "PointLoadNode.CSys": C_SYS,
    "PointLoadNode.Direction": XYZ,
    "PointLoad.CSys": C_SYS,
    "PointLoad.CDef": C_DEF,
    "PointLoad.Direction": XYZ,
    "PointLoad.Distribution": UNIFORM,
    "PointLoad.Origin": ORIGIN,
    "PointLoad.Type": {"FORCE": 0},
    "PointMomentNode.CSys": C_SYS,
    "PointMomentNode.Direction": XYZ,
    "SurfaceLoad.Direction": XYZ,
    "SurfaceLoad.Type": FORCE_OR_SELF_WEIGHT,
    "SurfaceLoad.CSys": C_SYS,
    "SurfaceLoad.Location": LOCATION,
    "ThermalLoad.Distribution": CONSTANT,
    "ThermalLoad.CDef": C_DEF,
    "ThermalLoad.Origin": ORIGIN,
    "ThermalSurfaceLoad.Distribution": CONSTANT,
}


def nested(qualname):
    owner, name = qualname.split(".")
    return getattr(getattr(scia, owner), name)


@pytest.mark.parametrize("qualname", ENUMS)
def test_members_and_codes(qualname):
    cls = nested(qualname)
    assert issubclass(cls, enum.Enum) and not issubclass(cls, int)
    assert {member.name: member.value for member in cls} == ENUMS[qualname]
    assert [member.name for member in cls] == list(ENUMS[qualname])
    assert cls.__qualname__ == qualname and cls.__module__ == "hadrel.external.scia.object"
    assert typing.get_type_hints(cls, vars(scia)) == {name: cls for name in ENUMS[qualname]}
    for name, value in ENUMS[qualname].items():
        member = cls(value)
        assert pickle.loads(pickle.dumps(member)) is member
        assert member is cls[name] and member != value
        assert str(member) == f"{qualname.split('.')[1]}.{name}"
        assert repr(member) == f"<{qualname.split('.')[1]}.{name}: {value}>"


def test_enums_with_equal_members_are_distinct_types():
    twins = [nested(q) for q in ("HingeOnBeam.Freedom", "HingeOnPlane.Freedom")]
    assert twins[0] is not twins[1]
    assert twins[0].FREE != twins[1].FREE
    for one, other in itertools.combinations([nested(q) for q in ENUMS], 2):
        assert one is not other


@pytest.mark.parametrize(
    ("qualname", "code", "name"),
    [
        ("LibraryCrossSection.Section", 11, "FULL_CIRCULAR"),
        ("LibraryCrossSection.Section", 1002, "MINUS_L"),
        ("NonLinearFunction.Type", 2, "NONLINEAR_SUBSOIL"),
        ("Plane.Type", 2, "SHELL"),
        ("ArbitraryProfileSpan.Alignment", 9, "BOTTOM_RIGHT"),
        ("LineSupport.Freedom", 7, "NONLINEAR"),
        ("SectionOnPlane.Draw", 4, "Z_DIRECTION"),
    ],
)
def test_lookup_by_code(qualname, code, name):
    assert nested(qualname)(code).name == name


@pytest.mark.parametrize(
    ("qualname", "code"),
    [("LibraryCrossSection.Section", 8), ("Orthotropy._Type", 0), ("PointSupportLine.Freedom", 7),
     ("AveragingStrip.Type", 0)],
)
def test_a_gap_in_the_codes_is_no_member(qualname, code):
    with pytest.raises(ValueError):
        nested(qualname)(code)
