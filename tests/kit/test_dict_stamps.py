"""The stamps by which the indexes of the integrations know a dict unchanged: from 3.12 on they
come from a dict watcher, of which an interpreter has only a few for every library it loads."""
import sys

import pytest
from hadrel_test_child_process import printed_in_child

pytestmark = pytest.mark.skipif(sys.version_info < (3, 12), reason="dict watchers came with 3.12")

WATCHERS = """
import ctypes
import hadrel.external.axisvm as axisvm
import hadrel.external.scia.scia as scia

WATCH = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_int, ctypes.py_object, ctypes.py_object, ctypes.py_object)
unused = WATCH(lambda *event: 0)
add_watcher, clear_watcher = ctypes.pythonapi.PyDict_AddWatcher, ctypes.pythonapi.PyDict_ClearWatcher
add_watcher.argtypes, add_watcher.restype = [WATCH], ctypes.c_int
clear_watcher.argtypes, clear_watcher.restype = [ctypes.c_int], ctypes.c_int

def take_every_watcher():
    taken = []
    while True:
        try:
            taken.append(add_watcher(unused))
        except (RuntimeError, ValueError):  # a full table: the error's type changed with 3.15
            return taken

def free_watchers():
    taken = take_every_watcher()
    for watcher in taken:
        clear_watcher(watcher)
    return len(taken)

def axisvm_supports():
    model = axisvm.Model()
    material = model.materials.add_from_catalog("C30/37", axisvm.Material.DesignCode.EURO_CODE)
    section = model.cross_sections.create_rectangular(0.3, 0.5)
    nodes = [model.nodes.create(x, 0, 0) for x in range(3)]
    for start, end in zip(nodes, nodes[1:]):
        model.lines.define_as_beam(model.lines.create(start, end), material, section)
    made = [model.node_supports.create_relative_to_member(nodes[end]).id for end in (0, 2)]
    try:
        model.node_supports.create_relative_to_member(nodes[1])
    except Exception as error:
        made.append(str(error))
    del model.lines._members[1]
    made.append(model.node_supports.create_relative_to_member(nodes[1]).id)
    return made

def scia_refusals():
    model = scia.Model()
    section = model.create_rectangular_cross_section("R", scia.Material(1, "C30/37"), 0.3, 0.5)
    node, layer, stranger = model.create_node("n", 0, 0, 0), model.create_layer("L"), scia.Layer(9, "S")
    answers = []
    for layer_given in (stranger, stranger, layer):
        try:
            answers.append(model.create_beam(node, node, section, layer=layer_given).name)
        except ValueError as error:
            answers.append(str(error))
    return answers
"""


ANSWERS = str((
    [1, 2, "cannot create a nodal support on a node that is part of 2 or more members", 3],
    ["Layer not defined in current model", "Layer not defined in current model", "B1"],
))


def test_the_package_takes_one_dict_watcher_however_many_indexes_it_keeps():
    printed = printed_in_child(WATCHERS + """
free = free_watchers()
answers = [(axisvm_supports(), scia_refusals()) for _ in range(3)]
print(free - free_watchers(), answers[-1] == answers[0])
print(answers[-1])
""")
    assert printed.splitlines() == ["1 True", ANSWERS]


def test_the_indexes_answer_alike_when_other_libraries_took_every_watcher():
    printed = printed_in_child(WATCHERS + """
taken = take_every_watcher()
print((axisvm_supports(), scia_refusals()))
""")
    assert printed.splitlines() == [ANSWERS]
