"""What the form tests share: app callbacks that return a value or raise, the
texts of the warnings a test recorded, and code run in a new interpreter."""
import subprocess
import sys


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


def printed_in_child(code):
    """What `code` prints when a new interpreter runs it: a crash of that
    interpreter fails the test instead of ending the test run."""
    run = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=120)
    assert run.returncode == 0, f"exit status {run.returncode}: {run.stderr[-2000:]}"
    return run.stdout
