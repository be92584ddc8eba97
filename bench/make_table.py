#!/usr/bin/env python3
"""Reads what the benchmarks printed (one file per benchmark in a folder) and
prints one Markdown table of the figures, with the date and the machine."""
import datetime
import os
import platform
import re
import sys
from pathlib import Path


def lines(folder, name):
    path = Path(folder) / f"{name}.txt"
    return path.read_text(errors="replace").splitlines() if path.exists() else []


def google_medians(text_lines):
    """name -> 'figure unit' from Google Benchmark's *_median rows."""
    medians = {}
    for line in text_lines:
        m = re.match(r"^(\w+)_median\s+([\d.]+) (\w+)", line)
        if m:
            medians[m.group(1)] = f"{float(m.group(2)):.3g} {m.group(3)}"
    return medians


def rows(folder, sizes):
    out = []
    focus = lines(folder, "focus")
    label = None
    for line in focus:
        m = re.match(r"^latency, (.*): (\d+) switches", line)
        if m:
            label = f"{m.group(1)}, {m.group(2)} switches"
            continue
        m = re.search(r"backdrop beneath target: median ([\d.]+) ms, p99 ([\d.]+) ms", line)
        if m and label:
            out.append((f"Focus-follow latency ({label})", f"p50 {m.group(1)} ms, p99 {m.group(2)} ms"))
        m = re.search(r"helper's own hook:\s+median ([\d.]+) ms, p99 ([\d.]+) ms", line)
        if m and label:
            out.append((f"Bare foreground event delivery ({label})", f"p50 {m.group(1)} ms, p99 {m.group(2)} ms"))
        m = re.search(r": ([\d.]+) us per event", line)
        if m:
            out.append(("Program CPU per dropped WinEvent (under Wine)", f"{m.group(1)} µs"))
        m = re.match(r"^idle, mode (\d): ([\d.]+) ms CPU time over (\d+) s", line)
        if m:
            out.append((f"Idle CPU, mode {m.group(1)}", f"{m.group(2)} ms over {m.group(3)} s"))
        m = re.match(r"^startup, mode (\d): (\d+) ms", line)
        if m:
            out.append((f"Start-up to the first mask shown, mode {m.group(1)}", f"{m.group(2)} ms"))
        m = re.match(r"^memory, mode (\d): ([\d.]+) MB private, ([\d.]+) MB working set", line)
        if m:
            out.append((f"Private bytes, mode {m.group(1)}", f"{m.group(2)} MB (working set {m.group(3)} MB)"))
    for name, figure in google_medians(lines(folder, "dropped_event")).items():
        out.append((f"Foreground handler on a dropped event, native ({name})", figure))
    prepare = lines(folder, "prepare")
    for line in prepare:
        m = re.match(r"^(.{22}) +(\d+) +([\d.]+) +([\d.]+) +([\d.]+) +([\d.]+) +([\d.]+)$", line)
        if m:
            name = m.group(1).strip()
            out.append((f"Picture preparation, {name} ({m.group(2)} bytes)",
                        f"decode {m.group(3)}, ARGB copy {m.group(4)}, alpha {m.group(5)}, "
                        f"encode {m.group(6)}, total {m.group(7)} ms"))
    for name, figure in google_medians(lines(folder, "alpha_pass")).items():
        out.append((f"1920 x 1080 pixels, native: {name}", figure))
    for name, path in sizes:
        if os.path.exists(path):
            out.append((f"Size of {name}", f"{os.path.getsize(path):,} bytes"))
    return out


def main():
    folder = sys.argv[1]
    sizes = [(Path(p).name, p) for p in sys.argv[2:]]
    print(f"Measured {datetime.date.today().isoformat()} on {platform.node() or 'this machine'}: "
          f"{os.cpu_count()} cores, {platform.machine()}, Linux {platform.release()}; "
          "the Wine figures through Wine 10 (32-bit, under qemu-i386 where the kernel cannot run 32-bit code).")
    print()
    print("| Measure | Figure |")
    print("|---|---|")
    for measure, figure in rows(folder, sizes):
        print(f"| {measure} | {figure} |")


if __name__ == "__main__":
    main()
