#!/usr/bin/env python3
"""Splits the step times of a build by kind, from the build folder's .ninja_log.

Usage: scripts/build_split.py build/test [more build folders...]

Sums are of each step's own duration (its wall time while it ran, usually on one core), so they
add up the work a clean build does; on a loaded machine they grow less than the build's wall time.
Only the last run of each step counts: run it on a clean build to see where a clean build spends.
"""
import collections
import os
import re
import sys

KINDS = ("product compile", "test compile", "precompiled headers", "link", "moc/uic/rcc", "other")


def kind_of(output):
    if output.endswith(".gch") or output.endswith(".pch"):
        return "precompiled headers"
    if output.endswith(".o"):
        if "/cmake_pch.hxx" in output:
            return "precompiled headers"
        if "_autogen/" in output or "/qrc_" in output or "tqs_resources.dir" in output:
            return "moc/uic/rcc"
        if re.search(r"CMakeFiles/tqs_(common|core|charts|ui|app)\.dir/", output):
            return "product compile"
        if output.startswith("tests/") or output.startswith("bench/") or "app/CMakeFiles/TovrekQS" in output:
            return "test compile"
        return "other"
    if "_autogen" in output or output.endswith(".qm") or output.endswith(".cpp"):
        return "moc/uic/rcc"
    if output.endswith(".a") or ".so" in output or "." not in os.path.basename(output):
        return "link"
    return "other"


def split(build_dir):
    steps = {}
    with open(os.path.join(build_dir, ".ninja_log")) as log:
        for line in log:
            if line.startswith("#"):
                continue
            start, end, _mtime, output, command_hash = line.rstrip("\n").split("\t")
            # A step with several outputs is logged once per output; a later run replaces an earlier one.
            steps[output] = (int(start), int(end), command_hash)
    seen = set()
    sums = collections.Counter()
    counts = collections.Counter()
    first = last = None
    for output, (start, end, command_hash) in steps.items():
        key = (start, end, command_hash)
        if key in seen:
            continue
        seen.add(key)
        kind = kind_of(output)
        sums[kind] += end - start
        counts[kind] += 1
        first = start if first is None else min(first, start)
        last = end if last is None else max(last, end)
    total = sum(sums.values())
    print(f"{build_dir}: {sum(counts.values())} steps, wall {fmt(last - first)}, step sum {fmt(total)}")
    for kind in KINDS:
        if counts[kind]:
            print(f"  {kind:20} {counts[kind]:4} steps  {fmt(sums[kind]):>10}  {100 * sums[kind] / total:5.1f} %")


def fmt(ms):
    seconds = round(ms / 1000)
    return f"{seconds // 60} min {seconds % 60:02d} s"


if __name__ == "__main__":
    for folder in sys.argv[1:] or ["build/test"]:
        split(folder)
