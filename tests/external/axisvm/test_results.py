import copy

import pytest

from hadrel.external.axisvm import LoadCombination, Material

EMPTY = {"Functions": [], "Properties": []}


@pytest.fixture
def supported(model):
    """Three nodes; the first two carry a beam with a nodal support at node 1."""
    nodes = [model.nodes.create(x, 0, 0) for x in (0, 5, 10)]
    line = model.lines.create(nodes[0], nodes[1])
    model.lines.create(nodes[1], nodes[2])
    material = model.materials.add_from_catalog("S235", Material.DesignCode.EURO_CODE)
    beam = model.lines.define_as_beam(line, material, model.cross_sections.create_circular(0.1))
    model.node_supports.create_relative_to_member(nodes[0])
    return model, nodes, beam


def test_requests_per_object(supported):
    model, nodes, beam = supported
    results = model.results
    assert results._serialize() == {"Forces": EMPTY, "Displacements": EMPTY, "Sections": EMPTY}
    results.nodal_displacements()
    results.nodal_displacements([])
    results.nodal_displacements([nodes[1], nodes[1]], by_load_case=False)
    results.nodal_support_forces()
    results.line_forces(by_load_case=0)
    assert results._serialize() == {
        "Forces": {"Functions": [("NodalSupportForceByLoadCaseId", {"NodalSupportId": 1}),
                                 ("LineForcesByLoadCombinationId", {"LineId": 1})], "Properties": []},
        "Displacements": {"Functions": [("NodalDisplacementByLoadCaseId", {"NodeId": 1}),
                                        ("NodalDisplacementByLoadCaseId", {"NodeId": 2}),
                                        ("NodalDisplacementByLoadCaseId", {"NodeId": 3}),
                                        ("NodalDisplacementByLoadCombinationId", {"NodeId": 2}),
                                        ("NodalDisplacementByLoadCombinationId", {"NodeId": 2})], "Properties": []},
        "Sections": EMPTY,
    }
    with pytest.raises(TypeError):
        results.nodal_displacements(None, False)


def test_all_means_what_exists_when_asked(model):
    model.results.line_forces()
    model.results.nodal_displacements()
    model.nodes.create(0, 0, 0)
    assert model.results._serialize()["Forces"] == EMPTY and model.results._serialize()["Displacements"] == EMPTY


@pytest.fixture
def sectioned(model):
    sections = [model.sections.create((0, 0, 0), (5, 0, 0), (0, 1, 0)) for _ in range(2)]
    combinations = [model.load_combinations.create(LoadCombination.Type.ULS, {}) for _ in range(2)]
    return model, sections, combinations


def chain_request(function, section, combination, chain=1):
    return (function, {"Index": section, "ChainIndex": chain, "LoadCombinationId": combination,
                       "LoadLevelOrModeShapeOrTimeStep": 1, "AnalysisType": 0})


@pytest.mark.parametrize("sections", [
    None,
    lambda made: made,
    lambda made: iter(made),
    lambda made: (section for section in made),
])
def test_section_requests_go_combination_by_combination(sectioned, recorded, sections):
    model, made, combinations = sectioned
    model.results.section_surface_forces(sections and sections(made), iter(combinations))
    forces = "GetSegmentChainSurfaceForcesByLoadCombinationId"
    functions = recorded(model.sections)
    assert [name for name, _ in functions[:2]] == ["Add", "Add"]
    assert functions[2:] == [chain_request(forces, 1, 1), chain_request(forces, 2, 1),
                             chain_request(forces, 1, 2), chain_request(forces, 2, 2)]
    assert model.results._serialize()["Sections"] == model.sections._serialize() and len(model.sections) == 2


def test_section_stresses_and_empty_requests(sectioned, recorded):
    model, made, combinations = sectioned
    results = model.results
    results.section_surface_stresses([made[1]], [], 2)
    results.section_surface_stresses([made[1]], combinations[1:], chain_index=3)
    assert recorded(model.sections)[2:] == [
        chain_request("GetSegmentChainSurfaceStressesByLoadCombinationId", 2, 2, 3)]
    with pytest.raises(TypeError):
        results.section_surface_forces(made, None)
    with pytest.raises(TypeError):
        results.section_surface_forces(made)


class Unnumbered:
    """A value handed in where a handle belongs: it has no number."""


@pytest.mark.parametrize("request_", [
    lambda results, model: results.nodal_displacements([model.nodes[0], Unnumbered()]),
    lambda results, model: results.nodal_support_forces([model.node_supports[0], Unnumbered()]),
    lambda results, model: results.line_forces([*model.lines._members.values(), Unnumbered()]),
    lambda results, model: results.section_surface_forces(None, [model.load_combinations[0], Unnumbered()]),
    lambda results, model: results.section_surface_stresses([model.sections[0], Unnumbered()],
                                                            model.load_combinations),
])
def test_a_request_that_fails_part_way_records_nothing(supported, request_):
    model = supported[0]
    model.sections.create((0, 0, 0), (1, 0, 0), (0, 0, 1))
    model.load_combinations.create(LoadCombination.Type.ULS, {})
    before = copy.deepcopy(model.results._serialize())
    with pytest.raises(AttributeError):
        request_(model.results, model)
    assert model.results._serialize() == before
