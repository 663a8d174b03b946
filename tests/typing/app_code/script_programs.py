"""An app's scripts for the programs that workers host, and its D-Stability project, written as their declarations
allow: a script sent with the job or one kept on the worker, input files as Files and as streams in tuples and
lists, the optional arguments given and left out. The jobs run on the platform's workers, so running them and
reading their results stand in a function that the checkers read and nothing calls."""
from io import BytesIO

from hadrel.core import File
from hadrel.external.dstability import DStabilityAnalysis
from hadrel.external.plaxis import PlaxisAnalysis
from hadrel.external.python import PythonAnalysis
from hadrel.external.revit import RevitAnalysis
from hadrel.external.sap2000 import SAP2000Analysis
from hadrel.external.tekla import TeklaAnalysis

SCRIPT = File.from_data("import sys")
MODEL = File.from_data(b"model")
STREAM = BytesIO(b"model")

plaxis = PlaxisAnalysis(script=SCRIPT, files=[("input1.txt", MODEL), ("input2.bin", STREAM)],
                        output_filenames=["output.txt"])
revit = RevitAnalysis(SCRIPT, "", (("model.rvt", MODEL),), ("output.ifc", "output.txt"))
sap2000 = SAP2000Analysis(script_key="run_sap2000", files=(("model.sdb", STREAM),))
tekla = TeklaAnalysis(None, "run_tekla", None, None)
scripts: tuple[PythonAnalysis, ...] = (plaxis, revit, sap2000, tekla, PlaxisAnalysis(script_key="calc"),
                                       RevitAnalysis(SCRIPT), SAP2000Analysis(SCRIPT, output_filenames=["out.txt"]),
                                       TeklaAnalysis(script=SCRIPT, files=[]))
stability = DStabilityAnalysis(MODEL)
DStabilityAnalysis(input_file=File.from_data(b"stix"))
project: File = stability.input_file


def run_the_jobs() -> None:
    plaxis.execute(timeout=60)
    revit.execute(120)
    sap2000.execute()
    tekla.execute(timeout=30)
    plaxis_output: File | None = plaxis.get_output_file("output.txt")
    revit_output: File | None = revit.get_output_file(filename="output.ifc")
    sap2000_output: File | None = sap2000.get_output_file("out.txt")
    tekla_output: File | None = tekla.get_output_file("output.txt")
    for script in scripts:
        script.execute(timeout=10)
        print(script.get_output_file("out.txt"))
    stability.execute(timeout=300)
    stix: File | None = stability.get_output_file()
    log: File | None = stability.get_output_file(".log")
    named: File | None = stability.get_output_file(extension=".stix")
    print(plaxis_output, revit_output, sap2000_output, tekla_output, stix, log, named, project)
