"""The object base and its entry, layers, material references, selections and the module frame."""
import pytest

import hadrel.external.scia.object as scia


def test_the_base_is_abstract():
    with pytest.raises(TypeError, match="abstract.*_serialize_properties"):
        scia.SciaObject(1, "one")

    class Partial(scia.SciaObject):
        pass

    with pytest.raises(TypeError, match="abstract"):
        Partial(1, "one")


class Shape(scia.SciaObject):
    """A subclass as an app or a later kind would write one."""

    def __init__(self, object_id, name, properties):
        super().__init__(object_id, name)
        self.properties = properties

    def _serialize_properties(self):
        return self.properties


def test_entry_is_tagged_with_the_most_derived_class_and_keeps_key_order():
    class Square(Shape):
        pass

    entry = Square(3, "sq", {"b": 1, "a": 2})._serialize()
    assert entry == {"Square": {"object_id": 3, "name": "sq", "b": 1, "a": 2}}
    assert list(entry["Square"]) == ["object_id", "name", "b", "a"]


def test_a_key_named_like_a_base_key_keeps_its_place_and_takes_the_new_value():
    body = Shape(3, "sq", {"size": 1, "name": "other"})._serialize()["Shape"]
    assert list(body.items()) == [("object_id", 3), ("name", "other"), ("size", 1)]


@pytest.mark.parametrize("properties", [None, [("a", 1)], 3])
def test_properties_that_are_no_mapping_fail(properties):
    with pytest.raises(TypeError):
        Shape(3, "sq", properties)._serialize()


def test_a_mapping_that_is_no_dict_is_merged():
    import types

    entry = Shape(1, "x", types.MappingProxyType({"a": 1}))._serialize()
    assert entry == {"Shape": {"object_id": 1, "name": "x", "a": 1}}


def test_base_properties_raise_not_implemented_when_called_up_to():
    class Upward(scia.SciaObject):
        def _serialize_properties(self):
            return super()._serialize_properties()

    with pytest.raises(NotImplementedError) as raised:
        Upward(1, "u")._serialize()
    assert raised.value.args == ()


def test_id_and_name_are_read_only_and_documented():
    layer = scia.Layer(4, "Walls")
    assert (layer.object_id, layer.name) == (4, "Walls")
    assert (layer._object_id, layer._name) == (4, "Walls")
    for attribute in ("object_id", "name"):
        with pytest.raises(AttributeError):
            setattr(layer, attribute, 5)
    assert scia.SciaObject.object_id.__doc__ == "ID of the object in SCIA."
    assert scia.SciaObject.name.__doc__ == "Name of the object in SCIA."


def test_layer_options_default_to_none_and_only_none_is_left_out():
    layer = scia.Layer(2, "Walls", structural_model_only=False)
    assert (layer._comment, layer._structural_model_only, layer._current_used_activity) == (None, False, None)
    assert layer._serialize() == {"Layer": {"object_id": 2, "name": "Walls", "structural_model_only": False}}
    assert scia.Layer(2, "Walls", "")._serialize()["Layer"]["comment"] == ""


def test_material_is_a_plain_reference(model, written):
    material = model.concrete
    assert scia.Material.__doc__ == (
        "Reference to an existing material in the .esa template file in which the xml input file will be loaded."
    )
    assert material._serialize() == {"id": 5, "name": "C30/37"}
    material.name = "C35/45"
    # Entries hold the material itself: a change shows in every entry written afterwards.
    assert written(model.rectangle)["RectangularCrossSection"]["material"] == {"id": 5, "name": "C35/45"}


def test_selection_needs_an_object_and_keeps_the_very_list():
    with pytest.raises(ValueError, match="^Selection must have at least 1 object$"):
        scia.Selection(1, "empty", [])
    with pytest.raises(TypeError):
        scia.Selection(1, "nothing", None)
    objects = [{"anything": True}]
    selection = scia.Selection(1, "sel", objects)
    objects.append({"id": 2, "name": "n2", "type": "Node"})
    assert selection._serialize()["Selection"]["objects"] is objects


@pytest.mark.parametrize(
    ("call", "arguments"),
    [
        (scia.Layer, (1,)),
        (scia.Layer, (1, "a", "c", True, False, None)),
        (scia.Node, (1, "n", 0, 0)),
    ],
)
def test_wrong_argument_counts_fail_before_any_object_exists(call, arguments):
    with pytest.raises(TypeError):
        call(*arguments)


def test_unknown_or_repeated_arguments_fail():
    with pytest.raises(TypeError, match="unexpected keyword argument 'colour'"):
        scia.Layer(1, "a", colour="red")
    with pytest.raises(TypeError, match="multiple values for argument 'name'"):
        scia.Layer(1, "a", name="b")


def test_module_exports_its_classes_in_code_point_order():
    assert scia.__all__ == sorted(scia.__all__)
    namespace = {}
    exec("from hadrel.external.scia.object import *", namespace)
    assert sorted(set(namespace) - {"__builtins__"}) == scia.__all__
    for name in scia.__all__:
        assert isinstance(getattr(scia, name), type)
    for name in ("ABC", "abstractmethod", "Enum", "Dict", "Tuple", "List", "Union", "Any", "Optional", "Sequence"):
        assert hasattr(scia, name) and name not in scia.__all__


DECLARATION_ORDER = [
    "SciaObject", "Layer", "Material", "NonLinearFunction", "Subsoil", "Orthotropy", "Selection", "CrossSection",
    "RectangularCrossSection", "CircularCrossSection", "CircularHollowCrossSection", "ComposedCrossSection",
    "CircularComposedCrossSection", "NumericalCrossSection", "LibraryCrossSection", "GeneralCrossSectionElement",
    "GeneralCrossSection", "Node", "Beam", "CrossLink", "ArbitraryProfileSpan", "ArbitraryProfile", "HingeOnBeam",
    "HingeOnPlane", "Plane", "LineSupport", "LineSupportLine", "LineSupportSurface", "SurfaceSupportSurface",
    "OpenSlab", "InternalEdge", "PointSupport", "PointSupportLine", "RigidArm", "SectionOnBeam", "LoadGroup",
    "LoadCase", "PermanentLoadCase", "VariableLoadCase", "LoadCombination", "NonLinearLoadCombination",
    "ResultClass", "IntegrationStrip", "AveragingStrip", "SectionOnPlane", "ProjectData", "MeshSetup",
    "SolverSetup", "Concrete", "FreeLoad", "FreeLineLoad", "FreePointLoad", "FreeSurfaceLoad", "LineLoad",
    "LineMomentOnBeam", "LineMomentOnPlane", "LineForceSurface", "PointLoadNode", "PointLoad", "PointMomentNode",
    "SurfaceLoad", "ThermalLoad", "ThermalSurfaceLoad",
]


def test_module_declares_its_classes_in_order():
    declared = [name for name, value in vars(scia).items() if isinstance(value, type) and name in scia.__all__]
    assert declared == DECLARATION_ORDER
