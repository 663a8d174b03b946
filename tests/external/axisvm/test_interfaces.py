import gc
import time
import weakref
from fractions import Fraction

import pytest

import hadrel.external.axisvm as axisvm
from hadrel.errors import ModelError
from hadrel.external.axisvm import CircleArc, CrossSection, Domain, LineSupport, Load, LoadCombination, Material, Model

ZERO = {"x": 0.0, "y": 0.0, "z": 0.0}
EMPTY = {"Functions": [], "Properties": []}


@pytest.fixture
def frame(model):
    """Three nodes, two lines, a material and a cross-section."""
    nodes = [model.nodes.create(x, 0, 0) for x in (0, 5, 10)]
    lines = [model.lines.create(nodes[0], nodes[1]), model.lines.create(nodes[1], nodes[2])]
    material = model.materials.add_from_catalog("C30/37", Material.DesignCode.EURO_CODE)
    css = model.cross_sections.create_rectangular(0.3, 0.5)
    return model, nodes, lines, material, css


def test_interfaces_are_sequences_of_their_handles(model):
    nodes = model.nodes
    assert len(nodes) == 0 and list(nodes) == [] and nodes._serialize() == EMPTY
    made = [nodes.create(i, 0, 0) for i in range(3)]
    assert [node.id for node in nodes] == [1, 2, 3] and list(nodes) == made
    assert nodes[0] is made[0] and nodes[-1] is made[2] and nodes[1:3] == made[1:] and nodes[5:9] == []
    with pytest.raises(IndexError):
        nodes[3]
    with pytest.raises(TypeError):
        nodes["1"]
    assert made[0] in nodes and made[0] not in Model().nodes and 1 not in nodes and None not in nodes


def test_the_interface_base_is_abstract():
    with pytest.raises(TypeError):
        axisvm._Interface()

    class Partial(axisvm._Interface):
        def __len__(self):
            return 0

    with pytest.raises(TypeError):
        Partial()


def test_the_calculation_interface_records_each_linear_analysis():
    calculations = axisvm._CalculationInterface()
    assert calculations._serialize() == EMPTY
    calculations.create_linear_analysis()
    calculations.create_linear_analysis()
    assert calculations._serialize() == {"Functions": [("LinearAnalysis", {"UserInteraction": 1})] * 2,
                                         "Properties": []}


def test_references_are_numbered_across_their_kinds(model, recorded):
    references = model.references
    point = references.create_point(0, 0, 0)
    vector = references.create_vector((0, 0, 0), (0, 0, 1))
    angle = references.create_angle(0.0)
    assert [r.id for r in (point, vector, angle)] == [1, 2, 3] and references[-1] is angle
    added = recorded(references)
    assert [(name, item["Item"]["ReferenceType"]) for name, item in added] == [("Add", 1), ("Add", 2), ("Add", 5)]
    assert added[0][1]["Item"]["ReferenceData"]["Point"] == {"P": {"x": 0, "y": 0, "z": 0}}
    assert added[2][1]["Item"]["ReferenceData"]["Beta"] == {"Beta": 0.0}
    assert axisvm._ReferenceAngle(3, 0.0) not in references
    with pytest.raises(IndexError):
        references.create_plane((0, 0, 0), (1, 0, 0), (0, 1))
    assert len(references) == 3 and len(recorded(references)) == 3
    assert references.create_axis((0, 0, 0), (1, 0, 0)).id == 4


def test_a_concrete_material_defaults_to_its_x_values(model, recorded):
    material = model.materials.create_concrete_eurocode(e_x=3e7, nu_x=0.2, rho=2500, f_ck=3e4, gamma_c=1.5,
                                                        alpha_cc=1.0, e_y=0)
    assert (material.id, material.name) == (1, "1")
    assert recorded(model.materials) == [("AddConcrete_EuroCode", {
        "NationalDesignName": "", "MaterialDesignName": "", "Name": "1", "FillColour": 0, "ContourColour": 0,
        "Ex": 3e7, "Ey": 0, "Ez": 3e7, "Nux": 0.2, "Nuy": 0.2, "Nuz": 0.2, "Alfax": 0.0, "Alfay": 0.0,
        "Alfaz": 0.0, "Rho": 2500, "Fck": 3e4, "GammaC": 1.5, "Alfacc": 1.0, "Fit": 0.0})]
    with pytest.raises(TypeError):
        model.materials.create_concrete_eurocode(3e7, nu_x=0.2, rho=2500, f_ck=3e4, gamma_c=1.5, alpha_cc=1.0)


def test_material_names_are_unique_except_from_the_catalog(model, recorded):
    materials = model.materials
    concrete = {"e_x": 3e7, "nu_x": 0.2, "rho": 2500, "f_ck": 3e4, "gamma_c": 1.5, "alpha_cc": 1.0}
    catalog = materials.add_from_catalog("C30/37", Material.DesignCode.EURO_CODE)
    assert recorded(materials) == [("AddFromCatalog", {"NationalDesignCode": 2, "MaterialName": "C30/37"})]
    with pytest.raises(ModelError) as refused:
        materials.create_concrete_eurocode(name="C30/37", **concrete)
    assert refused.value.args == ("Material with name 'C30/37' already exists",)
    second = materials.create_concrete_eurocode(material_code="C30/37-x", **concrete)
    again = materials.add_from_catalog("C30/37", Material.DesignCode.EURO_CODE)
    assert [(m.id, m.name) for m in (catalog, second, again)] == [(1, "C30/37"), (2, "2"), (3, "C30/37")]
    assert recorded(materials)[1][1]["MaterialDesignName"] == "C30/37-x"
    with pytest.raises(AttributeError):
        materials.add_from_catalog("C20/25", 2)
    assert len(materials) == 3 and len(recorded(materials)) == 3


def test_cross_sections_and_their_automatic_names(model, recorded):
    sections = model.cross_sections
    model.materials.add_from_catalog("1", Material.DesignCode.EURO_CODE)
    rectangle = sections.create_rectangular(0.3, 0.5)
    circle = sections.create_circular(0.4, name="")
    assert [(c.id, c.name) for c in (rectangle, circle)] == [(1, "1"), (2, "2")]
    assert recorded(sections) == [("AddRectangular", {"Name": "1", "b": 0.3, "h": 0.5, "Process": 0}),
                                  ("AddCircle", {"Name": "2", "d": 0.4})]
    sections.create_rectangular(0.2, 0.2, process=CrossSection.Process.WELDED, name="4")
    with pytest.raises(ModelError) as refused:
        sections.create_circular(0.1)
    assert refused.value.args == ("Cross-section with name '4' already exists",)
    with pytest.raises(TypeError):
        sections.create_rectangular(0.2, 0.2, CrossSection.Process.WELDED)
    assert sections.create_circular(0.1, name="tube").id == 4
    assert len(sections) == 4 and recorded(sections)[2][1]["Process"] == 2


def test_lines_straight_and_curved(frame, recorded):
    model, nodes, lines, _, _ = frame
    arc = CircleArc((5, 5, 0), (0, 0, 1), 1.5)
    curved = model.lines.create(nodes[2], nodes[2], arc)
    ellipse = {"Center": {"x": 0, "y": 0, "z": 0}, "NormalVector": {"x": 0, "y": 0, "z": 0}, "Alfa": 0.0,
               "Ratio": 0.0, "StartAlfa": 0.0, "EndAlfa": 0.0}
    assert recorded(model.nodes)[1] == ("Add", {"x": 5, "y": 0, "z": 0})
    assert recorded(model.lines) == [
        ("Add", {"StartNode": 1, "EndNode": 2, "GeomType": 0, "GeomData": {
            "CircleArc": {"Center": ZERO, "NormalVector": ZERO, "Alfa": 0.0}, "EllipseArc": ellipse}}),
        ("Add", {"StartNode": 2, "EndNode": 3, "GeomType": 0, "GeomData": {
            "CircleArc": {"Center": ZERO, "NormalVector": ZERO, "Alfa": 0.0}, "EllipseArc": ellipse}}),
        ("Add", {"StartNode": 3, "EndNode": 3, "GeomType": 1, "GeomData": {
            "CircleArc": arc._serialize(), "EllipseArc": ellipse}}),
    ]
    assert type(recorded(model.lines)[0][1]["GeomData"]["EllipseArc"]["Center"]["x"]) is int
    assert curved.id == 3 and curved._interface is model.lines
    with pytest.raises(IndexError):
        model.lines.create(nodes[0], nodes[1], CircleArc((0, 0), (0, 0, 1), 1.0))
    assert len(model.lines) == 3


def test_beams_and_their_local_z_reference(frame, recorded):
    model, nodes, lines, material, css = frame
    other = model.cross_sections.create_circular(0.2)
    point = model.references.create_point(0, 0, 0)
    vector = model.references.create_vector((0, 0, 0), (0, 0, 1))
    with pytest.raises(ModelError) as refused:
        model.lines.define_as_beam(lines[0], material, css, local_z_reference=point)
    assert refused.value.args == ("reference must be of type 'vector'",)
    assert model.lines._serialize()["Properties"] == []
    assert len(recorded(model.lines)) == 2 and model.lines._members == {}
    second = model.lines.define_as_beam(lines[1], material, css, other)
    first = lines[0].define_as_beam(material, css, local_z_reference=vector)
    again = model.lines.define_as_beam(lines[1], material, css)
    assert model.lines._serialize()["Properties"] == [("Reference", {"ReferenceIndex": 2, "LineIndex": 1})]
    assert recorded(model.lines)[2:] == [
        ("DefineAsBeam", {"MaterialIndex": 1, "StartCrossSectionIndex": 1, "EndCrossSectionIndex": 2,
                          "StartEccentricity": ZERO, "EndEccentricity": ZERO, "LineIndex": 2}),
        ("DefineAsBeam", {"MaterialIndex": 1, "StartCrossSectionIndex": 1, "EndCrossSectionIndex": 1,
                          "StartEccentricity": ZERO, "EndEccentricity": ZERO, "LineIndex": 1}),
        ("DefineAsBeam", {"MaterialIndex": 1, "StartCrossSectionIndex": 1, "EndCrossSectionIndex": 1,
                          "StartEccentricity": ZERO, "EndEccentricity": ZERO, "LineIndex": 2}),
    ]
    assert list(model.lines._members.items()) == [(2, again), (1, first)] and again is not second
    assert len(model.lines) == 2 and first._type is axisvm.Member._Type.BEAM
    with pytest.raises(TypeError):
        lines[0].define_as_beam(material, css, css, vector)


def test_splitting_a_line_records_only(frame, recorded):
    model, nodes, lines, _, _ = frame
    assert lines[0].split_by_number(4) is None
    model.lines.split_by_number(lines[1], -2)
    assert recorded(model.lines)[2:] == [("SplitByN", {"N": 4, "LineIndex": 1}),
                                         ("SplitByN", {"N": -2, "LineIndex": 2})]
    assert len(model.lines) == 2 and len(model.nodes) == 3 and lines[0].end_node is nodes[1]


@pytest.fixture
def domain(frame):
    model, _, lines, material, _ = frame
    return model.domains.create(lines, surface_type=Domain.SurfaceType.SHELL, thickness=0.2, material=material)


def test_a_domain_records_its_lines_and_surface(frame, domain, recorded):
    model, _, lines, material, _ = frame
    assert recorded(model.domains) == [("Add", {"LineIds": [1, 2], "SurfaceAttr": {
        "Thickness": 0.2, "SurfaceType": 4, "RefZId": 0, "RefXId": 0, "MaterialId": 1, "ElasticFoundation": ZERO,
        "NonLinearity": {"x": 0, "y": 0, "z": 0}, "Resistance": ZERO, "Characteristics": 0}})]
    empty = model.domains.create([], surface_type=Domain.SurfaceType.HOLE, thickness=0, material=material)
    assert (domain.id, empty.id) == (1, 2) and recorded(model.domains)[1][1]["LineIds"] == []
    with pytest.raises(TypeError):
        model.domains.create(lines, Domain.SurfaceType.SHELL, 0.2, material)


MESH = {"MeshSize": 0.5, "MeshType": 1, "IsFitToPointLoad": 0, "FitToPointLoadValue": 0.0, "IsFitToLineLoad": 0,
        "FitToLineLoadValue": 0.0, "IsFitToSurfaceLoad": 0, "FitToSurfaceLoadValue": 0.0, "MeshGeometryType": 1,
        "QuadMeshQuality": 2}


@pytest.mark.parametrize("options, changed", [
    ({}, {}),
    ({"quad_mesh_quality": 1, "mesh_type": Domain.MeshType.ADAPTIVE}, {"QuadMeshQuality": 1, "MeshType": 0}),
    ({"quad_mesh_quality": 6}, {"QuadMeshQuality": 6}),
    ({"fit_to_point_loads": 0.5}, {"IsFitToPointLoad": 1, "FitToPointLoadValue": 0.5}),
    ({"fit_to_line_loads": 0, "fit_to_surface_loads": False},
     {"IsFitToLineLoad": 1, "FitToLineLoadValue": 0.0, "IsFitToSurfaceLoad": 1, "FitToSurfaceLoadValue": 0.0}),
])
def test_meshing_domains(frame, domain, recorded, options, changed):
    model = frame[0]
    model.domains.generate_mesh_on_domains([domain], Domain.MeshGeometry.QUAD, 0.5, **options)
    domain.generate_mesh(Domain.MeshGeometry.QUAD, 0.5, **options)
    expected = ("GenerateMeshOnSelectedDomains", {"MeshParameters": {**MESH, **changed}, "DomainIds": [1]})
    assert recorded(model.domains)[1:] == [expected, expected]
    assert list(expected[1]["MeshParameters"]) == list(MESH)


@pytest.mark.parametrize("call, error", [
    (lambda model, d: model.domains.generate_mesh_on_domains([d], Domain.MeshGeometry.QUAD, 0.5, quad_mesh_quality=0),
     ModelError),
    (lambda model, d: d.generate_mesh(Domain.MeshGeometry.QUAD, 0.5, quad_mesh_quality=7), ModelError),
    (lambda model, d: model.domains.generate_mesh_on_domains(d, Domain.MeshGeometry.QUAD, 0.5), TypeError),
    (lambda model, d: d.generate_mesh(Domain.MeshGeometry.QUAD, 0.5, Domain.MeshType.ADAPTIVE), TypeError),
])
def test_a_refused_mesh_records_nothing(frame, domain, recorded, call, error):
    model = frame[0]
    with pytest.raises(error) as refused:
        call(model, domain)
    if error is ModelError:
        assert refused.value.args == ("'quad_mesh_quality' must be in range 1-6",)
    assert len(recorded(model.domains)) == 1


@pytest.mark.parametrize("eccentricity_type, given, missing", [
    (Domain.EccentricityType.CONSTANT, {}, "ecc_1"),
    (Domain.EccentricityType.TWO_WAY, {}, "ecc_1"),
    (Domain.EccentricityType.TWO_WAY, {"ecc_1": 0.1, "ecc_2": 0.2}, "p1"),
    (Domain.EccentricityType.ONE_WAY, {"ecc_1": 0.1, "ecc_2": 0.2, "p1": (0, 0, 0)}, "p2"),
    (Domain.EccentricityType.TWO_WAY, {"ecc_1": 0, "ecc_2": 0, "p1": (), "p2": (), "ecc_3": 0}, "p3"),
])
def test_an_eccentricity_needs_the_values_of_its_type(frame, domain, recorded, eccentricity_type, given, missing):
    with pytest.raises(ModelError) as refused:
        domain.set_eccentricity(eccentricity_type, **given)
    assert refused.value.args == (f"'{missing}' must be set for eccentricity_type = {eccentricity_type.name}",)
    assert len(recorded(frame[0].domains)) == 1


def test_eccentricities_send_what_is_given(frame, domain, recorded):
    model = frame[0]
    domain.set_eccentricity(Domain.EccentricityType.CONSTANT, ecc_1=0.1, p2=[1, 2, 3, 4])
    model.domains.set_eccentricity(domain, Domain.EccentricityType.BOTTOM_ALIGNED, p1=())
    with pytest.raises(AttributeError):
        model.domains.set_eccentricity(domain, 1, ecc_1=0.1)
    later = model.domains.create([], surface_type=Domain.SurfaceType.PLATE, thickness=0.1, material=frame[3])

    def written(kind, exc1, p2):
        return ("SetExcentricity", {"Index": 1, "DomainExcentricity": {
            "ExcentricityType": kind, "exc1": exc1, "exc2": 0.0, "exc3": 0.0, "P1": ZERO, "P2": p2, "P3": ZERO,
            "GroupID": 0}})

    assert recorded(model.domains)[1:3] == [written(1, 0.1, {"x": 1, "y": 2, "z": 3}), written(5, 0.0, ZERO)]
    assert later.id == 2


@pytest.fixture
def beams(frame):
    """The frame with its two lines defined as beams: node 2 joins them."""
    model, nodes, lines, material, css = frame
    return [model.lines.define_as_beam(line, material, css) for line in lines]


def test_a_nodal_support_at_the_free_end_of_a_beam(frame, beams, recorded):
    model, nodes, _, _, _ = frame
    support = model.node_supports.create_relative_to_member(nodes[2], stiffness_z=1e6,
                                                            non_linearity_xx=LineSupport.NonLinearity.TENSION_ONLY)
    zeros = dict.fromkeys(["x", "y", "z", "xx", "yy", "zz"], 0.0)
    assert recorded(model.node_supports) == [("AddNodalBeamRelative", {
        "Stiffnesses": {**zeros, "z": 1e6}, "NonLinearity": {**dict.fromkeys(zeros, 0), "xx": 1},
        "Resistances": zeros, "NodeId": 3, "BeamId": 2})]
    assert support.id == 1 and model.node_supports[0] is support
    with pytest.raises(TypeError):
        model.node_supports.create_relative_to_member(nodes[0], 1.0)


@pytest.mark.parametrize("node, message", [
    (1, "cannot create a nodal support on a node that is part of 2 or more members"),
    (3, "node is not part of a member (line)"),
    (4, "cannot create a nodal support on a node that is part of 2 or more members"),
    (5, "node is not part of a member (line)"),
])
def test_a_nodal_support_needs_exactly_one_member(frame, beams, recorded, node, message):
    model, nodes, lines, material, css = frame
    lonely = model.nodes.create(9, 9, 9)
    loop = model.nodes.create(7, 7, 7)
    model.lines.create(nodes[2], lonely)
    model.lines.define_as_beam(model.lines.create(loop, loop), material, css)
    chosen = {1: nodes[1], 3: lonely, 4: loop, 5: Model().nodes.create(0, 0, 0)}[node]
    with pytest.raises(ModelError) as refused:
        model.node_supports.create_relative_to_member(chosen)
    assert refused.value.args == (message,)
    assert len(model.node_supports) == 0 and recorded(model.node_supports) == []


def test_the_member_found_is_the_latest_of_its_line(model, recorded):
    nodes = [model.nodes.create(i, 0, 0) for i in range(8)]
    lines = [model.lines.create(nodes[i], nodes[i + 1]) for i in range(7)]
    material = model.materials.add_from_catalog("S235", Material.DesignCode.EURO_CODE)
    css = model.cross_sections.create_circular(0.1)
    for number in (5, 2, 7, 2):
        model.lines.define_as_beam(lines[number - 1], material, css)
    assert model.node_supports._find_node_member(nodes[7]) is model.lines._members[7]
    model.node_supports.create_relative_to_member(nodes[2])
    model.node_supports.create_relative_to_member(nodes[7])
    assert [arguments["BeamId"] for _, arguments in recorded(model.node_supports)] == [2, 7]


def test_the_member_search_sees_the_members_as_they_stand(frame, beams):
    model, nodes, lines, material, css = frame
    assert model.node_supports._find_node_member(nodes[2]) is beams[1]
    # A line of another model with the number of the second line takes its place among the members.
    other = Model()
    other.lines.create(other.nodes.create(0, 0, 0), other.nodes.create(0, 0, 1))
    foreign = other.lines.create(other.nodes.create(0, 0, 2), other.nodes.create(0, 0, 3))
    later = model.lines.define_as_beam(lines[0], material, css)
    replacing = model.lines.define_as_beam(foreign, material, css)
    assert model.node_supports._find_node_member(nodes[1]) is later
    assert model.node_supports._find_node_member(foreign.end_node) is replacing
    with pytest.raises(ModelError, match=r"^node is not part of a member \(line\)$"):
        model.node_supports._find_node_member(nodes[2])
    joining = model.lines.define_as_beam(model.lines.create(nodes[2], model.nodes.create(20, 0, 0)), material, css)
    assert model.node_supports._find_node_member(nodes[2]) is joining


def test_line_supports_on_beams(frame, beams, recorded):
    model = frame[0]
    support = model.line_supports.create_on_member(beams[1], 100, 100, 500,
                                                   non_linearity_z=LineSupport.NonLinearity.COMPRESSION_ONLY)
    assert recorded(model.line_supports) == [("AddBeamElasticFoundation", {
        "BeamId": 2, "StiffnessesXYZ": {"x": 100, "y": 100, "z": 500}, "NonLinearityXYZ": {"x": 0, "y": 0, "z": 2},
        "ResistancesXYZ": {"x": 0.0, "y": 0.0, "z": 0.0}})]
    assert support.id == 1 and model.node_supports.create_relative_to_member(frame[1][0]).id == 1
    rib = axisvm.Member(frame[2][0], axisvm.Member._Type.RIB)
    with pytest.raises(ModelError) as refused:
        model.line_supports.create_on_member(rib, 1, 1, 1)
    assert refused.value.args == ("member must be of type 'beam'",)
    with pytest.raises(TypeError):
        model.line_supports.create_on_member(beams[0], 1, 1, 1, LineSupport.NonLinearity.LINEAR)
    assert len(model.line_supports) == 1


def test_load_case_names(model, recorded):
    cases = model.load_cases
    assert [(c.id, c.name) for c in (cases.create(), cases.create(name=""))] == [(1, "1"), (2, "2")]
    assert recorded(cases)[0] == ("Add", {"Name": "1", "LoadCaseType": 0})
    other = Model().load_cases
    other.create(name="2")
    for _ in range(2):
        with pytest.raises(ModelError) as refused:
            other.create()
        assert refused.value.args == ("Load case with name '2' already exists",)
    assert other.create("dead").id == 2 and len(recorded(other)) == 2


class AnyText:
    """A name of an app's own: equal to every text, and hashed as no text is."""

    def __eq__(self, other):
        return isinstance(other, str)

    __hash__ = object.__hash__


class Text(str):
    """An app's own text class, which compares as texts do."""


class Number(float):
    """An app's own number class, which compares as floats do."""


NAN, NUMBER_NAN = float("nan"), Number("nan")


@pytest.mark.parametrize("first, then, taken", [
    (1, "1", None),  # a text is not a number
    ("1", 1, None),
    (1, 1.0, "1.0"),
    (1.0, True, "True"),
    (Fraction(3, 2), 1.5, "1.5"),
    (["L"], ["L"], "['L']"),  # unhashable
    (AnyText(), None, "2"),  # an app's own equality, whatever its hash
    (Text("L"), "L", "L"),
    (Number(1.5), 1.5, "1.5"),
    (NAN, NAN, "nan"),  # not a number: equal to itself alone
    (NUMBER_NAN, NUMBER_NAN, "nan"),
])
def test_names_are_compared_as_python_compares_them(model, first, then, taken):
    sections = model.cross_sections
    sections.create_circular(0.1, name=first)
    if taken is None:
        assert sections.create_circular(0.2, name=then).name == then
    else:
        with pytest.raises(ModelError) as refused:
            sections.create_circular(0.2, name=then)
        assert refused.value.args == (f"Cross-section with name '{taken}' already exists",)
        assert len(sections) == 1


def test_a_name_whose_comparison_adds_sections_is_compared_with_every_name_held(model):
    """Comparing a name runs its code, which here adds sections, and so names to the index of
    the names held, while the index is walked. Texts made then take the memory that the walk
    would read if it had kept its place in what the index held before."""
    sections, made = model.cross_sections, []

    class Name:
        adding = False

        def __init__(self, text=None):
            self.text = text

        def __eq__(self, other):
            if Name.adding:
                Name.adding = False
                for _ in range(100):
                    sections.create_circular(0.1, name=Name())
                made.extend(bytes([0x7F]) * 991 for _ in range(8))
            return isinstance(other, str) and other == self.text

        __hash__ = object.__hash__

    for number in range(100):
        sections.create_circular(0.1, name=Name("x" if number == 90 else None))
    Name.adding = True
    with pytest.raises(ModelError) as refused:
        sections.create_circular(0.2, name="x")
    assert refused.value.args == ("Cross-section with name 'x' already exists",) and len(sections) == 200


def test_a_large_model_is_built_in_linear_time(model):
    """4,000 unnamed cross-sections and load cases and one nodal support per beam of 4,000: each name and
    member is found through an index, where a walk over the held objects for each took seconds."""
    started = time.process_time()
    for _ in range(4000):
        model.cross_sections.create_rectangular(0.3, 0.5)
        model.load_cases.create()
    material = model.materials.add_from_catalog("C30/37", Material.DesignCode.EURO_CODE)
    ends = []
    for x in range(4000):
        end = model.nodes.create(x, 1, 0)
        model.lines.define_as_beam(model.lines.create(model.nodes.create(x, 0, 0), end), material,
                                   model.cross_sections[0])
        ends.append(end)
    supports = [model.node_supports.create_relative_to_member(end) for end in ends]
    assert time.process_time() - started < 2.0
    assert (model.load_cases[-1].name, supports[-1].id) == ("4000", 4000)


def test_a_member_that_the_app_took_out_of_the_lines_ends_no_node(frame):
    model, nodes, lines, material, css = frame
    model.lines.define_as_beam(lines[0], material, css)
    assert model.node_supports._find_node_member(nodes[1]) is model.lines._members[1]
    del model.lines._members[1]
    later = model.lines.define_as_beam(lines[1], material, css)
    with pytest.raises(ModelError, match=r"^node is not part of a member \(line\)$"):
        model.node_supports._find_node_member(nodes[0])
    assert model.node_supports._find_node_member(nodes[1]) is later


def test_beams_and_supports_made_in_turn_are_built_in_linear_time(model):
    material = model.materials.add_from_catalog("C30/37", Material.DesignCode.EURO_CODE)
    section = model.cross_sections.create_rectangular(0.3, 0.5)
    started = time.process_time()
    for x in range(4000):
        end = model.nodes.create(x, 1, 0)
        model.lines.define_as_beam(model.lines.create(model.nodes.create(x, 0, 0), end), material, section)
        model.node_supports.create_relative_to_member(end)
    assert time.process_time() - started < 2.0 and len(model.node_supports) == 4000


# Changes that the app makes to the members behind the index's back, after a support was made:
# each returns the node that now ends one member, and a node that ends none.
def members_replaced_twice(model, nodes, lines, beam):
    model.lines._members = {}
    model.lines._members = {}
    beam(lines[1])
    return nodes[2], nodes[0]


def member_replaced_in_place(model, nodes, lines, beam):
    model.lines._members[lines[0].id] = axisvm.Member(lines[1], axisvm.Member._Type.BEAM)
    return nodes[2], nodes[0]


def members_replaced_by_as_many(model, nodes, lines, beam):
    model.lines._members = {lines[1].id: axisvm.Member(lines[1], axisvm.Member._Type.BEAM)}
    return nodes[2], nodes[0]


@pytest.mark.parametrize("change", [members_replaced_twice, member_replaced_in_place, members_replaced_by_as_many])
def test_the_member_search_follows_what_the_app_changed_behind_it(frame, change):
    model, nodes, lines, material, css = frame
    model.lines.define_as_beam(lines[0], material, css)
    model.node_supports.create_relative_to_member(nodes[0])
    ending, lone = change(model, nodes, lines, lambda line: model.lines.define_as_beam(line, material, css))
    found = model.node_supports._find_node_member(ending)
    assert found is next(member for member in model.lines._members.values() if ending in
                         (member._line._node1, member._line._node2))
    assert model.node_supports.create_relative_to_member(ending).id == 2
    with pytest.raises(ModelError, match=r"^node is not part of a member \(line\)$"):
        model.node_supports.create_relative_to_member(lone)


def test_members_that_change_the_mapping_while_it_is_read_are_searched_as_they_stand(frame):
    model, nodes, lines, material, css = frame
    first = model.lines.define_as_beam(lines[0], material, css)
    second = model.lines.define_as_beam(lines[1], material, css)

    class Leaving:
        """A member whose line, once read, takes the first member out of the mapping."""
        @property
        def _line(self):
            model.lines._members.pop(lines[0].id, None)
            return lines[1]

    model.lines._members["leaving"] = Leaving()
    with pytest.raises(ModelError, match=r"^node is not part of a member \(line\)$"):
        model.node_supports._find_node_member(nodes[0])
    with pytest.raises(ModelError, match="^cannot create a nodal support on a node that is part of 2 or more members$"):
        model.node_supports._find_node_member(nodes[2])
    del model.lines._members["leaving"]
    assert model.node_supports._find_node_member(nodes[2]) is second and first not in model.lines._members.values()


def model_held_by_its_line():
    model = Model()
    start, end = model.nodes.create(0, 0, 0), model.nodes.create(1, 0, 0)
    line = model.lines.create(start, end)
    line.model = model
    material = model.materials.add_from_catalog("C30/37", Material.DesignCode.EURO_CODE)
    model.lines.define_as_beam(line, material, model.cross_sections.create_rectangular(0.3, 0.5))
    model.node_supports.create_relative_to_member(end)
    return model


def model_held_by_a_section_name(name_of):
    model = Model()
    model.cross_sections.create_rectangular(0.3, 0.5, name=name_of(model))
    model.cross_sections.create_rectangular(0.3, 0.5)
    return model


def text_holding(model):
    name = Text("held")
    name.model = model
    return name


def name_closing_over(model):
    class Name:
        def __eq__(self, other):
            return other is model

        __hash__ = object.__hash__

    return Name()


HELD_BY = {
    "line": model_held_by_its_line,
    "text-name": lambda: model_held_by_a_section_name(text_holding),
    "closing-name": lambda: model_held_by_a_section_name(name_closing_over),
}


@pytest.mark.parametrize("held_by", HELD_BY)
@pytest.mark.parametrize("rounds", [1, 300])
def test_a_model_that_its_objects_refer_back_to_is_freed(held_by, rounds):
    models = [weakref.ref(HELD_BY[held_by]()) for _ in range(rounds)]
    gc.collect()
    assert sum(model() is not None for model in models) == 0


def test_load_combinations_weigh_their_cases_in_order(model, recorded):
    first, second = model.load_cases.create("1"), model.load_cases.create()
    combination = model.load_combinations.create(LoadCombination.Type.ULS, {second: 1.35, first: 1.5})
    empty = model.load_combinations.create(LoadCombination.Type.SLS_CHAR, {}, name="quasi")
    assert recorded(model.load_combinations) == [
        ("Add", {"Name": "1", "CombinationType": 4, "Factors": [1.35, 1.5], "LoadCaseIds": [2, 1]}),
        ("Add", {"Name": "quasi", "CombinationType": 1, "Factors": [], "LoadCaseIds": []})]
    assert (combination.id, combination.name, empty.id) == (1, "1", 2)
    with pytest.raises(ModelError) as refused:
        model.load_combinations.create(LoadCombination.Type.OTHER, {}, name="quasi")
    assert refused.value.args == ("Load combination with name 'quasi' already exists",)
    with pytest.raises(TypeError):
        model.load_combinations.create(LoadCombination.Type.OTHER, {}, "x")


def test_loads_share_one_numbering(frame, domain, beams, recorded):
    model = frame[0]
    case = model.load_cases.create()
    constant = model.loads.create_domain_constant(case, domain, [0, 0, -5, 99])
    weight = model.loads.create_beam_self_weight(case, beams[1])
    own = model.loads.create_domain_self_weight(case, domain)
    linear = model.loads.create_domain_linear(case, domain, (1, 2, 3), component=Load.Axis.Z, point_1=(0, 0, 0),
                                              point_2=[5, 0, 0], point_3=(0, 5, 0, 1), load_on_hole=True)
    assert [load.id for load in (constant, weight, own, linear)] == [1, 2, 3, 4] and len(model.loads) == 4
    assert recorded(model.loads) == [
        ("AddDomainConstant", {"Data": {"LoadCaseId": 1, "DomainId": 1, "qx": 0, "qy": 0, "qz": -5,
                                        "DistributionType": 0, "SystemGLR": 0}}),
        ("AddBeamSelfWeight", {"LineId": 2, "LoadCaseId": 1}),
        ("AddDomainSelfWeight", {"DomainId": 1, "LoadCaseId": 1}),
        ("AddDomainLinear", {"Data": {
            "LoadCaseId": 1, "DomainId": 1, "DistributionType": 0, "LoadDistributionType": 1, "Component": 2,
            "P1": 1, "P2": 2, "P3": 3, "x1": 0, "y1": 0, "z1": 0, "x2": 5, "y2": 0, "z2": 0, "x3": 0, "y3": 5,
            "z3": 0, "WindowLoad": 0}}),
    ]


@pytest.mark.parametrize("options, error, window", [
    ({"component": Load.Axis.X}, None, 1),
    ({"component": Load.Axis.ZZ}, ModelError, None),
    ({"component": Load.Axis.Y, "point_3": (0, 1)}, IndexError, None),
])
def test_a_linear_load_acts_along_an_axis(frame, domain, recorded, options, error, window):
    model = frame[0]
    case = model.load_cases.create()
    arguments = {"point_1": (0, 0, 0), "point_2": (1, 0, 0), "point_3": (0, 1, 0), **options}
    if error is None:
        model.loads.create_domain_linear(case, domain, (1, 1, 1), **arguments)
        assert recorded(model.loads)[0][1]["Data"]["WindowLoad"] == window
        return
    with pytest.raises(error) as refused:
        model.loads.create_domain_linear(case, domain, (1, 1, 1), **arguments)
    if error is ModelError:
        assert refused.value.args == ("'component' must be one of (X, Y, Z)",)
    assert len(model.loads) == 0 and recorded(model.loads) == []


SECTION = {"SectionType": 1, "Name": "1", "Visible": 0, "P": {"x": 0, "y": 0, "z": 0}, "N": {"x": 0, "y": 1, "z": 0},
           "SegmentEndP": {"x": 5, "y": 0, "z": 0}, "InAllResultBlocks": 1, "ResultBlock": {
               "AnalysisType": 0, "CombinationType": 0, "EnvelopeUID": 0, "LoadCaseId": 1, "LoadCombinationId": 1,
               "LoadLevel": 1, "MinMaxType": 2, "ResultType": 1},
           "ForAllResultComponents": 1, "ResultComponent": 0, "DisplayMode": 0, "L": 0, "R": 0,
           "DiagOnBothSide": 0, "DiagInPlane": 0}


def test_sections(model, recorded):
    sections = model.sections
    first = sections.create((0, 0, 0), (5, 0, 0), (0, 1, 0, 7), name="")
    assert (first.id, first.name, sections[0]) == (1, "1", first) and first._interface is sections
    assert recorded(sections) == [("Add", {"Section": SECTION})]
    assert list(recorded(sections)[0][1]["Section"]) == list(SECTION)
    named = Model().sections
    named.create((0, 0, 0), (1, 0, 0), (0, 0, 1), name="2")
    for name in (None, "2"):
        with pytest.raises(ModelError) as refused:
            named.create((0, 0, 0), (1, 0, 0), (0, 0, 1), name=name)
        assert refused.value.args == ("Section with name '2' already exists",)
    assert named.create((0, 0, 0), (1, 0, 0), (0, 0, 1), name="B").id == 2 and len(recorded(named)) == 2
    with pytest.raises(TypeError):
        sections.create((0, 0, 0), (1, 0, 0), (0, 0, 1), "C")


class CountedLine(axisvm.Line):
    """A line that counts the reads of its end nodes."""
    reads = 0

    def __getattribute__(self, name):
        if name in ("_node1", "_node2"):
            CountedLine.reads += 1
        return super().__getattribute__(name)


def continuous_beam(model, members):
    """The nodes of a beam of `members` members in a row, each of whose lines counts its end reads."""
    material = model.materials.add_from_catalog("C30/37", Material.DesignCode.EURO_CODE)
    section = model.cross_sections.create_rectangular(0.3, 0.5)
    nodes = [model.nodes.create(x, 0, 0) for x in range(members + 1)]
    for start, end in zip(nodes, nodes[1:]):
        line = model.lines.create(start, end)
        line.__class__ = CountedLine
        model.lines.define_as_beam(line, material, section)
    return nodes


@pytest.mark.parametrize("members", [10, 1000])
def test_a_node_of_two_members_is_refused_without_a_walk_of_the_members(model, members):
    nodes = continuous_beam(model, members)
    model.node_supports.create_relative_to_member(nodes[0])
    CountedLine.reads = 0
    for inner in nodes[1:-1]:
        with pytest.raises(ModelError, match="^cannot create a nodal support on a node that is part of 2 or more"):
            model.node_supports.create_relative_to_member(inner)
    assert CountedLine.reads <= 2 * (members - 1)
    assert model.node_supports.create_relative_to_member(nodes[-1]).id == 2


def nothing_elsewhere():
    pass


def another_model():
    """Another model whose members' index is current, as its nodal support made it."""
    other = Model()
    nodes = continuous_beam(other, 3)
    other.node_supports.create_relative_to_member(nodes[0])
    return other


def another_model_dropped():
    another_model()
    gc.collect()


def another_models_handles_and_members_changed():
    other = another_model()
    for member in other.lines._members.values():
        member._line._node1, member._type = member._line._node2, None
    other.lines._members.clear()


@pytest.mark.parametrize("elsewhere", [nothing_elsewhere, another_model_dropped,
                                       another_models_handles_and_members_changed])
@pytest.mark.parametrize("members", [10, 1000])
def test_a_node_of_no_member_is_refused_without_a_walk_of_the_members(model, members, elsewhere):
    nodes = continuous_beam(model, members)
    model.node_supports.create_relative_to_member(nodes[0])
    free = [model.nodes.create(x, 1, 0) for x in range(members)]
    elsewhere()
    CountedLine.reads = 0
    for node in free:
        with pytest.raises(ModelError, match=r"^node is not part of a member \(line\)$"):
            model.node_supports.create_relative_to_member(node)
    assert CountedLine.reads == 0
    # A member found reads no more than the end by which it is confirmed.
    assert model.node_supports._find_node_member(nodes[-1]) is model.lines._members[members]
    assert CountedLine.reads <= 1
    material, section = model.materials[0], model.cross_sections[0]
    joining = model.lines.define_as_beam(model.lines.create(free[0], model.nodes.create(0, 2, 0)), material, section)
    assert model.node_supports._find_node_member(free[0]) is joining


def test_a_refusal_from_the_index_follows_lines_that_the_app_moved(model):
    nodes = continuous_beam(model, 3)
    with pytest.raises(ModelError, match="^cannot create a nodal support on a node that is part of 2 or more"):
        model.node_supports.create_relative_to_member(nodes[1])
    first, second, third = model.lines._members.values()
    first._line._node2 = nodes[0]
    assert model.node_supports._find_node_member(nodes[1]) is second
    with pytest.raises(ModelError, match="^cannot create a nodal support on a node that is part of 2 or more"):
        model.node_supports._find_node_member(nodes[2])
    third._line._node1 = nodes[3]
    assert model.node_supports._find_node_member(nodes[2]) is second


class IdOnly:
    """A line as define_as_beam reads it: an id and nothing more."""
    def __init__(self, id):
        self.id = id


class EndsThatFail(IdOnly):
    @property
    def _node1(self):
        raise ValueError("no ends yet")


@pytest.mark.parametrize("line_class", [IdOnly, EndsThatFail])
@pytest.mark.parametrize("support_first", [False, True])
def test_a_beam_on_a_line_that_has_only_an_id_is_stored_under_it(frame, recorded, line_class, support_first):
    model, nodes, lines, material, css = frame
    model.lines.define_as_beam(lines[0], material, css)
    if support_first:
        model.node_supports.create_relative_to_member(nodes[0])
    member = model.lines.define_as_beam(line_class(7), material, css)
    assert model.lines._members[7] is member and list(model.lines._members) == [1, 7]
    assert [name for name, _ in recorded(model.lines)][-1] == "DefineAsBeam"
    del model.lines._members[7]
    assert model.node_supports._find_node_member(nodes[1]) is model.lines._members[1]
