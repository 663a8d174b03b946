"""Module names read at call time: a rebinding wins, and the module need not be importable."""
import sys
import types

import pytest

import hadrel._kit as probe


def test_a_rebinding_of_the_module_attribute_is_seen(monkeypatch):
    assert probe.read_target() is probe.target
    replacement = object()
    monkeypatch.setattr(probe, "target", replacement)
    assert probe.read_target() is replacement
    assert probe.read_name("hadrel._kit", "target") is replacement


def test_names_are_readable_while_the_module_loads():
    # The module was not yet importable when this was read.
    assert probe.read_while_loading is probe.target


def test_a_missing_name_fails_as_a_python_attribute_read(monkeypatch):
    monkeypatch.delattr(probe, "target")
    with pytest.raises(AttributeError) as from_python:
        probe.target
    for read in (probe.read_target, lambda: probe.read_name("hadrel._kit", "target")):
        with pytest.raises(AttributeError) as from_kit:
            read()
        assert str(from_kit.value) == str(from_python.value)


def test_another_module_is_the_one_in_sys_modules_at_each_read(monkeypatch):
    for value in ("first", "second"):
        stand_in = types.ModuleType("hadrel_test_names")
        stand_in.value = value
        monkeypatch.setitem(sys.modules, "hadrel_test_names", stand_in)
        assert probe.read_name("hadrel_test_names", "value") == value
