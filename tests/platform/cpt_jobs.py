"""The CPT services of the platform, played as add-on jobs on the loopback server.

"parsecptfile/v2/jobs/" reads the GEF text of a cone penetration test (sent as
base64 of UTF-8) into header fields and measurement columns: levels in
millimetres relative to the datum, qc, fs and u2 in MPa, Rf as a ratio.
"classifycpt/v2/jobs/" classifies such a sounding, measurement by measurement,
and joins consecutive measurements of one soil into layers.
"""

from __future__ import annotations

import base64
import math

from hadrel_test_addon_jobs import AddonFailure

# GEF quantity numbers of the columns the service reads, and their names.
QUANTITIES = {1: "penetration_length", 2: "qc", 3: "fs", 4: "friction_number", 6: "u2", 8: "inclination",
              9: "inclination_n_s", 10: "inclination_e_w", 11: "corrected_depth"}
HEIGHT_SYSTEMS = {"31000": "NAP", "32000": "Ostend", "49000": "NN"}


PARSE_PATH, CLASSIFY_PATH = "parsecptfile/v2/jobs/", "classifycpt/v2/jobs/"


def install(addon_jobs) -> None:
    addon_jobs.add(PARSE_PATH, parse_cpt_file)
    addon_jobs.add(CLASSIFY_PATH, classify_cpt)


# ---- parsing ------------------------------------------------------------------------------


def parse_cpt_file(body: dict) -> dict:
    text = base64.b64decode(body["file_content"], validate=True).decode("utf-8")
    header_lines, end_of_header, data = text.partition("#EOH=")
    if not text.startswith("#GEFID") or not end_of_header:
        raise AddonFailure("ParsingError", "The file is not a GEF file: it has no #GEFID or no #EOH.")
    header: dict[str, list[list[str]]] = {}
    for line in header_lines.splitlines():
        keyword, _, values = line.partition("=")
        header.setdefault(keyword.strip().lstrip("#").upper(), []).append([v.strip() for v in values.split(",")])
    if any("BORE" in value.upper() for entry in header.get("REPORTCODE", []) for value in entry):
        raise AddonFailure("NotImplementedError", "Only GEF files of cone penetration tests can be parsed.")
    columns = {int(info[0]) - 1: QUANTITIES.get(int(info[3])) for info in header.get("COLUMNINFO", [])}
    if "qc" not in columns.values() or "penetration_length" not in columns.values():
        raise AddonFailure("ParsingError", "The GEF file has no cone resistance or penetration length column.")
    separator = header.get("COLUMNSEPARATOR", [[";"]])[0][0]
    record_end = header.get("RECORDSEPARATOR", [["!"]])[0][0]
    voids = {int(entry[0]) - 1: float(entry[1]) for entry in header.get("COLUMNVOID", [])}

    rows = []
    for line in data.splitlines():
        fields = [field for field in line.strip().rstrip(record_end).split(separator) if field.strip()]
        if fields:
            try:
                rows.append([float(field) for field in fields])
            except ValueError:
                raise AddonFailure("ParsingError", f"Measurement row {line.strip()!r} holds a value that is not a number.")

    zid = header["ZID"][0]
    ground_level = float(zid[1])
    measured: dict[str, list] = {name: [] for name in columns.values() if name}
    for row in rows:
        for index, name in columns.items():
            if name:
                value = row[index]
                measured[name].append(None if voids.get(index) == value else value)
    depth = measured.get("corrected_depth") or measured["penetration_length"]
    measurement_data = {
        "penetration_length": [round(value * 1000, 3) for value in measured["penetration_length"]],
        "elevation": [round((ground_level - value) * 1000, 3) for value in depth],
        "qc": measured["qc"],
        "Rf": [None if value is None else value / 100 for value in measured.get("friction_number", [])],
    }
    for name in ("corrected_depth", "fs", "u2", "inclination", "inclination_n_s", "inclination_e_w"):
        if name in measured:
            measurement_data[name] = measured[name]
    xy = header.get("XYID", [[None, None, None]])[0]
    headers = {
        "name": header["TESTID"][0][0],
        "ground_level_wrt_reference": ground_level * 1000,
        "max_measurement_depth_wrt_reference": min(measurement_data["elevation"]),
        "height_system": HEIGHT_SYSTEMS.get(zid[0], zid[0]),
        "x_y_coordinates": [float(xy[1]), float(xy[2])] if xy[1] else None,
        "gef_file_date": "-".join(header["FILEDATE"][0]) if "FILEDATE" in header else None,
        "project_id": header["PROJECTID"][0][-1] if "PROJECTID" in header else None,
    }
    return {"headers": headers, "measurement_data": measurement_data}


# ---- classification ------------------------------------------------------------------------


def classify_cpt(body: dict) -> dict:
    cpt = body["cpt_data"]
    data = cpt["measurement_data"]
    method, params = body["classification_method"], body["method_params"]
    if method == "table":
        soils = [_table_soil(params["qualification_table"], qc, rf) for qc, rf in zip(data["qc"], data["Rf"])]
    elif method == "robertson":
        if "corrected_depth" not in data or "fs" not in data:
            raise AddonFailure("RobertsonProcessingException", "Robertson classification needs corrected_depth and fs.")
        zones = {zone["name"]: zone for zone in params["soil_properties"]}
        soils = [_robertson_soil(zones, qc, rf) for qc, rf in zip(data["qc"], data["Rf"])]
    elif method == "ic":
        soils = [_ic_soil(params["ic_table"], qc, rf) for qc, rf in zip(data["qc"], data["Rf"])]
    else:
        raise AddonFailure("CPTClassificationError", f"Unknown classification method {method!r}.")
    return {"soil_layers": _layers(cpt["headers"]["ground_level_wrt_reference"], data["elevation"], soils)}


def _layers(ground_level: float, elevation: list, soils: list[dict]) -> list[dict]:
    layers = []
    for level, soil in zip(elevation, soils):
        if layers and layers[-1]["soil"]["name"] == soil["name"]:
            layers[-1]["bottom_of_layer"] = level
            continue
        if layers:
            layers[-1]["bottom_of_layer"] = level
        layers.append({"soil": soil, "top_of_layer": ground_level if not layers else level,
                       "bottom_of_layer": level, "properties": {}})
    return layers


def _within(value: float, low, high) -> bool:
    return (low is None or value >= low) and (high is None or value < high)


def _rgb(text: str) -> list[int]:
    return [int(part) for part in text.split(",")]


def _table_soil(table: list[dict], qc: float, rf: float) -> dict:
    for row in table:
        bounded = row["qc_min"] is not None or row["qc_max"] is not None
        if bounded and _within(qc, row["qc_min"], row["qc_max"]) and _within(rf * 100, row["rf_min"], row["rf_max"]):
            extra = {key: value for key, value in row.items()
                     if key not in ("name", "color") and not key.endswith(("_min", "_max"))}
            return {"name": row["name"], "color": _rgb(row["color"]), "properties": extra}
    raise AddonFailure("CPTClassificationError", f"No row of the qualification table holds qc={qc} and Rf={rf}.")


def _robertson_soil(zones: dict, qc: float, rf: float) -> dict:
    percent = rf * 100
    number = 2 if percent > 5 else 3 if percent > 3 else 4 if percent > 2 else 5 if percent > 1.2 else 6 if qc < 20 else 7
    name = f"Robertson zone {number}"
    properties = {key: value for key, value in zones.get(name, {}).items() if key != "name"}
    return {"name": name, "color": [20 * number, 100, 255 - 20 * number], "properties": properties}


def _ic_soil(table: list[dict], qc: float, rf: float) -> dict:
    index = math.hypot(3.47 - math.log10(max(qc, 1e-3) * 10), math.log10(max(rf * 100, 1e-3)) + 1.22)
    for row in table:
        if _within(index, row["ic_min"], row["ic_max"]):
            return {"name": row["name"], "color": _rgb(row["color"]), "properties": {"cone_factor": row["cone_factor"]}}
    raise AddonFailure("CPTClassificationError", f"No row of the Ic table holds Ic={index:.2f}.")
