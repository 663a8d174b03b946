import logging

import pytest


@pytest.fixture
def clock(fake_time):
    import hadrel.external.program_job

    return fake_time(hadrel.external.program_job)


@pytest.fixture
def worker_clock(fake_time):
    """A fake clock for the waits of worker jobs and sessions."""
    import hadrel.external._worker

    return fake_time(hadrel.external._worker)


@pytest.fixture
def worker(program_jobs, in_a_job, clock):
    """The job queue with a worker connected to the queue "probe"."""
    program_jobs.queues.add("probe")
    return program_jobs


@pytest.fixture
def logged_errors(caplog):
    """The texts logged at error level by the job machinery so far, read when called."""
    return lambda: [r.getMessage() for r in caplog.records
                    if r.name == "hadrel.external.program_job" and r.levelno == logging.ERROR]
