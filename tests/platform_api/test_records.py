import pytest

from hadrel.core import Color
from hadrel.platform_api import App, AppVersion, Label, User


def user(**changes):
    fields = dict(id_=1, first_name="Ada", last_name="Byron", email="a@b", job_title="engineer")
    fields.update(changes)
    return User("api", **fields)


def test_from_json_takes_the_id_out_of_the_callers_mapping():
    reply = {"id": 12, "name": "Beam check", "unknown": True}
    app = App._from_json("api", reply)
    assert (app.id, app.name, app._api) == (12, "Beam check", "api")
    assert reply == {"name": "Beam check", "unknown": True}
    with pytest.raises(KeyError):
        App._from_json("api", reply)
    with pytest.raises(TypeError):
        App._from_json("api", {"id": 1})


def test_from_json_builds_the_class_it_is_called_on():
    class MyUser(User):
        pass

    made = MyUser._from_json("api", {"id": 2, "first_name": "A", "last_name": "B", "email": "e", "job_title": "j"})
    assert type(made) is MyUser


def test_user():
    with pytest.raises(TypeError):
        User("api", 1, "Ada", "Byron", "a@b", "engineer")
    assert user(extra=1).full_name == "Ada Byron"
    assert user(first_name="").full_name == " Byron"
    assert user(first_name="", last_name="").full_name == " "
    with pytest.raises(AttributeError):
        user().full_name = "x"

    class Other(User):
        pass

    assert user() == Other("api2", id_=1, first_name="Ada", last_name="Byron", email="a@b", job_title="engineer")
    assert user() != user(email="other")


@pytest.mark.parametrize("color", ["#ff8000", "ff8000", "ff#80#00"])
def test_label_color(color):
    label = Label("api", 3, "Steel", "a label", color)
    assert label.color == Color(255, 128, 0)
    assert repr(label) == "Label(id=3, name=Steel, color=Color(r=255, g=128, b=0))"


def test_label_color_must_be_text():
    with pytest.raises(AttributeError):
        Label("api", 3, "Steel", "a label", None)


def test_text_forms_and_equality():
    assert repr(App("api", 12, "Beam check")) == "App(id=12, name=Beam check)"
    version = AppVersion("api", 4, "v1", "published", "editor", "14.0", "3.11", "2026-01-02T03:04:05.678Z")
    assert repr(version) == "AppVersion(id=4, tag=v1, status=published, app_type=editor)"
    assert version.created_at == "2026-01-02T03:04:05.678Z"
    assert version == AppVersion("other", 4, "v1", "draft", "x", "y", "z", "t")
    assert Label("a", 1, "n", "d1", "000000") != Label("a", 1, "n", "d2", "000000")

    class MyApp(App):
        pass

    assert App("a", 1, "n") == MyApp("b", 1, "n") and MyApp("b", 1, "n") == App("a", 1, "n")
    for other in ("n", 1, None):
        assert App("a", 1, "n") != other

    class LabelA(Label):
        pass

    class LabelB(Label):
        pass

    assert LabelA("a", 1, "n", "d", "000000") != LabelB("a", 1, "n", "d", "000000")


@pytest.mark.parametrize("record", [user(), Label("a", 1, "n", "d", "000000"), App("a", 1, "n"),
                                    AppVersion("a", 1, "t", "s", "k", "v", "p", "c")])
def test_records_are_unhashable(record):
    with pytest.raises(TypeError):
        {record}
