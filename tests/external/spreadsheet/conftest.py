import pytest


@pytest.fixture
def service(documents, in_a_job):
    return documents


@pytest.fixture
def uploads(rest):
    """A reader of the files stored in temporary storage so far, in upload order."""
    def stored():
        return [rest.stored_files[r.path.rsplit("/", 1)[1]] for r in rest.server.requests
                if r.method == "POST" and r.path.startswith("/storage/upload/")]
    return stored
