"""The checks of a finished form definition: reserved storage names, and
arguments that cannot travel as JSON."""
import datetime
import json
import math
import sys
import time

import pytest
from hadrel_test_child_process import printed_in_child

import hadrel.parametrization as form
from hadrel.parametrization import Parametrization


def field(path, name=None, **arguments):
    return {"name": name or path, "type": "text", "parametrization_path": path, "visible": None,
            "callback_exceptions": [], **arguments}


def group(path, content, **arguments):
    return {"title": path, "type": "tab", "name": path, "description": None, "parametrization_path": path,
            "content": content, "visible": None, **arguments}


def array(path, items, **arguments):
    return {"ui_name": "Rows", "name": path, "parametrization_path": path, "type": "DynamicArray",
            "arrayItems": items, "default": [], **arguments}


def check(validator, definition, message):
    """Runs a validator; `message` is the text of the ValueError it must raise, None when it must pass."""
    if message is None:
        validator(definition)
    else:
        with pytest.raises(ValueError) as raised:
            validator(definition)
        assert str(raised.value) == message


def reserved(name):
    listed = ", ".join(f"'{reserved_name}'" for reserved_name in form._PARAMS_BLACKLIST)
    return (f"Field name '{name}' is reserved and cannot be used. Reserved names: {listed}. "
            "Please choose a different name for your field.")


@pytest.mark.parametrize("definition, refused", [
    ([field("filename")], "filename"),
    ([field("a"), group("tab", [group("tab.section", [field("tab.section.x", name="name")])])], "name"),
    ([group("tab", [field("tab.name")])], None),
    # Rows and columns are not walked: their names live inside their container's value.
    ([array("rows", [field("x", name="name")])], None),
    ([{"type": "line_break"}], None),
])
def test_reserved_names(definition, refused):
    check(Parametrization._validate_field_name, definition, refused and reserved(refused))


def test_reserved_names_are_read_at_each_check(monkeypatch):
    monkeypatch.setattr(form, "_PARAMS_BLACKLIST", {"id"})
    Parametrization._validate_field_name([field("name")])
    with pytest.raises(ValueError, match="Reserved names: 'id'."):
        Parametrization._validate_field_name([field("id")])


def callback():
    return 1


SHARED = [1.5]
LOOP = []
LOOP.append(LOOP)


@pytest.mark.parametrize("definition, message", [
    ([field("a", default=callback)], "Argument 'default' on field 'a' cannot by of type callable."),
    ([field("a", options=["x", "y", {"z"}])], "Argument 'options[2]' on field 'a' has incorrect type."),
    ([field("a", options=[{"label": "X", "value": callback}])], "Argument 'value' on field 'a' cannot by of type callable."),
    ([field("a", default=datetime.date(2024, 1, 2))], "Argument 'default' on field 'a' has incorrect type."),
    ([group("tab", [field("tab.b", default={"nested": {"deeper": callback}})])],
     "Argument 'deeper' on field 'tab.b' cannot by of type callable."),
    ([array("rows", [field("x", default=callback)])], "Argument 'default' on field 'rows.x' cannot by of type callable."),
    # What the walk of a value cannot see is reported for the whole value.
    ([field("a", default={(1, 2): "pair"})], "Argument 'default' on field 'a' has incorrect type."),
    ([field("a", default=callback, options=[callback])], "Argument 'default' on field 'a' cannot by of type callable."),
    # A list element is named by its indices within the argument, a mapping's value by its own key.
    ([field("a", default=[1, [2, [object()]]])], "Argument 'default[1][1][0]' on field 'a' has incorrect type."),
    ([field("a", options=[[{"v": [callback]}]])], "Argument 'v[0]' on field 'a' cannot by of type callable."),
    ([field("a", default=[SHARED, [SHARED, {(1, 2): 1}]])], "Argument 'default[1][1]' on field 'a' has incorrect type."),
    ([field("a", default={"content": [], "loop": LOOP})], "Argument 'default' on field 'a' has incorrect type."),
    ([field("a"), field("b", default=object())], "Argument 'default' on field 'b' has incorrect type."),
    ([field("a", default=(1, 2.5, None, "x")), field("b", default=math.inf, limits={1: math.nan, None: True}),
      group("tab", [], title=object()), {"type": "line_break", "default": callback}], None),
])
def test_arguments_must_travel_as_json(definition, message):
    check(Parametrization._validate_field_types, definition, message)


def test_a_table_column_is_reported_with_its_whole_path():
    table = {"name": "grid", "parametrization_path": "grid", "type": "table",
             "column_fields": [field("size", default=callback)]}
    with pytest.raises(ValueError, match="^Argument 'default' on field 'grid.size' cannot"):
        Parametrization._validate_field_types([table])


def test_the_checks_change_nothing():
    definition = [array("rows", [field("x")], default=[{"x": 1}])]
    Parametrization._validate_field_types(definition)
    assert definition == [array("rows", [field("x")], default=[{"x": 1}])]


class Pairs(dict):
    """A mapping whose items() gives [key, value] lists: the JSON encoder refuses every item
    that is not a pair."""

    def items(self):
        return [[key, value] for key, value in dict.items(self)]


def table_with_rows(rows):
    table = form.Table("Rows", default=rows)
    table.a = form.TextField("A")
    return table


@pytest.mark.parametrize("declare, key", [
    (lambda: form.TextField("T", default=Pairs(a=1)), "default"),
    (lambda: form.NumberField("N", default=Pairs(a=1)), "default"),
    (lambda: form.OptionField("O", options=["a"], default=Pairs(a=1)), "default"),
    (lambda: table_with_rows([Pairs(a=1)]), "default[0]"),
], ids=["text", "number", "option", "table"])
def test_items_that_are_not_pairs_have_incorrect_type(declare, key):
    class Form(Parametrization):
        field = declare()

    with pytest.raises(ValueError) as raised:
        Form()._generate_entity_type()
    assert str(raised.value) == f"Argument '{key}' on field 'field' has incorrect type."


def test_a_value_that_a_mapping_beside_it_changes_is_checked_as_it_stands():
    """A list found to have a JSON form is checked again once a mapping's items() may have changed it."""
    first = [1, 2]

    class Spoiling(dict):
        def items(self):
            first.append({3})
            return dict.items(self)

    with pytest.raises(ValueError, match=r"^Argument 'default' on field 'a' has incorrect type\.$"):
        Parametrization._validate_field_types([field("a", default=[first, Spoiling(k=1)])])


def emptying(around, given_back=None):
    """A mapping whose items() empties `around`, the list it is in, when the list's check calls it
    (its second call: the first checks the mapping as an element), and then gives `given_back`."""
    class Emptying(dict):
        calls = 0

        def items(self):
            Emptying.calls += 1
            if Emptying.calls == 2:
                around.clear()
                if given_back is not None:
                    return given_back
            return super().items()

    return Emptying


def test_a_list_that_a_mapping_in_it_empties_is_walked_as_it_stands():
    """The JSON check reads a list's length at each step, as the encoder does: a mapping whose
    items() empties the list around it ends the walk there."""
    default = []
    mapping = emptying(default)
    default += [mapping(a=1)] + [{"k": float(i)} for i in range(20)]
    Parametrization._validate_field_types([field("a", default=default)])
    assert default == [] and mapping.calls == 2


def test_a_list_that_a_mapping_in_it_empties_and_gives_back_is_circular():
    """The encoder refuses a list that it is inside of, also once a mapping's items() emptied it."""
    default = []
    default.append(emptying(default, given_back=[("a", default)])(a=1))
    with pytest.raises(ValueError, match=r"^Argument 'default' on field 'a' has incorrect type\.$"):
        Parametrization._validate_field_types([field("a", default=default)])


# Each argument that the type check walks, as an expression that makes the form definition with `v`
# in that place (or checks an entry holding it).
WALKED = {
    "TextField default": "definition(TextField('T', default=v))",
    "TextAreaField default": "definition(TextAreaField('T', default=v))",
    "NumberField default": "definition(NumberField('N', default=v))",
    "IntegerField default": "definition(IntegerField('N', default=v))",
    "BooleanField default": "definition(BooleanField('B', default=v))",
    "OptionField default": "definition(OptionField('O', options=['a'], default=v))",
    "MultiSelectField default": "definition(MultiSelectField('M', options=['a'], default=v))",
    "AutocompleteField default": "definition(AutocompleteField('A', options=['a'], default=v))",
    "GeometrySelectField default": "definition(GeometrySelectField('G', default=v))",
    "GeometryMultiSelectField default": "definition(GeometryMultiSelectField('G', default=v))",
    "Table default": "definition(table(v))",
    "Table row": "definition(table([v]))",
    "Table cell": "definition(table([{'a': v}]))",
    "NumberField step": "definition(NumberField('N', step=v))",
    "ui_name": "definition(TextField(v))",
    "description": "definition(TextField('T', description=v))",
    "Text value": "definition(Text(v))",
    "an entry": "checked([{'parametrization_path': 'a', 'default': v}])",
}
# The values that have no end, or whose end lies far deeper than the recursion limit.
ENDLESS = {
    "list holding itself": "v = []; v.append(v)",
    "tuple holding itself": "inner = []; v = (inner,); inner.append(v)",
    "list 200,000 deep": "v = 0\nfor _ in range(200_000): v = [v]",
    "tuple 200,000 deep": "v = 0\nfor _ in range(200_000): v = (v,)",
}
# The label of a text element is the text of its value, which a value this deep has not.
ENDLESS_CASES = [(walked, endless) for walked in WALKED for endless in ENDLESS
                 if not (walked == "Text value" and endless.endswith("deep"))]

DEFINITIONS = """
import warnings
from hadrel.parametrization import *

warnings.simplefilter("ignore")

def definition(element):
    class Form(Parametrization):
        field = element
    return Form()._generate_entity_type()

def table(default):
    made = Table("T", default=default)
    made.a = TextField("A")
    return made

def checked(entries):
    Parametrization._validate_field_types(entries)
    return entries
"""


@pytest.fixture(scope="module")
def endless_outcomes():
    """What each endless case raises, all run in one new interpreter."""
    code = DEFINITIONS + f"""
for walked, endless in {ENDLESS_CASES!r}:
    scope = dict(globals())
    exec({ENDLESS!r}[endless], scope)
    try:
        eval({WALKED!r}[walked], scope)
        print(walked, endless, "passed", sep="|")
    except Exception as error:
        print(walked, endless, type(error).__name__, sep="|")
"""
    lines = printed_in_child(code).splitlines()
    return {(walked, endless): outcome for walked, endless, outcome in (line.split("|") for line in lines)}


@pytest.mark.xdist_group("endless definition values")  # on one worker, which computes the outcomes once
@pytest.mark.parametrize("walked, endless", ENDLESS_CASES)
def test_an_endless_value_raises_recursion_error(endless_outcomes, walked, endless):
    assert endless_outcomes[walked, endless] == "RecursionError"


@pytest.mark.parametrize("walked", WALKED)
def test_a_value_nested_50_deep_is_checked_as_before(walked):
    scope = {}
    exec(DEFINITIONS, scope)
    scope["v"] = v = "x"
    for _ in range(50):
        scope["v"] = v = [v]
    assert json.dumps(v) in json.dumps(eval(WALKED[walked], scope))


@pytest.fixture
def raised_limit():
    limit = sys.getrecursionlimit()
    sys.setrecursionlimit(20_000)
    yield
    sys.setrecursionlimit(limit)


# Each level of a nested value, made around what it holds.
NESTINGS = {
    "dicts": lambda inner: {"k": inner},
    "lists": lambda inner: [inner],
    "dicts in tuples": lambda inner: ({"k": inner}, 1),
    "groups": lambda inner: {"content": [{"parametrization_path": "p", "default": inner}]},
    "values beside a group's content": lambda inner: {"content": [], "w": [inner]},
}


@pytest.mark.parametrize("wrap", NESTINGS.values(), ids=NESTINGS)
def test_the_check_of_a_nested_value_grows_as_its_depth(raised_limit, wrap):
    """Each level is checked for JSON once: 1,000 levels nested take about the work of 1,000 levels
    side by side in one list, where checking each level's whole value again takes hundreds of times
    as much. The two are measured in turn, in this thread's processor time, so that other work on
    the machine weighs on both alike."""
    depth = 1000
    nested = "x"
    for _ in range(depth):
        nested = wrap(nested)
    side_by_side = [wrap("x") for _ in range(depth)]

    def processor_seconds(value):
        definition = [field("a", default=value)]
        started = time.thread_time()
        for _ in range(3):
            Parametrization._validate_field_types(definition)
        return time.thread_time() - started

    turns = [(processor_seconds(nested), processor_seconds(side_by_side)) for _ in range(5)]
    assert min(nested for nested, _ in turns) < 20 * min(side for _, side in turns)


# App code that runs within the check of field b's default after field a's default `shared` was
# found to have a JSON form, and calls `spoil` (which puts a set into a list inside `shared`): each
# makes b's default and gives the argument and field that the refusal names.
def key_comparing(shared, spoil):
    class Key(str):
        def __eq__(self, other):
            spoil()
            return str.__eq__(self, other)

        __hash__ = str.__hash__

    return {Key("k"): 1, "v": shared}, "'v' on field 'b'"


def object_key_comparing(shared, spoil):
    class Key:
        def __eq__(self, other):
            spoil()
            return NotImplemented

        __hash__ = object.__hash__

    return {Key(): 1, "v": shared}, "'v' on field 'b'"


def key_written_as_text(shared, spoil):
    class Key(str):
        texts = 0

        def __str__(self):
            # The first text names the first element; the second, the element beside it.
            Key.texts += 1
            if Key.texts == 2:
                spoil()
            return str.__str__(self)

    return {Key("k"): [shared, [1], shared]}, "'k[2]' on field 'b'"


def mapping_method(name):
    def make(shared, spoil):
        def spoiling(self, *arguments):
            spoil()
            return getattr(dict, name)(self, *arguments)

        # __iter__ of its own makes dict() read the mapping through keys() and __getitem__.
        mapping = type("Mapping", (dict,), {name: spoiling, "__iter__": lambda self: dict.__iter__(self)})
        return mapping(v=shared), "'v' on field 'b'"
    return make


def type_comparing(shared, spoil):
    class Kind:
        def __eq__(self, other):
            spoil()
            return NotImplemented

    return {"v": shared, "type": Kind()}, "'v' on field 'b'"


def sequence_iterating(base):
    def make(shared, spoil):
        def spoiling(self):
            for index, element in enumerate(base.__iter__(self)):
                if index == 1:
                    spoil()
                yield element

        return [type("Sequence", (base,), {"__iter__": spoiling})([shared, shared])], "'default[0][1]' on field 'b'"
    return make


def value_finalized(shared, spoil):
    class Text(str):
        def __del__(self):
            spoil()

    class Mapping(dict):
        def items(self):
            # The text lives only in the list given back: it goes when the encoder lets go of that list.
            return [("a", Text("x")), ("v", shared)]

    return [Mapping(a=1), shared], "'default[1]' on field 'b'"


class Reading(dict):
    """A mapping whose membership test calls `spoil` first."""

    def __contains__(self, key):
        self.spoil()
        return dict.__contains__(self, key)


def group_reading(shared, spoil):
    group = Reading(content=[{"parametrization_path": "r", "default": shared}])
    group.spoil = spoil
    return {"content": [group]}, "'default' on field 'r'"


def row_reading(shared, spoil):
    # The rows are copied, their paths made whole, before the array's own arguments are checked.
    row = Reading(parametrization_path="x", default=shared)
    row.spoil = spoil
    return {"type": "DynamicArray", "arrayItems": [row]}, "'default' on field 'b.x'"


SPOILERS = {
    "str-subclass key's __eq__": key_comparing,
    "key of its own class, __eq__": object_key_comparing,
    "str-subclass key's __str__": key_written_as_text,
    "dict subclass's __contains__": mapping_method("__contains__"),
    "dict subclass's get": mapping_method("get"),
    "dict subclass's keys": mapping_method("keys"),
    "type's __eq__": type_comparing,
    "list subclass's __iter__": sequence_iterating(list),
    "tuple subclass's __iter__": sequence_iterating(tuple),
    "a value's __del__": value_finalized,
    "layout group's __contains__": group_reading,
    "dynamic array row's __contains__": row_reading,
}


@pytest.mark.parametrize("make", SPOILERS.values(), ids=SPOILERS)
def test_a_value_found_to_have_a_json_form_is_checked_anew_after_app_code(make):
    changed = [1]
    shared = {"content": [], "w": changed}

    def spoil():
        if changed == [1]:
            changed.append({1})

    default, where = make(shared, spoil)
    with pytest.raises(ValueError) as raised:
        Parametrization._validate_field_types([field("a", default=shared), field("b", default=default)])
    assert str(raised.value) == f"Argument {where} has incorrect type."


def test_a_key_that_changes_a_value_in_its_comparison_leaves_no_definition_that_cannot_travel():
    changed = [1]
    shared = {"content": [], "w": changed}

    class Key(str):
        def __eq__(self, other):
            if changed == [1]:
                changed.append({1})
            return str.__eq__(self, other)

        __hash__ = str.__hash__

    class Form(Parametrization):
        a = form.TextField("A", default=shared)
        b = form.TextField("B", default={Key("k"): 1, "v": shared})

    with pytest.raises(ValueError, match=r"^Argument 'v' on field 'b' has incorrect type\.$"):
        Form()._generate_entity_type()
