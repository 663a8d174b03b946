"""The model store: its stores, the read-only views and the factory rule that every factory follows."""
import copy
import gc
import random
import time
import warnings
import weakref

import pytest
from hadrel_test_child_process import printed_in_child

import hadrel.external.scia.scia as scia
from hadrel.external.scia.scia import Model

STORES = (
    "layers cross_sections general_cross_section_elements concrete_materials subsoils nonlinear_functions "
    "orthotropy_objects selections nodes beams cross_links arbitrary_profile_spans arbitrary_profiles "
    "hinges_on_beam hinges_on_plane sections_on_beam planes open_slabs internal_edges rigid_arms point_supports "
    "point_supports_line line_supports_line line_supports_surface surface_supports load_cases load_groups "
    "load_combinations nonlinear_load_combinations result_classes point_loads point_loads_node point_moments_node "
    "line_loads line_moments_on_beam line_moments_on_plane line_force_surface_list surface_loads thermal_loads "
    "thermal_surface_loads free_surface_loads free_line_loads free_point_loads integration_strips averaging_strips "
    "sections_on_plane"
).split()
HIDDEN = {"general_cross_section_elements", "arbitrary_profile_spans"}
CONCRETE = scia.Material(1, "C30/37")


def test_a_new_model_holds_empty_stores_and_three_setup_objects():
    model = Model()
    assert list(vars(model)) == [f"_{store}" for store in STORES] + ["_mesh_setup", "_solver_setup", "_project_data"]
    assert model._layers == {} and all(getattr(model, f"_{store}") == [] for store in STORES[1:])
    for store in STORES:
        assert hasattr(Model, store) is (store not in HIDDEN)
        if store not in HIDDEN:
            assert getattr(model, store) == ()
    for setup, cls in [("mesh_setup", scia.MeshSetup), ("solver_setup", scia.SolverSetup),
                       ("project_data", scia.ProjectData)]:
        assert type(getattr(model, setup)) is cls and getattr(model, setup) is getattr(model, setup)
    assert Model().mesh_setup is not model.mesh_setup


def test_setup_objects_given_are_kept_themselves():
    mesh, solver, project = scia.MeshSetup(average_2d=0.5), scia.SolverSetup(), scia.ProjectData(name="P")
    model = Model(mesh_setup=mesh, solver_setup=solver, project_data=project)
    assert (model.mesh_setup, model.solver_setup, model.project_data) == (mesh, solver, project)
    assert model.mesh_setup is mesh
    with pytest.raises(TypeError):
        Model(mesh)


def test_views_are_new_tuples_that_later_objects_do_not_reach():
    model = Model()
    first = model.create_node("n1", 0, 0, 0)
    before = model.nodes
    assert before == model.nodes and before is not model.nodes
    second = model.create_node("n2", 1, 0, 0)
    assert before == (first,) and model.nodes == (first, second)
    with pytest.raises(AttributeError):
        model.nodes = ()


def test_layers_are_listed_in_creation_order():
    model = Model()
    made = [model.create_layer(name) for name in ("Zeta", "Alpha", None)]
    assert model.layers == tuple(made)
    assert [layer.name for layer in model.layers] == ["Zeta", "Alpha", "Layer3"]


def test_stores_filled_by_several_factories_share_one_numbering():
    model = Model()
    circle = model.create_circular_cross_section("C", CONCRETE, 0.4)
    rectangle = model.create_rectangular_cross_section("R", CONCRETE, 0.3, 0.5)
    library = model.create_library_cross_section(scia.LibraryCrossSection.Section.I, "IPE200", CONCRETE)
    assert [s.object_id for s in (circle, rectangle, library)] == [1, 2, 3] and library.name == "CS3"
    assert model.cross_sections == (circle, rectangle, library)


@pytest.fixture
def frame():
    """A model with two nodes and a cross-section, and another model with the same content."""
    def make():
        model = Model()
        nodes = [model.create_node("n1", 0, 0, 0), model.create_node("n2", 5, 0, 0)]
        return model, nodes, model.create_rectangular_cross_section("R", CONCRETE, 0.3, 0.5)
    return make(), make()


def test_a_refused_reference_leaves_the_model_as_it_was(frame):
    (model, nodes, section), (other, other_nodes, _) = frame
    with pytest.raises(ValueError) as raised:
        model.create_beam(other_nodes[0], nodes[1], section)
    assert raised.value.args == ("Begin node not defined in current model",)
    assert model.beams == ()
    assert model.create_beam(*nodes, section).object_id == 1


def test_membership_is_identity_not_equal_content(frame):
    (model, nodes, section), _ = frame
    twin = scia.Node(1, "n1", 0, 0, 0)
    copied = copy.copy(nodes[0])
    for impostor in (twin, copied):
        with pytest.raises(ValueError, match="Begin node not defined in current model"):
            model.create_beam(impostor, nodes[1], section)


def test_default_names_replace_false_names_only_where_a_factory_has_a_prefix(frame):
    (model, nodes, section), _ = frame
    assert model.create_beam(*nodes, section, name="").name == "B1"
    assert model.create_beam(*nodes, section, name="Girder").name == "Girder"
    assert model.create_beam(*nodes, section).name == "B3"
    assert model.create_node("", 1, 1, 1).name == ""
    assert model.create_node(None, 1, 1, 1).name is None


def test_a_failed_construction_uses_up_no_number():
    model = Model()
    with pytest.raises(ValueError, match="nonlinear_function must be set with c1z = NONLINEAR_FUNCTION"):
        model.create_subsoil("soil", stiffness=1e7, c1z=scia.Subsoil.C1z.NONLINEAR_FUNCTION)
    assert model.subsoils == ()
    assert model.create_subsoil("soil", stiffness=1e7).object_id == 1


def test_references_stay_checked_as_stores_grow_large():
    model, other = Model(), Model()
    nodes = [model.create_node(f"n{i}", i, 0, 0) for i in range(20000)]
    section = model.create_circular_cross_section("C", CONCRETE, 0.2)
    beams = [model.create_beam(nodes[i], nodes[i + 1], section) for i in range(0, 20000, 2)]
    assert len(model.beams) == 10000 and beams[-1].name == "B10000"
    foreign = other.create_node("n0", 0, 0, 0)
    with pytest.raises(ValueError, match="End node not defined in current model"):
        model.create_beam(nodes[-1], foreign, section)


def test_each_model_checks_against_its_own_objects_alone():
    first, second = Model(), Model()
    node = first.create_node("n", 0, 0, 0)
    section = first.create_circular_cross_section("C", CONCRETE, 0.2)
    copied = copy.deepcopy(first)
    with pytest.raises(ValueError, match="Begin node not defined in current model"):
        copied.create_beam(node, node, section)
    with pytest.raises(ValueError, match="Begin node not defined in current model"):
        second.create_beam(node, node, section)
    assert copied.create_beam(copied.nodes[0], copied.nodes[0], copied.cross_sections[0]).object_id == 1
    del first
    assert second.create_node("m", 0, 0, 0).object_id == 1


def parts():
    """A model with what the factories that take lists refer to."""
    model = Model()
    nodes = [model.create_node(f"n{i}", x, y, 0) for i, (x, y) in enumerate([(0, 0), (4, 0), (4, 3), (0, 3)])]
    section = model.create_rectangular_cross_section("R", CONCRETE, 0.3, 0.5)
    group = model.create_load_group("G", scia.LoadGroup.LoadOption.PERMANENT)
    case = model.create_permanent_load_case("LC", "", group, scia.LoadCase.PermanentLoadType.STANDARD)
    return dict(
        model=model, nodes=nodes, section=section, case=case,
        plane=model.create_plane(nodes, 0.2, material=CONCRETE),
        beam=model.create_beam(nodes[0], nodes[1], section),
        span=model.create_arbitrary_profile_span(1.0, scia.ArbitraryProfileSpan.TypeOfCss.PRISMATIC, section,
                                                 section, scia.ArbitraryProfileSpan.Alignment.CENTER_LINE),
        polygon=model.create_general_cross_section_element(
            "p", scia.GeneralCrossSectionElement.Type.POLYGON, [(0, 0), (1, 0), (1, 1)], material=CONCRETE),
        opening=model.create_general_cross_section_element(
            "o", scia.GeneralCrossSectionElement.Type.OPENING, [(0.2, 0.2), (0.4, 0.2), (0.4, 0.4)]),
        combination=model.create_load_combination("C", scia.LoadCombination.Type.ENVELOPE_ULTIMATE, {case: 1.0}),
        nonlinear=model.create_nonlinear_load_combination(scia.NonLinearLoadCombination.Type.ULTIMATE, {case: 1.0}),
    )


# Each factory that checks the items of a list argument, given the list through `given`.
LIST_ARGUMENTS = {
    "plane-corners": lambda p, given: p["model"].create_plane(given(p["nodes"]), 0.2, material=CONCRETE),
    "plane-internal-nodes": lambda p, given: p["model"].create_plane(
        p["nodes"], 0.2, material=CONCRETE, internal_nodes=given(p["nodes"][1:3])),
    "circular-plane-internal-nodes": lambda p, given: p["model"].create_circular_plane(
        p["nodes"][0], 1.0, 0.2, material=CONCRETE, internal_nodes=given(p["nodes"][1:])),
    "open-slab": lambda p, given: p["model"].create_open_slab("O", p["plane"], given(p["nodes"][:3])),
    "arbitrary-profile": lambda p, given: p["model"].create_arbitrary_profile(
        "A", p["beam"], scia.ArbitraryProfile.CDef.RELATIVE, p["section"], given([p["span"], p["span"]])),
    "general-cross-section": lambda p, given: p["model"].create_general_cross_section(
        given([p["opening"], p["polygon"]])),
    "free-surface-load-selection": lambda p, given: p["model"].create_free_surface_load(
        "F", p["case"], scia.FreeSurfaceLoad.Direction.Z, -1.0, points=[(0, 0), (1, 0), (1, 1)],
        distribution=scia.FreeSurfaceLoad.Distribution.UNIFORM, selection=given([p["plane"]])),
    "result-class": lambda p, given: p["model"].create_result_class("RC", given([p["combination"]])),
    "result-class-nonlinear": lambda p, given: p["model"].create_result_class("RC", None, given([p["nonlinear"]])),
}


@pytest.mark.parametrize("case", LIST_ARGUMENTS)
def test_a_list_argument_given_as_a_one_pass_iterator_is_checked_and_kept_whole(case):
    listed, once = parts(), parts()
    LIST_ARGUMENTS[case](listed, list)
    LIST_ARGUMENTS[case](once, lambda items: (item for item in items))
    assert once["model"]._serialize() == listed["model"]._serialize()


def test_an_object_at_the_address_of_one_the_app_replaced_is_not_in_the_model():
    """The identity index holds what it indexed: a node that the app replaces in the store
    stays alive, so that no new node takes its address and passes for a node of the model."""
    model = Model()
    first = model.create_node("n1", 0, 0, 0)
    model.create_node("n2", 5, 0, 0)
    section = model.create_rectangular_cross_section("R", CONCRETE, 0.3, 0.5)
    with pytest.raises(ValueError, match="^End node not defined in current model$"):
        model.create_beam(first, scia.Node(8, "n8", 0, 0, 0), section)
    model._nodes[1] = first
    for stranger in [scia.Node(9, "n9", 1, 1, 1) for _ in range(50)]:
        with pytest.raises(ValueError, match="^End node not defined in current model$"):
            model.create_beam(first, stranger, section)


def test_a_layer_that_the_app_replaced_is_not_taken_for_a_new_layer_at_its_address():
    model = Model()
    kept = model.create_layer("kept")
    model.create_layer("replaced")
    node = model.create_node("n", 0, 0, 0)
    section = model.create_rectangular_cross_section("R", CONCRETE, 0.3, 0.5)
    model.create_beam(node, node, section, layer=kept)
    model._layers["replaced"] = kept
    for stranger in [scia.Layer(9, "stranger") for _ in range(50)]:
        with pytest.raises(ValueError, match="^Layer not defined in current model$"):
            model.create_beam(node, node, section, layer=stranger)


def test_a_store_of_objects_that_take_no_weak_reference_is_searched():
    model = Model()
    node = model.create_node("n", 0, 0, 0)
    section = model.create_rectangular_cross_section("R", CONCRETE, 0.3, 0.5)
    layers = [["ground"], ["roof"]]
    model._layers = {"ground": layers[0], "roof": layers[1]}
    beam = model.create_beam(node, node, section, layer=layers[1])
    assert model.beams == (beam,)
    with pytest.raises(ValueError, match="^Layer not defined in current model$"):
        model.create_beam(node, node, section, layer=["roof"])


def model_that_refers_back_to_it(referring):
    """A weak reference to a model with a beam on a layer, of which the node or the layer refers to the model."""
    model = Model()
    node = model.create_node("n", 0, 0, 0)
    layer = model.create_layer("L")
    {"node": node, "layer": layer}[referring].model = model
    model.create_beam(node, node, model.create_rectangular_cross_section("R", CONCRETE, 0.3, 0.5), layer=layer)
    return weakref.ref(model)


@pytest.mark.parametrize("referring", ["node", "layer"])
@pytest.mark.parametrize("rounds", [1, 300])
def test_a_model_that_its_objects_refer_back_to_is_freed(referring, rounds):
    models = [model_that_refers_back_to_it(referring) for _ in range(rounds)]
    gc.collect()
    assert sum(model() is not None for model in models) == 0


class FewStores(Model):
    """A model of only the stores that a beam refers to: few enough attributes for Python to keep
    them inline beside the model's dict."""
    def __init__(self):
        self._layers, self._nodes, self._cross_sections, self._beams = {}, [], [], []


def beam_frame(make=Model):
    """A model with two nodes and a cross-section."""
    model = make()
    nodes = [model.create_node("a", 0, 0, 0), model.create_node("b", 1, 0, 0)]
    return model, nodes, model.create_rectangular_cross_section("R", CONCRETE, 0.3, 0.5)


def test_a_store_reordered_in_place_still_holds_its_objects():
    model, (a, b), section = beam_frame()
    c = model.create_node("c", 2, 0, 0)
    model.create_beam(a, b, section)
    model._nodes[0], model._nodes[1] = model._nodes[1], model._nodes[0]
    assert model.create_beam(a, c, section).name == "B2"
    model._nodes.reverse()
    assert model.create_beam(c, b, section).name == "B3"


def test_a_store_replaced_twice_is_searched_as_it_now_stands():
    """The new store may take the address of the one it replaced: what it holds decides, never the index."""
    model, (a, b), section = beam_frame()
    old = model.create_layer("old")
    model.create_beam(a, b, section, layer=old)
    ground = scia.Layer(2, "ground")
    model._layers = {}
    model._layers = {"ground": ground}
    assert model.create_beam(a, b, section, layer=ground)._layer is ground
    with pytest.raises(ValueError, match="^Layer not defined in current model$"):
        model.create_beam(a, b, section, layer=old)
    x = scia.Node(3, "x", 2, 0, 0)
    model._nodes = []
    model._nodes = [x, b]
    assert model.create_beam(x, b, section).begin_node is x
    with pytest.raises(ValueError, match="^Begin node not defined in current model$"):
        model.create_beam(a, b, section)


def replace_store(model, attribute, container, through):
    """Puts `container` in the model as its store `attribute`: through the attribute, or by giving
    the model a new dict."""
    if through == "attribute":
        setattr(model, attribute, container)
    else:
        model.__dict__ = {**vars(model), attribute: container}


def reference(model, store, a, b, section):
    """An object of the store `store` that the model does not hold, a call that makes a beam that
    refers to a given one of that store, and the text of its refusal."""
    if store == "_layers":
        return (scia.Layer(9, "y"), lambda layer: model.create_beam(a, b, section, layer=layer),
                "^Layer not defined in current model$")
    return (scia.Node(9, "z", 9, 9, 9), lambda node: model.create_beam(node, b, section),
            "^Begin node not defined in current model$")


@pytest.mark.parametrize("make", [Model, FewStores])
@pytest.mark.parametrize("through", ["attribute", "model dict"])
@pytest.mark.parametrize("store", ["_layers", "_nodes"])
@pytest.mark.parametrize("stranger_first", [True, False], ids=["stranger refused first", "new object made first"])
def test_a_store_put_back_after_another_was_read_answers_as_a_walk_of_it(store, through, make, stranger_first):
    """The index read another store, larger than the first, between a walk of the first and its
    return, unchanged: what it read of the other never answers for the first."""
    model, (a, b), section = beam_frame(make)
    model.create_layer("L0")
    stranger, refer, refusal = reference(model, store, a, b, section)
    if store == "_layers":
        other = {**model._layers, "y": stranger}
        add = lambda: model.create_layer("L1")  # noqa: E731
    else:
        other = [scia.Node(7, "x", 7, 0, 0), b, stranger]
        add = lambda: model.create_node("n", 5, 0, 0)  # noqa: E731
    first, first_dict = getattr(model, store), vars(model)
    with pytest.raises(ValueError, match=refusal):
        refer(stranger)
    replace_store(model, store, other, through)
    refer(stranger)
    if through == "attribute":
        setattr(model, store, first)
    else:
        model.__dict__ = first_dict
    for step in ["refuse", "add"] if stranger_first else ["add", "refuse"]:
        if step == "refuse":
            with pytest.raises(ValueError, match=refusal):
                refer(stranger)
        else:
            refer(add())


def made(make_beam, refusal):
    """Whether `make_beam` made its beam; otherwise it was refused with the text `refusal`."""
    try:
        make_beam()
        return True
    except ValueError as error:
        assert str(error) == refusal
        return False


def random_look_ups(make, seed, steps):
    """Pairs of (the factory's answer, a plain walk's answer) for references looked up while the
    model's node and layer stores grow and are replaced whole, through the attribute or by a new
    model dict, by new containers and by ones that the model held before."""
    chance = random.Random(seed)
    model = make()
    section = model.create_rectangular_cross_section("R", CONCRETE, 0.3, 0.5)
    nodes = [model.create_node(f"n{i}", i, 0, 0) for i in range(3)]
    layers = [model.create_layer("L0")]
    nodes += [scia.Node(100 + i, f"s{i}", i, 1, 0) for i in range(2)]
    layers += [scia.Layer(100, "stranger")]
    held = {"_nodes": [model._nodes], "_layers": [model._layers]}
    model_dicts = [vars(model)]
    answers = []
    for _ in range(steps):
        step = chance.choice([0, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 7, 7, 7])
        if step == 0:
            nodes.append(model.create_node(None, chance.random(), 0, 0))
        elif step == 1:
            layers.append(model.create_layer(f"L{len(layers)}"))
        elif step in (2, 3):
            attribute = chance.choice(["_nodes", "_layers"])
            if chance.random() < 0.5:
                container = chance.choice(held[attribute])
            elif attribute == "_nodes":
                container = chance.sample(nodes, chance.randrange(len(nodes) + 1))
            else:
                container = {layer.name: layer for layer in chance.sample(layers, chance.randrange(len(layers) + 1))}
            held[attribute].append(container)
            if step == 2:
                setattr(model, attribute, container)
            else:
                model.__dict__ = {**vars(model), attribute: container}
                model_dicts.append(vars(model))
        elif step == 4:
            model.__dict__ = chance.choice(model_dicts)
        elif step in (5, 6):
            node = chance.choice(nodes)
            answers.append((made(lambda: model.create_beam(node, node, section),
                                 "Begin node not defined in current model"),
                            any(held_node is node for held_node in model._nodes)))
        elif model._nodes:
            layer = chance.choice(layers)
            answers.append((made(lambda: model.create_beam(model._nodes[0], model._nodes[0], section, layer=layer),
                                 "Layer not defined in current model"),
                            any(held_layer is layer for held_layer in model._layers.values())))
    return answers


@pytest.mark.parametrize("make", [Model, FewStores])
@pytest.mark.parametrize("seed", range(4))
def test_look_ups_answer_as_a_walk_while_stores_are_replaced_and_put_back(make, seed):
    answers = random_look_ups(make, seed, 1500)
    assert [index for index, (given, walked) in enumerate(answers) if given != walked] == []


class DictOfItsOwn(Model):
    """An app's model with a __dict__ property of its own, which the model's look-ups never run."""
    ran = []

    @property
    def __dict__(self):
        self.ran.append("get")
        raise RuntimeError("the app's __dict__ getter ran")

    @__dict__.setter
    def __dict__(self, value):
        self.ran.append("set")
        raise RuntimeError("the app's __dict__ setter ran")


@pytest.mark.parametrize("store", ["_layers", "_nodes"])
def test_a_look_up_runs_no_dict_property_of_the_apps_model(store):
    model, (a, b), section = beam_frame(DictOfItsOwn)
    stranger, refer, refusal = reference(model, store, a, b, section)
    for _ in range(2):
        with pytest.raises(ValueError, match=refusal):
            refer(stranger)
    # The refusals noted a stamp of the model's dict: a store set later is a change of it.
    setattr(model, store, {"y": stranger} if store == "_layers" else [stranger, b])
    assert refer(stranger).name == "B1"
    assert DictOfItsOwn.ran == []


def model_class_with_a_key_that_fails_to_compare():
    """A model class whose dict holds a key that Python finds where it looks up `__dict__`, and
    whose comparison raises; with the key's class, which counts the comparisons."""
    class Key:
        compared = 0

        def __hash__(self):
            return hash("__dict__")

        def __eq__(self, other):
            Key.compared += 1
            raise RuntimeError("the app's class-dict key compared")

    with warnings.catch_warnings():
        warnings.simplefilter("ignore", RuntimeWarning)  # from 3.13: a key of a class's dict that is not a str

        class Keyed(Model):
            locals()[Key()] = 1
    return Keyed, Key


def test_a_class_dict_key_that_fails_to_compare_is_passed_over_as_python_does():
    """As the interpreter's own look-up of a type's attribute, a failed comparison is "not found".
    A refusal from a list store walks it and notes the stamp of the model's dict, which looks up
    the class's `__dict__` descriptor; a dict store (the layers') is noted by its own stamp, and
    its refusal looks nothing up in the class."""
    keyed, key = model_class_with_a_key_that_fails_to_compare()
    model, (a, b), section = beam_frame(keyed)
    stranger, refer, refusal = reference(model, "_nodes", a, b, section)
    with pytest.raises(ValueError, match=refusal):
        refer(stranger)
    assert key.compared == 1
    assert refer(model.create_node("c", 2, 0, 0)).name == "B1"


# App code that runs while a reference is looked up and that replaces the store and makes another
# object, so that the look-up's index is made anew under it. Each prints what the model then holds.
LOOK_UPS_THAT_RUN_APP_CODE = {
    "a store's own iteration": """
class Store:
    walks = 0
    def __len__(self): return 3
    def __iter__(self):
        Store.walks += 1
        if Store.walks == 2:
            model._nodes = [a, b]
            model.create_beam(a, b, section)
            return iter([])
        return iter([7, 7, 7])
model._nodes = Store()
outcome(lambda: model.create_beam(7, a, section))
""",
    "a dict subclass's values()": """
ground, roof = model.create_layer("ground"), model.create_layer("roof")
class Layers(dict):
    walks = 0
    def values(self):
        Layers.walks += 1
        if Layers.walks == 2:
            model._layers = {"roof": roof}
            model.create_beam(a, b, section, layer=roof)
        return super().values()
model._layers = Layers(model._layers)
outcome(lambda: model.create_beam(a, b, section, layer=ground))
outcome(lambda: model.create_beam(a, b, section, layer=ground))
outcome(lambda: model.create_beam(a, b, section, layer=ground))
""",
    "a collection's callback": """
import gc
layers = [[f"L{i}"] for i in range(20)]
model._layers = {f"L{i}": layer for i, layer in enumerate(layers)}
replaced = 0
def replace(phase, info):
    global replaced
    if phase == "start" and replaced >= 0:
        replaced = -replaced - 1
        model._layers = dict(model._layers)
        model._nodes = list(model._nodes)
        model.create_beam(a, b, section, layer=layers[0])
        replaced = -replaced
gc.callbacks.append(replace)
gc.set_threshold(1, 1, 1)
outcome(lambda: [model.create_beam(a, b, section, layer=layers[i % 20]) for i in range(300)])
outcome(lambda: model.create_beam(a, b, section, layer=["L0"]))
print("replaced", replaced > 10, len(model.beams) == 300 + replaced)
""",
    "a key's comparison": """
ground, roof = scia.Layer(1, "ground"), scia.Layer(2, "roof")
class Colliding:
    def __hash__(self): return hash("ground")
    def __eq__(self, other):
        if armed and other == "ground" and model._layers is held:
            model._layers = {"ground": ground}
            model.create_beam(a, b, section, layer=ground)
        return False
armed = False
held = model._layers = {Colliding(): roof, "ground": ground}
armed = True
outcome(lambda: model.create_beam(a, b, section, layer=ground))
outcome(lambda: model.create_beam(a, b, section, layer=ground))
""",
}

CHILD_FRAME = """
import hadrel.external.scia.scia as scia
model = scia.Model()
section = model.create_rectangular_cross_section("R", scia.Material(1, "C30/37"), 0.3, 0.5)
a, b = model.create_node("a", 0, 0, 0), model.create_node("b", 1, 0, 0)
def outcome(make):
    try:
        made = make()
        print("made", len(made) if isinstance(made, list) else made.name)
    except ValueError as error:
        print("refused", error)
"""


@pytest.mark.parametrize("case, printed", [
    ("a store's own iteration", ["refused End node not defined in current model"]),
    ("a dict subclass's values()", ["made B1", "made B3", "refused Layer not defined in current model"]),
    ("a collection's callback", ["made 300", "refused Layer not defined in current model", "replaced True True"]),
    ("a key's comparison", ["made B2", "made B3"]),
])
def test_a_look_up_that_ran_app_code_answers_from_the_store_as_it_stands(case, printed):
    assert printed_in_child(CHILD_FRAME + LOOK_UPS_THAT_RUN_APP_CODE[case]).splitlines() == printed


# Changes that the app makes to a store after a refusal, each of which puts the refused
# object in the store: the next look-up sees the store as it now stands.
def nodes_replaced(model, stranger):
    model._nodes = [stranger] + model._nodes[1:]


def nodes_replaced_through_the_model_dict(model, stranger):
    vars(model).update(_nodes=[stranger] + model._nodes[1:])


def node_appended(model, stranger):
    model._nodes.append(stranger)


def layer_replaced_in_place(model, stranger):
    model._layers["old"] = stranger


def layers_replaced_by_as_many(model, stranger):
    model._layers = {"new": stranger}


@pytest.mark.parametrize("make", [Model, FewStores])
@pytest.mark.parametrize("change", [nodes_replaced, nodes_replaced_through_the_model_dict, node_appended,
                                    layer_replaced_in_place, layers_replaced_by_as_many])
def test_a_refused_object_that_the_app_then_put_in_the_store_is_found(change, make):
    model, (a, b), section = beam_frame(make)
    layer = model.create_layer("old")
    is_layer = "layer" in change.__name__
    stranger = scia.Layer(5, "stranger") if is_layer else scia.Node(5, "x", 9, 9, 9)
    refer = (lambda: model.create_beam(a, b, section, layer=stranger)) if is_layer else (
        lambda: model.create_beam(stranger, b, section, layer=layer))
    for _ in range(3):
        with pytest.raises(ValueError, match="not defined in current model$"):
            refer()
    change(model, stranger)
    assert refer().name == "B1"


def refusals_and_hits_seconds(nodes):
    """The processor time of 100 refused beams and 100 beams made on a model of `nodes` nodes,
    after another model with an index of its own was dropped."""
    model = Model()
    section = model.create_rectangular_cross_section("R", CONCRETE, 0.3, 0.5)
    made = [model.create_node(f"n{i}", i, 0, 0) for i in range(nodes)]
    foreign = Model().create_node("f", 0, 0, 0)
    model.create_beam(made[0], made[-1], section)
    other, (a, b), other_section = beam_frame()
    other.create_beam(a, b, other_section)
    del other, a, b, other_section
    gc.collect()

    def refuse_and_make():
        for _ in range(100):
            with pytest.raises(ValueError, match="^End node not defined in current model$"):
                model.create_beam(made[0], foreign, section)
            model.create_beam(made[-1], made[0], section)

    fastest = float("inf")
    for _ in range(5):
        started = time.process_time()
        refuse_and_make()
        fastest = min(fastest, time.process_time() - started)
    return fastest


def test_refusals_and_hits_cost_alike_in_a_store_a_hundred_times_larger():
    """A walk of a list store reads it in C and runs nothing that Python could count, so its
    processor time is compared: a walk per refusal takes a hundred times longer at 20,000 nodes."""
    assert refusals_and_hits_seconds(20_000) < 10 * refusals_and_hits_seconds(200)
