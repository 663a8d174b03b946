"""The model-wide settings objects: keyword-only, the object 1 without a name, and what they write."""
import inspect

import pytest

from hadrel.external.scia.object import MeshSetup, ProjectData, SciaObject, SolverSetup


def test_settings_are_keyword_only_objects_numbered_one_without_a_name():
    for cls in (ProjectData, MeshSetup, SolverSetup):
        assert cls.__bases__ == (SciaObject,)
        assert all(p.kind is p.KEYWORD_ONLY for p in inspect.signature(cls).parameters.values())
        setup = cls()
        assert (setup.object_id, setup.name) == (1, "")
    with pytest.raises(TypeError):
        MeshSetup(2.0)


@pytest.mark.parametrize("setup, body", [
    (ProjectData(), {}),
    (SolverSetup(), {}),
    (MeshSetup(), {"division_2d_1d": 50, "average_2d": 1.0, "average_1d": 1.0}),
    (MeshSetup(average_1d=None, division_2d_1d=20), {"division_2d_1d": 20, "average_2d": 1.0, "average_1d": None}),
    (ProjectData(name="Bridge", author="A. Engineer"), {"name_": "Bridge", "author": "A. Engineer"}),
    (SolverSetup(neglect_shear_force_deformation=False, bending_theory="", solver_type="direct"),
     {"neglect_shear_force_deformation": False, "bending_theory": "", "solver_type": "direct"}),
], ids=["project", "solver", "mesh", "mesh-null", "project-named", "solver-set"])
def test_the_entry_of_a_setting(setup, body):
    entry = setup._serialize()
    assert list(entry) == [type(setup).__name__]
    assert list(entry[type(setup).__name__].items()) == [("object_id", 1), ("name", "")] + list(body.items())


def test_settings_are_read_when_written():
    project = ProjectData(name="Bridge")
    project.date = "2024-01-02"
    assert project.name_ == "Bridge"
    assert project._serialize()["ProjectData"]["date"] == "2024-01-02"


@pytest.mark.parametrize("settings, message", [
    ({"bending_theory": "Mindlin"}, "'bending_theory' should be one of 'mindlin' | 'kirchhoff'"),
    ({"bending_theory": 1, "solver_type": "sparse"}, "'bending_theory' should be one of 'mindlin' | 'kirchhoff'"),
    ({"solver_type": "sparse"}, "'solver_type' should be one of 'direct' | 'iterative'"),
    ({"bending_theory": "kirchhoff", "solver_type": "Direct"}, "'solver_type' should be one of 'direct' | 'iterative'"),
])
def test_a_solver_setting_outside_its_words_is_refused(settings, message):
    with pytest.raises(ValueError) as raised:
        SolverSetup(**settings)
    assert raised.value.args == (message,)


def test_solver_settings_that_test_false_or_come_later_are_not_checked():
    solver = SolverSetup(solver_type=0, number_of_sections=10, reinforcement_coefficient=0.0)
    assert solver._serialize_properties() == {"solver_type": 0, "number_of_sections": 10,
                                              "reinforcement_coefficient": 0.0}
    solver.solver_type = "gpu"
    assert solver._serialize_properties()["solver_type"] == "gpu"
