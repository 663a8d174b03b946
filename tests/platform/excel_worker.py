"""A worker of the queue "excel", played on the loopback job queue.

When a job of the queue is polled after its content was uploaded, the worker
runs it: it opens the workbook of the content (see documents.Workbook), fills
the input cells, recalculates, runs the macros in order, recalculates again
and reads the output cells. A cell it cannot fill or a macro it cannot run fails the job with the
worker's message. A current worker answers under "result_v2", with values typed
for content version 2 and as text for version 1; an old worker answers under
"result", with text values and no messages. An output cell holding an error
value ("#DIV/0!") marks the run as failed.
"""

from __future__ import annotations

import base64
import json

from hadrel_test_documents import Workbook
from hadrel_test_platform import Request, Response


class ExcelWorker:
    def __init__(self, program_jobs, old: bool = False) -> None:
        self.program_jobs = program_jobs
        self.old = old
        self._ran: set[int] = set()
        program_jobs.queues.add("excel")
        rest = program_jobs.rest
        rest.server.route("GET", "/api/jobs/excel/{job}", rest._authorized(self._poll))

    def _poll(self, request: Request) -> Response:
        job = self.program_jobs._job(request)
        if job is not None and job.uploads and job.id not in self._ran:
            self._ran.add(job.id)
            self._run(job)
        return self.program_jobs._poll(request)

    def _run(self, job) -> None:
        content = job.content_json()
        workbook = Workbook.from_bytes(base64.b64decode(content["template"]))
        failure = self._fill(workbook, content)
        if failure:
            job.run.status, job.run.message = "FAILED", failure
            return
        workbook.calculate()
        result, warnings, errors = self._outputs(workbook, content)
        result["filled_template"] = base64.b64encode(workbook.to_bytes()).decode()
        if self.old:
            document = {"result": result}
        else:
            document = {"result_v2": result, "success": not errors, "warning_message": "\n".join(warnings),
                        "error_message": "\n".join(errors)}
        job.run.result = json.dumps(document).encode()

    @staticmethod
    def _fill(workbook: Workbook, content: dict) -> str | None:
        for cell in content["input"]["named_cells"]:
            if cell["name"] not in workbook.names:
                return f"Filling named cell {cell['name']} failed"
            workbook.set(cell["name"], cell["value"])
        for cell in content["input"]["direct_cells"]:
            ref = f"{cell['sheet_name']}!{cell['column']}{cell['row']}"
            try:
                workbook.set(ref, cell["value"])
            except KeyError:
                return f"Filling direct cell {ref} failed"
        workbook.calculate()
        for macro in content["macros"]:
            if macro["name"] not in workbook.macros:
                return f"Error running macro {macro['name']}"
            workbook.run(macro["name"])
        return None

    def _outputs(self, workbook: Workbook, content: dict) -> tuple[dict, list[str], list[str]]:
        typed = content["version"] >= 2 and not self.old
        warnings: list[str] = []
        errors: list[str] = []

        def value(ref: str):
            found = workbook.get(ref)
            if isinstance(found, str) and found.startswith("#"):
                errors.append(f"Cell {ref} holds {found}")
            return found if typed else str(found)

        named, direct = [], []
        # One entry per name, however often it was asked for.
        for cell in {cell["name"]: cell for cell in content["output"]["named_cells"]}.values():
            if cell["name"] in workbook.names:
                named.append({"name": cell["name"], "value": value(cell["name"])})
            else:
                warnings.append(f"Named cell {cell['name']} not found")
        for cell in content["output"]["direct_cells"]:
            ref = f"{cell['sheet_name']}!{cell['column']}{cell['row']}"
            if cell["sheet_name"] in workbook.sheets:
                direct.append({**cell, "value": value(ref)})
            else:
                warnings.append(f"Cell {ref} not found")
        return {"named_cells": named, "direct_cells": direct}, warnings, errors
