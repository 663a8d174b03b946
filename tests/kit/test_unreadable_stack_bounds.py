"""The walks where the thread's stack bounds cannot be read still end in
RecursionError before the C stack runs out.

glibc reads the main thread's bounds from /proc/self/maps, which a sandbox may
not mount: a child run in a mount namespace of its own, with an empty /proc,
has none to read. The other threads' bounds are kept in the thread's own
record; a child with pthread_getattr_np made to fail (a library preloaded into
it) has no thread's bounds to read. Each child runs every walk on its main
thread, under a main stack limit of 8 MiB, 256 KiB and none, and on a thread of
8 MiB, and first shows that the bounds of both threads really are unreadable
(or readable) where it runs them.
"""
import os
import resource
import shutil
import sys

import pytest
import hadrel_test_child_process as child_process
from hadrel_test_child_process import under_sanitizer

# Each walk as it is called on `value`, and how one level of its value wraps the next.
WALKS = {
    "the probe's nesting": ("probe.nest(depth)", None),
    "_serialize_params of nested lists": ("_serialize_params({'a': value})", "[inner]"),
    "_serialize_params of nested tuples": ("_serialize_params({'a': value})", "(inner,)"),
    "_deserialize_params of nested dicts": ("_deserialize_params({'a': {'type': 'number'}}, {'a': value})",
                                            "{'k': inner}"),
    "the definition check of a nested list default": ("definition(value)", "[inner]"),
    "the definition check of a nested dict default": ("definition(value)", "{'k': inner}"),
}
DEEP, RAISED_LIMIT = 200_000, 1_000_000
# 990 levels of tuples at the default limit: more than a main stack of 256 KiB
# holds of this walk's levels, and far less than a larger one holds.
SHALLOW = 990
MAIN_STACKS = {"main stack of 8 MiB": "8192", "main stack of 256 KiB": "256", "main stack unlimited": "unlimited"}

SCRIPT = """
import ctypes, gc, sys, threading, warnings
import hadrel._kit as probe
from hadrel.parametrization import Parametrization, TextField, _deserialize_params, _serialize_params

warnings.simplefilter("ignore")
libc = ctypes.CDLL(None)
libc.pthread_self.restype = ctypes.c_ulong
libc.pthread_getattr_np.argtypes = [ctypes.c_ulong, ctypes.c_void_p]

def bounds_readable():
    attributes = ctypes.create_string_buffer(1024)  # larger than any pthread_attr_t
    if libc.pthread_getattr_np(libc.pthread_self(), attributes) != 0:
        return "unreadable"
    libc.pthread_attr_destroy(attributes)
    return "readable"

def definition(default):
    class Form(Parametrization):
        a = TextField("A", default=default)
    return Form()._generate_entity_type()

def nested(wrap, depth):
    wrap = eval("lambda inner: " + wrap)
    value = 0
    for _ in range(depth):
        value = wrap(value)
    return value

def outcome(call, value, depth, limit):
    sys.setrecursionlimit(limit)
    try:
        eval(call, globals(), {"value": value, "depth": depth})
        return "finished"
    except RecursionError as error:
        return "RecursionError" if str(error).startswith("maximum recursion depth exceeded") else repr(error)
    finally:
        sys.setrecursionlimit(1000)

def walks(where):
    print(where, "bounds", bounds_readable(), sep="|", flush=True)
    for walk, (call, wrap) in WALKS.items():
        print(where, walk, outcome(call, values.get(wrap), DEEP, RAISED_LIMIT), sep="|", flush=True)

def walks_and_free(where):
    walks(where)
    # Python 3.14 and 3.15 themselves overflow a small main stack whose bounds
    # they cannot read when they free a value this deep, so the values are freed
    # here, with the forms whose defaults they are.
    values.clear()
    gc.collect()

values = {wrap: nested(wrap, DEEP) for wrap in {wrap for _, wrap in WALKS.values() if wrap}}
walks("main thread")
print("main thread", "990-deep tuples at the default limit",
      outcome("_serialize_params({'a': value})", nested("(inner,)", SHALLOW), SHALLOW, 1000), sep="|", flush=True)

threading.stack_size(8 * 1024 * 1024)
thread = threading.Thread(target=walks_and_free, args=("thread of 8 MiB",))
thread.start()
thread.join()
# The deepest nesting that finishes is one less than the limit, as long as every
# level counted before the errors was given back.
print("afterwards", "nesting one less than the limit", outcome("probe.nest(depth)", None, 20, 21), sep="|")
"""

# A library that takes the place of pthread_getattr_np, failing as glibc's fails
# when it cannot allocate. The sanitizer's runtime, which starts no thread
# without it, gets the C library's answer.
FAILING_BOUNDS = r"""
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>
#include <string.h>

int pthread_getattr_np(pthread_t thread, pthread_attr_t* attributes) {
  Dl_info caller;
  if (dladdr(__builtin_return_address(0), &caller) && caller.dli_fname && strstr(caller.dli_fname, "libasan")) {
    int (*read)(pthread_t, pthread_attr_t*) = (int (*)(pthread_t, pthread_attr_t*))dlsym(RTLD_NEXT, "pthread_getattr_np");
    return read(thread, attributes);
  }
  return ENOMEM;
}
"""

# Mounts an empty /proc in a mount namespace of the child's own. /proc is made
# private first, so that nothing mounted on it reaches the namespace that the
# child came from; unshare's own `--propagation private` would need the root
# to be a mount point, which a chroot's is not.
# Where the system's commands that start the child (unshare, mount, sh) are
# found: also where the test's PATH holds only a virtual environment's scripts,
# as where the wheel's tests run.
SYSTEM_PATH = os.pathsep.join(filter(None, [os.environ.get("PATH"), os.defpath]))

WITHOUT_PROC = ["unshare", "--mount", "--propagation", "unchanged", "sh", "-c",
                'mount --make-private /proc && mount -t tmpfs none /proc && exec "$@"', "without-proc"]


def without_proc_runner():
    if under_sanitizer:
        pytest.skip("the sanitizer's runtime cannot run without /proc")
    if shutil.which("unshare", path=SYSTEM_PATH) is None:
        pytest.skip("no unshare command to run a child without /proc")
    trial = child_process.run([*WITHOUT_PROC, "sh", "-c", "test ! -e /proc/self/maps"], capture_output=True, text=True,
                              env={**os.environ, "PATH": SYSTEM_PATH})
    if trial.returncode != 0:
        pytest.skip(f"cannot run a child in a mount namespace without /proc: {trial.stderr.strip()}")
    return WITHOUT_PROC, {}


def failing_bounds_runner(folder):
    compiler = next(filter(None, map(shutil.which, ["cc", "gcc", "clang"])), None)
    if compiler is None:
        pytest.skip("no C compiler to build the library that makes pthread_getattr_np fail")
    source, library = folder / "failing_bounds.c", folder / "failing_bounds.so"
    source.write_text(FAILING_BOUNDS)
    child_process.run([compiler, "-shared", "-fPIC", "-o", str(library), str(source), "-ldl"], check=True)
    preloaded = " ".join(filter(None, [os.environ.get("LD_PRELOAD"), str(library)]))  # after the sanitizer's runtime
    return [], {"LD_PRELOAD": preloaded}


@pytest.fixture(scope="module", params=["without /proc", "with pthread_getattr_np failing"])
def runner(request, tmp_path_factory):
    """The command that a child runs under, and what it adds to the environment."""
    way = request.param
    if way == "without /proc":
        return way, *without_proc_runner()
    return way, *failing_bounds_runner(tmp_path_factory.mktemp("failing_bounds"))


def printed_without_bounds(runner, main_stack, code):
    _, command, environment = runner
    hard = resource.getrlimit(resource.RLIMIT_STACK)[1]
    if hard != resource.RLIM_INFINITY and (main_stack == "unlimited" or int(main_stack) * 1024 > hard):
        size = "no limit" if main_stack == "unlimited" else f"{main_stack} KiB"
        pytest.skip(f"the stack's hard limit keeps the child from a main stack of {size}")
    # The main stack's limit set in the shell that starts the child's interpreter.
    under_limit = ["sh", "-c", f'ulimit -S -s {main_stack} && exec "$@"', "limited"]
    run = child_process.run([*command, *under_limit, sys.executable, "-c", code], capture_output=True, text=True,
                            cpu_budget=300, env={**os.environ, "PATH": SYSTEM_PATH, **environment})
    assert run.returncode == 0, f"exit status {run.returncode}: {run.stderr[-2000:]}"
    return run.stdout


@pytest.mark.xdist_group("walks where the stack bounds cannot be read")  # one worker builds the library once
@pytest.mark.parametrize("main_stack", MAIN_STACKS)
def test_every_walk_ends_in_recursion_error(runner, main_stack):
    code = f"WALKS = {WALKS!r}\nDEEP, RAISED_LIMIT, SHALLOW = {DEEP}, {RAISED_LIMIT}, {SHALLOW}\n" + SCRIPT
    lines = printed_without_bounds(runner, MAIN_STACKS[main_stack], code).splitlines()
    outcomes = {tuple(line.split("|")[:-1]): line.split("|")[-1] for line in lines}
    # Every thread's bounds fail to read where pthread_getattr_np fails; without
    # /proc only the main thread's, which glibc reads from there.
    thread_bounds = "unreadable" if runner[0] == "with pthread_getattr_np failing" else "readable"
    fits_the_main_stack = "RecursionError" if main_stack == "main stack of 256 KiB" else "finished"
    expected = {
        ("main thread", "bounds"): "unreadable",
        ("thread of 8 MiB", "bounds"): thread_bounds,
        **{(where, walk): "RecursionError" for where in ("main thread", "thread of 8 MiB") for walk in WALKS},
        ("main thread", "990-deep tuples at the default limit"): fits_the_main_stack,
        ("afterwards", "nesting one less than the limit"): "finished",
    }
    assert outcomes == expected
