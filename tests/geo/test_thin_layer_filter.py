import json
import sys

import pytest
import hadrel_test_child_process as child_process

import hadrel.geo
from hadrel.geo import SoilLayer, SoilLayout, _get_replacement_dict_from_soil_layer_block

from hadrel_test_geo import layout, levels, soil


def props(name, top, bottom):
    """Layers whose properties tell them apart: where a new layer took its properties from."""
    return (name, top, bottom, {"from": f"{name} {top}", "gamma": float(-bottom)})


@pytest.mark.parametrize("minimum, layers, filtered, origins", [
    pytest.param(1.0, [props("Sand", 0, -3), props("Clay", -3, -3.5), props("Peat", -3.5, -3.75),
                       props("Sand", -3.75, -6)],
                 [("Sand", 0, -3.75), ("Sand", -3.75, -6)], ["Sand 0", "Sand -3.75"], id="short block below a layer"),
    pytest.param(1.0, [props("Clay", 0, -0.5), props("Sand", -0.5, -4)],
                 [("Sand", 0, -4)], ["Sand -0.5"], id="short block at the top"),
    pytest.param(1.0, [props("Sand", 0, -3), props("Clay", -3, -3.5), props("Peat", -3.5, -3.75),
                       props("Clay", -3.75, -4), props("Peat", -4, -4.25), props("Sand", -4.25, -8)],
                 [("Sand", 0, -3), ("Clay", -3, -4.25), ("Sand", -4.25, -8)], ["Sand 0", "Clay -3", "Sand -4.25"],
                 id="long block then a short one extending it"),
    pytest.param(1.0, [props("Clay", 0, -0.5), props("Sand", -0.5, -4), props("Peat", -4, -4.25),
                       props("Sand", -4.25, -8)],
                 [("Sand", 0, -4.25), ("Sand", -4.25, -8)], ["Sand -0.5", "Sand -4.25"],
                 id="top block then a block extending its record"),
    pytest.param(0.75, [props("Sand", 0, -3), props("Clay", -3, -3.5), props("Peat", -3.5, -4), props("Sand", -4, -8)],
                 [("Sand", 0, -3), ("Clay", -3, -4), ("Sand", -4, -8)], ["Sand 0", "Clay -3", "Sand -4"],
                 id="equal totals: the first soil from the top"),
    pytest.param(1.0, [props("Sand", 0, -3), props("Clay", -3, -3.5), props("Peat", -3.5, -3.75),
                       props("Clay", -3.75, -4.25), props("Sand", -4.25, -8)],
                 [("Sand", 0, -3), ("Clay", -3, -4.25), ("Sand", -4.25, -8)], ["Sand 0", "Clay -3", "Sand -4.25"],
                 id="equal thicknesses of the dominant soil: the upper layer"),
    pytest.param(1.0, [props("Sand", 0, -5), props("Clay", -5, -5.5)],
                 [("Sand", 0, -5.5)], ["Sand 0"], id="short block at the bottom"),
    pytest.param(1.0, [props("Sand", 0, -1), props("Clay", -1, -2)],
                 [("Sand", 0, -1), ("Clay", -1, -2)], ["Sand 0", "Clay -1"], id="a layer as thick as the minimum"),
    pytest.param(0, [props("Sand", 0, -0.1), props("Clay", -0.1, -0.2)],
                 [("Sand", 0, -0.1), ("Clay", -0.1, -0.2)], ["Sand 0", "Clay -0.1"], id="minimum 0"),
    pytest.param(1.0, [props("Clay", 0, -0.5)], [("Clay", 0, -0.5)], ["Clay 0"], id="a single thin layer stays"),
    pytest.param(1.0, [props("Clay", 0, -0.25), props("Peat", -0.25, -0.5), props("Clay", -0.5, -0.75)],
                 [("Clay", 0, -0.25), ("Peat", -0.25, -0.5), ("Clay", -0.5, -0.75)], ["Clay 0", "Peat -0.25", "Clay -0.5"],
                 id="a layout of only thin layers shorter than the minimum stays"),
    pytest.param(1.0, [props("Clay", 0, -0.5), props("Peat", -0.5, -1.25), props("Clay", -1.25, -1.5)],
                 [("Peat", 0, -1.5)], ["Peat -0.5"], id="only thin layers: a long block, then a short one extending it"),
    pytest.param(1.0, [], [], [], id="empty"),
])
def test_filter(minimum, layers, filtered, origins):
    made = layout(*layers)
    listed, kept = made.layers, {id(layer) for layer in made.layers}
    assert made.filter_layers_on_thickness(minimum) is made and made.layers is listed
    assert levels(made) == filtered
    assert [layer.properties["from"] for layer in made.layers] == origins
    for layer, (name, top, bottom) in zip(made.layers, filtered):
        if id(layer) in kept:  # a layer outside every replacement is unchanged
            assert layer.properties.gamma == -bottom


def test_new_layers_share_the_soil_and_copy_the_properties():
    made = layout(props("Sand", 0, -3), props("Clay", -3, -3.5), props("Sand", -3.5, -6))
    sand, last = made.layers[0], made.layers[2]
    made.filter_layers_on_thickness(1.0)
    new = made.layers[0]
    assert new is not sand and new.soil is sand.soil and new.properties == sand.properties
    assert new.properties is not sand.properties and made.layers[1] is last


@pytest.mark.parametrize("merge, merged", [(True, True), (1, False), ("yes", False), (False, False)])
def test_merge_only_when_asked_with_true(merge, merged):
    made = layout(("Sand", 0, -3, {"gamma": 3.0}), ("Clay", -3, -3.5, {"gamma": 9.0}),
                  ("Peat", -3.5, -3.75, {"gamma": 9.0}), ("Sand", -3.75, -6, {"gamma": 6.0}))
    made.filter_layers_on_thickness(1.0, merge_adjacent_same_soil_layers=merge)
    if merged:
        assert levels(made) == [("Sand", 0, -6)]
        assert made.layers[0].properties.gamma == (3.75 * 3.0 + 2.25 * 6.0) / 6
    else:
        assert made.number_of_layers == 2


@pytest.mark.parametrize("minimum, layers, error, message", [
    (None, [], TypeError, "'min_layer_thickness' must be a real number, not NoneType"),
    ("1", [props("Sand", 0, -3)], TypeError, "'<' not supported"),
])
def test_filter_refuses(minimum, layers, error, message):
    made = layout(*layers)
    with pytest.raises(error, match=message):
        made.filter_layers_on_thickness(minimum)
    assert made.number_of_layers == len(layers)


def test_block_function_direct():
    made = layout(props("Sand", 0, -3), props("Clay", -3, -3.5), props("Peat", -3.5, -3.75), props("Sand", -3.75, -6))
    layers = made.layers
    earlier = {"start_index": 0, "end_index": 1, "new_layer": layers[0]}
    so_far = [earlier]
    record = _get_replacement_dict_from_soil_layer_block(layers[1:3], layers, 1.0, so_far)
    assert list(record) == ["start_index", "end_index", "new_layer"]
    assert (record["start_index"], record["end_index"], record["new_layer"].bottom_of_layer) == (0, 3, -3.75)
    assert so_far == [] and made.number_of_layers == 4
    with pytest.raises(IndexError):
        _get_replacement_dict_from_soil_layer_block(layers, layers, 100.0, [])


@pytest.mark.parametrize("start, end, extends", [
    (0, 2, True), (-5, 2, True), (10**30, 2, True), ("moved", 2, True), (0, 2.0, True),
    (0, "2", False), (0, -2, False), (0, 10**30, False),
])
def test_block_function_compares_and_keeps_the_last_records_indexes_as_given(start, end, extends):
    """The last record may come from a rebound block function: its indexes are compared as Python
    compares them (block start == its end) and its start is kept as it is."""
    layers = layout(props("Sand", 0, -3), props("Sand", -3, -6), props("Peat", -6, -6.25),
                    props("Sand", -6.25, -9)).layers
    last = {"start_index": start, "end_index": end, "new_layer": SoilLayer(soil("Clay"), 0, -6, {"from": "last"})}
    so_far = [last]
    record = _get_replacement_dict_from_soil_layer_block(layers[2:3], layers, 1.0, so_far)
    new = record["new_layer"]
    made = (new.soil.name, new.top_of_layer, new.bottom_of_layer, new.properties["from"])
    if extends:
        assert record["start_index"] is start and record["end_index"] == 3 and so_far == []
        assert made == ("Clay", 0, -6.25, "last")
    else:
        assert (record["start_index"], record["end_index"]) == (1, 3) and so_far == [last]
        assert made == ("Sand", -3, -6.25, "Sand -3")


@pytest.mark.parametrize("layers, first, last, expected", [
    pytest.param([props("Clay", 0, -0.5), props("Sand", -0.5, -4)], 0, 1, (0, 2, "Sand", 0, -4),
                 id="block at the top"),
    pytest.param([props("Sand", 0, -3), props("Clay", -3, -3.5), props("Peat", -3.5, -4), props("Sand", -4, -8)],
                 1, 3, (1, 3, "Clay", -3, -4), id="block as long as the minimum"),
])
def test_block_function_reads_no_last_record_it_cannot_extend(layers, first, last, expected):
    layers = layout(*layers).layers
    so_far = [{"start_index": "moved"}]
    record = _get_replacement_dict_from_soil_layer_block(layers[first:last], layers, 1.0, so_far)
    new = record["new_layer"]
    assert (record["start_index"], record["end_index"], new.soil.name, new.top_of_layer,
            new.bottom_of_layer) == expected
    assert so_far == [{"start_index": "moved"}]


def test_filter_calls_a_rebound_block_function(monkeypatch):
    calls = []

    def recording(block, layers, min_layer_thickness, replacements_so_far):
        calls.append(([layer.soil.name for layer in block], min_layer_thickness, len(replacements_so_far)))
        return _get_replacement_dict_from_soil_layer_block(block, layers, min_layer_thickness, replacements_so_far)

    monkeypatch.setattr(hadrel.geo, "_get_replacement_dict_from_soil_layer_block", recording)
    made = layout(props("Sand", 0, -3), props("Clay", -3, -3.5), props("Peat", -3.5, -4), props("Clay", -4, -4.25),
                  props("Sand", -4.25, -8))
    made.filter_layers_on_thickness(1.0)
    assert calls == [(["Clay", "Peat"], 1.0, 0), (["Clay"], 1.0, 1)]
    assert levels(made) == [("Sand", 0, -3), ("Clay", -3, -4.25), ("Sand", -4.25, -8)]


def test_subclass_layouts_filter_and_merge_with_their_own_merge():
    merged = []

    class Mine(SoilLayout):
        def _merge_adjacent_same_soil_layers(self):
            merged.append(self.number_of_layers)

    Mine(layout(props("Sand", 0, -3), props("Clay", -3, -3.5)).layers).filter_layers_on_thickness(1.0, True)
    assert merged == [1]


def test_a_layer_class_whose_thickness_look_up_empties_the_layout():
    """Reading a layer of a new class looks its thickness up on the class, which may run app
    code; the filter works on the layers it read."""
    class ClearsTheLayout:
        def __get__(self, layer, cls):
            if layer is None:
                made.layers.clear()
                return self
            return layer.top_of_layer - layer.bottom_of_layer

    class Clearing(SoilLayer):
        thickness = ClearsTheLayout()

    sand, clay = soil("Sand"), soil("Clay")
    made = SoilLayout([Clearing(sand, 0, -3), SoilLayer(clay, -3, -3.5, {"n": float("1.5")}),
                       SoilLayer(sand, -3.5, -6, {"n": float("2.5")})])
    made.filter_layers_on_thickness(1.0)
    assert levels(made) == [("Sand", 0, -3.5), ("Sand", -3.5, -6)]
    assert made.layers[1].properties == {"n": 2.5}


# A rebound block function that hands back its records with other indexes, and what the
# filter then does, run in a child process: a past-the-end read there would kill the worker.
THREE = [("Sand", 0, -3), ("Clay", -3, -3.5), ("Sand", -3.5, -6)]  # one record: 0 to 2
FIVE = THREE + [("Peat", -6, -6.25), ("Sand", -6.25, -9)]  # two records: 0 to 2, 2 to 4
REINDEXED = {  # name: (layers, per call the (start_index, end_index) returned, or None as made)
    "as made": (THREE, [None]),
    "start at the end": (THREE, [(3, 3)]),
    "start past the end": (THREE, [(4, 5)]),
    "start far past the end": (THREE, [(1000, 1001)]),
    "end past the end": (THREE, [(0, 1000)]),
    "negative start": (THREE, [(-2, 5)]),
    "negative start and end": (THREE, [(-1, -1)]),
    "negative end": (THREE, [(0, -1)]),
    "start after end": (THREE, [(2, 1)]),
    "huge start": (THREE, [(10**30, 10**30)]),
    "huge negative start": (THREE, [(-10**30, 2)]),
    "float start": (THREE, [(1.5, 2)]),
    "text start": (THREE, [("1", 2)]),
    "none": (THREE, [(None, None)]),
    "records out of order": (FIVE, [(4, 5), (0, 2)]),
    "overlapping records": (FIVE, [(1, 2), (0, 3)]),
    "records past the end and negative": (FIVE, [(7, 9), (-4, 10)]),
    "a record extended after its start moved": (FIVE, [(-4, 3), None]),
}
REINDEXING = """
import json
import hadrel.geo
from hadrel.core import Color
from hadrel.geo import Soil, SoilLayer, SoilLayout

made_by_the_sdk = hadrel.geo._get_replacement_dict_from_soil_layer_block

def levels(layers):
    return [[layer.soil.name, layer.top_of_layer, layer.bottom_of_layer] for layer in layers]

for name, (layers, indexes) in REINDEXED.items():
    soils = {}
    made = SoilLayout([SoilLayer(soils.setdefault(soil, Soil(soil, Color(0, 0, 0))), top, bottom)
                       for soil, top, bottom in layers])
    calls, kept = iter(indexes), []

    def reindexing(block, layers, min_layer_thickness, replacements_so_far):
        kept[:] = [replacements_so_far]
        record = made_by_the_sdk(block, layers, min_layer_thickness, replacements_so_far)
        reindexed = next(calls)
        if reindexed is not None:
            record["start_index"], record["end_index"] = reindexed
        return record

    hadrel.geo._get_replacement_dict_from_soil_layer_block = reindexing
    outcome = {}
    try:
        made.filter_layers_on_thickness(1.0)
    except Exception as error:
        outcome["error"] = [type(error).__name__, str(error)]
    outcome["layers"] = levels(made.layers)
    outcome["records"] = [[r["start_index"], r["end_index"], levels([r["new_layer"]])[0]] for r in kept[0]]
    print(json.dumps([name, outcome]), flush=True)
"""


@pytest.fixture(scope="module")
def reindexed():
    """The outcome of each case as far as the child got, and how the child ended."""
    code = f"REINDEXED = {REINDEXED!r}\n" + REINDEXING
    run = child_process.run([sys.executable, "-c", code], capture_output=True, text=True)
    return dict(json.loads(line) for line in run.stdout.splitlines()), f"exit {run.returncode}: {run.stderr[-2000:]}"


def as_a_list_does(layers, records):
    """The records applied to a plain list, from the last to the first."""
    layers = list(layers)
    for start, end, new_layer in reversed(records):
        del layers[start:end]
        layers.insert(start, new_layer)
    return layers


@pytest.mark.xdist_group("thin layers of a rebound block function")  # on one worker, which computes them once
@pytest.mark.parametrize("name", REINDEXED)
def test_records_of_a_rebound_block_function_apply_as_on_a_list(reindexed, name):
    outcomes, ending = reindexed
    assert name in outcomes, ending
    outcome = outcomes[name]
    layers = [list(layer) for layer in REINDEXED[name][0]]
    try:
        expected = as_a_list_does(layers, outcome["records"])
    except Exception as error:
        assert outcome.get("error") == [type(error).__name__, str(error)]
        assert outcome["layers"] == layers  # the layout is left as it was
    else:
        assert "error" not in outcome and outcome["layers"] == expected


# Equalities that find nothing, and a block function given no block, run in a child process: each
# of these once read past the end of a vector or compared a null soil, and killed the process.
UNEQUAL = """
import json
import hadrel.geo
from hadrel.core import Color
from hadrel.geo import Soil, SoilLayer, SoilLayout


class Name(str):
    def __eq__(self, other):
        return False


class NeverEqual(Soil):
    def __eq__(self, other):
        return False


class FlakyMinimum:
    '''Every layer is thinner than it; whether a span reaches it alternates from one asking to the next.'''
    asked = 0

    def __gt__(self, other):
        return True

    def __le__(self, other):
        FlakyMinimum.asked += 1
        return FlakyMinimum.asked % 2 == 1


def black(name, soil_class=Soil):
    return soil_class(name, Color(0, 0, 0))


def four_layers(soil):
    return SoilLayout([SoilLayer(soil, 0, -0.4), SoilLayer(soil, -0.4, -0.8), SoilLayer(soil, -0.8, -1.2),
                       SoilLayer(soil, -1.2, -5)])


def made_of(*layers):
    return SoilLayout([SoilLayer(soil, top, bottom) for soil, top, bottom in layers])


def empty_block():
    made = four_layers(black("Sand"))
    return made, lambda: hadrel.geo._get_replacement_dict_from_soil_layer_block([], made.layers, 1.0, [])


def filtered(made, minimum=1.0, merge=False):
    return made, lambda: made.filter_layers_on_thickness(minimum, merge)


sand, clay, odd = black("Sand"), black("Clay"), black(float("nan"))
never_sand, never_clay = black("Sand", NeverEqual), black("Clay", NeverEqual)
CASES = {
    "an empty block": empty_block,
    "names that never compare equal": lambda: filtered(four_layers(black(Name("Sand")))),
    "a NaN name": lambda: filtered(four_layers(black(float("nan")))),
    "a soil that never compares equal": lambda: filtered(four_layers(black("Sand", NeverEqual))),
    "a minimum whose span test changes its answer": lambda: filtered(made_of((clay, 0, -0.5)), FlakyMinimum()),
    "a NaN name beside the dominant soil": lambda: filtered(
        made_of((sand, 0, -3), (clay, -3, -3.75), (odd, -3.75, -4), (sand, -4, -8))),
    "never equal soils under a stretched neighbour, merge asked": lambda: filtered(
        made_of((never_sand, 0, -3), (never_clay, -3, -3.5), (never_sand, -3.5, -6)), merge=True),
}

for name, case in CASES.items():
    made, call = case()
    outcome = {}
    try:
        call()
    except Exception as error:
        outcome["error"] = [type(error).__name__, str(error)]
    outcome["layers"] = [[str(layer.soil.name), layer.top_of_layer, layer.bottom_of_layer] for layer in made.layers]
    print(json.dumps([name, outcome]), flush=True)
"""
FOUR_LAYERS = [[0, -0.4], [-0.4, -0.8], [-0.8, -1.2], [-1.2, -5]]
NO_DOMINANT_NAME = ["ValueError", "Cannot filter layers: no soil of the block has a name equal to the dominant name"]


@pytest.fixture(scope="module")
def unequal():
    """The outcome of each case as far as the child got, and how the child ended."""
    run = child_process.run([sys.executable, "-c", UNEQUAL], capture_output=True, text=True)
    return dict(json.loads(line) for line in run.stdout.splitlines()), f"exit {run.returncode}: {run.stderr[-2000:]}"


@pytest.mark.xdist_group("thin layers of unequal names")  # on one worker, which computes them once
@pytest.mark.parametrize("name, error, layers", [
    ("an empty block", ["IndexError", "Cannot filter layers: the block holds no layer"],
     [["Sand", *levels] for levels in FOUR_LAYERS]),
    ("names that never compare equal", NO_DOMINANT_NAME, [["Sand", *levels] for levels in FOUR_LAYERS]),
    ("a NaN name", NO_DOMINANT_NAME, [["nan", *levels] for levels in FOUR_LAYERS]),
    ("a soil that never compares equal",
     ["ValueError", "Cannot filter layers: no layer of the block holds a soil equal to the dominant soil"],
     [["Sand", *levels] for levels in FOUR_LAYERS]),
    ("a minimum whose span test changes its answer", ["IndexError", "list index out of range"], [["Clay", 0, -0.5]]),
    ("a NaN name beside the dominant soil", None, [["Sand", 0, -3], ["Clay", -3, -4], ["Sand", -4, -8]]),
    ("never equal soils under a stretched neighbour, merge asked", None, [["Sand", 0, -3.5], ["Sand", -3.5, -6]]),
])
def test_equalities_that_find_nothing_fail_as_python_errors(unequal, name, error, layers):
    """A failure leaves the layout as it was; where the equalities still give a layout, it is filtered."""
    outcomes, ending = unequal
    assert name in outcomes, ending
    assert outcomes[name].get("error") == error
    assert outcomes[name]["layers"] == layers
