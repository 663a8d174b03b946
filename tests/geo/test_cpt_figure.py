import matplotlib
import matplotlib.figure
import matplotlib.pyplot as plt
import numpy as np
import pytest

from hadrel.core import File
from hadrel.geo import GEFData, gef_visualization

from hadrel_test_geo import layout


@pytest.fixture
def sounding():
    depth = np.arange(0.0, 26.15, 0.05)
    qc = 2 + 30 * np.abs(np.sin(depth / 3))
    data = {"elevation": list(950 - depth * 1000), "qc": list(qc), "Rf": list(0.01 + 0.04 * (qc < 8)),
            "u2": list(depth / 100)}
    return GEFData({"headers": {"name": "CPT-01", "ground_level_wrt_reference": 950.0,
                                "max_measurement_depth_wrt_reference": -25300.0, "height_system": "NAP"},
                    "measurement_data": data})


@pytest.fixture
def layouts():
    original = layout(("Sand", 950, -4000), ("Clay", -4000, -12000), ("Peat", -12000, -13000), ("Sand", -13000, -25300))
    user = layout(("Sand", 950, -4000), ("Clay", -4000, -13000), ("Sand", -13000, -20000), ("Gravel", -20000, -25000))
    return original, user


@pytest.fixture
def saved_figures(monkeypatch):
    saved = []
    save = matplotlib.figure.Figure.savefig

    def recording(figure, *args, **kwargs):
        saved.append((figure, kwargs))
        return save(figure, *args, **kwargs)

    monkeypatch.setattr(matplotlib.figure.Figure, "savefig", recording)
    return saved


def test_the_standard_figure(sounding, layouts, saved_figures, no_figure_left):
    svg = gef_visualization(sounding, *layouts)
    assert svg.startswith("<?xml") and "<svg" in svg
    ((figure, options),) = saved_figures
    assert options == {"format": "svg", "bbox_inches": "tight", "pad_inches": 0.8}
    assert tuple(figure.get_size_inches()) == (8.27, 11.69)
    cone, friction, pore_pressure, original, interpreted = figure.axes
    assert [[round(value, 3) for value in axes.get_position().bounds] for axes in (cone, friction, original, interpreted)] == [
        [0.1, 0.1, 0.4, 0.9], [0.5, 0.1, 0.2, 0.9], [0.7, 0.1, 0.1, 0.9], [0.9, 0.1, 0.1, 0.9]]
    assert cone.get_xlabel() == "Qc [MPa] (Conusweerstand)" and pore_pressure.get_xlabel() == "u2 [MPa] (Waterspanning)"
    assert (original.get_xlabel(), interpreted.get_xlabel()) == ("Originele \n bodemopbouw", "Geinterpreteerde \n bodemopbouw")
    assert not any(label.get_visible() for label in interpreted.get_yticklabels())
    for axes in (cone, friction, original, interpreted):
        assert axes.get_ylim() == pytest.approx((-25.3, 1.2))
        assert list(axes.get_yticks()) == list(np.arange(-25.0, 2.0))
    legend = interpreted.get_legend()
    assert [text.get_text() for text in legend.get_texts()] == ["Clay", "Gravel", "Peat", "Sand"]
    assert plt.rcParams["font.size"] == 11 and plt.rcParams["axes.grid"]


def test_as_file(sounding, layouts, monkeypatch):
    monkeypatch.setenv("SOURCE_DATE_EPOCH", "0")
    matplotlib.rcParams["svg.hashsalt"] = "fixed"
    made = gef_visualization(sounding, *layouts, as_file=True)
    assert isinstance(made, File) and made.getvalue() == gef_visualization(sounding, *layouts)
    with pytest.raises(TypeError):
        gef_visualization(sounding, *layouts, True)


def test_a_top_that_rounds_to_even(layouts, saved_figures):
    flat = GEFData({"headers": {"name": "S", "ground_level_wrt_reference": 1250, "max_measurement_depth_wrt_reference": -3000,
                                "height_system": "NAP"},
                    "measurement_data": {"elevation": [1250, -3000], "qc": [1, 2], "Rf": [0.01, 0.02]}})
    gef_visualization(flat, layout(("Sand", 1000, -3000)), layout(("Sand", 1000, -3000)))
    cone = saved_figures[0][0].axes[0]
    assert cone.get_ylim() == (-3.0, 1.5) and list(cone.get_yticks()) == [-3.0, -2.0, -1.0, 0.0, 1.0]


def test_a_failing_drawing_closes_the_figure(sounding, layouts, no_figure_left):
    sounding.height_system = None
    with pytest.raises(ValueError, match="`height_system`"):
        gef_visualization(sounding, *layouts)
