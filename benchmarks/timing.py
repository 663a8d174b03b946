"""What the benchmarks share: the best of several timed calls, and one printed
line that sets a call's time against json's time for what the call produced."""
import json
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
