"""Load groups, load cases, load combinations and result classes: their rules and their entries."""
import pytest

import hadrel.external.scia.object as scia

Group = scia.LoadGroup
Option, Relation, Category = Group.LoadOption, Group.RelationOption, Group.LoadTypeOption
Case = scia.LoadCase
Permanent, Variable, Spec, Duration = Case.PermanentLoadType, Case.VariableLoadType, Case.Specification, Case.Duration
Direction = Case.Direction


@pytest.fixture
def groups():
    return Group(1, "G1", Option.PERMANENT), Group(2, "G2", Option.VARIABLE, Relation.STANDARD, Category.CAT_A)


@pytest.mark.parametrize(
    ("option", "relation", "load_type", "kept", "codes"),
    [
        (Option.PERMANENT, Relation.TOGETHER, Category.SNOW, (None, None), (None, 0, None)),
        (Option.VARIABLE, Relation.STANDARD, Category.CAT_A, (Relation.STANDARD, Category.CAT_A), (0, 1, 0)),
        (Option.VARIABLE, Relation.EXCLUSIVE, Category.WIND, (Relation.EXCLUSIVE, Category.WIND), (1, 1, 11)),
        (Option.VARIABLE, Relation.TOGETHER, Category.RAIN_WATER, (Relation.TOGETHER, Category.RAIN_WATER),
         (2, 1, 20)),
        (Option.VARIABLE, Relation.STANDARD, Category.CONSTRUCTION_LOADS,
         (Relation.STANDARD, Category.CONSTRUCTION_LOADS), (0, 1, 21)),
        (Option.ACCIDENTAL, Relation.TOGETHER, Category.WIND, (Relation.EXCLUSIVE, None), (1, 2, None)),
        (Option.ACCIDENTAL, None, None, (Relation.EXCLUSIVE, None), (1, 2, None)),
        (Option.SEISMIC, Relation.TOGETHER, Category.CAT_C, (Relation.TOGETHER, None), (2, 3, None)),
        (Option.SEISMIC, Relation.EXCLUSIVE, None, (Relation.EXCLUSIVE, None), (1, 3, None)),
    ],
    ids=["permanent-drops-both", "variable-zero-codes", "variable-wind", "variable-rain", "variable-construction",
         "accidental-is-exclusive", "accidental-without-settings", "seismic-drops-load-type", "seismic-exclusive"],
)
def test_the_load_option_decides_what_a_group_keeps_and_writes(written, option, relation, load_type, kept, codes):
    group = Group(3, "G", option, relation, load_type)
    assert (group.relation, group.load_type) == kept and group.load_option is option
    assert written(group) == {"LoadGroup": {"object_id": 3, "name": "G", **dict(
        zip(["relation", "load_option", "load_type"], codes))}}


@pytest.mark.parametrize(
    ("option", "relation", "load_type", "message"),
    [
        (Option.VARIABLE, None, Category.CAT_A, "Relation type 'None' is not a valid option'"),
        (Option.VARIABLE, None, None, "Relation type 'None' is not a valid option'"),
        (Option.VARIABLE, 1, Category.CAT_A, "Relation type '1' is not a valid option'"),
        (Option.VARIABLE, Relation.STANDARD, None, "Load type 'None' is not a valid option'"),
        (Option.VARIABLE, Relation.STANDARD, Option.PERMANENT,
         "Load type 'LoadOption.PERMANENT' is not a valid option'"),
        (Option.SEISMIC, Relation.STANDARD, None,
         "Relation type 'RelationOption.STANDARD' is not valid in combination with load type 'seismic'"),
        (Option.SEISMIC, None, None, "Relation type 'None' is not valid in combination with load type 'seismic'"),
        (None, None, None, "Load option 'None' is currently not implemented"),
        (Case.ActionType.PERMANENT, None, None, "Load option 'ActionType.PERMANENT' is currently not implemented"),
    ],
    ids=["variable-no-relation", "variable-nothing", "variable-code-for-relation", "variable-no-load-type",
         "variable-foreign-load-type", "seismic-standard", "seismic-no-relation", "no-option", "foreign-option"],
)
def test_refused_groups(option, relation, load_type, message):
    with pytest.raises(ValueError) as raised:
        Group(1, "G", option, relation, load_type)
    assert str(raised.value) == message


def test_a_reassigned_load_option_is_written_without_new_rules(written):
    group = Group(1, "G", Option.VARIABLE, Relation.EXCLUSIVE, Category.SNOW)
    group.load_option = Option.PERMANENT
    assert written(group)["LoadGroup"] == {"object_id": 1, "name": "G", "relation": 1, "load_option": 0,
                                           "load_type": 8}
    with pytest.raises(AttributeError):
        group.relation = Relation.STANDARD


@pytest.fixture
def earlier(groups):
    """A load case made before, to stand as a primary effect."""
    return scia.PermanentLoadCase(9, "LC9", "dead", groups[0], Permanent.STANDARD)


def case_entry(action_type, group_id, load_type, **rest):
    return {"action_type": action_type, "description": "described", "load_group": group_id, "load_type": load_type,
            **rest}


@pytest.mark.parametrize(
    ("load_type", "direction", "given_effect", "kept", "rest"),
    [
        (Permanent.SELF_WEIGHT, Direction.NEG_Z, False, (Direction.NEG_Z, False), {"direction": 0}),
        (Permanent.SELF_WEIGHT, None, False, (None, False), {}),
        (Permanent.SELF_WEIGHT, Direction.POS_X, True, (Direction.POS_X, False), {"direction": 5}),
        (Permanent.STANDARD, Direction.POS_X, True, (None, False), {}),
        (Permanent.PRIMARY_EFFECT, Direction.POS_Z, True, (None, True), {"primary_effect": 9}),
    ],
    ids=["self-weight", "self-weight-without-direction", "self-weight-drops-primary-effect", "standard-drops-both",
         "primary-effect-drops-direction"],
)
def test_a_permanent_case_keeps_what_its_load_type_uses(groups, earlier, written, load_type, direction, given_effect,
                                                        kept, rest):
    case = scia.PermanentLoadCase(4, "LC4", "described", groups[0], load_type, direction,
                                  earlier if given_effect else None)
    assert (case.direction, case.primary_effect is earlier) == kept
    assert (case.primary_effect is None) == (not kept[1])
    assert case.load_type is load_type and case.load_group is groups[0]
    assert case.action_type is Case.ActionType.PERMANENT
    assert (case.specification, case.duration, case.master) == (None, None, None)
    body = written(case)["PermanentLoadCase"]
    assert list(body.items())[2:] == list(case_entry(0, 1, load_type.value, **rest).items())


@pytest.mark.parametrize(
    ("load_type", "specification", "duration", "given_effect", "master", "kept", "rest"),
    [
        (Variable.STATIC, Spec.STANDARD, Duration.SHORT, False, None, (Spec.STANDARD, Duration.SHORT, False),
         {"specification": 100, "duration": 2}),
        (Variable.STATIC, Spec.STANDARD, Duration.MEDIUM, False, "M1", (Spec.STANDARD, Duration.MEDIUM, False),
         {"specification": 100, "duration": 1, "master": "M1"}),
        (Variable.STATIC, Spec.SNOW, Duration.LONG, True, None, (Spec.SNOW, None, False), {"specification": 104}),
        (Variable.PRIMARY_EFFECT, None, None, True, None, (Spec.STANDARD, None, True),
         {"specification": 100, "primary_effect": 9}),
        (Variable.PRIMARY_EFFECT, Spec.TEMPERATURE, Duration.LONG, True, "", (Spec.STANDARD, None, True),
         {"specification": 100, "master": "", "primary_effect": 9}),
        (Variable.PRIMARY_EFFECT, Spec.STANDARD, Duration.INSTANTANEOUS, True, None,
         (Spec.STANDARD, Duration.INSTANTANEOUS, True), {"specification": 100, "duration": 3, "primary_effect": 9}),
    ],
    ids=["static-standard", "static-with-master", "snow-drops-duration", "primary-effect-is-standard",
         "primary-effect-ignores-given-specification", "primary-effect-standard-keeps-duration"],
)
def test_a_variable_case_keeps_what_its_load_type_and_specification_use(groups, earlier, written, load_type,
                                                                        specification, duration, given_effect, master,
                                                                        kept, rest):
    case = scia.VariableLoadCase(5, "LC5", "described", groups[1], load_type, specification, duration,
                                 earlier if given_effect else None, master)
    specification_kept, duration_kept, effect_kept = kept
    assert (case.specification, case.duration) == (specification_kept, duration_kept)
    assert (case.primary_effect is earlier) == effect_kept and (case.primary_effect is None) == (not effect_kept)
    assert (case.master, case.direction, case.action_type) == (master, None, Case.ActionType.VARIABLE)
    body = written(case)["VariableLoadCase"]
    assert list(body.items())[2:] == list(case_entry(1, 2, load_type.value, **rest).items())


@pytest.mark.parametrize(
    ("kind", "arguments", "message"),
    [
        (scia.PermanentLoadCase, (Permanent.PRIMARY_EFFECT, Direction.NEG_Z),
         "Primary effect must be a valid load case'"),
        (scia.VariableLoadCase, (Variable.PRIMARY_EFFECT,), "Primary effect must be a valid load case'"),
        (scia.VariableLoadCase, (Variable.PRIMARY_EFFECT, Spec.STANDARD), "Primary effect must be a valid load case'"),
        (scia.VariableLoadCase, (Variable.STATIC,), "Specification 'None' is not a valid option'"),
        (scia.VariableLoadCase, (Variable.STATIC, Spec.STANDARD), "Duration 'None' is not a valid option'"),
    ],
    ids=["permanent-primary-effect", "variable-primary-effect", "primary-effect-before-duration",
         "static-without-specification", "standard-without-duration"],
)
def test_refused_load_cases(groups, kind, arguments, message):
    with pytest.raises(ValueError) as raised:
        kind(1, "LC", "described", groups[1], *arguments)
    assert str(raised.value) == message


def test_a_primary_effect_case_given_the_standard_specification_needs_a_duration(groups, earlier):
    with pytest.raises(ValueError, match="^Duration 'None' is not a valid option'$"):
        scia.VariableLoadCase(1, "LC", "d", groups[1], Variable.PRIMARY_EFFECT, Spec.STANDARD, primary_effect=earlier)


def test_public_settings_of_a_case_are_written_as_they_are_then(groups, written):
    case = scia.PermanentLoadCase(4, "LC4", "before", groups[0], Permanent.SELF_WEIGHT, Direction.NEG_Y)
    case.description = "after"
    case.action_type = Case.ActionType.VARIABLE
    assert written(case)["PermanentLoadCase"]["description"] == "after"
    assert written(case)["PermanentLoadCase"]["action_type"] == 1
    for setting in ("load_group", "load_type", "direction", "primary_effect"):
        with pytest.raises(AttributeError):
            setattr(case, setting, None)


@pytest.fixture
def cases(groups):
    return (scia.PermanentLoadCase(2, "LC2", "dead", groups[0], Permanent.SELF_WEIGHT, Direction.NEG_Z),
            scia.VariableLoadCase(1, "LC1", "live", groups[1], Variable.STATIC, Spec.STANDARD, Duration.SHORT))


@pytest.mark.parametrize("kind", [scia.LoadCombination, scia.NonLinearLoadCombination])
def test_a_combination_writes_its_cases_in_the_mapping_order(cases, written, kind):
    dead, live = cases
    weights = {dead: 1.35, live: 1.5}
    combination = kind(7, "C", kind.Type(1), weights)
    body = written(combination)[kind.__name__]
    assert body == {"object_id": 7, "name": "C", "combination_type": 1, "load_cases": [[2, 1.35], [1, 1.5]]}
    read = combination.load_cases
    assert read == weights and read is not weights
    read[dead] = 0.0
    weights[live] = 0.9
    # The mapping given is kept as it is: a change by its owner shows, one on a copy read back does not.
    assert written(combination)[kind.__name__]["load_cases"] == [[2, 1.35], [1, 0.9]]


@pytest.mark.parametrize(
    ("description", "written_keys"),
    [(None, ["combination_type", "load_cases"]), ("", ["combination_type", "load_cases", "description"]),
     ("ULS", ["combination_type", "load_cases", "description"])],
    ids=["none", "empty", "text"],
)
def test_a_combination_writes_a_description_unless_none(written, description, written_keys):
    combination = scia.LoadCombination(1, "C", scia.LoadCombination.Type.EN_ULS_SET_B, {}, description=description)
    body = written(combination)["LoadCombination"]
    assert list(body)[2:] == written_keys and body["load_cases"] == [] and body["combination_type"] == 4
    assert body.get("description") == description


def test_a_reassigned_combination_type_is_written(written):
    combination = scia.NonLinearLoadCombination(1, "N", scia.NonLinearLoadCombination.Type.ULTIMATE, {})
    combination.combination_type = scia.NonLinearLoadCombination.Type.SERVICEABILITY
    assert written(combination)["NonLinearLoadCombination"]["combination_type"] == 1


@pytest.fixture
def combinations(cases):
    return (scia.LoadCombination(1, "C1", scia.LoadCombination.Type.ENVELOPE_ULTIMATE, {cases[0]: 1.0}),
            scia.LoadCombination(1, "C1", scia.LoadCombination.Type.ENVELOPE_ULTIMATE, {cases[0]: 1.0}),
            scia.NonLinearLoadCombination(3, "N3", scia.NonLinearLoadCombination.Type.ULTIMATE, {cases[1]: 1.0}))


@pytest.mark.parametrize(
    ("linear", "nonlinear", "entry"),
    [
        ([0, 1], [], {"combinations": [1, 1]}),
        ([], [2], {"nonlinear_combinations": [3]}),
        ([1], [2], {"combinations": [1], "nonlinear_combinations": [3]}),
    ],
    ids=["linear-only-same-ids-distinct-objects", "nonlinear-only", "both"],
)
def test_a_result_class_writes_the_lists_it_has(combinations, written, linear, nonlinear, entry):
    given = [combinations[i] for i in linear], [combinations[i] for i in nonlinear]
    result = scia.ResultClass(4, "R", *given)
    assert written(result)["ResultClass"] == {"object_id": 4, "name": "R", **entry}
    read = result.combinations
    assert read == given[0] and read is not given[0] and result.nonlinear_combinations == given[1]
    read.append(combinations[0])
    assert result.combinations == given[0]


@pytest.mark.parametrize(
    ("linear", "nonlinear", "message"),
    [
        ([], [], "A result class should at least consist of 'combinations' or 'nonlinear_combinations'."),
        ([0, 0], [], "A result class can only consist of a unique set of load combinations."),
        ([], [2, 2], "A result class can only consist of a unique set of nonlinear load combinations."),
        ([0, 1, 0], [2, 2], "A result class can only consist of a unique set of load combinations."),
    ],
    ids=["empty", "repeated-combination", "repeated-nonlinear", "repeated-in-both"],
)
def test_refused_result_classes(combinations, linear, nonlinear, message):
    with pytest.raises(ValueError) as raised:
        scia.ResultClass(1, "R", [combinations[i] for i in linear], [combinations[i] for i in nonlinear])
    assert str(raised.value) == message
