"""Vertical drains: their options and schedules, their record, and the check
of a model's drain against its width and levels."""
import pytest

from hadrel.errors import ModelError
from hadrel.external.dsettlement import (CalculationModel, ConsolidationModel, DrainageSimpleMode, DrainGrid,
                                         DrainType, Model1D, Model2D, VerticalDrain)

STRIP, COLUMN, SAND_WALL = DrainType.STRIP, DrainType.COLUMN, DrainType.SAND_WALL
# Valid options of each drain type; a case replaces what it tests.
VALID = {
    STRIP: {"thickness": 0.003, "grid": DrainGrid.TRIANGULAR, "start_of_drainage": 0.0, "phreatic_level_in_drain": 0.0},
    COLUMN: {"grid": DrainGrid.RECTANGULAR, "start_of_drainage": 0.0, "phreatic_level_in_drain": 0.0},
    SAND_WALL: {"position_drain": -1.0, "start_of_drainage": 0.0, "phreatic_level_in_drain": 0.0},
}


def drain(drain_type=STRIP, range_from=0.0, range_to=100.0, bottom_position=-5.0, center_to_center=1.0,
          width_diameter=0.1, **options):
    return VerticalDrain(drain_type, range_from, range_to, bottom_position, center_to_center, width_diameter,
                         **{**VALID[drain_type], **options})


@pytest.mark.parametrize("drain_type, options, message", [
    (STRIP, {"thickness": 0}, "'thickness' must be set for vertical drain of type 'DrainType.STRIP'"),
    (STRIP, {"thickness": 2000.0}, r"'thickness' must be between 0.001 and 1000 \(2000.0\)"),
    (COLUMN, {"grid": None}, "'grid' must be set for vertical drain of type 'DrainType.COLUMN'"),
    (SAND_WALL, {"position_drain": None, "schedule": DrainageSimpleMode(0, 1, 2, 3)},
     "'position_drain' must be set for vertical drain of type 'DrainType.SAND_WALL' with schedule"),
    (STRIP, {"start_of_drainage": None},
     r"'start_of_drainage' and 'phreatic_level_in_drain' must be set if drainage schedule is not of type 'List' "
     r"\(detailed input\)"),
    (STRIP, {"phreatic_level_in_drain": None}, "'start_of_drainage' and 'phreatic_level_in_drain' must be set"),
    (STRIP, {"start_of_drainage": 100000.5}, r"'start_of_drainage' must be between 0 and 100000 \(100000.5\)"),
    (STRIP, {"schedule": DrainageSimpleMode(-1, 0, 0, 0)}, r"'schedule.begin_time' must be between 0 and 100000 \(-1\)"),
    (STRIP, {"schedule": DrainageSimpleMode(0, 100001, -5, 0)},
     r"'schedule.end_time' must be between 0 and 100000 \(100001\)"),
    (STRIP, {"schedule": DrainageSimpleMode(0, 0, -5, 0)}, r"'schedule.underpressure' must be between 0 and 100000 \(-5\)"),
    (SAND_WALL, {"schedule": DrainageSimpleMode(0, 0, 0, 50000)},
     r"'schedule.dewatering_head_or_pressure' must be between -10000 and 10000 \(50000\)"),
    (COLUMN, {"schedule": DrainageSimpleMode(0, 0, 0, -100001)},
     r"'schedule.dewatering_head_or_pressure' must be between -100000 and 100000 \(-100001\)"),
    (STRIP, {"center_to_center": 0.0005}, r"'center_to_center' must be between 0.001 and 1000 \(0.0005\)"),
    (COLUMN, {"width_diameter": 1001}, r"'width_diameter' must be between 0.001 and 1000 \(1001\)"),
])
def test_a_drain_refuses_a_missing_or_out_of_range_option(drain_type, options, message):
    with pytest.raises(ModelError, match=f"^{message}"):
        drain(drain_type, **options)


@pytest.mark.parametrize("drain_type, options", [
    (STRIP, {"thickness": 0.001}),
    (STRIP, {"thickness": 1000, "center_to_center": 1000, "width_diameter": 0.001}),
    (SAND_WALL, {"grid": None, "position_drain": 0.0, "schedule": DrainageSimpleMode(10.0, 5.0, 20.0, 1.0)}),
    (SAND_WALL, {"position_drain": None, "schedule": []}),
    (STRIP, {"schedule": DrainageSimpleMode(0, 100000, 100000, 50000)}),
    (COLUMN, {"schedule": [(0, 0, -100000)]}),
])
def test_a_drain_accepts_options_on_their_bounds(drain_type, options):
    assert drain(drain_type, **options).position_drain == {**VALID[drain_type], **options}.get("position_drain")


@pytest.mark.parametrize("drain_type, schedule, message", [
    (SAND_WALL, [(0, 0, 0), (100000, 100000, 100000)],
     r"Third entry \(tube pressure\) of all entries in 'schedule' must be between -10000 and 10000"),
    (SAND_WALL, [(0, 10, 20000)], r"Third entry \(tube pressure\) of all entries in 'schedule' must be between "
                                  r"-10000 and 10000"),
    (COLUMN, [(0, 0, -100000.5)], r"Third entry \(water head\) of all entries in 'schedule' must be between "
                                  r"-100000 and 100000"),
    # Every time is tested before any underpressure.
    (STRIP, [(0, 0, 0), (5, -1, 0), (-1, 0, 0)],
     r"First entry \(time\) of all entries in 'schedule' must be between 0 and 100000"),
    (STRIP, [(0, 100001, 0)], r"Second entry \(underpressure\) of all entries in 'schedule' must be between 0 and "
                              r"100000"),
])
def test_a_detailed_schedule_is_checked_entry_by_entry(drain_type, schedule, message):
    with pytest.raises(ModelError, match=f"^{message}$"):
        drain(drain_type, schedule=schedule)
    assert drain(STRIP, schedule=[(0, 0, 0), (100000, 100000, 100000)])._serialize()["schedule_type"] == 2


def test_a_short_schedule_entry_fails_with_its_reading_error():
    with pytest.raises(IndexError):
        drain(schedule=[(1, 2, 3), (4, 5)])


def test_a_detailed_schedule_needs_no_start_of_drainage_and_is_written_as_given():
    schedule = [(0.0, 10.0, 2.0)]
    made = drain(schedule=schedule, start_of_drainage=None, phreatic_level_in_drain=None)
    record = made._serialize()
    assert record["detailed_schedule"] is schedule
    assert (record["schedule_type"], record["start_of_drainage"], record["phreatic_level"]) == (2, 0.0, 0.0)
    assert drain(schedule=[])._serialize()["detailed_schedule"] == []


def test_a_tuple_of_entries_is_a_detailed_schedule_too():
    schedule = ((0.0, 10.0, 2.0), (30.0, 5.0, -1.0))
    record = drain(schedule=schedule, start_of_drainage=None, phreatic_level_in_drain=None)._serialize()
    assert record["schedule_type"] == 2 and record["detailed_schedule"] == schedule
    with pytest.raises(ModelError, match="^First entry"):
        drain(schedule=((-1, 0, 0),))


@pytest.mark.parametrize("schedule", ["0, 10, 2", 5.0, {"time": 0}])
def test_a_schedule_of_another_kind_is_refused(schedule):
    with pytest.raises(ModelError, match="^'schedule' must be None, a DrainageSimpleMode or a list of"):
        drain(schedule=schedule)


def test_the_record_of_a_drain_fills_absent_options():
    sand_wall = VerticalDrain(SAND_WALL, 5.0, 90.0, 0.0, 2.0, 4.0, start_of_drainage=2.0, phreatic_level_in_drain=4.0)
    assert sand_wall._serialize() == {
        "type": 2, "range_from": 5.0, "range_to": 90.0, "bottom_position": 0.0, "center_to_center": 2.0,
        "width_diameter": 4.0, "thickness": 0.001, "position_drain": 0.0, "grid": 0, "schedule_type": 0,
        "start_of_drainage": 2.0, "phreatic_level": 4.0, "begin_time": 0.0, "end_time": 0.0, "underpressure": 0.0,
        "dewatering_head_or_pressure": 0.0, "detailed_schedule": [(0.0, 40.0, 0.0)]}
    assert sand_wall.position_drain is None


def test_a_simple_schedule_is_written_with_its_current_values():
    schedule = DrainageSimpleMode(1.0, 2.0, 3.0, 4.0)
    made = drain(COLUMN, schedule=schedule)
    schedule.end_time = 20.0
    record = made._serialize()
    assert [record[key] for key in ["grid", "schedule_type", "begin_time", "end_time", "underpressure",
                                    "dewatering_head_or_pressure"]] == [1, 1, 1.0, 20.0, 3.0, 4.0]
    assert list(record)[-1] == "detailed_schedule" and len(record) == 17


# ---- The drain of a model ------------------------------------------------------------------

def test_a_model_without_a_drain_sends_the_shared_default_drain_unchecked():
    tall = Model1D(CalculationModel.NEN_KOPPEJAN, ConsolidationModel.TERZAGHI)
    tall.update_geometry(50.0, [(60.0, "Sand")])  # the default drain's bottom lies below this column
    other = Model2D(CalculationModel.NEN_KOPPEJAN, ConsolidationModel.TERZAGHI, [(0, 0), (100, 0)])
    assert tall._vertical_drain is other._vertical_drain
    tall._validate()
    document = tall._serialize()
    assert document["has_vertical_drains"] is False
    assert document["vertical_drain"] == {
        "type": 0, "range_from": 0.0, "range_to": 100.0, "bottom_position": 0.0, "center_to_center": 1.0,
        "width_diameter": 0.1, "thickness": 0.003, "position_drain": 0.0, "grid": 0, "schedule_type": 0,
        "start_of_drainage": 0.0, "phreatic_level": 0.0, "begin_time": 0.0, "end_time": 0.0, "underpressure": 0.0,
        "dewatering_head_or_pressure": 0.0, "detailed_schedule": [(0.0, 40.0, 0.0)]}


def model_with(made: VerticalDrain) -> Model1D:
    model = Model1D(CalculationModel.NEN_KOPPEJAN, ConsolidationModel.TERZAGHI, vertical_drain=made)
    assert model._vertical_drain is made and model._serialize()["has_vertical_drains"] is True
    return model


@pytest.mark.parametrize("options, message", [
    ({"range_to": 150.0}, r"Vertical drains 'range_to' \(150.0\) must be between model limits \(0.0 - 100.0\)"),
    ({"range_from": -1, "range_to": 101}, r"Vertical drains 'range_to' \(101\) must be between model limits \(0.0 - 100.0\)"),
    ({"range_from": -0.5}, r"Vertical drains 'range_from' \(-0.5\) must be between model limits \(0.0 - 100.0\)"),
    ({"bottom_position": -10.5},
     r"Vertical drains 'bottom_position' \(-10.5\) must be between top and bottom limits \(-10.0 - 0.0\)"),
    ({"bottom_position": 0.0, "thickness": 0.01, "position_drain": 0.5},
     r"Vertical drains 'position_drain' \(0.5\) must be between top and bottom limits \(-10.0 - 0.0\)"),
])
def test_a_given_drain_must_lie_within_the_model(options, message):
    model = model_with(drain(**options))
    with pytest.raises(ModelError, match=f"^{message}$"):
        model._validate()


def test_a_drain_on_the_limits_passes_and_the_levels_follow_the_geometry():
    model = model_with(drain(range_from=0.0, range_to=100.0, bottom_position=-10.0))
    model._validate()
    model.update_geometry(-9.0, [(0.0, "Sand")])
    with pytest.raises(ModelError, match=r"'bottom_position' \(-10.0\) must be between top and bottom limits "
                                         r"\(-9.0 - 0.0\)"):
        model._validate()
