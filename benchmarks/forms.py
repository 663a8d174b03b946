"""Form definition and evaluation against json.dumps of what they produce, the
parameter converters against json.dumps and json.loads of the same parameters,
and the import time of the form module.

Run: python benchmarks/forms.py
Each figure is the time of one call (the best of several) divided by the time of
json.dumps of the entries that call produced (json.loads of the stored text for
the reader of stored parameters), both measured in this run; the check of a
deeply nested default (dicts, lists, tuples, layout groups) is set against the
same check ten times as deep. It prints figures only; it never fails.
"""
import json
import re
import subprocess
import sys

from munch import Munch

import hadrel.parametrization as forms
from hadrel.parametrization import (And, BooleanField, DynamicArray, FunctionLookup, IntegerField, IsEqual,
                                    IsTrue, Lookup, Not, NumberField, OptionField, Or, Parametrization, RowLookup,
                                    Section, Tab, TextField)

import timing

FIELDS = 1000
ROWS = 1000
GROUPS = 100
NESTING = 200
REPEATS = 7
CONTEXT = dict(entity_id=1, entity_name="entity", workspace_id=1)


def upper(low, span):
    return low + span


def form_fields():
    """FIELDS fields of several kinds whose visibility and bounds are constraints."""
    kinds = [
        lambda i: NumberField(f"Number {i}", min=Lookup("low"), max=FunctionLookup(upper, Lookup("low"), 10),
                              visible=IsTrue(Lookup("on"))),
        lambda i: TextField(f"Text {i}", visible=And(IsTrue(Lookup("on")), Not(Lookup("off")))),
        lambda i: IntegerField(f"Integer {i}", min=0, max=Lookup("high"), visible=Or(Lookup("off"), Lookup("on"))),
        lambda i: BooleanField(f"Toggle {i}", visible=IsEqual(Lookup("low"), 2)),
        lambda i: OptionField(f"Option {i}", options=["a", "b"], visible=FunctionLookup(lambda on: on, Lookup("on"))),
    ]
    return {f"field_{i}": kinds[i % len(kinds)](i) for i in range(FIELDS)}


def layers_array():
    """A dynamic array whose row fields each have a per-row visibility."""
    array = DynamicArray("Layers", min=1, max=ROWS, copylast=True)
    array.depth = NumberField("Depth", min=RowLookup("top"), visible=RowLookup("shown"))
    array.soil = TextField("Soil", visible=RowLookup("shown"))
    array.wet = BooleanField("Wet", visible=RowLookup("shown"))
    return array


def whole_form():
    """A form of GROUPS tabs and sections of FIELDS // GROUPS fields each, and a dynamic array."""
    fields = list(form_fields().values())
    per_group = FIELDS // GROUPS
    namespace = {}
    for g in range(GROUPS):
        group = (Tab if g % 2 else Section)(f"Group {g}")
        for f in range(per_group):
            setattr(group, f"field_{f}", fields[g * per_group + f])
        namespace[f"group_{g}"] = group
    namespace["layers"] = layers_array()
    return type("WholeForm", (Parametrization,), namespace)()


def whole_form_params():
    """Parameter values of the whole form as the platform stores them: JSON data only."""
    values = [2.5, "text", 3, True, "a"]
    params = {"low": 2, "high": 8, "on": True, "off": False}
    for g in range(GROUPS):
        params[f"group_{g}"] = {f"field_{f}": values[f % len(values)] for f in range(FIELDS // GROUPS)}
    params["layers"] = layer_rows()
    return params


def parameter_types(entries):
    """The field type at each path, as the platform records it from the form definition."""
    types = {}
    for entry in entries:
        if "content" in entry:
            types.update(parameter_types(entry["content"]))
        elif entry["type"] == "DynamicArray":
            types[entry["name"]] = {"type": entry["type"], "sub_types": {
                item["name"]: {"type": item["type"]} for item in entry["arrayItems"]}}
        else:
            types[entry["name"]] = {"type": entry["type"]}
    return types


def layer_rows():
    return [{"depth": i, "top": i / 2, "soil": "sand", "wet": i % 2 == 0, "shown": i % 3 != 0} for i in range(ROWS)]


def define_form(fields):
    return [field._generate_entity_type(name, view_methods=None, settings=None) for name, field in fields.items()]


def evaluate_form(fields, params):
    return [field._generate(name, params, **CONTEXT) for name, field in fields.items()]


# Each level of a nested default.
NESTINGS = {
    "dicts": lambda inner: {"k": inner},
    "lists": lambda inner: [inner],
    "dicts in tuples": lambda inner: ({"k": inner}, 1),
    "groups": lambda inner: {"content": [{"parametrization_path": "p", "default": inner}]},
}


def nested_default(wrap):
    """A maker of form definitions of one field whose default is `wrap` nested `depth` deep."""
    def make(depth):
        value = "x"
        for _ in range(depth):
            value = wrap(value)
        return [{"name": "a", "type": "text", "parametrization_path": "a", "default": value}]
    return make


def ratio(label, call, json_call=None, json_label="json.dumps"):
    timing.ratio(label, call, REPEATS, json_call, json_label, label_width=58, decimals=2)


def own_import_ms():
    """The form module's own share of its import (its self time), best of five fresh processes."""
    shares = []
    for _ in range(5):
        run = subprocess.run([sys.executable, "-X", "importtime", "-c", "import hadrel.parametrization"],
                             capture_output=True, text=True, check=True)
        for line in run.stderr.splitlines():
            found = re.match(r"import time:\s+(\d+) \|\s+(\d+) \|\s+hadrel\.parametrization$", line)
            if found:
                shares.append(int(found.group(1)) / 1e3)
    return min(shares)


def main():
    fields = form_fields()
    params = Munch(low=2, high=8, on=True, off=False)
    ratio(f"form of {FIELDS} fields: definition", lambda: define_form(fields))
    entries = define_form(fields)
    ratio(f"form of {FIELDS} fields: type check of the definition",
          lambda: Parametrization._validate_field_types(entries), lambda: json.dumps(entries))
    ratio(f"form of {FIELDS} fields: evaluation", lambda: evaluate_form(fields, params))

    array = layers_array()
    rows = Munch(layers=layer_rows())
    ratio(f"dynamic array of {ROWS} rows: definition", lambda: array._generate_entity_type("layers"))
    ratio(f"dynamic array of {ROWS} rows: evaluation", lambda: array._generate("layers", rows, **CONTEXT))

    form = whole_form()
    label = f"{GROUPS} groups x {FIELDS // GROUPS} fields, {ROWS} rows"
    stored = whole_form_params()
    params = Munch.fromDict(stored)
    ratio(f"{label}: definition", lambda: form._generate_entity_type())
    ratio(f"{label}: evaluation", lambda: form._generate(params, **CONTEXT))
    ratio(f"{label}: _serialize_params", lambda: forms._serialize_params(params), lambda: json.dumps(stored))
    types, text = parameter_types(form._generate_entity_type()), json.dumps(stored)
    ratio(f"{label}: _deserialize_params", lambda: forms._deserialize_params(types, stored), lambda: json.loads(text),
          "json.loads")

    # Up to two checks on the stack for each level.
    sys.setrecursionlimit(max(sys.getrecursionlimit(), 2 * 10 * NESTING + 1000))
    for nesting, wrap in NESTINGS.items():
        timing.growth(f"definition check of {nesting} nested {NESTING} deep", timing.reading_seconds(
            nested_default(wrap), Parametrization._validate_field_types, REPEATS), NESTING, "deep", label_width=58)

    print(f"import hadrel.parametrization, own share: {own_import_ms():.1f} ms")


if __name__ == "__main__":
    main()
