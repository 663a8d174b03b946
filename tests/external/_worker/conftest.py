import pytest


@pytest.fixture
def online(worker_api, in_a_job, worker_clock):
    """Two workers of kind "probe" online, inside a platform job."""
    worker_api.add_workers("probe", 2)
    return worker_api
