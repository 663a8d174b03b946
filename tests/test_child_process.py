"""The tests' child-process runner ends a child that hangs or runs away, by what the child did, and never one
that only goes slowly because it gets little of the machine."""
import contextlib
import os
import re
import signal
import subprocess
import sys
import threading
import time

import pytest

import hadrel_test_child_process as child_process
from hadrel_test_child_process import ChildEnded

SPIN = "while True: pass"
SPENDS = "import time\nwhile time.process_time() < {seconds}: pass\nprint('done')"


@pytest.fixture(autouse=True)
def system_commands(monkeypatch):
    """The system's sh and sleep also where the test's PATH holds only a virtual environment's scripts, as where
    the wheel's tests run."""
    monkeypatch.setenv("PATH", os.pathsep.join(filter(None, [os.environ.get("PATH"), os.defpath])))


@pytest.fixture(params=["/proc", "no /proc", "another namespace's /proc"])
def measure(request, monkeypatch, tmp_path):
    """How the runner reads what a child used: /proc, or the child's own CPU clock where /proc is missing or
    is one whose processes are not this one's (its `self` is another pid)."""
    if request.param == "another namespace's /proc":
        (tmp_path / "self").mkdir()
        (tmp_path / "self" / "stat").write_text("1 (init) S 0 1 1 0 -1 4194560 0 0 0 0 5 5 0 0 20 0 1 0 1\n")
    if request.param != "/proc":
        monkeypatch.setattr(child_process, "PROC", str(tmp_path))
    return request.param


def python(code):
    return [sys.executable, "-c", code]


@pytest.mark.parametrize("text", [True, False])
def test_a_child_gives_what_subprocess_run_gives(tmp_path, text):
    code = ("import os, sys\nsys.stdout.write(os.getcwd() + ' ' + os.environ['MARK'] + '\\r\\nü\\n')\n"
            "sys.stderr.write('to stderr')\nsys.exit(3)")
    options = dict(capture_output=True, text=text, cwd=tmp_path, env={**os.environ, "MARK": "given"})
    ran = child_process.run(python(code), **options)
    expected = subprocess.run(python(code), **options)
    assert (ran.args, ran.returncode, ran.stdout, ran.stderr) == (
        expected.args, 3, expected.stdout, expected.stderr)
    with pytest.raises(subprocess.CalledProcessError) as failed:
        child_process.run(python(code), check=True, **options)
    assert (failed.value.returncode, failed.value.stderr) == (3, expected.stderr)


def test_output_that_is_not_captured_goes_where_it_is_sent(tmp_path):
    with open(tmp_path / "out", "w") as out:
        ran = child_process.run(python("print('to the file')"), stdout=out)
    assert (ran.stdout, ran.stderr, (tmp_path / "out").read_text()) == (None, None, "to the file\n")


def test_a_child_that_spins_past_its_cpu_budget_is_ended(measure):
    with pytest.raises(ChildEnded) as ended:
        child_process.run(python(f"print('started', flush=True)\n{SPIN}"), capture_output=True, text=True,
                          cpu_budget=1)
    used = re.match(r"it used (\d+\.\d) CPU-seconds(.*), more than its budget of 1 \(", ended.value.reason)
    assert used and float(used[1]) >= 1, ended.value.reason
    assert ("/proc unreadable" in used[2]) == (measure != "/proc")
    assert isinstance(ended.value, subprocess.TimeoutExpired) and ended.value.output == "started\n"
    assert "stdout, its end:\nstarted\n" in str(ended.value)


HUNG = {
    "sleeping": python("import time\nprint('asleep', flush=True)\ntime.sleep(1000)"),
    # the child ends, and a descendant of it that sleeps holds the child's output open
    "a descendant holding its output": ["sh", "-c", "sleep 1000 & echo asleep"],
}


@pytest.mark.parametrize("case", HUNG)
def test_a_child_that_shows_no_progress_is_ended_after_the_stretch(measure, case):
    with pytest.raises(ChildEnded) as ended:
        child_process.run(HUNG[case], capture_output=True, text=True, stall=1)
    assert re.match(r"it showed no progress \(no CPU time, no output\) for 1\.\d s, having used \d+\.\d CPU-seconds",
                    ended.value.reason), ended.value.reason
    assert ended.value.output == "asleep\n"


def test_a_descendants_cpu_time_is_the_childs_where_proc_shows_it(measure):
    """Without /proc the runner cannot see a descendant's CPU time: a child that waits for a busy one then
    shows no progress."""
    with pytest.raises(ChildEnded) as ended:
        child_process.run(["sh", "-c", '"$0" -c "$1"; echo unreached', sys.executable, SPIN], capture_output=True,
                          text=True, cpu_budget=1, stall=2)
    expected = "it used" if measure == "/proc" else "it showed no progress"
    assert ended.value.reason.startswith(expected), ended.value.reason


def test_a_child_that_only_prints_goes_on(measure):
    """Its output is its progress: the sleeps between its lines use no CPU time."""
    lines = [str(n) for n in range(6)]
    ran = child_process.run(["sh", "-c", f"for n in {' '.join(lines)}; do echo $n; sleep 0.4; done"],
                            capture_output=True, text=True, stall=1)
    assert (ran.returncode, ran.stdout.split()) == (0, lines)


@contextlib.contextmanager
def starved(child):
    """Keeps the child stopped three quarters of the time, as other sessions' busy processes keep it off the
    cores, until the block ends."""
    handle = os.pidfd_open(child.pid)  # never another process's, once this one has been waited for
    finished = threading.Event()

    def starve():
        try:
            while not finished.is_set():
                signal.pidfd_send_signal(handle, signal.SIGSTOP)
                time.sleep(0.3)
                signal.pidfd_send_signal(handle, signal.SIGCONT)
                time.sleep(0.1)
        except ProcessLookupError:  # it has ended
            pass

    starving = threading.Thread(target=starve)
    starving.start()
    try:
        yield
    finally:
        finished.set()
        starving.join()
        os.close(handle)


def test_a_child_that_a_busy_machine_starves_is_not_ended_by_the_wall_clock(measure):
    """It takes longer in wall time than its CPU budget, and finishes."""
    child = child_process.start(python(SPENDS.format(seconds=0.6)), capture_output=True, text=True)
    started = time.monotonic()
    with starved(child):
        ran = child.finish(cpu_budget=2, stall=1.5)
    assert (ran.returncode, ran.stdout, ran.stderr) == (0, "done\n", "")
    assert time.monotonic() - started > 2


# A thread that waits in a child for another one, which spends `seconds` of CPU time before it sets the event,
# or never sets it (None).
WAITS = child_process.PROGRESS_WAITS + """
import threading, time
seconds = {seconds}
done = threading.Event()

def work():
    if seconds is not None:
        while time.thread_time() < seconds:
            pass
        done.set()

threading.Thread(target=work, daemon=True).start()
print(wait_for(done, stretch=1))
"""


def test_a_wait_in_a_child_gives_up_once_the_other_threads_stall():
    assert child_process.printed_in_child(WAITS.format(seconds=None)) == "False\n"


def test_a_wait_in_a_child_goes_on_while_the_other_threads_progress_slowly():
    child = child_process.start(python(WAITS.format(seconds=0.4)), capture_output=True, text=True)
    started = time.monotonic()
    with starved(child):
        ran = child.finish()
    assert (ran.returncode, ran.stdout, ran.stderr) == (0, "True\n", "")
    assert time.monotonic() - started > 1
