"""The merge of adjacent layers and the thin-layer filter of a 5,000-layer soil layout
against straightforward pure-Python versions of the same operations.

Run: python benchmarks/soil_layout.py
Each figure is the time of the pure-Python version (the best of several runs) divided by
the time of hadrel's, both on equal fresh layouts made in this run: how many times faster
hadrel is. The pure-Python versions work on plain Python soil and layer classes that
behave as hadrel's do (equality by name, munch properties). It first checks that both
versions leave the same layers, then prints figures only.
"""
import random
import time

from munch import munchify

from hadrel.core import Color
from hadrel.geo import Soil, SoilLayer, SoilLayout

LAYERS = 5_000
REPEATS = 15
MIN_LAYER_THICKNESS = 0.5
SOILS = [("Sand", Color(239, 255, 12)), ("Clay", Color(125, 180, 116)), ("Peat", Color(166, 42, 42)),
         ("Loam", Color(125, 150, 116))]


# ---- the pure-Python versions ---------------------------------------------------------------


class PySoil:
    def __init__(self, name, color, properties=None):
        self.name, self._color, self.properties = name, color, munchify(properties or {})

    def __eq__(self, other):
        return self.name == other.name


class PyLayer:
    def __init__(self, soil, top_of_layer, bottom_of_layer, properties=None):
        self.soil, self.top_of_layer, self.bottom_of_layer = soil, top_of_layer, bottom_of_layer
        self.properties = munchify(properties if properties is not None else {})

    @property
    def thickness(self):
        return abs(self.top_of_layer - self.bottom_of_layer)


def python_merge(layers):
    i = 0
    while i < len(layers) - 1:
        upper, lower = layers[i], layers[i + 1]
        if upper.soil != lower.soil:
            i += 1
            continue
        if upper.properties is not None:
            if set(upper.properties) != set(lower.properties):
                raise AttributeError("Cannot merge layers: layers do not share all properties.")
            t1, t2 = upper.thickness, lower.thickness
            merged = {}
            for key, x in upper.properties.items():
                y = lower.properties[key]
                if isinstance(x, (bool, str)):
                    if x != y:
                        raise ValueError(f"Cannot merge layers: values for property '{key}' do not match")
                    merged[key] = x
                elif isinstance(x, (int, float)):
                    merged[key] = (t1 * x + t2 * y) / (t1 + t2)
                else:
                    raise NotImplementedError(f"Cannot merge layers: values of property '{key}'")
            upper.properties.update(merged)
        upper.bottom_of_layer = lower.bottom_of_layer
        del layers[i + 1]


def python_block_record(block, layers, minimum, replacements):
    start = layers.index(block[0])
    record = {"start_index": start, "end_index": layers.index(block[-1]) + 1}
    if abs(block[0].top_of_layer - block[-1].bottom_of_layer) >= minimum:
        soils = []
        for layer in block:
            if layer.soil not in soils:
                soils.append(layer.soil)
        totals = {soil.name: 0.0 for soil in soils}
        for layer in block:
            totals[layer.soil.name] += layer.thickness
        dominant_name = None
        for name, total in totals.items():
            if dominant_name is None or total > totals[dominant_name]:
                dominant_name = name
        dominant = next(soil for soil in soils if soil.name == dominant_name)
        thickest = None
        for layer in block:
            if layer.soil == dominant and (thickest is None or layer.thickness > thickest.thickness):
                thickest = layer
        record["new_layer"] = PyLayer(dominant, block[0].top_of_layer, block[-1].bottom_of_layer, thickest.properties)
    elif start == 0:
        below = layers[record["end_index"]]
        record["new_layer"] = PyLayer(below.soil, block[0].top_of_layer, below.bottom_of_layer, below.properties)
        record["end_index"] += 1
    elif replacements and replacements[-1]["end_index"] == start:
        previous = replacements.pop()
        stretched = previous["new_layer"]
        record["start_index"] = previous["start_index"]
        record["new_layer"] = PyLayer(stretched.soil, stretched.top_of_layer, block[-1].bottom_of_layer,
                                      stretched.properties)
    else:
        above = layers[start - 1]
        record["new_layer"] = PyLayer(above.soil, above.top_of_layer, block[-1].bottom_of_layer, above.properties)
        record["start_index"] = max(start - 1, 0)
    return record


def python_filter(layers, minimum):
    replacements, block = [], []
    for layer in layers:
        if block and abs(block[0].top_of_layer - block[-1].bottom_of_layer) >= minimum:
            replacements.append(python_block_record(block, layers, minimum, replacements))
            block = []
        if layer.thickness < minimum:
            block.append(layer)
        elif block:
            replacements.append(python_block_record(block, layers, minimum, replacements))
            block = []
    if block:
        replacements.append(python_block_record(block, layers, minimum, replacements))
    for record in reversed(replacements):
        del layers[record["start_index"]:record["end_index"]]
        layers.insert(record["start_index"], record["new_layer"])


# ---- layouts ------------------------------------------------------------------------------


def profile():
    """A classified sounding's layers: runs of one soil, many of them thin."""
    generator = random.Random(20)
    level, layers = 0.0, []
    while len(layers) < LAYERS:
        name = generator.randrange(len(SOILS))
        for _ in range(generator.choice([1, 1, 2, 3])):
            thickness = generator.choice([0.05, 0.1, 0.2, 0.3, 0.8, 1.5])
            properties = {"gamma_dry": 14 + generator.random() * 6, "phi": 20.0 + name * 5, "drained": name != 1}
            layers.append((name, level, level - thickness, properties))
            level -= thickness
    return layers[:LAYERS]


def hadrel_layout(layers):
    soils = [Soil(name, color) for name, color in SOILS]
    return SoilLayout([SoilLayer(soils[soil], top, bottom, properties) for soil, top, bottom, properties in layers])


def python_layers(layers):
    soils = [PySoil(name, color) for name, color in SOILS]
    return [PyLayer(soils[soil], top, bottom, properties) for soil, top, bottom, properties in layers]


def best(make, run):
    """Seconds of the fastest of REPEATS runs, each on a fresh input from make()."""
    fastest = float("inf")
    for _ in range(REPEATS):
        given = make()
        start = time.perf_counter()
        run(given)
        fastest = min(fastest, time.perf_counter() - start)
    return fastest


def compare(label, hadrel_run, python_run):
    layers = profile()
    ours = best(lambda: hadrel_layout(layers), hadrel_run)
    theirs = best(lambda: python_layers(layers), python_run)
    print(f"{label:<44} hadrel {ours * 1e3:7.2f} ms   pure Python {theirs * 1e3:7.2f} ms   "
          f"faster {theirs / ours:5.1f}x")


def same_results():
    """Both versions give the same layers, so the figures compare the same work."""
    layers = profile()
    for hadrel_run, python_run in [(lambda made: made._merge_adjacent_same_soil_layers(), python_merge),
                                   (lambda made: made.filter_layers_on_thickness(MIN_LAYER_THICKNESS),
                                    lambda made: python_filter(made, MIN_LAYER_THICKNESS))]:
        ours, theirs = hadrel_layout(layers), python_layers(layers)
        hadrel_run(ours)
        python_run(theirs)
        assert [(layer.soil.name, layer.top_of_layer, layer.bottom_of_layer, dict(layer.properties))
                for layer in ours.layers] == [
            (layer.soil.name, layer.top_of_layer, layer.bottom_of_layer, dict(layer.properties)) for layer in theirs]


if __name__ == "__main__":
    same_results()
    compare(f"merge of adjacent layers, {LAYERS:,} layers", lambda made: made._merge_adjacent_same_soil_layers(),
            python_merge)
    compare(f"thin-layer filter < {MIN_LAYER_THICKNESS} m, {LAYERS:,} layers",
            lambda made: made.filter_layers_on_thickness(MIN_LAYER_THICKNESS),
            lambda made: python_filter(made, MIN_LAYER_THICKNESS))
