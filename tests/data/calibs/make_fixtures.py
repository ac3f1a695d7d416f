#!/usr/bin/env python3
"""Builds the calibration file fixtures of this folder, byte by byte, without the application.

Layout (little-endian): texts are a 32-bit byte count and UTF-16 code units; then bandwidth index
and calibration type (int8 each); two ranges of start, stop (int64) and points (int16); 1000 points
of four (real, imaginary) float32 pairs; 3257 pairs of int8 (second VCO table, first VCO table);
".cbinx" ends with the kit name text. ".cbin" starts at the device text and has no kit name.
"""
import struct


def text(s):
    data = s.encode("utf-16-le")
    return struct.pack("<I", len(data)) + data


def header(fmt="CBINX", module="VNA_HX", version="1.2.3", device="1-2-3"):
    return text(fmt) + text(module) + text(version) + text(device)


def ranges(r0, r1):
    return b"".join(struct.pack("<qqh", *r) for r in (r0, r1))


def term(i, a):
    # Exact in float32: distinct per point and array.
    return (i * 4 + a + 0.25, -(i * 0.5) - a)


def terms():
    out = bytearray()
    for i in range(1000):
        for a in range(4):
            out += struct.pack("<ff", *term(i, a))
    return bytes(out)


def vco():
    out = bytearray()
    for i in range(3257):
        out += struct.pack("<bb", (i % 251) - 125, 100 - (i % 201))
    return bytes(out)


FULL_RANGES = ranges((1000000, 8800000000, 1000), (2000000, 3000000000, 501))


def main():
    body = struct.pack("<bb", 5, 15) + FULL_RANGES
    full = header() + body + terms() + vco() + text("ref")
    open("full.cbinx", "wb").write(full)

    old = text("1-2-3") + struct.pack("<bb", 3, 7) + ranges((1000000, 100000000, 11), (0, 0, 0)) + terms() + vco()
    open("old.cbin", "wb").write(old)

    # Ends in the middle of the term values.
    open("truncated.cbinx", "wb").write(full[: len(header()) + len(body) + 1000])
    # Refused at the ranges, so nothing after them is needed.
    open("start_above_stop.cbinx", "wb").write(
        header() + struct.pack("<bb", 0, 7) + ranges((3000000, 2000000, 10), (0, 0, 0)))
    open("too_many_points.cbinx", "wb").write(
        header() + struct.pack("<bb", 0, 8) + ranges((0, 0, 0), (1000000, 2000000, 1001)))
    open("lower_format.cbinx", "wb").write(header(fmt="cbinx"))
    open("wrong_module.cbinx", "wb").write(header(module="VNA_TQ"))


if __name__ == "__main__":
    main()
