"""The "fill…template" add-on jobs that turn a model into a program's input
file, played on the loopback server.

Each job records what it was asked and answers with files that the test
prepared, in the body form of its service:
- "links": the body carries "input_url", "upload_url" and "upload_data"; the
  job reads the model's JSON from the first link and stores the prepared file
  with the other two, and answers an empty result;
- "json": the body is {"input": document}; the result holds each prepared
  file as text;
- "compressed": the body's "input" is the base64 text of a gzip stream of the
  document's JSON; the result holds each prepared file the same way.
"""

from __future__ import annotations

import base64
import gzip
import json
from dataclasses import dataclass
from typing import Any

from hadrel_test_addon_jobs import AddonFailure


@dataclass
class TemplateRequest:
    path: str
    body: dict
    text: str  # the model's JSON text, as the service read it

    @property
    def document(self) -> Any:
        return json.loads(self.text)


class TemplateJobs:
    def __init__(self, addon_jobs) -> None:
        self.addon_jobs = addon_jobs
        self.requests: list[TemplateRequest] = []

    def serve(self, path: str, form: str, files: bytes | dict[str, bytes] = b"",
              failure: AddonFailure | None = None) -> None:
        """Serves the template jobs of `path` in the body `form`: each request is recorded,
        then answered with `files` (one file for "links", a mapping of result member to file
        otherwise), or fails with `failure`."""
        def fill(body: dict) -> dict:
            self.requests.append(TemplateRequest(path, body, self._model_text(form, body)))
            if failure is not None:
                raise failure
            if form == "links":
                self.addon_jobs.store(body["upload_url"], body["upload_data"], files)
                return {}
            if form == "json":
                return {member: content.decode() for member, content in files.items()}
            return {member: base64.b64encode(gzip.compress(content)).decode() for member, content in files.items()}

        self.addon_jobs.add(path, fill)

    def _model_text(self, form: str, body: dict) -> str:
        if form == "links":
            return self.addon_jobs.read(body["input_url"]).decode("ascii")
        if form == "json":
            return json.dumps(body["input"])
        return gzip.decompress(base64.b64decode(body["input"], validate=True)).decode("ascii")
