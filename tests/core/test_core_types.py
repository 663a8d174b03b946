import inspect
import random
import warnings

import numpy
import pytest

import hadrel.core as core


def test_module_is_compiled():
    assert core.__file__.endswith(".so")


class TestOrderedClass:
    def test_fields_follow_the_class_body(self):
        class Form(metaclass=core._OrderedClass):
            zeta = 1
            alpha = 2
            _private = 3
            __mangled = 4

            def method(self):
                pass

        assert Form.__fields__ == ("zeta", "alpha", "_private", "_Form__mangled", "method")
        assert type(Form) is core._OrderedClass

    def test_subclass_lists_its_own_body(self):
        class Base(metaclass=core._OrderedClass):
            first = 1

        class Derived(Base):
            second = 2

        assert Derived.__fields__ == ("second",)
        assert Derived.first == 1

    def test_class_keywords_reach_init_subclass(self):
        seen = {}

        class Base(metaclass=core._OrderedClass):
            def __init_subclass__(cls, *, tag, **kwargs):
                super().__init_subclass__(**kwargs)
                seen[cls.__name__] = tag

        class Tagged(Base, tag="x"):
            pass

        assert seen == {"Tagged": "x"}


class TestRemovedArgumentDeprecation:
    @pytest.fixture
    def button(self):
        decorator = core._removed_argument_deprecation("always_available", argument_index=5, upgrade_id=88)

        class Button:
            def __init__(self, ui_name, method, longpoll=True, visible=True, always_available=False,
                         flex=None):
                """Shared documentation."""
                self.received = (ui_name, method, longpoll, visible, always_available, flex)

            __init__ = decorator(__init__)
            __init__.__doc__ = "Replaced documentation."

        return Button

    def test_keeps_the_constructor_signature_and_accepts_a_new_doc(self, button):
        assert str(inspect.signature(button.__init__)) == (
            "(self, ui_name, method, longpoll=True, visible=True, always_available=False, flex=None)")
        assert button.__init__.__doc__ == "Replaced documentation."
        assert button.__init__.__name__ == "__init__"

    @pytest.mark.parametrize(
        "args, kwargs, warned",
        [
            (("a", "m"), {}, False),
            (("a", "m", True, True), {"flex": 2}, False),
            (("a", "m", True, True, True), {}, True),
            (("a", "m"), {"always_available": False}, True),
        ],
    )
    def test_warns_only_when_the_argument_is_passed(self, button, args, kwargs, warned):
        with warnings.catch_warnings(record=True) as caught:
            warnings.simplefilter("always")
            made = button(*args, **kwargs)
        assert made.received[:2] == ("a", "m")
        messages = [str(w.message) for w in caught if w.category is DeprecationWarning]
        if warned:
            assert messages == ["The argument 'always_available' has been removed and has no effect; "
                                "see upgrade instruction 88."]
            assert caught[0].filename == __file__
        else:
            assert messages == []

    def test_argument_errors_are_those_of_the_constructor(self, button):
        with pytest.raises(TypeError, match=r"Button.__init__\(\) missing 1 required positional argument: 'method'$"):
            button("a")


class TestColor:
    def test_components_hex_and_equality(self):
        color = core.Color(255, 128, 0)
        assert (color.r, color.g, color.b) == (255, 128, 0)
        assert color.hex == "#ff8000"
        assert color == core.Color.from_hex("#FF8000") == core.Color.from_hex("ff8000")
        assert color != core.Color(255, 128, 1)
        assert len({color, core.Color(255, 128, 0)}) == 1
        assert repr(color) == "Color(r=255, g=128, b=0)"

    @pytest.mark.parametrize(
        "components, error",
        [((256, 0, 0), ValueError), ((-1, 0, 0), ValueError), ((1.0, 0, 0), TypeError),
         ((True, 0, 0), TypeError), ((1, 2), TypeError)],
    )
    def test_bad_components(self, components, error):
        with pytest.raises(error):
            core.Color(*components)

    @pytest.mark.parametrize("code", ["#ff80", "#gg8000", "ff80001", ""])
    def test_bad_hex(self, code):
        with pytest.raises(ValueError, match="six hexadecimal digits"):
            core.Color.from_hex(code)

    def test_presets_are_new_colours(self):
        assert core.Color.black().rgb == (0, 0, 0) and core.Color.black() is not core.Color.black()
        assert core.Color.hadrel_black().hex == "#222222"

    def test_white_and_random_colours_are_new(self):
        assert core.Color.white() == core.Color(255, 255, 255) and core.Color.white() is not core.Color.white()
        random.seed(11)
        first = core.Color.random()
        random.seed(11)
        assert core.Color.random() == first and all(0 <= c <= 255 for c in first.rgb)
        assert len({core.Color.random() for _ in range(20)}) > 1

    # Every default colour of the pile and settlement soil materials.
    VURARORU_CODES = [
        10871211, 12837291, 11526571, 12181931, 11527851, 13493931, 12183211, 12838571, 9205895, 9861255, 8549255,
        9204615, 10850182, 12816262, 11505542, 12160902, 11506822, 13472902, 12162182, 12817542, 3418799, 4074159,
        4729519, 1368569, 2023929, 2679289, 711929, 1367289, 2022649, 10871201, 11526561, 12181921, 12841121,
        14151841, 11527841, 12183201, 12838561, 12839841, 7237245, 7892605, 8547965, 7893885, 8549245, 9204605,
        11506812, 12162172, 12817532, 12818812, 6045349, 6699429, 1368559, 2023919, 2679279, 710639, 711919,
        16777215, 15728396, 5244889, 13407356, 42495, 11141025, 4163021, 7077877, 851951, 16575398, 2763429, 0]

    def test_vuraroru_codes_round_trip(self):
        for code in self.VURARORU_CODES:
            color = core.Color.from_vuraroru(code)
            assert isinstance(color, core.Color) and color.vuraroru == code
            assert core.Color(*color.rgb).vuraroru == code
        # Red is the low byte: the code of loose sand is orange.
        assert core.Color.from_vuraroru(42495).rgb == (255, 165, 0)
        assert core.Color.white().vuraroru == 16777215

    @pytest.mark.parametrize("code, error", [(-1, ValueError), (16777216, ValueError), (2 ** 70, ValueError),
                                             (1.0, TypeError), (True, TypeError), ("255", TypeError)])
    def test_bad_vuraroru_codes(self, code, error):
        with pytest.raises(error, match="^Color.from_vuraroru expects"):
            core.Color.from_vuraroru(code)

    @pytest.mark.parametrize("component, text", [(7, "#070000"), (numpy.int64(7), "#070000"), (300, "#12c0000")])
    def test_hex_of_reassigned_components(self, component, text):
        color = core.Color(0, 0, 0)
        color.r = component
        assert color.hex == text


def test_entity_type_settings_and_tolerances():
    settings = core._EntityTypeSettings()
    assert settings and settings.section_expansion_setting is None
    settings.section_expansion_setting = "local-per-section"
    assert settings.section_expansion_setting == "local-per-section"
    assert 0 < core.ISCLOSE_ATOL < 1e-6 and 0 < core.ISCLOSE_RTOL < 1e-6
