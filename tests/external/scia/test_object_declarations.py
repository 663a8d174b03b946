"""Every class of the SCIA object module: its signature, and the entry it writes."""
import inspect
import typing

import pytest

import hadrel.external.scia.object as scia

ID = "object_id: 'int', name: 'str'"
OPTIONAL = " = None"


def optional(*names, annotation="float"):
    return ", ".join(f"{name}: '{annotation}'{OPTIONAL}" for name in names)


NUMERICAL_PROPERTIES = (
    "A Ay Az AL AD cYUCS cZUCS alpha Iy Iz Wely Welz Wply Wplz Mply_plus Mply_min Mplz_plus Mplz_min "
    "dy dz It Iw beta_y beta_z"
).split()
HINGE_FREEDOMS = ", ".join(
    f"freedom_{d}: 'HingeOnBeam.Freedom' = <Freedom.FREE: 0>" for d in ("ux", "uy", "uz", "fix", "fiy", "fiz")
)
HINGE_STIFFNESSES = ", ".join(f"stiffness_{d}: 'float' = 0" for d in ("ux", "uy", "uz", "fix", "fiy", "fiz"))
PLANE_HINGE_DIRECTIONS = ", ".join(
    f"{d}: 'HingeOnPlane.Freedom' = None, stiffness_{d}: 'float' = None" for d in ("ux", "uy", "uz", "fix")
)
COMPONENTS = ("x", "y", "z", "rx", "ry", "rz")
LINE_PLACING = ("c_def: 'LineSupport.CDef' = None, position_x1: 'float' = None, position_x2: 'float' = None, "
                "origin: 'LineSupport.Origin' = None")
POINT = "'Tuple[float, float, float]'"


def line_components(functions):
    function = ", function_{0}: 'NonLinearFunction' = None" if functions else ""
    return ", ".join(
        f"{c}: 'LineSupport.Freedom' = None, stiffness_{c}: 'float' = None" + function.format(c) for c in COMPONENTS)


POINT_ON_BEAM_COMPONENTS = ", ".join(
    f"{c}: 'PointSupportLine.Freedom' = None, stiffness_{c}: 'float' = None" for c in COMPONENTS)

FREE_BASE = "load_case: 'LoadCase', direction: 'FreeLoad.Direction'"
EDGE = "edge: 'Union[Tuple[Plane, int], InternalEdge]', load_case: 'LoadCase'"


def enum_options(owner, *names):
    return ", ".join(f"{name}: '{owner}.{kind}' = None" for name, kind in names)


POSITIONS = "position_x1: 'float' = None, position_x2: 'float' = None"

SIGNATURES = {
    "SciaObject": f"({ID})",
    "Layer": f"({ID}, comment: 'str' = None, "
    f"{optional('structural_model_only', 'current_used_activity', annotation='bool')})",
    "Material": f"({ID})",
    "NonLinearFunction": f"({ID}, function_type: 'NonLinearFunction.Type', positive_end: 'NonLinearFunction.Support', "
    "negative_end: 'NonLinearFunction.Support', impulse: 'List[Tuple[float, float]]')",
    "Subsoil": f"({ID}, stiffness: 'float', {optional('c1x', 'c1y')}, c1z: 'Subsoil.C1z' = None, "
    f"nonlinear_function: 'NonLinearFunction' = None, {optional('c2x', 'c2y')}, "
    f"{optional('is_drained', 'water_air_in_clay_subgrade', annotation='bool')}, "
    f"{optional('specific_weight', 'fi', 'sigma_oc', 'c', 'cu')})",
    "Orthotropy": f"({ID}, material: 'Material', thickness: 'float', "
    f"{optional('D11', 'D22', 'D12', 'D33', 'D44', 'D55', 'd11', 'd22', 'd12', 'd33', 'kxy', 'kyx')})",
    "Selection": f"({ID}, objects: 'List[dict]')",
    "CrossSection": f"({ID}, material: 'Material')",
    "RectangularCrossSection": f"({ID}, material: 'Material', width: 'float', height: 'float')",
    "CircularCrossSection": f"({ID}, material: 'Material', diameter: 'float')",
    "CircularHollowCrossSection": f"({ID}, material: 'Material', diameter: 'float', thickness: 'float')",
    "ComposedCrossSection": f"({ID}, material: 'Material', material_2: 'Material')",
    "CircularComposedCrossSection": f"({ID}, material: 'Material', material_2: 'Material', diameter: 'float', "
    "thickness: 'float')",
    "NumericalCrossSection": f"({ID}, material: 'Material', *, {optional(*NUMERICAL_PROPERTIES)})",
    "LibraryCrossSection": f"({ID}, material: 'Material', section: 'LibraryCrossSection.Section', profile: 'str')",
    "GeneralCrossSectionElement": "(name: 'str', element_type: 'GeneralCrossSectionElement.Type', "
    "points: 'Sequence[Tuple[float, float]]', *, material: 'Material' = None)",
    "GeneralCrossSection": f"({ID}, material: 'Material', elements: 'Sequence[GeneralCrossSectionElement]')",
    "Node": f"({ID}, x: 'float', y: 'float', z: 'float')",
    "Beam": f"({ID}, begin_node: 'Node', end_node: 'Node', cross_section: 'CrossSection', "
    f"{optional('ez', 'lcs_rotation')}, layer: 'Layer' = None)",
    "CrossLink": f"({ID}, beam_1: 'Beam', beam_2: 'Beam')",
    "ArbitraryProfileSpan": "(length: 'float', type_of_css: 'ArbitraryProfileSpan.TypeOfCss', "
    "cross_section_start: 'CrossSection', cross_section_end: 'CrossSection', "
    "alignment: 'ArbitraryProfileSpan.Alignment')",
    "ArbitraryProfile": f"({ID}, beam: 'Beam', c_def: 'ArbitraryProfile.CDef', cross_section: 'CrossSection', "
    "spans: 'List[ArbitraryProfileSpan]')",
    "HingeOnBeam": f"({ID}, beam: 'Beam', position: 'HingeOnBeam.Position', {HINGE_FREEDOMS}, {HINGE_STIFFNESSES})",
    "HingeOnPlane": f"({ID}, edge: 'Union[Tuple[Plane, int], InternalEdge]', {PLANE_HINGE_DIRECTIONS}, "
    f"c_def: 'HingeOnPlane.CDef' = None, {optional('position_x1', 'position_x2')}, "
    "origin: 'HingeOnPlane.Origin' = None)",
    "Plane": f"({ID}, thickness: 'float', material: 'Material', *, plane_type: 'Plane.Type' = None, "
    "layer: 'Layer' = None, corner_nodes: 'List[Node]' = None, internal_nodes: 'List[Node]' = None, "
    "swap_orientation: 'bool' = None, lcs_rotation: 'float' = None, fem_model: 'Plane.FEMModel' = None, "
    "orthotropy: 'Orthotropy' = None, center_node: 'Node' = None, vertex_node: 'Node' = None, "
    "axis: 'Tuple[float, float, float]' = None)",
    "LineSupport": f"({ID}, {line_components(True)}, c_sys: 'LineSupport.CSys' = None, {LINE_PLACING})",
    "LineSupportLine": f"({ID}, beam: 'Beam', {line_components(True)}, c_sys: 'LineSupport.CSys' = None, "
    f"extent: 'LineSupport.Extent' = None, {LINE_PLACING})",
    "LineSupportSurface": f"({ID}, edge: 'Union[Tuple[Plane, int], InternalEdge]', {line_components(False)}, "
    f"c_sys: 'LineSupport.CSys' = None, {LINE_PLACING})",
    "SurfaceSupportSurface": f"({ID}, plane: 'Plane', subsoil: 'Subsoil')",
    "OpenSlab": f"({ID}, plane: 'Plane', corner_nodes: 'List[Node]')",
    "InternalEdge": f"({ID}, plane: 'Plane', node_1: 'Node', node_2: 'Node')",
    "PointSupport": f"({ID}, node: 'Node', spring_type: 'PointSupport.Type', "
    "freedom: 'Tuple[PointSupport.Freedom, PointSupport.Freedom, PointSupport.Freedom, PointSupport.Freedom, "
    "PointSupport.Freedom, PointSupport.Freedom]', stiffness: 'Tuple[float, float, float, float, float, float]', "
    f"c_sys: 'PointSupport.CSys', default_size: 'float' = 0.2, angle: {POINT} = None)",
    "PointSupportLine": f"({ID}, beam: 'Beam', {POINT_ON_BEAM_COMPONENTS}, default_size: 'float' = None, "
    "c_sys: 'PointSupportLine.CSys' = None, c_def: 'PointSupportLine.CDef' = None, position_x: 'float' = None, "
    "origin: 'PointSupportLine.Origin' = None, repeat: 'int' = None, delta_x: 'float' = None)",
    "RigidArm": f"({ID}, master_node: 'Node', slave_node: 'Node', hinge_on_master: 'bool', hinge_on_slave: 'bool')",
    "SectionOnBeam": f"({ID}, beam: 'Beam', c_def: 'SectionOnBeam.CDef', position_x: 'float', "
    "origin: 'SectionOnBeam.Origin', repeat: 'int', delta_x: 'float')",
    "IntegrationStrip": f"({ID}, plane: 'Plane', point_1: {POINT}, point_2: {POINT}, width: 'float', "
    "effective_width_geometry: 'IntegrationStrip._EffectiveWidthGeometry' = <_EffectiveWidthGeometry."
    "CONSTANT_SYMMETRIC: 0>, effective_width_definition: 'IntegrationStrip._EffectiveWidthDefinition' = "
    "<_EffectiveWidthDefinition.WIDTH: 0>)",
    "AveragingStrip": f"({ID}, plane: 'Plane', strip_type: 'AveragingStrip.Type', point_1: {POINT}, "
    "width: 'float', length: 'float', angle: 'float', direction: 'AveragingStrip.Direction')",
    "SectionOnPlane": f"({ID}, point_1: {POINT}, point_2: {POINT}, draw: 'SectionOnPlane.Draw' = None, "
    f"direction_of_cut: {POINT} = None)",
    "ProjectData": f"(*, {optional('name', 'part', 'description', 'author', 'date', annotation='str')})",
    "MeshSetup": "(*, average_1d: 'float' = 1.0, average_2d: 'float' = 1.0, division_2d_1d: 'int' = 50)",
    "SolverSetup": "(*, neglect_shear_force_deformation: 'bool' = None, "
    f"{optional('bending_theory', 'solver_type', annotation='str')}, "
    f"{optional('number_of_sections', 'reinforcement_coefficient')})",
    "Concrete": f"({ID}, part: 'Concrete.ECPart', "
    f"{optional('thermal_expansion', 'unit_mass', 'wet_density', 'e_modulus', 'poisson', 'g_modulus')}, "
    f"{optional('log_decrement', 'specific_heat', 'thermal_conductivity')}, *, fck: 'float' = None)",
    "LoadGroup": f"({ID}, load_option: 'LoadGroup.LoadOption', relation: 'LoadGroup.RelationOption' = None, "
    "load_type: 'LoadGroup.LoadTypeOption' = None)",
    "LoadCase": f"({ID}, description: 'str', action_type: 'LoadCase.ActionType', load_group: 'LoadGroup')",
    "PermanentLoadCase": f"({ID}, description: 'str', load_group: 'LoadGroup', "
    "load_type: 'LoadCase.PermanentLoadType', direction: 'LoadCase.Direction' = None, "
    "primary_effect: 'LoadCase' = None)",
    "VariableLoadCase": f"({ID}, description: 'str', load_group: 'LoadGroup', load_type: 'LoadCase.VariableLoadType', "
    "specification: 'LoadCase.Specification' = None, duration: 'LoadCase.Duration' = None, "
    "primary_effect: 'LoadCase' = None, master: 'str' = None)",
    "LoadCombination": f"({ID}, combination_type: 'LoadCombination.Type', load_cases: 'Dict[LoadCase, float]', *, "
    "description: 'str' = None)",
    "NonLinearLoadCombination": f"({ID}, combination_type: 'NonLinearLoadCombination.Type', "
    "load_cases: 'Dict[LoadCase, float]', *, description: 'str' = None)",
    "ResultClass": f"({ID}, combinations: 'List[LoadCombination]', "
    "nonlinear_combinations: 'List[NonLinearLoadCombination]')",
    "FreeLoad": f"({ID}, {FREE_BASE}, select: 'FreeLoad.Select', validity: 'FreeLoad.Validity' = None, "
    "load_type: 'FreeLoad.Type' = None, c_sys: 'FreeLoad.CSys' = None)",
    "FreeLineLoad": f"({ID}, load_case: 'LoadCase', point_1: 'Tuple[float, float]', point_2: 'Tuple[float, float]', "
    "direction: 'FreeLoad.Direction', magnitude_1: 'float', magnitude_2: 'float', "
    "distribution: 'FreeLineLoad.Distribution' = <Distribution.TRAPEZOIDAL: 1>, "
    "validity: 'FreeLoad.Validity' = <Validity.ALL: 0>, load_type: 'FreeLoad.Type' = <Type.FORCE: 0>, "
    "select: 'FreeLoad.Select' = <Select.AUTO: 0>, system: 'FreeLoad.CSys' = <CSys.GLOBAL: 0>, "
    "location: 'FreeLoad.Location' = <Location.LENGTH: 0>)",
    "FreePointLoad": f"({ID}, {FREE_BASE}, magnitude: 'float', position: 'Tuple[float, float]', "
    "load_type: 'FreeLoad.Type' = <Type.FORCE: 0>, validity: 'FreeLoad.Validity' = <Validity.ALL: 0>, "
    "select: 'FreeLoad.Select' = <Select.AUTO: 0>, system: 'FreeLoad.CSys' = <CSys.GLOBAL: 0>)",
    "FreeSurfaceLoad": f"({ID}, {FREE_BASE}, q1: 'float', q2: 'float' = None, q3: 'float' = None, "
    "points: 'List[Tuple[float, float]]' = None, distribution: 'FreeSurfaceLoad.Distribution' = None, "
    "load_type: 'FreeLoad.Type' = None, validity: 'FreeLoad.Validity' = None, system: 'FreeLoad.CSys' = None, "
    "location: 'FreeLoad.Location' = None, selection: 'List[Plane]' = None)",
    "LineLoad": f"({ID}, load_case: 'LoadCase', beam: 'Beam', load_type: 'LineLoad.Type', "
    "distribution: 'LineLoad.Distribution', load_start: 'float', load_end: 'float', "
    "direction: 'LineLoad.Direction', c_sys: 'LineLoad.CSys', position_start: 'float', position_end: 'float', "
    "c_def: 'LineLoad.CDef', origin: 'LineLoad.Origin', ey: 'float', ez: 'float')",
    "LineMomentOnBeam": f"({ID}, beam: 'Beam', load_case: 'LoadCase', m1: 'float', m2: 'float' = None, "
    f"{enum_options('LineMomentOnBeam', ('direction', 'Direction'), ('c_def', 'CDef'))}, {POSITIONS}, "
    "origin: 'LineMomentOnBeam.Origin' = None)",
    "LineMomentOnPlane": f"({ID}, {EDGE}, m1: 'float', m2: 'float' = None, "
    f"{enum_options('LineMomentOnPlane', ('direction', 'Direction'), ('c_def', 'CDef'))}, {POSITIONS}, "
    "origin: 'LineMomentOnPlane.Origin' = None)",
    "LineForceSurface": f"({ID}, {EDGE}, p1: 'float', p2: 'float' = None, "
    f"{enum_options('LineForceSurface', ('direction', 'Direction'), ('location', 'Location'), ('c_sys', 'CSys'))}, "
    f"c_def: 'LineForceSurface.CDef' = None, {POSITIONS}, origin: 'LineForceSurface.Origin' = None)",
    "PointLoadNode": f"({ID}, node: 'Node', load_case: 'LoadCase', load: 'float', "
    "direction: 'PointLoadNode.Direction' = None, c_sys: 'PointLoadNode.CSys' = None, "
    "angle: 'Tuple[float, float, float]' = None)",
    "PointLoad": f"({ID}, load_case: 'LoadCase', beam: 'Beam', direction: 'PointLoad.Direction', "
    "load_type: 'PointLoad.Type', load_value: 'float', c_sys: 'PointLoad.CSys' = None, "
    "c_def: 'PointLoad.CDef' = None, position_x: 'float' = None, origin: 'PointLoad.Origin' = None, "
    "repeat: 'int' = None, ey: 'float' = None, ez: 'float' = None, *, angle: 'Tuple[float, float, float]' = None)",
    "PointMomentNode": f"({ID}, node: 'Node', load_case: 'LoadCase', load: 'float', "
    "direction: 'PointMomentNode.Direction', c_sys: 'PointMomentNode.CSys')",
    "SurfaceLoad": f"({ID}, load_case: 'LoadCase', plane: 'Plane', direction: 'SurfaceLoad.Direction', "
    "load_type: 'SurfaceLoad.Type', load_value: 'float', c_sys: 'SurfaceLoad.CSys', "
    "location: 'SurfaceLoad.Location')",
    "ThermalLoad": f"({ID}, load_case: 'LoadCase', beam: 'Beam', distribution: 'ThermalLoad.Distribution', "
    "delta: 'float', left_delta: 'float', right_delta: 'float', top_delta: 'float', bottom_delta: 'float', "
    "position_start: 'float', position_end: 'float', c_def: 'ThermalLoad.CDef', origin: 'ThermalLoad.Origin')",
    "ThermalSurfaceLoad": f"({ID}, load_case: 'LoadCase', plane: 'Plane', delta: 'float' = None, "
    "top_delta: 'float' = None, bottom_delta: 'float' = None)",
}

BASES = {
    "SciaObject": "ABC",
    "Material": "object",
    "GeneralCrossSectionElement": "object",
    "ArbitraryProfileSpan": "object",
    "RectangularCrossSection": "CrossSection",
    "CircularCrossSection": "CrossSection",
    "CircularHollowCrossSection": "CrossSection",
    "ComposedCrossSection": "CrossSection",
    "CircularComposedCrossSection": "ComposedCrossSection",
    "NumericalCrossSection": "CrossSection",
    "LibraryCrossSection": "CrossSection",
    "GeneralCrossSection": "CrossSection",
    "LineSupportLine": "LineSupport",
    "LineSupportSurface": "LineSupport",
    "PermanentLoadCase": "LoadCase",
    "VariableLoadCase": "LoadCase",
    "FreeLineLoad": "FreeLoad",
    "FreePointLoad": "FreeLoad",
    "FreeSurfaceLoad": "FreeLoad",
}


@pytest.mark.parametrize("name", SIGNATURES)
def test_signature_and_base(name):
    cls = getattr(scia, name)
    assert str(inspect.signature(cls)) == SIGNATURES[name]
    assert [base.__name__ for base in cls.__bases__] == [BASES.get(name, "SciaObject")]
    assert cls.__module__ == "hadrel.external.scia.object"


@pytest.mark.parametrize("name", SIGNATURES)
def test_declared_types_resolve_in_the_module(name):
    cls = getattr(scia, name)
    hints = typing.get_type_hints(cls.__init__)
    assert set(hints) == set(inspect.signature(cls).parameters)
    if "object_id" in hints:
        assert hints["object_id"] is int


def test_constructors_say_how_apps_make_them():
    assert "create_rectangular_cross_section" in scia.RectangularCrossSection.__init__.__doc__
    assert scia.Material.__init__.__doc__ is None
    for name in ("Layer", "Beam", "Plane", "HingeOnPlane", "Concrete", "ArbitraryProfileSpan"):
        doc = getattr(scia, name).__init__.__doc__
        assert doc.startswith(
            "\n        Do not use this __init__ directly, but create the object by :meth:`~.scia.Model.")


def make(m, name):
    """One instance of each concrete class, with most of its options given, and the JSON entry it writes."""
    S = scia
    material = {"id": 5, "name": "C30/37"}
    steel = {"id": 6, "name": "S235"}
    nlf = S.NonLinearFunction(3, "nlf", S.NonLinearFunction.Type.ROTATION, S.NonLinearFunction.Support.RIGID,
                              S.NonLinearFunction.Support.FLEXIBLE, ((0, 0), (0.1, 2.5)))
    orthotropy = S.Orthotropy(8, "orth", m.concrete, 0.2, D12=0.0, kyx=2.0)
    span = S.ArbitraryProfileSpan(2.5, S.ArbitraryProfileSpan.TypeOfCss.TWO_CSS, m.rectangle, m.circle,
                                  S.ArbitraryProfileSpan.Alignment.TOP_LEFT)
    span_json = {"length": 2.5, "type_of_css": 2, "cross_section_start": 10, "cross_section_end": 11, "alignment": 6}
    polygon = S.GeneralCrossSectionElement("outer", S.GeneralCrossSectionElement.Type.POLYGON,
                                           [(0, 0), (1, 0), (1, 1)], material=m.steel)
    hole = S.GeneralCrossSectionElement("hole", S.GeneralCrossSectionElement.Type.OPENING, [(0.2, 0.2), (0.5, 0.2)])
    made = {
        "Layer": (S.Layer(1, "L", "comment", True, False),
                  {"comment": "comment", "structural_model_only": True, "current_used_activity": False}),
        "NonLinearFunction": (nlf, {"function_type": 1, "positive_end": 0, "negative_end": 2,
                                    "impulse": [[0, 0], [0.1, 2.5]]}),
        "Subsoil": (S.Subsoil(4, "soil", 5e7, 1.0, 2.0, S.Subsoil.C1z.NONLINEAR_FUNCTION, nlf, 3.0, 4.0, False,
                              True, 1800.0, 30.0, 0, 5.0, 6.0),
                    {"stiffness": 5e7, "c1x": 1.0, "c1y": 2.0, "c1z": 1, "nonlinear_function": 3, "c2x": 3.0,
                     "c2y": 4.0, "is_drained": False, "water_air_in_clay_subgrade": True, "specific_weight": 1800.0,
                     "fi": 30.0, "sigma_oc": 0, "c": 5.0, "cu": 6.0}),
        "Orthotropy": (orthotropy, {"type": 3, "material": material, "thickness": 0.2, "D12": 0.0, "kyx": 2.0}),
        "Selection": (S.Selection(7, "sel", [{"id": 1, "name": "n1", "type": "Node"}]),
                      {"objects": [{"id": 1, "name": "n1", "type": "Node"}]}),
        "RectangularCrossSection": (m.rectangle, {"material": material, "width": 0.3, "height": 0.5}),
        "CircularCrossSection": (m.circle, {"material": steel, "diameter": 0.4}),
        "CircularHollowCrossSection": (S.CircularHollowCrossSection(12, "CH", m.steel, 0.4, 0.01),
                                       {"material": steel, "diameter": 0.4, "thickness": 0.01}),
        "CircularComposedCrossSection": (S.CircularComposedCrossSection(13, "CC", m.steel, m.concrete, 0.5, 0.02),
                                         {"material": steel, "material_2": material, "diameter": 0.5,
                                          "thickness": 0.02}),
        "NumericalCrossSection": (S.NumericalCrossSection(14, "N", m.concrete, Iz=2.0, A=1.0, dz=0, beta_y=None),
                                  {"material": material, "A": 1.0, "Iz": 2.0, "dz": 0}),
        "LibraryCrossSection": (S.LibraryCrossSection(15, "L", m.steel, S.LibraryCrossSection.Section.MINUS_L,
                                                      "L50/5"),
                                {"material": steel, "section": 1002, "profile": "L50/5"}),
        "GeneralCrossSection": (S.GeneralCrossSection(16, "G", m.steel, [polygon, hole]),
                                {"material": steel, "elements": [
                                    {"name": "outer", "element_type": 0, "points": [[0, 0], [1, 0], [1, 1]],
                                     "material": steel},
                                    {"name": "hole", "element_type": 1, "points": [[0.2, 0.2], [0.5, 0.2]],
                                     "material": None}]}),
        "Node": (S.Node(1, "n1", 1, 2.5, -3), {"x": 1, "y": 2.5, "z": -3}),
        "Beam": (S.Beam(32, "b", m.nodes[0], m.nodes[1], m.rectangle, -0.1, 0.0, m.layer),
                 {"begin_node": 1, "end_node": 2, "cross_section": 10, "ez": -0.1, "lcs_rotation": 0.0, "layer": 2}),
        "CrossLink": (S.CrossLink(33, "cl", m.beam, m.other_beam), {"beam_1": 30, "beam_2": 31}),
        "ArbitraryProfile": (S.ArbitraryProfile(34, "ap", m.beam, S.ArbitraryProfile.CDef.RELATIVE, m.circle,
                                                [span, span]),
                             {"beam": 30, "spans": [span_json, span_json], "c_def": 1, "cross_section": 11}),
        "HingeOnBeam": (S.HingeOnBeam(35, "h", m.beam, S.HingeOnBeam.Position.BOTH, S.HingeOnBeam.Freedom.FLEXIBLE,
                                      freedom_fiz=S.HingeOnBeam.Freedom.RIGID, stiffness_ux=1000.0),
                        {"beam": 30, "position": 2, "freedom": [2, 0, 0, 0, 0, 1],
                         "stiffness": [1000.0, 0, 0, 0, 0, 0]}),
        "HingeOnPlane": (S.HingeOnPlane(36, "hp", (m.plane, 2), S.HingeOnPlane.Freedom.RIGID, None, None, None,
                                        S.HingeOnPlane.Freedom.FLEXIBLE, 10.0, None, 500.0,
                                        S.HingeOnPlane.CDef.RELATIVE, 0.2, None, S.HingeOnPlane.Origin.FROM_END),
                         {"edge": [40, 2], "ux": 1, "uz": 2, "stiffness_uz": 10.0, "stiffness_fix": 500.0,
                          "c_def": 1, "position_x1": 0.2, "origin": 1}),
        "Plane": (S.Plane(41, "p", 0.25, m.concrete, plane_type=S.Plane.Type.WALL, layer=m.layer,
                          corner_nodes=m.nodes[:3], internal_nodes=m.nodes[3:], swap_orientation=False,
                          lcs_rotation=0, fem_model=S.Plane.FEMModel.ORTHOTROPIC, orthotropy=orthotropy),
                  {"material": material, "thickness": 0.25, "corner_nodes": [1, 2, 3], "internal_nodes": [4],
                   "layer": 2, "plane_type": 1, "swap_orientation": False, "lcs_rotation": 0, "fem_model": 1,
                   "orthotropy": 8}),
        "OpenSlab": (S.OpenSlab(42, "o", m.plane, tuple(m.nodes[:3])), {"plane": 40, "corner_nodes": [1, 2, 3]}),
        "InternalEdge": (S.InternalEdge(43, "e", m.plane, m.nodes[0], m.nodes[2]),
                         {"plane": 40, "node_1": 1, "node_2": 3}),
        "Concrete": (S.Concrete(20, "C30/37", S.Concrete.ECPart.BRIDGES, e_modulus=3e10, fck=3e7),
                     {"part": 1, "thermal_expansion": None, "unit_mass": None, "wet_density": None,
                      "e_modulus": 3e10, "poisson": None, "g_modulus": None, "log_decrement": None,
                      "specific_heat": None, "thermal_conductivity": None, "fck": 3e7}),
    }
    return made[name]


ENTRIES = [
    "Layer", "NonLinearFunction", "Subsoil", "Orthotropy", "Selection", "RectangularCrossSection",
    "CircularCrossSection", "CircularHollowCrossSection", "CircularComposedCrossSection", "NumericalCrossSection",
    "LibraryCrossSection", "GeneralCrossSection", "Node", "Beam", "CrossLink", "ArbitraryProfile", "HingeOnBeam",
    "HingeOnPlane", "Plane", "OpenSlab", "InternalEdge", "Concrete",
]


@pytest.mark.parametrize("name", ENTRIES)
def test_entry(model, written, name):
    item, properties = make(model, name)
    entry = written(item)
    assert list(entry) == [name]
    body = entry[name]
    assert list(body) == ["object_id", "name", *properties]
    assert body == {"object_id": item.object_id, "name": item.name, **properties}


@pytest.mark.parametrize("name", ENTRIES)
def test_entries_are_new_each_time(model, name):
    item, _ = make(model, name)
    first = item._serialize()
    assert first == item._serialize() and first is not item._serialize()
    assert item._serialize_properties() is not item._serialize_properties()


@pytest.mark.parametrize(
    ("item", "expected"),
    [
        (lambda m: m.concrete, {"id": 5, "name": "C30/37"}),
        (lambda m: scia.ArbitraryProfileSpan(3, scia.ArbitraryProfileSpan.TypeOfCss.PRISMATIC, m.circle, m.circle,
                                             scia.ArbitraryProfileSpan.Alignment.DEFAULT),
         {"length": 3, "type_of_css": 0, "cross_section_start": 11, "cross_section_end": 11, "alignment": 0}),
        (lambda m: scia.GeneralCrossSectionElement("hole", scia.GeneralCrossSectionElement.Type.OPENING, [(0, 1)]),
         {"name": "hole", "element_type": 1, "points": [(0, 1)], "material": None}),
    ],
    ids=["Material", "ArbitraryProfileSpan", "GeneralCrossSectionElement"],
)
def test_value_classes_write_their_own_mapping(model, item, expected):
    made = item(model)
    assert not isinstance(made, scia.SciaObject)
    assert not hasattr(made, "_serialize_properties")
    assert made._serialize() == expected and list(made._serialize()) == list(expected)
