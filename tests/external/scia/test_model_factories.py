"""The factories of the shared definitions, cross-sections and members: what each passes to its object,
its default name and number, and the references it refuses."""
import inspect
import types

import pytest

import hadrel.external.scia.scia as scia
from hadrel.external.scia.scia import Model

CONCRETE, STEEL = scia.Material(5, "C30/37"), scia.Material(6, "S235")
POLYGON, OPENING = scia.GeneralCrossSectionElement.Type.POLYGON, scia.GeneralCrossSectionElement.Type.OPENING
Freedom = scia.HingeOnBeam.Freedom


def stocked():
    """A model with one object of each kind that the factories refer to."""
    m = types.SimpleNamespace(model=Model())
    model = m.model
    m.layer = model.create_layer("L")
    m.function = model.create_nonlinear_function("f", scia.NonLinearFunction.Type.TRANSLATION,
                                                 scia.NonLinearFunction.Support.RIGID,
                                                 scia.NonLinearFunction.Support.RIGID, [(0, 0)])
    m.section = model.create_rectangular_cross_section("R", CONCRETE, 0.3, 0.5)
    m.polygon = model.create_general_cross_section_element("p", POLYGON, [(0, 0)], material=STEEL)
    m.opening = model.create_general_cross_section_element("o", OPENING, [(0, 0)])
    m.nodes = [model.create_node(f"n{i}", i, 0, 0) for i in (1, 2)]
    m.beam = model.create_beam(*m.nodes, m.section)
    m.span = model.create_arbitrary_profile_span(1.0, scia.ArbitraryProfileSpan.TypeOfCss.PRISMATIC, m.section,
                                                 m.section, scia.ArbitraryProfileSpan.Alignment.DEFAULT)
    return m


@pytest.fixture
def home():
    return stocked()


@pytest.fixture
def foreign():
    return stocked()


REFUSED = {
    "subsoil-function": (lambda h, f: h.model.create_subsoil("s", stiffness=1, nonlinear_function=f.function),
                         "subsoils", "Non-linear function not defined in current model"),
    "general-element": (lambda h, f: h.model.create_general_cross_section([h.opening, f.polygon]),
                        "cross_sections", "One or more elements not defined in current model"),
    "general-element-first": (lambda h, f: h.model.create_general_cross_section([f.polygon, f.polygon, h.opening]),
                              "cross_sections", "One or more elements not defined in current model"),
    "beam-begin-first": (lambda h, f: h.model.create_beam(*f.nodes, f.section, layer=f.layer),
                         "beams", "Begin node not defined in current model"),
    "beam-end": (lambda h, f: h.model.create_beam(h.nodes[0], f.nodes[1], h.section),
                 "beams", "End node not defined in current model"),
    "beam-section": (lambda h, f: h.model.create_beam(*h.nodes, f.section, layer=f.layer),
                     "beams", "Cross-section not defined in current model"),
    "beam-layer": (lambda h, f: h.model.create_beam(*h.nodes, h.section, layer=f.layer),
                   "beams", "Layer not defined in current model"),
    "beam-layer-name": (lambda h, f: h.model.create_beam(*h.nodes, h.section, layer="L"),
                        "beams", "Layer not defined in current model"),
    "cross-link-1": (lambda h, f: h.model.create_cross_link(f.beam, h.beam),
                     "cross_links", "Beam 1 not defined in current model"),
    "cross-link-2": (lambda h, f: h.model.create_cross_link(h.beam, f.beam),
                     "cross_links", "Beam 2 not defined in current model"),
    "span-start": (lambda h, f: h.model.create_arbitrary_profile_span(1, None, f.section, f.section, None),
                   "_arbitrary_profile_spans", "Cross-section start not defined in current model"),
    "span-end": (lambda h, f: h.model.create_arbitrary_profile_span(1, None, h.section, f.section, None),
                 "_arbitrary_profile_spans", "Cross-section end not defined in current model"),
    "profile-beam": (lambda h, f: h.model.create_arbitrary_profile("a", f.beam, None, f.section, [f.span]),
                     "arbitrary_profiles", "Beam not defined in current model"),
    "profile-section": (lambda h, f: h.model.create_arbitrary_profile("a", h.beam, None, f.section, [h.span]),
                        "arbitrary_profiles", "Cross-section not defined in current model"),
    "profile-span": (lambda h, f: h.model.create_arbitrary_profile("a", h.beam, None, h.section, [h.span, f.span]),
                     "arbitrary_profiles", "One or more spans not defined in current model"),
    "hinge-beam": (lambda h, f: h.model.create_hinge_on_beam(f.beam, scia.HingeOnBeam.Position.BEGIN),
                   "hinges_on_beam", "Beam not defined in current model"),
}


@pytest.mark.parametrize("case", REFUSED)
def test_a_reference_of_another_model_is_refused_and_nothing_is_kept(home, foreign, case):
    call, store, message = REFUSED[case]
    before = tuple(getattr(home.model, store))
    with pytest.raises(ValueError) as raised:
        call(home, foreign)
    assert raised.value.args == (message,)
    assert tuple(getattr(home.model, store)) == before


# ---- Layers, concrete, functions, subsoils, orthotropy and selections ----------------------------------------


def test_layers_are_numbered_named_and_unique():
    model = Model()
    first, second = model.create_layer(), model.create_layer("", comment="c", current_used_activity=False)
    assert [(l.object_id, l.name) for l in (first, second)] == [(1, "Layer1"), (2, "Layer2")]
    assert second._serialize()["Layer"] == {"object_id": 2, "name": "Layer2", "comment": "c",
                                            "current_used_activity": False}
    with pytest.raises(ValueError) as raised:
        model.create_layer("Layer1", comment="again")
    assert raised.value.args == ("Layer 'Layer1' already exists in current model.",)
    assert model.layers == (first, second) and model.create_layer().name == "Layer3"


def test_an_unnamed_layer_whose_default_name_is_taken_is_refused():
    model = Model()
    model.create_layer("Layer2")
    with pytest.raises(ValueError, match="^Layer 'Layer2' already exists in current model.$"):
        model.create_layer()
    assert len(model.layers) == 1


def test_concrete_updates_keep_the_apps_id_and_number_nothing():
    model = Model()
    concrete = model.update_concrete_material(12, "C25/30", scia.Concrete.ECPart.GENERAL, 1e-5, 2500, fck=25e6)
    assert (concrete.object_id, concrete.name, concrete.ec_part) == (12, "C25/30", scia.Concrete.ECPart.GENERAL)
    assert (concrete.thermal_expansion, concrete.unit_mass, concrete.fck) == (1e-5, 2500, 25e6)
    assert model.create_layer().object_id == 1 and model.create_node("n", 0, 0, 0).object_id == 1


def test_function_subsoil_and_orthotropy_get_their_values_in_order(home):
    model = home.model
    with pytest.raises(TypeError):
        model.create_nonlinear_function("f", scia.NonLinearFunction.Type.ROTATION, None, None)
    with pytest.raises(TypeError):
        model.create_subsoil("s", c1x=1.0)
    soil = model.create_subsoil("s", stiffness=7, c1x=1, c1y=2, c1z=scia.Subsoil.C1z.NONLINEAR_FUNCTION,
                                nonlinear_function=home.function, c2x=3, c2y=4, is_drained=True,
                                water_air_in_clay_subgrade=False, specific_weight=5, fi=6, sigma_oc=8, c=9, cu=10)
    assert soil._serialize()["Subsoil"] == {
        "object_id": 1, "name": "s", "stiffness": 7, "c1x": 1, "c1y": 2, "c1z": 1, "nonlinear_function": 1,
        "c2x": 3, "c2y": 4, "is_drained": True, "water_air_in_clay_subgrade": False, "specific_weight": 5, "fi": 6,
        "sigma_oc": 8, "c": 9, "cu": 10}
    bare = model.create_orthotropy("o", CONCRETE, 0.2)
    full = model.create_orthotropy("p", CONCRETE, 0.2, *range(1, 13))
    assert (bare.object_id, full.object_id) == (1, 2)
    names = "D11 D22 D12 D33 D44 D55 d11 d22 d12 d33 kxy kyx".split()
    assert [getattr(bare, n) for n in names] == [None] * 12 and [getattr(full, n) for n in names] == list(range(1, 13))


def test_a_selection_describes_any_objects_by_id_name_and_class(home, foreign):
    selection = home.model.create_selection("all", (o for o in (foreign.beam, home.nodes[1], home.layer)))
    assert selection._serialize()["Selection"]["objects"] == [
        {"id": 1, "name": "B1", "type": "Beam"}, {"id": 2, "name": "n2", "type": "Node"},
        {"id": 1, "name": "L", "type": "Layer"}]
    assert home.model.selections == (selection,) and selection.object_id == 1
    with pytest.raises(AttributeError):
        home.model.create_selection("bad", [home.nodes[0], "n1"])
    with pytest.raises(ValueError, match="Selection must have at least 1 object"):
        home.model.create_selection("empty", [])
    assert home.model.selections == (selection,)


# ---- Cross-sections ---------------------------------------------------------------------------------------------


def test_every_kind_of_cross_section_shares_one_numbering():
    model = Model()
    made = [
        model.create_rectangular_cross_section("", CONCRETE, 0.3, 0.5),
        model.create_numerical_cross_section("N", STEEL, A=0.1, It=0),
        model.create_library_cross_section(scia.LibraryCrossSection.Section.I, "IPE200", STEEL, name=""),
        model.create_general_cross_section([model.create_general_cross_section_element("p", POLYGON, [(0, 0)],
                                                                                       material=STEEL)]),
        model.create_circular_hollow_cross_section("CH", STEEL, 0.4, 0.01),
        model.create_circular_composed_cross_section("CC", STEEL, CONCRETE, 0.5, 0.02),
    ]
    assert [(s.object_id, s.name) for s in made] == [(1, ""), (2, "N"), (3, "CS3"), (4, "CS4"), (5, "CH"), (6, "CC")]
    assert model.cross_sections == tuple(made)
    library, composed = made[2], made[5]
    assert (library.material, library.section, library.profile) == (STEEL, scia.LibraryCrossSection.Section.I,
                                                                    "IPE200")
    assert (composed.material, composed.material_2, composed.diameter, composed.thickness) == (
        STEEL, CONCRETE, 0.5, 0.02)


def test_a_numerical_cross_section_keeps_exactly_the_properties_given():
    model = Model()
    numerical = model.create_numerical_cross_section("N", STEEL, A=0.1, It=0, beta_z=2.5)
    properties = numerical._serialize()["NumericalCrossSection"]
    assert {k: v for k, v in properties.items() if k not in ("object_id", "name", "material")} == {
        "A": 0.1, "It": 0, "beta_z": 2.5}
    parameters = list(inspect.signature(Model.create_numerical_cross_section).parameters)
    assert parameters[3:] == list(inspect.signature(scia.NumericalCrossSection).parameters)[3:]


def test_a_general_cross_section_takes_its_one_polygons_material_and_the_very_elements():
    model = Model()
    polygon = model.create_general_cross_section_element("p", POLYGON, [(0, 0), (1, 0), (1, 1)], material=CONCRETE)
    holes = [model.create_general_cross_section_element(f"h{i}", OPENING, [(0, 0)]) for i in (1, 2)]
    elements = [holes[0], polygon, holes[1], holes[1]]
    general = model.create_general_cross_section(elements)
    assert (general.object_id, general.name, general.material) == (1, "CS1", CONCRETE)
    assert general._elements is elements


@pytest.mark.parametrize("pick", [
    lambda p, o: [p, p], lambda p, o: [o, o], lambda p, o: [], lambda p, o: (o, p, p, o),
], ids=["two-polygons", "openings-only", "empty", "same-polygon-twice"])
def test_a_general_cross_section_needs_exactly_one_polygon(pick):
    model = Model()
    polygon = model.create_general_cross_section_element("p", POLYGON, [(0, 0)], material=CONCRETE)
    opening = model.create_general_cross_section_element("o", OPENING, [(0, 0)])
    with pytest.raises(ValueError, match=r"^GeneralCrossSection should contain \(only\) one element of type POLYGON$"):
        model.create_general_cross_section(pick(polygon, opening))
    assert model.cross_sections == ()
    assert model.create_circular_cross_section("C", STEEL, 0.1).object_id == 1


@pytest.mark.parametrize("element_type, material, message", [
    (POLYGON, None, "GeneralCrossSectionElement of type Polygon should be assigned a material"),
    (OPENING, STEEL, "GeneralCrossSectionElement of type Opening cannot have a material assigned"),
])
def test_a_refused_element_is_not_kept(element_type, material, message):
    model = Model()
    with pytest.raises(ValueError, match=message):
        model.create_general_cross_section_element("e", element_type, [(0, 0)], material=material)
    assert model._general_cross_section_elements == []


# ---- Nodes, beams, cross-links, arbitrary profiles and hinges ---------------------------------------------------


def test_a_beam_gets_its_values_in_order(home):
    model = home.model
    beam = model.create_beam(home.nodes[1], home.nodes[0], home.section, name="girder", ez=0.1, lcs_rotation=45,
                             layer=home.layer)
    assert (beam.object_id, beam.name, beam.begin_node, beam.end_node, beam.cross_section) == (
        2, "girder", home.nodes[1], home.nodes[0], home.section)
    assert (beam.ez, beam.lcs_rotation, beam._layer) == (0.1, 45, home.layer)
    bare = model.create_beam(home.nodes[0], home.nodes[0], home.section)
    assert (bare.name, bare._ez, bare.lcs_rotation, bare._layer) == ("B3", None, None, None)


def test_cross_links_spans_and_profiles(home):
    model = home.model
    link = model.create_cross_link(home.beam, home.beam)
    assert (link.object_id, link.name, link.beam_1, link.beam_2) == (1, "CL1", home.beam, home.beam)
    second = model.create_arbitrary_profile_span(2.0, scia.ArbitraryProfileSpan.TypeOfCss.TWO_CSS, home.section,
                                                 home.section, scia.ArbitraryProfileSpan.Alignment.TOP_SURFACE)
    assert model._arbitrary_profile_spans == [home.span, second]
    assert not hasattr(second, "object_id") and model.create_node("n3", 0, 0, 0).object_id == 3
    spans = [second, home.span, second]
    profile = model.create_arbitrary_profile("ap", home.beam, scia.ArbitraryProfile.CDef.ABSOLUTE, home.section, spans)
    empty = model.create_arbitrary_profile("", home.beam, scia.ArbitraryProfile.CDef.RELATIVE, home.section, [])
    assert (profile.object_id, profile._spans is spans, empty.object_id, empty.name) == (1, True, 2, "")
    with pytest.raises(TypeError):
        model.create_arbitrary_profile("x", home.beam, None, home.section, 5)


def test_a_hinge_on_beam_defaults_to_a_pinned_end(home):
    hinge = home.model.create_hinge_on_beam(home.beam, scia.HingeOnBeam.Position.BOTH)
    body = hinge._serialize()["HingeOnBeam"]
    assert (body["name"], body["freedom"], body["stiffness"]) == ("H1", [1, 1, 1, 1, 0, 1], [0] * 6)
    assert all(type(s) is int for s in hinge._stiffness)
    flexible = home.model.create_hinge_on_beam(home.beam, scia.HingeOnBeam.Position.END, name="spring",
                                               freedom_uy=Freedom.FLEXIBLE, stiffness_uy=5e3, stiffness_fiz=2.0)
    assert (flexible.object_id, flexible.name) == (2, "spring")
    assert flexible._freedom[1] is Freedom.FLEXIBLE and flexible._stiffness == [0, 5e3, 0, 0, 0, 2.0]


def test_the_hinge_defaults_are_enumeration_members_made_once():
    defaults = Model.create_hinge_on_beam.__kwdefaults__
    assert Model.create_hinge_on_beam.__defaults__ is None
    assert defaults == {"name": None, "freedom_ux": Freedom.RIGID, "freedom_uy": Freedom.RIGID,
                        "freedom_uz": Freedom.RIGID, "freedom_fix": Freedom.RIGID, "freedom_fiy": Freedom.FREE,
                        "freedom_fiz": Freedom.RIGID, "stiffness_ux": 0, "stiffness_uy": 0, "stiffness_uz": 0,
                        "stiffness_fix": 0, "stiffness_fiy": 0, "stiffness_fiz": 0}
    assert all(defaults[k] is Model().create_hinge_on_beam.__kwdefaults__[k] for k in defaults)
