"""A process that used the module exits with status 0: what the module keeps for
the process never releases a Python object after the interpreter has finalized.

Each case runs in a new interpreter, since the fault shows only at its exit
(under pytest-xdist a worker that dies at exit does not fail the run)."""
import pytest

from hadrel_test_child_process import printed_in_child

# Every kind of app callback that can fail during an evaluation: each failure
# is recorded under the form's source tag.
FAILING_CALLBACKS = """
from munch import Munch
from hadrel.parametrization import DynamicArray, NumberField, OptionField, Parametrization, TextField

def fails(params, **kwargs):
    raise ValueError("app callback failed")

class Form(Parametrization):
    text = TextField("Text", visible=fails)
    number = NumberField("Number", min=fails)
    option = OptionField("Option", options=fails)
    rows = DynamicArray("Rows", min=fails)
    rows.x = NumberField("X")

exceptions = Form()._generate(Munch(), 1, "x", 1)[1]
print(sorted({(entry["source"], entry["parametrization_path"]) for entry in exceptions}))
"""

# Stored values read back as Munch objects, nested mappings included.
NESTED_PARAMS_READ_BACK = """
import hadrel.parametrization as form

params = form._deserialize_params(None, {"a": {"b": [{"c": 1}]}})
print(type(params.a).__name__, params.a.b[0].c)
"""


@pytest.mark.parametrize("code, expected", [
    (FAILING_CALLBACKS,
     "[('parametrization', 'number'), ('parametrization', 'option'), ('parametrization', 'rows'), "
     "('parametrization', 'text')]\n"),
    (NESTED_PARAMS_READ_BACK, "Munch 1\n"),
], ids=["failing callbacks", "nested params read back"])
def test_process_exits_cleanly(code, expected):
    assert printed_in_child(code) == expected
