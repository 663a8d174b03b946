"""The declarations of the load classes: abstract bases, docstrings, argument counts and enumerations."""
import enum
import inspect

import pytest

import hadrel.external.scia.object as scia

# The load classes, in the module's order.
LOAD_CLASSES = [
    "LoadGroup", "LoadCase", "PermanentLoadCase", "VariableLoadCase", "LoadCombination", "NonLinearLoadCombination",
    "ResultClass", "FreeLoad", "FreeLineLoad", "FreePointLoad", "FreeSurfaceLoad", "LineLoad", "LineMomentOnBeam",
    "LineMomentOnPlane", "LineForceSurface", "PointLoadNode", "PointLoad", "PointMomentNode", "SurfaceLoad",
    "ThermalLoad", "ThermalSurfaceLoad",
]


@pytest.mark.parametrize(
    ("name", "abstract"),
    [
        ("LoadCase", {"__init__", "_serialize_properties", "load_type", "direction", "specification", "duration",
                      "master", "primary_effect"}),
        ("FreeLoad", {"__init__", "_serialize_properties"}),
    ],
)
def test_abstract_bases_cannot_be_made(name, abstract):
    cls = getattr(scia, name)
    assert cls.__abstractmethods__ == frozenset(abstract)
    assert cls.__doc__ == f" Abstract base class of all {'load cases' if name == 'LoadCase' else 'free loads'}. "
    with pytest.raises(TypeError, match="abstract"):
        cls(*range(len(inspect.signature(cls).parameters)))


def test_a_subclass_that_overrides_every_abstract_member_of_load_case_can_be_made():
    group = scia.LoadGroup(1, "g", scia.LoadGroup.LoadOption.PERMANENT)
    members = {name: property(lambda self: None) for name in scia.LoadCase.__abstractmethods__ - {"__init__"}}
    members["__init__"] = lambda self, *args: scia.LoadCase.__init__(self, *args)
    members["_serialize_properties"] = lambda self: {}
    Case = type("Case", (scia.LoadCase,), members)
    case = Case(3, "c", "described", scia.LoadCase.ActionType.VARIABLE, group)
    assert (case.description, case.action_type, case.load_group) == ("described", scia.LoadCase.ActionType.VARIABLE,
                                                                     group)
    assert scia.LoadCase.load_type.fget(case) is None and scia.LoadCase.load_type.__isabstractmethod__


CREATED_BY = "\n        Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.{}`{}\n        "


@pytest.mark.parametrize(
    ("name", "doc"),
    [
        ("LoadGroup", CREATED_BY.format("create_load_group", "")),
        ("PermanentLoadCase", CREATED_BY.format("create_permanent_load_case", "")),
        ("NonLinearLoadCombination", "\n        Do not use this __init__ directly, but create the object by\n"
                                     "         :meth:`~.scia.Model.create_nonlinear_load_combination`\n        "),
        ("FreeLoad", "\n        Do not use this __init__ directly, but create the object by "
                     ":meth:`~.scia.Model.create_free_point_load`,\n         :meth:`~.scia.Model.create_free_line_load`"
                     " or :meth:`~.scia.Model.create_free_surface_load`\n        "),
        ("FreeSurfaceLoad", CREATED_BY.format("create_free_surface_load", "")),
        ("LineMomentOnBeam", CREATED_BY.format("create_line_moment_on_beam", ".")),
        ("LineMomentOnPlane", CREATED_BY.format("create_line_moment_on_plane", ".")),
        ("LineForceSurface", CREATED_BY.format("create_line_load_on_plane", "")),
        ("PointMomentNode", CREATED_BY.format("create_point_moment_node", ".")),
        ("ThermalSurfaceLoad", CREATED_BY.format("create_thermal_surface_load", "")),
        ("LoadCase", None),
    ],
)
def test_constructor_docstrings(name, doc):
    assert getattr(scia, name).__init__.__doc__ == doc


def load_enumerations():
    """Every enumeration that a load class declares itself, by its qualified name."""
    for name in LOAD_CLASSES:
        for attribute, value in vars(getattr(scia, name)).items():
            if isinstance(value, type) and issubclass(value, enum.Enum):
                yield f"{name}.{attribute}", value


def test_every_class_has_its_own_enumerations():
    assert scia.LoadGroup.LoadOption.PERMANENT != scia.LoadCase.ActionType.PERMANENT
    assert scia.FreeLineLoad.Distribution.UNIFORM != scia.FreeSurfaceLoad.Distribution.UNIFORM
    assert scia.ThermalLoad.Distribution.LINEAR != scia.ThermalSurfaceLoad.Distribution.LINEAR
    assert scia.LineLoad.Direction.Z != scia.LineForceSurface.Direction.Z
    assert scia.FreeLoad.Direction.X != scia.LoadCase.Direction.NEG_Z
    assert scia.LoadGroup.LoadTypeOption(11) is scia.LoadGroup.LoadTypeOption.WIND
    assert scia.LoadGroup.LoadTypeOption(20) is scia.LoadGroup.LoadTypeOption.RAIN_WATER
    with pytest.raises(ValueError):
        scia.LoadGroup.LoadTypeOption(9)


def members_doc(*lines):
    return "\n" + "".join(f"        - **{name}** - {meaning}\n" for name, meaning in lines) + "        "


BEAM_C_DEF = members_doc(("ABSOLUTE", "absolute, where the coordinate must lie between 0 and the length of the beam"),
                         ("RELATIVE", "relative, where the coordinate must lie between 0 and 1"))
EDGE_C_DEF = members_doc(
    ("ABSOLUTE", "absolute, where the coordinate must lie between 0 and the length of the plane edge"),
    ("RELATIVE", "relative, where the coordinate must lie between 0 and 1"))
BEAM_ORIGIN = members_doc(("FROM_START", "position is measured from the beginning of the beam"),
                          ("FROM_END", "position is measured from the end of the beam"))
EDGE_ORIGIN = members_doc(("FROM_START", "position is measured from the beginning of the plane edge"),
                          ("FROM_END", "position is measured from the end of the plane edge"))
DOCUMENTED = {
    "LoadGroup.LoadTypeOption": members_doc(
        ("CAT_A", "Domestic"), ("CAT_B", "Offices"), ("CAT_C", "Congregation"), ("CAT_D", "Shopping"),
        ("CAT_E", "Storage"), ("CAT_F", "Vehicle <30kN"), ("CAT_G", "Vehicle >30kN"), ("CAT_H", "Roofs"),
        ("SNOW", "Snow"), ("WIND", "Wind"), ("TEMPERATURE", "Temperature"), ("RAIN_WATER", "Rain water"),
        ("CONSTRUCTION_LOADS", "Construction loads")),
    "LoadCase.Direction": members_doc(("NEG_Z", "-Z"), ("POS_Z", "+Z"), ("NEG_Y", "-Y"), ("POS_Y", "+Y"),
                                      ("NEG_X", "-X"), ("POS_X", "+X")),
    "LoadCombination.Type": members_doc(
        ("ENVELOPE_ULTIMATE", "Envelope - ultimate"), ("ENVELOPE_SERVICEABILITY", "Envelope - serviceability"),
        ("LINEAR_ULTIMATE", "Linear - ultimate"), ("LINEAR_SERVICEABILITY", "Linear - serviceability"),
        ("EN_ULS_SET_B", "EN-ULS (STR/GEO) Set B"), ("EN_ACC_ONE", "EN-Accidental 1"),
        ("EN_ACC_TWO", "EN-Accidental 2"), ("EN_SEISMIC", "EN-Seismic"), ("EN_SLS_CHAR", "EN-SLS Characteristic"),
        ("EN_SLS_FREQ", "EN-SLS Frequent"), ("EN_SLS_QUASI", "EN-SLS Quasi-permanent"),
        ("EN_ULS_SET_C", "EN-ULS (STR/GEO) Set C")),
    "LineLoad.CDef": BEAM_C_DEF,
    "LineLoad.Origin": BEAM_ORIGIN,
    "LineMomentOnBeam.CDef": BEAM_C_DEF,
    "LineMomentOnBeam.Origin": BEAM_ORIGIN,
    "PointLoad.CDef": BEAM_C_DEF,
    "PointLoad.Origin": BEAM_ORIGIN,
    "ThermalLoad.CDef": BEAM_C_DEF,
    "ThermalLoad.Origin": BEAM_ORIGIN,
    "LineMomentOnPlane.CDef": EDGE_C_DEF,
    "LineMomentOnPlane.Origin": EDGE_ORIGIN,
    "LineForceSurface.CDef": EDGE_C_DEF,
    "LineForceSurface.Origin": EDGE_ORIGIN,
}


def test_enumeration_docstrings():
    declared = dict(load_enumerations())
    assert set(DOCUMENTED) <= set(declared) and len(declared) == 55
    for qualname, cls in declared.items():
        assert cls.__doc__ == DOCUMENTED.get(qualname), qualname


@pytest.mark.parametrize(
    ("call", "arguments", "keywords", "message"),
    [
        (scia.PointLoad, range(15), {}, "takes from 8 to 15 positional arguments but 16 were given"),
        (scia.LoadCombination, range(5), {}, "takes 5 positional arguments but 6 were given"),
        (scia.NonLinearLoadCombination, range(5), {}, "takes 5 positional arguments but 6 were given"),
        (scia.FreeSurfaceLoad, range(5), {"select": 1}, "unexpected keyword argument 'select'"),
        (scia.LineLoad, range(15), {}, "missing 1 required positional argument: 'ez'"),
        (scia.ThermalLoad, range(13), {}, "missing 1 required positional argument: 'origin'"),
        (scia.PointMomentNode, range(6), {}, "missing 1 required positional argument: 'c_sys'"),
        (scia.ResultClass, range(3), {}, "missing 1 required positional argument: 'nonlinear_combinations'"),
        (scia.LineForceSurface, range(14), {}, "takes from 6 to 14 positional arguments but 15 were given"),
    ],
    ids=["PointLoad-angle-by-position", "LoadCombination-description-by-position",
         "NonLinearLoadCombination-description-by-position", "FreeSurfaceLoad-select", "LineLoad-short",
         "ThermalLoad-short", "PointMomentNode-short", "ResultClass-short", "LineForceSurface-long"],
)
def test_argument_counts_are_those_of_the_signature(call, arguments, keywords, message):
    with pytest.raises(TypeError, match=message):
        call(*arguments, **keywords)
