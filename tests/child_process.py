"""Running commands in child processes, for tests.

A child's guard catches a hang, not a slow machine. `run` ends a child only when it and its descendants have
used more CPU time than its budget, or when they have shown no progress (no CPU time and no output) for a long
stretch; never after a span of the wall clock. Busy processes of other sessions can leave a test run a small
share of every core (the kernel schedules each session as one group), and a child then takes many times its
CPU time in wall time while it goes on as it should.

The CPU time is read from /proc: the child's, its descendants' (those whose parent ended as well, through the
child's process group, which the child leads) and what they reaped. Where /proc cannot be read (not mounted, or
mounted for another PID namespace), it is the child's own CPU clock, which leaves out its descendants: a child
that only waits for a busy descendant then shows progress by its output alone.
"""
import ctypes
import errno
import io
import os
import selectors
import signal
import subprocess
import sys
import time

import pytest

# The sanitizer's runtime is preloaded into a sanitizer build's test run, whose
# frames are several times larger than a release build's: what a small stack
# holds there is not what it holds in a release build.
under_sanitizer = "libasan" in os.environ.get("LD_PRELOAD", "")
skip_under_sanitizer = pytest.mark.skipif(under_sanitizer, reason="sanitizer frames are larger")

CPU_BUDGET = 120  # CPU-seconds
STALL = 60  # seconds without CPU time or output
LOOK_EVERY = 0.5  # seconds between two readings of what a child used

PROC = "/proc"
TICKS_PER_SECOND = os.sysconf("SC_CLK_TCK")
TAIL = 2000  # characters of a stream that a message quotes

_libc = ctypes.CDLL(None)
_libc.clock_getcpuclockid.argtypes = [ctypes.c_int, ctypes.POINTER(ctypes.c_int)]


class ChildEnded(subprocess.TimeoutExpired):
    """A child ended for using more than its CPU budget or for showing no progress, with what it had printed."""

    def __init__(self, cmd, wall_seconds, reason, output, stderr):
        super().__init__(cmd, wall_seconds, output, stderr)
        self.reason = reason

    def __str__(self):
        text = f"{self.cmd!r} was ended: {self.reason}"
        for name, printed in (("stdout", self.output), ("stderr", self.stderr)):
            if printed:
                text += f"\n{name}, its end:\n{printed[-TAIL:]}"
        return text


def run(args, *, capture_output=False, stdout=None, stderr=None, text=False, check=False, cwd=None, env=None,
        cpu_budget=CPU_BUDGET, stall=STALL):
    """subprocess.run's run of `args`, guarded by `cpu_budget` CPU-seconds and `stall` seconds without progress
    in place of a time-out: raises ChildEnded after ending the child that overran either."""
    return start(args, capture_output=capture_output, stdout=stdout, stderr=stderr, text=text, cwd=cwd,
                 env=env).finish(cpu_budget=cpu_budget, stall=stall, check=check)


def start(args, *, capture_output=False, stdout=None, stderr=None, text=False, cwd=None, env=None):
    """A child started now, to `finish()` later; its output goes where subprocess.run's would. Captured output
    is read while it finishes, so a child that prints more than a pipe holds must be given files meanwhile."""
    if capture_output:
        if stdout is not None or stderr is not None:
            raise ValueError("stdout and stderr arguments may not be used with capture_output.")
        stdout = stderr = subprocess.PIPE
    return Child(args, stdout, stderr, text, cwd, env)


class Child:
    """A child process that leads a process group of its own, in the session of the test run, and reads no
    terminal (a read from one would stop it, outside the terminal's foreground group)."""

    def __init__(self, args, stdout, stderr, text, cwd, env):
        self.args, self.text = args, text
        self.process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=stdout, stderr=stderr, cwd=cwd,
                                        env=env, process_group=0)
        self.pid = self.process.pid
        self.started = time.monotonic()
        self.selector = selectors.DefaultSelector()
        self.printed = {}
        for stream in (self.process.stdout, self.process.stderr):
            if stream is not None:
                self.selector.register(stream.fileno(), selectors.EVENT_READ, stream)
                self.printed[stream] = []
        self.clock = _cpu_clock(self.pid)

    def finish(self, *, cpu_budget=CPU_BUDGET, stall=STALL, check=False):
        """The child's subprocess.CompletedProcess, once it has ended and closed its output."""
        usage = _Usage(self, cpu_budget, stall)
        try:
            while self.selector.get_map():
                for key, _ in self.selector.select(usage.until_next_look()):
                    if self.read(key.data):
                        usage.progressed()
                usage.look_if_due()
            while True:
                try:
                    self.process.wait(usage.until_next_look())
                    break
                except subprocess.TimeoutExpired:
                    usage.look_if_due()
        except BaseException:
            self.kill()
            raise
        self.selector.close()
        completed = subprocess.CompletedProcess(self.args, self.process.returncode, *self.output())
        if check:
            completed.check_returncode()
        return completed

    def read(self, stream):
        """Whether the stream gave output; at its end it is closed."""
        chunk = os.read(stream.fileno(), 65536)
        if chunk:
            self.printed[stream].append(chunk)
            return True
        self.selector.unregister(stream.fileno())
        stream.close()
        return False

    def output(self):
        def read(stream):
            if stream not in self.printed:
                return None
            data = b"".join(self.printed[stream])
            # As subprocess decodes text: in the locale's encoding, with universal newlines.
            return io.TextIOWrapper(io.BytesIO(data), encoding="locale").read() if self.text else data

        return read(self.process.stdout), read(self.process.stderr)

    def kill(self):
        """Ends the child's process group, then reads what is left of its output without waiting for more.
        Until the child is waited for, the group keeps its pid, which no other process can then hold."""
        if self.process.returncode is None:
            try:
                os.killpg(self.pid, signal.SIGKILL)
            except OSError as error:
                if error.errno not in (errno.ESRCH, errno.EPERM):
                    raise
            self.process.wait()
        while self.selector.get_map():
            ready = self.selector.select(0)
            for key, _ in ready:
                self.read(key.data)
            if not ready:  # held open by a descendant that left the group
                for key in list(self.selector.get_map().values()):
                    self.selector.unregister(key.fd)
                    key.data.close()
        self.selector.close()

    def cpu_seconds(self):
        """CPU-seconds that the child and its descendants have used, whether the descendants were seen; None
        where nothing can be read (the child's own clock, once the child has been waited for)."""
        used = _tree_cpu_seconds(self.pid)
        if used is not None:
            return used, True
        if self.clock is None:
            return None, False
        try:
            return time.clock_gettime(self.clock), False
        except OSError:  # waited for
            return None, False


class _Usage:
    """What a child has used while it finishes, read every LOOK_EVERY seconds: ends it past its budget or
    after `stall` seconds without progress."""

    def __init__(self, child, cpu_budget, stall):
        self.child, self.cpu_budget, self.stall = child, cpu_budget, stall
        self.next_look = time.monotonic() + LOOK_EVERY
        self.last_progress = child.started
        self.cpu = self.most_cpu = 0.0
        self.descendants_seen = True

    def until_next_look(self):
        return max(0.0, self.next_look - time.monotonic())

    def progressed(self):
        self.last_progress = time.monotonic()

    def look_if_due(self):
        now = time.monotonic()
        if now < self.next_look:
            return
        self.next_look = now + LOOK_EVERY
        cpu, descendants_seen = self.child.cpu_seconds()
        self.descendants_seen = self.descendants_seen and descendants_seen
        # Any change is progress: the sum also falls when a descendant that nobody reaps ends.
        if cpu is not None and cpu != self.cpu:
            self.cpu, self.most_cpu, self.last_progress = cpu, max(self.most_cpu, cpu), now
        if self.most_cpu > self.cpu_budget:
            self.end(now, f"it used {self.most_cpu:.1f} CPU-seconds{self.whose()}, more than its budget of "
                          f"{self.cpu_budget}")
        if now - self.last_progress > self.stall:
            self.end(now, f"it showed no progress (no CPU time, no output) for {now - self.last_progress:.1f} s, "
                          f"having used {self.most_cpu:.1f} CPU-seconds{self.whose()}")

    def whose(self):
        return "" if self.descendants_seen else " of its own (/proc unreadable: its descendants' time unseen)"

    def end(self, now, reason):
        child = self.child
        child.kill()
        wall_seconds = now - child.started
        raise ChildEnded(child.args, wall_seconds, f"{reason} ({wall_seconds:.1f} s of wall time since it started)",
                         *child.output())


def _tree_cpu_seconds(root):
    """CPU-seconds of the process `root`, of its descendants and of the members of its process group, with what
    they reaped; None where /proc cannot be read for this process's PID namespace."""
    try:
        with open(f"{PROC}/self/stat", "rb") as own:
            if int(own.read().split(None, 1)[0]) != os.getpid():
                return None
        names = os.listdir(PROC)
    except (OSError, ValueError):
        return None
    stats = {}
    for name in names:
        if name.isdigit():
            try:
                with open(f"{PROC}/{name}/stat", "rb") as stat:
                    text = stat.read()
            except OSError:  # ended meanwhile
                continue
            # After the command's name in parentheses, which may hold any character: the state, the parent,
            # the process group, ..., then user, system, and the reaped children's user and system times.
            fields = text[text.rindex(b")") + 2:].split()
            stats[int(name)] = int(fields[1]), int(fields[2]), sum(map(int, fields[11:15]))
    children = {}
    for pid, (parent, _, _) in stats.items():
        children.setdefault(parent, []).append(pid)
    members = {pid for pid, (_, group, _) in stats.items() if group == root}
    pending = [root]
    while pending:
        pid = pending.pop()
        members.add(pid)
        pending.extend(children.get(pid, ()))
    return sum(stats[pid][2] for pid in members if pid in stats) / TICKS_PER_SECOND


def _cpu_clock(pid):
    """The clock of the process's CPU time (its threads', not its children's), which needs no /proc; None where
    the system gives none."""
    clock = ctypes.c_int()
    return clock.value if _libc.clock_getcpuclockid(pid, ctypes.byref(clock)) == 0 else None


# For the code of a child in which one thread waits for another to get somewhere: the wait gives up once the
# process's other threads have used no CPU time for `stretch` seconds (they wait for what does not come), not
# after a span of the wall clock, which a busy machine stretches.
PROGRESS_WAITS = r'''
import time as _time

def stall_watch(stretch=20):
    """A check that turns true once the process's threads but the calling one have used no CPU time for
    `stretch` seconds."""
    used_then, since = -1.0, 0.0

    def stalled():
        nonlocal used_then, since
        # The two clocks are read one after the other: the calling thread's time between them makes the
        # difference jitter by microseconds, never by a millisecond.
        used, now = _time.process_time() - _time.thread_time(), _time.monotonic()
        if abs(used - used_then) > 0.001:
            used_then, since = used, now
        return now - since > stretch

    return stalled

def wait_for(event, stretch=20):
    """Whether `event` was set before the process's other threads stalled for `stretch` seconds."""
    stalled = stall_watch(stretch)
    while not event.wait(0.05):
        if stalled():
            return False
    return True
'''


def printed_in_child(code):
    """What `code` prints when a new interpreter runs it: a crash of that
    interpreter fails the test instead of ending the test run."""
    completed = run([sys.executable, "-c", code], capture_output=True, text=True)
    assert completed.returncode == 0, f"exit status {completed.returncode}: {completed.stderr[-TAIL:]}"
    return completed.stdout
