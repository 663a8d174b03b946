"""A paged walk over 10,000 root entities of about 50 parameters each, 100 to a page,
against the loopback platform of the tests.

Run: python benchmarks/paged_walk.py
Prints the requests the walk made, the TCP connections it opened and the client's
CPU time per page as a ratio to json.loads of the same reply bodies, both measured
in this run, in turns, the best of several (the client's time is that of its own
thread; the server runs on others). The form module's conversion of stored
parameters is replaced by a shallow copy, so that the figure is the client's own
work, and the server's store is set aside from garbage collection, which would
otherwise charge the client for scanning it. It prints figures only; it never
fails.
"""
import gc
import importlib.util
import json
import os
import pathlib
import sys
import time

from munch import Munch

ENTITIES = 10_000
PAGE = 100
REPEATS = 5
WORKSPACE = 1
PLATFORM = pathlib.Path(__file__).parents[1] / "tests" / "platform"


def load(name, file_name):
    spec = importlib.util.spec_from_file_location(name, PLATFORM / file_name)
    module = sys.modules[name] = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


loopback = load("hadrel_test_platform", "server.py")
rest_api = load("hadrel_test_rest", "rest.py")


def stored_parameters(i):
    """About 50 stored values of the kinds a form holds, and their parameter types."""
    params = {"geometry": {f"length_{k}": 1.5 * (i + k) for k in range(12)},
              "loads": {f"load_{k}": i * 10 + k for k in range(10)},
              "names": {f"label_{k}": f"Member {i}-{k}" for k in range(10)},
              "checks": {f"check_{k}": (i + k) % 2 == 0 for k in range(8)},
              "layers": [{"depth": -0.5 * k, "soil": "sand"} for k in range(5)],
              "colour": {"r": 10, "g": 20, "b": 30},
              "built": "2024-03-05"}
    types = {f"{group}.{name}": {"type": kind}
             for group, kind in (("geometry", "NumberField"), ("loads", "IntegerField"), ("names", "TextField"),
                                 ("checks", "BooleanField"))
             for name in params[group]}
    types["layers"] = {"type": "DynamicArray", "sub_types": {"depth": "NumberField", "soil": "TextField"}}
    types["colour"] = {"type": "ColorField"}
    types["built"] = {"type": "DateField"}
    return params, types


def shallow_conversion(param_types, params, *, workspace_id=None, entity_id=None, api=None):
    return Munch(params)


def main():
    platform = loopback.LoopbackPlatform().start()
    rest = rest_api.RestPlatform(platform)
    entity_type = rest.add_entity_type(WORKSPACE, "Bridge")
    for i in range(ENTITIES):
        params, types = stored_parameters(i)
        rest.add_entity(WORKSPACE, f"Bridge {i}", entity_type, properties=params, param_types=types)
    bodies = []
    listing = rest._authorized(rest._get_roots)

    def recorded(request):
        response = listing(request)
        bodies.append(response.body)
        return response

    platform.route("GET", "/api/workspaces/{workspace}/entities/", recorded)
    gc.freeze()
    os.environ["HADREL_API_ENDPOINT"] = platform.url + "/api/"

    import hadrel.parametrization
    from hadrel.core import _Context
    from hadrel.platform_api import API

    hadrel.parametrization._deserialize_params = shallow_conversion
    api = API(token=rest_api.APP_TOKEN)

    def walk():
        _Context.api_local_cache.clear()
        bodies.clear()
        start = time.thread_time()
        walked = sum(1 for entity in api.get_root_entities(workspace_id=WORKSPACE) if entity.last_saved_params)
        return time.thread_time() - start, walked

    def decode():
        start = time.thread_time()
        for body in bodies:
            json.loads(body)
        return time.thread_time() - start

    requests_before, connections_before = len(platform.requests), platform.connections_opened
    seconds, walked = walk()
    requests_made = len(platform.requests) - requests_before
    connections = platform.connections_opened - connections_before
    json_seconds = decode()
    for _ in range(REPEATS - 1):
        seconds = min(seconds, walk()[0])
        json_seconds = min(json_seconds, decode())
    platform.stop()

    pages = len(bodies)
    body_kib = sum(map(len, bodies)) / pages / 1024
    print(f"entities walked {walked}, pages {pages} of {body_kib:.0f} KiB")
    print(f"requests made {requests_made} (aim {ENTITIES // PAGE}), TCP connections opened {connections} (aim 1)")
    print(f"client CPU per page {seconds / pages * 1e3:6.2f} ms   json.loads {json_seconds / pages * 1e3:6.2f} ms   "
          f"ratio {seconds / json_seconds:5.2f} (aim under 3)")


if __name__ == "__main__":
    main()
