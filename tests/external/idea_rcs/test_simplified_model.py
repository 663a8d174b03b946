"""The simplified model: section prototypes, members made in one call, their bars,
stirrups and extremes, and the materials made from a grade."""
import json

import pytest

import hadrel.external.idea_rcs.objects as objects
from hadrel.external.idea_rcs.idea_rcs import (Beam, CompressionMember, GeneralShape, Model, OneWaySlab, RectSection,
                                               SectionPrototype1D, _SectionPrototype, _SectionPrototype2D)
from hadrel.external.idea_rcs.idea_rcs import Member

LISTS = ["cross_section_list", "reinforced_cross_section_list", "check_member_list", "check_section_list",
         "attribute_list"]
SQUARE = [(0.0, 0.0), (1.0, 0.0), (1.0, 1.0), (0.0, 1.0)]
HOLE = [(0.4, 0.4), (0.6, 0.4), (0.6, 0.6)]


def ref(type_name, number):
    return {"type_name": type_name, "id": number}


@pytest.fixture
def model():
    return Model()


@pytest.fixture
def concrete(model):
    return model.create_concrete_material(objects.ConcreteMaterial.C30_37)


@pytest.fixture
def steel(model):
    return model.create_reinforcement_material(objects.ReinforcementMaterial.B_500B)


@pytest.fixture
def beam(model, concrete):
    return model.create_beam(RectSection(0.5, 1.0), concrete)


def document_lists(model):
    document = model._serialize()
    return {key: document[key] for key in LISTS}


# ---- Section prototypes --------------------------------------------------------------------------

def test_a_rectangle_gives_its_shape_and_dimensions():
    by_position, by_name = RectSection(0.5, 1.0), RectSection(height=1.0, width=0.5)
    assert by_position._type is by_name._type is objects.CrossSectionType.RECT
    first, second = by_position._parameters, by_name._parameters
    assert list(first.items()) == list(second.items()) == [("Width", 0.5), ("Height", 1.0)]
    first["Depth"] = 2.0
    assert by_position._parameters == {"Width": 0.5, "Height": 1.0}
    assert RectSection(-1.0, 0.0)._parameters == {"Width": -1.0, "Height": 0.0}


def test_a_general_shape_keeps_its_polygons():
    openings = [HOLE]
    shape = GeneralShape(SQUARE, openings=openings)
    assert shape._type is objects.CrossSectionType.GENERAL and shape._parameters == {}
    assert shape._outline is SQUARE and shape._openings is openings
    assert GeneralShape(SQUARE[:2])._openings is None


@pytest.mark.parametrize("make", [lambda: RectSection(0.5), lambda: GeneralShape(SQUARE, [HOLE]),
                                  lambda: RectSection(0.5, 1.0, 2.0), _SectionPrototype, SectionPrototype1D,
                                  lambda: _SectionPrototype2D(0.2)],
                         ids=["one dimension", "openings by position", "three dimensions", "root", "1D base",
                              "2D base"])
def test_prototypes_refused(make):
    with pytest.raises(TypeError):
        make()


def test_prototypes_of_an_app():
    class Flat(_SectionPrototype2D):
        def __init__(self, thickness):
            super().__init__(thickness)

        _type = objects.CrossSectionType.RECT
        _parameters = {}

    class Calling(SectionPrototype1D):
        def __init__(self):
            pass

        @property
        def _type(self):
            return SectionPrototype1D._type.fget(self)

        @property
        def _parameters(self):
            return {}

    assert Flat(0.25)._thickness == 0.25
    with pytest.raises(NotImplementedError):
        Calling()._type
    with pytest.raises(NotImplementedError):
        SectionPrototype1D.__init__(Calling())


# ---- Members -------------------------------------------------------------------------------------

def member_lists(number, member_type, section):
    return {
        "cross_section_list": [section],
        "reinforced_cross_section_list": [["ReinforcedCrossSection", {
            "id": number, "name": f"R{number}", "cross_section": ref("CrossSection", number)}]],
        "check_member_list": [["CheckMember1D", {"id": number, "name": f"M {number}"}]],
        "check_section_list": [["StandardCheckSection", {
            "id": number, "description": f"S{number}", "check_member": ref("CheckMember", number),
            "reinf_section": ref("ReinforcedCrossSection", number)}]],
        "attribute_list": [["ConcreteMemberDataEc2", {
            "element": ref("CheckMember", number), "member_type": member_type, "two_way_slab_type": 0,
            "calculation_setup": {}, "exposure_class_data": {}}]],
    }


def rect_section(number):
    return ["CrossSectionParameter", {"id": number, "name": "", "cross_section_type": 27,
                                      "material": ref("MatConcrete", 1), "parameters": {"Width": 0.5, "Height": 1.0}}]


@pytest.mark.parametrize("factory, member_class, member_type", [
    ("create_beam", Beam, 1), ("create_compression_member", CompressionMember, 2),
    ("create_one_way_slab", OneWaySlab, 4)])
def test_a_member_makes_its_five_objects(model, concrete, factory, member_class, member_type):
    rectangle = RectSection(0.5, 1.0)
    first, second = (getattr(model, factory)(rectangle, concrete) for _ in range(2))
    assert type(first) is member_class and isinstance(first, Member)
    assert first._rcs is model._reinforced_cross_section_list[0]
    assert first._check_section is model._check_section_list[0] and second._check_section.id == 2
    merged = {key: value + member_lists(2, member_type, rect_section(2))[key]
              for key, value in member_lists(1, member_type, rect_section(1)).items()}
    assert json.dumps(document_lists(model)) == json.dumps(merged)


def test_a_member_with_names_and_settings(model, concrete):
    setup = objects.CalculationSetup(fatigue=False)
    exposure = objects.ExposureClassesDataEc2(carbonation=objects.ExposureClassEc2Carbonation.XC3)
    model.create_beam(RectSection(0.5, 1.0), concrete, name="Mid span", rcs_name="", design_member_name="Girder",
                      calculation_control=setup, exposure_classes=exposure, coeff_kx=0.0, creep_coefficient=2.5,
                      relative_humidity=80)
    lists = document_lists(model)
    assert [lists[key][0][1]["name"] for key in ("reinforced_cross_section_list", "check_member_list")] == [
        "R1", "Girder"]
    assert lists["check_section_list"][0][1]["description"] == "Mid span"
    assert lists["attribute_list"][0][1] == {
        "element": ref("CheckMember", 1), "member_type": 1, "two_way_slab_type": 0,
        "calculation_setup": {"fatigue": False}, "exposure_class_data": {"carbonation": 3},
        "coeff_kx_for_wmax": 0.0, "creep_coefficient": 2.5, "relative_humidity": 80}


def test_a_general_shape_becomes_a_component_cross_section(model, concrete):
    model.create_beam(GeneralShape(SQUARE, openings=[HOLE]), concrete)
    model.create_one_way_slab(GeneralShape(SQUARE[:3], openings=[]), concrete)
    model.create_compression_member(GeneralShape(SQUARE[:3]), concrete)
    sections = document_lists(model)["cross_section_list"]
    assert sections[0] == ["CrossSectionComponent", {"id": 1, "name": "", "components": [{
        "id": 1, "material": ref("MatConcrete", 1), "outline": [list(point) for point in SQUARE],
        "openings": [[list(point) for point in HOLE]]}]}]
    assert [section["components"][0]["openings"] for _, section in sections[1:]] == [[], None]


@pytest.mark.parametrize("call", [
    lambda model, concrete: model.create_beam(RectSection(0.5, 1.0), concrete, None),
    lambda model, concrete: Model(objects.ProjectData()),
    lambda model, concrete: model.create_beam(RectSection(0.5, 1.0)),
], ids=["option by position", "settings by position", "no material"])
def test_member_arguments_outside_the_signature_are_refused(model, concrete, call):
    with pytest.raises(TypeError):
        call(model, concrete)
    assert model._cross_section_list == []


class AppPrototype(SectionPrototype1D):
    def __init__(self, parameters):
        self.parameters = parameters

    _type = objects.CrossSectionType.RECT

    @property
    def _parameters(self):
        return self.parameters


class FailingModel(Model):
    """Member data that cannot be added: the last step of a member fails."""

    def _add_member_data_ec2(self, *args, **kwargs):
        raise RuntimeError("member data refused")


@pytest.mark.parametrize("make_model, prototype, error, message", [
    (Model, GeneralShape(SQUARE[:2]), ValueError,
     "'outline' of subcomponent of CrossSectionComponent should have at least three points"),
    (Model, GeneralShape(SQUARE, openings=[HOLE, HOLE[:2]]), ValueError,
     "'openings' of subcomponent of CrossSectionComponent should have at least three points"),
    (Model, AppPrototype(None), TypeError, "argument after [*][*] must be a mapping, not NoneType"),
    (Model, AppPrototype({"material": 1}), TypeError, "material"),
    (Model, AppPrototype({"id_": 1}), TypeError, "id_"),
    (FailingModel, RectSection(0.5, 1.0), RuntimeError, "member data refused"),
], ids=["short outline", "short opening", "no parameters", "parameter named material", "parameter named id_",
        "last step"])
def test_a_failed_member_leaves_nothing_in_the_model(make_model, prototype, error, message):
    model = make_model()
    concrete = model.create_concrete_material(objects.ConcreteMaterial.C30_37)
    with pytest.raises(error, match=message):
        model.create_beam(prototype, concrete)
    assert all(getattr(model, "_" + key) == [] for key in LISTS)
    if make_model is Model:
        model.create_beam(RectSection(0.5, 1.0), concrete)
        assert json.dumps(document_lists(model)) == json.dumps(member_lists(1, 1, rect_section(1)))


def test_an_app_prototype_passes_its_dimensions_on(model, concrete):
    model.create_beam(AppPrototype({"Width": 0.3, "Height": 0.6}), concrete)
    assert model._cross_section_list[0]._parameters == {"Width": 0.3, "Height": 0.6}


# ---- What a member takes -------------------------------------------------------------------------

def test_bars_stirrups_and_extremes_are_handed_out_as_copies(beam, steel):
    assert (beam.bars, beam.stirrups, beam.extremes) == ([], [], [])
    beam.create_bar((-0.1, -0.4), 0.016, steel)
    beam.create_bar(coordinates=(0.1, -0.4), diameter=0.02, material=steel)
    bars = beam.bars
    bars.append("not a bar")
    assert [(bar.coordinates, bar.diameter) for bar in beam.bars] == [((-0.1, -0.4), 0.016), ((0.1, -0.4), 0.02)]
    assert beam.bars[0] is beam._rcs.bars[0]


def test_stirrups_write_only_the_options_given(model, beam, steel):
    beam.create_stirrup(SQUARE, 0.008, steel, 0.2)
    beam.create_stirrup(SQUARE, 0.01, steel, 0.15, True, False, 2.0, 0.0)
    plain, full = (stirrup._serialize() for stirrup in beam.stirrups)
    assert list(plain) == ["points", "diameter", "material", "distance"]
    assert {key: full[key] for key in ["shear_check", "torsion_check", "mandrel_diameter_factor",
                                       "anchorage_length"]} == {"shear_check": True, "torsion_check": False,
                                                                "mandrel_diameter_factor": 2.0, "anchorage_length": 0.0}
    with pytest.raises(ValueError, match="^First entry of 'points' is the start-point and must be of type "
                                         r"Tuple\[float, float\].$"):
        beam.create_stirrup([((1.0, 1.0), (0.5, 1.2))] + SQUARE, 0.008, steel, 0.2)
    with pytest.raises(TypeError):
        beam.create_stirrup(SQUARE, 0.01, steel, 0.15, True, False, 2.0, 0.0, "ninth")
    assert len(beam.stirrups) == 2


def test_extremes_are_numbered_after_the_section(beam):
    beam.create_extreme()
    beam.create_extreme(description="Wind", fundamental=objects.LoadingULS(objects.ResultOfInternalForces(N=-5)))
    beam.create_extreme()
    assert [extreme.description for extreme in beam.extremes] == ["S1 - E 1", "Wind", "S1 - E 3"]
    first = beam.extremes[0]._serialize()
    assert [key for key, value in first.items() if value is None] == [
        "accidental", "fatigue", "frequent", "fundamental", "characteristic", "quasi_permanent"]
    with pytest.raises(TypeError):
        beam.create_extreme("Snow")
    assert len(beam.extremes) == 3


@pytest.mark.parametrize("layer, coordinates", [
    ({"origin": (0.0, -0.4), "number_of_bars": 4, "delta_y": 0.75}, [(0.0, -0.4), (0.25, -0.4), (0.5, -0.4),
                                                                     (0.75, -0.4)]),
    ({"origin": (0.1, 0.2), "number_of_bars": 3, "delta_z": 0}, [(0.1, 0.2)] * 3),
    ({"origin": (0.0, 0.0), "number_of_bars": 2, "delta_y": -0.2, "delta_z": 0.4}, [(0.0, 0.0), (-0.2, 0.4)]),
], ids=["along y", "no distance", "diagonal"])
def test_bar_layers(beam, steel, layer, coordinates):
    beam.create_bar_layer(diameter=0.012, material=steel, **layer)
    flat = [value for bar in beam.bars for value in bar.coordinates]
    assert flat == pytest.approx([value for point in coordinates for value in point])
    assert len(beam.bars) == len(coordinates)
    assert {bar.diameter for bar in beam.bars} == {0.012}


@pytest.mark.parametrize("layer, error, message", [
    ({"number_of_bars": 1, "delta_y": 0.5}, ValueError, "^'number_of_bars' should be > 1$"),
    ({"number_of_bars": 3}, ValueError, "^Either 'delta_y' or 'delta_z' should be defined$"),
    ({"delta_y": 0.5}, TypeError, "number_of_bars"),
], ids=["one bar", "no distances", "no number"])
def test_refused_bar_layers(beam, steel, layer, error, message):
    with pytest.raises(error, match=message):
        beam.create_bar_layer(origin=(0.0, 0.0), diameter=0.012, material=steel, **layer)
    assert beam.bars == []


# ---- Materials -----------------------------------------------------------------------------------

def test_concrete_from_a_grade(model):
    first = model.create_concrete_material(objects.ConcreteMaterial.C30_37)
    second = model.create_concrete_material(objects.ConcreteMaterial.C30_37, "Own mix", fck=0, unit_mass=2400)
    record = first._serialize()
    assert (record["id"], record["name"], record["fck"], record["unit_mass"], record["stone_diameter"]) == (
        1, "C30/37", 3e7, 2500, 0.016)
    assert (second.id, second._name, second._fck, second._unit_mass) == (2, "Own mix", 3e7, 2400)
    assert record["e_modulus"] == 3.28e10 and record["is_default"] is False


@pytest.mark.parametrize("options, expected", [
    ({}, {"name": "B 500B", "fyk": 5e8, "ftk_by_fyk": 1.08, "ftk": 5.4e8, "epsuk": 0.05, "e_modulus": 2e11}),
    ({"fyk": 0, "epsuk": 0}, {"fyk": 5e8, "ftk": 5.4e8, "epsuk": 0.05}),
    ({"fyk": 550}, {"fyk": 5.5e8, "ftk_by_fyk": 1.08, "ftk": 5.94e8}),
    ({"ftk_by_fyk": 1.15, "e_modulus": 195000, "epsuk": 750}, {
        "fyk": 5e8, "ftk_by_fyk": 1.15, "ftk": 5.75e8, "epsuk": 0.075, "e_modulus": 1.95e11}),
], ids=["grade", "zero is absent", "own fyk", "own ratio"])
def test_reinforcement_from_a_grade(model, options, expected):
    record = model.create_reinforcement_material(objects.ReinforcementMaterial.B_500B, **options)._serialize()
    assert {key: record[key] for key in expected} == pytest.approx(expected)
    assert record["g_modulus"] == 8.3333e10 and record["id"] == 1


@pytest.mark.parametrize("grade, options, error", [
    (objects.ConcreteMaterial.C30_37, {}, KeyError),
    ("B 500B", {}, KeyError),
    (objects.ReinforcementMaterial.B_500B, {"fyk": "high"}, TypeError),
], ids=["concrete grade", "no grade", "no number"])
def test_a_refused_reinforcement_is_not_added(model, grade, options, error):
    with pytest.raises(error):
        model.create_reinforcement_material(grade, **options)
    assert model._mat_reinforcement_list == []


def test_materials_are_numbered_per_kind(concrete, steel):
    assert (concrete.id, steel.id) == (1, 1)
