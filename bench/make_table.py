#!/usr/bin/env python3
"""Reads what the benchmarks printed (one file per benchmark in a folder) and
prints one Markdown table of the figures, with the date and the machine. Each
figure stands beside the reference it is held against, measured in the same run."""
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


def latency_rows(focus):
    """Focus-follow latency beside the bare delivery of the same events in the same run."""
    out = []
    label = delay = follow = None
    for line in focus:
        m = re.match(r"^latency, (.*): (\d+) switches", line)
        if m:
            label = f"{m.group(1)}, {m.group(2)} switches"
            delay_match = re.search(r"switch delay (\d+) ms", m.group(1))
            delay = float(delay_match.group(1)) if delay_match else 0.0
            follow = None
            continue
        m = re.search(r"backdrop beneath target: median ([\d.]+) ms, p99 ([\d.]+) ms", line)
        if m and label:
            follow = (float(m.group(1)), float(m.group(2)))
        m = re.search(r"helper's own hook:\s+median ([\d.]+) ms, p99 ([\d.]+) ms", line)
        if m and label and follow:
            bare = (float(m.group(1)), float(m.group(2)))
            out.append((f"Focus-follow latency ({label})",
                        f"p50 {follow[0]:.2f} ms, p99 {follow[1]:.2f} ms",
                        f"bare delivery p50 {bare[0]:.2f} ms, p99 {bare[1]:.2f} ms; switch delay {delay:.0f} ms",
                        f"p50 +{follow[0] - bare[0] - delay:.2f} ms, p99 +{follow[1] - bare[1] - delay:.2f} ms "
                        "(beyond delivery and delay)"))
    return out


def picture_rows(pictures):
    """Start-up and working set in the picture modes beside mode 0 in the same run."""
    out = []
    plain = None
    for line in pictures:
        m = re.match(r"^picture startup, mode 0: (\d+) ms to the first mask; working set peak ([\d.]+) MB, "
                     r"([\d.]+) MB once shown", line)
        if m:
            plain = (int(m.group(1)), float(m.group(2)), float(m.group(3)))
            out.append(("Start-up to the first mask, mode 0 (picture run)", f"{plain[0]} ms",
                        "", f"working set peak {plain[1]:.1f} MB, {plain[2]:.1f} MB once shown"))
            continue
        m = re.match(r"^picture startup, mode (\d), (.*): (\d+) ms to the first mask, ([\d.]+) times mode 0; "
                     r"working set peak ([\d.]+) MB \(mode 0 ([-+\d.]+) MB\), ([\d.]+) MB once shown "
                     r"\(mode 0 ([-+\d.]+) MB\)", line)
        if m and plain:
            out.append((f"Start-up to the first mask, mode {m.group(1)}, {m.group(2)}", f"{m.group(3)} ms",
                        f"mode 0: {plain[0]} ms", f"{m.group(4)} times"))
            out.append((f"Working set, mode {m.group(1)}, {m.group(2)}",
                        f"peak {m.group(5)} MB, {m.group(7)} MB once shown",
                        f"mode 0: peak {plain[1]:.1f} MB, {plain[2]:.1f} MB once shown",
                        f"peak {m.group(6)} MB, once shown {m.group(8)} MB"))
    return out


def screens_rows(screens):
    """Two masked screens beside one, on the same two screens in the same run."""
    out = latency_rows(screens)
    p99 = {}
    for measure, figure, _, _ in out:
        m = re.match(r"Focus-follow latency \((one|two) masked screens?", measure)
        if m:
            p99[m.group(1)] = float(re.search(r"p99 ([\d.]+) ms", figure).group(1))
    if "one" in p99 and "two" in p99:
        out.append(("Focus-follow p99, two masked screens", f"{p99['two']:.2f} ms", f"one masked screen: {p99['one']:.2f} ms",
                    f"{p99['two'] / p99['one']:.2f} times"))
    one = {}
    for line in screens:
        m = re.match(r"^screens memory, mode (\d), (one|two) masked screens?: ([\d.]+) MB private, ([\d.]+) MB working set; "
                     r"the second screen's surfaces ([\d.]+) MB", line)
        if not m:
            continue
        mode, count, mb = m.group(1), m.group(2), float(m.group(3))
        if count == "one":
            one[mode] = mb
        elif mode in one:
            out.append((f"Private bytes, mode {mode}, two masked screens", f"{mb:.1f} MB (working set {m.group(4)} MB)",
                        f"one masked screen: {one[mode]:.1f} MB",
                        f"{mb - one[mode]:+.1f} MB (the second screen's surfaces: {float(m.group(5)):.1f} MB)"))
    return out


def rows(folder, sizes):
    """(measure, figure, reference measured in the same run, figure against it)"""
    out = []
    focus = lines(folder, "focus")
    out += latency_rows(focus)
    startup = {}
    private = {}
    events = None
    for line in focus:
        m = re.match(r"^other events: (\d+) name changes in (\d+) s raised by another process, (\d+) reached", line)
        if m:
            events = (int(m.group(1)), int(m.group(2)), int(m.group(3)))
        m = re.search(r"program CPU ([\d.]+) ms over ([\d.]+) s: ([\d.]+) % of a core "
                      r"\(quiet: ([\d.]+) ms, ([\d.]+) %\); ([-\d.]+) us per event", line)
        if m and events:
            out.append((f"Program CPU while another program raises {round(events[0] / events[1]):,} other events a second "
                        f"({events[2]:,} of {events[0]:,} reached a hook of the bench)",
                        f"{float(m.group(3)):.3f} % of a core",
                        f"quiet: {float(m.group(5)):.3f} % of a core",
                        f"{float(m.group(6)):.3f} µs per event"))
        m = re.match(r"^idle, mode (\d): ([\d.]+) ms CPU time over (\d+) s", line)
        if m:
            out.append((f"Idle CPU, mode {m.group(1)}", f"{m.group(2)} ms over {m.group(3)} s", "", ""))
        m = re.match(r"^startup, mode (\d): (\d+) ms", line)
        if m:
            mode, ms = m.group(1), int(m.group(2))
            startup[mode] = ms
            base = startup.get("0")
            out.append((f"Start-up to the first mask shown, mode {mode}", f"{ms} ms",
                        f"mode 0: {base} ms" if base and mode != "0" else "",
                        f"{ms / base:.2f} times" if base and mode != "0" else ""))
        m = re.match(r"^memory, (bare window[^:]*): ([\d.]+) MB private, ([\d.]+) MB working set", line)
        if m:
            private[m.group(1)] = float(m.group(2))
            base = private.get("bare window")
            with_libraries = m.group(1) != "bare window"
            out.append((f"Private bytes, {m.group(1)} (one layered window, the masks' size)",
                        f"{float(m.group(2)):.1f} MB (working set {m.group(3)} MB)",
                        f"bare window: {base:.1f} MB" if with_libraries and base is not None else "",
                        f"{float(m.group(2)) - base:+.1f} MB" if with_libraries and base is not None else ""))
        m = re.match(r"^memory make-up, (.*?): ([-+][\d.]+ MB): ?(.*)$", line)
        if m:
            out.append((f"Resident anonymous memory, {m.group(1)}", m.group(2), "", m.group(3)))
        m = re.match(r"^memory, mode (\d): ([\d.]+) MB private, ([\d.]+) MB working set", line)
        if m:
            mode, mb = m.group(1), float(m.group(2))
            private[mode] = mb
            # The modes without pictures or clips are held against the bare window, the others against mode 0.
            name, base = ("bare window", private.get("bare window")) if mode in "012" else ("mode 0", private.get("0"))
            shown = base is not None and not (mode == "0" and name == "mode 0")
            out.append((f"Private bytes, mode {mode}", f"{mb:.1f} MB (working set {m.group(3)} MB)",
                        f"{name}: {base:.1f} MB" if shown else "",
                        f"{mb - base:+.1f} MB" if shown else ""))
    for name, figure in google_medians(lines(folder, "dropped_event")).items():
        out.append((f"Foreground handler on an event it drops, native, Release ({name})", figure, "", ""))
    for line in lines(folder, "prepare"):
        m = re.match(r"^prepare, (.*), to (\d+x\d+): ([\d.]+) ms \(the codec alone ([\d.]+) ms\); "
                     r"kept by a rebuild: ([\d.]+) ms", line)
        if m:
            out.append((f"Picture preparation, {m.group(1)}, drawn at {m.group(2)}", f"{m.group(3)} ms",
                        f"the codec alone: {m.group(4)} ms", f"kept by a rebuild: {m.group(5)} ms"))
    out += picture_rows(lines(folder, "pictures"))
    out += screens_rows(lines(folder, "screens"))
    for name, path in sizes:
        if os.path.exists(path):
            out.append((f"Size of {name}", f"{os.path.getsize(path):,} bytes", "", ""))
    return out


def main():
    folder = sys.argv[1]
    sizes = [(Path(p).name, p) for p in sys.argv[2:]]
    how = {"natively": "its 32-bit code run natively",
           "emulated": "its 32-bit code emulated by qemu-i386, as this kernel runs none"}
    wine_32_bit = how.get(next(iter(lines(folder, "wine_32_bit")), ""), "32-bit")
    print(f"Measured {datetime.date.today().isoformat()} on {platform.node() or 'this machine'}: "
          f"{os.cpu_count()} cores, {platform.machine()}, Linux {platform.release()}; "
          f"the Wine figures through Wine 10 ({wine_32_bit}).")
    print()
    print("| Measure | Figure | Reference (same run) | Against the reference |")
    print("|---|---|---|---|")
    for measure, figure, reference, against in rows(folder, sizes):
        print(f"| {measure} | {figure} | {reference} | {against} |")


if __name__ == "__main__":
    main()
