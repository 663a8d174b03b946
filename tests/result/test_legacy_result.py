"""The combined result of older apps: the merged JSON of the results it holds."""
import pytest

from hadrel.result import (DownloadResult, HadrelResult, OptimizationResult, OptimizationResultElement,
                           SetParamsResult)

OPTIMIZATION = OptimizationResult([OptimizationResultElement({"a": 1})])
OTHER_OPTIMIZATION = OptimizationResult([])
SET_PARAMS = SetParamsResult({"a": 2})


def test_nothing_held():
    assert HadrelResult()._serialize() == {}


@pytest.mark.parametrize("result, expected", [
    (HadrelResult(OPTIMIZATION), OPTIMIZATION),
    (HadrelResult(optimisation_result=OPTIMIZATION), OPTIMIZATION),
    (HadrelResult(optimization_result=OPTIMIZATION), OPTIMIZATION),
    (HadrelResult(OTHER_OPTIMIZATION, optimization_result=OPTIMIZATION), OPTIMIZATION),
    (HadrelResult(None, SET_PARAMS), SET_PARAMS),
    (HadrelResult(set_parameters_result=SetParamsResult({}), set_params_result=SET_PARAMS), SET_PARAMS),
])
def test_one_result_gives_its_own_json(result, expected):
    assert result._serialize() == expected._serialize()


def test_held_results_are_merged_in_order(in_a_job, uploads):
    merged = HadrelResult(download_result=DownloadResult("x", "x.txt"), set_params_result=SET_PARAMS,
                          optimization_result=OPTIMIZATION)._serialize()
    assert list(merged) == ["optimization", "set_params", "download"] and len(uploads()) == 1


def test_a_held_value_without_json_fails():
    with pytest.raises(AttributeError):
        HadrelResult(download_result="no result")._serialize()
