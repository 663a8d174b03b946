"""Module names read at call time: a rebinding wins, and the module is kept as an import at a module's top keeps it."""
import builtins
import sys
import threading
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


def test_what_a_module_makes_when_it_executes_may_use_the_packages_shared_state():
    assert probe.made_with_shared_state == 1


def test_a_missing_name_fails_as_a_python_attribute_read(monkeypatch):
    monkeypatch.delattr(probe, "target")
    with pytest.raises(AttributeError) as from_python:
        probe.target
    for read in (probe.read_target, lambda: probe.read_name("hadrel._kit", "target")):
        with pytest.raises(AttributeError) as from_kit:
            read()
        assert str(from_kit.value) == str(from_python.value)


def test_another_module_is_kept_as_an_import_at_a_module_top_keeps_it(monkeypatch):
    """Read from the module imported when a name of it was first read: a rebinding
    of its names is seen, its own __getattr__ answers, and a read imports nothing,
    even once sys.modules holds another module or none."""
    first = types.ModuleType("hadrel_test_names")
    first.value = "first"
    first.__getattr__ = lambda name: f"lazy {name}"
    monkeypatch.setitem(sys.modules, "hadrel_test_names", first)
    assert probe.read_name("hadrel_test_names", "value") == "first"

    monkeypatch.setattr(first, "value", "rebound")
    for replacement in (types.ModuleType("hadrel_test_names"), None):
        monkeypatch.setitem(sys.modules, "hadrel_test_names", replacement)
        imports = []
        real_import = builtins.__import__
        builtins.__import__ = lambda name, *args, **kwargs: (imports.append(name), real_import(name, *args, **kwargs))[1]
        try:
            read = probe.read_name("hadrel_test_names", "value"), probe.read_name("hadrel_test_names", "other")
        finally:
            builtins.__import__ = real_import
        assert (read, imports) == (("rebound", "lazy other"), [])


def test_a_module_read_while_it_executes_is_read_anew_once_it_is_made_again(tmp_path, monkeypatch):
    """A module that is still executing may yet fail: what a read of it finds then
    is not kept, and the module made by the next import is the one read."""
    (tmp_path / "hadrel_test_half_made.py").write_text(
        "import sys\n"
        "import hadrel._kit as probe\n"
        "runs = sys.modules.setdefault('hadrel_test_half_made_runs', [])\n"
        "runs.append(len(runs) + 1)\n"
        "value = f'run {len(runs)}'\n"
        "assert probe.read_name(__name__, 'value') == value\n"
        "if len(runs) == 1:\n"
        "    raise ImportError('the first run fails')\n"
    )
    monkeypatch.syspath_prepend(tmp_path)
    monkeypatch.setitem(sys.modules, "hadrel_test_half_made_runs", [])
    with pytest.raises(ImportError, match="the first run fails"):
        import hadrel_test_half_made  # noqa: F401
    import hadrel_test_half_made  # noqa: F401,F811

    assert probe.read_name("hadrel_test_half_made", "value") == "run 2"
    monkeypatch.delitem(sys.modules, "hadrel_test_half_made")


def test_two_threads_that_read_a_module_first_at_once_keep_one_module(tmp_path, monkeypatch):
    """The first read imports the module, and the import lets the GIL go while it
    executes: a second thread's read meanwhile finishes too, and both keep one module."""
    (tmp_path / "hadrel_test_slow_import.py").write_text("import time\ntime.sleep(0.3)\nvalue = 'slow'\n")
    monkeypatch.syspath_prepend(tmp_path)
    read = []
    threads = [threading.Thread(target=lambda: read.append(probe.read_name("hadrel_test_slow_import", "value")))
               for _ in range(2)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join(timeout=30)
    assert read == ["slow", "slow"]
    module = sys.modules.pop("hadrel_test_slow_import")
    module.value = "rebound"
    assert probe.read_name("hadrel_test_slow_import", "value") == "rebound"
