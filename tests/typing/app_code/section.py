"""An app's reinforced-concrete section check, built as the model's operations allow: numbers as int and as float,
tuples where any sequence is taken, the optional arguments given and left out. The check runs on the platform's
workers, so running it and reading its results stand in a function that the checkers read and nothing calls."""
from io import BytesIO, StringIO
from typing import Any, Dict, List, Optional, assert_type

from hadrel.core import File
from hadrel.external.idea_rcs import IdeaRcsAnalysis, Model, OutputFileParser, RcsOutputFileParser
from hadrel.external.idea_rcs.idea_rcs import GeneralShape, RectSection
from hadrel.external.idea_rcs.objects import (ConcreteMaterial, FatigueLoading, LoadingSLS, LoadingULS,
                                              ReinforcementMaterial, ResultOfInternalForces)

model = Model()
concrete = model.create_concrete_material(ConcreteMaterial.C30_37, "Concrete", unit_mass=2400, fck=30,
                                          stone_diameter=0.02)
default_concrete = model.create_concrete_material(ConcreteMaterial.C20_25)
steel = model.create_reinforcement_material(ReinforcementMaterial.B_500B, "Rebar", unit_mass=7850.5, e_modulus=200_000,
                                            fyk=500, ftk_by_fyk=1.08, epsuk=0.025)
beam = model.create_beam(RectSection(0.3, 1), concrete, name="B1", rcs_name="Beam 1", design_member_name="Beam",
                         coeff_kx=1)
column = model.create_compression_member(RectSection(0.4, 0.4), default_concrete)
slab = model.create_one_way_slab(GeneralShape(((0, 0), (1, 0), (1, 0.25), (0, 0.25)),
                                              openings=[[(0.4, 0.1), (0.6, 0.1), (0.6, 0.15)]]), concrete)
beam.create_bar((0.05, 0.05), 0.016, steel)
beam.create_bar((0.25, 0.05), 0.02, steel)
beam.create_bar_layer(origin=(0.05, 0.95), diameter=0.012, material=steel, number_of_bars=4, delta_y=0.066)
beam.create_bar_layer(origin=(0, 0.9), diameter=0.01, material=steel, number_of_bars=2, delta_z=0)
beam.create_stirrup(((0.03, 0.03), (0.27, 0.03), ((0.27, 0.97), (0.2, 0.9)), (0.03, 0.97)), 0.008, steel, 0.2,
                    shear_check=True, torsion_check=False)
column.create_stirrup([(0.03, 0.03), (0.37, 0.03), (0.37, 0.37)], 0.01, steel, 0.3)
forces = ResultOfInternalForces(N=-100, My=25.5)
uls = LoadingULS(forces, ResultOfInternalForces(), internal_forces_begin=ResultOfInternalForces(1, 2.5, 3))
sls = LoadingSLS(ResultOfInternalForces(Mz=10), ResultOfInternalForces(0.0, 0, 0, 0, 0, 1.5))
beam.create_extreme(description="ULS", fundamental=uls, accidental=uls, characteristic=sls, frequent=sls,
                    quasi_permanent=sls, fatigue=FatigueLoading(uls, uls))
column.create_extreme(fundamental=LoadingULS(ResultOfInternalForces(N=-500)))
print(slab, len(beam.bars), len(beam.stirrups), len(beam.extremes), model.project_data, model.code_settings)


def run_the_check(as_file: bool) -> None:
    stream: BytesIO = model.generate_xml_input(as_file=False)
    file: File = model.generate_xml_input(as_file=True)
    analysis = IdeaRcsAnalysis(stream, return_result_xml=True, return_rcs_file=False)
    IdeaRcsAnalysis(file)
    analysis.execute(timeout=600)
    output = analysis.get_output_file()
    assert_type(output, BytesIO | None)
    assert_type(analysis.get_output_file(as_file=False), BytesIO | None)
    assert_type(analysis.get_output_file(as_file=True), File | None)
    assert_type(analysis.get_output_file(as_file=as_file), BytesIO | File | None)
    assert_type(analysis.get_idea_rcs_file(as_file=False), BytesIO | None)
    assert_type(analysis.get_idea_rcs_file(as_file=True), File | None)
    assert_type(analysis.get_idea_rcs_file(as_file=as_file), BytesIO | File | None)
    parser = OutputFileParser(StringIO("<results/>"))
    for section_id in parser.section_ids:
        assert_type(parser.capacity_results(section_id), List[Optional[Dict[str, Any]]])
        assert_type(parser.shear_results(section_id), List[Optional[Dict[str, Any]]])
        assert_type(parser.crack_width_results(section_id), List[Optional[Dict[str, Optional[Dict[str, Any]]]]])
        assert_type(parser.detailing_results(section_id), List[Optional[Dict[str, Optional[float]]]])
        assert_type(parser.stress_limitation_results(section_id), List[Optional[Dict[str, Optional[float]]]])
        assert_type(parser.fatigue_results(section_id), List[Optional[Dict[str, Any]]])
    streamed = RcsOutputFileParser(BytesIO(b"<results/>"))
    for result in streamed.section_results():
        assert_type(result.capacity(), List[Optional[Dict[str, Any]]])
        assert_type(result.shear(), List[Optional[Dict[str, Any]]])
        assert_type(result.torsion(), List[Optional[Dict[str, Any]]])
        assert_type(result.interaction(), List[Optional[Dict[str, Any]]])
        assert_type(result.crack_width(), List[Optional[Dict[str, Any]]])
        assert_type(result.detailing(), List[Optional[Dict[str, Any]]])
        assert_type(result.stress_limitation(), List[Optional[Dict[str, Any]]])
        assert_type(result.fatigue(), List[Optional[Dict[str, Any]]])
        print(result.id_, result.extremes())
    print(streamed.section_result(1), parser.raw_results, output)
