"""The model's JSON document: its 49 keys, the split stores and golden documents of small models."""
import json
import pathlib

import pytest

import hadrel.external.scia.scia as scia
from hadrel.external.scia.scia import Model

DOCUMENTS = pathlib.Path(__file__).parent / "documents"
KEYS = (
    "concrete_en1992_1_1 concrete_en1992_2 layers nonlinear_functions subsoils orthotropy_objects selections "
    "cross_sections numerical_cross_sections nodes beams cross_links arbitrary_profiles hinges_on_beam "
    "sections_on_beam planes open_slabs internal_edges rigid_arms point_supports point_supports_line "
    "line_supports_line line_supports_surface surface_supports hinges_on_plane load_cases load_groups "
    "load_combinations nonlinear_load_combinations result_classes point_loads_node point_loads point_moments_node "
    "line_loads line_moments_on_beam line_moments_on_plane line_force_surface_list surface_loads thermal_loads "
    "thermal_surface_loads free_surface_loads free_line_loads free_point_loads integration_strips averaging_strips "
    "sections_on_plane mesh_setup solver_setup project_data"
).split()
CONCRETE, STEEL = scia.Material(5, "C30/37"), scia.Material(6, "S235")


def golden(name):
    return json.loads((DOCUMENTS / name).read_text())


def frame_model():
    """A small frame that uses every factory of the shared definitions, cross-sections and members."""
    m = Model(project_data=scia.ProjectData(name="Frame", author="Üwe"))
    walls = m.create_layer("Walls", comment="bearing", structural_model_only=False)
    m.update_concrete_material(5, "C30/37", scia.Concrete.ECPart.GENERAL, e_modulus=33e9, fck=30e6)
    m.update_concrete_material(7, "C45/55", scia.Concrete.ECPart.BRIDGES)
    spring = m.create_nonlinear_function("spring", scia.NonLinearFunction.Type.NONLINEAR_SUBSOIL,
                                         scia.NonLinearFunction.Support.RIGID, scia.NonLinearFunction.Support.FREE,
                                         [(0, 0), (0.01, 2e5)])
    m.create_subsoil("clay", stiffness=5e7, c1z=scia.Subsoil.C1z.NONLINEAR_FUNCTION, nonlinear_function=spring,
                     is_drained=True)
    m.create_orthotropy("ribbed", CONCRETE, 0.25, D11=1e6, kyx=0.5)
    column = m.create_rectangular_cross_section("column", CONCRETE, 0.4, 0.4)
    m.create_numerical_cross_section("beam props", STEEL, A=0.01, Iy=2e-4)
    pipe = m.create_circular_cross_section("pipe", STEEL, 0.3)
    m.create_library_cross_section(scia.LibraryCrossSection.Section.I, "IPE200", STEEL)
    outline = m.create_general_cross_section_element("outline", scia.GeneralCrossSectionElement.Type.POLYGON,
                                                     [(0, 0), (0.2, 0), (0.2, 0.3)], material=CONCRETE)
    m.create_general_cross_section_element("unused", scia.GeneralCrossSectionElement.Type.OPENING, [(0, 0)])
    m.create_general_cross_section([outline], name="custom")
    base = m.create_node("base", 0, 0, 0)
    top = m.create_node("top", 0, 0, 3.5)
    tip = m.create_node("tip", 4, 0, 3.5)
    post = m.create_beam(base, top, column, layer=walls)
    girder = m.create_beam(top, tip, pipe, name="girder", ez=-0.1, lcs_rotation=90)
    m.create_cross_link(post, girder)
    span = m.create_arbitrary_profile_span(2.0, scia.ArbitraryProfileSpan.TypeOfCss.PARAM_HAUNCH, pipe, column,
                                           scia.ArbitraryProfileSpan.Alignment.CENTER_LINE)
    m.create_arbitrary_profile_span(1.0, scia.ArbitraryProfileSpan.TypeOfCss.PRISMATIC, pipe, pipe,
                                    scia.ArbitraryProfileSpan.Alignment.DEFAULT)
    m.create_arbitrary_profile("haunch", girder, scia.ArbitraryProfile.CDef.RELATIVE, pipe, [span])
    m.create_hinge_on_beam(girder, scia.HingeOnBeam.Position.END, freedom_fiz=scia.HingeOnBeam.Freedom.FLEXIBLE,
                           stiffness_fiz=1e4)
    m.create_selection("frame", [post, girder, base])
    return m


def slab_model():
    """A small slab on a subsoil, with an opening, an internal edge and what is attached to its edges."""
    m = Model(mesh_setup=scia.MeshSetup(average_2d=0.25), solver_setup=scia.SolverSetup(solver_type="direct"))
    ribs = m.create_orthotropy("ribs", CONCRETE, 0.3, D11=2e7)
    corners = [m.create_node(f"c{i}", x, y, 0) for i, (x, y) in enumerate([(0, 0), (6, 0), (6, 4), (0, 4)])]
    inner = m.create_node("inner", 3, 2, 0)
    slab = m.create_plane(corners, 0.3, material=CONCRETE, internal_nodes=[inner], fem_model=scia.Plane.FEMModel.ORTHOTROPIC,
                          orthotropy=ribs)
    m.create_circular_plane(m.create_node("hub", 10, 2, 0), 2, 0.2, material=CONCRETE, axis=(0, 1, 0))
    opening = [m.create_node(f"o{i}", x, y, 0) for i, (x, y) in enumerate([(1, 1), (2, 1), (2, 2)])]
    m.create_open_slab("hole", slab, opening)
    edge = m.create_internal_edge(slab, corners[0], inner)
    m.create_hinge_on_plane((slab, 2), uz=scia.HingeOnPlane.Freedom.FREE)
    m.create_line_support_on_plane((slab, 4), x=scia.LineSupportSurface.Freedom.RIGID)
    m.create_surface_support(slab, m.create_subsoil("sand", stiffness=8e7))
    group = m.create_load_group("LG1", scia.LoadGroup.LoadOption.PERMANENT)
    case = m.create_permanent_load_case("LC1", "finishes", group, scia.LoadCase.PermanentLoadType.STANDARD)
    m.create_line_load_on_plane(edge, -2e3, load_case=case)
    m.create_line_moment_on_plane((slab, 1), 500, 250, load_case=case, direction=scia.LineMomentOnPlane.Direction.X)
    m.create_surface_load("floor", case, slab, scia.SurfaceLoad.Direction.Z, scia.SurfaceLoad.Type.FORCE, -1.5e3,
                          scia.SurfaceLoad.CSys.GLOBAL, scia.SurfaceLoad.Location.LENGTH)
    m.create_thermal_surface_load("sun", case, slab, None, 15, -5)
    return m


def test_a_new_model_writes_49_keys_with_the_default_setup():
    document = Model()._serialize()
    assert list(document) == KEYS
    assert all(document[key] == [] for key in KEYS[:46])
    assert document["mesh_setup"] == {"MeshSetup": {"object_id": 1, "name": "", "division_2d_1d": 50,
                                                    "average_2d": 1.0, "average_1d": 1.0}}
    assert document["solver_setup"] == {"SolverSetup": {"object_id": 1, "name": ""}}
    assert document["project_data"] == {"ProjectData": {"object_id": 1, "name": ""}}


@pytest.mark.parametrize("make, name", [(frame_model, "frame_model.json"), (slab_model, "slab_model.json")],
                         ids=["frame", "slab"])
def test_the_golden_document_of_a_small_model(make, name):
    document = make()._serialize()
    assert list(document) == KEYS
    assert document == golden(name)
    # Key order inside each entry is part of the document too.
    assert json.dumps(document) == json.dumps(golden(name))


def test_concrete_updates_are_split_by_part_and_an_unknown_part_is_refused():
    model = Model()
    bridge = model.update_concrete_material(1, "C1", scia.Concrete.ECPart.BRIDGES)
    again = model.update_concrete_material(1, "C1", scia.Concrete.ECPart.BRIDGES, poisson=0.2)
    general = model.update_concrete_material(2, "C2", scia.Concrete.ECPart.GENERAL)
    assert model.concrete_materials == (bridge, again, general)
    for unknown in (0, "GENERAL", None, scia.Plane.Type.PLATE):
        with pytest.raises(ValueError, match="part must be Concrete.ECPart.GENERAL or Concrete.ECPart.BRIDGES"):
            model.update_concrete_material(3, "C3", unknown)
    document = model._serialize()
    assert [c["Concrete"]["object_id"] for c in document["concrete_en1992_2"]] == [1, 1]
    assert [c["Concrete"]["object_id"] for c in document["concrete_en1992_1_1"]] == [2]
    assert model.concrete_materials == (bridge, again, general)


def test_numerical_cross_sections_have_a_key_of_their_own():
    model = Model()
    model.create_rectangular_cross_section("R", CONCRETE, 0.3, 0.5)
    model.create_numerical_cross_section("N", STEEL)
    model.create_circular_cross_section("C", STEEL, 0.2)
    document = model._serialize()
    assert [next(iter(e)) for e in document["cross_sections"]] == ["RectangularCrossSection", "CircularCrossSection"]
    assert document["numerical_cross_sections"] == [{"NumericalCrossSection": {
        "object_id": 2, "name": "N", "material": {"id": 6, "name": "S235"}}}]


def test_the_document_is_plain_data_apart_from_the_model():
    model = frame_model()
    document = model._serialize()
    document["nodes"].clear()
    document["mesh_setup"]["MeshSetup"]["average_1d"] = 9
    assert model._serialize() == golden("frame_model.json")
    model.mesh_setup.average_1d = 0.25
    assert model._serialize()["mesh_setup"]["MeshSetup"]["average_1d"] == 0.25


def test_a_value_that_cannot_be_written_fails_the_document():
    model = Model()
    model.create_rectangular_cross_section("R", object(), 0.3, 0.5)
    with pytest.raises(AttributeError, match="_serialize"):
        model._serialize()
