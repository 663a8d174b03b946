"""What the benchmarks share: the best of several timed calls, one printed line
that sets a call's time against json's time for what the call produced, one
that sets a call's time at ten times the size against its time at the size (and
a maker of such inputs), one that does the same for the time per call of a
fixed number of calls, the time and peak memory of one call measured in a
fresh process, and the peak of the Python heap during a call."""
import json
import resource
import subprocess
import sys
import time


def best(call, repeats):
    """Seconds of the fastest of `repeats` calls, and the last result."""
    fastest, result = float("inf"), None
    for _ in range(repeats):
        start = time.perf_counter()
        result = call()
        fastest = min(fastest, time.perf_counter() - start)
    return fastest, result


def ratio(label, call, repeats, json_call=None, json_label="json.dumps", label_width=48, decimals=1):
    """Prints the best time of `call`, that of `json_call` (by default json.dumps of
    what `call` returned) and their ratio."""
    seconds, produced = best(call, repeats)
    json_seconds, _ = best(json_call or (lambda: json.dumps(produced)), repeats)
    print(f"{label:<{label_width}} {seconds * 1e3:8.{decimals}f} ms   "
          f"{json_label} {json_seconds * 1e3:7.{decimals}f} ms   ratio {seconds / json_seconds:5.2f}")


def growth(label, seconds_at, size, unit, label_width=40):
    """Prints the seconds that `seconds_at` gives for `size` and for ten times `size` (in
    `unit`s), and their ratio: near 10 while the work grows with the size, near 100 when it
    grows with its square."""
    small, large = seconds_at(size), seconds_at(10 * size)
    print(f"{label:<{label_width}} {small * 1e3:9.1f} ms   {10 * size} {unit} {large * 1e3:9.1f} ms   "
          f"ratio {large / small:6.1f}")


def per_call(label, seconds_at, size, unit, calls, label_width=40):
    """Prints the time per call of the `calls` calls that `seconds_at` times at `size` and at ten
    times `size` (in `unit`s), and their ratio: near 1 while a call's cost does not grow with the
    size, near 10 when each call walks it."""
    small, large = seconds_at(size), seconds_at(10 * size)
    print(f"{label:<{label_width}} {small / calls * 1e6:8.2f} us   {10 * size} {unit} "
          f"{large / calls * 1e6:8.2f} us   ratio {large / small:6.2f}")


def reading_seconds(make, call, repeats):
    """For growth(): the best time of `call` on the input that `make(size)` gives,
    the input made outside the time."""
    def seconds_at(size):
        made = make(size)
        return best(lambda: call(made), repeats)[0]
    return seconds_at


def repeated(head, unit, tail):
    """A maker of texts of about `size` characters: `unit` repeated between `head` and `tail`."""
    return lambda size: head + unit * max(1, (size - len(head) - len(tail)) // len(unit)) + tail


class Held:
    """A file whose getvalue() gives the text it holds, as the platform's File gives its
    content: a reader's own time, without the copies of the text that io.StringIO makes
    (which grow faster than the text once it no longer fits the allocator's free memory)."""

    def __init__(self, text):
        self.text = text

    def getvalue(self):
        return self.text


def peak(call):
    """Seconds that `call` takes, the peak memory (KiB) that it adds to this process,
    and its result. Run it in a fresh process (in_fresh_process), so that the peak
    is the call's own."""
    before = resource.getrusage(resource.RUSAGE_SELF).ru_maxrss
    start = time.perf_counter()
    result = call()
    seconds = time.perf_counter() - start
    return seconds, resource.getrusage(resource.RUSAGE_SELF).ru_maxrss - before, result


def heap_peak(call):
    """The peak of the Python heap (bytes) while `call` runs, above what was allocated
    before it, and its result. Counts what the interpreter allocates (objects such as
    element trees), not what C++ code keeps in its own buffers."""
    import tracemalloc

    tracemalloc.start()
    try:
        start = tracemalloc.get_traced_memory()[0]
        result = call()
        return tracemalloc.get_traced_memory()[1] - start, result
    finally:
        tracemalloc.stop()


def in_fresh_process(script, *arguments):
    """The words that `python script --child arguments...` prints, run in a new
    interpreter."""
    run = subprocess.run([sys.executable, script, "--child", *arguments], capture_output=True, text=True,
                         check=True)
    return run.stdout.split()
