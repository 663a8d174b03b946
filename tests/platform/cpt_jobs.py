"""The CPT services of the platform, played as add-on jobs on the loopback server.

"parsecptfile/v2/jobs/" reads the GEF text of a cone penetration test (sent as
base64 of UTF-8) into header fields and measurement columns: levels in
millimetres relative to the datum, qc, fs and u2 in MPa, Rf as a ratio, and
null for a value that the file marks void.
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
    # A byte-order mark may come first (also as the three characters that ISO-8859-1
    # makes of UTF-8's), and blank lines.
    header, data = _header_and_data(text.removeprefix("\u00ef\u00bb\u00bf").lstrip("\ufeff \t\r\n"))
    if any("BORE" in value.upper() for entry in header.get("REPORTCODE", []) for value in entry):
        raise AddonFailure("NotImplementedError", "Only GEF files of cone penetration tests can be parsed.")
    columns = {_number(info[0], int) - 1: QUANTITIES.get(_number(info[3], int)) for info in header.get("COLUMNINFO", [])}
    if "qc" not in columns.values() or "penetration_length" not in columns.values():
        raise AddonFailure("ParsingError", "The GEF file has no cone resistance or penetration length column.")
    if "friction_number" not in columns.values() and "fs" not in columns.values():
        raise AddonFailure("ParsingError", "The GEF file has no friction number or local friction column.")
    # Without a separator the values stand apart by white space; without a record
    # separator a record ends with its line.
    separator = header.get("COLUMNSEPARATOR", [[""]])[0][0] or None
    record_end = header.get("RECORDSEPARATOR", [[""]])[0][0] or None
    voids = {_number(entry[0], int) - 1: _number(entry[1]) for entry in header.get("COLUMNVOID", [])}

    measured: dict[str, list] = {name: [] for name in columns.values() if name}
    for record in _records(data, record_end):
        fields = _fields(record, separator)
        if len(fields) <= max(columns):
            raise AddonFailure("ParsingError", f"Measurement row {record.strip()!r} has fewer values than the file's columns.")
        values = {name: _number(fields[index], record=record) for index, name in columns.items() if name}
        for index, name in columns.items():
            if name and voids.get(index) == values[name]:
                values[name] = None
        if values["penetration_length"] is None and values.get("corrected_depth") is None:
            continue  # a measurement without a depth has no place in the sounding
        for name, value in values.items():
            measured[name].append(value)
    if not measured["penetration_length"]:
        raise AddonFailure("ParsingError", "The GEF file holds no measurement.")

    zid = _required(header, "ZID")
    ground_level = _number(zid[1])
    depths = [corrected if corrected is not None else length for corrected, length in
              zip(measured.get("corrected_depth", measured["penetration_length"]), measured["penetration_length"])]
    measurement_data = {
        "penetration_length": [None if value is None else round(value * 1000, 3) for value in measured["penetration_length"]],
        "elevation": [round((ground_level - depth) * 1000, 3) for depth in depths],
        "qc": measured["qc"],
        "Rf": _friction_ratios(measured),
    }
    for name in ("corrected_depth", "fs", "u2", "inclination", "inclination_n_s", "inclination_e_w"):
        if name in measured:
            measurement_data[name] = measured[name]
    xy = header.get("XYID", [[None, None, None]])[0]
    headers = {
        "name": _required(header, "TESTID")[0],
        "ground_level_wrt_reference": ground_level * 1000,
        "max_measurement_depth_wrt_reference": min(measurement_data["elevation"]),
        "height_system": HEIGHT_SYSTEMS.get(zid[0], zid[0]),
        "x_y_coordinates": [_number(xy[1]), _number(xy[2])] if xy[1] else None,
        "gef_file_date": "-".join(header["FILEDATE"][0]) if "FILEDATE" in header else None,
        "project_id": header["PROJECTID"][0][-1] if "PROJECTID" in header else None,
    }
    return {"headers": headers, "measurement_data": measurement_data}


def _header_and_data(text: str) -> tuple[dict[str, list[list[str]]], str]:
    """The header's values by keyword (one list of comma-separated values per line), and
    the text after the #EOH line. Blanks may stand around "=" and around each value."""
    lines = text.splitlines(keepends=True)
    header: dict[str, list[list[str]]] = {}
    for number, line in enumerate(lines):
        keyword, equals, values = line.partition("=")
        keyword = keyword.strip().upper()
        if not keyword.startswith("#") or not number and keyword != "#GEFID":
            if line.strip():
                break
            continue
        if keyword == "#EOH" and equals:
            return header, "".join(lines[number + 1:])
        header.setdefault(keyword.lstrip("#"), []).append([value.strip() for value in values.split(",")])
    raise AddonFailure("ParsingError", "The file is not a GEF file: it has no #GEFID or no #EOH.")


def _required(header: dict, keyword: str) -> list[str]:
    if keyword not in header:
        raise AddonFailure("ParsingError", f"The GEF file has no #{keyword}.")
    return header[keyword][0]


def _records(data: str, record_end: str | None):
    """The records of the data block: each ends at the record separator or at its line's end."""
    for line in data.splitlines():
        for record in _fields(line, record_end) if record_end else [line]:
            if record.strip():
                yield record


def _fields(record: str, separator: str | None) -> list[str]:
    """The texts of a record's values, split at `separator` or, without one, at white space.
    A text in single quotes is one value, separators and all."""
    fields, current, quoted = [], [], False
    for char in record:
        if char == "'":
            quoted = not quoted
        elif not quoted and (char == separator if separator else char.isspace()):
            fields.append("".join(current).strip())
            current = []
            continue
        current.append(char)
    fields.append("".join(current).strip())
    if not separator:
        return [field for field in fields if field]
    while fields and not fields[-1]:  # a separator before the record's end
        fields.pop()
    return fields


def _number(text: str, kind=float, record: str | None = None):
    try:
        return kind(text)
    except ValueError:
        where = f"Measurement row {record.strip()!r}" if record is not None else "The GEF header"
        raise AddonFailure("ParsingError", f"{where} holds a value that is not a number: {text!r}.") from None


def _friction_ratios(measured: dict[str, list]) -> list:
    """Rf as a ratio: the friction number (%) where the file has one, else fs / qc."""
    if "friction_number" in measured:
        return [None if value is None else value / 100 for value in measured["friction_number"]]
    return [None if fs is None or not qc else fs / qc for qc, fs in zip(measured["qc"], measured["fs"])]


# ---- classification ------------------------------------------------------------------------


def classify_cpt(body: dict) -> dict:
    cpt = body["cpt_data"]
    data = cpt["measurement_data"]
    method, params = body["classification_method"], body["method_params"]
    # A measurement with a void qc or Rf is classified as nothing: the layers around it meet.
    measured = [(level, qc, rf) for level, qc, rf in zip(data["elevation"], data["qc"], data["Rf"])
                if qc is not None and rf is not None]
    if method == "table":
        soils = [_table_soil(params["qualification_table"], qc, rf) for _, qc, rf in measured]
    elif method == "robertson":
        if "corrected_depth" not in data or "fs" not in data:
            raise AddonFailure("RobertsonProcessingException", "Robertson classification needs corrected_depth and fs.")
        zones = {zone["name"]: zone for zone in params["soil_properties"]}
        soils = [_robertson_soil(zones, qc, rf) for _, qc, rf in measured]
    elif method == "ic":
        soils = [_ic_soil(params["ic_table"], qc, rf) for _, qc, rf in measured]
    else:
        raise AddonFailure("CPTClassificationError", f"Unknown classification method {method!r}.")
    levels = [level for level, _, _ in measured]
    return {"soil_layers": _layers(cpt["headers"]["ground_level_wrt_reference"], levels, soils)}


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
