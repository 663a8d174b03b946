import pytest

from hadrel.utils import _validate_jinja_identifier


@pytest.mark.parametrize("identifier, valid", [
    ("x", True),
    ("_total", True),
    ("table2.rows_3", True),
    ("a.b.c", True),
    ("größe", True),
    ("2x", False),
    ("a.2", False),
    ("", False),
    ("a.", False),
    (".a", False),
    ("a..b", False),
    ("a-b", False),
    ("a b", False),
    ("{{ x }}", False),
    (7, False),
    (None, False),
])
def test_template_tag_identifiers(identifier, valid):
    assert _validate_jinja_identifier(identifier) is valid
