"""Package calls reach other modules through references their module keeps.

A call that imported a module at each call would show that import to an app's
import hook at every call, and would fail at teardown, when sys.modules no
longer holds the module, where the same Python code (a module that imported it
at its top) works. Each case is called once to warm up (a module that the
package imports lazily is imported then, and kept), then once more with a hook
armed on `builtins.__import__` and on `sys.meta_path`: the hook must see no import.
"""
import builtins
import contextlib
import datetime
import sys
import threading

import pytest
from hadrel_test_child_process import printed_in_child
from hadrel_test_rest import APP_TOKEN
from hadrel_test_worker_replies import b64, json_run


# The package's functions run their C++ under a frame of this code file: an import
# that the package's C++ makes is asked for by such a frame, whereas one that
# Python code (of a library, or the app) makes is asked for by that code's frame.
PACKAGE_CODE = "<hadrel>"

# What the interpreter's own C code imports at each call, whoever the caller: from
# 3.14, datetime.strptime and time.strptime import _strptime every time.
IMPORTED_BY_THE_INTERPRETER_AT_EACH_CALL = {"_strptime"}


class ImportSeen:
    """The names that the package's own code imports on the arming thread, by
    either way in: builtins.__import__, or the finders of sys.meta_path."""

    def __init__(self, passed_over):
        self.names = []
        self.thread = threading.get_ident()
        self.passed_over = passed_over

    def seen(self, frame, name):
        if name in IMPORTED_BY_THE_INTERPRETER_AT_EACH_CALL:
            return
        while frame and (frame.f_code.co_filename.startswith("<frozen") or frame.f_code in self.passed_over):
            frame = frame.f_back
        if threading.get_ident() == self.thread and frame and frame.f_code.co_filename == PACKAGE_CODE:
            self.names.append(name)

    # A finder asked about every module not yet in sys.modules; it finds nothing.
    def find_spec(self, name, path=None, target=None):
        self.seen(sys._getframe(1), name)
        return None


@contextlib.contextmanager
def import_hook():
    real_import = builtins.__import__

    def counting_import(name, *args, **kwargs):
        hook.seen(sys._getframe(1), name)
        return real_import(name, *args, **kwargs)

    hook = ImportSeen({counting_import.__code__})
    builtins.__import__ = counting_import
    sys.meta_path.insert(0, hook)
    try:
        yield hook
    finally:
        sys.meta_path.remove(hook)
        builtins.__import__ = real_import


# Each maker receives the test's `request` and returns the call to watch.

def scia_serialize(request):
    from hadrel.external.scia.scia import Model

    model = Model()
    return model._serialize


def data_item_with_decimals(request):
    from hadrel.views import DataItem

    return lambda: DataItem("Length", 12.3456, number_of_decimals=2)


def summary_of_items(request):
    from hadrel.views import Summary, SummaryItem

    return lambda: Summary(length=SummaryItem("Length", float, "parametrization", "geometry.length", suffix="m"))


def kit_clock(request):
    import hadrel._kit as probe

    return lambda: (probe.time_now(), probe.monotonic(), probe.sleep(0))


def geometry_values(request):
    from hadrel.geometry import GeoPoint, GeoPolyline, Vector

    return lambda: (Vector(1, 2, 3) * 2, repr(GeoPolyline(GeoPoint(1, 2), GeoPoint(3, 4))))


def table_result(request):
    from hadrel.views import TableResult

    return lambda: TableResult([[1, "a"], [2, "b"]], column_headers=["number", "text"])


def parametrization_form(request):
    from munch import Munch

    from hadrel.parametrization import DateField, DynamicArray, NumberField, Parametrization, Section

    def make_and_evaluate():
        class Form(Parametrization):
            section = Section("Section")
            section.day = DateField("Day", default=datetime.date(2024, 5, 1))
            section.rows = DynamicArray("Rows")
            section.rows.length = NumberField("Length", default=2)

        return Form()._generate(Munch(), 1, "x", 1)

    return make_and_evaluate


def core_file(request):
    from hadrel.core import File

    path = request.getfixturevalue("tmp_path") / "data.txt"
    path.write_bytes(b"content")

    def use():
        File.from_path(path).getvalue_binary()
        made = File.from_data(bytearray(b"made"))
        with made.open_binary() as stream:
            stream.read()
        File().getvalue()

    return use


def platform_api_calls(request):
    from hadrel.core import _Context
    from hadrel.platform_api import API

    rest = request.getfixturevalue("rest")
    bridge = rest.add_entity_type(1, "Bridge")
    rest.add_entity_type(1, "Span")
    site = rest.add_entity(1, "Site", bridge, properties={"length": 12}, summary={"height": {"value": 4}})
    rest.add_revision(site, "2024-03-01T10:00:00.0Z", {"length": 11})

    def use():
        _Context.api_local_cache.clear()
        api = API(token=APP_TOKEN)
        entity = api.get_entity(site, workspace_id=1)
        entity.last_saved_params, entity.last_saved_summary
        [revision.params for revision in entity.revisions()]
        api.create_child_entity(site, "Span", "New", params={"length": 1}, workspace_id=1)

    return use


def program_job(request):
    import hadrel.external.program_job
    from hadrel.core import File
    from hadrel.external.generic import GenericAnalysis

    request.getfixturevalue("in_a_job")
    request.getfixturevalue("fake_time")(hadrel.external.program_job)
    worker = request.getfixturevalue("program_jobs")
    worker.queues.add("matlab")

    class Matlab(GenericAnalysis):
        _integration = "matlab"

    def use():
        worker.runs.append(json_run({"files": [{"filename": "out.txt", "body": b64(b"result")}]}))
        analysis = Matlab(files=[("in.m", File.from_data(b"disp(1)"))], executable_key="matlab",
                          output_filenames=["out.txt"])
        analysis.execute(timeout=60)
        analysis.get_output_file("out.txt").read()

    return use


CALLS = [scia_serialize, data_item_with_decimals, summary_of_items, table_result, kit_clock, geometry_values,
         parametrization_form, core_file, platform_api_calls, program_job]


@pytest.mark.parametrize("make_call", CALLS, ids=lambda make: make.__name__)
def test_a_call_imports_nothing(request, make_call):
    call = make_call(request)
    call()
    with import_hook() as hook:
        call()
    assert hook.names == [], hook.names


# A finalizer that runs at teardown, once sys.modules no longer holds what the
# package imported: (what the finalizer's module imports at its top, what the
# finalizer keeps from then, its call of the package with what it kept).
TEARDOWN_CALLS = {
    "scia_serialize": ("import hadrel.external.scia.scia as scia", "scia.Model()", "kept._serialize()"),
    "kit_clock": ("import hadrel._kit as probe", "probe", "kept.sleep(0), kept.time_now(), kept.monotonic()"),
    "data_item_with_decimals": ("from hadrel.views import DataItem", "DataItem",
                                "kept('Length', 1.25, number_of_decimals=1)"),
}


@pytest.mark.parametrize("imports, kept, call", TEARDOWN_CALLS.values(), ids=TEARDOWN_CALLS)
def test_a_package_call_from_a_finalizer_at_teardown(imports, kept, call):
    # The call works as the same Python code would in a module that imported
    # what it needs at its top.
    printed = printed_in_child(
        "import sys, types\n"
        f"{imports}\n"
        "class Last:\n"
        f"    def __del__(self, kept={kept}):\n"
        f"        {call}\n"
        "        print('done')\n"
        "holder = types.ModuleType('holder'); sys.modules['holder'] = holder; holder.last = Last(); del holder\n")
    assert printed == "done\n"
