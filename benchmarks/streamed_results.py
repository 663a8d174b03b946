"""get_value_as_file on a large result document holding one gzip+base64 value, and a key
lookup near its end.

Run: python benchmarks/streamed_results.py [size in MB, default 500]
Each measurement runs in a fresh process, so that its peak memory is its own. Prints the
throughput in MB of document per second, the peak memory the call added, and the same
work done in plain Python (64 KiB reads, base64 and zlib from the standard library) as a
ratio. It prints figures only; it never fails.
"""
import base64
import os
import sys
import tempfile
import zlib

import timing

BLOCK = 3 * 2**16  # raw bytes per base64 piece: a multiple of three


def write_document(path: str, size: int) -> None:
    """A result document of about `size` bytes: a short member, one gzip+base64 value, and
    a key at the very end. Half of the compressed data is text, half random bytes."""
    text = b"".join(b"%d;%.4f;%.4f;%.4f\n" % (i, i / 7, i / 3, i / 11) for i in range(4000))
    compressor = zlib.compressobj(1, zlib.DEFLATED, 31)
    with open(path, "wb") as out:
        out.write(b'{"log": "model \\"v2\\" written", "model": "')
        pending, written = b"", 0
        while written < size * 3 // 4:
            pending += compressor.compress(text[: BLOCK // 2] + os.urandom(BLOCK // 2))
            whole = len(pending) // 3 * 3
            out.write(base64.b64encode(pending[:whole]))
            written += whole
            pending = pending[whole:]
        out.write(base64.b64encode(pending + compressor.flush()))
        out.write(b'", "details": {"model": "nested"}, "tail_key": "found at the end"}')


def child(path: str, what: str) -> None:
    from hadrel.core import File
    from hadrel.external.program_job import _StreamedDict

    document = _StreamedDict(File.from_path(path))

    def decode():
        if what == "decompress":
            return document.get_value_as_file("model", decompress=True)
        if what == "base64":
            return document.get_value_as_file("model")
        if what == "tail":
            return "".join(document.stream_dict_value("tail_key"))
        # the same decoding in plain Python
        with open(path, "rb") as stream, tempfile.TemporaryFile() as out:
            inflater, pending = zlib.decompressobj(31), b""
            head = stream.read(2**16)
            pending = head[head.index(b'"model": "') + 10:]
            while True:
                end = pending.find(b'"')
                piece = pending if end < 0 else pending[:end]
                whole = len(piece) // 4 * 4
                out.write(inflater.decompress(base64.b64decode(piece[:whole])))
                pending = piece[whole:]
                if end >= 0:
                    break
                pending += stream.read(2**16)
            return out.tell()

    seconds, grown, result = timing.peak(decode)
    print(f"{seconds} {grown} {result is not None}")


def measure(path: str, what: str) -> tuple[float, int]:
    seconds, grown_kib, _ = timing.in_fresh_process(__file__, path, what)
    return float(seconds), int(grown_kib)


def main() -> None:
    size_mb = int(sys.argv[1]) if len(sys.argv) > 1 else 500
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "result.json")
        write_document(path, size_mb * 2**20)
        megabytes = os.path.getsize(path) / 2**20
        print(f"document: {megabytes:.0f} MB, one gzip+base64 value")
        reference, _ = measure(path, "python")
        for what, label in [("decompress", "get_value_as_file(decompress=True)"),
                            ("base64", "get_value_as_file()"), ("tail", "stream_dict_value, key at the end")]:
            seconds, grown = measure(path, what)
            line = f"{label}: {megabytes / seconds:.0f} MB/s, peak memory +{grown / 1024:.1f} MB"
            if what == "decompress":
                line += f", {reference / seconds:.2f}x the plain Python decoding ({megabytes / reference:.0f} MB/s)"
            print(line)


if __name__ == "__main__":
    if sys.argv[1:2] == ["--child"]:
        child(*sys.argv[2:4])
    else:
        main()
