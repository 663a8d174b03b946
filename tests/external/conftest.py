import pytest
from hadrel_test_rest import APP_TOKEN

from hadrel.core import _Context


@pytest.fixture
def in_a_job(monkeypatch, rest):
    """Runs the test as inside a platform job, with the app's token."""
    monkeypatch.setattr(_Context, "job_token", APP_TOKEN)
    monkeypatch.setattr(_Context, "workspace_id", 1)
    monkeypatch.setattr(_Context, "entity_id", 2)


class FakeTime:
    """Stands in for the time module of hadrel.external.program_job: sleeping advances the clock at once."""

    def __init__(self) -> None:
        self.now = 1000.0
        self.sleeps: list[float] = []

    def monotonic(self) -> float:
        return self.now

    time = monotonic

    def sleep(self, seconds: float) -> None:
        self.sleeps.append(seconds)
        self.now += seconds


@pytest.fixture
def clock(monkeypatch):
    import hadrel.external.program_job

    fake = FakeTime()
    monkeypatch.setattr(hadrel.external.program_job, "time", fake)
    return fake


@pytest.fixture
def worker(program_jobs, in_a_job, clock):
    """The job queue with a worker connected to the queue "probe"."""
    program_jobs.queues.add("probe")
    return program_jobs
