"""A large AxisVM model: unnamed cross-sections and load cases, one nodal support per
beam, and nodal supports tried on a continuous beam, at 1,000 and at 10,000 objects.

Run: python benchmarks/axisvm_model.py
- Names: N cross-sections and N load cases made without a name, each given the text
  of its number once that is known to be unused among the names held.
- Nodal supports: N separate beams, then a nodal support at the end of each, which
  finds the one beam member that ends at its node.
Each of those lines sets the time at 10 N against that at N.
- Look-ups on a continuous beam of N members, after another model was dropped:
  supports refused at nodes of no member, supports refused at inner nodes (each
  ends two members), and supports made at the beam's two ends; each line sets the
  time per call at 10 N members against that at N.
Prints figures only; it never fails.
"""
import gc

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


def continuous_beam(members):
    """A model of a continuous beam of `members` members, and its nodes."""
    model = Model()
    material = model.materials.create_concrete_eurocode(e_x=3.3e7, nu_x=0.2, rho=2500.0, f_ck=3e4, gamma_c=1.5,
                                                        alpha_cc=1.0)
    section = model.cross_sections.create_rectangular(0.3, 0.5)
    nodes = [model.nodes.create(i, 0.0, 0.0) for i in range(members + 1)]
    for start, end in zip(nodes, nodes[1:]):
        model.lines.define_as_beam(model.lines.create(start, end), material, section)
    return model, nodes


def look_ups_seconds(tried):
    """For timing.per_call: at a number of members, the best time of LOOK_UPS nodal supports
    tried on a continuous beam of that many members, at the nodes that `tried(model, nodes)`
    gives, once another model whose members' index was current has been dropped."""
    def seconds_at(members):
        model, nodes = continuous_beam(members)
        model.node_supports.create_relative_to_member(nodes[0])
        other, other_nodes = continuous_beam(3)
        other.node_supports.create_relative_to_member(other_nodes[0])
        del other, other_nodes
        gc.collect()
        chosen = tried(model, nodes)
        create = model.node_supports.create_relative_to_member

        def try_each():
            for node in chosen:
                try:
                    create(node)
                except Exception:
                    pass

        return timing.best(try_each, REPEATS)[0]
    return seconds_at


LOOK_UPS = 1_000
LOOK_UPS_TRIED = {
    "refused, node of no member": lambda model, nodes: [model.nodes.create(i, 1.0, 0.0) for i in range(LOOK_UPS)],
    "refused, node of two members": lambda model, nodes: (nodes[1:-1] * 2)[:LOOK_UPS],
    "made, node of one member": lambda model, nodes: [nodes[0], nodes[-1]] * (LOOK_UPS // 2),
}


if __name__ == "__main__":
    timing.growth(f"unnamed sections and cases, {OBJECTS}",
                  lambda objects: timing.best(lambda: names(objects), REPEATS)[0], OBJECTS, "objects", label_width=48)
    timing.growth(f"nodal supports, {OBJECTS} beams", supports_seconds, OBJECTS, "objects", label_width=48)
    for label, tried in LOOK_UPS_TRIED.items():
        timing.per_call(f"{label}, {OBJECTS} members", look_ups_seconds(tried), OBJECTS, "members", LOOK_UPS,
                        label_width=48)
