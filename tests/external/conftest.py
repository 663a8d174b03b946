import pytest


@pytest.fixture
def clock(fake_time):
    import hadrel.external.program_job

    return fake_time(hadrel.external.program_job)


@pytest.fixture
def worker(program_jobs, in_a_job, clock):
    """The job queue with a worker connected to the queue "probe"."""
    program_jobs.queues.add("probe")
    return program_jobs
