"""What the form tests share: app callbacks that return a value or raise, the
texts of the warnings a test recorded."""


def returning(value, name="callback"):
    """An app callback, named `name`, that returns `value`."""
    def callback(**kwargs):
        return value

    callback.__name__ = name
    return callback


def raising(error):
    """An app callback that raises `error`."""
    def callback(**kwargs):
        raise error

    return callback


def texts(caught):
    """The texts of the recorded warnings, all of them UserWarnings."""
    assert all(warning.category is UserWarning for warning in caught)
    return [str(warning.message) for warning in caught]


