import io

import pytest
from hadrel_test_program_jobs import WorkerRun

from hadrel.core import File
from hadrel.errors import ExecutionError
from hadrel.external.dgeostability import DGeoStabilityAnalysis
from hadrel.external.dsettlement import DSettlementAnalysis
from hadrel.external.dsheetpiling import DSheetPilingAnalysis
from hadrel.external.dstability import DStabilityAnalysis
from hadrel.external.zezevuzadudu import ZEzevuzaduduAnalysis

CANNOT_COMPLETE = "Cannot complete D-series analysis, please check program on external calculation server"
GENERIC = "Something went wrong during the execution."


@pytest.fixture(params=[(DSheetPilingAnalysis, "dsheetpiling"), (DGeoStabilityAnalysis, "dgeostability"),
                        (DStabilityAnalysis, "dstability"), (DSettlementAnalysis, "dsettlement"),
                        (ZEzevuzaduduAnalysis, "zezevuzadudu")],
                ids=lambda param: param[1])
def analysis(request, worker):
    cls, queue = request.param
    worker.queues.add(queue)
    return cls(File.from_data(b"input"))


@pytest.mark.parametrize("message, text", [
    ("Something went wrong in killing D-series after it got stuck", CANNOT_COMPLETE),
    ("An error occured when running D-series", CANNOT_COMPLETE),
    ("Dseries got stuck after access violation error", CANNOT_COMPLETE),
    ("D-Series did not start properly. Check correctness of input file and installation",
     "Cannot start program, please check external calculation server and input file"),
    ("D-Series output file was removed unexpectedly",
     "Unable to read output file, please check external program and worker installation"),
    ("D-Series application is stuck", CANNOT_COMPLETE),
    ("D-Series application is stuck.", GENERIC),
    ("D-Series application is stuck ", GENERIC),
    ("d-series application is stuck", GENERIC),
    ("D-Series application", GENERIC),
    (None, GENERIC),
    ("Error creating directory", "Error creating directory, please check worker permissions"),
])
def test_worker_failures(worker, analysis, message, text):
    worker.runs.append(WorkerRun(status="FAILED", message=message))
    with pytest.raises(ExecutionError) as caught:
        analysis.execute()
    assert type(caught.value) is ExecutionError and caught.value.args == (text,)
    assert analysis._result_content is None
