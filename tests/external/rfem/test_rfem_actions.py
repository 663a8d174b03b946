import enum
import inspect
import json

import pytest

from hadrel.external.rfem import (CopyNodalLoadAction, EnergyOptimizationAction, LoadingType, RFEMAction,
                                  WriteResultsAction)


def test_loading_type():
    assert issubclass(LoadingType, enum.Enum) and not issubclass(LoadingType, int)
    assert [(member.name, member.value) for member in LoadingType] == [("LOAD_CASE", 1), ("LOAD_COMBINATION", 2)]


@pytest.mark.parametrize("action, id_, config", [
    (WriteResultsAction(), 4, {"FilenamePrefix": "summary", "LoadingType": 1}),
    (WriteResultsAction([]), 4, {"FilenamePrefix": "summary", "LoadingType": 1}),
    (WriteResultsAction([1, 2], LoadingType.LOAD_COMBINATION), 4,
     {"FilenamePrefix": "summary", "LoadingType": 2, "Loads": [1, 2]}),
    (EnergyOptimizationAction(None, goal=10000, accuracy=0.1), 0,
     {"goal": 10000, "accuracy": 0.1, "loads": None, "loadingType": 1}),
    (EnergyOptimizationAction([3], LoadingType.LOAD_COMBINATION, goal=2.5, accuracy=1e-3), 0,
     {"goal": 2.5, "accuracy": 1e-3, "loads": [3], "loadingType": 2}),
    (CopyNodalLoadAction([(1, 7), (2, 8)], factor=1.5), 5,
     {"Factor": 1.5, "SlsLoads": [1, 2], "UlsLoads": [7, 8], "loadingType": 1}),
    (CopyNodalLoadAction([]), 5, {"Factor": 1.0, "SlsLoads": [], "UlsLoads": [], "loadingType": 1}),
    (CopyNodalLoadAction([[3, 9]], LoadingType.LOAD_COMBINATION), 5,
     {"Factor": 1.0, "SlsLoads": [3], "UlsLoads": [9], "loadingType": 2}),
])
def test_id_and_configuration(action, id_, config):
    assert isinstance(action, RFEMAction) and action._id == id_
    # Key order and spelling are what the worker reads.
    assert json.dumps(action._config) == json.dumps(config)
    assert action._config is not action._config


def test_fields_are_kept_as_given_and_read_at_every_configuration():
    pairs = [(1, 7)]
    copy = CopyNodalLoadAction(pairs, factor=2)
    assert list(vars(copy)) == ["_id", "factor", "copy_from_to", "loading_type"] and copy.copy_from_to is pairs
    pairs.append((2, 8))
    assert copy._config["UlsLoads"] == [7, 8]
    energy = EnergyOptimizationAction([1], goal=1, accuracy=0.1)
    assert list(vars(energy)) == ["_id", "load_cases", "loading_type", "goal", "accuracy"]
    energy.goal = 2
    assert energy._config["goal"] == 2
    assert list(vars(WriteResultsAction())) == ["_id", "load_cases", "loading_type"]


@pytest.mark.parametrize("make", [
    lambda: EnergyOptimizationAction([1, 2]),
    lambda: EnergyOptimizationAction(goal=1, accuracy=0.1),
    lambda: EnergyOptimizationAction([1], LoadingType.LOAD_CASE, 1, 0.1),
    lambda: CopyNodalLoadAction([(1, 7)], LoadingType.LOAD_CASE, 1.5),
    lambda: CopyNodalLoadAction(),
    lambda: RFEMAction(),
])
def test_argument_errors_at_construction(make):
    with pytest.raises(TypeError):
        make()


@pytest.mark.parametrize("action, error", [
    (CopyNodalLoadAction([(1, 7, 9)]), ValueError),
    (CopyNodalLoadAction([(1, 7), (2,)]), ValueError),
    (CopyNodalLoadAction([5]), TypeError),
    (WriteResultsAction(loading_type=2), AttributeError),
])
def test_values_that_fail_when_the_configuration_is_read(action, error):
    with pytest.raises(error):
        action._config


class WithoutConfig(RFEMAction):
    def __init__(self):
        super().__init__(9)


class WithConfig(RFEMAction):
    @property
    def _config(self):
        return {"own": self._id}


def test_the_base_is_buildable_and_only_its_configuration_is_missing():
    assert not inspect.isabstract(RFEMAction) and RFEMAction.__doc__ == "Abstract base class of all RFEM action objects."
    for action, id_ in [(RFEMAction(7), 7), (WithoutConfig(), 9)]:
        assert action._id == id_
        with pytest.raises(NotImplementedError) as caught:
            action._config
        assert caught.value.args == ()
    assert WithConfig(3)._config == {"own": 3}
