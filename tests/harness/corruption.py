"""Pictures spoilt on purpose, made from a good one: each keeps enough of a JPEG file to reach a
given stage of the decoder and fails there, as a broken or hostile file would."""

import os

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def spoil_decoding(path):
    """Keeps the picture's header and replaces its data with a marker that libjpeg rejects only
    once it has decoded the picture: the file loads, and fails when it is first painted."""
    with open(path, "rb") as f:
        data = f.read()
    scan = data.index(b"\xff\xda")
    header_end = scan + 2 + int.from_bytes(data[scan + 2 : scan + 4], "big")
    bogus_table = b"\xff\xdb\x00\x03\x0f"  # a quantization table numbered 15 of 0-3
    with open(path, "wb") as f:
        f.write(data[:header_end] + bogus_table + b"\xff\xd9")


def header_segment(data, marker):
    """Where the first segment with marker starts, before the picture's first scan."""
    at = 2
    while data[at] == 0xFF and data[at + 1] != 0xDA:
        if data[at + 1] == marker:
            return at
        at += 2 + int.from_bytes(data[at + 2 : at + 4], "big")
    raise ValueError(f"no segment {marker:#x} before the first scan")


def claiming_size(data, width, height):
    """The picture claiming another size in its frame header; its data runs out early."""
    sof = header_segment(data, 0xC0)
    size = height.to_bytes(2, "big") + width.to_bytes(2, "big")
    return data[: sof + 5] + size + data[sof + 9 :]


def with_header_segments(data, count):
    """The picture with empty comments after its start, so that count marker segments come
    before its first scan's data, the start of that scan included."""
    existing, at = 0, 2
    while data[at + 1] != 0xDA:
        existing += 1
        at += 2 + int.from_bytes(data[at + 2 : at + 4], "big")
    return data[:2] + b"\xff\xfe\x00\x02" * (count - existing - 1) + data[2:]


def bad_second_scan(_):
    """A progressive picture whose second scan names a component the frame does not have."""
    with open(os.path.join(ROOT, "tests/fuzz/corpus/progressive.jpg"), "rb") as f:
        data = f.read()
    second = data.index(b"\xff\xda", data.index(b"\xff\xda") + 2)
    return data[: second + 5] + b"\x77" + data[second + 6 :]
