import matplotlib.colors as mcolors
import matplotlib.pyplot as plt
import numpy as np
import pytest

from hadrel.geo import GEFData

from hadrel_test_geo import COLORS, layout

HEADERS = {"name": "S1", "ground_level_wrt_reference": 1000, "max_measurement_depth_wrt_reference": -20000,
           "height_system": "NAP"}


def sounding(headers=HEADERS, **columns) -> GEFData:
    data = {"elevation": [1000, -5000, -20000], "qc": [1.0, 12.5, 40.0], "Rf": [0.05, 0.01, 0.004], **columns}
    return GEFData({"headers": dict(headers), "measurement_data": data})


@pytest.fixture
def axes():
    return plt.figure().add_subplot()


def test_cone_chart(axes):
    sounding().get_cone_visualization(axes)
    (line,) = axes.get_lines()
    assert list(line.get_xdata()) == [1.0, 12.5, 40.0] and list(line.get_ydata()) == [1.0, -5.0, -20.0]
    assert mcolors.to_hex(line.get_color()) == "#005dab"
    assert axes.get_xlabel() == "Qc [MPa] (Conusweerstand)" and axes.get_ylabel() == "Diepte [m] tov NAP"
    assert axes.get_ylim() == (-20.0, 1.25) and list(axes.get_yticks()) == list(np.arange(-20.0, 2.0))
    assert axes.get_xlim() == (0, 30.0) and list(axes.get_xticks()) == [0, 5, 10, 15, 20, 25]
    assert mcolors.to_hex(axes.spines["bottom"].get_edgecolor()) == "#005dab"
    assert mcolors.to_hex(axes.xaxis.label.get_color()) == "#005dab"
    assert axes.spines["right"].get_linewidth() == 2.5
    assert len(axes.figure.axes) == 1  # no u2 column: no top axis


def test_cone_chart_with_pore_pressure_keeps_earlier_lines(axes):
    axes.plot([0, 1], [0, 1])
    sounding(u2=[0.0, 0.1, 0.2]).get_cone_visualization(axes)
    assert len(axes.get_lines()) == 2
    twin = next(other for other in axes.figure.axes if other is not axes)
    (line,) = twin.get_lines()
    assert list(line.get_xdata()) == [0.0, 0.1, 0.2] and mcolors.to_hex(line.get_color()) == "#008017"
    assert twin.get_xlabel() == "u2 [MPa] (Waterspanning)" and twin.get_xlim() == pytest.approx((0, 0.3))
    assert np.allclose(twin.get_xticks(), np.arange(0, 0.31, 0.05)) and len(twin.get_xticks()) == 7
    assert twin.get_ylim() == (-20.0, 1.25) and mcolors.to_hex(twin.spines["top"].get_edgecolor()) == "#008017"


@pytest.mark.parametrize("chart, column, drawn", [
    ("get_cone_visualization", "qc", [1.0, 40.0]),
    ("get_resistance_visualization", "Rf", [5.0, 0.4]),
    ("get_cone_visualization", "u2", [0.0, 0.2]),
])
def test_a_void_measurement_is_a_gap_in_the_line(axes, chart, column, drawn):
    values = {"qc": [1.0, None, 40.0], "Rf": [0.05, None, 0.004], "u2": [0.0, None, 0.2]}[column]
    getattr(sounding(**{column: values}), chart)(axes)
    line = [line for chart_axes in axes.figure.axes for line in chart_axes.get_lines()][-1]
    x = np.asarray(line.get_xdata(), dtype=float)
    assert np.isnan(x[1]) and list(x[[0, 2]]) == pytest.approx(drawn)
    assert list(line.get_ydata()) == [1.0, -5.0, -20.0]


def test_friction_ratio_chart_shows_percent(axes):
    sounding(headers={**HEADERS, "height_system": None}).get_resistance_visualization(axes)
    (line,) = axes.get_lines()
    assert list(line.get_xdata()) == [5.0, 1.0, 0.4] and mcolors.to_hex(line.get_color()) == "#de1d1f"
    assert axes.get_xlabel() == "Rf [%] \n (Wrijvingsgetal)" and axes.get_xlim() == (10, 0)
    assert list(axes.get_xticks()) == [0, 5, 10] and axes.get_ylim() == (-20.0, 1.25)
    assert not any(label.get_visible() for label in axes.get_yticklabels())


def test_height_system_as_a_number(axes):
    sounding(headers={**HEADERS, "height_system": 31000}).get_cone_visualization(axes)
    assert axes.get_ylabel() == "Diepte [m] tov 31000"


@pytest.mark.parametrize("missing, chart, message", [
    (["height_system"], "get_cone_visualization", "`height_system`"),
    (["height_system", "ground_level_wrt_reference", "max_measurement_depth_wrt_reference"], "get_cone_visualization",
     "`max_measurement_depth_wrt_reference`"),
    (["ground_level_wrt_reference"], "get_resistance_visualization", "`ground_level_wrt_reference`"),
    (["max_measurement_depth_wrt_reference"], "get_plotted_denotation_large_qc_values",
     "`max_measurement_depth_wrt_reference`"),
])
def test_charts_need_their_header_fields(axes, missing, chart, message):
    data = sounding(headers={key: value for key, value in HEADERS.items() if key not in missing})
    arguments = (axes, 30) if chart == "get_plotted_denotation_large_qc_values" else (axes,)
    with pytest.raises(ValueError, match=f"^GEFData object misses {message} header field$"):
        getattr(data, chart)(*arguments)
    assert len(axes.get_lines()) == len(axes.texts) == 0


def test_charts_need_their_columns(axes):
    data = sounding()
    del data.classification_data["measurement_data"]["Rf"]
    with pytest.raises(KeyError, match="Rf"):
        data.get_resistance_visualization(axes)
    with pytest.raises(ValueError, match="'qc' and 'elevation' differ in length"):
        sounding(qc=[1.0]).get_cone_visualization(axes)
    assert len(axes.get_lines()) == 0


def labels(elevations, qc, x=30, deepest=-20000):
    data = GEFData({"headers": {"name": "S", "max_measurement_depth_wrt_reference": deepest},
                    "measurement_data": {"elevation": elevations, "qc": qc, "Rf": [0.0] * len(qc)}})
    axes = plt.figure().add_subplot()
    data.get_plotted_denotation_large_qc_values(axes, x)
    return [(text.get_position(), text.get_text(), text.get_horizontalalignment(), text.get_verticalalignment())
            for text in axes.texts]


def test_labels_of_clipped_cone_resistance():
    # runs: -5.00..-5.04 (0.02 m apart), then a gap of 0.05 m, a row at exactly 30, and a last run
    drawn = labels([-4980, -5000, -5020, -5040, -5090, -5110, -6000, -6020], [20, 31, 38.26, 33, 35.24, 30, 40, 41])
    assert drawn == [((30, pytest.approx(-5.02)), "38.3", "left", "center"),
                     ((30, -5.09), "35.2", "left", "center"),
                     ((30, pytest.approx(-6.01)), "41.0", "left", "center")]


@pytest.mark.parametrize("elevations, qc, x, expected", [
    ([-1000, -2000], [29.9, 30], 30, []),
    ([-1000, -20000], [10, 50], 30, []),  # at the deepest level exactly: not selected
    ([-1000, -1020], [26, 28], 25, []),  # the threshold stays 30 whatever the x position
    ([-1000], [33.25], 25, [((25, -1.0), "33.2")]),  # a run of one row; halves round to even
    ([-1000, -1030, -1060], [31, 32, 33], 30, [((30, pytest.approx(-1.03)), "33.0")]),
])
def test_label_edges(elevations, qc, x, expected):
    assert [(position, text) for position, text, *_ in labels(elevations, qc, x)] == expected


def test_layout_chart(axes):
    made = layout(("Sand", 1000, -2000), ("Clay", -2000, -6000), ("Sand", -6000, -10500))
    made.get_visualization(axes)
    bars = axes.patches
    assert [(bar.get_y(), bar.get_height(), bar.get_x(), bar.get_width()) for bar in bars] == [
        (-2.0, 3.0, 0.0, 1), (-6.0, 4.0, 0.0, 1), (-10.5, 4.5, 0.0, 1)]
    assert [bar.get_label() for bar in axes.containers] == ["Sand", "Clay", "Sand"]
    assert mcolors.to_hex(bars[0].get_facecolor()) == COLORS["Sand"].hex.lower()
    assert bars[0].get_facecolor() == bars[2].get_facecolor() and bars[0].get_edgecolor()[3] == 0
    assert axes.get_ylim() == (-10.5, 1.25) and list(axes.get_yticks()) == list(np.arange(-10.0, 2.0))
    assert axes.get_xlim() == (0, 1) and list(axes.get_xticks()) == [0, 1] and axes.get_xlabel() == "Soil Layout"
    assert all(label.get_text() == "" for label in axes.get_xticklabels())
    assert axes.yaxis.get_ticks_position() == "right"
    made.get_visualization(axes)
    assert len(axes.patches) == 6


def test_layout_chart_of_one_layer_and_of_none(axes):
    layout(("Peat", 0, -500)).get_visualization(axes)
    (bar,) = axes.patches
    assert (bar.get_y(), bar.get_height()) == (-0.5, 0.5) and axes.get_ylim() == (-0.5, 0.25)
    with pytest.raises(IndexError):
        layout().get_visualization(axes)
