"""Running code in a new interpreter, for tests whose failure may be a crash."""
import subprocess
import sys


def printed_in_child(code):
    """What `code` prints when a new interpreter runs it: a crash of that
    interpreter fails the test instead of ending the test run."""
    run = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=120)
    assert run.returncode == 0, f"exit status {run.returncode}: {run.stderr[-2000:]}"
    return run.stdout
