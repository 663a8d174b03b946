"""Output files (.sld) of the settlement program, written as the program writes
them: a file-name line, the input echo and a results section of verticals and
residual settlements, with the blank that ends every count line and LF or
CR LF line ends."""
from __future__ import annotations

import io

STRESS_COLUMNS = ["Depth", "Initial stress", "Final stress"]
TIME_COLUMNS = ["Depth", "Settlement", "Excess pore pressure"]


def vertical(x: float, depth_count: int = 3, times: tuple[float, ...] = (10.0, 100.0), loads: int = 2,
             time_steps: int = 4) -> list[str]:
    depths = [f"{-d * 0.5:10.3f}" for d in range(depth_count)]
    lines = ["[Vertical]", f"  {x:12.4f} =  X co-ordinate", f"  {-1.5:12.4f} =  Z co-ordinate",
             "[Depths]", f"     {depth_count} = Depth count ", *depths, "[End of Depths]",
             "[Leakages]", f"     {depth_count} = Leakage count ", *(f"{0.01 * d:10.4f}" for d in range(depth_count)),
             "[End of Leakages]",
             "[Stresses]", "[Column Indication]", *STRESS_COLUMNS, "[End of Column Indication]", "[Stress Data]",
             f"     {depth_count} = Depth step count ",
             *(f"{-d * 0.5:10.3f} {10.0 * d:10.3f} {12.5 * d + x:10.3f}" for d in range(depth_count)),
             "[End of Stress Data]", "[End of Stresses]",
             "[Time-Settlement per Load]", f"     {time_steps} = Time step count ", f"     {loads} = Load step count ",
             *(f"{t * 1.5:10.3f}" + "".join(f" {0.001 * t * (k + 1):10.5f}" for k in range(loads))
               for t in range(time_steps)),
             "[End of Time-Settlement per Load]",
             "[Time-dependent Data]", "[Column Indication]", *TIME_COLUMNS, "[End of Column Indication]"]
    for time in times:
        lines += ["[Vertical Data at Time]", f"  {time:10.3f} = Time in days ",
                  *(f"{-d * 0.5:10.3f} {0.002 * d * time:10.5f} {1.0 / (d + time):10.5f}" for d in range(depth_count)),
                  "[End of Vertical Data at Time]"]
    return [*lines, "[End of Time dependent Data]", "[End of Vertical]"]


def residual_section(rows: list[str], columns=("Vertical", "Time", "Settlement")) -> list[str]:
    return ["[RESIDUAL SETTLEMENTS]", "[Column Indication]", *columns, "[End of Column Indication]",
            "[DATA COUNT]", f"     {len(rows)} = Data count ", "[END OF DATA COUNT]", "[RESIDUAL SETTLEMENT DATA]",
            *rows, "[END OF RESIDUAL SETTLEMENT DATA]", "[END OF RESIDUAL SETTLEMENTS]"]


def sld_text(results: list[str], line_end: str = "\n", path: str = "C:\\Projects\\Dike\\calc.sld") -> str:
    lines = [f"FILENAME       : {path}", "[Input Data]", "  Verticals = 2", "[End of Input Data]",
             "[Results]", *results, "[End of Results]", ""]
    return line_end.join(lines)


def sld_file(results: list[str], line_end: str = "\n", **options) -> io.StringIO:
    return io.StringIO(sld_text(results, line_end, **options))
