"""What the analysis tests share: bytes as the base64 text that job contents
and results carry, and a worker run that ends with a JSON result document."""
import base64
import json

from hadrel_test_program_jobs import WorkerRun


def b64(data: bytes) -> str:
    return base64.b64encode(data).decode()


def json_run(document) -> WorkerRun:
    """A worker run that succeeds with `document` as its JSON result."""
    return WorkerRun(result=json.dumps(document).encode())
