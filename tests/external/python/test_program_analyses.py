import importlib
import io

import pytest

from hadrel.core import File
from hadrel.external.python import PythonAnalysis

FAMILY = [
    ("hadrel.external.tekla", "TeklaAnalysis", "tekla"),
    ("hadrel.external.revit", "RevitAnalysis", "revit"),
    ("hadrel.external.sap2000", "SAP2000Analysis", "sap2000"),
    ("hadrel.external.plaxis", "PlaxisAnalysis", "plaxis"),
    ("hadrel.external.etabs.etabs", "ETABSAnalysis", "etabs"),
]


def analysis_class(module: str, name: str):
    return getattr(importlib.import_module(module), name)


def arguments():
    return {"script": File.from_data(b"import program\n"), "files": [("input1.txt", io.BytesIO(b"1"))],
            "output_filenames": ["output.txt"]}


@pytest.mark.parametrize("module, name, kind", FAMILY)
def test_each_program_has_its_own_queue_and_the_same_content(worker, module, name, kind):
    worker.queues |= {kind, "python"}
    cls = analysis_class(module, name)
    assert cls.__bases__ == (PythonAnalysis,) and cls._integration == kind
    cls(**arguments()).execute(timeout=60)
    PythonAnalysis(**arguments()).execute(timeout=60)
    program_job, python_job = list(worker.jobs.values())
    assert (program_job.queue, python_job.queue) == (kind, "python")
    assert program_job.content == python_job.content
    assert cls.__module__ == module and "run_" + kind + ".py" in cls.__doc__.lower()


@pytest.mark.parametrize("module, name, kind", FAMILY)
def test_construction_fails_as_for_python(module, name, kind):
    cls = analysis_class(module, name)
    with pytest.raises(ValueError, match="^Invalid call: should define `script` or `script_key`$"):
        cls()
    with pytest.raises(ValueError, match="not both$"):
        cls(script=File.from_data(b""), script_key="k")


@pytest.mark.parametrize("module, name", [entry[:2] for entry in FAMILY[:4]])
def test_single_class_modules_export_their_class(module, name):
    assert importlib.import_module(module).__all__ == [name]


def test_the_kind_is_read_from_the_instance(worker):
    from hadrel.external.tekla import TeklaAnalysis

    class Inherited(TeklaAnalysis):
        pass

    class Own(TeklaAnalysis):
        _integration = "tekla-2025"

    worker.queues |= {"tekla", "tekla-2025"}
    Inherited(script_key="k").execute()
    Own(script_key="k").execute()
    assert [job.queue for job in worker.jobs.values()] == ["tekla", "tekla-2025"]


def test_the_etabs_script_never_goes_to_the_live_kind(worker):
    from hadrel.external.etabs import ETABSAnalysis

    worker.queues |= {"etabs", "etabsconnect"}
    ETABSAnalysis(script_key="k").execute()
    assert worker.job.queue == "etabs"
