#!/usr/bin/env python3
"""Builds the reflectometer calibration file fixtures of this folder, byte by byte, without the application.

Layout (little-endian): texts are a 32-bit byte count and UTF-16 code units; then bandwidth index
and calibration type (int8 each); one range of start, stop (int64) and points (int16); 1000 points
of three (real, imaginary) float32 pairs (open, short, load); 3257 pairs of int8 (VCO table 0,
VCO table 1); ".cbinx" ends with the kit name text. ".cbin" starts at the device text and has no kit name.
"""
import os
import struct
import sys

# The texts and the VCO tables are stored as in the two-port files.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from make_fixtures import text, vco  # noqa: E402


def header(fmt="CBINX", module="VNA_TQ", version="1.0.0", device="1-2-3"):
    return text(fmt) + text(module) + text(version) + text(device)


def rng(start, stop, points):
    return struct.pack("<qqh", start, stop, points)


def term(i, a):
    # Exact in float32: distinct per point and standard.
    return (i * 3 + a + 0.25, -(i * 0.5) - a)


def terms():
    out = bytearray()
    for i in range(1000):
        for a in range(3):
            out += struct.pack("<ff", *term(i, a))
    return bytes(out)


def main():
    body = struct.pack("<bb", 2, 7) + rng(1000000, 6200000000, 1000)
    full = header() + body + terms() + vco() + text("ref")
    open("full.cbinx", "wb").write(full)

    old = text("1-2-3") + struct.pack("<bb", 1, 7) + rng(1000000, 101000000, 11) + terms() + vco()
    open("old.cbin", "wb").write(old)

    # Ends in the middle of the standards.
    open("truncated.cbinx", "wb").write(full[: len(header()) + len(body) + 1000])
    # Refused at the range, so nothing after it is needed.
    open("start_above_stop.cbinx", "wb").write(header() + struct.pack("<bb", 0, 7) + rng(3000000, 2000000, 10))
    open("too_many_points.cbinx", "wb").write(header() + struct.pack("<bb", 0, 7) + rng(1000000, 2000000, 1001))


if __name__ == "__main__":
    main()
