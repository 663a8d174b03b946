import io
import json

import pytest
import requests

from hadrel.core import File
from hadrel.external.program_job import _StreamedDict

BLOCK = 65536


class CountedFile(File):
    """A local file that counts its openings and keeps the streams it handed out."""

    def __init__(self, path) -> None:
        self.__dict__.update(vars(File.from_path(path)))
        self.streams: list = []

    def open_binary(self):
        stream = super().open_binary()
        self.streams.append(stream)
        return stream


@pytest.fixture
def document(tmp_path):
    """A streamed dictionary over the raw text given, written to a real file."""
    def make(text: str | bytes) -> _StreamedDict:
        path = tmp_path / "result.json"
        path.write_bytes(text if isinstance(text, bytes) else text.encode())
        return _StreamedDict(CountedFile(path))

    return make


def streamed(d: _StreamedDict, key, **options) -> str:
    return "".join(d.stream_dict_value(key, **options))


@pytest.mark.parametrize("text, key, streams, indexed", [
    ('{"a": {"k": "inner"}, "k": "outer"}', "k", "inner", "outer"),  # first occurrence, at any depth
    ('{"k": "first", "k": "second"}', "k", "first", "second"),
    ('{"n": 5, "s": "x"}', "n", "s", 5),  # the text between the next two quotation marks
    ('{"q": "a\\"b"}', "q", "a\\", 'a"b'),
    ('{"q": "a\\nb"}', "q", "a\\nb", "a\nb"),
    ('{"e": ""}', "e", "", ""),
    ('{"1": "one"}', 1, "one", None),  # a key that is not text is looked for as its text
])
def test_streamed_and_indexed_values(document, text, key, streams, indexed):
    d = document(text)
    assert streamed(d, key) == streams
    if indexed is not None:
        assert d[key] == indexed


def test_from_dict_writes_ascii_with_escapes():
    d = _StreamedDict.from_dict({"k": "é", "n": [1, 2]})
    assert d["k"] == "é" and d.to_dict() == {"k": "é", "n": [1, 2]}
    assert streamed(d, "k") == "\\u00e9" and d.encoding == "utf-8"


def test_a_blank_before_the_colon(document):
    d = document('{"k" : "v"}')
    assert d["k"] == "v"
    with pytest.raises(ValueError, match="^Could not find key k in file$"):
        streamed(d, "k")


@pytest.mark.parametrize("buffer_size, sizes", [(BLOCK, [BLOCK, BLOCK, 18928]), (100000, [100000, 50000])])
def test_pieces_of_a_long_value(document, buffer_size, sizes):
    value = "".join(chr(ord("a") + i % 26) for i in range(150000))
    pieces = list(document('{"v": "' + value + '"}').stream_dict_value("v", buffer_size=buffer_size))
    assert [len(p) for p in pieces] == sizes and "".join(pieces) == value


def test_a_character_split_between_pieces_is_decoded_whole(document):
    value = "x" * (BLOCK - 8) + "é€" * 10
    assert streamed(document('{"v": "' + value + '"}'), "v") == value


def test_a_key_across_a_buffer_border(document):
    text = '{"pad": "' + "p" * (BLOCK - 18) + '", "target": "found"}'
    assert text.index('"target":') == BLOCK - 6
    assert streamed(document(text), "target") == "found"


@pytest.mark.parametrize("key, options, message", [
    ("missing", {}, "^Could not find key missing in file$"),
    ("k", {"buffer_size": 0}, "^The buffer size must be equal or larger than the string being searched for.$"),
    ("open", {}, "^Could not find b'\"' in file.$"),
    ("k" * (BLOCK + 1), {}, "^The buffer size must be equal"),
])
def test_streaming_failures_come_with_the_first_piece(document, key, options, message):
    d = document('{"k": "v", "open": 5}')
    pieces = d.stream_dict_value(key, **options)
    with pytest.raises(ValueError, match=message):
        next(pieces)
    assert all(stream.closed for stream in d._file.streams)


def test_the_stream_is_closed_when_pieces_end_or_are_dropped(document):
    d = document('{"v": "' + "a" * 3 * BLOCK + '"}')
    list(d.stream_dict_value("v"))
    pieces = d.stream_dict_value("v")
    assert len(d._file.streams) == 1
    next(pieces)
    del pieces
    assert len(d._file.streams) == 2 and all(stream.closed for stream in d._file.streams)


class TestMappingOperations:
    def test_keys_are_read_once(self, document):
        d = document('{"a": 1, "b": [2]}')
        keys = d.keys()
        assert list(keys) == ["a", "b"] and d.keys() is keys
        assert "a" in d and "c" not in d and len(d._file.streams) == 1
        assert d["b"] == [2] and len(d._file.streams) == 2
        assert d.items() == {"a": 1, "b": [2]}.items() and len(d._file.streams) == 3
        assert all(stream.closed for stream in d._file.streams)

    def test_missing_keys(self, document):
        d = document('{"a": 1}')
        assert d.get("z") is None and d.get("z", 7) == 7 and d.get("a", 7) == 1
        with pytest.raises(KeyError) as caught:
            d["z"]
        assert caught.value.args == ("z",)

    @pytest.mark.parametrize("text, error", [('[1, 2]', AttributeError), ('{"a": ', json.JSONDecodeError)])
    def test_documents_that_are_no_object(self, document, text, error):
        with pytest.raises(error):
            document(text).keys()

    @pytest.mark.parametrize("encoding", ["utf-8", "utf-16", "utf-32"])
    def test_the_whole_parse_recognises_the_encoding(self, document, encoding):
        assert document('{"k": "é"}'.encode(encoding)).to_dict() == {"k": "é"}

    def test_not_a_mapping_type(self):
        d = _StreamedDict.from_dict({"a": 1})
        assert not isinstance(d, dict)
        with pytest.raises(TypeError):
            len(d)


def test_from_url_keeps_a_copy_taken_at_once(rest):
    rest.stored_files["doc"] = b'{"a": "b"}'
    d = _StreamedDict.from_url(f"{rest.server.url}/storage/files/doc", encoding="ascii")
    rest.stored_files["doc"] = b'{"a": "changed"}'
    assert d["a"] == "b" and streamed(d, "a") == "b" and d.encoding == "ascii"
    with pytest.raises(requests.HTTPError):
        _StreamedDict.from_url(f"{rest.server.url}/storage/files/missing")


class TestWordSearch:
    @pytest.mark.parametrize("data, word, start, expected", [
        (b"abcabcabc", b"cab", 0, 2),
        (b"abcabcabc", b"cab", 3, 5),
        (b"abcabcabc", b"abc", 6, 6),
        (b"xxxxxxabc", b"abc", 0, 6),
        (b"abcabc", b"zzz", 0, -1),
        (b"", b"abc", 0, -1),
    ])
    def test_a_three_byte_buffer_advances_one_byte_a_read(self, data, word, start, expected):
        stream = io.BytesIO(data)
        assert _StreamedDict._find_word_position(stream, word, start=start, buffer_size=3) == expected
        assert _StreamedDict._find_word_position(stream, word, start=start) == expected

    def test_a_buffer_shorter_than_the_word(self):
        with pytest.raises(ValueError, match="^The buffer size must be equal or larger"):
            _StreamedDict._find_word_position(io.BytesIO(b"abc"), b"abc", buffer_size=2)

    @pytest.mark.parametrize("string_to, expected", [
        (b"]", [b"ab", b"cd", b"e"]), (None, [b"ab", b"cd", b"e]", b"!"]), (b"", [b"ab", b"cd", b"e]", b"!"]),
    ])
    def test_between_strings(self, string_to, expected):
        stream = io.BytesIO(b"x[abcde]!")
        assert list(_StreamedDict._stream_between_strings(stream, b"[", string_to, buffer_size=2)) == expected

    def test_a_missing_closing_delimiter(self):
        pieces = _StreamedDict._stream_between_strings(io.BytesIO(b"[abc"), b"[", b"]")
        with pytest.raises(ValueError, match=r"^Could not find b'\]' in file.$"):
            next(pieces)
