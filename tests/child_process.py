"""Running code in a new interpreter, for tests whose failure may be a crash."""
import os
import subprocess
import sys

import pytest

# The sanitizer's runtime is preloaded into a sanitizer build's test run, whose
# frames are several times larger than a release build's: what a small stack
# holds there is not what it holds in a release build.
under_sanitizer = "libasan" in os.environ.get("LD_PRELOAD", "")
skip_under_sanitizer = pytest.mark.skipif(under_sanitizer, reason="sanitizer frames are larger")


def printed_in_child(code):
    """What `code` prints when a new interpreter runs it: a crash of that
    interpreter fails the test instead of ending the test run."""
    run = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=120)
    assert run.returncode == 0, f"exit status {run.returncode}: {run.stderr[-2000:]}"
    return run.stdout
