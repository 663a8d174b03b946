import io

import matplotlib.figure
import matplotlib.pyplot as plt
import pytest

from hadrel.geo import TableMethod, _QualificationTablePlot

BOUND_KEYS = ["qc_min", "qc_max", "qc_norm_min", "qc_norm_max", "rf_min", "rf_max"]


def row(name, color, rf=(None, None), qc=(None, None), qc_norm=(None, None)):
    return {"name": name, "color": color, "rf_min": rf[0], "rf_max": rf[1], "qc_min": qc[0], "qc_max": qc[1],
            "qc_norm_min": qc_norm[0], "qc_norm_max": qc_norm[1], "gamma_dry_min": None, "phi": 30}


# The five rows of the worked example of the plot: qc in the lower panel, qc_norm in the upper one.
EXAMPLE = [row("Peat", "166,42,42", rf=(8, None), qc=(0, None)),
           row("Clay", "125,180,116", rf=(1, 8), qc=(None, 2)),
           row("Loam", "125, 150, 116", rf=(1, 8), qc=(2, None)),
           row("Sand", "239,255,12", rf=(0, 1), qc_norm=(22, None)),
           row("Gravel", "255,255,128", rf=(0, 1), qc_norm=(None, 22))]


def bounds(parameter, *pairs):
    table = [row(str(index), "0,0,0", **{parameter: pair}) for index, pair in enumerate(pairs)]
    return _QualificationTablePlot("plot", table)._get_bounds_for_parameter(parameter)


@pytest.mark.parametrize("parameter, pairs, expected", [
    ("qc", [(0, None), (None, 2), (2, None), (None, None), (None, None)], (0, 4)),
    ("qc_norm", [(22, None), (None, 22)], (0, 44)),
    ("rf", [(0, 1), (1, 8), (8, None)], (0, 16)),
    ("rf", [(0, 1), (1, 8)], (0, 8)),
    ("qc", [(5, None), (10, None)], (5, 999)),
    ("qc", [(None, 3), (None, 7)], (0, 7)),
    ("qc", [(2, 5), (4, 9)], (2, 9)),
    ("qc", [(1, 2.5), (3, None)], (1, 5.0)),
    ("qc_norm", [(None, None)], (None, None)),
    # an open row above every upper value: the axis reaches beyond its start
    ("qc", [(None, 2), (10, None)], (0, 20)),
    ("qc", [(1500, None)], (1500, 3000)),
])
def test_bounds(parameter, pairs, expected):
    found = bounds(parameter, *pairs)
    assert found == expected and [type(value) for value in found] == [type(value) for value in expected]


@pytest.mark.parametrize("table, message", [([], "qc"), ([row("A", "0,0,0", qc=(1, 2))], "rf")])
def test_bounds_need_a_bound(table, message):
    with pytest.raises(ValueError, match=f"^Provide at least one upper- or lowerbound for parameter {message}$"):
        TableMethod(table, 0).get_qualification_table_plot("pdf")


def test_ticks_and_row_extents_of_the_example():
    plot = _QualificationTablePlot("plot", EXAMPLE)
    assert plot._get_ticks_and_labels("rf", 0, 16) == ([8, 1, 0, 16], [8, 1, 0, "\u221e"])
    assert plot._get_ticks_and_labels("qc", 0, 4) == ([0, 2, 4], [0, 2, "\u221e"])
    assert plot._get_ticks_and_labels("qc_norm", 0, 44) == ([0, 22, 44], ["0", 22, "\u221e"])
    assert plot._get_ticks_and_labels("qc", 0, 2) == ([0, 2], [0, 2])
    assert _QualificationTablePlot("p", [row("A", "0,0,0", qc=(1, 1.0))])._get_ticks_and_labels("qc", 1, 1) == ([1], [1])
    extent = _QualificationTablePlot._get_plot_values_parameter_in_row
    assert [extent(r, "qc", -1, 99) for r in EXAMPLE] == [(0, 99), (-1, 2), (2, 99), (0.0, 0.0), (0.0, 0.0)]
    assert plot._get_values_column_parameter("rf", "min") == [8, 1, 1, 0, 0]


@pytest.fixture
def saved_figures(monkeypatch):
    """The figures saved while the test runs."""
    saved = []
    save = matplotlib.figure.Figure.savefig

    def recording(figure, *args, **kwargs):
        saved.append(figure)
        return save(figure, *args, **kwargs)

    monkeypatch.setattr(matplotlib.figure.Figure, "savefig", recording)
    return saved


def drawn(axes):
    return [(patch.get_xy(), patch.get_width(), patch.get_height(), patch.get_zorder(), patch.get_label(),
             patch.get_alpha()) for patch in axes.patches]


def test_the_example_in_two_panels(saved_figures, no_figure_left):
    stream = TableMethod(EXAMPLE, -1).get_qualification_table_plot("png")
    assert stream.tell() == len(stream.getvalue()) and stream.getvalue().startswith(b"\x89PNG\r\n\x1a\n")
    (figure,) = saved_figures
    upper, lower = figure.axes[:2]
    assert tuple(figure.get_size_inches()) == (11.7, 8.3)
    assert [round(value, 3) for value in upper.get_position().bounds] == [0.1, 0.55, 0.55, 0.4]
    assert [round(value, 3) for value in lower.get_position().bounds] == [0.1, 0.075, 0.55, 0.4]
    assert (upper.get_xlim(), upper.get_ylim(), lower.get_xlim(), lower.get_ylim()) == ((0, 16), (0, 44), (0, 16), (0, 4))
    assert (upper.get_xlabel(), upper.get_ylabel()) == ("", "Qc genormeerd [MPa]")
    assert (lower.get_xlabel(), lower.get_ylabel()) == ("Rf [%]", "Qc [MPa]")
    assert [label.get_text() for label in lower.get_xticklabels()] == ["8", "1", "0", "\u221e"]
    assert drawn(lower) == [((8, 0), 8, 4, 4, "1: Peat", 0.8), ((1, 0), 7, 2, 3, "2: Clay", 0.8),
                            ((1, 2), 7, 2, 2, "3: Loam", 0.8)]
    assert drawn(upper) == [((0, 22), 1, 22, 1, "4: Sand", 0.8), ((0, 0), 1, 22, 0, "5: Gravel", 0.8)]
    assert [(text.get_position(), text.get_text(), text.get_zorder()) for text in lower.texts] == [
        ((12.0, 2.0), "1", 4), ((4.5, 1.0), "2", 3), ((4.5, 3.0), "3", 2)]
    assert lower.patches[0].get_facecolor()[:3] == pytest.approx((166 / 255, 42 / 255, 42 / 255))
    assert lower.patches[2].get_facecolor()[:3] == pytest.approx((125 / 255, 150 / 255, 116 / 255))
    assert [text.get_text() for text in figure.legends[0].get_texts()] == [
        "4: Sand", "5: Gravel", "1: Peat", "2: Clay", "3: Loam"]


def test_one_panel_without_qc_norm_bounds(saved_figures):
    table = [row("Clay", "1,2,3", qc=(None, 2)), row("Odd", "1,2,3", qc=(1, 3)),
             row("Sand", "4,5,6", rf=(0, 1), qc=(2, None))]
    stream = TableMethod(table, 0).get_qualification_table_plot("svg")
    assert isinstance(stream, io.StringIO) and "<svg" in stream.getvalue()
    (axes,) = saved_figures[0].axes
    assert [round(value, 3) for value in axes.get_position().bounds] == [0.1, 0.1, 0.65, 0.8]
    assert axes.get_ylabel() == "Qc [MPa]"
    # a row without Rf bounds is a rectangle of width 0 at x = 0
    assert [(patch.get_xy(), patch.get_width()) for patch in axes.patches] == [
        ((0.0, 0), 0.0), ((0.0, 1), 0.0), ((0, 2), 1)]


def test_pdf_stream_and_body(no_figure_left):
    stream = TableMethod(EXAMPLE, 0).get_qualification_table_plot(fileformat="pdf")
    assert isinstance(stream, io.BytesIO) and stream.tell() > 0 and stream.getvalue().startswith(b"%PDF")
    body = _QualificationTablePlot("kwalificatie_tabel_plot", EXAMPLE).body
    assert body.startswith(b"%PDF") and body.rstrip().endswith(b"%%EOF")


@pytest.mark.parametrize("table, fileformat, error, message", [
    (EXAMPLE, "PDF", TypeError, "^Unknown fileformat specified for qualification table plot: PDF. Choose either pdf/png/svg$"),
    ([{**{key: None for key in BOUND_KEYS[:-1]}, "qc_min": 1}], "png", KeyError, "rf_max"),
    (EXAMPLE[:2] + [row("Bad", "a,b,c", rf=(0, 1), qc=(1, 2))], "png", ValueError, "could not convert"),
    (EXAMPLE[:2] + [{**row("Nameless", "1,1,1", rf=(0, 1), qc=(1, 2)), "name": None} | {"color": 7}], "svg",
     AttributeError, "split"),
])
def test_failures_leave_no_figure_open(no_figure_left, table, fileformat, error, message):
    with pytest.raises(error, match=message):
        TableMethod(table, 0).get_qualification_table_plot(fileformat)


def test_the_plot_keeps_the_table():
    table = [dict(entry) for entry in EXAMPLE]
    method = TableMethod(table, 0)
    method.get_qualification_table_plot("png")
    plot = _QualificationTablePlot("name", table)
    assert table == EXAMPLE and plot.qualification_table is table and plot.filename == "name"
    assert plt.get_fignums() == []
