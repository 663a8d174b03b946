"""Number text, base64, gzip, ISO dates and ordered dicts."""
import base64
import datetime
import gzip
import math
import random
import struct
import sys
import time

import pytest

import hadrel._kit as probe


def random_doubles(count, seed):
    rng = random.Random(seed)
    return [struct.unpack("<d", rng.getrandbits(64).to_bytes(8, "little"))[0] for _ in range(count)]


def scaled_doubles(count, seed):
    """Values as measurements look: a few digits at any magnitude."""
    rng = random.Random(seed)
    return [round(rng.uniform(-10, 10), rng.randint(0, 17)) * 10.0 ** rng.randint(-25, 25) for _ in range(count)]


def around(value):
    return [math.nextafter(value, -math.inf), value, math.nextafter(value, math.inf)]


def powers_of_ten():
    values = []
    for exponent in range(-30, 31):
        for mantissa in (1.0, 9.999999999999999, 1.5, 5.0):
            values.extend(around(float(f"{mantissa}e{exponent}")))
    return values


SMALLEST_NORMAL = sys.float_info.min

FLOATS = {
    "random_bits": random_doubles(5000, seed=20240611),
    "random_scaled": scaled_doubles(3000, seed=7),
    "powers_of_ten": powers_of_ten(),
    "switch_points": [1e16, 1e-4, 9999999999999998.0, 1e16 - 2, 0.0001, 0.00009999999999999999, 1e15, 123456789012345680.0],
    "special": [0.0, -0.0, math.nan, -math.nan, math.inf, -math.inf, 0.1, 0.1 + 0.2, 1 / 3, -2.5, 2.0**53, 2.0**63, 1e22, 1e23],
    "extremes": [
        5e-324,
        -5e-324,
        SMALLEST_NORMAL,
        math.nextafter(SMALLEST_NORMAL, 0),
        SMALLEST_NORMAL / 3,
        sys.float_info.max,
        -sys.float_info.max,
        math.nextafter(sys.float_info.max, 0),
    ],
}


@pytest.mark.parametrize("values", FLOATS.values(), ids=FLOATS.keys())
def test_number_text_is_python_repr(values):
    assert values
    mismatches = [(value, probe.number_text(value)) for value in values if probe.number_text(value) != repr(value)]
    assert mismatches == []


def test_base64_round_trip_matches_python():
    rng = random.Random(3)
    samples = [bytes(range(256))] + [rng.randbytes(length) for length in range(40)]
    for data in samples:
        text = probe.b64encode(data)
        assert text == base64.b64encode(data).decode("ascii")
        assert probe.b64decode(text) == data


def python_b64decode(text):
    try:
        return base64.b64decode(text, validate=True)
    except ValueError:
        return ValueError


def kit_b64decode(text):
    try:
        return probe.b64decode(text)
    except ValueError:
        return ValueError


@pytest.mark.parametrize(
    "text",
    [
        "",
        "QQ==",
        "QUI=",
        "QUJD",
        "QR==",
        "QUJDRA==",
        "QQ",
        "QQ=",
        "Q",
        "Q=",
        "Q===",
        "=",
        "==",
        "QUI==",
        "QQ=a",
        "QUJ=D",
        "QUJ=QUJD",
        "QQ==QQ==",
        "QU JD",
        "QUJD\n",
        "\nQUJD",
        "QUJ-",
        "QUJ_",
        "QUJ*",
        "QUJDé",
        "QUJD\x00",
    ],
)
def test_base64_decoding_accepts_and_refuses_as_python(text):
    assert kit_b64decode(text) == python_b64decode(text)


# Python's acceptance of '=' after a complete group changed between versions;
# such text is not base64 and the kit refuses it.
@pytest.mark.parametrize("text", ["QUJD=", "QUJD==", "QUJD===", "QUJDRA==="])
def test_base64_padding_after_a_complete_group_is_refused(text):
    with pytest.raises(ValueError):
        probe.b64decode(text)


@pytest.mark.parametrize("data", [b"", b"hadrel", bytes(range(256)) * 40])
def test_gzip_is_deterministic_and_round_trips(monkeypatch, data):
    first = probe.gzip_compress(data)
    monkeypatch.setattr(time, "time", lambda: 2_000_000_000.0)
    assert probe.gzip_compress(data) == first
    assert first[4:8] == bytes(4)
    assert gzip.decompress(first) == data
    assert probe.gzip_decompress(gzip.compress(data, mtime=123)) == data


def test_gzip_refuses_what_is_not_gzip():
    with pytest.raises(OSError):
        probe.gzip_decompress(b"not gzip at all")


@pytest.mark.parametrize(
    "value",
    [
        datetime.datetime(2024, 2, 29, 23, 59, 58, 123456),
        datetime.datetime(2024, 2, 29, 7, 5, tzinfo=datetime.timezone(datetime.timedelta(hours=-3, minutes=-30))),
        datetime.datetime(1, 1, 1, tzinfo=datetime.timezone.utc),
    ],
)
def test_iso_text_round_trips(value):
    text = probe.iso_text(value)
    assert probe.datetime_from_iso(text) == value
    assert probe.datetime_from_iso(text).utcoffset() == value.utcoffset()


def test_dict_keeps_the_given_key_order():
    assert list(probe.ordered()) == ["zeta", "alpha", "mid"]
