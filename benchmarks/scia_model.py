"""A large SCIA model: creating it, and sending its document to the template job.

Run: python benchmarks/scia_model.py
- Creation: 100,000 nodes, 100,000 beams and 50,000 point loads on nodes, each
  beam and load checked against the model's nodes, cross-sections and load cases;
  the time per object of the whole model against that of a model of a tenth the
  size, which stays near 1 while reference checks do not grow with the model.
- Look-ups, after another model was dropped: beams refused (an end node of another
  model) and beams made, the time per beam on a model of 200,000 nodes against
  one of 20,000, which stays near 1 while neither walks the nodes.
- Document: generate_xml_input up to the request (the model's JSON text, gzip and
  base64; the platform call answers at once) against json.dumps + gzip.compress of
  the same document.
Prints figures only; it never fails.
"""
import base64
import gc
import gzip
import json

import hadrel.external.scia.scia as scia

import timing

NODES = 100_000
REPEATS = 3


def build(nodes):
    model = scia.Model()
    material = scia.Material(1, "C30/37")
    section = model.create_rectangular_cross_section("R", material, 0.3, 0.5)
    made = [model.create_node(f"n{i}", float(i), 0.0, 0.0) for i in range(nodes)]
    for i in range(nodes):
        model.create_beam(made[i], made[(i + 1) % nodes], section)
    group = model.create_load_group("LG", scia.LoadGroup.LoadOption.PERMANENT)
    case = model.create_permanent_load_case("LC", "", group, scia.LoadCase.PermanentLoadType.STANDARD)
    for node in made[::2]:
        model.create_point_load_node(node, case, -1000.0)
    return model


def creation():
    small_seconds, _ = timing.best(lambda: build(NODES // 10), REPEATS)
    seconds, model = timing.best(lambda: build(NODES), REPEATS)
    per_object = seconds / (2.5 * NODES) * 1e6
    growth = (seconds / NODES) / (small_seconds / (NODES // 10))
    print(f"{'create 100k nodes, 100k beams and 50k loads':<48} {seconds * 1e3:8.1f} ms   "
          f"{per_object:.2f} us per object   per-object time against a tenth the model {growth:5.2f}")
    return model


LOOK_UPS = 1_000


def look_ups_seconds(refused):
    """For timing.per_call: at a number of nodes, the best time of LOOK_UPS beams on a model of
    that many nodes, each refused (an end node of another model) or made, once another model
    that indexed its stores has been dropped."""
    def seconds_at(nodes):
        model = scia.Model()
        section = model.create_rectangular_cross_section("R", scia.Material(1, "C30/37"), 0.3, 0.5)
        made = [model.create_node(f"n{i}", float(i), 0.0, 0.0) for i in range(nodes)]
        model.create_beam(made[0], made[-1], section)
        other = scia.Model()
        other.create_beam(other.create_node("a", 0.0, 0.0, 0.0), other.create_node("b", 1.0, 0.0, 0.0),
                          other.create_rectangular_cross_section("R", scia.Material(1, "C30/37"), 0.3, 0.5))
        end = other.nodes[0] if refused else made[-1]
        del other
        gc.collect()

        def look_up():
            for _ in range(LOOK_UPS):
                try:
                    model.create_beam(made[0], end, section)
                except ValueError:
                    pass

        return timing.best(look_up, REPEATS)[0]
    return seconds_at


def look_ups():
    timing.per_call("beams refused, 20,000 nodes", look_ups_seconds(True), 20_000, "nodes", LOOK_UPS, 48)
    timing.per_call("beams made, 20,000 nodes", look_ups_seconds(False), 20_000, "nodes", LOOK_UPS, 48)


def document(model):
    empty = base64.b64encode(gzip.compress(b"")).decode()
    scia._post_on_addon_endpoint = lambda path, body, timeout: {"input_file": empty, "def_file": empty}
    plain = model._serialize()

    def baseline():
        gzip.compress(json.dumps(plain).encode())

    timing.ratio("document: JSON, gzip and base64", model.generate_xml_input, REPEATS, baseline,
                 "json.dumps + gzip.compress")


if __name__ == "__main__":
    look_ups()
    document(creation())
