"""The eighteen view kinds: their result classes and view types, and the
geometry settings of the two geometry kinds."""
import inspect

import pytest

import hadrel.views as views
from hadrel.errors import ViewError

KINDS = [
    ("GeometryView", "GeometryResult", "geometry"),
    ("DataView", "DataResult", "data"),
    ("GeometryAndDataView", "GeometryAndDataResult", "geometry_and_data"),
    ("GeoJSONView", "GeoJSONResult", "geojson"),
    ("GeoJSONAndDataView", "GeoJSONAndDataResult", "geojson_and_data"),
    ("MapView", "MapResult", "geojson"),
    ("MapAndDataView", "MapAndDataResult", "geojson_and_data"),
    ("ImageView", "ImageResult", "image"),
    ("ImageAndDataView", "ImageAndDataResult", "image_and_data"),
    ("WebView", "WebResult", "web"),
    ("WebAndDataView", "WebAndDataResult", "web_and_data"),
    ("PlotlyView", "PlotlyResult", "plotly"),
    ("PlotlyAndDataView", "PlotlyAndDataResult", "plotly_and_data"),
    ("PDFView", "PDFResult", "pdf"),
    ("IFCView", "IFCResult", "ifc"),
    ("IFCAndDataView", "IFCAndDataResult", "ifc_and_data"),
    ("TableView", "TableResult", "table"),
    ("AutodeskView", "AutodeskResult", "web"),
]
GEOMETRY_KINDS = [views.GeometryView, views.GeometryAndDataView]


@pytest.mark.parametrize("kind, result, view_type", KINDS)
def test_each_kind_names_its_result_and_emits_its_view_type(kind, result, view_type):
    cls = getattr(views, kind)
    assert cls.__bases__ == (views.View,)
    assert cls._result_type is getattr(views, result)
    arguments = {"x_axis_to_right": True} if cls in GEOMETRY_KINDS else {}
    assert cls("Label", **arguments)._serialize()["view_type"] == view_type


@pytest.mark.parametrize("view, returned", [
    ("GeoJSONView", "MapResult"),
    ("GeoJSONAndDataView", "MapAndDataResult"),
])
def test_a_geojson_view_accepts_a_map_result(result_of, view, returned):
    value = result_of(getattr(views, returned))
    assert getattr(views, view)("Map")(lambda self, **kwargs: value)(None) is value


@pytest.mark.parametrize("view, returned", [("MapView", "GeoJSONResult"), ("WebView", "AutodeskResult")])
def test_kinds_sharing_a_view_type_still_differ_in_their_results(result_of, view, returned):
    value = result_of(getattr(views, returned))
    with pytest.raises(ViewError, match="should be of type"):
        getattr(views, view)("View")(lambda self, **kwargs: value)(None)


def test_the_geometry_kinds_take_a_fixed_set_of_arguments():
    parameters = inspect.signature(views.GeometryView).parameters
    assert list(parameters) == ["label", "duration_guess", "description", "update_label", "view_mode",
                                "default_shadow", "up_axis", "x_axis_to_right", "visible"]
    with pytest.raises(TypeError):
        views.GeometryView("3D model", zoom=2)
    with pytest.raises(TypeError):
        views.GeometryView("3D model", 1, "third")
    assert views.DataView("Data", zoom=2)._serialize()["view_settings"] == {"zoom": 2}


@pytest.mark.parametrize("cls", GEOMETRY_KINDS)
def test_the_default_geometry_settings_warn_about_the_x_axis(warned, cls):
    settings = cls("3D model")._serialize()["view_settings"]
    assert list(settings.items()) == [("view_mode", "3D"), ("default_shadow", False), ("up_axis", [0, 0, 1]),
                                      ("x_axis_to_right", False)]
    (warning,) = warned
    assert warning.category is DeprecationWarning
    assert str(warning.message) == (f"{cls.__name__} default orientation of the x-axis will be to the right. Please "
                                    "set `x_axis_to_right`. See upgrade instruction U90 for more detail.")


def test_the_warning_names_an_app_subclass(warned):
    class ModelView(views.GeometryView):
        pass

    ModelView("3D model")
    assert str(warned[0].message).startswith("ModelView default orientation")


@pytest.mark.parametrize("arguments, up_axis, x_axis_to_right", [
    (dict(view_mode="2D"), [0, 0, 1], True),
    (dict(up_axis="Y"), [0, 1, 0], True),
    (dict(x_axis_to_right=True), [0, 0, 1], True),
    (dict(x_axis_to_right=False), [0, 0, 1], False),
    (dict(view_mode="4D"), [0, 0, 1], True),
    (dict(x_axis_to_right=1), [0, 0, 1], 1),
])
def test_resolved_geometry_settings_without_warning(warned, arguments, up_axis, x_axis_to_right):
    settings = views.GeometryView("Model", default_shadow=True, **arguments)._serialize()["view_settings"]
    assert (settings["up_axis"], settings["x_axis_to_right"], settings["default_shadow"]) == (up_axis, x_axis_to_right,
                                                                                            True)
    assert settings["view_mode"] == arguments.get("view_mode", "3D")
    assert len(warned) == 0


@pytest.mark.parametrize("arguments, message", [
    (dict(view_mode="2D", up_axis="Y"), "Cannot set 'up_axis' if view_mode is set to '2D'."),
    (dict(view_mode="2D", up_axis="Y", x_axis_to_right=False), "Cannot set 'up_axis' if view_mode is set to '2D'."),
    (dict(up_axis="z"), "'up_axis' should be 'Y' or 'Z'."),
    (dict(up_axis="z", view_mode="2D"), "'up_axis' should be 'Y' or 'Z'."),
    (dict(x_axis_to_right=False, view_mode="2D"),
     "'x_axis_to_right=False' is currently not supported for view_mode='2D'."),
    (dict(x_axis_to_right=False, up_axis="Y"), "'x_axis_to_right=False' is currently not supported for up_axis='Y'."),
    (dict(label=5, up_axis="X"), "'up_axis' should be 'Y' or 'Z'."),
])
@pytest.mark.parametrize("cls", GEOMETRY_KINDS)
def test_geometry_settings_are_checked_before_the_base(cls, arguments, message):
    arguments = {"label": "Model", **arguments}
    with pytest.raises(ValueError) as raised:
        cls(**arguments)
    assert type(raised.value) is ValueError and str(raised.value) == message


def test_the_base_checks_run_after_the_geometry_settings():
    with pytest.raises(ViewError, match="label"):
        views.GeometryView(5, x_axis_to_right=True)
