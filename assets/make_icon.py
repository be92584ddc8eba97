#!/usr/bin/env python3
"""Draws the tray icon: a dusk-coloured pane with one bright window standing clear.

Writes assets/duskpane.ico with three uncompressed 32-bit images (32, 24, 16
pixels), alpha included, AND masks empty: 7886 bytes in all.
"""
import math
import struct
import sys
from pathlib import Path

SIZES = (32, 24, 16)


def pixel(x, y, size):
    """BGRA of the pixel at (x, y), y counted from the top."""
    u = (x + 0.5) / size
    v = (y + 0.5) / size
    # Rounded square silhouette with a soft edge.
    radius = 0.22
    dx = max(abs(u - 0.5) - (0.5 - radius), 0.0)
    dy = max(abs(v - 0.5) - (0.5 - radius), 0.0)
    outside = math.hypot(dx, dy) - radius
    coverage = min(max(0.5 - outside * size, 0.0), 1.0)
    if coverage == 0.0:
        return (0, 0, 0, 0)
    # Dusk: deep violet at the top to warm orange at the bottom.
    top, bottom = (72, 40, 110), (240, 128, 48)
    r, g, b = (int(top[i] + (bottom[i] - top[i]) * v) for i in range(3))
    # The clear window in front: a pale rectangle with a darker title bar.
    if 0.28 <= u <= 0.72 and 0.30 <= v <= 0.70:
        r, g, b = (250, 246, 236) if v > 0.40 else (255, 210, 150)
    return (b, g, r, int(255 * coverage))


def image(size):
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = bytearray()
    for y in reversed(range(size)):  # bottom-up rows
        for x in range(size):
            rows += bytes(pixel(x, y, size))
    mask_row = ((size + 31) // 32) * 4
    return header + bytes(rows) + bytes(mask_row * size)


def main(out_path):
    images = [image(s) for s in SIZES]
    data = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, img in zip(SIZES, images):
        data += struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(img), offset)
        offset += len(img)
    data += b"".join(images)
    Path(out_path).write_bytes(data)
    print(f"{out_path}: {len(data)} bytes")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else str(Path(__file__).with_name("duskpane.ico")))
