"""A structural model built with the mistakes a type checker must catch: each marked line is one."""
from hadrel.external.scia.object import LoadCase, LoadGroup, Material
from hadrel.external.scia.scia import MeshSetup, Model

model = Model()
concrete = Material(1, "C30/37")
section = model.create_rectangular_cross_section("R1", concrete, 0.3, 0.5)
n1 = model.create_node("N1", 0.0, 0.0, 0.0)
n2 = model.create_node("N2", 5.0, 0.0, 0.0)
n3 = model.create_node("N3", 5.0, 5.0, 0.0)
model.create_beam(n1, n2, section, ez=0.1)
model.create_beam(n1, n2, section, eccentricity=0.1)  # mistake mypy[call-arg] pyright[reportCallIssue]: a misspelt keyword
model.create_plane([n1, n2, n3], 0.2, material=concrete)
model.create_plane([n1, n2, n3], 0.2, concrete)  # mistake mypy[call-arg] pyright[reportCallIssue]: the material is given by keyword only
group = model.create_load_group("LG1", LoadGroup.LoadOption.PERMANENT)
model.create_permanent_load_case("LC1", "dead", group, LoadCase.PermanentLoadType.SELF_WEIGHT)
model.create_permanent_load_case("LC2", "dead", group, LoadCase.VariableLoadType.STATIC)  # mistake mypy[arg-type] pyright[reportArgumentType]: a wrong enumeration
Model(MeshSetup())  # mistake mypy[call-arg] pyright[reportCallIssue]: the setups are given by keyword only
coordinate: float = model.nodes[0].x
name: int = model.nodes[0].name  # mistake mypy[assignment] pyright[reportAssignmentType]: a node's name is text
