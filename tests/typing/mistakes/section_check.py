"""A reinforced-concrete section check with the mistakes a type checker must catch: each marked line is one."""
from hadrel.external.idea_rcs import IdeaRcsAnalysis, Model, RectSection
from hadrel.external.idea_rcs.objects import ConcreteMaterial, ReinforcementMaterial

model = Model()
concrete = model.create_concrete_material(ConcreteMaterial.C30_37)
steel = model.create_reinforcement_material(ReinforcementMaterial.B_500B)
beam = model.create_beam(RectSection(0.3, 0.5), concrete, name="B1")
beam.create_bar((0.05, 0.05), 0.016, steel)
model.create_beam(RectSection("0.3", 0.5), concrete)  # mistake mypy[arg-type] pyright[reportArgumentType]: a width is a number
model.create_beam(RectSection(0.3, 0.5), concrete, nmae="B2")  # mistake mypy[call-arg] pyright[reportCallIssue]: a misspelt keyword
model.create_beam(RectSection(0.3, 0.5), steel)  # mistake mypy[arg-type] pyright[reportArgumentType]: a beam is made of concrete


def run_the_check() -> None:
    """The platform writes the input and a worker runs the analysis, so both stand in a function that the checkers read
    and nothing calls."""
    stream_content: bytes = model.generate_xml_input().getvalue()
    file_text: str = model.generate_xml_input(as_file=True).getvalue()
    file_bytes: bytes = model.generate_xml_input(as_file=True).getvalue()  # mistake mypy[assignment] pyright[reportAssignmentType]: a File's value is text
    analysis = IdeaRcsAnalysis(model.generate_xml_input(), return_rcs_file=True)
    analysis.execute(timeout=600)
    output = analysis.get_output_file()
    result_stream = output.getvalue()  # mistake mypy[union-attr] pyright[reportOptionalMemberAccess]: the output may be missing
