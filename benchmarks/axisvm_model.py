"""A large AxisVM model: unnamed cross-sections and load cases, and one nodal support
per beam, at 1,000 and at 10,000 objects.

Run: python benchmarks/axisvm_model.py
- Names: N cross-sections and N load cases made without a name, each given the text
  of its number once that is known to be unused among the names held.
- Nodal supports: N separate beams, then a nodal support at the end of each, which
  finds the one beam member that ends at its node.
- Refused supports: a continuous beam of N members, then a nodal support tried at
  every node, of which the inner ones are refused (each ends two members).
Each line sets the time at 10 N against that at N. Prints figures only; it never
fails.
"""
from hadrel.external.axisvm import Model

import timing

OBJECTS = 1_000
REPEATS = 3


def names(objects):
    model = Model()
    for _ in range(objects):
        model.cross_sections.create_rectangular(0.3, 0.5)
        model.load_cases.create()


def supports_seconds(objects):
    """The best time of the nodal supports, each run on a new model of `objects` beams."""
    fastest = float("inf")
    for _ in range(REPEATS):
        model = Model()
        material = model.materials.create_concrete_eurocode(e_x=3.3e7, nu_x=0.2, rho=2500.0, f_ck=3e4, gamma_c=1.5,
                                                            alpha_cc=1.0)
        section = model.cross_sections.create_rectangular(0.3, 0.5)
        ends = []
        for i in range(objects):
            start, end = model.nodes.create(i, 0.0, 0.0), model.nodes.create(i, 1.0, 0.0)
            model.lines.define_as_beam(model.lines.create(start, end), material, section)
            ends.append(end)
        create = model.node_supports.create_relative_to_member
        fastest = min(fastest, timing.best(lambda: [create(end, stiffness_z=1e6) for end in ends], 1)[0])
    return fastest


def refused_supports_seconds(members):
    """The best time of trying a nodal support at every node of a continuous beam of `members` members."""
    model = Model()
    material = model.materials.create_concrete_eurocode(e_x=3.3e7, nu_x=0.2, rho=2500.0, f_ck=3e4, gamma_c=1.5,
                                                        alpha_cc=1.0)
    section = model.cross_sections.create_rectangular(0.3, 0.5)
    nodes = [model.nodes.create(i, 0.0, 0.0) for i in range(members + 1)]
    for start, end in zip(nodes, nodes[1:]):
        model.lines.define_as_beam(model.lines.create(start, end), material, section)
    create = model.node_supports.create_relative_to_member

    def try_every_node():
        for node in nodes[1:-1]:
            try:
                create(node)
            except Exception:
                pass

    return timing.best(try_every_node, REPEATS)[0]


if __name__ == "__main__":
    timing.growth(f"unnamed sections and cases, {OBJECTS}",
                  lambda objects: timing.best(lambda: names(objects), REPEATS)[0], OBJECTS, "objects")
    timing.growth(f"nodal supports, {OBJECTS} beams", supports_seconds, OBJECTS, "objects")
    timing.growth(f"refused supports, {OBJECTS} members", refused_supports_seconds, OBJECTS, "members")
