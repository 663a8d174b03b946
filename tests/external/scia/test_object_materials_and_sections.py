"""Non-linear functions, subsoils, orthotropy, concrete updates and the cross-section kinds."""
import pytest

import hadrel.external.scia.object as scia

TYPE = scia.NonLinearFunction.Type
SUPPORT = scia.NonLinearFunction.Support
C1Z = scia.Subsoil.C1z
ELEMENT = scia.GeneralCrossSectionElement.Type


def function(table=((0, 0), (1, 2))):
    return scia.NonLinearFunction(3, "f", TYPE.TRANSLATION, SUPPORT.FREE, SUPPORT.RIGID, table)


def test_impulse_is_read_back_as_a_new_list():
    table = ((0, 0), (1, 2))
    nlf = function(table)
    read = nlf.impulse
    assert read == [(0, 0), (1, 2)] and read is not nlf.impulse
    read.append((3, 4))
    assert nlf.impulse == [(0, 0), (1, 2)]
    assert nlf._serialize_properties()["impulse"] == [(0, 0), (1, 2)]
    assert function([]).impulse == []


def test_a_function_of_none_type_fails_when_written():
    nlf = scia.NonLinearFunction(3, "f", None, SUPPORT.FREE, SUPPORT.RIGID, [])
    with pytest.raises(AttributeError):
        nlf._serialize()


def test_subsoil_with_a_nonlinear_c1z_needs_a_function():
    with pytest.raises(ValueError, match="^nonlinear_function must be set with c1z = NONLINEAR_FUNCTION$"):
        scia.Subsoil(4, "soil", 1e6, c1z=C1Z.NONLINEAR_FUNCTION)


@pytest.mark.parametrize("c1z", [C1Z.FLEXIBLE, None])
def test_subsoil_accepts_a_function_whatever_its_c1z(c1z):
    nlf = function()
    assert scia.Subsoil(4, "soil", 1e6, c1z=c1z).nonlinear_function is None
    soil = scia.Subsoil(4, "soil", 1e6, c1z=c1z, nonlinear_function=nlf)
    assert soil.nonlinear_function is nlf
    assert soil._serialize_properties()["nonlinear_function"] == 3


def test_subsoil_writes_stiffness_and_only_what_is_given():
    soil = scia.Subsoil(4, "soil", 1e6, is_drained=False, fi=0.0)
    assert soil._serialize_properties() == {"stiffness": 1e6, "is_drained": False, "fi": 0.0}
    soil.c1x = 2.0
    soil.c1z = C1Z.NONLINEAR_FUNCTION  # not tested again
    assert list(soil._serialize_properties()) == ["stiffness", "c1x", "c1z", "is_drained", "fi"]


def test_orthotropy_type_is_standard_and_its_stiffnesses_follow_the_argument_order(model):
    orthotropy = scia.Orthotropy(8, "o", model.concrete, 0.3, kyx=1.0, D12=2.0)
    assert orthotropy._type is scia.Orthotropy._Type.STANDARD
    assert orthotropy._material is model.concrete and not hasattr(orthotropy, "material")
    properties = orthotropy._serialize_properties()
    assert list(properties.items()) == [("type", 3), ("material", model.concrete), ("thickness", 0.3),
                                        ("D12", 2.0), ("kyx", 1.0)]


def test_concrete_writes_every_key_and_reads_its_attributes_when_written():
    concrete = scia.Concrete(1, "C30/37", scia.Concrete.ECPart.GENERAL)
    assert concrete.ec_part is scia.Concrete.ECPart.GENERAL
    properties = concrete._serialize_properties()
    assert list(properties.items())[0] == ("part", 0)
    assert list(properties)[1:] == ["thermal_expansion", "unit_mass", "wet_density", "e_modulus", "poisson",
                                    "g_modulus", "log_decrement", "specific_heat", "thermal_conductivity", "fck"]
    assert set(list(properties.values())[1:]) == {None}
    concrete.e_modulus = 3.3e10
    assert concrete._serialize_properties()["e_modulus"] == 3.3e10
    with pytest.raises(TypeError):
        scia.Concrete(1, "C", scia.Concrete.ECPart.GENERAL, *range(9), 4)
    assert scia.Concrete(1, "C", scia.Concrete.ECPart.GENERAL, *range(9), fck=4).fck == 4


def test_concrete_part_that_is_no_member_fails_when_written():
    with pytest.raises(AttributeError):
        scia.Concrete(1, "C", 0)._serialize()


@pytest.mark.parametrize(("name", "materials"), [("CrossSection", 1), ("ComposedCrossSection", 2)])
def test_abstract_cross_sections(model, name, materials):
    cls = getattr(scia, name)
    assert cls.__init__.__isabstractmethod__
    assert cls.__abstractmethods__ == {"__init__", "_serialize_properties"}
    with pytest.raises(TypeError, match="abstract"):
        cls(1, "x", *[model.concrete] * materials)


def test_a_kind_that_declares_both_operations_runs_the_abstract_constructor(model):
    class Square(scia.ComposedCrossSection):
        def __init__(self, object_id, name, material, material_2, side):
            super().__init__(object_id, name, material, material_2)
            self.side = side

        def _serialize_properties(self):
            return {"side": self.side}

    square = Square(1, "sq", model.concrete, model.steel, 0.2)
    assert (square.object_id, square.material, square.material_2) == (1, model.concrete, model.steel)
    assert square._serialize() == {"Square": {"object_id": 1, "name": "sq", "side": 0.2}}


def test_cross_section_docstrings():
    assert scia.CrossSection.__doc__ == "Abstract base class of all cross sections."
    assert scia.ComposedCrossSection.__doc__ == "Abstract base class of all cross sections, composed of two materials."
    assert scia.RectangularCrossSection.__doc__ is None


def test_cross_section_values_are_public_and_read_when_written(model):
    model.rectangle.width = 0.6
    assert model.rectangle._serialize_properties()["width"] == 0.6
    nothing = scia.CircularCrossSection(1, "c", None, 0.2)
    assert nothing._serialize_properties() == {"material": None, "diameter": 0.2}


def test_numerical_cross_section_keeps_the_fixed_order_and_takes_properties_by_keyword_only(model):
    section = scia.NumericalCrossSection(14, "N", model.concrete)
    assert section._serialize_properties() == {"material": model.concrete}
    assert section.A is None and section.beta_z is None
    with pytest.raises(TypeError):
        scia.NumericalCrossSection(14, "N", model.concrete, 1.0)
    section.beta_z, section.A = 0, 2.0
    assert list(section._serialize_properties().items()) == [("material", model.concrete), ("A", 2.0), ("beta_z", 0)]


def test_library_section_of_no_member_fails_when_written(model):
    with pytest.raises(AttributeError):
        scia.LibraryCrossSection(1, "L", model.steel, 1, "I200")._serialize()


def test_general_elements_pair_type_and_material(model):
    with pytest.raises(ValueError, match="^GeneralCrossSectionElement of type Polygon should be assigned a material$"):
        scia.GeneralCrossSectionElement("outer", ELEMENT.POLYGON, [(0, 0)])
    opening = "^GeneralCrossSectionElement of type Opening cannot have a material assigned$"
    with pytest.raises(ValueError, match=opening):
        scia.GeneralCrossSectionElement("hole", ELEMENT.OPENING, [(0, 0)], material=model.steel)
    with pytest.raises(TypeError):
        scia.GeneralCrossSectionElement("outer", ELEMENT.POLYGON, [(0, 0)], model.steel)
    # A type that is no member passes both tests, and fails only when written.
    stray = scia.GeneralCrossSectionElement("x", 0, [])
    with pytest.raises(AttributeError):
        stray._serialize()


def test_general_cross_section_holds_the_very_sequences(model, written):
    points = [(0, 0), (1, 0)]
    polygon = scia.GeneralCrossSectionElement("outer", ELEMENT.POLYGON, points, material=model.steel)
    assert (polygon._name, polygon._element_type, polygon._points, polygon._material) == (
        "outer", ELEMENT.POLYGON, points, model.steel)
    elements = [polygon]
    section = scia.GeneralCrossSection(16, "G", model.steel, elements)
    points.append((1, 1))
    elements.append(scia.GeneralCrossSectionElement("hole", ELEMENT.OPENING, [(0.5, 0.5)]))
    body = written(section)["GeneralCrossSection"]
    assert body["elements"][0]["points"] == [[0, 0], [1, 0], [1, 1]]
    assert [element["name"] for element in body["elements"]] == ["outer", "hole"]
    assert section._elements is elements
