import importlib.util
import pathlib
import sys

import matplotlib

matplotlib.use("Agg")

import matplotlib.pyplot as plt  # noqa: E402
import pytest  # noqa: E402


def _load_helper(name: str, file_name: str):
    spec = importlib.util.spec_from_file_location(name, pathlib.Path(__file__).parent / file_name)
    module = sys.modules[name] = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


helpers = _load_helper("hadrel_test_geo", "helpers.py")


@pytest.fixture(autouse=True)
def plotting_state():
    """Each test starts from matplotlib's settings and leaves none of them, nor a figure, behind."""
    with matplotlib.rc_context():
        yield
    plt.close("all")


@pytest.fixture
def no_figure_left():
    """Fails the test if it leaves a pyplot figure open."""
    yield
    assert plt.get_fignums() == []


@pytest.fixture
def gef_file(tmp_path):
    """A GEF file on disk, written as ISO-8859-1: its degree sign is the byte 0xB0."""
    path = tmp_path / "CPT-01.gef"
    path.write_bytes(helpers.gef_text(helpers.GEF_ROWS).encode("iso-8859-1"))
    return path
