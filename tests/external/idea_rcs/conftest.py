import pytest


@pytest.fixture
def secret(tmp_path):
    """A file that a hostile document names; its text must never come out."""
    path = tmp_path / "secret.txt"
    path.write_text("TOPSECRET")
    return path
