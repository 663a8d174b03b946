"""ETABS on workers: script analyses and the live connection."""

from hadrel.external._csi import _CSIConnection
from hadrel.external.python import PythonAnalysis
from typing import ClassVar
from hadrel.external.etabs.enums import eUnits as eUnits
from hadrel.external.etabs.enums import eItemType as eItemType
from hadrel.external.etabs.enums import eMatType as eMatType

__all__ = ['ETABSAnalysis', 'ETABSConnection', 'connect', 'eUnits', 'eItemType', 'eMatType']

class ETABSAnalysis(PythonAnalysis):
    """Evaluates a ETABS-python script on a worker that runs ETABS.

    The script must block: started from a command prompt, it waits until ETABS has finished, so that the job ends when the program's work does.

    By default the script is part of the app and sent with the job. A worker may instead be configured to run only local scripts: those are defined in the worker's configuration file and chosen by `script_key`.

    The script finds the input `files` in its working directory, each under its given name, and must leave there every file named in `output_filenames` (names relative to that directory); those are sent back and read with get_output_file.

    Example::

        script = File.from_path(Path(__file__).parent / "run_etabs.py")
        files = [("input1.txt", file1)]
        analysis = ETABSAnalysis(script=script, files=files, output_filenames=["output.txt"])
        analysis.execute(timeout=60)
        output_file = analysis.get_output_file("output.txt")

    :raises LicenseError: no licence is available
    :raises ExecutionError: the script could not be run; the message tells more
    """
    _integration: ClassVar[str]

class ETABSConnection(_CSIConnection):
    """The live connection to ETABS on a worker: the `sap` object that connect() returns. Obtain it from connect(); do not construct it."""

def connect(timeout: int = 60) -> ETABSConnection:
    """Connects live to ETABS on a worker (beta). Returns the connection, named `sap` below: entering a with-block binds a worker and leaving it releases the worker again, also when the block raises. Each member call on the connection runs on that worker as one job, in the order the app makes them, so the program's state (such as the open model) carries from call to call. `timeout` is the time-out of each call in seconds, and bounds the binding of a worker.

    The app needs a worker of kind "etabsconnect": list it under `worker_integrations` in the app's hadrel.config.toml::

        worker_integrations = ["etabsconnect"]

    Example::

        with connect(timeout=60) as sap:
            ret = sap.InitializeNewModel(eUnits.kN_m_C)
            ret = sap.File.NewBlank()
            name, ret = sap.FrameObj.AddByCoord(0, 0, 0, 6, 0, 0, "", "Default", "Beam", "Global")
            point_i, point_j, ret = sap.FrameObj.GetPoints(name, "", "")
            ret = sap.File.Save("model.edb")

    A call returns the call's output parameters followed by its return value as one list, or the return value alone when it has no output parameters. Members are those of the ETABS API reference; file names given to the program are relative names, not absolute paths. An open and close of its own is also possible: `sap.open()` returns the session id, `sap.close()` releases the worker.

    :raises ConnectionError: no worker of kind "etabsconnect" is available to this app
    :raises TimeoutError: no worker was bound, or a call did not end, within `timeout` seconds
    :raises WorkerSessionError: the worker was lost; connect again
    :raises LicenseError: no ETABS licence is available on the worker
    :raises ExecutionError: the call failed on the worker, for example when the worker's ETABS licence is not activated and the program's start-up runs out of time
    """
