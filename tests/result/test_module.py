"""The button result module: its public names, aliases, base class and the registry through
which a finished job's button results are read back."""
import sys

import pytest
import hadrel_test_child_process as child_process

import hadrel.result as result
from hadrel.core import _Result, _get_button_result_types


def test_public_names_and_aliases():
    assert result.__all__ == ["DownloadResult", "OptimizationResult", "OptimizationResultElement",
                              "SetParamsResult", "ChatResult"]
    namespace = {}
    exec("from hadrel.result import *", namespace)
    assert sorted(name for name in namespace if name != "__builtins__") == sorted(result.__all__)
    assert result.SetParametersResult is result.SetParamsResult
    assert result.OptimisationResult is result.OptimizationResult
    assert result.OptimisationResultElement is result.OptimizationResultElement


def test_the_registry_knows_each_kind():
    registry = _get_button_result_types()
    for kind, name in [("set_params", "SetParamsResult"), ("download", "DownloadResult"),
                       ("optimization", "OptimizationResult"), ("chat", "ChatResult")]:
        assert registry[kind] is getattr(result, name) and registry[kind]._type == kind
    assert result.HadrelResult not in registry.values()


def test_the_base_is_abstract():
    assert issubclass(result._ButtonResult, _Result) and issubclass(result.DownloadResult, result._ButtonResult)
    with pytest.raises(TypeError):
        result._ButtonResult()
    with pytest.raises(NotImplementedError):
        result._ButtonResult._serialize(None)


def test_loading_the_module_leaves_the_views_and_the_form_unloaded():
    probe = "import sys, hadrel.result; print(sorted(m for m in ('hadrel.views', 'hadrel.parametrization') if m in sys.modules))"
    assert child_process.run([sys.executable, "-c", probe], capture_output=True, text=True, check=True).stdout == "[]\n"
