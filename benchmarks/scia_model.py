"""A large SCIA model: creating it, and sending its document to the template job.

Run: python benchmarks/scia_model.py
- Creation: 100,000 nodes, 100,000 beams and 50,000 point loads on nodes, each
  beam and load checked against the model's nodes, cross-sections and load cases;
  the time per object of the whole model against that of a model of a tenth the
  size, which stays near 1 while reference checks do not grow with the model.
- Refusals: 100 beams refused (an end node of another model) on a model of 2,000
  nodes against one of 200,000 nodes, which stays near 1 while a refusal of an
  unchanged store walks nothing.
- Document: generate_xml_input up to the request (the model's JSON text, gzip and
  base64; the platform call answers at once) against json.dumps + gzip.compress of
  the same document.
Prints figures only; it never fails.
"""
import base64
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


def refusals_seconds(nodes):
    """The best time of 100 beams refused on a model of `nodes` nodes."""
    model = scia.Model()
    section = model.create_rectangular_cross_section("R", scia.Material(1, "C30/37"), 0.3, 0.5)
    made = [model.create_node(f"n{i}", float(i), 0.0, 0.0) for i in range(nodes)]
    foreign = scia.Model().create_node("n", 0.0, 0.0, 0.0)

    def refuse():
        for _ in range(100):
            try:
                model.create_beam(made[0], foreign, section)
            except ValueError:
                pass

    return timing.best(refuse, REPEATS)[0]


def refusals():
    small, large = refusals_seconds(2_000), refusals_seconds(200_000)
    print(f"{'100 refused beams, 2,000 nodes':<48} {small * 1e3:8.2f} ms   200,000 nodes {large * 1e3:8.2f} ms   "
          f"ratio {large / small:6.2f}")


def document(model):
    empty = base64.b64encode(gzip.compress(b"")).decode()
    scia._post_on_addon_endpoint = lambda path, body, timeout: {"input_file": empty, "def_file": empty}
    plain = model._serialize()

    def baseline():
        gzip.compress(json.dumps(plain).encode())

    timing.ratio("document: JSON, gzip and base64", model.generate_xml_input, REPEATS, baseline,
                 "json.dumps + gzip.compress")


if __name__ == "__main__":
    refusals()
    document(creation())
